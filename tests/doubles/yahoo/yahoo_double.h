#pragma once
// Test double of Yahoo! Messenger: what tests pass it and how they read what
// it received.
//
// yahoo.exe [--log FILE] [--reg-id ID] [--com-id ID] [--signed-out] [--no-com] [--com-hang MS]
//           [--com-create-ms MS]
//   --log FILE    appends one line per event received, in order:
//                   "command <wParam> <lParam>"   WM_COMMAND sent to "yahooBuddyMain", decimal
//                   "posted <wParam> <lParam>"    the same, posted rather than sent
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
//   --com-create-ms MS  the messenger object is made only MS milliseconds after it was
//                 asked for, while the double's windows keep answering
//   --log also records "conversation <n> <event>", what conversation window n received:
//                   "getobject" (the registered WM_HTML_GETOBJECT), "settext <hex>"
//                   (WM_SETTEXT of its input box, the bytes as sent), "replacesel <wParam> <hex>"
//                   (EM_REPLACESEL of its input box), "click" (BM_CLICK
//                   of Send, id 588), "note <hex>" (WM_SETTEXT of the note, id 220),
//                   "minimise", "close" (WM_CLOSE), "hang <call>" (a document call
//                   that a conversation opened with the flag "hang-<call>" never answers:
//                   script, document, body or innertext; kMsgRecoverConversation
//                   lets it come back and carry on)
// Stalls (kMsgStallCom, MS): for the next MS milliseconds a call of the request
// methods 5 and 6 answers only once they are over, as --com-hang does, and an
// object asked for is made only then, as --com-create-ms does.
// The double registers its class (LocalServer32) while it runs; the tests
// register the proxy/stub DLL yahoo_ps.dll beside it.
//
// Conversation windows are opened by the tests through the main window:
// top-level "IMClass" windows titled as told, holding "YHTMLContainer" >
// "Internet Explorer_Server" (answers WM_HTML_GETOBJECT with a document whose
// body's text is the conversation text), the input box "YIMInputWindow" (or
// "richedit20a"), the Send button 588 and the note 220.
#include <windows.h>

namespace yahoo_double {

constexpr wchar_t kExe[] = L"yahoo.exe";
constexpr wchar_t kProxyDll[] = L"yahoo_ps.dll";

// Messages to the "yahooBuddyMain" window.
constexpr UINT kMsgSetSignedOut = WM_APP + 1; // wParam 1: sign out, 0: sign in
constexpr UINT kMsgSync = WM_APP + 2;         // posted; wParam is a cookie
constexpr UINT kMsgLastSync = WM_APP + 3;     // sent; returns the last cookie of kMsgSync
constexpr UINT kMsgVanish = WM_APP + 4;       // wParam n: conversation n closed by the other end
constexpr UINT kMsgHangConversation = WM_APP + 5;// wParam n, lParam ms: n answers WM_HTML_GETOBJECT that late, with nothing
constexpr UINT kMsgConversation = WM_APP + 6; // wParam n: returns conversation n's window
constexpr UINT kMsgStallCom = WM_APP + 7;     // wParam ms: a stall (see above) from now on
constexpr UINT kMsgRecoverConversation = WM_APP + 8; // wParam n: n's hung document call comes back

// WM_COPYDATA to the main window.
constexpr ULONG_PTR kCopyOpen = 0x59430001;  // flags 0 title 0 text 0; returns n (0 failed).
                                             // flags: "rich" richedit20a input box, "noinput" none,
                                             // "hang-<call>" that document call hangs for an hour
constexpr ULONG_PTR kCopyTitle = 0x59430002; // 4-byte n, then the new title

} // namespace yahoo_double
