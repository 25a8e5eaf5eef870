#include "players/player_reader.h"

#include "app/daroder.h"
#include "base/text.h"

CPlayerReader::CPlayerReader() {
    allocate(FIELD_DURATION, FIELD_DURATION_SIZE);
    for (size_t k = FIELD_POSITION; k < PLAYER_FIELD_COUNT; ++k)
        if (k != FIELD_VERSION)
            allocate(k, FIELD_SIZE);
}

CPlayerReader::~CPlayerReader() = default;

char *CPlayerReader::getField(size_t, std::unique_ptr<char[]> &) { return nullptr; }

void CPlayerReader::refresh() {
    fields_[FIELD_TRACK_BAR].reset();
    sizes_[FIELD_TRACK_BAR] = 0;
}

void CPlayerReader::allocateVersionField(size_t size) { allocate(FIELD_VERSION, size); }

PlayerFieldBuffers CPlayerReader::fieldBuffers() {
    PlayerFieldBuffers buffers;
    for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k) {
        buffers.text[k] = fields_[k].get();
        buffers.size[k] = sizes_[k];
    }
    return buffers;
}

void CPlayerReader::allocate(size_t k, size_t size) {
    fields_[k] = std::make_unique<char[]>(size); // zeroed: empty text
    sizes_[k] = size;
}

namespace {

void optionsPageTexts(StateTexts &texts) {
    if (!g_main)
        return;
    copyCapped(texts.paused, g_main->settings().text(Setting::WinampPause));
    copyCapped(texts.stopped, g_main->settings().text(Setting::WinampStop));
}

StateTextSource stateTextSource = optionsPageTexts;

} // namespace

StateTextSource setStateTextSource(StateTextSource source) {
    StateTextSource previous = stateTextSource;
    stateTextSource = source ? source : optionsPageTexts;
    return previous;
}

StateTexts currentStateTexts() {
    StateTexts texts;
    stateTextSource(texts);
    texts.paused[STATE_TEXT_MAX] = '\0';
    texts.stopped[STATE_TEXT_MAX] = '\0';
    return texts;
}
