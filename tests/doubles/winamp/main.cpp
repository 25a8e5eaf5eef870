// Winamp double: one "Winamp v1.x" window (see player_double.h).
#include "player_double.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return player_double::run(instance, false); }
