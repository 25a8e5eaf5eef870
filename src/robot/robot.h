#pragma once
// Dader, the auto-answer robot: its answer rules in Software\Quorvel\Dader,
// the Quick PM counts in Software\Quorvel\QuickPM, the buzzOff texts and the
// accessibility library the watcher reads conversations through.
#include <windows.h>

#include "base/handles.h"
#include "robot/answers.h"
#include "robot/conversation.h"
#include "robot/quick_pm.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr char kDaderKey[] = "Software\\Quorvel\\Dader";
constexpr char kQuickPmKey[] = "Software\\Quorvel\\QuickPM";
constexpr char kBuzzOffFile[] = "buzzOff.txt";
constexpr char kSendImAddress[] = "ymsgr:sendIM?%s";

class CRobot {
public:
    // answerList: the robot page's ID_LST_ANSWERS; quickPmMenu: the "Quick Y!PM" popup.
    CRobot(HWND answerList, HMENU quickPmMenu);
    CRobot(const CRobot &) = delete;
    CRobot &operator=(const CRobot &) = delete;
    virtual ~CRobot();

    bool robotOn() const { return robotOn_; }
    void setRobotOn(bool on) { robotOn_ = on; }
    uint16_t replyCount() const { return replyCount_; }
    uint16_t countReply() { return ++replyCount_; }
    CSeenWindows &seenWindows() { return seenWindows_; }
    const CAnswerList &answers() const { return answers_; }
    HMODULE accessibilityLibrary() const { return accessibilityLibrary_.get(); }
    // One buzzOff text drawn at random; empty when none are loaded.
    std::string drawBuzzOff() const;

    // False when the name is refused or the rule cannot be made.
    bool addAnswer(const std::string &name);
    void saveAnswer(const std::string &name, bool enabled, const std::string &answer,
                    const std::string &answerBuzz, const std::string &answerTarget);
    // Removes the rule shown as list item index (never "<general>", item 0).
    void stergeUser(size_t listIndex);
    void refreshAnswerList();
    // The robot page's list, once the page is made: it shows the rules from then on.
    void attachAnswerList(HWND answerList) {
        answerList_ = answerList;
        refreshAnswerList();
    }
    void loadBuzzOff();

    // Counts a conversation with id, or with null only rebuilds the menu.
    void updateQuickPm(const char *id);
    // The ID behind Quick PM command 500 + i, or null.
    const char *quickPmId(size_t i) const;

private:
    bool loadQuickPm();
    bool loadAnswers();

    CQuickPmList quickPm_;
    bool robotOn_ = false;
    uint16_t replyCount_ = 0;
    CSeenWindows seenWindows_;
    CAnswerList answers_;
    std::vector<std::string> buzzOffTexts_;
    UniqueModule accessibilityLibrary_;

    HWND answerList_;
    HMENU quickPmMenu_;
    bool comReady_ = false;
};
