#pragma once
// Skype's window-message control interface: the command text and the attach
// codes. Free of Win32.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace skype {

constexpr char kDiscoverMessage[] = "SkypeControlAPIDiscover";
constexpr char kAttachMessage[] = "SkypeControlAPIAttach";
constexpr size_t kCommandBufferSize = 500; // the command and its terminating zero
constexpr std::string_view kMoodCommand = "set profile mood_text ";

constexpr char kAttachLogHead[] = " -> onApiAttach ()";
constexpr char kDisconnectedLog[] = "Disconnected from Skype!";

} // namespace skype

// Skype reads its commands as UTF-8: the mood command with the status text,
// cut at a character boundary so that it fits the command buffer.
std::string buildMoodCommand(std::u16string_view text);

enum class SkypeAttach { Attached, Pending, Refused, NotAvailable, Available, Unknown };

// The meaning of an attach message's lParam.
SkypeAttach skypeAttachState(std::intptr_t code);

// The log line of an attach state after kAttachLogHead; null when it has none.
const char *skypeAttachLogLine(SkypeAttach state);
