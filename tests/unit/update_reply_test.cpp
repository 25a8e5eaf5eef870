#include "extras/update_reply.h"

#include <gtest/gtest.h>

#include <string>

TEST(UpdateRequest, ExactBytes) {
    EXPECT_EQ(updateRequest("updates.example"),
              "GET /chkQVU.php?b=183 HTTP/1.1\r\nHost: updates.example\r\nConnection: close\r\nAccept: */*\r\n"
              "User-Agent: Mozilla/4.0\r\nContent-Length: 0\r\n\r\n");
}

TEST(UpdateReply, Table) {
    const std::string ok = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    struct Case {
        std::string reply;
        bool success, complete;
        std::optional<uint32_t> build;
        const char *message;
        bool newer;
    } cases[] = {
        {ok + "e\r\n184\nNew build!\r\n0\r\n\r\n", true, true, 184u, "New build!", true},
        {ok + "a\r\n184\r\nHello\r\n0\r\n\r\n", true, true, 184u, "Hello", true},
        {ok + "4\r\n183\n\r\n", true, true, 183u, "", false},
        {ok + "3\r\n150\r\n", true, true, std::nullopt, "", false},           // no line feed in the payload
        {ok + "20\r\n184\nshort", true, false, std::nullopt, "", false},      // chunk larger than what arrived
        {ok + "zz\r\n184\nx\r\n", true, false, std::nullopt, "", false},      // malformed size
        {ok + "5\r\nabc\nd\r\n", true, true, std::nullopt, "d", false},       // no number
        {ok + "d\r\n99999999999\nx", true, true, std::nullopt, "x", false},   // number past 32 bits
        {ok + "ffffffffff\r\n184\nx", true, false, std::nullopt, "", false},  // size past 32 bits
        {"HTTP/1.1 404 Not Found\r\n\r\n5\r\n184\nx", false, false, std::nullopt, "", false},
        {"HTTP/1.1 200 OK\r\nX: y", true, false, std::nullopt, "", false},    // header not complete
        {"", false, false, std::nullopt, "", false},
    };
    for (const Case &c : cases) {
        const UpdateReply r = parseUpdateReply(c.reply);
        EXPECT_EQ(r.success, c.success) << c.reply;
        EXPECT_EQ(r.bodyComplete, c.complete) << c.reply;
        EXPECT_EQ(r.build, c.build) << c.reply;
        EXPECT_EQ(r.message, c.message) << c.reply;
        EXPECT_EQ(reportsNewerBuild(r), c.newer) << c.reply;
    }
}

TEST(UpdateReply, OnlyTheStatusCodeCounts) {
    const std::string body = "\r\n5\r\n184\nx\r\n";
    struct Case {
        std::string header;
        bool success;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\n", true},
        {"HTTP/1.0 200 OK\r\n", true},
        {"HTTP/1.1 200\r\n", true},
        {"HTTP/1.1 200 OK\n", true},
        {"HTTP/1.1 200 OK\r\r\n", true},
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 200\r\n", false},
        {"HTTP/1.1 302 Found\r\nLocation: http://x/200\r\n", false},
        {"HTTP/1.1 500 Error 200\r\n", false},
        {"HTTP/1.1 2000 OK\r\n", false},
        {"HTTP/1.1 201 Created\r\n", false},
        {"HTTP/1.1 0200 OK\r\n", false},
        {"HTTP/1.1200 OK\r\n", false},
        {"X-Id: 200\r\nHTTP/1.1 200 OK\r\n", false},
        {"200 OK\r\n", false},
        {"http/1.1 200 OK\r\n", false},
    };
    for (const Case &c : cases) {
        const UpdateReply r = parseUpdateReply(c.header + body);
        EXPECT_TRUE(r.headerComplete) << c.header;
        EXPECT_EQ(r.success, c.success) << c.header;
        EXPECT_EQ(reportsNewerBuild(r), c.success) << c.header;
    }
}

TEST(UpdateReply, ReadsOnlyTheFirst60000Bytes) {
    const std::string head = "HTTP/1.1 200 OK\r\n\r\n";
    std::string body = "ea60\r\n184\n" + std::string(60000, 'x');
    const UpdateReply r = parseUpdateReply(head + body);
    EXPECT_FALSE(r.bodyComplete) << "the chunk runs past what is kept";
    EXPECT_FALSE(reportsNewerBuild(r));
}
