#include "base/random.h"
#include "ui/layout.h"

namespace {
bool fadeOffered() {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&version);
#pragma GCC diagnostic pop
    return version.dwMajorVersion >= 5;
}
} // namespace

void CMainLayout::animateWindow(HWND window, bool hide, bool animate) {
    if (!animate) {
        ShowWindow(window, hide ? SW_HIDE : SW_SHOW);
        return;
    }
    static const DWORD effects[] = {0, AW_SLIDE, AW_CENTER, AW_BLEND};
    const uint32_t offered = fadeOffered() ? 4 : 3;
    DWORD flags = effects[nextRandom() % offered];
    if (flags == 0 || flags == AW_SLIDE) {
        static const DWORD horizontal[] = {0, AW_HOR_POSITIVE, AW_HOR_NEGATIVE};
        static const DWORD vertical[] = {0, AW_VER_POSITIVE, AW_VER_NEGATIVE};
        DWORD h, v;
        do {
            h = horizontal[nextRandom() % 3];
            v = vertical[nextRandom() % 3];
        } while (h == 0 && v == 0);
        flags |= h | v;
    }
    if (hide)
        flags |= AW_HIDE;
    AnimateWindow(window, 700, flags);
}
