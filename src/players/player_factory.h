#pragma once
// Creates the reader of a player id (the player combo's index).
#include "players/detection_report.h"
#include "players/player_host.h"
#include "players/player_names.h"
#include "players/player_reader.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The highest player id.
constexpr int kHighestPlayerId = static_cast<int>(std::size(kPlayerNames)) - 1;
// Any player that reports to the system's media session.
constexpr int kMediaSessionPlayerId = kHighestPlayerId;

// The ids auto-detection tries, in order: the players read directly from the
// highest id down, then the media session when it is included.
std::vector<int> detectionOrder(bool includeMediaSession);

// Null for id 0, ids out of range, ids whose reader is not built in, and
// Winamp (1) while no Winamp window exists. Every reader runs detect itself;
// host outlives the reader.
std::unique_ptr<CPlayerReader> makePlayerReader(int id, PlayerHost &host);

// Whether auto-detection can find player id now, asked of the host's window
// list (a fresh one without it): false spares creating a reader that would
// not find its player. The plug-in players announce themselves and are never
// found this way. Ids without a probe answer true, so their reader is created
// to find out.
bool playerMayBeRunning(int id, PlayerHost &host);

// Whether playerMayBeRunning answers from a probe of its own rather than
// leaving the question to the reader.
bool playerHasProbe(int id);
// The plug-in players, which only their own announcement reveals.
bool playerAnnouncesItself(int id);

PlayerLink playerLink(int id);

// Each player's probe for the detection report, in detection order: current is
// the id being read (0 for none), listItem the player combo's item of an id.
std::vector<PlayerProbe> probePlayers(int current, bool includeMediaSession, PlayerHost &host,
                                      const std::function<std::string(int id)> &listItem);
