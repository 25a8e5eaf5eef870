#pragma once
// What Quorvel relies on in Google Talk: its window chain and the messages
// that open, fill and commit the status editor. The values are the client's own.

namespace gtalk {

constexpr char kMainWindowClass[] = "Google Talk - Google Xmpp Client GUI Window";
constexpr char kMainViewClass[] = "Main View";
constexpr char kStatusViewClass[] = "Status View 2";
constexpr char kEditorClass[] = "RichEdit20W";
// Docked in the desktop sidebar: _GD_Sidebar > PluginHost > ATL:017DC0C0 > main window.
constexpr char kSidebarClass[] = "_GD_Sidebar";
constexpr char kPluginHostClass[] = "PluginHost";
constexpr char kDockHostClass[] = "ATL:017DC0C0";

constexpr unsigned long kClickAt = 0x1A0015;        // lParam of the click: x 21, y 26
constexpr unsigned long kCommitEditor = 0x2000000;  // wParam: EN_KILLFOCUS from control 0

// SetWindowPos flags: show in place; show at the off-screen spot; hide back where it was.
constexpr unsigned kShowInPlace = 0x457;
constexpr unsigned kShowOffScreen = 0x455;
constexpr unsigned kHideBack = 0x495;
constexpr int kOffScreen = 5000;

} // namespace gtalk
