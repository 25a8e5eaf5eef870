#include "players/detection_report.h"

#include <gtest/gtest.h>

TEST(DetectionReport, ListsEveryProbeAndMessengerWithItsState) {
    const std::vector<PlayerProbe> players = {
        {"Winamp", PlayerLink::Window, ProbeState::Current},
        {"iTunes", PlayerLink::Com, ProbeState::NotFound},
        {"foobar2000", PlayerLink::Push, ProbeState::WaitsForPlugin},
        {"QCD", PlayerLink::Window, ProbeState::Found},
    };
    const std::vector<MessengerProbe> messengers = {
        {"Yahoo! Messenger", MessengerState::Found},
        {"Skype", MessengerState::NotFound},
        {"Trillian", MessengerState::Off},
    };
    EXPECT_EQ(detectionReport(true, false, players, messengers),
              "Auto-detection: on\r\n"
              "Prefer the player that is playing: off\r\n"
              "Players, in the order auto-detection tries them:\r\n"
              "  Winamp (window): found, the current player\r\n"
              "  iTunes (COM): not running\r\n"
              "  foobar2000 (push): not announced by its plug-in\r\n"
              "  QCD (window): found\r\n"
              "Messengers:\r\n"
              "  Yahoo! Messenger: switched on, found\r\n"
              "  Skype: switched on, not found\r\n"
              "  Trillian: switched off");
    EXPECT_EQ(detectionReport(false, true, {}, {}),
              "Auto-detection: off\r\nPrefer the player that is playing: on\r\n"
              "Players, in the order auto-detection tries them:\r\nMessengers:");
}

TEST(DetectionReport, FoundLineNamesThePlayerWithoutItsPluginMark) {
    EXPECT_EQ(playerFoundLine(playerName("* foobar2000"), PlayerLink::Push), "Player found: foobar2000 (push)");
    EXPECT_EQ(playerFoundLine(playerName("iTunes"), PlayerLink::Com), "Player found: iTunes (COM)");
    EXPECT_EQ(playerName("*"), "*");
    EXPECT_EQ(playerName(""), "");
}
