#pragma once
// The emoticon pictures as the main window's creation step loads them.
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
