// A name server that never answers, for scripts/hanging-lookups: it binds UDP
// and TCP port 53 on 127.0.0.1 (nothing listening would refuse a lookup at
// once), takes every query and lets it wait out the resolver's time-out.
// Usage: silent_nameserver LOG
//   creates LOG once both sockets are bound, then appends "query NAME" for each
//   UDP query, NAME in dotted labels; exits 1 when it cannot bind them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {
constexpr in_port_t kPort = 53;
constexpr size_t kHeaderBytes = 12; // before the question's name
constexpr unsigned char kPointer = 0xC0;
constexpr size_t kDatagram = 512;

// The question's name as dotted labels, as far as the datagram carries it.
std::string questionName(const unsigned char *bytes, size_t size) {
    std::string name;
    for (size_t at = kHeaderBytes; at < size && bytes[at] != 0 && (bytes[at] & kPointer) == 0;) {
        const size_t length = bytes[at++];
        if (at + length > size)
            break;
        if (!name.empty())
            name += '.';
        name.append(reinterpret_cast<const char *>(bytes + at), length);
        at += length;
    }
    return name;
}

int bound(int type) {
    const int s = socket(AF_INET, type, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(kPort);
    if (s >= 0 && bind(s, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
        (type != SOCK_STREAM || listen(s, SOMAXCONN) == 0))
        return s;
    std::perror("silent_nameserver: port 53");
    return -1;
}
} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LOG\n", argv[0]);
        return 2;
    }
    // TCP connections wait in the backlog, never accepted: their queries go unanswered too.
    const int tcp = bound(SOCK_STREAM);
    const int udp = bound(SOCK_DGRAM);
    if (tcp < 0 || udp < 0)
        return 1;
    FILE *log = std::fopen(argv[1], "w");
    if (!log)
        return 1;
    std::setvbuf(log, nullptr, _IOLBF, 0);
    unsigned char datagram[kDatagram];
    for (;;) {
        const ssize_t n = recv(udp, datagram, sizeof datagram, 0);
        if (n > 0)
            std::fprintf(log, "query %s\n", questionName(datagram, static_cast<size_t>(n)).c_str());
    }
}
