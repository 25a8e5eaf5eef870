// The emoticon pictures: the smiley folder named by the messenger's registry
// value, the files in it and the resource module tray.qvr built beside the program.
#include <windows.h>
#include <gtest/gtest.h>

#include "extras/emoticons_win.h"
#include "test_paths.h"

#include <string>
#include <vector>

namespace {

constexpr char kEssentials[] = "SOFTWARE\\Yahoo\\Essentials";

void setMainDir(DWORD type, const std::string &bytes) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kEssentials, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "MainDir", 0, type, reinterpret_cast<const BYTE *>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}

void removeEssentials() {
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kEssentials);
}

// A w x h picture of one colour, as a 24-bit bitmap file.
void writeBitmap(const std::string &path, int w, int h) {
    const int stride = (w * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = w;
    info.biHeight = h;
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::vector<char> pixels(static_cast<size_t>(stride * h), '\x40');
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    DWORD written;
    WriteFile(out, &file, sizeof file, &written, nullptr);
    WriteFile(out, &info, sizeof info, &written, nullptr);
    WriteFile(out, pixels.data(), static_cast<DWORD>(pixels.size()), &written, nullptr);
    CloseHandle(out);
}

SIZE sizeOf(HBITMAP picture) {
    BITMAP info = {};
    GetObjectA(picture, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

class EmoticonPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        mainDir_ = std::string(temp) + "quorvel-ymsgr";
        for (const char *part : {"", "\\Messenger", "\\Messenger\\Media", "\\Messenger\\Media\\Smileys"})
            CreateDirectoryA((mainDir_ + part).c_str(), nullptr);
        smileys_ = mainDir_ + "\\Messenger\\Media\\Smileys\\";
    }
    void TearDown() override {
        removeEssentials();
        for (const char *name : {"1.bmp", "48.bmp", "100.bmp", "107.bmp"})
            DeleteFileA((smileys_ + name).c_str());
        for (const char *part : {"\\Messenger\\Media\\Smileys", "\\Messenger\\Media", "\\Messenger", ""})
            RemoveDirectoryA((mainDir_ + part).c_str());
    }
    std::string mainDir_, smileys_;
};

} // namespace

TEST_F(EmoticonPicturesTest, SmileyFolderFromTheMessengersMainDir) {
    removeEssentials();
    EXPECT_EQ(smileyFolder(), DEFAULT_SMILEY_FOLDER); // no messenger installed

    // Folders whose names take the whole buffer with the zero, and one byte more.
    const std::string exactFit = mainDir_ + "\\" + std::string(SMILEY_MAIN_DIR_MAX - 2 - mainDir_.size(), 'f');
    const std::string oneOver = exactFit + 'f';
    ASSERT_EQ(exactFit.size() + 1, SMILEY_MAIN_DIR_MAX);
    CreateDirectoryA(exactFit.c_str(), nullptr);
    CreateDirectoryA(oneOver.c_str(), nullptr);
    struct Case {
        const char *what;
        DWORD type;
        std::string bytes;
        std::string want;
    } cases[] = {
        {"a folder", REG_SZ, mainDir_ + '\0', smileys_},
        {"a folder stored without its zero", REG_SZ, mainDir_, smileys_},
        {"exact fit without its zero", REG_SZ, exactFit, exactFit + "\\Messenger\\Media\\Smileys\\"},
        {"a byte over without its zero", REG_SZ, oneOver, DEFAULT_SMILEY_FOLDER},
        {"no such folder", REG_SZ, mainDir_ + "-gone" + '\0', DEFAULT_SMILEY_FOLDER},
        {"exact fit", REG_SZ, exactFit + '\0', exactFit + "\\Messenger\\Media\\Smileys\\"},
        {"one byte over", REG_SZ, oneOver + '\0', DEFAULT_SMILEY_FOLDER},
        {"longer than the buffer", REG_SZ, mainDir_ + std::string(250, '\\') + '\0', DEFAULT_SMILEY_FOLDER},
        {"unterminated", REG_BINARY, mainDir_, DEFAULT_SMILEY_FOLDER},
        {"empty", REG_SZ, std::string(1, '\0'), DEFAULT_SMILEY_FOLDER},
    };
    for (const auto &c : cases) {
        setMainDir(c.type, c.bytes);
        EXPECT_EQ(smileyFolder(), c.want) << c.what;
    }
    RemoveDirectoryA(exactFit.c_str());
    RemoveDirectoryA(oneOver.c_str());
}

TEST_F(EmoticonPicturesTest, PicturesFromTheFolderAndTheResourceModule) {
    for (const char *name : {"1.bmp", "48.bmp", "100.bmp", "107.bmp"})
        writeBitmap(smileys_ + name, 20, 18);
    EmoticonPictures pictures;
    loadEmoticonPictures(smileys_, QUORVEL_DIST_DIR "\\tray.qvr", pictures);
    for (int row = 0; row < EMOTICON_COUNT; ++row) {
        const bool fromModule = row >= 48 && row <= 78;
        const bool laidOut = row == 0 || row == 47 || row == 79 || row == 86;
        EXPECT_EQ(pictures[static_cast<size_t>(row)].get() != nullptr, fromModule || laidOut) << row;
    }
    EXPECT_EQ(sizeOf(pictures[0].get()).cx, 20);
    EXPECT_EQ(sizeOf(pictures[48].get()).cx, 18);
    EXPECT_EQ(sizeOf(pictures[78].get()).cy, 18);

    // Without the module or the folder every picture is left out.
    EmoticonPictures none;
    loadEmoticonPictures(mainDir_ + "\\nowhere\\", mainDir_ + "\\tray.qvr", none);
    for (int row = 0; row < EMOTICON_COUNT; ++row)
        EXPECT_EQ(none[static_cast<size_t>(row)].get(), nullptr) << row;
}
