#include "app/daroder.h"

void DAROder::loadSkin(int skin) {
    layout.skinId = skin;
}
