// The web status plug-in's one entry. Each call appends a line
// "updateStatus <type> <text as hex bytes>" to the file named by the
// environment variable QUORVEL_VELUNTA_LOG.
#include <windows.h>

#include <cstdio>

extern "C" void __cdecl updateStatus(const char *text, int type) {
    char path[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("QUORVEL_VELUNTA_LOG", path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return;
    FILE *log = std::fopen(path, "ab");
    if (!log)
        return;
    std::fprintf(log, "updateStatus %d ", type);
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); p && *p; ++p)
        std::fprintf(log, "%02x", *p);
    std::fputc('\n', log);
    std::fclose(log);
}
