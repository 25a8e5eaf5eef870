#pragma once
// The detection report of the Help menu: every player auto-detection looks
// for and every messenger, each with its state. Free of Win32.
#include <string>
#include <string_view>
#include <vector>

// How a player's data reaches the program once it is found.
enum class PlayerLink { Window, Com, Push };

enum class ProbeState { Current, Found, NotFound, WaitsForPlugin };
struct PlayerProbe {
    std::string name;
    PlayerLink link;
    ProbeState state;
};

enum class MessengerState { Off, NotFound, Found };
struct MessengerProbe {
    std::string name;
    MessengerState state;
};

// Lines joined with CR LF, ready for a message box or the log.
std::string detectionReport(bool autoDetect, bool preferPlaying, const std::vector<PlayerProbe> &players,
                            const std::vector<MessengerProbe> &messengers);

// The log line of a player that was just found: "Player found: Winamp (window)".
std::string playerFoundLine(std::string_view name, PlayerLink link);

// A player list item without the "* " that marks a plug-in player.
std::string_view playerName(std::string_view listItem);
