// QCD double: "PlayerCanvas" and a "Winamp v1.x" window beside it (see
// ../winamp/player_double.h).
#include "player_double.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return player_double::run(instance, true); }
