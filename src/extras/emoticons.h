#pragma once
// The 87 emoticons of the picture menu: what each types, its label, and where
// its picture comes from; and the paths of the pictures in the smiley folder.
#include <cstddef>
#include <string>
#include <string_view>

constexpr int EMOTICON_COUNT = 87;

struct Emoticon {
    const char *code;    // typed into the conversation window
    const char *caption; // shown in the menu
};

// Row r (0..86); null outside the table.
const Emoticon *emoticonRow(int row);

// A row's picture is a file "<number>.bmp" of the smiley folder, or bitmap
// resource <number> of the program's resource module.
struct PictureSource {
    bool inResourceModule;
    int number;
};
PictureSource emoticonPicture(int row);

constexpr char DEFAULT_SMILEY_FOLDER[] = "C:\\Program Files\\Yahoo!\\Messenger\\Media\\Smileys\\";
constexpr size_t SMILEY_MAIN_DIR_MAX = 200; // bytes read of the messenger's "MainDir"

// The smiley folder, with its trailing backslash, from the messenger's
// "MainDir" text. Empty for an empty text: the caller then takes the default
// folder, as it does for a value that is no text or too long for the buffer.
std::string smileyFolderFrom(std::string_view mainDir);

// "<folder><number>.bmp" into out, bounded by cap; false (out emptied) when it does not fit.
bool picturePath(char *out, size_t cap, std::string_view folder, int number);
