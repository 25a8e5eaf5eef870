// The update check: one request to the update server over a non-blocking
// socket whose events come to the main window as WM_UPDATE_SOCKET.
#include <winsock2.h>

#include "app/daroder.h"

#include "base/activity_log.h"
#include "app/frame.h"
#include "base/registry_key.h"
#include "base/setting_names.h"
#include "base/text.h"
#include "extras/update_reply.h"

#include <shellapi.h>

#include <string>

namespace {
constexpr char kDefaultUpdateHost[] = "www.quorvel.net";
constexpr UINT kGiveUpMs = 30000;
constexpr int kServerUnreachableMessage = 14;
constexpr size_t kReadBlock = 1023;
constexpr SOCKET kNoSocket = INVALID_SOCKET;

struct UpdateServer {
    std::string host = kDefaultUpdateHost;
    std::string page = kProductPage;
    u_short port = 80;
};

// Missing or unusable values leave the built-in ones.
UpdateServer configuredServer() {
    UpdateServer server;
    server.port = static_cast<u_short>(kSettings[settingIndex(setting::kUpdatePort)].fallback);
    CRegistryKey key(kSettingsKey, regaccess::kQueryValue);
    if (!key.isOpen())
        return server;
    char text[kMaxSettingText + 1];
    if (key.queryText(setting::kUpdateHost, text, sizeof text) == ERROR_SUCCESS && text[0])
        server.host = text;
    if (key.queryText(setting::kUpdatePage, text, sizeof text) == ERROR_SUCCESS && text[0])
        server.page = text;
    DWORD port = 0;
    if (key.queryNumber(setting::kUpdatePort, port) == ERROR_SUCCESS && port > 0 && port <= 0xFFFF)
        server.port = static_cast<u_short>(port);
    return server;
}

void openUpdatePage(HWND owner) {
    ShellExecuteA(owner, "open", configuredServer().page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
} // namespace

void DAROder::startUpdateCheck() {
    // A new check replaces a pending one; the user's asking holds only for a check that starts.
    const bool asked = updateAskedByUser_;
    endUpdateCheck();

    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        addLog("Winsock failure");
        return;
    }
    const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET) {
        addLog("Invalid socket");
        WSACleanup();
        return;
    }
    // FD_CLOSE too: the reply is read until the server closes the connection.
    if (WSAAsyncSelect(s, mainWindow_, WM_UPDATE_SOCKET, FD_READ | FD_CONNECT | FD_CLOSE) == SOCKET_ERROR) {
        addLog("Async request failed!");
        closesocket(s);
        WSACleanup();
        return;
    }
    const UpdateServer server = configuredServer();
    const hostent *host = gethostbyname(server.host.c_str());
    if (!host || host->h_addrtype != AF_INET || !host->h_addr_list || !host->h_addr_list[0]) {
        closesocket(s);
        WSACleanup();
        return;
    }
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.port);
    memcpy(&address.sin_addr, host->h_addr_list[0], sizeof address.sin_addr);
    updateSocket_ = s;
    updateAskedByUser_ = asked;
    if (connect(s, reinterpret_cast<const sockaddr *>(&address), sizeof address) == SOCKET_ERROR &&
        WSAGetLastError() != WSAEWOULDBLOCK) {
        onUpdateUnreachable();
        return;
    }
    SetTimer(mainWindow_, TMR_UPDATE_GIVE_UP, kGiveUpMs, nullptr);
}

void DAROder::onUpdateUnreachable() {
    const bool asked = updateAskedByUser_;
    addLog("Update check: the update server cannot be reached");
    endUpdateCheck();
    if (asked && showError(kServerUnreachableMessage, MB_OKCANCEL | MB_SYSTEMMODAL) == IDOK)
        openUpdatePage(mainWindow_);
}

// Ends the check under way, so that a later one starts clean.
void DAROder::endUpdateCheck() {
    KillTimer(mainWindow_, TMR_UPDATE_GIVE_UP);
    if (updateSocket_ != kNoSocket) {
        WSAAsyncSelect(updateSocket_, mainWindow_, 0, 0);
        closesocket(updateSocket_);
        updateSocket_ = kNoSocket;
        WSACleanup();
    }
    updateReply_.clear();
    updateReply_.shrink_to_fit();
    updateAskedByUser_ = false;
}

void DAROder::onUpdateGiveUp() {
    if (updateSocket_ != kNoSocket)
        addLog("Update check: the update server did not answer in 30 seconds; the check is given up");
    endUpdateCheck();
}

LRESULT DAROder::onUpdateSocketEvent(WPARAM socket, int event, int error) {
    if (updateSocket_ == kNoSocket || socket != updateSocket_)
        return 0; // a socket of a check that has ended
    if (event == FD_CONNECT) {
        if (error) {
            onUpdateUnreachable();
            return 0;
        }
        const std::string request = updateRequest(configuredServer().host);
        // A request this short goes into an empty send buffer whole.
        if (send(updateSocket_, request.data(), static_cast<int>(request.size()), 0) !=
            static_cast<int>(request.size())) {
            addLog("Update check: the request could not be sent");
            endUpdateCheck();
        }
        return 0;
    }
    if (event != FD_READ && event != FD_CLOSE)
        return 0;
    if (error && event == FD_READ) {
        endUpdateCheck();
        MessageBoxA(mainWindow_, "Read error!", "Quorvel", MB_SYSTEMMODAL);
        return 0;
    }

    // Everything that can be read now, within the room kept for a reply.
    bool closed = event == FD_CLOSE;
    char block[kReadBlock];
    for (;;) {
        const int n = recv(updateSocket_, block, sizeof block, 0);
        if (n > 0) {
            const size_t room = kMaxUpdateReply - updateReply_.size();
            updateReply_.append(block, static_cast<size_t>(n) < room ? static_cast<size_t>(n) : room);
            if (updateReply_.size() >= kMaxUpdateReply)
                break;
            continue;
        }
        if (n == 0 || WSAGetLastError() != WSAEWOULDBLOCK)
            closed = true;
        break;
    }
    const UpdateReply reply = parseUpdateReply(updateReply_);
    const bool full = updateReply_.size() >= kMaxUpdateReply;
    const bool answered = (reply.headerComplete && !reply.success) || reply.bodyComplete;
    if (!closed && !full && !answered)
        return 0; // the rest is still on its way

    const bool asked = updateAskedByUser_;
    endUpdateCheck();
    if (!reply.success) {
        addLog("Update check: no successful reply from the update server");
        return 0;
    }
    if (reportsNewerBuild(reply)) {
        char line[80];
        formatCapped(line, sizeof line, "Update check: build %u is available", static_cast<unsigned>(*reply.build));
        addLog(line);
        if (MessageBoxA(mainWindow_, reply.message.c_str(), "Server Message",
                        MB_OKCANCEL | MB_ICONINFORMATION | MB_SYSTEMMODAL) == IDOK)
            openUpdatePage(mainWindow_);
        return 0;
    }
    addLog("Update check: no newer build");
    if (asked)
        MessageBoxA(mainWindow_, "No new version", "Quorvel", MB_ICONINFORMATION | MB_SYSTEMMODAL);
    return 0;
}
