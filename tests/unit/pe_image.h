#pragma once
// Reading the built program's PE image: its header flags and the libraries it
// imports, within the bytes of the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pe {

inline std::string readFile(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The little-endian number of width bytes at at, 0 past the end.
inline uint32_t little(const std::string &bytes, size_t at, size_t width) {
    if (at > bytes.size() || bytes.size() - at < width)
        return 0;
    uint32_t value = 0;
    for (size_t i = width; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

struct Headers {
    bool valid = false;
    bool wide = false; // PE32+
    size_t optional = 0;  // offset of the optional header
    size_t sections = 0;  // offset of the section table
    uint32_t sectionCount = 0;
    uint32_t dllCharacteristics = 0;
};

inline Headers headers(const std::string &image) {
    Headers h;
    if (image.size() < 0x40 || image.compare(0, 2, "MZ") != 0)
        return h;
    const size_t at = little(image, 0x3C, 4);
    h.optional = at + 4 + 20;
    if (at > image.size() || image.size() - at < 4 + 20 + 72 || image.compare(at, 4, std::string("PE\0\0", 4)) != 0)
        return h;
    const uint32_t magic = little(image, h.optional, 2);
    h.valid = magic == 0x10B || magic == 0x20B;
    h.wide = magic == 0x20B;
    h.dllCharacteristics = little(image, h.optional + 70, 2);
    h.sectionCount = little(image, at + 4 + 2, 2);
    h.sections = h.optional + little(image, at + 4 + 16, 2);
    return h;
}

// The file offset of a relative virtual address, or 0 outside every section.
inline size_t offsetOf(const std::string &image, const Headers &h, uint32_t rva) {
    for (uint32_t i = 0; i < h.sectionCount; ++i) {
        const size_t s = h.sections + 40 * size_t(i);
        const uint32_t start = little(image, s + 12, 4), raw = little(image, s + 16, 4);
        if (rva >= start && rva - start < raw)
            return little(image, s + 20, 4) + (rva - start);
    }
    return 0;
}

inline std::string textAt(const std::string &image, size_t at) {
    if (at == 0 || at >= image.size())
        return {};
    const size_t end = image.find('\0', at);
    return image.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The names of the libraries the image imports, at load time or delayed.
inline std::vector<std::string> importedLibraries(const std::string &image) {
    std::vector<std::string> names;
    const Headers h = headers(image);
    if (!h.valid)
        return names;
    const size_t directories = h.optional + (h.wide ? 112 : 96);
    const uint32_t directoryCount = little(image, h.optional + (h.wide ? 108 : 92), 4);
    struct Table {
        uint32_t directory, entrySize, nameAt;
    } tables[] = {{1, 20, 12}, {13, 32, 4}}; // import, delay import
    for (const Table &t : tables) {
        if (t.directory >= directoryCount)
            continue;
        const uint32_t rva = little(image, directories + 8 * t.directory, 4);
        size_t entry = rva ? offsetOf(image, h, rva) : 0;
        for (; entry && entry + t.entrySize <= image.size(); entry += t.entrySize) {
            const uint32_t nameRva = little(image, entry + t.nameAt, 4);
            if (nameRva == 0)
                break;
            names.push_back(textAt(image, offsetOf(image, h, nameRva)));
        }
    }
    return names;
}

} // namespace pe
