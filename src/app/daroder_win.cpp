#include "app/daroder.h"

#include "app/frame.h"
#include "app/message_file.h"
#include "app/status_link.h"
#include "base/activity_log.h"
#include "base/read_file.h"
#include "base/program_path.h"
#include "base/random.h"
#include "base/registry_key.h"
#include "base/setting_names.h"
#include "base/text.h"
#include "extras/emoticons_win.h"
#include "extras/update_check_win.h"
#include "players/media_bridge_win.h"
#include "players/player_selection.h"
#include "res/resource.h"
#include "robot/robot_controller.h"
#include "status/status_page.h"
#include "status/web_status_win.h"
#include "ui/control_ids.h"
#include "ui/language.h"
#include "ui/message_format.h"
#include "ui/skin.h"
#include "ui/status_bar.h"
#include "ui/tooltip.h"

#include <shellapi.h>

DAROder *g_main = nullptr;
HINSTANCE g_instance = nullptr;
RECT g_workArea = {};

namespace {
constexpr size_t kMaxMessageFile = 4 << 20; // far beyond any list of status lines
constexpr size_t kMaxMessageLines = 10000;

constexpr char kFatalLanguage[] =
    "Fatal error: could not initialize language! Bad language file version or inexistent file.\n"
    "-------------------------\n"
    "Eroare iremediabila: nu am putut initializa limba! Fisierul de limba este corupt sau nu exista";

} // namespace

DAROder::DAROder(HINSTANCE instance) : instance_(instance) {
    webStatus_ = std::make_unique<CWebStatus>();
    statusLink_ = std::make_unique<CStatusLink>(*this);
    statusPage_ = std::make_unique<CStatusPage>(*statusLink_, settings_);
    statusCycle_ = std::make_unique<CStatusCycle>(*statusLink_, *statusPage_, webStatus_.get());
    mediaBridge_ = std::make_unique<CMediaBridge>();
    players_ = makePlayers();

    title_ = kTitle;

    char language[21] = "english";
    {
        CRegistryKey key(kSettingsKey, regaccess::kRead);
        if (key.isOpen())
            key.queryText(setting::kLanguage, language, sizeof language);
    }
    auto table = std::make_unique<CLanguage>();
    const std::string langFolder = pathBesideProgram("lang");
    if (table->loadLanguage(langFolder, language) || table->loadLanguage(langFolder, "english"))
        languageTable_ = std::move(table);
    else
        MessageBoxA(nullptr, kFatalLanguage, "Quorvel", MB_ICONERROR | MB_SYSTEMMODAL);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = mainWindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_WINDOWCLASS));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    if (languageTable_ && !RegisterClassA(&wc))
        showError(1, MB_ICONERROR | MB_SYSTEMMODAL);

    seedRandom(GetTickCount());
}

DAROder::~DAROder() {
    messengers_.close(); // the text file's target reads the settings, which go before the messengers
    if (windowCreated_) {
        robot_.reset();
        toolTip_.reset();
        languageTable_.reset();
        title_.clear();
    }
    // A bridge still inside a late call keeps its library until it comes back.
    webStatus_.reset();
    mediaBridge_.reset();
    // Only brushes the skin made are deleted; system brushes are borrowed.
    layout_.backgroundBrush.reset();
    layout_.tabBrush.reset();
}

CMessengers::Hooks DAROder::messengerHooks() {
    CMessengers::Hooks hooks;
    hooks.log = [](const char *line) { addLog(line); };
    hooks.showYahooId = [this](const char *id) { statusBar_->setText(id, 0); };
    hooks.availableModeSelected = [this] {
        return IsDlgButtonChecked(pages_[kStatusPage], ID_RAD_AVAILABLE) == BST_CHECKED;
    };
    hooks.msnIcon = [this] { return chosenMsnIcon(); };
    hooks.lost = [this](MessengerName name, unsigned char result) { messengerLost(name, result); };
    hooks.textFilePath = [this] { return settings_.text(Setting::TextFilePath); };
    hooks.textFileStoppedText = [this] { return settings_.text(Setting::TextFileStopped); };
    return hooks;
}

MsnIcon DAROder::chosenMsnIcon() const {
    HWND combo = GetDlgItem(pages_[kStatusPage], ID_CMB_MSNICON);
    MsnIcon icon;
    icon.selection = combo ? static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)) : CB_ERR;
    if (icon.selection > 0) {
        // Room for more than a category, so that the cut sees the whole character at its limit.
        wchar_t text[64];
        const int n = GetWindowTextW(combo, text, 64);
        icon.text.assign(text, text + (n > 0 ? n : 0));
    }
    return icon;
}

void DAROder::messengerLost(MessengerName name, unsigned char result) {
    untickMessenger(name);
    if (name != kYahooName)
        return;
    if (result == yahoo_result::kKeyFailed)
        showError(5, MB_ICONERROR, {"DAROder::schimbaStatus ()"});
    else if (result == yahoo_result::kValueFailed)
        showError(6, MB_ICONERROR, {"DAROder::schimbaStatus ()"});
    else
        showError(8, MB_ICONEXCLAMATION);
}

bool DAROder::onMessengerMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    return messengers_.onWindowMessage(msg, wParam, lParam, result);
}

bool DAROder::checkTitle() const {
    return title_ == kTitle;
}

int DAROder::showError(int n, UINT style, std::initializer_list<MessageArg> args) {
    const char *pattern = languageTable_ ? languageTable_->message(static_cast<uint8_t>(n)) : "";
    const std::string text = formatMessage(pattern ? pattern : "", args);
    return MessageBoxA(mainWindow_, text.c_str(), title_.c_str(), style);
}

bool DAROder::createMainWindow() {
    HWND window = CreateWindowExA(0, kWindowClass, title_.c_str(), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                  20, 20, 600, 540, nullptr, nullptr, instance_, nullptr);
    if (!window) {
        showError(2, MB_ICONERROR | MB_SYSTEMMODAL);
        return false;
    }
    windowCreated_ = true;
    return true;
}

int DAROder::run(const char *commandLine) {
    if (!checkTitle())
        return 0;
    if (!createMainWindow())
        return 0;
    SetTimer(mainWindow_, TMR_CLOCK, 1000, nullptr);
    hookStatusBox();
    // Every tip is given once the window shows, so the tooltip can wait too.
    layout_.createFrame(mainWindow_, languageTable_.get(), nullptr, pages_, true);
    statusBar_ = std::make_unique<CStatusBar>(mainWindow_);
    loadSettings();
    // The frame, in its skin, shows while the status page is built and
    // filled, the larger part of a start; the page shows once it is ready.
    // An animated window comes in whole.
    const bool shown = !commandLine || !*commandLine;
    const bool frameFirst = shown && !animationChosen();
    if (frameFirst)
        showMainWindow(false);
    toolTip_ = std::make_unique<CToolTip>(mainWindow_);
    prepareEmoticons(mainWindow_);
    buildStatusPage();
    createRobot();
    messengers_.open(mainWindow_, messengerHooks());
    getSettings();
    ShowWindow(pages_[kStatusPage], SW_SHOW);
    if (shown && !frameFirst)
        showMainWindow(true);
    layout_.addLaterTips(toolTip_.get());
    return messageLoop();
}

void DAROder::showMainWindow(bool animated) {
    layout_.animateWindow(mainWindow_, false, animated);
    InvalidateRect(mainWindow_, nullptr, TRUE);
    UpdateWindow(mainWindow_);
    statusBar_->resize();
}

// Its controls get the font the skin gave the rest when it was loaded.
void DAROder::buildStatusPage() {
    HWND status = pages_[kStatusPage];
    if (!status) // gone with a session that ended during the loading
        return;
    layout_.buildPage(kStatusPage, mainWindow_, languageTable_.get(), toolTip_.get(), status);
    statusCycle_->attach(status, mainWindow_);
    statusPage_->attach(status, mainWindow_, *statusCycle_);
    statusPage_->createPreview(instance_);
    sendToDescendants(status, WM_SETFONT, reinterpret_cast<WPARAM>(layout_.font()), FALSE);
}

int DAROder::messageLoop() {
    MSG msg = {};
    BOOL got;
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1)
            break;
        if (IsDialogMessageA(pages_[kStatusPage], &msg) || IsDialogMessageA(pages_[kRobotPage], &msg) ||
            IsDialogMessageA(pages_[kOptionsPage], &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void DAROder::addTrayIcon() {
    NOTIFYICONDATAA nid = {};
    nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
    nid.hWnd = mainWindow_;
    nid.uID = 0;
    nid.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    nid.uCallbackMessage = WM_TRAYNOTIFY;
    nid.hIcon = LoadIconA(instance_, MAKEINTRESOURCEA(IDI_QUORVEL));
    copyCapped(nid.szTip, title_);
    Shell_NotifyIconA(NIM_ADD, &nid);
}

void DAROder::removeTrayIcon() {
    NOTIFYICONDATAA nid = {};
    nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
    nid.hWnd = mainWindow_;
    nid.uID = 0;
    Shell_NotifyIconA(NIM_DELETE, &nid);
}

void DAROder::onTrayNotify(WPARAM iconId, LPARAM mouseEvent) {
    if (iconId != 0)
        return;
    if (mouseEvent == WM_LBUTTONDOWN) {
        if (!IsWindowVisible(mainWindow_)) {
            ShowWindow(mainWindow_, SW_RESTORE);
            SetForegroundWindow(mainWindow_);
            statusBar_->resize();
        } else {
            ShowWindow(mainWindow_, SW_HIDE);
        }
    } else if (mouseEvent == WM_RBUTTONDOWN) {
        SetForegroundWindow(mainWindow_);
        POINT pt;
        GetCursorPos(&pt);
        UINT command = static_cast<UINT>(TrackPopupMenu(
            layout_.trayMenu(), TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0,
            mainWindow_, nullptr));
        if (command)
            SendMessageA(mainWindow_, WM_COMMAND, command, 0);
    }
}

void DAROder::exitProgram() {
    exiting_ = true;
    if (IsIconic(mainWindow_))
        removeTrayIcon();
    layout_.animateWindow(mainWindow_, true, animationChosen());
    DestroyWindow(mainWindow_);
}

void DAROder::shutdown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    removeTrayIcon();
    saveSettings();
    messengers_.close();
    for (HWND &page : pages_) {
        if (page)
            DestroyWindow(page);
        page = nullptr;
    }
    KillTimer(mainWindow_, TMR_CLOCK);
    panelBrush_.reset();
    layout_.releaseTrayMenu();
}

bool DAROder::animationChosen() const {
    return settings_.flag(Setting::AnimWin);
}

void DAROder::showPage(int n, bool show) {
    if (show)
        buildPage(n);
    if (HWND p = page(n))
        ShowWindow(p, show ? SW_SHOW : SW_HIDE);
}

// A page's controls, made on its first show with the skin's font and the
// model's values.
void DAROder::buildPage(int n) {
    HWND p = page(n);
    if (!layout_.buildPage(n, mainWindow_, languageTable_.get(), toolTip_.get(), p))
        return;
    sendToDescendants(p, WM_SETFONT, reinterpret_cast<WPARAM>(layout_.font()), FALSE);
    showSettingsOf(n);
    if (n == kOptionsPage)
        CheckDlgButton(p, ID_CHK_STARTUP, autostart_ ? BST_CHECKED : BST_UNCHECKED);
    if (n == kRobotPage && robot_)
        robot_->pageBuilt();
}

HWND DAROder::statusBox() const {
    return GetDlgItem(pages_[kStatusPage], ID_CMB_STATUS);
}

void DAROder::setAutostart(bool on) {
    autostart_ = on;
    writeAutostartEntry(page(kOptionsPage), on);
    CheckDlgButton(page(kOptionsPage), ID_CHK_STARTUP, on ? BST_CHECKED : BST_UNCHECKED);
}

void DAROder::loadMessageFile(const char *path) {
    std::string data;
    const ReadResult read = readFileCapped(path, kMaxMessageFile, data);
    const bool readable = read == ReadResult::Read || read == ReadResult::TooLarge;
    std::vector<std::string> lines;
    if (readable)
        lines = splitMessageLines(data);
    const size_t all = lines.size();
    if (all > kMaxMessageLines)
        lines.resize(kMaxMessageLines);
    const size_t listed = lines.size();
    statusCycle_->setMessageLines(std::move(lines));
    if (readable && (read == ReadResult::TooLarge || listed < all)) {
        char line[100];
        formatCapped(line, sizeof line, "Message file: only the first %u lines are listed",
                     static_cast<unsigned>(listed));
        addLog(line);
    }

    CRegistryKey key(kSettingsKey, regaccess::kWrite);
    if (!key.isOpen() && key.create(kSettingsKey, regaccess::kWrite) != ERROR_SUCCESS) {
        MessageBoxA(mainWindow_, "Error 83::saveSettings ()", "Err", MB_OK);
        return;
    }
    key.setText(setting::kLastMsgFile, path);
}
