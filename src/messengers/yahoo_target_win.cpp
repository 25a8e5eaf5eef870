#include "messengers/yahoo_target.h"

#include "base/registry_key.h"
#include "base/com_worker_win.h"
#include "base/wide_text_win.h"
#include "messengers/yahoo_interface.h"
#include "messengers/yahoo_payload.h"

#include "yahoo_com.h"

#include <cstring>
#include <string_view>
#include <utility>

// The messenger's COM object and the pair its open method gave. Only the COM
// worker touches it, so a call still running after its wait keeps it alive.
struct YahooSession {
    UniqueCom<IYahooMessenger> messenger;
    LONG handle = 0;
    LONG value = 0;
};

// What the worker's open gives: the object, or null when none was made.
struct YahooOpening {
    std::shared_ptr<YahooSession> session;
};

namespace {

constexpr char kOpenedMessage[] = "QuorvelYahooObjectMade";

// Commands are sent with a timeout so that a hung messenger cannot freeze Quorvel.
constexpr UINT kSendTimeoutMs = 500;
// A call waits no longer than a send: the window thread serves nothing meanwhile.
constexpr DWORD kComCallTimeoutMs = 500;
// writeCustomMessage: the ID can come only from the messenger's object, which is still being made.
constexpr unsigned char kIdAwaitsObject = 0xFF;

bool isSignedIn(HWND main) {
    HWND top = FindWindowExA(main, nullptr, ym::kTopWindowClass, nullptr);
    return top && !FindWindowExA(top, nullptr, ym::kDisconnectedWindowClass, nullptr);
}

} // namespace

CYahooTarget::CYahooTarget(Hooks hooks, HWND mainWindow)
    : CMessengerTarget(kFloodLimited), com_(std::make_unique<CComWorker>()), mainWindow_(mainWindow),
      openedMessage_(RegisterWindowMessageA(kOpenedMessage)), hooks_(std::move(hooks)) {
    oleReady_ = SUCCEEDED(OleInitialize(nullptr));
}

CYahooTarget::~CYahooTarget() {
    gate_.forget();
    yahooId_.reset();
    if (enabled_ && !(hooks_.availableModeSelected && hooks_.availableModeSelected()))
        sendCommand(ym::kCmdStandardStatus);
    releaseMessenger();
    if (oleReady_)
        OleUninitialize();
}

void CYahooTarget::releaseMessenger() {
    // Released in the apartment it was made in; a stuck call holds it until it comes back.
    if (std::shared_ptr<YahooSession> session = std::move(session_))
        com_->run([session] { session->messenger.reset(); }, kComCallTimeoutMs);
}

bool CYahooTarget::connect() {
    takeOpened();
    // A COM server that hangs in a late call counts as absent until the call comes back.
    if (com_->stuck() && !opening_)
        return false;
    // A sign-out keeps the main window, so the signed-in check runs every time.
    if (window_ && IsWindow(window_) && isSignedIn(window_))
        return true;
    window_ = FindWindowA(ym::kMainWindowClass, nullptr);
    if (!window_)
        return false;
    if (!isSignedIn(window_)) {
        window_ = nullptr;
        return false;
    }
    // A messenger found anew gets a new object; until it is there only what needs none is sent.
    if (!opening_) {
        releaseMessenger();
        startOpen();
    }
    return true;
}

void CYahooTarget::startOpen() {
    if (session_ || opening_ || com_->stuck())
        return;
    auto opening = std::make_shared<YahooOpening>();
    const HWND report = mainWindow_;
    const UINT message = openedMessage_;
    // Making the object may take the system's COM machinery seconds: the window
    // thread does not wait for it, the worker reports when it is done.
    com_->run(
        [opening, report, message] {
            auto session = std::make_shared<YahooSession>();
            if (CoCreateInstance(CLSID_YahooMessenger, nullptr, CLSCTX_LOCAL_SERVER, IID_IYahooMessenger,
                                 session->messenger.put()) == S_OK &&
                session->messenger->Open(GUID_NULL, &session->handle, &session->value) == S_OK)
                opening->session = std::move(session);
            else
                session->messenger.reset(); // released before the report, in this apartment
            if (report)
                PostMessageA(report, message, 0, 0);
        },
        0);
    opening_ = std::move(opening);
}

bool CYahooTarget::takeOpened() {
    // The worker's state is read only once its call is back.
    if (!opening_ || com_->stuck())
        return false;
    std::shared_ptr<YahooSession> session = std::move(opening_->session);
    opening_.reset();
    if (!session)
        return false;
    session_ = std::move(session);
    return true;
}

bool CYahooTarget::hasComObject() {
    if (connect())
        startOpen();
    return session_ != nullptr;
}

void CYahooTarget::onOpened() {
    if (opening_ && com_->stuck()) {
        // Reported just before the worker's call returned: asked again once it has.
        PostMessageA(mainWindow_, openedMessage_, 0, 0);
        return;
    }
    takeOpened();
    if (!waiting_ || !session_)
        return;
    const Waiting waiting = std::move(*waiting_);
    waiting_.reset();
    if (!enabled_ || !connect() || !gate_.lets(waiting.text, waiting.type))
        return;
    if (waiting.type > 3)
        sendPicture(waiting.text, waiting.type);
    else if (writeCustomMessage(waiting.text.c_str(), waiting.type) == yahoo_result::kSent)
        gate_.sent(waiting.text, waiting.type);
}

unsigned char CYahooTarget::setStatus(const char *text, int type) {
    const auto t = static_cast<unsigned char>(type);
    if (!connect()) {
        gate_.forget();
        waiting_.reset();
        return yahoo_result::kAbsent;
    }
    if (!enabled_ || !gate_.lets(text, t))
        return yahoo_result::kNothingSent;
    if (t == 4 || t == 5) {
        if (session_)
            return sendPicture(text, t);
        // The messenger's window may come before its COM server: the object is
        // asked for again, and the status goes when it arrives. One it does
        // not bring is offered again next cycle.
        startOpen();
        if (opening_)
            waiting_ = Waiting{text, t};
        return yahoo_result::kAbsent;
    }
    waiting_.reset();
    if (t <= 3) {
        const unsigned char rc = writeCustomMessage(text, t);
        // Named only by the messenger's object, the user is not known yet:
        // the status goes when the object arrives.
        if (rc == kIdAwaitsObject) {
            waiting_ = Waiting{text, t};
            return yahoo_result::kAbsent;
        }
        if (rc != yahoo_result::kSent)
            return rc;
    }
    gate_.sent(text, t);
    return yahoo_result::kSent;
}

unsigned char CYahooTarget::sendPicture(const std::string &text, unsigned char type) {
    // A picture status the messenger did not take is not sent: the next cycle offers it again.
    if (!publishWithIcon(text, type))
        return yahoo_result::kAbsent;
    if (type == 4)
        PostMessageA(window_, WM_COMMAND, ym::kCmdAfterMusicStatus, 0);
    gate_.sent(text, type);
    return yahoo_result::kSent;
}

bool CYahooTarget::publishWithIcon(const std::string &text, unsigned char type) {
    // The payload's bytes are ANSI text: the messenger gets the characters they stand for.
    const std::u16string wide = utf16FromAnsi(buildPublishPayload(text, type));
    std::shared_ptr<YahooSession> session = session_;
    auto taken = std::make_shared<bool>(false);
    // A request still under way when the wait ends is delivered late: it counts as sent.
    const bool answered = com_->run(
        [session, wide, taken] {
            BSTR payload = SysAllocStringLen(reinterpret_cast<const OLECHAR *>(wide.data()),
                                             static_cast<UINT>(wide.size()));
            if (!payload)
                return;
            VARIANT in, out;
            VariantInit(&in);
            VariantInit(&out);
            in.vt = VT_BSTR;
            in.bstrVal = payload;
            *taken = SUCCEEDED(
                session->messenger->Request(session->handle, ym::kRequestPublish, &in, &out, &session->value));
            VariantClear(&out);
            VariantClear(&in);
        },
        kComCallTimeoutMs);
    return !answered || *taken;
}

unsigned char CYahooTarget::writeCustomMessage(const char *text, unsigned char type) {
    bool awaitsObject = false;
    const char *id = readId(awaitsObject);
    if (!id)
        return awaitsObject ? kIdAwaitsObject : yahoo_result::kNoId;
    char path[256];
    if (!buildCustomMsgsKey(path, sizeof path, id))
        return yahoo_result::kKeyFailed;
    {
        CRegistryKey key(path, regaccess::kWrite);
        if (!key.isOpen() && key.create(path, regaccess::kWrite) != ERROR_SUCCESS)
            return yahoo_result::kKeyFailed;
        // The messenger's own values are REG_SZ with their terminating zero.
        const auto size = static_cast<DWORD>(std::strlen(text) + 1);
        if (key.setValue(ym::kCustomMsgValue, REG_SZ, text, size) != ERROR_SUCCESS ||
            key.setValue(ym::kAwayMsgValue, REG_SZ, text, size) != ERROR_SUCCESS ||
            key.setNumber(ym::kDndValue, type == 1 ? 1 : 0) != ERROR_SUCCESS)
            return yahoo_result::kValueFailed;
    }
    sendCommand(ym::kCmdApplyCustomMessage);
    return yahoo_result::kSent;
}

void CYahooTarget::setPresence(int i) {
    // Only the ten statuses of the messenger's list: another index would be some other command.
    if (i >= 0 && i <= 9)
        sendCommand(ym::kCmdStandardStatus + static_cast<unsigned>(i));
    gate_.forget();
}

void CYahooTarget::goAvailable() {
    if (!enabled_)
        return;
    sendCommand(ym::kCmdGoAvailable);
    gate_.forget();
}

bool CYahooTarget::reachable() const {
    return FindWindowA(ym::kMainWindowClass, nullptr) != nullptr;
}

void CYahooTarget::sendCommand(unsigned id) {
    if (!connect())
        return;
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(window_, WM_COMMAND, id, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kSendTimeoutMs, &answer);
}

bool CYahooTarget::idFromMessenger(std::string &id) {
    if (!session_)
        return false;
    std::shared_ptr<YahooSession> session = session_;
    auto reply = std::make_shared<std::u16string>();
    auto answered = std::make_shared<bool>(false);
    if (!com_->run(
            [session, reply, answered] {
                VARIANT in, out;
                VariantInit(&in);
                VariantInit(&out);
                if (session->messenger->Query(session->handle, ym::kRequestUserId, &in, &out, &session->value) ==
                        S_OK &&
                    out.vt == VT_BSTR && out.bstrVal) {
                    // At most the first 100 units of the reply count, as in the ID buffer.
                    UINT units = SysStringLen(out.bstrVal);
                    if (units > ym::kUserIdBufferSize)
                        units = ym::kUserIdBufferSize;
                    reply->assign(reinterpret_cast<const char16_t *>(out.bstrVal), units);
                    *answered = true;
                }
                VariantClear(&out);
            },
            kComCallTimeoutMs) ||
        !*answered)
        return false;
    const int units = static_cast<int>(reply->size());
    const auto *wide = reinterpret_cast<const wchar_t *>(reply->data());
    int bytes = units ? WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr) : 0;
    std::string text(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_ACP, 0, wide, units, &text[0], bytes, nullptr, nullptr);
    if (text.size() >= ym::kUserIdBufferSize)
        text.resize(ym::kUserIdBufferSize - 1);
    if (auto field = yahooIdFromReply(text)) {
        id.assign(field->data(), field->size());
        return true;
    }
    return false;
}

const char *CYahooTarget::readYahooId() {
    bool awaitsObject = false;
    return readId(awaitsObject);
}

const char *CYahooTarget::readId(bool &awaitsObject) {
    connect();
    std::string id;
    LONG rc = ERROR_FILE_NOT_FOUND;
    {
        CRegistryKey key(ym::kPagerKey, regaccess::kQueryValue);
        char value[ym::kUserIdBufferSize];
        DWORD size = sizeof value;
        if (key.isOpen())
            rc = key.queryValue(ym::kUserIdValue, value, &size);
        if (rc == ERROR_SUCCESS) {
            const void *end = std::memchr(value, '\0', size);
            id.assign(value, end ? static_cast<const char *>(end) - value : size);
        }
    }
    // A value too long for the ID buffer is no ID, not a missing one.
    if (rc == ERROR_MORE_DATA)
        return nullptr;
    if (rc != ERROR_SUCCESS && (!window_ || !idFromMessenger(id))) {
        awaitsObject = window_ && !session_ && opening_;
        return nullptr;
    }
    // The ID goes into registry paths: one from outside must be a plain key name.
    if (!isUsableYahooId(id))
        return nullptr;
    yahooId_ = std::move(id);
    if (hooks_.showYahooId)
        hooks_.showYahooId(yahooId_->c_str());
    return yahooId_->c_str();
}

void CYahooTarget::setEnabled(bool on) {
    if (on) {
        enabled_ = 1;
        window_ = nullptr;
        gate_.forget();
        connect(); // the object is asked for at once, ready for the first picture status
    } else {
        enabled_ = 0;
    }
}
