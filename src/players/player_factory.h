#pragma once
// Creates the reader of a player id (the player combo's index).
#include "players/player_reader.h"

#include <memory>

// Null for id 0, ids out of range, ids whose reader is not built in, and
// Winamp (1) while no Winamp window exists. Every reader runs detect itself.
std::unique_ptr<CPlayerReader> makePlayerReader(int id);
