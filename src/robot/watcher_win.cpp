#include "app/daroder.h"

void DAROder::watchConversations() {}
