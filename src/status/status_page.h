#pragma once
// The status page's window code: its commands, and the page as the status
// engine reads and shows it.
#include <windows.h>

#include "base/setting_names.h"
#include "status/status_view.h"

class CSettings;

// What the template choice reads of the page: the three templates and the
// two switches between them.
inline constexpr Setting kTemplateSettings[] = {Setting::MediaFormat, Setting::MediaFormat2, Setting::MediaFormat3,
                                                Setting::NoPlayerStatusFlag, Setting::ZeroTimeStatusFlag};
class CStatusCycle;
class CStatusHost;

class CStatusPage final : public CStatusView {
public:
    // The page shows the settings model and the engine reads the settings from it.
    CStatusPage(CStatusHost &host, CSettings &settings) : host_(host), settings_(settings) {}
    CStatusPage(const CStatusPage &) = delete;
    CStatusPage &operator=(const CStatusPage &) = delete;

    // The page and the main window once they exist, and the engine they drive:
    // the engine takes the message lines the page starts with.
    void attach(HWND page, HWND mainWindow, CStatusCycle &cycle);
    // The preview's two controls beside the page's own, handed to the engine.
    void createPreview(HINSTANCE instance);
    void onCommand(int id, int code, HWND control);
    // The text of standard status i, as the messengers that take a text get it.
    std::string standardStatus(int i) const;

    std::string statusBoxText(int maxChars) const override;
    std::string noPlayerTemplate(int maxChars) const override;
    std::string timeUpTemplate(int maxChars) const override;
    bool noPlayerChosen() const override;
    bool zeroTimeChosen() const override;
    bool webStatusChosen() const override;
    bool randomLines() const override;
    bool countUp() const override;
    TargetDate targetDate() const override;
    DurationFields duration() const override;

    void listTemplate(const std::string &text) override;
    void showStatusType(int type) override;
    void showMessageLines(const std::vector<std::string> &lines) override;
    void showMessageLine(int line) override;
    void showRunState() override;
    void lockTargetDate(bool locked) override;

private:
    void showPersonalStatusGroup(int modeId);
    bool ticked(int id) const;

    CStatusHost &host_;
    CSettings &settings_;
    CStatusCycle *cycle_ = nullptr;
    HWND page_ = nullptr;
    HWND mainWindow_ = nullptr;
};
