#include "app/daroder.h"

void DAROder::loadCustomStatuses() {}
