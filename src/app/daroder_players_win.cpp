// The main object's side of the players: the selection wired to the player
// combo and the options page, the operations the program knows it by, and
// the detection report.
#include "app/daroder.h"

#include "players/detection_report.h"
#include "players/media_bridge_win.h"
#include "players/player_factory.h"
#include "players/player_selection.h"
#include "ui/control_ids.h"
#include "ui/message_format.h"
#include "base/text.h"

#include <vector>

namespace {

constexpr int kNotFoundMessage = 3;
constexpr int kPlayerNameMax = 29; // what the not-found message names of the combo's text

MessengerState messengerState(bool on, bool found) {
    if (!on)
        return MessengerState::Off;
    return found ? MessengerState::Found : MessengerState::NotFound;
}

} // namespace

std::unique_ptr<CPlayerSelection> DAROder::makePlayers() {
    PlayerHost host;
    host.replyWindow = [this] { return mainWindow_; };
    host.stateTexts = [this](StateTexts &texts) {
        copyCapped(texts.paused, settings_.text(Setting::WinampPause));
        copyCapped(texts.stopped, settings_.text(Setting::WinampStop));
    };
    host.mediaBridge = mediaBridge_->present() ? mediaBridge_.get() : nullptr;
    host.windows = &topWindows_;

    CPlayerSelection::Hooks hooks;
    hooks.chosenPlayer = [this] { return static_cast<int>(settings_.number(Setting::FavPlayer)); };
    hooks.showPlayer = [this](int id) {
        // Auto-detection shows "none" every second while no player runs: the
        // combo is not told again what it shows already.
        if (settings_.number(Setting::FavPlayer) == static_cast<uint32_t>(id))
            return;
        settings_.setNumber(Setting::FavPlayer, static_cast<uint32_t>(id));
        showSetting(rowOf(Setting::FavPlayer));
    };
    hooks.playerItem = [this](int id) { return playerComboItem(id); };
    hooks.includeMediaSession = [this] { return settings_.flag(Setting::MediaSessionAutoDet); };
    hooks.preferPlaying = [this] { return settings_.flag(Setting::PreferPlaying); };
    hooks.playerNotFound = [this] {
        const std::string name = playerComboItem(static_cast<int>(settings_.number(Setting::FavPlayer)));
        showError(kNotFoundMessage, MB_ICONINFORMATION, {name.substr(0, kPlayerNameMax).c_str()});
    };
    return std::make_unique<CPlayerSelection>(std::move(host), std::move(hooks));
}

std::string DAROder::playerComboItem(int id) const {
    HWND list = GetDlgItem(pages_[kStatusPage], ID_CMB_PLAYER);
    const LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(id), 0);
    if (length == CB_ERR || length <= 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT n = SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

bool DAROder::selectPlayer(int id) { return players_->selectPlayer(id); }
bool DAROder::createPlayerReader(int id) { return players_->createPlayerReader(id); }
void DAROder::releasePlayerReader() { players_->releasePlayerReader(); }
void DAROder::playerTick() { players_->playerTick(); }
bool DAROder::hasPlayerReader() const { return players_->hasPlayerReader(); }
void DAROder::logPlayerFound(int id) { players_->logPlayerFound(id); }
void DAROder::onPlayerCopyData(HWND sender, const COPYDATASTRUCT &data) { players_->onPlayerCopyData(sender, data); }
void DAROder::onPlayerMessage(UINT msg, WPARAM wParam, LPARAM lParam) { players_->onPlayerMessage(msg, wParam, lParam); }

void DAROder::showDetectionReport() {
    const int current = players_->hasPlayer() ? static_cast<int>(settings_.number(Setting::FavPlayer)) : 0;
    const std::vector<PlayerProbe> players =
        probePlayers(current, settings_.flag(Setting::MediaSessionAutoDet), players_->host(),
                     [this](int id) { return playerComboItem(id); });
    std::vector<MessengerProbe> messengers;
    for (size_t n = 0; n < kMessengerCount; ++n) {
        const auto name = static_cast<MessengerName>(n);
        messengers.push_back({kMessengerNames[n], messengerState(messengers_.isOn(name), messengers_.reachable(name))});
    }
    const std::string report = detectionReport(players_->autoDetect(), settings_.flag(Setting::PreferPlaying), players, messengers);
    MessageBoxA(mainWindow_, report.c_str(), "Detection report", MB_ICONINFORMATION);
}
