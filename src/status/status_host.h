#pragma once
// What the status engine is handed by the program around it: the options it
// does not keep, the player reader, the messengers and the commands of the
// status page that belong to other parts. Each is asked for when it is needed.
#include <windows.h>

#include "status/cycle_timing.h"

#include <cstdint>
#include <functional>
#include <string>

class CPlayerReader;

// The options page's seconds step as it stands there.
struct SecondsStepText {
    unsigned value;
    bool isNumber;
};

class CStatusHost {
public:
    virtual ~CStatusHost() = default;

    virtual std::string datePicture() const = 0;
    virtual SecondsStepText moduloSeconds() const = 0;
    virtual CycleTiming cyclePace() const = 0;

    virtual bool hasPlayerReader() const = 0;
    // Makes the reader of the chosen player when there is none.
    virtual void createChosenPlayerReader() = 0;
    // Lends use the current reader (or null), which stays alive until use returns.
    virtual void readPlayer(const std::function<void(CPlayerReader *)> &use) = 0;

    // One cycle's texts to the messengers: whole as expanded, yahooText cut
    // and marked for Yahoo!, text for the others.
    // wideText is text in UTF-16, for the messengers that take it.
    virtual void publish(const std::string &whole, const std::string &yahooText, const std::string &text,
                         const std::u16string &wideText, int type) = 0;
    virtual void forgetYahooText() = 0;
    // Publishing stopped: outputs that show a text of their own then are told.
    virtual void publishingStopped() {}
    // The preview's per-hour tallies: a new template starts them again; each
    // cycle's texts at ms (a steady clock); the rates of the messengers switched on.
    virtual void resetTallies() = 0;
    virtual void tally(uint64_t ms, const std::string &yahooText, const std::string &text,
                       const std::u16string &wideText, int type) = 0;
    // "720/h Y! Skype; 2400/h GT MSN", or "" when no messenger is on.
    virtual std::string ratesLine(uint64_t ms) const = 0;
    // The signed-in Yahoo ID, or null.
    virtual const char *yahooId() = 0;
    virtual void showError(int n, UINT style, const char *arg) = 0;

    // Status page commands that other parts carry out.
    virtual void goAvailable() = 0;
    virtual void applyStandardStatus(int i) = 0;
    virtual void selectPlayer(int id) = 0;
    virtual void setAutoDetect(bool on) = 0;
    virtual void chooseMessageFile() = 0;
    virtual void choosePanelColour() = 0;
    virtual void showHint(HWND control, int n) = 0;
    virtual void restoreTip(HWND control, int n) = 0;
    virtual void addTip(HWND control, const char *text) = 0;
};
