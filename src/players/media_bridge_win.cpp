#include "players/media_bridge_win.h"

#include "base/text.h"
#include "players/message_fields.h"
#include "players/message_protocol.h"

#include <memory>
#include <vector>

CMediaBridge::CMediaBridge() : entry_(library_.entry<MediaInfoFn>(WMP_BRIDGE_ENTRY)) {}

bool CMediaBridge::field(uint8_t index, char *dst, size_t size) {
    if (!entry_ || size == 0)
        return false;
    // The text the library keeps is copied on the worker, before the library
    // can change it, into a buffer the call owns.
    struct Call {
        std::vector<char> text;
        bool answered = false;
    };
    auto call = std::make_shared<Call>();
    call->text.assign(size, '\0');
    const MediaInfoFn entry = entry_;
    if (!library_.run([entry, index, call] { call->answered = copyBridgeText(entry(index), call->text.data(), call->text.size()); },
                      media_bridge::kFieldMs) ||
        !call->answered)
        return false;
    copyCapped(dst, size, call->text.data());
    return true;
}
