#pragma once
// Base of the player readers: twelve text fields of what a media player plays.
#include <windows.h>

#include "players/fields.h"
#include "players/play_state.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CPlayerReader {
public:
    // Field 9 is sized by each reader: without versionSize it has no buffer.
    CPlayerReader();
    explicit CPlayerReader(size_t versionSize);
    CPlayerReader(const CPlayerReader &) = delete;
    CPlayerReader &operator=(const CPlayerReader &) = delete;

    // Looks for the player (and connects where needed), stores its window and
    // says whether it was found.
    virtual bool detect() = 0;
    virtual ~CPlayerReader();
    // Pull readers: field index (0 to 11) as a new string; out takes ownership
    // and the string is returned. The base does nothing and returns null.
    virtual char *getField(size_t index, std::unique_ptr<char[]> &out);
    // Buffer readers bring their field buffers up to date. The base gives up
    // the field-11 buffer, which is how a pull reader is recognised.
    virtual void refresh();
    // Whether the player found plays now; readers that cannot tell answer Unknown.
    virtual PlayState playState() { return PlayState::Unknown; }
    // Its player is there and still being connected to: neither found nor missing yet.
    virtual bool connecting() const { return false; }

    bool hasPlayer() const { return playerWindow != nullptr; }
    // The player window, or the active flag of a reader without one.
    HWND playerHandle() const { return playerWindow; }

    // Field k's buffer, or null (field 11 of a pull reader, field 9 before the
    // derived reader sized it). Read in place; valid until the next refresh.
    const char *field(size_t k) const { return k < PLAYER_FIELD_COUNT ? fields_[k].get() : nullptr; }
    size_t fieldSize(size_t k) const { return k < PLAYER_FIELD_COUNT ? sizes_[k] : 0; }
    // Field k as its source gave it in UTF-16, when it did; empty otherwise.
    std::u16string_view wideField(size_t k) const {
        return k < PLAYER_FIELD_COUNT ? std::u16string_view(wide_[k]) : std::u16string_view();
    }

protected:
    // Looks the player's window up by class, title or both; once found, the
    // session's start line, if any, goes to the log.
    bool findPlayerWindow(const char *windowClass, const char *windowTitle, const char *startLine = nullptr);
    // True while the player's window exists; once it is gone, detect looks
    // for the player again and false is returned.
    bool playerStillOpen();
    char *fieldBuffer(size_t k) { return fields_[k].get(); }
    // The buffers as the field formatters take them.
    PlayerFieldBuffers fieldBuffers();
    // The same without the fields fieldMask leaves out, which a refresh keeps.
    PlayerFieldBuffers maskedFields();

    // Push readers without a window of their own keep an active flag here (1).
    HWND playerWindow = nullptr;
    // Bit k set: field k is refreshed. Never narrowed.
    uint16_t fieldMask = 0xFFFF;

private:
    void allocate(size_t k, size_t size);

    std::unique_ptr<char[]> fields_[PLAYER_FIELD_COUNT];
    size_t sizes_[PLAYER_FIELD_COUNT] = {};
    std::u16string wide_[PLAYER_FIELD_COUNT];
};
