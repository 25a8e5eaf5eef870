// The update check: one request to the update server over a non-blocking
// socket whose events come to the main window.
#include <winsock2.h>

#include "extras/update_check_win.h"

#include "base/activity_log.h"
#include "base/text.h"
#include "extras/update_reply.h"

#include <shellapi.h>

#include <string>

namespace {
constexpr UINT kGiveUpMs = 30000;
constexpr int kServerUnreachableMessage = 14;
constexpr size_t kReadBlock = 1023;
constexpr SOCKET kNoSocket = INVALID_SOCKET;
} // namespace

CUpdateCheck::CUpdateCheck(UpdateCheckHooks hooks) : hooks_(std::move(hooks)) {}

CUpdateCheck::~CUpdateCheck() {
    end();
}

void CUpdateCheck::openUpdatePage() {
    ShellExecuteA(hooks_.window, "open", hooks_.server().page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CUpdateCheck::start() {
    // A new check replaces a pending one; the user's asking holds only for a check that starts.
    const bool asked = askedByUser_;
    end();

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
    if (WSAAsyncSelect(s, hooks_.window, hooks_.socketMessage, FD_READ | FD_CONNECT | FD_CLOSE) == SOCKET_ERROR) {
        addLog("Async request failed!");
        closesocket(s);
        WSACleanup();
        return;
    }
    const UpdateServer server = hooks_.server();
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
    socket_ = s;
    askedByUser_ = asked;
    if (connect(s, reinterpret_cast<const sockaddr *>(&address), sizeof address) == SOCKET_ERROR &&
        WSAGetLastError() != WSAEWOULDBLOCK) {
        onUnreachable();
        return;
    }
    SetTimer(hooks_.window, hooks_.giveUpTimer, kGiveUpMs, nullptr);
}

void CUpdateCheck::onUnreachable() {
    const bool asked = askedByUser_;
    addLog("Update check: the update server cannot be reached");
    end();
    if (asked && hooks_.showError(kServerUnreachableMessage, MB_OKCANCEL | MB_SYSTEMMODAL) == IDOK)
        openUpdatePage();
}

// Ends the check under way, so that a later one starts clean.
void CUpdateCheck::end() {
    KillTimer(hooks_.window, hooks_.giveUpTimer);
    if (socket_ != kNoSocket) {
        WSAAsyncSelect(socket_, hooks_.window, 0, 0);
        closesocket(socket_);
        socket_ = kNoSocket;
        WSACleanup();
    }
    reply_.clear();
    reply_.shrink_to_fit();
    askedByUser_ = false;
}

void CUpdateCheck::onGiveUp() {
    if (socket_ != kNoSocket)
        addLog("Update check: the update server did not answer in 30 seconds; the check is given up");
    end();
}

LRESULT CUpdateCheck::onSocketEvent(WPARAM socket, int event, int error) {
    if (socket_ == kNoSocket || socket != socket_)
        return 0; // a socket of a check that has ended
    if (event == FD_CONNECT) {
        if (error) {
            onUnreachable();
            return 0;
        }
        const std::string request = updateRequest(hooks_.server().host);
        // A request this short goes into an empty send buffer whole.
        if (send(socket_, request.data(), static_cast<int>(request.size()), 0) !=
            static_cast<int>(request.size())) {
            addLog("Update check: the request could not be sent");
            end();
        }
        return 0;
    }
    if (event != FD_READ && event != FD_CLOSE)
        return 0;
    if (error && event == FD_READ) {
        end();
        MessageBoxA(hooks_.window, "Read error!", "Quorvel", MB_SYSTEMMODAL);
        return 0;
    }

    // Everything that can be read now, within the room kept for a reply.
    bool closed = event == FD_CLOSE;
    char block[kReadBlock];
    for (;;) {
        const int n = recv(socket_, block, sizeof block, 0);
        if (n > 0) {
            const size_t room = kMaxUpdateReply - reply_.size();
            reply_.append(block, static_cast<size_t>(n) < room ? static_cast<size_t>(n) : room);
            if (reply_.size() >= kMaxUpdateReply)
                break;
            continue;
        }
        if (n == 0 || WSAGetLastError() != WSAEWOULDBLOCK)
            closed = true;
        break;
    }
    const UpdateReply reply = parseUpdateReply(reply_);
    const bool full = reply_.size() >= kMaxUpdateReply;
    const bool answered = (reply.headerComplete && !reply.success) || reply.bodyComplete;
    if (!closed && !full && !answered)
        return 0; // the rest is still on its way

    const bool asked = askedByUser_;
    end();
    if (!reply.success) {
        addLog("Update check: no successful reply from the update server");
        return 0;
    }
    if (reportsNewerBuild(reply)) {
        char line[80];
        formatCapped(line, sizeof line, "Update check: build %u is available", static_cast<unsigned>(*reply.build));
        addLog(line);
        if (MessageBoxA(hooks_.window, reply.message.c_str(), "Server Message",
                        MB_OKCANCEL | MB_ICONINFORMATION | MB_SYSTEMMODAL) == IDOK)
            openUpdatePage();
        return 0;
    }
    addLog("Update check: no newer build");
    if (asked)
        MessageBoxA(hooks_.window, "No new version", "Quorvel", MB_ICONINFORMATION | MB_SYSTEMMODAL);
    return 0;
}
