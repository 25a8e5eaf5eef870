// The robot, the emoticons and the update check as the main object makes
// them and hands them what they need of the rest of the program.
#include "app/daroder.h"

#include "app/frame.h"
#include "base/setting_names.h"
#include "base/registry_key.h"
#include "extras/emoticons_win.h"
#include "extras/update_check_win.h"
#include "robot/robot_controller.h"
#include "ui/common_dialogs_win.h"
#include "ui/control_ids.h"

namespace {
constexpr char kDefaultUpdateHost[] = "www.quorvel.net";

// Read at each moment the check needs it; missing or unusable values leave the built-in ones.
UpdateServer configuredServer() {
    UpdateServer server{kDefaultUpdateHost, kProductPage,
                        static_cast<unsigned short>(kSettings[settingIndex(setting::kUpdatePort)].fallback)};
    CRegistryKey key(kSettingsKey, regaccess::kQueryValue);
    if (!key.isOpen())
        return server;
    char text[kMaxSettingText + 1];
    if (key.queryText(setting::kUpdateHost, text, sizeof text) == ERROR_SUCCESS && text[0])
        server.host = text;
    if (key.queryText(setting::kUpdatePage, text, sizeof text) == ERROR_SUCCESS && text[0])
        server.page = text;
    DWORD port = 0;
    if (key.queryNumber(setting::kUpdatePort, port) == ERROR_SUCCESS && port > 0 && port <= 0xFFFF)
        server.port = static_cast<unsigned short>(port);
    return server;
}
} // namespace

void DAROder::createRobot() {
    RobotHooks hooks;
    hooks.replyChoices = [this] {
        return ReplyChoices{settings_.flag(Setting::DaderCloseBuzz), settings_.flag(Setting::DaderCloseAll),
                            settings_.flag(Setting::DaderMinAnswered)};
    };
    hooks.expandStatus = [this](const std::string &text) { return expandMacros(text); };
    hooks.signedInId = [this]() -> const char * {
        return messengers_.yahoo() ? messengers_.yahoo()->yahooId() : nullptr;
    };
    hooks.showReplyCount = [this](const std::string &text) {
        SetDlgItemTextA(pages_[kLogPage], ID_STC_LOGTITLE, text.c_str());
    };
    hooks.answerPaceSeconds = [this] {
        bool isNumber = false;
        const uint32_t seconds = settingNumber(settings_.text(Setting::DaderAnswerPace), &isNumber);
        return isNumber ? seconds : ANSWER_PACE_DEFAULT_SECONDS;
    };
    hooks.openFileDialog = openFileDialog;
    hooks.saveFileDialog = saveFileDialog;
    hooks.windows = &topWindows_;
    robot_ = std::make_unique<CRobotController>(mainWindow_, pages_[kRobotPage], std::move(hooks));
}

void DAROder::setRobotOn(bool on) {
    if (robot_)
        robot_->setRobotEnabled(on);
}

void DAROder::watchConversations() {
    if (robot_)
        robot_->watchConversations();
}

void DAROder::onRobotPageCommand(int id, int code, HWND control) {
    if (robot_)
        robot_->onPageCommand(id, code, control);
}

LRESULT DAROder::onRobotPageNotify(const NMHDR *nm) {
    return robot_ ? robot_->onPageNotify(nm) : 0;
}

bool DAROder::robotPageColour(HWND control, HDC dc, LRESULT &brush) {
    return robot_ && robot_->pageColour(control, dc, brush);
}

void DAROder::releaseRobotPageBrushes() {
    if (robot_)
        robot_->releasePageBrushes();
}

void DAROder::onRobotCommand(int id) {
    if (robot_)
        robot_->onCommand(id);
}

void DAROder::prepareEmoticons(HWND mainWindow) {
    emoticons_ = std::make_unique<CEmoticons>(mainWindow);
}

HBITMAP DAROder::emoticonPicture(int row) const {
    return emoticons_ ? emoticons_->picture(row) : nullptr;
}

void DAROder::showEmoticonMenu() {
    if (emoticons_)
        emoticons_->showMenu(GetSubMenu(layout_.trayMenu(), TRAY_POS_EMOTICONS));
}

void DAROder::insertEmoticon(int row) {
    if (emoticons_)
        emoticons_->insert(row);
}

CUpdateCheck &DAROder::updateCheck() {
    if (!updateCheck_) {
        UpdateCheckHooks hooks;
        hooks.window = mainWindow_;
        hooks.socketMessage = WM_UPDATE_SOCKET;
        hooks.giveUpTimer = TMR_UPDATE_GIVE_UP;
        hooks.server = configuredServer;
        hooks.showError = [this](int n, UINT style) { return showError(n, style); };
        updateCheck_ = std::make_unique<CUpdateCheck>(std::move(hooks));
    }
    return *updateCheck_;
}

void DAROder::startUpdateCheck() {
    updateCheck().start();
}

LRESULT DAROder::onUpdateSocketEvent(WPARAM socket, int event, int error) {
    return updateCheck_ ? updateCheck_->onSocketEvent(socket, event, error) : 0;
}

void DAROder::onUpdateGiveUp() {
    if (updateCheck_)
        updateCheck_->onGiveUp();
}
