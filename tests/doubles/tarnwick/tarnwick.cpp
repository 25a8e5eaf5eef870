// The Windows Media Player bridge's entry (see tarnwick_double.h).
#include "tarnwick_double.h"

#include "doubles/hang_switch.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

bool variable(const char *name, char (&value)[MAX_PATH]) {
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n > 0 && n < sizeof value;
}

char g_answers[12][512];

} // namespace

extern "C" __declspec(dllexport) const char *__cdecl GetMediaInfo(unsigned char field) {
    char path[MAX_PATH];
    if (variable(tarnwick_double::kLogVariable, path))
        if (FILE *log = std::fopen(path, "ab")) {
            std::fprintf(log, "GetMediaInfo %u\n", field);
            std::fclose(log);
        }
    hang_switch::holdWhileMarked(tarnwick_double::kHangVariable);
    if (field >= 12 || !variable(tarnwick_double::kDataVariable, path))
        return nullptr;
    FILE *data = std::fopen(path, "rb");
    if (!data)
        return nullptr;
    char *answer = g_answers[field];
    bool found = false;
    for (unsigned line = 0; line <= field && std::fgets(answer, sizeof g_answers[0], data); ++line)
        found = line == field;
    std::fclose(data);
    if (!found)
        return nullptr;
    answer[std::strcspn(answer, "\r\n")] = '\0';
    return std::strcmp(answer, tarnwick_double::kNoAnswer) == 0 ? nullptr : answer;
}
