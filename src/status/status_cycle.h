#pragma once
// The status engine's owner: publishing and its timers, the chosen template
// and its expansion, the status type, the %msg% lines, the clock, the live
// preview and the saved templates.
#include <windows.h>

#include "status/status_clock.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CMacroValues;
struct ExpandedStatus;
class CPlayerReader;
class CStatusHost;
class CStatusView;

class CWebStatus;

class CStatusCycle {
public:
    // webStatus: the web status plug-in, or null.
    CStatusCycle(CStatusHost &host, CStatusView &view, CWebStatus *webStatus);
    CStatusCycle(const CStatusCycle &) = delete;
    CStatusCycle &operator=(const CStatusCycle &) = delete;
    virtual ~CStatusCycle() = default;

    // The windows the timers run on: the status page and the main window.
    void attach(HWND page, HWND mainWindow);

    void startPublishing();
    void stopPublishing();
    void schimbaStatus();
    bool publishing() const { return publishing_; }
    // Tells the web status plug-in, when it is there and chosen.
    void tellWebStatus(const std::string &text, int type);
    CStatusClock &clock() { return clock_; }

    // The status type the user chose; a template's prefix chooses it too.
    void chooseStatusType(int type) { statusType_ = type; }

    // The %msg% lines: a new list has no line chosen; line -1 is none.
    void setMessageLines(std::vector<std::string> lines);
    void adoptMessageLines(std::vector<std::string> lines, int line);
    void chooseMessageLine(int line) { messageLine_ = line; }
    void nextMessageLine();
    // Rotates the lines every seconds (0 stops it).
    void setRotation(unsigned seconds);

    void buildMacroValues(CMacroValues &values, CPlayerReader *reader);
    std::string expandMacros(const std::string &tmpl);
    // The same expansion with its UTF-16 text, for the outputs that take Unicode.
    ExpandedStatus expandStatus(const std::string &tmpl);
    // A value table computed now (as for an expansion), lent to use.
    void withMacroValues(const std::function<void(CMacroValues &)> &use);

    // The live preview's two controls; null until the page has them.
    void attachPreview(HWND edit, HWND rates);
    // Asked by the one-second tick: whether the preview is due a refresh. Not
    // while publishing (the cycle refreshes it then), nor while it cannot be
    // seen; at once when it comes into view, then at the cycle's pace.
    bool previewDue();
    // One refresh while nothing publishes.
    void previewStatus();

    // Saved templates, for the signed-in Yahoo ID.
    void saveStatusToList();
    void addCustomStatus(const char *text);
    void removeCustomStatus(const char *text);
    void loadCustomStatuses(HWND comboBox);

private:
    // Whether the preview can be seen and nothing publishes.
    bool previewSeen() const;
    // The template the status cycle would expand now.
    std::string chosenTemplate() const;
    // One cycle's texts into the preview and the per-hour tallies.
    void showPreview(const std::string &tmpl, const std::string &whole, const std::string &yahooText,
                     const std::string &text, const std::u16string &wideText, int type);

    CStatusHost &host_;
    CStatusView &view_;
    CWebStatus *webStatus_;
    HWND page_ = nullptr;
    HWND mainWindow_ = nullptr;
    CStatusClock clock_;

    bool publishing_ = false;
    std::string lastStatus_;
    int statusType_ = 0; // the type list starts at "/n No Yahoo! Icon"
    std::vector<std::string> messageLines_;
    int messageLine_ = -1;

    HWND previewEdit_ = nullptr;
    HWND previewRates_ = nullptr;
    bool previewPaced_ = false; // in view and refreshed since: the next is due at previewDueTick_
    uint32_t previewDueTick_ = 0;
    std::string previewTemplate_;
    std::string previewShown_, ratesShown_; // what the two controls show
    uint64_t previewMs_ = 0; // a steady clock, carried over GetTickCount's wrap
    DWORD previewTick_ = 0;
};
