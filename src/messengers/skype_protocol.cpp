#include "messengers/skype_protocol.h"

#include "base/unicode_text.h"

std::string buildMoodCommand(std::u16string_view text) {
    std::string command(skype::kMoodCommand);
    command += utf8FromUtf16(text, skype::kCommandBufferSize - 1 - command.size());
    return command;
}

SkypeAttach skypeAttachState(std::intptr_t code) {
    switch (code) {
    case 0:
        return SkypeAttach::Attached;
    case 1:
        return SkypeAttach::Pending;
    case 2:
        return SkypeAttach::Refused;
    case 3:
        return SkypeAttach::NotAvailable;
    case 0x8001:
        return SkypeAttach::Available;
    default:
        return SkypeAttach::Unknown;
    }
}

const char *skypeAttachLogLine(SkypeAttach state) {
    switch (state) {
    case SkypeAttach::Attached:
        return "Connected to Skype...";
    case SkypeAttach::Pending:
        return "Waiting Skype authorization";
    case SkypeAttach::Refused:
        return "Skype connection refused!";
    case SkypeAttach::NotAvailable:
        return "Skype API not available";
    case SkypeAttach::Available:
        return "Skype reports API available. Reconnecting to Skype.";
    case SkypeAttach::Unknown:
        break;
    }
    return nullptr;
}
