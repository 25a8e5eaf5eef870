// The update server's double (see updateserver_double.h).
#include <winsock2.h>
#include <ws2tcpip.h>

#include "reply_text.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using updateserver_double::kNewerText;

namespace {
constexpr char kHeader[] = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n";

std::string g_log;

void logLine(const std::string &line) {
    HANDLE file = CreateFileA(g_log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::string hex(const std::string &bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        char unit[3];
        std::snprintf(unit, sizeof unit, "%02x", b);
        out += unit;
    }
    return out;
}

std::string chunk(const std::string &data, bool upper = false) {
    char size[16];
    std::snprintf(size, sizeof size, upper ? "%X" : "%x", static_cast<unsigned>(data.size()));
    return std::string(size) + "\r\n" + data + "\r\n";
}

std::string reply(const std::string &payload) {
    return kHeader + chunk(payload) + "0\r\n\r\n";
}

void sendAll(SOCKET s, const std::string &bytes, size_t packet = 0) {
    if (!packet)
        packet = bytes.size();
    for (size_t at = 0; at < bytes.size(); at += packet) {
        const std::string piece = bytes.substr(at, packet);
        if (send(s, piece.data(), static_cast<int>(piece.size()), 0) == SOCKET_ERROR)
            return;
        if (packet < bytes.size())
            Sleep(15);
    }
}

// Reads up to the blank line that ends a request, or until the client stops.
std::string readRequest(SOCKET s) {
    std::string request;
    char buf[512];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const int n = recv(s, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        request.append(buf, static_cast<size_t>(n));
    }
    return request;
}

void serve(SOCKET s, const std::string &how) {
    if (how == "newer") {
        sendAll(s, reply(std::string("184\n") + kNewerText));
    } else if (how == "same") {
        sendAll(s, reply("183\nNothing new."));
    } else if (how == "older") {
        sendAll(s, reply("182\r\nAn older build."));
    } else if (how == "split") {
        sendAll(s, reply(std::string("184\n") + kNewerText), 5);
    } else if (how == "chunked") {
        const std::string payload = std::string("184\r\n") + kNewerText; // an odd length
        const std::string body = chunk(payload, true) + chunk("abc") + chunk(std::string(0x1F, 'z')) + "0\r\n\r\n";
        sendAll(s, kHeader);
        Sleep(15);
        sendAll(s, body, 3);
    } else if (how == "short") {
        sendAll(s, std::string(kHeader) + "400\r\n184\nThe rest never comes");
    } else if (how == "huge") {
        sendAll(s, reply("184\n" + std::string(70000 - 4, 'x')));
    } else if (how == "notfound") {
        sendAll(s, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    } else if (how == "silent") {
        char buf[256];
        while (recv(s, buf, sizeof buf, 0) > 0) {
        }
    }
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3)
        return 1;
    g_log = __argv[1];
    const std::string portFile = __argv[2];
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return 1;
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    int size = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == SOCKET_ERROR ||
        listen(listener, 4) == SOCKET_ERROR ||
        getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size) == SOCKET_ERROR)
        return 1;
    const bool refuse = __argc > 3 && std::string(__argv[3]) == "--refuse";
    if (refuse)
        closesocket(listener);
    FILE *port = std::fopen(portFile.c_str(), "wb");
    if (!port)
        return 1;
    std::fprintf(port, "%u\n", ntohs(address.sin_port));
    std::fclose(port);
    if (refuse)
        return 0;

    for (int i = 3; i < __argc; ++i) {
        SOCKET s = accept(listener, nullptr, nullptr);
        if (s == INVALID_SOCKET)
            return 1;
        BOOL noDelay = TRUE;
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&noDelay), sizeof noDelay);
        logLine("request " + hex(readRequest(s)));
        serve(s, __argv[i]);
        logLine(std::string("served ") + __argv[i]);
        shutdown(s, SD_SEND);
        closesocket(s);
    }
    Sleep(INFINITE);
    return 0;
}
