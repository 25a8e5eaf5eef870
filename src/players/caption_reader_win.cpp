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
    applyCaption(player_.rule, caption, got > 0 ? static_cast<size_t>(got) : 0, fieldBuffers());
}
