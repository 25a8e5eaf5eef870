#include "players/caption_reader.h"

#include "base/activity_log.h"
#include "base/text.h"

CCaptionReader::CCaptionReader(int id) : CPlayerReader(captionPlayer(id)->versionSize), player_(*captionPlayer(id)) {
    detect();
}

bool CCaptionReader::detect() {
    if (!findPlayerWindow(player_.windowClass, nullptr, player_.startLine))
        return false;
    copyCapped(fieldBuffer(FIELD_VERSION), fieldSize(FIELD_VERSION), player_.name);
    return true;
}

void CCaptionReader::refresh() {
    if (!playerStillOpen() || !(fieldMask & 1u << FIELD_TITLE))
        return;
    // Another process's caption is read without a message to it: a hung
    // player cannot block this.
    char caption[CAPTION_READ_SIZE] = "";
    const int got = GetWindowTextA(playerWindow, caption, sizeof caption);
    const PlayerFieldBuffers fields = fieldBuffers();
    applyCaption(player_.rule, caption, got > 0 ? static_cast<size_t>(got) : 0, fields);
    // The same caption in UTF-16 keeps what the code page cannot show.
    wchar_t wide[CAPTION_READ_SIZE] = L"";
    const int units = GetWindowTextW(playerWindow, wide, CAPTION_READ_SIZE);
    if (units > 0)
        keepWideCaption(player_.rule,
                        std::u16string_view(reinterpret_cast<const char16_t *>(wide), static_cast<size_t>(units)), fields);
}
