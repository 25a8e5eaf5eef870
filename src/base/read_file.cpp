#include "base/read_file.h"

#include <cstdio>
#include <memory>

ReadResult readFileCapped(const std::string &path, size_t limit, std::string &bytes) {
    bytes.clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return ReadResult::Missing;
    char chunk[4096];
    while (bytes.size() < limit) {
        const size_t want = limit - bytes.size() < sizeof chunk ? limit - bytes.size() : sizeof chunk;
        const size_t n = std::fread(chunk, 1, want, file.get());
        if (n == 0)
            break;
        bytes.append(chunk, n);
    }
    if (std::ferror(file.get()))
        return ReadResult::Failed;
    if (bytes.size() == limit && std::fgetc(file.get()) != EOF)
        return ReadResult::TooLarge;
    return ReadResult::Read;
}
