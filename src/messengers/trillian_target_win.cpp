#include "messengers/trillian_target.h"

#include "base/program_path.h"

CTrillianTarget::CTrillianTarget() : CMessengerTarget(kFloodLimited) {
    // By its full path: a library of that name in the working folder or on
    // the PATH is never picked up.
    const std::string path = pathBesideProgram(trillian::kBridgeFile);
    if (!path.empty())
        library_.reset(LoadLibraryA(path.c_str()));
    if (!library_) {
        MessageBoxA(nullptr, trillian::kBridgeMissing, nullptr, MB_ICONEXCLAMATION);
        return;
    }
    entry_ = reinterpret_cast<SetStatusEntry>(
        reinterpret_cast<void (*)()>(GetProcAddress(library_.get(), trillian::kBridgeEntry)));
}

CTrillianTarget::~CTrillianTarget() {
    setStatus("Available", 0);
}

unsigned char CTrillianTarget::setStatus(const char *text, int type) {
    const auto t = static_cast<unsigned char>(type);
    if (!gate_.changed(text, t))
        return target_result::kNothingSent;
    if (!entry_ || entry_(text, 0) == 0)
        return target_result::kAbsent;
    gate_.sent(text, t);
    return target_result::kSent;
}
