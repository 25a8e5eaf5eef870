// The web status plug-in's one entry (see velunta_double.h).
#include "velunta_double.h"

#include "doubles/hang_switch.h"

#include <windows.h>

#include <cstdio>

extern "C" void __cdecl updateStatus(const char *text, int type) {
    char path[MAX_PATH];
    DWORD n = GetEnvironmentVariableA(velunta_double::kLogVariable, path, sizeof path);
    if (n > 0 && n < sizeof path) {
        if (FILE *log = std::fopen(path, "ab")) {
            std::fprintf(log, "updateStatus %d ", type);
            for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); p && *p; ++p)
                std::fprintf(log, "%02x", *p);
            std::fputc('\n', log);
            std::fclose(log);
        }
    }
    hang_switch::holdWhileMarked(velunta_double::kHangVariable);
}
