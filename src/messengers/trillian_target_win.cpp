#include "messengers/trillian_target.h"

#include <memory>
#include <string>

CTrillianTarget::CTrillianTarget() : CMessengerTarget(kFloodLimited) {
    if (!bridge_.loaded()) {
        MessageBoxA(nullptr, trillian::kBridgeMissing, nullptr, MB_ICONEXCLAMATION);
        return;
    }
    entry_ = bridge_.entry<SetStatusEntry>(trillian::kBridgeEntry);
}

CTrillianTarget::~CTrillianTarget() {
    setStatus("Available", 0);
}

bool CTrillianTarget::bridgeTook(const char *text) {
    struct Call {
        std::string text;
        int result = 0;
    };
    auto call = std::make_shared<Call>();
    call->text = text;
    const SetStatusEntry entry = entry_;
    return bridge_.run([entry, call] { call->result = entry(call->text.c_str(), 0); }, trillian::kBridgeCallMs) &&
           call->result != 0;
}

unsigned char CTrillianTarget::setStatus(const char *text, int type) {
    const auto t = static_cast<unsigned char>(type);
    if (!gate_.changed(text, t))
        return target_result::kNothingSent;
    if (!entry_ || !bridgeTook(text))
        return target_result::kAbsent;
    gate_.sent(text, t);
    return target_result::kSent;
}
