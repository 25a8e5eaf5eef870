#include "extras/update_reply.h"

#include "base/text.h"

namespace {
// The hexadecimal number at the start of text, held below 2^32.
std::optional<size_t> leadingHex(std::string_view text) {
    size_t value = 0, n = 0;
    for (; n < text.size() && hexDigit(text[n]) >= 0; ++n) {
        value = value * 16 + static_cast<size_t>(hexDigit(text[n]));
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    return n ? std::optional<size_t>(value) : std::nullopt;
}

std::optional<uint32_t> leadingDecimal(std::string_view text) {
    uint64_t value = 0;
    size_t n = 0;
    for (; n < text.size() && text[n] >= '0' && text[n] <= '9'; ++n) {
        value = value * 10 + static_cast<uint64_t>(text[n] - '0');
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    return n ? std::optional<uint32_t>(static_cast<uint32_t>(value)) : std::nullopt;
}

// "HTTP/1.1 200 OK": only the status code counts, never a "200" elsewhere.
bool isOkStatusLine(std::string_view line) {
    line = line.substr(0, line.find_last_not_of('\r') + 1);
    constexpr std::string_view kProtocol = "HTTP/", kOk = "200";
    const size_t space = line.find(' ');
    if (line.substr(0, kProtocol.size()) != kProtocol || space == std::string_view::npos)
        return false;
    const std::string_view code = line.substr(space + 1);
    return code.substr(0, kOk.size()) == kOk && (code.size() == kOk.size() || code[kOk.size()] == ' ');
}
} // namespace

std::string updateRequest(std::string_view host) {
    std::string request = "GET /chkQVU.php?b=" + std::to_string(kOwnBuild) + " HTTP/1.1\r\nHost: ";
    request.append(host);
    request += "\r\nConnection: close\r\nAccept: */*\r\nUser-Agent: Mozilla/4.0\r\nContent-Length: 0\r\n\r\n";
    return request;
}

UpdateReply parseUpdateReply(std::string_view reply) {
    UpdateReply out;
    if (reply.size() > kMaxUpdateReply)
        reply = reply.substr(0, kMaxUpdateReply);

    // The header ends at a line holding nothing but carriage returns.
    size_t at = 0, lineStart = 0;
    while (at < reply.size() && !out.headerComplete) {
        if (reply[at] == '\n') {
            const std::string_view line = reply.substr(lineStart, at - lineStart);
            if (line.find_first_not_of('\r') == std::string_view::npos)
                out.headerComplete = true;
            else if (lineStart == 0)
                out.success = isOkStatusLine(line);
            lineStart = at + 1;
        }
        ++at;
    }
    if (!out.headerComplete || !out.success)
        return out;

    const std::string_view body = reply.substr(at);
    const std::optional<size_t> chunk = leadingHex(body);
    const size_t lineEnd = body.find('\n');
    if (!chunk || lineEnd == std::string_view::npos)
        return out;
    const std::string_view rest = body.substr(lineEnd + 1);
    if (rest.size() < *chunk)
        return out; // the chunk did not arrive whole
    out.bodyComplete = true;

    const std::string_view payload = rest.substr(0, *chunk);
    const size_t payloadLineEnd = payload.find('\n');
    if (payloadLineEnd == std::string_view::npos)
        return out;
    out.build = leadingDecimal(payload);
    out.message = std::string(payload.substr(payloadLineEnd + 1));
    return out;
}

bool reportsNewerBuild(const UpdateReply &reply) {
    return reply.build && *reply.build > kOwnBuild;
}
