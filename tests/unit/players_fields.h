#pragma once
// Twelve field buffers sized as a reader sizes them, each its own allocation so
// that the sanitizer catches a write past any one of them. Every field starts
// as "old", so a field a handler must not touch shows it.
#include "base/text.h"
#include "players/fields.h"

#include <memory>
#include <string>
#include <string_view>

class ReaderFields {
public:
    explicit ReaderFields(size_t versionSize = 15) {
        for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k) {
            const size_t size = k == FIELD_DURATION ? FIELD_DURATION_SIZE : k == FIELD_VERSION ? versionSize : FIELD_SIZE;
            buffers_[k] = std::make_unique<char[]>(size);
            view_.text[k] = buffers_[k].get();
            view_.size[k] = size;
            set(k, "old");
        }
    }

    const PlayerFieldBuffers &view() const { return view_; }
    std::string operator[](size_t k) const { return view_.text[k]; }
    void set(size_t k, std::string_view text) { copyCapped(view_.text[k], view_.size[k], text); }
    // Field k as a held buffer: the handler must leave it alone.
    void hold(size_t k) { view_.text[k] = nullptr; }

private:
    std::unique_ptr<char[]> buffers_[PLAYER_FIELD_COUNT];
    PlayerFieldBuffers view_{};
};

constexpr uint16_t fieldBit(size_t k) { return static_cast<uint16_t>(1u << k); }
