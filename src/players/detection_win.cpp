#include "app/daroder.h"

#include "players/player_factory.h"
#include "ui/control_ids.h"

#include <vector>

namespace {

std::string listItem(HWND list, int i) {
    const LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length == CB_ERR || length <= 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT n = SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

MessengerState messengerState(bool on, bool found) {
    if (!on)
        return MessengerState::Off;
    return found ? MessengerState::Found : MessengerState::NotFound;
}

} // namespace

void DAROder::showDetectionReport() {
    HWND list = GetDlgItem(pages_[kStatusPage], ID_CMB_PLAYER);
    const int current = playerReader_ && playerReader_->hasPlayer()
                            ? static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0))
                            : 0;
    std::vector<PlayerProbe> players;
    for (int id = static_cast<int>(kPlayerCount) - 1; id >= 1; --id) {
        ProbeState state;
        if (id == current) {
            state = ProbeState::Current;
        } else if (playerAnnouncesItself(id)) {
            state = ProbeState::WaitsForPlugin;
        } else if (playerHasProbe(id)) {
            state = playerMayBeRunning(id) ? ProbeState::Found : ProbeState::NotFound;
        } else {
            // No cheaper probe: the reader's own detect looks for its player.
            const std::unique_ptr<CPlayerReader> reader = makePlayerReader(id);
            state = reader && reader->hasPlayer() ? ProbeState::Found : ProbeState::NotFound;
        }
        players.push_back({std::string(playerName(listItem(list, id))), playerLink(id), state});
    }

    std::vector<MessengerProbe> messengers;
    for (size_t n = 0; n < kMessengerCount; ++n) {
        const auto name = static_cast<MessengerName>(n);
        messengers.push_back({kMessengerNames[n], messengerState(messengers_.isOn(name), messengers_.reachable(name))});
    }
    const std::string report = detectionReport(autoDetect_, players, messengers);
    MessageBoxA(mainWindow_, report.c_str(), "Detection report", MB_ICONINFORMATION);
}
