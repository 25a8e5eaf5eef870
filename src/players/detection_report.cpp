#include "players/detection_report.h"

#include <cstddef>

namespace {

// Texts in the order of each enumeration; a value out of range reads as `other`.
constexpr const char *kLinkNames[] = {"window", "COM", "push"};
constexpr const char *kProbeTexts[] = {"found, the current player", "found", "not running",
                                       "not announced by its plug-in"};
constexpr const char *kMessengerTexts[] = {"switched off", "switched on, not found", "switched on, found"};

template <typename Enum, size_t N> const char *textOf(Enum value, const char *const (&texts)[N], const char *other) {
    const auto i = static_cast<size_t>(value);
    return i < N ? texts[i] : other;
}

const char *linkName(PlayerLink link) { return textOf(link, kLinkNames, kLinkNames[0]); }
const char *stateText(ProbeState state) { return textOf(state, kProbeTexts, "not running"); }
const char *stateText(MessengerState state) { return textOf(state, kMessengerTexts, kMessengerTexts[0]); }

} // namespace

std::string detectionReport(bool autoDetect, bool preferPlaying, const std::vector<PlayerProbe> &players,
                            const std::vector<MessengerProbe> &messengers) {
    std::string report = "Auto-detection: ";
    report += autoDetect ? "on" : "off";
    report += "\r\nPrefer the player that is playing: ";
    report += preferPlaying ? "on" : "off";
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
