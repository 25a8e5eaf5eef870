#pragma once
// Test double of MSN Messenger: what tests pass it and what it records.
//
// msn.exe [--log FILE] [--no-ui-manager] [--no-presence]
//   --log FILE         appends one line per message received, in order:
//                        "copydata <wParam> <dwData hex> <cbData> <bytes>"  WM_COPYDATA to
//                            "MsnMsgrUIManager"; <bytes> are all cbData bytes, two hex digits each
//                        "command <wParam> <lParam>"  WM_COMMAND to "MSBLWindowClass", decimal
//   --no-ui-manager    offers no "MsnMsgrUIManager" window
//   --no-presence      offers no "MSBLWindowClass" window
// Both windows take the control messages of messenger_common/double_control.h.

namespace msn_double {

constexpr char kExe[] = "msn.exe";
constexpr char kUiManagerClass[] = "MsnMsgrUIManager";
constexpr char kPresenceClass[] = "MSBLWindowClass";

} // namespace msn_double
