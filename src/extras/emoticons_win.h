#pragma once
// The emoticon menu's owner: the hot key and the pictures of the main
// window's creation, the popup on the hot key, and typing a code into the
// conversation on top.
#include <windows.h>

#include "base/handles.h"
#include "extras/emoticons.h"

#include <array>
#include <string>

using EmoticonPictures = std::array<UniqueBitmap, EMOTICON_COUNT>;

// The smiley folder with its trailing backslash: the messenger's one when its
// "MainDir" is usable and names a folder, else DEFAULT_SMILEY_FOLDER.
std::string smileyFolder();

// Every row's picture from the smiley folder or the resource module file; a
// picture that cannot be loaded stays empty.
void loadEmoticonPictures(const std::string &folder, const std::string &resourceFile, EmoticonPictures &pictures);

class CEmoticons {
public:
    // Registers the hot key with the main window and loads the pictures.
    explicit CEmoticons(HWND mainWindow);
    CEmoticons(const CEmoticons &) = delete;
    CEmoticons &operator=(const CEmoticons &) = delete;
    virtual ~CEmoticons() = default;

    // Row's picture, or null (outside the table, or not loaded).
    HBITMAP picture(int row) const;
    // The emoticon popup in the middle of the screen.
    void showMenu(HMENU emoticons);
    // Types row's code into the conversation window on top and puts it on the clipboard.
    void insert(int row);

private:
    HWND mainWindow_;
    EmoticonPictures pictures_;
};
