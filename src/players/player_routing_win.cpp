#include "app/daroder.h"

// Player data pushed at the main window. Each row of the routing is added
// with the reader it feeds; until then the data is ignored.
void DAROder::onPlayerCopyData(HWND, const COPYDATASTRUCT &) {}

void DAROder::onPlayerMessage(UINT, WPARAM, LPARAM) {}
