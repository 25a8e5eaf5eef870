#pragma once
// The one main object: owns every part of the program for the whole run.
// Its state is private; window procedures and helpers reach it through the
// operations below, so each piece of state has one owner that writes it.
#include <windows.h>

#include "base/handles.h"
#include "base/top_windows_win.h"
#include "app/settings.h"
#include "messengers/messengers.h"
#include "players/player_names.h"
#include "players/player_host.h"
#include "status/status_cycle.h"
#include "ui/layout.h"
#include "ui/pages.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class CLanguage;
class CToolTip;
class CStatusBar;
class CMacroValues;
class CStatusLink;
class CStatusPage;
class CWebStatus;
class MessageArg;
class CRegistryKey;
class CRobotController;
class CEmoticons;
class CUpdateCheck;
class CPlayerSelection;


class DAROder {
public:
    explicit DAROder(HINSTANCE instance);
    DAROder(const DAROder &) = delete;
    DAROder &operator=(const DAROder &) = delete;
    virtual ~DAROder();

    // False when no language could be loaded: the program must end.
    bool constructed() const { return languageTable_ != nullptr; }
    int run(const char *commandLine);

    // Language message n in a box owned by the main window, captioned with the title.
    int showError(int n, UINT style, std::initializer_list<MessageArg> args = {});
    void exitProgram();
    void shutdown();
    // Set once Exit was chosen: focus changes while the window goes away are not the user's.
    bool isExiting() const { return exiting_; }

    // The main window, as WM_CREATE hands it over, and the pages.
    void attachMainWindow(HWND window) { mainWindow_ = window; }
    HWND mainWindow() const { return mainWindow_; }
    HWND page(int n) const { return n >= 0 && n < kPageCount ? pages_[n] : nullptr; }
    HWND statusBox() const; // the status template's combo box
    // A tab was chosen (show) or is being left (hide); a page is made on its first show.
    void showPage(int n, bool show);

    // Settings and the tray. The model holds every setting for the run; the
    // controls show it, and what a control of one changes goes into it.
    // loadSettings fills the model and loads the skin before the window
    // shows; getSettings puts the rest into the controls and starts what the
    // values ask for, in the table's order.
    void loadSettings();
    void getSettings();
    void saveSettings();
    const CSettings &settings() const { return settings_; }
    // The user ticked or cleared the autostart box.
    void autostartChosen(bool on) { setAutostart(on); }
    // Switches the messenger (or the text file output) that setting use stands for.
    void switchMessengerOf(Setting use, bool on);
    // A command of a surface's control: its settings' controls are taken into
    // the model, which saves a change shortly after.
    void settingChanged(int surface, int id, int code);
    void loadMessageFile(const char *path);
    void addTrayIcon();
    void removeTrayIcon();
    void onTrayNotify(WPARAM iconId, LPARAM mouseEvent);

    // The timers, and the status engine's operations others use
    // (app/daroder_status_win.cpp); the engine itself is CStatusCycle.
    void onTimer(HWND window, UINT_PTR id);
    std::string expandMacros(const std::string &tmpl);
    // A value table computed now (as for an expansion), lent to use.
    void withMacroValues(const std::function<void(CMacroValues &)> &use);

    // Commands of the status page and of the main window; other sources do nothing.
    LRESULT onCommand(Surface source, int id, int code, HWND control, HWND window);
    LRESULT onChar(WPARAM character);
    // Balloon n on a control, and tip n back on it afterwards.
    void showHint(HWND control, int n);
    void restoreTip(HWND control, int n);

    // Painting with the skin state: the brush a control asks for, after its
    // DC is set up, and the owner-drawn items of the main window and status page.
    HBRUSH onCtlColorStatic(HDC dc, HWND control, Surface page);
    HBRUSH onCtlColorEdit(HDC dc, HWND control);
    HBRUSH onCtlColorListBox(HDC dc, HWND control);
    LRESULT onDrawItem(Surface source, int id, const DRAWITEMSTRUCT *item);
    void loadSkin(int skin);

    // A message a messenger sends the main window (Skype's attach message):
    // true when a target takes it, with the answer for the sender in result.
    bool onMessengerMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result);

    // Players (players/player_selection.h). Ids are the player combo's indexes:
    // a manual choice, or auto-detection for 0.
    bool selectPlayer(int id);
    // Replaces the current reader; true when the new one found its player.
    bool createPlayerReader(int id);
    void releasePlayerReader();
    // The one-second tick's player step: replaces a missing or player-less reader.
    void playerTick();
    bool hasPlayerReader() const;
    // "Player found: NAME (how)" in the log, for player id.
    void logPlayerFound(int id);
    // The detection report (Ctrl+Shift+D): every player probe and messenger with its state.
    void showDetectionReport();
    // What players and their plug-ins send the main window, routed to the
    // current reader when the message's condition holds.
    void onPlayerCopyData(HWND sender, const COPYDATASTRUCT &data);
    void onPlayerMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    // The robot (robot/): the watcher, its page and its menu commands (307-311, 500-519).
    void watchConversations();
    void onRobotPageCommand(int id, int code, HWND control);
    LRESULT onRobotPageNotify(const NMHDR *nm);
    // The colours of the page's two white edits, when the control is one of
    // them; the brush goes with the page.
    bool robotPageColour(HWND control, HDC dc, LRESULT &brush);
    void releaseRobotPageBrushes();
    void onRobotCommand(int id);

    // A saved template, for the signed-in Yahoo ID.
    void removeCustomStatus(const char *text);

    // The update check (extras/).
    void startUpdateCheck();
    LRESULT onUpdateSocketEvent(WPARAM socket, int event, int error);
    void onUpdateGiveUp();

    // Emoticons (extras/): the main window's creation step registers the hot
    // key and loads the pictures; the hot key shows the menu; 600-686 type a code.
    void prepareEmoticons(HWND mainWindow);
    void showEmoticonMenu();
    void insertEmoticon(int row);
    HBITMAP emoticonPicture(int row) const;

private:
    bool checkTitle() const;
    // The player selection, wired to the player combo and the options page.
    std::unique_ptr<CPlayerSelection> makePlayers();
    std::string playerComboItem(int id) const;
    CUpdateCheck &updateCheck(); // made by its first use
    CMessengers::Hooks messengerHooks();
    // A messenger refused us or failed (its setStatus result, 0 for a refusal).
    void messengerLost(MessengerName name, unsigned char result);
    MsnIcon chosenMsnIcon() const;
    void firstRun(CRegistryKey &key);
    void defineSettings();
    std::string defaultText(const SettingRow &row) const;
    void applySetting(const SettingRow &row);
    void switchOnAtStart(const SettingRow &row);
    HWND boundControl(const SettingRow &row) const;
    void showSetting(const SettingRow &row);
    void showSettingsOf(int surface);
    void takeSetting(const SettingRow &row, int changedId, int code);
    void takeSetting(const SettingRow &row, HWND control, int changedId, int code);
    // Every existing control of a surface (-1: of all) into the model.
    void takeSettings(int surface, int changedId, int code);
    bool takingSettings() const;
    void takeSilentChanges();
    void takeSilentTexts();
    void refreshPreview();
    void writeSettings(bool atExit);
    void buildPage(int n);
    void setAutostart(bool on);
    void setRobotOn(bool on);
    void startClockToTarget();
    void showAlternativeStatus(int checkId);
    void resumePersonalStatus();
    void publishWithStatusType();
    friend class CStatusLink; // what the status engine is handed
    void scheduleSave();
    HWND windowOf(int surface) const; // the main window or a page
    bool createMainWindow();
    void showMainWindow(bool animated);
    void buildStatusPage();
    bool animationChosen() const;
    int messageLoop();

    void onMainWindowCommand(int id, HWND control, HWND window);
    // The messengers' check boxes: switched by a click, or unticked by the
    // program without one (the box's state, the target off, the save).
    void switchMessenger(MessengerName name, bool on);
    void untickMessenger(MessengerName name);
    void chooseMessageFile();
    bool chooseColour(COLORREF &colour);
    void setPanelColour(COLORREF colour);
    void setKeepOnTop(bool onTop);
    void showAbout();
    // Language k of the language popup (0 Romana, 1 English, 2 Espanol, 3 Russian).
    void switchLanguage(int k);
    void createRobot();
    void hookStatusBox(); // what the status box's procedures are handed

    HINSTANCE instance_;
    std::unique_ptr<CLanguage> languageTable_;
    std::unique_ptr<CToolTip> toolTip_;
    std::string title_;
    std::unique_ptr<CWebStatus> webStatus_;
    std::unique_ptr<CMediaBridge> mediaBridge_; // read by the Windows Media Player reader

    HWND mainWindow_ = nullptr;
    HWND pages_[kPageCount] = {};
    CMainLayout layout_;
    std::unique_ptr<CStatusBar> statusBar_;
    COLORREF panelColour_ = RGB(226, 232, 239);
    UniqueBrush panelBrush_;

    CTopWindows topWindows_{desktopWindowSource()}; // the one-second tick's, for the robot and the players
    std::unique_ptr<CRobotController> robot_;
    CMessengers messengers_;
    std::unique_ptr<CStatusLink> statusLink_;
    std::unique_ptr<CStatusPage> statusPage_;
    std::unique_ptr<CStatusCycle> statusCycle_;

    std::unique_ptr<CPlayerSelection> players_;

    std::unique_ptr<CEmoticons> emoticons_;
    std::unique_ptr<CUpdateCheck> updateCheck_;

    CSettings settings_;
    bool showingSettings_ = false; // the controls are being given the model's values
    struct BoundControl {
        const SettingRow *row;
        HWND control;
    };
    std::vector<BoundControl> silentTexts_; // the status page's template controls, found once
    std::array<bool, kSettingRows> writeFailed_{}; // reported once
    bool keyWriteFailed_ = false;                  // reported once until a save works again
    bool autostart_ = false;                       // the autostart entry exists
    bool firstRun_ = false;                        // loading found no settings key
    bool exiting_ = false;
    bool windowCreated_ = false;
    bool shutDown_ = false;
};

extern DAROder *g_main;
extern HINSTANCE g_instance;
extern RECT g_workArea;

constexpr unsigned kPlayerCount = static_cast<unsigned>(std::size(kPlayerNames)); // player ids 0..18
constexpr unsigned kStatusTypeCount = 6; // Yahoo status types 0..5

LRESULT CALLBACK mainWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
