#pragma once
// The messengers Quorvel publishes to, as one table: which targets exist, one
// status cycle's texts handed to each, the flood tick, the status page's
// standard and available modes, the messages messengers send the main window,
// and what each would get per hour. Adding a messenger takes its target's
// files and one row of the table.
#include <windows.h>

#include "messengers/messenger_names.h"
#include "messengers/messenger_target.h"
#include "messengers/msn_payload.h"
#include "messengers/send_tally.h"
#include "messengers/yahoo_target.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One cycle's status: the Yahoo! form (cut, with its type's markers), the
// whole text every other messenger gets, and the status type. Messengers
// that take Unicode get wideText, when there is one, in place of text.
struct CycleStatus {
    std::string yahooText;
    std::string text;
    int type = 0;
    std::optional<std::u16string> wideText;
};

class CMessengers {
public:
    // What the program around provides. lost: a messenger refused us or failed
    // in a way its user must hear of, with its setStatus result (0 for a
    // refusal); the program switches it off and unticks its box. It is told
    // only once the target's own call has returned.
    struct Hooks {
        std::function<void(const char *line)> log;
        std::function<void(const char *id)> showYahooId;
        std::function<bool()> availableModeSelected;
        std::function<MsnIcon()> msnIcon;
        std::function<void(MessengerName name, unsigned char result)> lost;
        // The text file output's path and the text it is left with when publishing stops.
        std::function<std::string()> textFilePath;
        std::function<std::string()> textFileStoppedText;
    };

    CMessengers();
    CMessengers(const CMessengers &) = delete;
    CMessengers &operator=(const CMessengers &) = delete;
    ~CMessengers();

    // Makes the targets kept for the whole run (Yahoo! Messenger's);
    // mainWindow receives the messengers' messages.
    void open(HWND mainWindow, Hooks hooks);
    // Destroys every target, in the table's order.
    void close();

    // On makes the messenger's target (again), off destroys it; a target kept
    // for the whole run is switched by its flag instead.
    void switchOn(MessengerName name, bool on);
    bool isOn(MessengerName name) const;
    // Switched on and reachable now.
    bool reachable(MessengerName name) const;
    // Yahoo! Messenger's target, there between open and close.
    CYahooTarget *yahoo() const;

    // Hands the status to every target; true when any of them sent.
    bool publish(const CycleStatus &status);
    void floodTick();
    void publishingStopped();
    void goAvailable();
    // Standard status i of the status page's list, with its text.
    void applyStandardStatus(int i, const std::string &text);
    void forgetLastText(MessengerName name);
    // A message to the main window: true when a target takes it, with the answer in result.
    bool onWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result);

    // The per-hour tallies of the preview: one cycle's status, and each
    // switched-on messenger's rate, in the order of kMessengerNames.
    void resetTallies();
    void tally(uint64_t ms, const CycleStatus &status);
    std::vector<std::pair<std::string, uint32_t>> rates(uint64_t ms) const;

private:
    size_t rowOf(MessengerName name) const;
    void reportRefusals();
    template <typename Call> void eachTarget(Call call);

    HWND mainWindow_ = nullptr;
    Hooks hooks_;
    std::vector<std::unique_ptr<CMessengerTarget>> targets_; // by table row
    std::vector<SendTally> tallies_;                          // by table row
    std::vector<bool> refused_;                               // by table row, until reported
    size_t inCall_;                                           // the row whose target is on the stack
};
