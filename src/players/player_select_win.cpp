#include "app/daroder.h"

void DAROder::selectPlayer(int) {}

void DAROder::createPlayerReader(int) {}
