#pragma once
// The robot as the program runs it: the rules (CRobot), the once-a-second
// watcher, the robot page and the robot's menu commands. What it needs of the
// rest of the program comes through RobotHooks, given by the composition root.
#include <windows.h>

#include <commdlg.h>

#include "base/handles.h"
#include "robot/answer_pace.h"
#include "robot/conversation_reads_win.h"
#include "robot/reply.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CTopWindows;

class CRobot;
struct AnswerRecord;

// How an answered window is left; read at the moment of answering.
struct ReplyChoices {
    bool closeBuzz = false;        // close a window whose conversation began with a buzz
    bool closeAll = false;         // close every window answered
    bool minimiseAnswered = false; // minimise an answered window that stays open
};

struct RobotHooks {
    std::function<ReplyChoices()> replyChoices;
    StatusExpansion expandStatus;           // the status macros of a reply
    std::function<const char *()> signedInId; // the signed-in Yahoo ID, or null
    std::function<void(const std::string &)> showReplyCount; // "%d auto-replies"
    std::function<uint32_t()> answerPaceSeconds; // how soon a sender is answered again; 0: every time
    // The program's file dialogs, for the robot list's export and import.
    std::function<BOOL(OPENFILENAMEA &)> openFileDialog;
    std::function<BOOL(OPENFILENAMEA &)> saveFileDialog;
    // The desktop's windows, listed once for the whole one-second tick; null
    // has each pass list them itself.
    CTopWindows *windows = nullptr;
};

class CRobotController {
public:
    // Makes the robot (its rules fill the page's answer list) for the main
    // window, whose menu bar holds the robot and Quick PM popups.
    CRobotController(HWND mainWindow, HWND robotPage, RobotHooks hooks);
    CRobotController(const CRobotController &) = delete;
    CRobotController &operator=(const CRobotController &) = delete;
    virtual ~CRobotController();

    // One pass over the open conversation windows.
    void watchConversations();

    // The robot page's commands, list notifications and edit colours; the
    // colour brush goes when the page is destroyed.
    void onPageCommand(int id, int code, HWND control);
    LRESULT onPageNotify(const NMHDR *nm);
    bool pageColour(HWND control, HDC dc, LRESULT &brush);
    void releasePageBrushes();

    // The robot's menu commands (307-311) and Quick PM (500-519).
    void onCommand(int id);

    // The robot page got its controls (it is made on its first show): they show the rules and the robot's state.
    void pageBuilt();
    void setRobotEnabled(bool on);

    // Ctrl+Shift+P: whether a window the robot closes first gets the alert.
    void toggleAlert() { alertOn_ = !alertOn_; }
    bool alertOn() const { return alertOn_; }

private:
    // A conversation the watcher reads, kept while its text is on the way.
    struct Examined {
        HWND window;
        HWND input;
        std::string title;
        ComposedReply composed;
    };
    bool finishPendingRead();
    void answer(const Examined &conversation, const std::string &text);

    void showAnswer(const AnswerRecord *record);
    void checkMissedPm(HWND closedPms);
    void listClosedPm(const std::string &id);
    void exportRobotList();
    void importRobotList();

    HWND mainWindow_;
    HWND page_;
    RobotHooks hooks_;
    std::unique_ptr<CRobot> robot_;
    bool alertOn_ = true;
    CConversationReads reads_;
    std::optional<Examined> reading_; // waiting for its text on a later pass
    CAnswerPace answerPace_;
    std::vector<std::string> unlistedClosedPms_; // closed before the page had its list
    UniqueBrush whiteBrush_; // background of the answer name and target edits
};
