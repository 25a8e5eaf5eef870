#pragma once
// Publishes the status in Yahoo! Messenger, driven from outside through its
// windows, its custom-message registry values and its local COM server.
#include <windows.h>

#include "base/handles.h"
#include "messengers/messenger_target.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CComWorker;
struct YahooSession;
struct YahooOpening;

// Results of CYahooTarget::setStatus.
namespace yahoo_result {
constexpr unsigned char kSent = 0;
constexpr unsigned char kAbsent = 1;       // not running, or nobody signed in
constexpr unsigned char kNothingSent = 2;  // disabled, unchanged or held back by flood control
constexpr unsigned char kKeyFailed = 3;    // Custom Msgs key cannot be opened or created
constexpr unsigned char kValueFailed = 4;  // a Custom Msgs value cannot be written
constexpr unsigned char kNoId = 5;         // no usable Yahoo ID
} // namespace yahoo_result

class CYahooTarget : public CMessengerTarget {
public:
    // What the owner shows or knows: each ID read goes to status bar part 0,
    // and at exit "Available" is restored unless the available mode is chosen.
    struct Hooks {
        std::function<void(const char *id)> showYahooId;
        std::function<bool()> availableModeSelected;
    };

    // After three quick sends, one per flood tick.
    static constexpr bool kFloodLimited = true;

    // mainWindow: told by a posted message when the messenger's COM object,
    // made on the worker, is there.
    explicit CYahooTarget(Hooks hooks = {}, HWND mainWindow = nullptr);
    ~CYahooTarget() override;

    // text: single-byte, NUL-terminated; type: status type 0 to 5. Results in yahoo_result.
    unsigned char setStatus(const char *text, int type) override;
    // The standard status goes by its number; even while switched off.
    void applyStandardStatus(int i, const char *) override { setPresence(i); }
    // Only while switched on.
    void goAvailable() override;
    bool reachable() const override;
    // Standard status i (0 to 9) of the messenger's list.
    void setPresence(int i);
    void sendCommand(unsigned id);
    // The signed-in ID, owned by the target until the next call, or null.
    const char *readYahooId();
    // The ID of the last successful readYahooId, or null.
    const char *yahooId() const { return yahooId_ ? yahooId_->c_str() : nullptr; }
    void setEnabled(bool on) override;
    bool isEnabled() const override { return enabled_ != 0; }
    bool takesMessage(unsigned msg) const override { return msg == openedMessage_; }
    std::intptr_t onMessage(unsigned, std::uintptr_t, std::intptr_t) override {
        onOpened();
        return 0;
    }
    // Connects when it can and asks for the messenger's COM object while it
    // is not there; whether it is there now.
    bool hasComObject();

private:
    // A status held until the COM object arrives.
    struct Waiting {
        std::string text;
        unsigned char type;
    };

    bool connect();
    void startOpen();
    bool takeOpened();
    void onOpened();
    void releaseMessenger();
    unsigned char sendPicture(const std::string &text, unsigned char type);
    bool publishWithIcon(const std::string &text, unsigned char type);
    unsigned char writeCustomMessage(const char *text, unsigned char type);
    // readYahooId, telling whether a null came only because the object is still being made.
    const char *readId(bool &awaitsObject);
    bool idFromMessenger(std::string &id);

    // Every call into the messenger's COM server goes through the worker.
    std::unique_ptr<CComWorker> com_;
    std::shared_ptr<YahooSession> session_;
    std::shared_ptr<YahooOpening> opening_; // the object being made on the worker
    std::optional<Waiting> waiting_;
    HWND mainWindow_;
    UINT openedMessage_;
    HWND window_ = nullptr;
    unsigned char enabled_ = 0;
    std::optional<std::string> yahooId_;
    Hooks hooks_;
    bool oleReady_ = false;
};
