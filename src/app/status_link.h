#pragma once
// What the status engine is handed by the main object, until the settings
// live apart from the controls: the options page's values, the player
// reader, the messengers and the status page commands of other parts.
#include "status/status_host.h"

class DAROder;

class CStatusLink final : public CStatusHost {
public:
    explicit CStatusLink(DAROder &main) : main_(main) {}
    CStatusLink(const CStatusLink &) = delete;
    CStatusLink &operator=(const CStatusLink &) = delete;

    std::string datePicture() const override;
    SecondsStepText moduloSeconds() const override;
    CycleTiming cyclePace() const override;
    bool hasPlayerReader() const override;
    void createChosenPlayerReader() override;
    void readPlayer(const std::function<void(CPlayerReader *)> &use) override;
    void publish(const std::string &whole, const std::string &yahooText, const std::string &text,
                 const std::u16string &wideText, int type) override;
    void forgetYahooText() override;
    void publishingStopped() override;
    void resetTallies() override;
    void tally(uint64_t ms, const std::string &yahooText, const std::string &text, const std::u16string &wideText,
               int type) override;
    std::string ratesLine(uint64_t ms) const override;
    const char *yahooId() override;
    void showError(int n, UINT style, const char *arg) override;
    void goAvailable() override;
    void applyStandardStatus(int i) override;
    void selectPlayer(int id) override;
    void setAutoDetect(bool on) override;
    void chooseMessageFile() override;
    void choosePanelColour() override;
    void showHint(HWND control, int n) override;
    void restoreTip(HWND control, int n) override;
    void addTip(HWND control, const char *text) override;

private:
    DAROder &main_;
};
