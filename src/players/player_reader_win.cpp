#include "players/player_reader.h"

#include "base/activity_log.h"

CPlayerReader::CPlayerReader() {
    allocate(FIELD_DURATION, FIELD_DURATION_SIZE);
    for (size_t k = FIELD_POSITION; k < PLAYER_FIELD_COUNT; ++k)
        if (k != FIELD_VERSION)
            allocate(k, FIELD_SIZE);
}

CPlayerReader::CPlayerReader(size_t versionSize) : CPlayerReader() { allocate(FIELD_VERSION, versionSize); }

CPlayerReader::~CPlayerReader() = default;

bool CPlayerReader::findPlayerWindow(const char *windowClass, const char *windowTitle, const char *startLine) {
    playerWindow = FindWindowA(windowClass, windowTitle);
    if (!playerWindow)
        return false;
    if (startLine)
        addLog(startLine);
    return true;
}

bool CPlayerReader::playerStillOpen() {
    if (IsWindow(playerWindow))
        return true;
    detect();
    return false;
}

char *CPlayerReader::getField(size_t, std::unique_ptr<char[]> &) { return nullptr; }

void CPlayerReader::refresh() {
    fields_[FIELD_TRACK_BAR].reset();
    sizes_[FIELD_TRACK_BAR] = 0;
}


PlayerFieldBuffers CPlayerReader::fieldBuffers() {
    PlayerFieldBuffers buffers;
    for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k) {
        buffers.text[k] = fields_[k].get();
        buffers.size[k] = sizes_[k];
    }
    buffers.wide = wide_;
    return buffers;
}

PlayerFieldBuffers CPlayerReader::maskedFields() {
    PlayerFieldBuffers fields = fieldBuffers();
    for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k)
        if (!(fieldMask & 1u << k))
            fields.text[k] = nullptr;
    return fields;
}

void CPlayerReader::allocate(size_t k, size_t size) {
    fields_[k] = std::make_unique<char[]>(size); // zeroed: empty text
    sizes_[k] = size;
}
