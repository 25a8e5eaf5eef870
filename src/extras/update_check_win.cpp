// The update check: one request to the update server over a non-blocking
// socket whose events come to the main window.
#include <winsock2.h>

#include "extras/update_check_win.h"

#include "base/activity_log.h"
#include "base/text.h"
#include "extras/update_reply.h"

#include <shellapi.h>

#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {
constexpr UINT kGiveUpMs = 30000;
constexpr int kServerUnreachableMessage = 14;
constexpr size_t kReadBlock = 1023;
constexpr SOCKET kNoSocket = INVALID_SOCKET;
constexpr int kLookupAnswer = 0; // the event number of the lookup's answer: no socket event has it
} // namespace

// Shared with the lookup's thread, which may outlive the check that started it.
struct CUpdateCheck::Lookup {
    std::mutex mutex;
    std::string host;
    bool found = false;
    in_addr address = {};
};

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
    winsock_ = true;
    // A name lookup can take as long as the network makes it: never on the window thread.
    auto lookup = std::make_shared<Lookup>();
    lookup->host = hooks_.server().host;
    const HWND window = hooks_.window;
    const UINT message = hooks_.socketMessage;
    const WPARAM number = ++lookupNumber_;
    std::thread([lookup, window, message, number] {
        WSADATA threadData;
        if (WSAStartup(MAKEWORD(1, 1), &threadData) == 0) {
            const hostent *host = gethostbyname(lookup->host.c_str());
            if (host && host->h_addrtype == AF_INET && host->h_addr_list && host->h_addr_list[0]) {
                std::lock_guard<std::mutex> lock(lookup->mutex);
                std::memcpy(&lookup->address, host->h_addr_list[0], sizeof lookup->address);
                lookup->found = true;
            }
            WSACleanup();
        }
        PostMessageA(window, message, number, WSAMAKESELECTREPLY(kLookupAnswer, 0));
    }).detach();
    lookup_ = std::move(lookup);
    askedByUser_ = asked;
    SetTimer(hooks_.window, hooks_.giveUpTimer, kGiveUpMs, nullptr);
}

void CUpdateCheck::onResolved(WPARAM number) {
    if (!lookup_ || number != lookupNumber_)
        return; // a lookup of a check that has ended
    in_addr resolved;
    bool found;
    {
        std::lock_guard<std::mutex> lock(lookup_->mutex);
        found = lookup_->found;
        resolved = lookup_->address;
    }
    lookup_.reset();
    if (!found) {
        end();
        return;
    }
    const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET) {
        addLog("Invalid socket");
        end();
        return;
    }
    // FD_CLOSE too: the reply is read until the server closes the connection.
    if (WSAAsyncSelect(s, hooks_.window, hooks_.socketMessage, FD_READ | FD_CONNECT | FD_CLOSE) == SOCKET_ERROR) {
        addLog("Async request failed!");
        closesocket(s);
        end();
        return;
    }
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(hooks_.server().port);
    address.sin_addr = resolved;
    socket_ = s;
    if (connect(s, reinterpret_cast<const sockaddr *>(&address), sizeof address) == SOCKET_ERROR &&
        WSAGetLastError() != WSAEWOULDBLOCK)
        onUnreachable();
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
    lookup_.reset(); // its thread ends by itself; its answer is ignored
    if (socket_ != kNoSocket) {
        WSAAsyncSelect(socket_, hooks_.window, 0, 0);
        closesocket(socket_);
        socket_ = kNoSocket;
    }
    if (winsock_) {
        winsock_ = false;
        WSACleanup();
    }
    reply_.clear();
    reply_.shrink_to_fit();
    askedByUser_ = false;
}

void CUpdateCheck::onGiveUp() {
    if (socket_ != kNoSocket || lookup_)
        addLog("Update check: the update server did not answer in 30 seconds; the check is given up");
    end();
}

LRESULT CUpdateCheck::onSocketEvent(WPARAM socket, int event, int error) {
    if (event == kLookupAnswer) {
        onResolved(socket);
        return 0;
    }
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
