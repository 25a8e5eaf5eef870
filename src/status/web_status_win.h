#pragma once
// The web status plug-in Velunta and its entry updateStatus, told on the
// plug-in's worker.
#include <windows.h>

#include "base/bridge_library_win.h"

#include <string>

namespace web_status {
constexpr char kFile[] = "Velunta.dll";
// A call not back by then is given up; until it is back, the plug-in is skipped.
constexpr DWORD kCallMs = 200;
} // namespace web_status

class CWebStatus {
public:
    CWebStatus();
    CWebStatus(const CWebStatus &) = delete;
    CWebStatus &operator=(const CWebStatus &) = delete;

    bool present() const { return entry_ != nullptr; }
    // Its result is not used, so a late or refused call only goes untold.
    void update(const std::string &text, int type);

private:
    using UpdateStatusFn = void(__cdecl *)(const char *text, int type);

    CBridgeLibrary library_{web_status::kFile};
    UpdateStatusFn entry_ = nullptr;
};
