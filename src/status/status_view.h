#pragma once
// The status page as the status engine sees it: what the user set there,
// read when the engine needs it, and what the engine shows there.
#include "status/clock.h"

#include <string>
#include <vector>

struct DurationFields {
    unsigned days, hours, minutes;
};

class CStatusView {
public:
    virtual ~CStatusView() = default;

    // The status box's text, at most maxChars.
    virtual std::string statusBoxText(int maxChars) const = 0;
    virtual std::string noPlayerTemplate(int maxChars) const = 0;
    virtual std::string timeUpTemplate(int maxChars) const = 0;
    virtual bool noPlayerChosen() const = 0;
    virtual bool zeroTimeChosen() const = 0;
    virtual bool webStatusChosen() const = 0;
    virtual bool randomLines() const = 0;
    virtual bool countUp() const = 0;
    virtual TargetDate targetDate() const = 0;
    virtual DurationFields duration() const = 0;

    // Adds text to the status box's list unless an entry equals it (letter case aside).
    virtual void listTemplate(const std::string &text) = 0;
    virtual void showStatusType(int type) = 0;
    virtual void showMessageLines(const std::vector<std::string> &lines) = 0;
    virtual void showMessageLine(int line) = 0;
    virtual void showRunState() = 0;
    // Locked while the clock counts to the target date.
    virtual void lockTargetDate(bool locked) = 0;
};
