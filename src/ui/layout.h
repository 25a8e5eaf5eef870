#pragma once
// The main window's interface: controls, pages, menus, and the skin state.
#include <windows.h>

#include "base/handles.h"
#include "ui/pages.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CLanguage;
class CToolTip;

// The text a control of the interface is made with (empty when it has none),
// and the text limit its row gives it (0: the control's own).
std::string initialControlText(int surface, int id, const CLanguage &language);
unsigned controlTextLimit(int surface, int id);

// A brush of the skin state: either made for the skin (owned, deleted when
// replaced) or borrowed (a system brush, or another field's brush), which is
// never deleted.
class SkinBrush {
public:
    SkinBrush() = default;
    SkinBrush(const SkinBrush &) = delete;
    SkinBrush &operator=(const SkinBrush &) = delete;
    SkinBrush(SkinBrush &&o) noexcept
        : brush_(std::exchange(o.brush_, nullptr)), owned_(std::exchange(o.owned_, false)) {}
    SkinBrush &operator=(SkinBrush &&o) noexcept {
        if (this != &o) {
            reset();
            brush_ = std::exchange(o.brush_, nullptr);
            owned_ = std::exchange(o.owned_, false);
        }
        return *this;
    }
    ~SkinBrush() { reset(); }

    HBRUSH get() const { return brush_; }
    bool owned() const { return owned_; }
    void own(HBRUSH brush) {
        reset();
        brush_ = brush;
        owned_ = brush != nullptr;
    }
    void borrow(HBRUSH brush) {
        reset();
        brush_ = brush;
    }
    void reset() {
        if (owned_)
            DeleteObject(brush_);
        brush_ = nullptr;
        owned_ = false;
    }

private:
    HBRUSH brush_ = nullptr;
    bool owned_ = false;
};

class CMainLayout {
public:
    CMainLayout() { useSystemLook(); }
    CMainLayout(const CMainLayout &) = delete;
    CMainLayout &operator=(const CMainLayout &) = delete;
    virtual ~CMainLayout() { releaseTrayMenu(); }

    // Builds every child control, the four pages, the menu bar and the tray
    // popup, then lets the language table release the labels it no longer
    // needs. When a page cannot be created, nothing after it is built.
    // With tipsLater the controls' tips are only given by addLaterTips: the
    // tooltip learning every tool is a large part of a start, and no tip can
    // show before the window does. The tip texts are the language's tips,
    // which a language switch replaces: addLaterTips comes before any.
    void createInterface(HWND mainWindow, CLanguage *language, CToolTip *toolTip, HWND pages[kPageCount],
                         bool tipsLater = false);
    // createInterface in two steps, so the window can show between them: the
    // main window's controls, the pages, the log page and the menus, and then
    // the status page (buildPage), whose controls are most of a start.
    void createFrame(HWND mainWindow, CLanguage *language, CToolTip *toolTip, HWND pages[kPageCount],
                     bool tipsLater = false);
    void addLaterTips(CToolTip *toolTip);
    // The robot and options pages get their controls when first shown: true
    // when page n has its controls, and building them (true when built now).
    // Once every page is built the language table lets go of its labels.
    bool pageBuilt(int n) const;
    bool buildPage(int n, HWND mainWindow, CLanguage *language, CToolTip *toolTip, HWND page);
    // Applies the texts of a newly loaded language to the interface built by
    // createInterface, then lets the table release the labels as it does.
    void relabelInterface(HWND mainWindow, CLanguage *language, CToolTip *toolTip, HWND pages[kPageCount]);
    // Shows (hide false) or hides the main window, animated when asked to
    // (the AnimWin setting).
    void animateWindow(HWND window, bool hide, bool animate);

    // The tray popup, which shares the robot, Quick PM and emoticon popups
    // with the menu bar.
    HMENU trayMenu() const { return trayMenu_.get(); }
    // Before the main window goes (and its menu bar with the shared popups):
    // the tray popup lets go of them and is destroyed itself.
    void releaseTrayMenu();

    // The colours and brushes of no skin: the system's.
    void useSystemLook();

    // Skin state, replaced as a whole by DAROder::loadSkin.
    uint8_t skinId = 0; // position in the skin popup; 0 = none
    bool panelEnabled = false; // the personal-status panel is painted
    COLORREF staticTextColour = 0;
    COLORREF tabTextColour = 0;
    COLORREF listTextColour = 0;
    COLORREF editTextColour = 0;
    SkinBrush backgroundBrush;
    SkinBrush tabBrush;
    SkinBrush listBrush;
    SkinBrush editBrush;
    // The font the last skin gave every control; replaced once the controls
    // have been given another.
    UniqueFont skinFont;
    // The font every control has now: the skin's, or the system's.
    HFONT font() const {
        return skinFont ? skinFont.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }

private:
    bool framed_ = false; // the pages exist
    bool tipsLater_ = false;
    bool built_[kPageCount] = {};
    bool relabelled_ = false; // pages built from now on carry the tips a switch gives
    std::vector<std::string> firstTips_; // the tips of the language the interface was first made in
    std::vector<std::pair<HWND, const char *>> laterTips_;
    UniqueMenu trayMenu_;
    std::vector<UniqueIcon> icons_; // shown by the logo and the messenger buttons
};
