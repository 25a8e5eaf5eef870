// The update check against the update server's double on 127.0.0.1: the
// request bytes, the replies it understands however they arrive, the boxes
// shown when the user asked and when not, a server that never answers, and a
// name lookup that never ends.
#include "e2e/e2e.h"
#include "e2e/window_answers.h"

#include "doubles/updateserver/updateserver_double.h"
#include "doubles/ymsgr/ymsgr_double.h"
#include "ui/control_ids.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

using namespace e2e;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr char kRequest[] = "GET /chkQVU.php?b=183 HTTP/1.1\r\n"
                            "Host: 127.0.0.1\r\n"
                            "Connection: close\r\n"
                            "Accept: */*\r\n"
                            "User-Agent: Mozilla/4.0\r\n"
                            "Content-Length: 0\r\n"
                            "\r\n";
// Where OK sends the user: a "ymsgr:" address, so the shell hands it to the recorder.
constexpr char kPage[] = "ymsgr:update-page";
// In no hosts file: only a name server can answer for it.
constexpr char kUnlistedHost[] = "update.quorvel.test";
constexpr unsigned kHttpPort = 80; // never reached while the name is looked up
constexpr char kUnreachable[] = "Could not reach the update server.\nPress OK to open the Quorvel web page and look for a newer version yourself.";

std::string served(const std::string &how) {
    return "request " + double_log::hex(kRequest) + "\nserved " + how + "\n";
}

void pointAtServer(unsigned port) {
    writeString(HKEY_CURRENT_USER, kSettings, "UpdateHost", "127.0.0.1");
    writeString(HKEY_CURRENT_USER, kSettings, "UpdatePage", kPage);
    writeDword(HKEY_CURRENT_USER, kSettings, "UpdatePort", port);
}

} // namespace

class UpdateCheck : public E2E {
protected:
    static void SetUpTestSuite() { ymsgr_double::registerProtocol(); }
    static void TearDownTestSuite() { ymsgr_double::unregisterProtocol(); }

    void SetUp() override {
        E2E::SetUp();
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        shellLog_ = std::string(temp) + "quorvel_update_page_" + std::to_string(GetCurrentProcessId()) + ".log";
        DeleteFileA(shellLog_.c_str());
        SetEnvironmentVariableA(ymsgr_double::kLogVariable, shellLog_.c_str());
    }
    void TearDown() override {
        app.reset();
        server.stop();
        DeleteFileA(shellLog_.c_str());
    }

    void startWithServer(unsigned port) {
        seedSettings();
        for (const char *m : {"PlayerAutoDet", "UseYM", "UseGT", "UseMSN", "UseTrillian", "UseSkype"})
            writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
        pointAtServer(port);
        startIdle(*app);
    }
    void ask() { app->command(ID_MNU_CHECKVERSION, true); }
    std::string shellOpened() const { return double_log::readShared(shellLog_); }
    bool logged(const std::string &line, size_t times = 1) const {
        return waitFor([&] { return count(app->logText(), line) >= times; });
    }

    // A new driver for each start: one knows only the windows of its own process.
    std::unique_ptr<QuorvelApp> app = std::make_unique<QuorvelApp>();
    updateserver_double::Process server;
    std::string shellLog_;
};

TEST_F(UpdateCheck, AskedChecksReadWholeRepliesHoweverTheyArrive) {
    const unsigned port = server.start("newer same older split chunked short huge notfound newer");
    ASSERT_NE(port, 0u);
    startWithServer(port);

    struct Case {
        const char *how;
        const char *caption; // nullptr: no box
        const char *text;
        int button;
    } cases[] = {
        {"newer", "Server Message", updateserver_double::kNewerText, IDOK},
        {"same", "Quorvel", "No new version", IDOK},
        {"older", "Quorvel", "No new version", IDOK},
        {"split", "Server Message", updateserver_double::kNewerText, IDCANCEL},
        {"chunked", "Server Message", updateserver_double::kNewerText, IDCANCEL},
        {"short", "Quorvel", "No new version", IDOK},  // the connection closed inside the chunk
        {"huge", "Quorvel", "No new version", IDOK},   // a first chunk beyond the room for a reply
        {"notfound", nullptr, nullptr, 0},
        {"newer", "Server Message", updateserver_double::kNewerText, IDCANCEL}, // nothing left over
    };
    std::string requests;
    for (const Case &c : cases) {
        ask();
        requests += served(c.how);
        if (c.caption) {
            MessageBoxInfo box;
            ASSERT_TRUE(app->waitMessageBox(box)) << c.how;
            EXPECT_EQ(box.caption, c.caption) << c.how;
            EXPECT_EQ(box.text, c.text) << c.how;
            ASSERT_TRUE(app->answer(box, c.button)) << c.how;
        } else {
            EXPECT_TRUE(logged("Update check: no successful reply from the update server")) << c.how;
        }
        EXPECT_TRUE(waitFor([&] { return server.received() == requests; })) << c.how << "\n" << server.received();
    }
    EXPECT_EQ(count(app->logText(), "Update check: build 184 is available"), 4u);
    MessageBoxInfo box;
    EXPECT_FALSE(app->findMessageBox(box)) << box.text;
    // Only the OK of the first Server Message opened a page: the configured one.
    EXPECT_EQ(shellOpened(), std::string(kPage) + "\n");
}

TEST_F(UpdateCheck, RefusedAndUnansweredChecksEndAndALaterOneStartsClean) {
    const unsigned refused = server.refusedPort();
    ASSERT_NE(refused, 0u);
    const unsigned port = server.start("silent newer");
    ASSERT_NE(port, 0u);
    startWithServer(refused);

    ask();
    MessageBoxInfo box;
    ASSERT_TRUE(app->waitMessageBox(box));
    EXPECT_EQ(box.caption, "Quorvel 1.51");
    EXPECT_EQ(box.text, kUnreachable);
    ASSERT_TRUE(app->answer(box, IDOK));
    EXPECT_TRUE(waitFor([&] { return shellOpened() == std::string(kPage) + "\n"; })) << shellOpened();
    EXPECT_TRUE(logged("Update check: the update server cannot be reached"));

    // The server takes the request and never answers: the check is given up after 30 s.
    writeDword(HKEY_CURRENT_USER, kSettings, "UpdatePort", port);
    ask();
    EXPECT_TRUE(waitFor([&] { return server.received() == "request " + double_log::hex(kRequest) + "\n"; }));
    EXPECT_TRUE(waitFor([&] { return count(app->logText(), "did not answer in 30 seconds") == 1; }, 45000));
    EXPECT_FALSE(app->findMessageBox(box)) << box.text;
    EXPECT_TRUE(waitFor([&] { return server.received() == served("silent"); }));

    ask();
    ASSERT_TRUE(app->waitMessageBox(box));
    EXPECT_EQ(box.caption, "Server Message");
    ASSERT_TRUE(app->answer(box, IDCANCEL));
    EXPECT_EQ(server.received(), served("silent") + served("newer"));
    EXPECT_EQ(shellOpened(), std::string(kPage) + "\n");
}

TEST_F(UpdateCheck, ChecksOnTheFirstRunShowOnlyANewerBuild) {
    struct Case {
        const char *how; // nullptr: nothing listens
        const char *line;
        const char *caption; // nullptr: no box
    } cases[] = {
        {nullptr, "Update check: the update server cannot be reached", nullptr},
        {"same", "Update check: no newer build", nullptr},
        {"newer", "Update check: build 184 is available", "Server Message"},
    };
    for (const Case &c : cases) {
        wipeProgramKeys();
        app = std::make_unique<QuorvelApp>();
        const unsigned port = c.how ? server.start(c.how) : server.refusedPort();
        ASSERT_NE(port, 0u);
        ASSERT_TRUE(app->start());
        MessageBoxInfo box;
        ASSERT_TRUE(app->waitMessageBox(box));
        ASSERT_EQ(box.text.rfind("This is the first run!", 0), 0u) << box.text;
        pointAtServer(port); // the first run has made the settings key by now
        ASSERT_TRUE(app->answer(box, IDOK));
        if (c.caption) {
            ASSERT_TRUE(app->waitMessageBox(box)) << c.line;
            EXPECT_EQ(box.caption, c.caption);
            EXPECT_EQ(box.text, updateserver_double::kNewerText);
            ASSERT_TRUE(app->answer(box, IDCANCEL));
        }
        ASSERT_TRUE(app->waitIdle());
        EXPECT_TRUE(logged(c.line)) << app->logText();
        EXPECT_FALSE(app->findMessageBox(box)) << box.text;
        if (c.how) {
            EXPECT_EQ(server.received(), served(c.how));
        }
        EXPECT_EQ(app->exitProgram(), 0);
        server.stop();
    }
    EXPECT_EQ(shellOpened(), "");
}

// Run by scripts/hanging-lookups, whose one name server never answers: the
// lookup waits there for its 30 s, and not on the window thread.
TEST_F(UpdateCheck, AHangingNameLookupLeavesTheWindowAnsweringAndExitWorking) {
    const char *queries = std::getenv("QUORVEL_LOOKUPS_LOG");
    if (!queries)
        GTEST_SKIP() << "needs the hanging lookups of scripts/hanging-lookups";
    std::string queryLog = std::string("Z:") + queries; // Wine's drive for the Unix root
    std::replace(queryLog.begin(), queryLog.end(), '/', '\\');
    startWithServer(kHttpPort);
    writeString(HKEY_CURRENT_USER, kSettings, "UpdateHost", kUnlistedHost);

    ask();
    const std::string query = std::string("query ") + kUnlistedHost + "\n";
    EXPECT_TRUE(waitFor([&] { return double_log::readShared(queryLog) == query; })) << double_log::readShared(queryLog);
    EXPECT_TRUE(answers(*app));
    EXPECT_EQ(app->exitProgram(), 0);
}
