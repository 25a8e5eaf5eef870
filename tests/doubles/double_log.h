#pragma once
// What the tests share for reading the doubles' logs.
#include <windows.h>

#include <cstdio>
#include <string>

namespace double_log {

// The whole file, read while its writer may still have it open; "" when absent.
inline std::string readShared(const std::string &path) {
    std::string text;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(file, buf, sizeof buf, &got, nullptr) && got > 0)
        text.append(buf, got);
    CloseHandle(file);
    return text;
}

// Bytes as the doubles log them: two hex digits each, or, widened to UTF-16
// units one to one, four.
inline std::string hex(const std::string &bytes, int digits = 2) {
    std::string out;
    for (unsigned char b : bytes) {
        char unit[5];
        std::snprintf(unit, sizeof unit, "%0*x", digits, b);
        out += unit;
    }
    return out;
}

inline std::string wideHex(const std::string &bytes) {
    return hex(bytes, 4);
}

} // namespace double_log
