#pragma once
// The tests' waits for other processes. Where every 32-bit instruction is
// emulated, a process takes about a minute to start: QUORVEL_TEST_WAIT_SCALE
// (1 to 100, 1 when unset) stretches those bounds by that factor.
#include <windows.h>

#include <cstdlib>

namespace wait_scale {

inline DWORD factor() {
    static const DWORD scale = [] {
        char text[8] = {};
        const DWORD n = GetEnvironmentVariableA("QUORVEL_TEST_WAIT_SCALE", text, sizeof text);
        const long v = n > 0 && n < sizeof text ? std::strtol(text, nullptr, 10) : 1;
        return static_cast<DWORD>(v >= 1 && v <= 100 ? v : 1);
    }();
    return scale;
}

inline DWORD ms(DWORD bound) { return bound * factor(); }
// How many times a start polls for the process's window.
inline int polls(int count) { return count * static_cast<int>(factor()); }

} // namespace wait_scale
