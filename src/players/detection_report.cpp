#include "players/detection_report.h"

namespace {

const char *linkName(PlayerLink link) {
    switch (link) {
    case PlayerLink::Com:
        return "COM";
    case PlayerLink::Push:
        return "push";
    case PlayerLink::Window:
        break;
    }
    return "window";
}

const char *stateText(ProbeState state) {
    switch (state) {
    case ProbeState::Current:
        return "found, the current player";
    case ProbeState::Found:
        return "found";
    case ProbeState::WaitsForPlugin:
        return "not announced by its plug-in";
    case ProbeState::NotFound:
        break;
    }
    return "not running";
}

const char *stateText(MessengerState state) {
    switch (state) {
    case MessengerState::Found:
        return "switched on, found";
    case MessengerState::NotFound:
        return "switched on, not found";
    case MessengerState::Off:
        break;
    }
    return "switched off";
}

} // namespace

std::string detectionReport(bool autoDetect, const std::vector<PlayerProbe> &players,
                            const std::vector<MessengerProbe> &messengers) {
    std::string report = "Auto-detection: ";
    report += autoDetect ? "on" : "off";
    report += "\r\nPlayers, in the order auto-detection tries them:";
    for (const PlayerProbe &player : players) {
        report += "\r\n  " + player.name + " (" + linkName(player.link) + "): ";
        report += stateText(player.state);
    }
    report += "\r\nMessengers:";
    for (const MessengerProbe &messenger : messengers)
        report += "\r\n  " + messenger.name + ": " + stateText(messenger.state);
    return report;
}

std::string playerFoundLine(std::string_view name, PlayerLink link) {
    std::string line = "Player found: ";
    line += name;
    line += " (";
    line += linkName(link);
    line += ')';
    return line;
}

std::string_view playerName(std::string_view listItem) {
    if (listItem.substr(0, 2) == "* ")
        listItem.remove_prefix(2);
    return listItem;
}
