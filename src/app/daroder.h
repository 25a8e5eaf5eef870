#pragma once
// The one main object: owns every part of the program for the whole run.
#include <windows.h>

#include "messengers/yahoo_target.h"
#include "players/player_reader.h"
#include "ui/layout.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class CLanguage;
class CToolTip;
class CStatusBar;
class CMacroValues;
class MessageArg;
class CRegistryKey;

using UpdateStatusFn = void(__cdecl *)(const char *text, int type);
using GetMediaInfoFn = const char *(__cdecl *)(uint8_t field);

// Tarnwick's entry, read by the Windows Media Player reader; null when absent.
extern GetMediaInfoFn g_getMediaInfo;

class DAROder {
public:
    explicit DAROder(HINSTANCE instance);
    DAROder(const DAROder &) = delete;
    DAROder &operator=(const DAROder &) = delete;
    virtual ~DAROder();

    // False when no language could be loaded: the program must end.
    bool constructed() const { return languageTable != nullptr; }
    int run(const char *commandLine);

    // Language message n in a box owned by the main window, captioned with the title.
    int showError(int n, UINT style, std::initializer_list<MessageArg> args = {});
    void exitProgram();
    void shutdown();

    // Settings and the tray.
    void getSettings();
    void saveSettings();
    void loadMessageFile(const char *path);
    void addTrayIcon();
    void removeTrayIcon();
    void onTrayNotify(WPARAM iconId, LPARAM mouseEvent);
    static void clickControl(HWND parent, int id); // BM_CLICK, so the control's own handler runs

    // The status cycle and the timers.
    void onTimer(HWND window, UINT_PTR id);
    void startPublishing();
    void stopPublishing();
    void goAvailable();
    void applyStandardStatus(int i);
    void schimbaStatus();
    void nextMessageLine();
    void floodTick();
    bool webStatusActive() const;
    void buildMacroValues(CMacroValues &values);
    std::string expandMacros(const std::string &tmpl);

    // The clock.
    void recalcCount(HWND page);
    void clockTick();

    // Commands of the status page (source 0) and of the main window (source 100).
    LRESULT onCommand(int source, int id, int code, HWND control, HWND window);
    void onStatusPageCommand(int id, int code, HWND control);
    LRESULT onChar(WPARAM character);
    void showPersonalStatusGroup(int modeId);
    void switchYahoo(bool on);
    void chooseMessageFile();
    bool chooseColour(COLORREF &colour);
    void setPanelColour(COLORREF colour);
    void setKeepOnTop(bool onTop);
    void showAbout();
    // Language k of the language popup (0 Romana, 1 English, 2 Espanol, 3 Russian).
    void switchLanguage(int k);
    // Balloon n on a control, and tip n back on it afterwards.
    void showHint(HWND control, int n);
    void restoreTip(HWND control, int n);

    // Painting with the skin state: the brush a control asks for, after its
    // DC is set up (page 0 to 3, or 100 for the main window), and the
    // owner-drawn items of the main window (source 0) and status page (source 1).
    HBRUSH onCtlColorStatic(HDC dc, HWND control, int page);
    HBRUSH onCtlColorEdit(HDC dc, HWND control);
    HBRUSH onCtlColorListBox(HDC dc, HWND control);
    LRESULT onDrawItem(int source, int id, const DRAWITEMSTRUCT *item);
    void loadSkin(int skin);

    // Players. Ids are the player combo's indexes: a manual choice, or auto-detection for 0.
    bool selectPlayer(int id);
    // Replaces the current reader; true when the new one found its player.
    bool createPlayerReader(int id);
    void releasePlayerReader();
    // The one-second tick's player step: replaces a missing or player-less reader.
    void playerTick();
    bool hasPlayerReader() const { return playerReader != nullptr; }

    // Operations whose work comes with the robot, saved statuses and update check.
    void watchConversations();
    void loadCustomStatuses();
    void startUpdateCheck();

    std::unique_ptr<CLanguage> languageTable;
    std::unique_ptr<CToolTip> toolTip;
    COLORREF panelColour = RGB(226, 232, 239);
    HMODULE webStatusLibrary = nullptr;
    HMODULE mediaBridgeLibrary = nullptr;
    uint8_t clockMode = 0;
    uint32_t count = 0;
    HBRUSH panelBrush = nullptr;
    bool publishing = false;
    bool panelEnabled = false;
    CMainLayout layout;
    std::string lastStatus;
    bool autoDetect = false;
    std::unique_ptr<CPlayerReader> playerReader;
    // Set once Exit was chosen: focus changes while the window goes away are not the user's.
    bool exiting = false;
    std::string title;
    std::unique_ptr<CStatusBar> statusBar;
    std::unique_ptr<CYahooTarget> yahoo;
    HWND mainWindow = nullptr;
    HWND pages[4] = {};
    UpdateStatusFn webStatusEntry = nullptr;

private:
    bool checkTitle() const;
    CYahooTarget::Hooks yahooHooks();
    void firstRun(CRegistryKey &key);
    HWND settingsParent(int page) const;
    bool createMainWindow();
    int messageLoop();

    HINSTANCE instance_;
    int readingPlayer_ = 0; // expansions under way that read the player reader
    std::vector<std::unique_ptr<CPlayerReader>> retiredReaders_;
    bool windowCreated_ = false;
    bool shutDown_ = false;
};

extern DAROder *g_main;
extern HINSTANCE g_instance;
extern RECT g_workArea;
extern HMENU g_trayMenu;
// Whether a conversation window the robot closes first gets the alert text.
extern bool g_alertOn;

constexpr int kStatusPage = 0, kRobotPage = 1, kOptionsPage = 2, kLogPage = 3;
constexpr unsigned kPlayerCount = 18;     // player ids 0..17
constexpr unsigned kStatusTypeCount = 6;  // Yahoo status types 0..5

LRESULT CALLBACK mainWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
