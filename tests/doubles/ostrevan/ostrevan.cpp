// The Trillian bridge's one entry, recording its calls (see ostrevan_double.h).
#include "ostrevan_double.h"

#include "doubles/hang_switch.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

extern "C" __declspec(dllexport) int WINAPI MyTrill_SetStatus(const char *text, int arg) {
    char path[MAX_PATH];
    DWORD n = GetEnvironmentVariableA(ostrevan_double::kLogVariable, path, sizeof path);
    if (n > 0 && n < sizeof path) {
        if (FILE *log = std::fopen(path, "ab")) {
            std::fputs("MyTrill_SetStatus ", log);
            for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); p && *p; ++p)
                std::fprintf(log, "%02x", *p);
            std::fprintf(log, " %d\n", arg);
            std::fclose(log);
        }
    }
    hang_switch::holdWhileMarked(ostrevan_double::kHangVariable);
    char fail[4];
    n = GetEnvironmentVariableA(ostrevan_double::kFailVariable, fail, sizeof fail);
    return n == 1 && fail[0] == '1' ? 0 : 1;
}
