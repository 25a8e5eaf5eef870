// libFuzzer harness: the messenger's "MainDir" value is whatever its registry holds.
#include "extras/emoticons.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The registry read hands over the text up to its zero, at most the buffer.
    const char *text = reinterpret_cast<const char *>(data);
    const char *zero = static_cast<const char *>(std::memchr(text, '\0', size));
    const std::string_view mainDir(text, std::min(zero ? static_cast<size_t>(zero - text) : size,
                                                  SMILEY_MAIN_DIR_MAX - 1));
    const std::string folder = smileyFolderFrom(mainDir);
    // The folder is the text and "\Messenger\Media\Smileys\" (25 characters).
    if (!mainDir.empty() && folder.size() != mainDir.size() + 25)
        std::abort();
    char path[260];
    if (picturePath(path, sizeof path, folder, 107) && std::strlen(path) != folder.size() + 7)
        std::abort();
    return 0;
}
