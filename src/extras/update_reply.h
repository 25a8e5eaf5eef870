#pragma once
// The update check's bytes: the request sent to the update server and the
// reading of its reply. The reply is read whole, however it was split across
// packets, and only within the bytes that arrived.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr uint32_t kOwnBuild = 183;
// Room the program keeps for a reply; what comes after is not read.
constexpr size_t kMaxUpdateReply = 60000;

// "GET /chkQVU.php?b=183 HTTP/1.1" and its headers, CRLF lines, a blank line
// at the end, no terminating zero.
std::string updateRequest(std::string_view host);

struct UpdateReply {
    bool headerComplete = false;
    bool success = false;         // the status line, the header's first line, carries code 200
    bool bodyComplete = false;    // the first chunk arrived whole
    std::optional<uint32_t> build; // the server's build, when the payload has one
    std::string message;          // the payload after its first line feed
};

// Reads what has arrived so far. A reply whose first chunk is not complete,
// or whose payload has no line feed or no number, has no build.
UpdateReply parseUpdateReply(std::string_view reply);

// Whether the server reports a build newer than ours.
bool reportsNewerBuild(const UpdateReply &reply);
