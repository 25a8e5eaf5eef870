// Loading a skin: a folder under "Skins" beside the program with "skin.qsk",
// "back.bmp" and "buton.bmp".
#include "ui/skin.h"

#include "base/activity_log.h"
#include "app/daroder.h"
#include "base/program_path.h"
#include "base/read_file.h"
#include "base/system_library_win.h"
#include "ui/control_ids.h"
#include "ui/skin_file.h"

#include <new>
#include <string>

namespace {

// A skin file is a dozen short lines; anything past this is not read.
constexpr size_t kMaxSkinFile = 64 * 1024;

// Visual-style flags of SetThemeAppProperties.
constexpr DWORD kThemedFrame = 1, kThemedControls = 2;

// A brush tiling the bitmap file, or null when the file does not load.
HBRUSH patternBrushFrom(const std::string &path) {
    UniqueBitmap picture(static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    return picture ? CreatePatternBrush(picture.get()) : nullptr;
}

HFONT createSkinFont(const SkinFont &f) {
    return CreateFontA(f.height, 0, f.angle, f.angle, f.weight, f.italic, f.underline, f.strikeOut, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       f.face.c_str());
}

// Every control gets the font; the skin font it replaces is then unused.
void setFontEverywhere(CMainLayout &layout, HWND mainWindow, HFONT font, bool madeBySkin) {
    sendToDescendants(mainWindow, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    layout.skinFont.reset(madeBySkin ? font : nullptr);
}

void applySkinFile(CMainLayout &layout, HWND mainWindow, const SkinFile &skin) {
    if (skin.staticTextColour)
        layout.staticTextColour = *skin.staticTextColour;
    if (skin.panelEnabled)
        layout.panelEnabled = *skin.panelEnabled != 0;
    if (skin.tabTextColour)
        layout.tabTextColour = *skin.tabTextColour;
    if (skin.endedAtLine9)
        addLog("EOF: last loaded skin not complete!");
    if (skin.font) {
        if (HFONT font = createSkinFont(*skin.font))
            setFontEverywhere(layout, mainWindow, font, true);
    }
    if (skin.listTextColour)
        layout.listTextColour = *skin.listTextColour;
    if (skin.listColour)
        layout.listBrush.own(CreateSolidBrush(*skin.listColour));
    if (skin.editTextColour)
        layout.editTextColour = *skin.editTextColour;
    if (skin.editColour)
        layout.editBrush.own(CreateSolidBrush(*skin.editColour));
}

void loadSkinFolder(CMainLayout &layout, HWND mainWindow, const std::string &folder) {
    std::string bytes;
    const ReadResult read = readFileCapped(folder + "skin.qsk", kMaxSkinFile, bytes);
    if (read == ReadResult::Read || read == ReadResult::TooLarge)
        applySkinFile(layout, mainWindow, parseSkinFile(bytes));

    if (HBRUSH background = patternBrushFrom(folder + "back.bmp")) {
        layout.backgroundBrush.own(background);
    } else {
        layout.backgroundBrush.borrow(GetSysColorBrush(COLOR_BTNFACE));
        addLog("back.bmp is missing");
    }
    if (HBRUSH tab = patternBrushFrom(folder + "buton.bmp"))
        layout.tabBrush.own(tab);
    else
        layout.tabBrush.borrow(layout.backgroundBrush.get());
}

void checkSkinItem(HMENU skinMenu, int n) {
    const int count = GetMenuItemCount(skinMenu);
    if (count > 0)
        CheckMenuRadioItem(skinMenu, 0, static_cast<UINT>(count < 101 ? count - 1 : 100), static_cast<UINT>(n),
                           MF_BYPOSITION);
}

} // namespace

void CMainLayout::useSystemLook() {
    staticTextColour = GetSysColor(COLOR_BTNTEXT);
    tabTextColour = GetSysColor(COLOR_BTNTEXT);
    listTextColour = GetSysColor(COLOR_WINDOWTEXT);
    editTextColour = GetSysColor(COLOR_WINDOWTEXT);
    backgroundBrush.borrow(GetSysColorBrush(COLOR_BTNFACE));
    tabBrush.borrow(GetSysColorBrush(COLOR_BTNFACE));
    listBrush.borrow(GetSysColorBrush(COLOR_WINDOW));
    editBrush.borrow(GetSysColorBrush(COLOR_WINDOW));
}

void sendToDescendants(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        sendToDescendants(child, msg, wParam, lParam);
        SendMessageA(child, msg, wParam, lParam);
    }
}

void applyVisualStyles(HWND mainWindow, bool skinned) {
    using SetThemeAppPropertiesFn = void(WINAPI *)(DWORD);
    const UniqueModule uxTheme(loadSystemLibrary("UxTheme.dll"));
    if (!uxTheme)
        return;
    auto setProperties = reinterpret_cast<SetThemeAppPropertiesFn>(
        reinterpret_cast<void *>(GetProcAddress(uxTheme.get(), "SetThemeAppProperties")));
    if (setProperties) {
        setProperties(skinned ? kThemedFrame : kThemedFrame | kThemedControls);
        sendToDescendants(mainWindow, WM_THEMECHANGED, 0, 0);
    }
}

void DAROder::loadSkin(int n) {
    // The old brushes stay alive until the window class and the controls
    // have been given the new ones.
    SkinBrush retired[] = {std::move(layout_.backgroundBrush), std::move(layout_.tabBrush),
                           std::move(layout_.listBrush), std::move(layout_.editBrush)};

    HMENU skinMenu = GetSubMenu(GetMenu(mainWindow_), MENU_POS_SKIN);
    char name[100] = "";
    if (n <= 0 || !skinMenu ||
        GetMenuStringA(skinMenu, static_cast<UINT>(n), name, sizeof name, MF_BYPOSITION) <= 0) {
        layout_.useSystemLook();
        layout_.panelEnabled = true;
        setFontEverywhere(layout_, mainWindow_, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), false);
        n = 0;
    } else {
        // Without the last lines of skin.qsk, lists and edits have the system's background.
        layout_.listBrush.borrow(GetSysColorBrush(COLOR_WINDOW));
        layout_.editBrush.borrow(GetSysColorBrush(COLOR_WINDOW));
        // The skin's files are read within fixed bounds and parsed by a fuzzed
        // parser; running out of memory is the one failure that can end the
        // loading early, and then what was applied stays.
        try {
            loadSkinFolder(layout_, mainWindow_, programFolder() + "\\Skins\\" + name + "\\");
        } catch (const std::bad_alloc &) {
        }
        if (!layout_.backgroundBrush.get())
            layout_.backgroundBrush.borrow(GetSysColorBrush(COLOR_BTNFACE));
        if (!layout_.tabBrush.get())
            layout_.tabBrush.borrow(layout_.backgroundBrush.get());
    }

    checkSkinItem(skinMenu, n);
    SetClassLongPtrA(mainWindow_, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(layout_.backgroundBrush.get()));
    InvalidateRect(mainWindow_, nullptr, TRUE);
    layout_.skinId = static_cast<uint8_t>(n);
    applyVisualStyles(mainWindow_, n != 0);
    scheduleSave();
}
