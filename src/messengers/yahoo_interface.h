#pragma once
// What Quorvel relies on in Yahoo! Messenger: window classes, menu commands,
// COM requests and registry names. The values are the messenger's own.

namespace ym {

constexpr char kMainWindowClass[] = "yahooBuddyMain";
constexpr char kTopWindowClass[] = "YTopWindow";
constexpr char kDisconnectedWindowClass[] = "YDisconnectedWindow"; // present while signed out

// Menu commands, sent as WM_COMMAND with lParam 0.
constexpr unsigned kCmdStandardStatus = 376; // + 0..9; 376 is "Available"
constexpr unsigned kCmdApplyCustomMessage = 392;
constexpr unsigned kCmdGoAvailable = 32926;
constexpr unsigned kCmdAfterMusicStatus = 46029; // posted, not sent

// Request codes of the COM server.
constexpr long kRequestPublish = 111;
constexpr long kRequestUserId = 103;

// Registry, under HKEY_CURRENT_USER.
constexpr char kPagerKey[] = "Software\\yahoo\\pager";
constexpr char kUserIdValue[] = "Yahoo! User ID";
constexpr unsigned kUserIdBufferSize = 100;
constexpr char kCustomMsgValue[] = "5";
constexpr char kAwayMsgValue[] = "away msg";
constexpr char kDndValue[] = "5_DND";

} // namespace ym
