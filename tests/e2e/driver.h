#pragma once
// Drives the real quorvel.exe from outside, as a user would: start it, find
// its windows and controls, click, type, read texts and message boxes, and
// end it. Every wait is bounded so a hung program fails the test.
#include "doubles/wait_scale.h"

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

inline const DWORD kWaitMs = wait_scale::ms(15000);

// Polls pred every 50 ms until it holds or timeoutMs passes.
template <typename Pred> bool waitFor(Pred pred, DWORD timeoutMs = kWaitMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (pred())
            return true;
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(50);
    }
}

std::string windowText(HWND window);
std::string className(HWND window);

struct MessageBoxInfo {
    HWND window = nullptr;
    std::string caption;
    std::string text;
    std::vector<int> buttons; // ids of its push buttons (IDOK, IDCANCEL, IDYES, ...)
};

class QuorvelApp {
public:
    QuorvelApp() = default;
    QuorvelApp(const QuorvelApp &) = delete;
    QuorvelApp &operator=(const QuorvelApp &) = delete;
    ~QuorvelApp(); // kills the process if it still runs

    // Starts quorvel.exe with the command-line text, from workDir (the
    // program's folder when empty); false if it cannot start.
    bool start(const std::string &args = "", const std::string &exe = "", const std::string &workDir = "");
    // Waits for the main window (class "Quorvel") to exist, visible or not.
    HWND waitMainWindow(DWORD timeoutMs = kWaitMs);
    // Waits until start-up is over: the main window exists and its message
    // loop answers (a start-up message box makes this time out).
    bool waitIdle(DWORD timeoutMs = kWaitMs);

    DWORD processId() const { return pi_.dwProcessId; }
    HANDLE process() const { return pi_.hProcess; }
    HWND mainWindow() const { return main_; }
    bool running() const;
    // Waits for the process to end and returns its exit code, or -1 on time-out.
    long waitExit(DWORD timeoutMs = kWaitMs);
    void kill();

    // Pages 0 status, 1 robot, 2 options, 3 log.
    HWND page(int n) const;
    // Page n if it has its controls yet.
    HWND findPage(int n) const;
    HWND control(int pageIndex, int id) const { return GetDlgItem(page(pageIndex), id); }
    // Clicks tab n and waits until it is the one shown.
    bool showTab(int n) const;
    HWND mainControl(int id) const { return GetDlgItem(main_, id); }

    // Sends a menu or tray command to the main window.
    void command(int id, bool post = false) const;
    // Exits through the Exit command and waits for the process to end.
    long exitProgram(DWORD timeoutMs = kWaitMs);

    // The window that has the keyboard focus in the program's thread.
    HWND focus() const;

    std::string logText() const;
    std::string statusBarText(int part) const;

    // Message boxes shown by the program (top-level dialogs of its process).
    bool findMessageBox(MessageBoxInfo &box) const;
    bool waitMessageBox(MessageBoxInfo &box, DWORD timeoutMs = kWaitMs) const;
    // Presses a button of a message box and waits for the box to close.
    bool answer(const MessageBoxInfo &box, int buttonId) const;

private:
    PROCESS_INFORMATION pi_ = {};
    HWND main_ = nullptr;
};

// Messages of the common controls carry pointers that are not marshalled
// between processes: this sends one with a zeroed buffer of the given size
// inside the program's process and returns what the control wrote there.
std::vector<char> remoteRead(HWND window, UINT msg, WPARAM wParam, size_t size);

// Controls, as the program's own handlers see them.
void click(HWND control);
void clickInto(HWND control); // a mouse click, which gives an edit the focus
void setText(HWND edit, const std::string &text); // WM_SETTEXT plus the EN_CHANGE a user's typing sends
void pickComboItem(HWND combo, int index);        // CB_SETCURSEL plus CBN_SELCHANGE
bool isChecked(HWND button);
int comboSelection(HWND combo);
// How many times part occurs in text (a log line said once, say).
size_t count(const std::string &text, const std::string &part);
std::vector<std::string> comboItems(HWND combo);

// Registry of the current user (the test prefix's).
void wipeKey(HKEY root, const char *path);
bool readDword(HKEY root, const char *path, const char *name, DWORD &value);
bool readString(HKEY root, const char *path, const char *name, std::string &value);
bool valueExists(HKEY root, const char *path, const char *name);
void writeDword(HKEY root, const char *path, const char *name, DWORD value);
void writeString(HKEY root, const char *path, const char *name, const std::string &value);
// Wipes every key the program and its doubles write, so each test starts clean.
void wipeProgramKeys();

} // namespace e2e
