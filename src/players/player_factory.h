#pragma once
// Creates the reader of a player id (the player combo's index).
#include "players/detection_report.h"
#include "players/player_reader.h"

#include <memory>

// Null for id 0, ids out of range, ids whose reader is not built in, and
// Winamp (1) while no Winamp window exists. Every reader runs detect itself.
std::unique_ptr<CPlayerReader> makePlayerReader(int id);

// Whether auto-detection can find player id now, as cheap as a window lookup:
// false spares creating a reader that would not find its player. The plug-in
// players announce themselves and are never found this way. Ids without a
// probe answer true, so their reader is created to find out.
bool playerMayBeRunning(int id);

// Whether playerMayBeRunning answers from a probe of its own rather than
// leaving the question to the reader.
bool playerHasProbe(int id);
// The plug-in players, which only their own announcement reveals.
bool playerAnnouncesItself(int id);

PlayerLink playerLink(int id);
