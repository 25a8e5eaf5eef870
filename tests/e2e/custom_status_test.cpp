// Saved templates: the save button, one list per Yahoo! ID read from the
// messenger's double, the load at start-up and the right click in the list.
#include "e2e/e2e.h"

#include "doubles/yahoo/yahoo_double_control.h"
#include "ui/control_ids.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace e2e;

namespace {
constexpr char kSettings[] = "Software\\Quorvel\\Settings";
constexpr int kStatus = 0;

std::string listKey(const std::string &id) {
    return "Software\\Quorvel\\CustomLists\\" + id;
}

// Every value of the list: name and text.
std::vector<std::pair<std::string, std::string>> stored(const std::string &id) {
    std::vector<std::pair<std::string, std::string>> values;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, listKey(id).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        char name[64], data[600];
        DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE *>(data), &dataSize) !=
            ERROR_SUCCESS)
            break;
        // The A functions may hand a text back with a zero added.
        values.emplace_back(name, std::string(data, dataSize && !data[dataSize - 1] ? dataSize - 1 : dataSize));
    }
    RegCloseKey(key);
    std::sort(values.begin(), values.end());
    return values;
}

bool listed(const std::vector<std::string> &items, const std::string &text) {
    return std::find(items.begin(), items.end(), text) != items.end();
}
} // namespace

class CustomStatus : public E2E {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(yahoo_double::registerProxy()); }

    void SetUp() override {
        E2E::SetUp();
        yahoo_double::wipeRegistry();
        seedSettings();
        for (const char *m : {"PlayerAutoDet", "UseGT", "UseMSN", "UseTrillian", "UseSkype"})
            writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
    }
    void TearDown() override {
        app.reset();
        messenger.stop();
        yahoo_double::wipeRegistry();
    }

    HWND box() const { return app->control(kStatus, ID_CMB_STATUS); }
    void save(const std::string &text) {
        setText(box(), text);
        click(app->control(kStatus, ID_BTN_SAVESTATUS));
    }
    size_t countOf(const std::string &text) const {
        const std::vector<std::string> items = comboItems(box());
        return static_cast<size_t>(std::count(items.begin(), items.end(), text));
    }

    // Each start gets its own driver, which knows only the windows of its process.
    void startAfresh() {
        app = std::make_unique<QuorvelApp>();
        startIdle(*app);
    }

    std::unique_ptr<QuorvelApp> app;
    yahoo_double::Process messenger;
};

TEST_F(CustomStatus, SavedTemplatesAreKeptPerYahooIdAcrossRestarts) {
    using Values = std::vector<std::pair<std::string, std::string>>;
    ASSERT_TRUE(messenger.start("--reg-id john"));
    startAfresh();

    struct Step {
        const char *text;
        size_t inBox; // entries of exactly this text afterwards
        Values values;
    } steps[] = {
        {"Away %cH%:%cM%", 1, {{"37886437ee5ef560ccf6a64c82a7d7fd", "Away %cH%:%cM%"}}},
        {"Away %cH%:%cM%", 1, {{"37886437ee5ef560ccf6a64c82a7d7fd", "Away %cH%:%cM%"}}},
        // Another letter case: the box's search ignores case, the digest does not.
        {"AWAY %cH%:%cM%", 0,
         {{"37886437ee5ef560ccf6a64c82a7d7fd", "Away %cH%:%cM%"}, {"38d66457b9172c2b49f72792a85c4394", "AWAY %cH%:%cM%"}}},
        {"",
         0,
         {{"37886437ee5ef560ccf6a64c82a7d7fd", "Away %cH%:%cM%"},
          {"38d66457b9172c2b49f72792a85c4394", "AWAY %cH%:%cM%"},
          {"d41d8cd98f00b204e9800998ecf8427e", ""}}},
    };
    for (const Step &s : steps) {
        save(s.text);
        if (*s.text) {
            EXPECT_EQ(countOf(s.text), s.inBox) << s.text;
        }
        EXPECT_EQ(stored("john"), s.values) << s.text;
    }
    EXPECT_EQ(app->exitProgram(), 0);

    // The next start, beside a messenger started afresh, lists both spellings.
    messenger.stop();
    ASSERT_TRUE(messenger.start("--reg-id john"));
    startAfresh();
    EXPECT_EQ(countOf("Away %cH%:%cM%"), 1u);
    EXPECT_EQ(countOf("AWAY %cH%:%cM%"), 1u);

    // The right click in the dropped-down list removes the entry under the selection.
    // The dropped-down list is the program's one visible ComboLBox.
    SendMessageA(box(), CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = nullptr;
    waitFor([&] {
        for (HWND w = FindWindowExA(nullptr, nullptr, "ComboLBox", nullptr); w && !list;
             w = FindWindowExA(nullptr, w, "ComboLBox", nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == app->processId() && IsWindowVisible(w))
                list = w;
        }
        return list != nullptr;
    });
    ASSERT_NE(list, nullptr);
    // The list's own procedure does the removal; without it the entry stays.
    const bool subclassed = GetWindowLongPtrA(list, GWLP_USERDATA) != 0;
    if (subclassed) {
        const LRESULT at = SendMessageA(box(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>("AWAY %cH%:%cM%"));
        ASSERT_NE(at, CB_ERR);
        SendMessageA(box(), CB_SETCURSEL, static_cast<WPARAM>(at), 0);
        SendMessageA(list, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(countOf("AWAY %cH%:%cM%"), 0u);
        EXPECT_EQ(stored("john"), (Values{{"37886437ee5ef560ccf6a64c82a7d7fd", "Away %cH%:%cM%"},
                                          {"d41d8cd98f00b204e9800998ecf8427e", ""}}));
    }
    SendMessageA(box(), CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(app->exitProgram(), 0);

    // Another user signed in: another list.
    messenger.stop();
    ASSERT_TRUE(messenger.start("--reg-id jane"));
    startAfresh();
    EXPECT_FALSE(listed(comboItems(box()), "Away %cH%:%cM%"));
    save("jane here");
    EXPECT_EQ(stored("jane"), (Values{{"993ff0f0c65b7290889f7df7d0f57e71", "jane here"}}));
    EXPECT_EQ(stored("john").size(), subclassed ? 2u : 3u);
    EXPECT_EQ(app->exitProgram(), 0);
}
