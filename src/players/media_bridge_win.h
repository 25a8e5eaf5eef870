#pragma once
// The Windows Media Player bridge Tarnwick and its entry GetMediaInfo, asked
// on the bridge's worker.
#include <windows.h>

#include "base/bridge_library_win.h"

#include <cstddef>
#include <cstdint>

namespace media_bridge {
constexpr char kFile[] = "Tarnwick.dll";
// One field's wait. A late field fails, and so does every field after it
// until the late call is back: a hung bridge costs a cycle this once.
constexpr DWORD kFieldMs = 150;
} // namespace media_bridge

class CMediaBridge {
public:
    CMediaBridge();
    CMediaBridge(const CMediaBridge &) = delete;
    CMediaBridge &operator=(const CMediaBridge &) = delete;

    bool present() const { return entry_ != nullptr; }
    // The bridge's text for field 0 to 11 into dst, cut to size; false when
    // it has none or did not answer in time (dst is then left alone).
    bool field(uint8_t index, char *dst, size_t size);

private:
    using MediaInfoFn = const char *(__cdecl *)(uint8_t field);

    CBridgeLibrary library_{media_bridge::kFile};
    MediaInfoFn entry_ = nullptr;
};
