// libFuzzer harness: the messenger's "MainDir" value is whatever its registry holds.
#include "extras/emoticons.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *text = reinterpret_cast<const char *>(data);
    const std::string folder = smileyFolderFrom(text, size, false);
    // The folder is the text up to its zero and "\Messenger\Media\Smileys\" (25 characters).
    const char *zero = static_cast<const char *>(std::memchr(text, '\0', size));
    if (!folder.empty() && (!zero || folder.size() != static_cast<size_t>(zero - text) + 25))
        std::abort();
    char path[260];
    if (picturePath(path, sizeof path, folder, 107) && std::strlen(path) != folder.size() + 7)
        std::abort();
    return 0;
}
