#include "app/daroder.h"

void DAROder::selectPlayer(int) {}

void DAROder::createPlayerReader(int) {}

bool DAROder::hasPlayerReader() const {
    return false;
}

CPlayerFieldSource *DAROder::playerFieldSource() {
    return nullptr;
}
