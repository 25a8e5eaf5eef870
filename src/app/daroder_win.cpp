#include "app/daroder.h"

#include "app/frame.h"
#include "app/program_path.h"
#include "app/random.h"
#include "app/registry_key.h"
#include "app/text.h"
#include "messengers/yahoo_target.h"
#include "res/resource.h"
#include "ui/control_ids.h"
#include "ui/language.h"
#include "ui/message_format.h"
#include "ui/status_bar.h"
#include "ui/tooltip.h"

#include <shellapi.h>

DAROder *g_main = nullptr;
HINSTANCE g_instance = nullptr;
RECT g_workArea = {};
GetMediaInfoFn g_getMediaInfo = nullptr;

namespace {
constexpr char kFatalLanguage[] =
    "Fatal error: could not initialize language! Bad language file version or inexistent file.\n"
    "-------------------------\n"
    "Eroare iremediabila: nu am putut initializa limba! Fisierul de limba este corupt sau nu exista";

template <typename Fn> Fn libraryEntry(HMODULE library, const char *name) {
    return library ? reinterpret_cast<Fn>(reinterpret_cast<void *>(GetProcAddress(library, name)))
                   : nullptr;
}
} // namespace

DAROder::DAROder(HINSTANCE instance) : instance_(instance) {
    webStatusLibrary = LoadLibraryA("Velunta");
    webStatusEntry = libraryEntry<UpdateStatusFn>(webStatusLibrary, "updateStatus");
    mediaBridgeLibrary = LoadLibraryA("Tarnwick");
    g_getMediaInfo = libraryEntry<GetMediaInfoFn>(mediaBridgeLibrary, "GetMediaInfo");

    title = kTitle;

    char language[21] = "english";
    {
        CRegistryKey key(kSettingsKey, regaccess::kRead);
        if (key.isOpen())
            key.queryText("Language", language, sizeof language);
    }
    auto table = std::make_unique<CLanguage>();
    const std::string langFolder = pathBesideProgram("lang");
    if (table->loadLanguage(langFolder, language) || table->loadLanguage(langFolder, "english"))
        languageTable = std::move(table);
    else
        MessageBoxA(nullptr, kFatalLanguage, "Quorvel", MB_ICONERROR | MB_SYSTEMMODAL);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = mainWindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_WINDOWCLASS));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    if (languageTable && !RegisterClassA(&wc))
        showError(1, MB_ICONERROR | MB_SYSTEMMODAL);

    seedRandom(GetTickCount());
}

DAROder::~DAROder() {
    if (windowCreated_) {
        toolTip.reset();
        languageTable.reset();
        title.clear();
    }
    if (webStatusLibrary)
        FreeLibrary(webStatusLibrary);
    if (mediaBridgeLibrary)
        FreeLibrary(mediaBridgeLibrary);
    g_getMediaInfo = nullptr;
    // Only brushes the skin made are deleted; system brushes are borrowed.
    layout.backgroundBrush.reset();
    layout.tabBrush.reset();
}

CYahooTarget::Hooks DAROder::yahooHooks() {
    CYahooTarget::Hooks hooks;
    hooks.showYahooId = [this](const char *id) { statusBar->setText(id, 0); };
    hooks.availableModeSelected = [this] {
        return IsDlgButtonChecked(pages[kStatusPage], ID_RAD_AVAILABLE) == BST_CHECKED;
    };
    return hooks;
}

bool DAROder::checkTitle() const {
    return title == kTitle;
}

int DAROder::showError(int n, UINT style, std::initializer_list<MessageArg> args) {
    const char *pattern = languageTable ? languageTable->message(static_cast<uint8_t>(n)) : "";
    const std::string text = formatMessage(pattern ? pattern : "", args);
    return MessageBoxA(mainWindow, text.c_str(), title.c_str(), style);
}

bool DAROder::createMainWindow() {
    HWND window = CreateWindowExA(0, kWindowClass, title.c_str(), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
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
    SetTimer(mainWindow, TMR_CLOCK, 1000, nullptr);
    toolTip = std::make_unique<CToolTip>(mainWindow);
    layout.createInterface(mainWindow, languageTable.get(), toolTip.get(), pages);
    statusBar = std::make_unique<CStatusBar>(mainWindow);
    yahoo = std::make_unique<CYahooTarget>(yahooHooks());
    getSettings();
    ShowWindow(pages[kStatusPage], SW_SHOW);
    if (!commandLine || !*commandLine) {
        layout.animateWindow(mainWindow, false);
        InvalidateRect(mainWindow, nullptr, TRUE);
        UpdateWindow(mainWindow);
        statusBar->resize();
    }
    return messageLoop();
}

int DAROder::messageLoop() {
    MSG msg = {};
    BOOL got;
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1)
            break;
        if (IsDialogMessageA(pages[kStatusPage], &msg) || IsDialogMessageA(pages[kRobotPage], &msg) ||
            IsDialogMessageA(pages[kOptionsPage], &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void DAROder::addTrayIcon() {
    NOTIFYICONDATAA nid = {};
    nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
    nid.hWnd = mainWindow;
    nid.uID = 0;
    nid.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    nid.uCallbackMessage = WM_TRAYNOTIFY;
    nid.hIcon = LoadIconA(instance_, MAKEINTRESOURCEA(IDI_QUORVEL));
    copyCapped(nid.szTip, title);
    Shell_NotifyIconA(NIM_ADD, &nid);
}

void DAROder::removeTrayIcon() {
    NOTIFYICONDATAA nid = {};
    nid.cbSize = NOTIFYICONDATAA_V1_SIZE;
    nid.hWnd = mainWindow;
    nid.uID = 0;
    Shell_NotifyIconA(NIM_DELETE, &nid);
}

void DAROder::onTrayNotify(WPARAM iconId, LPARAM mouseEvent) {
    if (iconId != 0)
        return;
    if (mouseEvent == WM_LBUTTONDOWN) {
        if (!IsWindowVisible(mainWindow)) {
            ShowWindow(mainWindow, SW_RESTORE);
            SetForegroundWindow(mainWindow);
            statusBar->resize();
        } else {
            ShowWindow(mainWindow, SW_HIDE);
        }
    } else if (mouseEvent == WM_RBUTTONDOWN) {
        SetForegroundWindow(mainWindow);
        POINT pt;
        GetCursorPos(&pt);
        UINT command = static_cast<UINT>(TrackPopupMenu(
            g_trayMenu, TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0,
            mainWindow, nullptr));
        if (command)
            SendMessageA(mainWindow, WM_COMMAND, command, 0);
    }
}

void DAROder::exitProgram() {
    exiting = true;
    if (IsIconic(mainWindow))
        removeTrayIcon();
    layout.animateWindow(mainWindow, true);
    DestroyWindow(mainWindow);
}

void DAROder::shutdown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    removeTrayIcon();
    saveSettings();
    yahoo.reset();
    for (HWND &page : pages) {
        if (page)
            DestroyWindow(page);
        page = nullptr;
    }
    KillTimer(mainWindow, TMR_CLOCK);
    if (panelBrush) {
        DeleteObject(panelBrush);
        panelBrush = nullptr;
    }
}
