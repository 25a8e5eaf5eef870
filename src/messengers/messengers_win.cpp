#include "messengers/messengers.h"

#include "messengers/google_talk_target.h"
#include "messengers/msn_target.h"
#include "messengers/skype_target.h"
#include "messengers/text_file_target.h"
#include "messengers/trillian_target.h"
#include "messengers/yahoo_target.h"

#include "base/unicode_text.h"
#include "base/wide_text_win.h"

namespace {

// What a target is made with.
struct TargetContext {
    HWND mainWindow;
    const CMessengers::Hooks &hooks;
    std::function<void()> refused;
};

struct MessengerRow {
    MessengerName name;
    const char *rateLabel;  // in the preview's rates line
    bool floodLimited;      // as its target is, for its tally
    bool lasting;           // made at open and kept: switched by its flag
    bool yahooForm;         // gets the status cut, with its type's markers
    bool unicode;           // takes the status in UTF-16
    std::unique_ptr<CMessengerTarget> (*make)(const TargetContext &);
};

// In the order of publishing and of destruction.
const MessengerRow kMessengers[] = {
    {kYahooName, "Y!", CYahooTarget::kFloodLimited, true, true, false,
     [](const TargetContext &c) -> std::unique_ptr<CMessengerTarget> {
         return std::make_unique<CYahooTarget>(CYahooTarget::Hooks{c.hooks.showYahooId, c.hooks.availableModeSelected},
                                               c.mainWindow);
     }},
    {kGoogleTalkName, "GT", CGoogleTalkTarget::kFloodLimited, false, false, false,
     [](const TargetContext &) -> std::unique_ptr<CMessengerTarget> { return std::make_unique<CGoogleTalkTarget>(); }},
    {kMsnName, "MSN", CMsnTarget::kFloodLimited, false, false, true,
     [](const TargetContext &c) -> std::unique_ptr<CMessengerTarget> {
         return std::make_unique<CMsnTarget>(c.hooks.msnIcon);
     }},
    {kTrillianName, "Trillian", CTrillianTarget::kFloodLimited, false, false, false,
     [](const TargetContext &) -> std::unique_ptr<CMessengerTarget> { return std::make_unique<CTrillianTarget>(); }},
    {kSkypeName, "Skype", CSkypeTarget::kFloodLimited, false, false, true,
     [](const TargetContext &c) -> std::unique_ptr<CMessengerTarget> {
         return std::make_unique<CSkypeTarget>(
             c.mainWindow, CSkypeTarget::Hooks{c.hooks.log, c.hooks.availableModeSelected, c.refused});
     }},
    {kTextFileName, "File", CTextFileTarget::kFloodLimited, false, false, true,
     [](const TargetContext &c) -> std::unique_ptr<CMessengerTarget> {
         return std::make_unique<CTextFileTarget>(
             CTextFileTarget::Hooks{c.hooks.textFilePath, c.hooks.textFileStoppedText, c.hooks.log});
     }},
};
constexpr size_t kRows = sizeof kMessengers / sizeof kMessengers[0];
static_assert(kRows == kMessengerCount, "one row per messenger");
constexpr size_t kNoRow = kRows;

// Marks the row whose target is on the stack, however the call ends.
class InCall {
public:
    InCall(size_t &slot, size_t row) : slot_(slot), previous_(slot) { slot_ = row; }
    InCall(const InCall &) = delete;
    InCall &operator=(const InCall &) = delete;
    ~InCall() { slot_ = previous_; }

private:
    size_t &slot_;
    size_t previous_;
};

} // namespace

CMessengers::CMessengers() : targets_(kRows), refused_(kRows), inCall_(kNoRow) {
    for (const MessengerRow &row : kMessengers)
        tallies_.emplace_back(row.floodLimited);
}

CMessengers::~CMessengers() {
    close();
}

void CMessengers::open(HWND mainWindow, Hooks hooks) {
    mainWindow_ = mainWindow;
    hooks_ = std::move(hooks);
    for (size_t i = 0; i < kRows; ++i)
        if (kMessengers[i].lasting)
            switchOn(kMessengers[i].name, false);
}

void CMessengers::close() {
    for (std::unique_ptr<CMessengerTarget> &target : targets_)
        target.reset();
}

size_t CMessengers::rowOf(MessengerName name) const {
    for (size_t i = 0; i < kRows; ++i)
        if (kMessengers[i].name == name)
            return i;
    return kNoRow;
}

void CMessengers::switchOn(MessengerName name, bool on) {
    const size_t i = rowOf(name);
    if (i == kNoRow)
        return;
    const MessengerRow &row = kMessengers[i];
    const TargetContext context{mainWindow_, hooks_, [this, i] { refused_[i] = true; }};
    if (row.lasting) {
        if (!targets_[i])
            targets_[i] = row.make(context);
        targets_[i]->setEnabled(on);
    } else if (on) {
        targets_[i] = row.make(context);
    } else {
        targets_[i].reset();
    }
}

bool CMessengers::isOn(MessengerName name) const {
    const size_t i = rowOf(name);
    return i != kNoRow && targets_[i] && targets_[i]->isEnabled();
}

bool CMessengers::reachable(MessengerName name) const {
    return isOn(name) && targets_[rowOf(name)]->reachable();
}

CYahooTarget *CMessengers::yahoo() const {
    return static_cast<CYahooTarget *>(targets_[rowOf(kYahooName)].get());
}

template <typename Call> void CMessengers::eachTarget(Call call) {
    // A target may go while another is called (a refusal answered meanwhile): each is looked up anew.
    for (size_t i = 0; i < kRows; ++i) {
        if (CMessengerTarget *target = targets_[i].get()) {
            const InCall inCall(inCall_, i);
            call(i, *target);
        }
    }
    reportRefusals();
}

bool CMessengers::publish(const CycleStatus &status) {
    bool anySent = false;
    for (size_t i = 0; i < kRows; ++i) {
        CMessengerTarget *target = targets_[i].get();
        if (!target)
            continue;
        unsigned char result;
        {
            const InCall inCall(inCall_, i);
            const MessengerRow &row = kMessengers[i];
            const std::string &text = row.yahooForm ? status.yahooText : status.text;
            result = row.unicode && status.wideText ? target->setUnicodeStatus(text.c_str(), *status.wideText, status.type)
                                                    : target->setStatus(text.c_str(), status.type);
        }
        if (result == target_result::kSent)
            anySent = true;
        else if (result > target_result::kNothingSent && hooks_.lost)
            hooks_.lost(kMessengers[i].name, result);
    }
    reportRefusals();
    return anySent;
}

void CMessengers::floodTick() {
    eachTarget([](size_t, CMessengerTarget &target) { target.floodTick(false); });
}

void CMessengers::publishingStopped() {
    eachTarget([](size_t, CMessengerTarget &target) { target.publishingStopped(); });
}

void CMessengers::goAvailable() {
    eachTarget([](size_t, CMessengerTarget &target) { target.goAvailable(); });
}

void CMessengers::applyStandardStatus(int i, const std::string &text) {
    eachTarget([&](size_t, CMessengerTarget &target) { target.applyStandardStatus(i, text.c_str()); });
}

void CMessengers::forgetLastText(MessengerName name) {
    const size_t i = rowOf(name);
    if (i != kNoRow && targets_[i])
        targets_[i]->forgetLastText();
}

bool CMessengers::onWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    for (size_t i = 0; i < kRows; ++i) {
        CMessengerTarget *target = targets_[i].get();
        if (!target || !target->takesMessage(msg))
            continue;
        if (inCall_ == i) {
            // What it sets off could end the target under its own call: taken up once that returns.
            PostMessageA(mainWindow_, msg, wParam, lParam);
            result = 1;
            return true;
        }
        {
            const InCall inCall(inCall_, i);
            result = target->onMessage(msg, wParam, lParam);
        }
        reportRefusals();
        return true;
    }
    return false;
}

void CMessengers::reportRefusals() {
    for (size_t i = 0; i < kRows; ++i) {
        if (!refused_[i])
            continue;
        refused_[i] = false;
        if (hooks_.lost)
            hooks_.lost(kMessengers[i].name, 0);
    }
}

void CMessengers::resetTallies() {
    for (SendTally &tally : tallies_)
        tally.reset();
}

void CMessengers::tally(uint64_t ms, const CycleStatus &status) {
    // A Unicode messenger sees a change wherever the wide text changes.
    const std::string wide =
        utf8FromUtf16(status.wideText ? *status.wideText : utf16FromAnsi(status.text), SIZE_MAX);
    for (size_t i = 0; i < kRows; ++i) {
        const MessengerRow &row = kMessengers[i];
        tallies_[i].cycle(ms, row.unicode ? wide : row.yahooForm ? status.yahooText : status.text, status.type);
    }
}

std::vector<std::pair<std::string, uint32_t>> CMessengers::rates(uint64_t ms) const {
    std::vector<std::pair<std::string, uint32_t>> rates;
    for (size_t n = 0; n < kMessengerCount; ++n) {
        const auto name = static_cast<MessengerName>(n);
        if (isOn(name))
            rates.emplace_back(kMessengers[rowOf(name)].rateLabel, tallies_[rowOf(name)].perHour(ms));
    }
    return rates;
}
