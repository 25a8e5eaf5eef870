#include "app/daroder.h"

void DAROder::startUpdateCheck() {}
