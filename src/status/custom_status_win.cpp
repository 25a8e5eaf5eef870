#include "app/daroder.h"

void DAROder::loadCustomStatuses() {}
void DAROder::removeCustomStatus(const char * /*text*/) {}
