#pragma once
// Fixture of the player tests that publish: quorvel.exe beside the Yahoo!
// Messenger double, a template with every music macro, and the no-player
// template for when no reader is left.
#include "e2e/e2e.h"

#include "doubles/yahoo/yahoo_double_control.h"
#include "ui/control_ids.h"

#include <string>

// What the template with every music macro gives for the twelve fields.
inline std::string everyMacroText(const std::string (&f)[12]) {
    return "D=" + f[0] + " P=" + f[1] + " S=" + f[2] + " V=" + f[3] + " T=" + f[4] + " B=" + f[5] +
           " C=" + f[6] + " F=" + f[7] + " L=" + f[8] + " Ver=" + f[9] + " N=" + f[10] + " TB=" + f[11];
}

class PlayerPublishing : public E2E {
protected:
    static constexpr char kSettings[] = "Software\\Quorvel\\Settings";
    static constexpr int kStatus = 0;
    static constexpr UINT_PTR kFloodTimer = 3;
    static constexpr char kEveryMacro[] =
        "D=%mD% P=%mP% S=%mS% V=%mV% T=%mT% B=%mB% C=%mC% F=%mF% L=%mL% Ver=%mVer% N=%mN% TB=%mTB%";
    static constexpr char kNoPlayer[] = "no player here";

    static void SetUpTestSuite() { ASSERT_TRUE(yahoo_double::registerProxy()); }

    void SetUp() override {
        E2E::SetUp();
        yahoo_double::wipeRegistry();
        seedSettings();
        for (const char *m : {"UseGT", "UseMSN", "UseTrillian", "UseSkype"})
            e2e::writeDword(HKEY_CURRENT_USER, kSettings, m, 0);
        e2e::writeString(HKEY_CURRENT_USER, kSettings, "WinampPause", "[paused]");
        e2e::writeString(HKEY_CURRENT_USER, kSettings, "WinampStop", "[stopped]");
        e2e::writeDword(HKEY_CURRENT_USER, kSettings, "NoPlayerStatusFlag", 1);
        e2e::writeString(HKEY_CURRENT_USER, kSettings, "MediaFormat2", kNoPlayer);
    }

    void TearDown() override {
        app.kill();
        messenger.stop();
        yahoo_double::wipeRegistry();
    }

    void startBoth(bool autoDetect) {
        e2e::writeDword(HKEY_CURRENT_USER, kSettings, "PlayerAutoDet", autoDetect ? 1 : 0);
        ASSERT_TRUE(messenger.start("--reg-id john"));
        startIdle(app);
    }

    HWND status(int id) const { return app.control(kStatus, id); }

    // Publishes tmpl once now, flood control kept out, and returns what the
    // messenger got. A Quorvel that stays blocked longer than any player's
    // bound gives "<blocked>".
    std::string publish(const std::string &tmpl = kEveryMacro) {
        DWORD_PTR ignored = 0;
        const auto send = [&](HWND to, UINT msg, WPARAM wParam, LPARAM lParam) {
            return SendMessageTimeoutA(to, msg, wParam, lParam, SMTO_NORMAL, 10000, &ignored) != 0;
        };
        if (!send(app.mainWindow(), WM_TIMER, kFloodTimer, 0) ||
            !send(status(ID_CMB_STATUS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(tmpl.c_str())) ||
            !send(status(ID_CMB_YICON), CB_SETCURSEL, 0, 0) ||
            !send(app.page(kStatus), WM_COMMAND, MAKEWPARAM(ID_CMB_YICON, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(status(ID_CMB_YICON))))
            return "<blocked>";
        return published();
    }

    std::string published() const {
        return yahoo_double::customMessage();
    }

    bool logHas(const std::string &line) const {
        return app.logText().find("] " + line + "\r\n") != std::string::npos;
    }

    // Auto-detection has found player id and the log says so.
    bool detected(int id, const std::string &startLine) const {
        return e2e::waitFor(
            [&] { return (startLine.empty() || logHas(startLine)) && e2e::comboSelection(status(ID_CMB_PLAYER)) == id; },
            5000);
    }

    // After the player closed: the reader is gone and the no-player template is published.
    bool noPlayerPublished() {
        return e2e::waitFor([&] { return publish() == kNoPlayer; }, 5000) &&
               e2e::comboSelection(status(ID_CMB_PLAYER)) == 0 &&
               logHas(std::string("Status set: ") + kNoPlayer);
    }

    e2e::QuorvelApp app;
    yahoo_double::Process messenger;
};
