#include "extras/emoticons_win.h"

#include "base/program_path.h"
#include "base/registry_key.h"
#include "robot/conversation_window_win.h"

#include <cstring>
#include <string>

namespace {

constexpr int kHotKeyId = 0;

struct HotKeyChoice {
    UINT modifiers;
    const char *name; // as told to the user when the usual one is taken
};
constexpr HotKeyChoice kHotKeys[] = {
    {MOD_CONTROL | MOD_ALT, "CTRL + ALT + H"},
    {MOD_CONTROL | MOD_SHIFT, "CTRL + SHIFT + H"},
    {MOD_ALT | MOD_SHIFT, "ALT + SHIFT + H"},
    {MOD_CONTROL | MOD_ALT | MOD_SHIFT, "CTRL + ALT + SHIFT + H"},
};

constexpr char kUnordinaryHotKey[] = "Registered unordinary Emoticons HotKey.\nUse the following combination to "
                                     "bring up Emoticons list at any point:\n\n\t";
constexpr char kNoHotKey[] = " could not use any supported hotkeys combination!";

void registerHotKey(HWND window) {
    const HotKeyChoice *used = nullptr;
    for (const HotKeyChoice &choice : kHotKeys)
        if (RegisterHotKey(window, kHotKeyId, choice.modifiers, 'H')) {
            used = &choice;
            break;
        }
    if (used == &kHotKeys[0])
        return;
    const std::string text = std::string(kUnordinaryHotKey) + (used ? used->name : kNoHotKey);
    MessageBoxA(window, text.c_str(), "Error", MB_ICONEXCLAMATION);
}

HBITMAP loadPictureFile(const std::string &folder, int number) {
    char path[MAX_PATH];
    if (!picturePath(path, sizeof path, folder, number))
        return nullptr;
    return static_cast<HBITMAP>(LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

// Another program (a clipboard viewer, say) may hold the clipboard for a
// moment: a few short tries rather than losing the copy.
bool openClipboard(HWND owner) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (OpenClipboard(owner))
            return true;
        Sleep(10);
    }
    return false;
}

bool putOnClipboard(HWND owner, const char *text) {
    if (!openClipboard(owner))
        return false;
    EmptyClipboard();
    const size_t size = std::strlen(text) + 1;
    bool handedOver = false;
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size)) {
        if (void *bytes = GlobalLock(block)) {
            std::memcpy(bytes, text, size);
            GlobalUnlock(block);
            handedOver = SetClipboardData(CF_TEXT, block) != nullptr;
        }
        if (!handedOver)
            GlobalFree(block);
    }
    CloseClipboard();
    return handedOver;
}

} // namespace

// The messenger's folder, when its "MainDir" is a text that fits the buffer
// (stored with its zero or without) and names a folder; else the usual place.
std::string smileyFolder() {
    CRegistryKey key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Yahoo\\Essentials", regaccess::kQueryValue);
    if (key.isOpen()) {
        char data[SMILEY_MAIN_DIR_MAX] = {};
        if (key.queryText("MainDir", data, sizeof data) == ERROR_SUCCESS) {
            std::string folder = smileyFolderFrom(data);
            const DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(data);
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                return folder;
        }
    }
    return DEFAULT_SMILEY_FOLDER;
}

void loadEmoticonPictures(const std::string &folder, const std::string &resourceFile, EmoticonPictures &pictures) {
    UniqueModule resources(resourceFile.empty()
                               ? nullptr
                               : LoadLibraryExA(resourceFile.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    for (int row = 0; row < EMOTICON_COUNT; ++row) {
        const PictureSource source = emoticonPicture(row);
        HBITMAP picture = nullptr;
        if (!source.inResourceModule)
            picture = loadPictureFile(folder, source.number);
        else if (resources)
            picture = LoadBitmapA(resources.get(), MAKEINTRESOURCEA(source.number));
        pictures[static_cast<size_t>(row)].reset(picture);
    }
}

CEmoticons::CEmoticons(HWND mainWindow) : mainWindow_(mainWindow) {
    registerHotKey(mainWindow_);
    loadEmoticonPictures(smileyFolder(), pathBesideProgram("tray.qvr"), pictures_);
}

HBITMAP CEmoticons::picture(int row) const {
    return row >= 0 && row < EMOTICON_COUNT ? pictures_[static_cast<size_t>(row)].get() : nullptr;
}

void CEmoticons::showMenu(HMENU emoticons) {
    SetForegroundWindow(mainWindow_);
    if (!emoticons)
        return;
    TrackPopupMenu(emoticons, TPM_CENTERALIGN | TPM_VCENTERALIGN | TPM_RIGHTBUTTON, GetSystemMetrics(SM_CXSCREEN) / 2,
                   GetSystemMetrics(SM_CYSCREEN) / 2, 0, mainWindow_, nullptr);
}

void CEmoticons::insert(int row) {
    const Emoticon *emoticon = emoticonRow(row);
    if (!emoticon)
        return;
    HWND conversation = conversation_window::next(nullptr);
    if (!conversation) {
        MessageBoxA(mainWindow_, "No IM window on top of screen", "Quorvel", MB_ICONINFORMATION);
        return;
    }
    HWND input = conversation_window::inputBox(conversation);
    if (!input)
        return;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(input, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(emoticon->code), SMTO_ABORTIFHUNG,
                        conversation_window::kSendTimeoutMs, &ignored);
    putOnClipboard(mainWindow_, emoticon->code);
    SetForegroundWindow(conversation);
}
