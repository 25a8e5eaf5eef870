#pragma once
// Test double of Yahoo! Messenger: what tests pass it and how they read what
// it received.
//
// yahoo.exe [--log FILE] [--reg-id ID] [--com-id ID] [--signed-out] [--no-com] [--com-hang MS]
//   --log FILE    appends one line per event received, in order:
//                   "command <wParam> <lParam>"   WM_COMMAND to "yahooBuddyMain", decimal
//                   "slot3 <session GUID>"        the open method
//                   "slot<n> <code> <payload>"    the request methods 5 and 6
//                 <payload> is the input VARIANT: a BSTR as its UTF-16 code units,
//                 4 lowercase hex digits each ("" when empty), "-" for VT_EMPTY,
//                 "vt<n>" for another type. A request whose handle or value is
//                 not the pair the open method gave ends with " bad-session".
//   --reg-id ID   writes ID to HKCU "Software\yahoo\pager" "Yahoo! User ID" at start
//   --com-id ID   request 103 on slot 6 answers "1" 0x04 ID 0x04 "0"; without it, E_FAIL
//   --signed-out  starts signed out ("YDisconnectedWindow" present)
//   --no-com      offers no COM server
//   --com-hang MS the request methods 5 and 6 answer only after MS milliseconds, in
//                 which the double's one thread answers nothing else either; the
//                 call is recorded once it ends
// The double registers its class (LocalServer32) while it runs; the tests
// register the proxy/stub DLL yahoo_ps.dll beside it.
#include <windows.h>

namespace yahoo_double {

constexpr wchar_t kExe[] = L"yahoo.exe";
constexpr wchar_t kProxyDll[] = L"yahoo_ps.dll";

// Messages to the "yahooBuddyMain" window.
constexpr UINT kMsgSetSignedOut = WM_APP + 1; // wParam 1: sign out, 0: sign in
constexpr UINT kMsgSync = WM_APP + 2;         // posted; wParam is a cookie
constexpr UINT kMsgLastSync = WM_APP + 3;     // sent; returns the last cookie of kMsgSync

} // namespace yahoo_double
