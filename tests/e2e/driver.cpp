#include "e2e/driver.h"

#include "test_paths.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <cstring>
#include <vector>

namespace e2e {

std::string windowText(HWND window) {
    char buf[4096];
    LRESULT n = SendMessageA(window, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
    return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string className(HWND window) {
    char buf[256];
    int n = GetClassNameA(window, buf, sizeof buf);
    return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

namespace {
DWORD windowProcess(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

} // namespace

std::vector<char> remoteRead(HWND window, UINT msg, WPARAM wParam, size_t size) {
    std::vector<char> out;
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                                 windowProcess(window));
    if (!process)
        return out;
    void *remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    if (remote) {
        std::vector<char> zeros(size);
        WriteProcessMemory(process, remote, zeros.data(), size, nullptr);
        DWORD_PTR result = 0;
        SendMessageTimeoutA(window, msg, wParam, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000,
                            &result);
        out.resize(size);
        SIZE_T read = 0;
        ReadProcessMemory(process, remote, out.data(), size, &read);
        out.resize(read);
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return out;
}

namespace {

struct FindBox {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK findBoxProc(HWND window, LPARAM lParam) {
    auto *find = reinterpret_cast<FindBox *>(lParam);
    if (windowProcess(window) == find->pid && IsWindowVisible(window) && className(window) == "#32770") {
        find->found = window;
        return FALSE;
    }
    return TRUE;
}
} // namespace

QuorvelApp::~QuorvelApp() {
    kill();
}

bool QuorvelApp::start(const std::string &args, const std::string &exe, const std::string &workDir) {
    const std::string path = exe.empty() ? std::string(QUORVEL_EXE) : exe;
    std::string commandLine = "\"" + path + "\"";
    if (!args.empty())
        commandLine += " " + args;
    std::string folder = workDir.empty() ? path.substr(0, path.rfind('\\')) : workDir;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    return CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &si, &pi_) != FALSE;
}

HWND QuorvelApp::waitMainWindow(DWORD timeoutMs) {
    waitFor(
        [&] {
            HWND w = FindWindowA("Quorvel", nullptr);
            if (w && windowProcess(w) == pi_.dwProcessId)
                main_ = w;
            return main_ != nullptr || !running();
        },
        timeoutMs);
    return main_;
}

bool QuorvelApp::waitIdle(DWORD timeoutMs) {
    if (!waitMainWindow(timeoutMs))
        return false;
    // Start-up ends by showing the status page.
    return waitFor(
        [&] {
            HWND status = page(0);
            return status && (GetWindowLongA(status, GWL_STYLE) & WS_VISIBLE);
        },
        timeoutMs);
}

bool QuorvelApp::running() const {
    return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
}

long QuorvelApp::waitExit(DWORD timeoutMs) {
    if (!pi_.hProcess)
        return -1;
    if (WaitForSingleObject(pi_.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(pi_.hProcess, &code);
    return static_cast<long>(code);
}

void QuorvelApp::kill() {
    if (!pi_.hProcess)
        return;
    if (running()) {
        TerminateProcess(pi_.hProcess, 99);
        WaitForSingleObject(pi_.hProcess, 5000);
    }
    CloseHandle(pi_.hProcess);
    CloseHandle(pi_.hThread);
    pi_ = {};
    main_ = nullptr;
}

namespace {
constexpr int kTabStripId = 112;

// A click on tab n of the main window's tab strip, as a user makes it.
void clickTab(HWND mainWindow, int n) {
    HWND tabs = GetDlgItem(mainWindow, kTabStripId);
    const std::vector<char> bytes = remoteRead(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(n), sizeof(RECT));
    if (bytes.size() < sizeof(RECT))
        return;
    RECT r;
    memcpy(&r, bytes.data(), sizeof r);
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(tabs, WM_LBUTTONUP, 0, at);
}
} // namespace

HWND QuorvelApp::page(int n) const {
    if (HWND found = findPage(n))
        return found;
    // The robot and options pages get their controls when first shown: show
    // the page once, then go back to the tab that was chosen.
    if (!main_ || n < 1 || n > 2 || !running())
        return nullptr;
    HWND tabs = GetDlgItem(main_, kTabStripId);
    const int chosen = static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    clickTab(main_, n);
    HWND made = nullptr;
    waitFor([&] { return (made = findPage(n)) != nullptr; }, 5000);
    if (chosen >= 0 && chosen != n)
        showTab(chosen);
    return made;
}

bool QuorvelApp::showTab(int n) const {
    HWND tabs = GetDlgItem(main_, kTabStripId);
    clickTab(main_, n);
    return waitFor([&] { return SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == n; }, 5000);
}

HWND QuorvelApp::findPage(int n) const {
    for (HWND p = FindWindowExA(main_, nullptr, "#32770", nullptr); p;
         p = FindWindowExA(main_, p, "#32770", nullptr)) {
        const std::string second = className(GetDlgItem(p, 2));
        int kind = GetDlgItem(p, 33)                ? 0
                   : second == "SysListView32"      ? 1
                   : second == "Edit"               ? 3
                   : GetDlgItem(p, 11) != nullptr   ? 2
                                                    : -1;
        if (kind == n)
            return p;
    }
    return nullptr;
}

void QuorvelApp::command(int id, bool post) const {
    if (post)
        PostMessageA(main_, WM_COMMAND, static_cast<WPARAM>(id), 0);
    else
        SendMessageA(main_, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

long QuorvelApp::exitProgram(DWORD timeoutMs) {
    command(302, true);
    return waitExit(timeoutMs);
}

HWND QuorvelApp::focus() const {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(pi_.dwThreadId, &info) ? info.hwndFocus : nullptr;
}

std::string QuorvelApp::logText() const {
    return windowText(control(3, 2));
}

std::string QuorvelApp::statusBarText(int part) const {
    HWND bar = FindWindowExA(main_, nullptr, STATUSCLASSNAMEA, nullptr);
    if (!bar)
        return {};
    if (part == 0) // the bar's own text, which the system copies between processes
        return windowText(bar);
    std::vector<char> text = remoteRead(bar, SB_GETTEXTA, static_cast<WPARAM>(part), 1024);
    text.push_back('\0');
    return std::string(text.data());
}

bool QuorvelApp::findMessageBox(MessageBoxInfo &box) const {
    FindBox find{pi_.dwProcessId, nullptr};
    EnumWindows(findBoxProc, reinterpret_cast<LPARAM>(&find));
    if (!find.found)
        return false;
    box = MessageBoxInfo{};
    box.window = find.found;
    box.caption = windowText(find.found);
    for (HWND c = GetWindow(find.found, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const std::string kind = className(c);
        if (kind == "Static" && box.text.empty())
            box.text = windowText(c);
        else if (kind == "Button" && IsWindowVisible(c))
            box.buttons.push_back(GetDlgCtrlID(c));
    }
    return true;
}

bool QuorvelApp::waitMessageBox(MessageBoxInfo &box, DWORD timeoutMs) const {
    return waitFor([&] { return findMessageBox(box); }, timeoutMs);
}

bool QuorvelApp::answer(const MessageBoxInfo &box, int buttonId) const {
    PostMessageA(box.window, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box.window, buttonId)));
    return waitFor([&] { return !IsWindow(box.window); });
}

void click(HWND control) {
    SendMessageA(control, BM_CLICK, 0, 0);
}

void clickInto(HWND control) {
    PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

void setText(HWND control, const std::string &text) {
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    const std::string kind = className(control);
    HWND parent = GetParent(control);
    const int id = GetDlgCtrlID(control);
    if (kind == "ComboBox") {
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, CBN_EDITUPDATE), reinterpret_cast<LPARAM>(control));
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(control));
    } else if (kind == "Edit" && (GetWindowLongA(control, GWL_STYLE) & ES_MULTILINE)) {
        // A multi-line edit does not notify a change made by WM_SETTEXT.
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(control));
    }
}

void pickComboItem(HWND combo, int index) {
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

bool isChecked(HWND button) {
    return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

size_t count(const std::string &text, const std::string &part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

int comboSelection(HWND combo) {
    return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
}

std::vector<std::string> comboItems(HWND combo) {
    // Read as wide text: Wine returns an ANSI combo's items to another
    // process in UTF-16 whichever form is asked for.
    std::vector<std::string> items;
    int n = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        wchar_t wide[1024] = L"";
        LRESULT len = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        if (len >= 0 && len < 1024)
            SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide));
        char buf[2048] = "";
        WideCharToMultiByte(CP_ACP, 0, wide, -1, buf, sizeof buf, nullptr, nullptr);
        items.emplace_back(buf);
    }
    return items;
}

void wipeKey(HKEY root, const char *path) {
    SHDeleteKeyA(root, path);
}

bool readDword(HKEY root, const char *path, const char *name, DWORD &value) {
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD read = 0, size = sizeof read, type = 0;
    LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(&read), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_DWORD)
        return false;
    value = read;
    return true;
}

bool readString(HKEY root, const char *path, const char *name, std::string &value) {
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    char buf[4096];
    DWORD size = sizeof buf, type = 0;
    LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(buf), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ)
        return false;
    value.assign(buf, size); // the program stores texts without their terminating zero
    while (!value.empty() && value.back() == '\0')
        value.pop_back();
    return true;
}

bool valueExists(HKEY root, const char *path, const char *name) {
    HKEY key;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    LONG rc = RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

void writeDword(HKEY root, const char *path, const char *name, DWORD value) {
    HKEY key;
    if (RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value), sizeof value);
    RegCloseKey(key);
}

void writeString(HKEY root, const char *path, const char *name, const std::string &value) {
    HKEY key;
    if (RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.data()),
                   static_cast<DWORD>(value.size()));
    RegCloseKey(key);
}

void wipeProgramKeys() {
    wipeKey(HKEY_CURRENT_USER, "Software\\Quorvel");
    HKEY run;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, KEY_SET_VALUE,
                      &run) == ERROR_SUCCESS) {
        RegDeleteValueA(run, "Quorvel");
        RegCloseKey(run);
    }
    wipeKey(HKEY_CURRENT_USER, "Software\\Yahoo");
}

} // namespace e2e
