// The targets of Google Talk, MSN Messenger, Trillian and Skype, made and
// destroyed by their check boxes, and Skype's attach messages.
#include "base/activity_log.h"
#include "app/daroder.h"
#include "ui/control_ids.h"

void DAROder::switchMessenger(int id, bool on) {
    HWND status = pages_[kStatusPage];
    switch (id) {
    case ID_CHK_USEMSN:
        if (on)
            msn_ = std::make_unique<CMsnTarget>(GetDlgItem(status, ID_CMB_MSNICON));
        else
            msn_.reset();
        EnableWindow(GetDlgItem(status, ID_CMB_MSNICON), msn_ != nullptr);
        break;
    case ID_CHK_USEGT:
        if (on)
            googleTalk_ = std::make_unique<CGoogleTalkTarget>();
        else
            googleTalk_.reset();
        break;
    case ID_CHK_USETRILLIAN:
        if (on)
            trillian_ = std::make_unique<CTrillianTarget>();
        else
            trillian_.reset();
        break;
    case ID_CHK_USESKYPE:
        if (on) {
            CSkypeTarget::Hooks hooks;
            hooks.log = [](const char *line) { addLog(line); };
            hooks.availableModeSelected = [this] {
                return IsDlgButtonChecked(pages_[kStatusPage], ID_RAD_AVAILABLE) == BST_CHECKED;
            };
            skype_ = std::make_unique<CSkypeTarget>(mainWindow_, std::move(hooks));
        } else {
            skype_.reset();
        }
        break;
    }
}

bool DAROder::onSkypeAttach(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    if (!skype_ || msg != skype_->attachMessage())
        return false;
    if (inSkypeCall_) {
        // A refusal would destroy the target under its own call: taken up once that returns.
        PostMessageA(mainWindow_, msg, wParam, lParam);
        result = 1;
        return true;
    }
    // Nothing may touch the target after this call: a refusal destroys it.
    result = skype_->onApiAttach(lParam, wParam);
    return true;
}
