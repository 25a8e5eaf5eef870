// The media session double: the session manager's activation factory, its
// manager and sessions, every answer read from the script on each call.
#include "doubles/mediasession/media_session_script.h"
#include "players/media_session_winrt_win.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Session {
    std::wstring app, title, artist, album;
    int32_t status = 4;
    int64_t start = 0, end = 0, position = 0; // ms
    bool stall = false;
};
struct Script {
    DWORD hangMs = 0;
    int current = -1;
    std::vector<Session> sessions;
};

std::wstring wide(const std::string &utf8) {
    std::wstring text(utf8.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &text[0],
                                      static_cast<int>(text.size()));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

Script readScript() {
    Script script;
    HANDLE file = CreateFileA(media_session_double::scriptPath().c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return script;
    std::string text;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(file, buf, sizeof buf, &got, nullptr) && got > 0)
        text.append(buf, got);
    CloseHandle(file);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        const long long number = std::atoll(value.c_str());
        if (word == "hang")
            script.hangMs = static_cast<DWORD>(number);
        else if (word == "current")
            script.current = static_cast<int>(number);
        else if (word == "session") {
            script.sessions.emplace_back();
            script.sessions.back().app = wide(value);
        }
        else if (script.sessions.empty())
            continue;
        Session &s = script.sessions.back();
        if (word == "status")
            s.status = static_cast<int32_t>(number);
        else if (word == "title")
            s.title = wide(value);
        else if (word == "artist")
            s.artist = wide(value);
        else if (word == "album")
            s.album = wide(value);
        else if (word == "start")
            s.start = number;
        else if (word == "end")
            s.end = number;
        else if (word == "position")
            s.position = number;
        else if (word == "stall")
            s.stall = true;
    }
    return script;
}

HSTRING makeString(const std::wstring &text) {
    using Create = HRESULT(WINAPI *)(const wchar_t *, UINT32, HSTRING *);
    static const auto create = reinterpret_cast<Create>(
        reinterpret_cast<void (*)()>(GetProcAddress(LoadLibraryA("combase.dll"), "WindowsCreateString")));
    HSTRING out = nullptr;
    if (create)
        create(text.c_str(), static_cast<UINT32>(text.size()), &out);
    return out;
}

bool sameIid(REFIID a, const GUID &b) { return std::memcmp(&a, &b, sizeof b) == 0; }

// Reference counting and IInspectable for every object here.
template <typename... Interfaces> class RtObject : public Interfaces... {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override {
        if (!out)
            return E_POINTER;
        *out = sameIid(iid, IID_IUnknown) || sameIid(iid, IID_InspectableRt) || sameIid(iid, IID_AgileObject)
                   ? primary()
                   : find(iid);
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG n = InterlockedDecrement(&refs_);
        if (n == 0)
            delete this;
        return static_cast<ULONG>(n);
    }
    HRESULT STDMETHODCALLTYPE GetIids(ULONG *count, IID **iids) override {
        *count = 0;
        *iids = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING *name) override {
        *name = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel *level) override {
        *level = BaseTrust;
        return S_OK;
    }

protected:
    virtual ~RtObject() = default;
    virtual void *primary() = 0;
    virtual void *find(REFIID iid) = 0;

private:
    LONG refs_ = 1;
};

// An operation that has its result from the start, or never.
class AsyncOperation final : public RtObject<IAsyncObjectOperation, IAsyncInfoRt> {
public:
    AsyncOperation(const GUID &iid, IInspectable *result) : iid_(iid), result_(result) {}
    HRESULT STDMETHODCALLTYPE put_Completed(IUnknown *) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE get_Completed(IUnknown **handler) override {
        *handler = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetResults(IInspectable **results) override {
        if (!result_)
            return E_FAIL;
        result_->AddRef();
        *results = result_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Id(UINT32 *id) override {
        *id = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Status(int32_t *status) override {
        *status = result_ ? ASYNC_COMPLETED : ASYNC_STARTED;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT *code) override {
        *code = S_OK;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Cancel() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }

private:
    ~AsyncOperation() override {
        if (result_)
            result_->Release();
    }
    void *primary() override { return static_cast<IAsyncObjectOperation *>(this); }
    void *find(REFIID iid) override {
        if (sameIid(iid, IID_AsyncInfo))
            return static_cast<IAsyncInfoRt *>(this);
        return sameIid(iid, iid_) ? static_cast<IAsyncObjectOperation *>(this) : nullptr;
    }
    GUID iid_;
    IInspectable *result_;
};

class Properties final : public RtObject<IMediaProperties> {
public:
    explicit Properties(const Session &s) : s_(s) {}
    HRESULT STDMETHODCALLTYPE get_Title(HSTRING *v) override { return text(s_.title, v); }
    HRESULT STDMETHODCALLTYPE get_Subtitle(HSTRING *v) override { return text(L"", v); }
    HRESULT STDMETHODCALLTYPE get_AlbumArtist(HSTRING *v) override { return text(L"", v); }
    HRESULT STDMETHODCALLTYPE get_Artist(HSTRING *v) override { return text(s_.artist, v); }
    HRESULT STDMETHODCALLTYPE get_AlbumTitle(HSTRING *v) override { return text(s_.album, v); }
    HRESULT STDMETHODCALLTYPE get_TrackNumber(INT32 *v) override {
        *v = 0;
        return S_OK;
    }

private:
    static HRESULT text(const std::wstring &t, HSTRING *v) {
        *v = makeString(t);
        return S_OK;
    }
    void *primary() override { return static_cast<IMediaProperties *>(this); }
    void *find(REFIID iid) override { return sameIid(iid, IID_MediaProperties) ? primary() : nullptr; }
    Session s_;
};

class Timeline final : public RtObject<IMediaTimeline> {
public:
    explicit Timeline(const Session &s) : s_(s) {}
    HRESULT STDMETHODCALLTYPE get_StartTime(MediaTimeSpan *v) override { return span(s_.start, v); }
    HRESULT STDMETHODCALLTYPE get_EndTime(MediaTimeSpan *v) override { return span(s_.end, v); }
    HRESULT STDMETHODCALLTYPE get_MinSeekTime(MediaTimeSpan *v) override { return span(s_.start, v); }
    HRESULT STDMETHODCALLTYPE get_MaxSeekTime(MediaTimeSpan *v) override { return span(s_.end, v); }
    HRESULT STDMETHODCALLTYPE get_Position(MediaTimeSpan *v) override { return span(s_.position, v); }
    // Unknown: the position is where the track is now.
    HRESULT STDMETHODCALLTYPE get_LastUpdatedTime(MediaDateTime *v) override {
        v->universalTime = 0;
        return S_OK;
    }

private:
    static HRESULT span(int64_t ms, MediaTimeSpan *v) {
        v->duration = ms * 10000;
        return S_OK;
    }
    void *primary() override { return static_cast<IMediaTimeline *>(this); }
    void *find(REFIID iid) override { return sameIid(iid, IID_MediaTimeline) ? primary() : nullptr; }
    Session s_;
};

class PlaybackInfo final : public RtObject<IMediaPlaybackInfo> {
public:
    explicit PlaybackInfo(int32_t status) : status_(status) {}
    HRESULT STDMETHODCALLTYPE get_Controls(IInspectable **v) override {
        *v = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_PlaybackStatus(int32_t *v) override {
        *v = status_;
        return S_OK;
    }

private:
    void *primary() override { return static_cast<IMediaPlaybackInfo *>(this); }
    void *find(REFIID iid) override { return sameIid(iid, IID_MediaPlaybackInfo) ? primary() : nullptr; }
    int32_t status_;
};

class MediaSession final : public RtObject<IMediaSession> {
public:
    explicit MediaSession(const Session &s) : s_(s) {}
    HRESULT STDMETHODCALLTYPE get_SourceAppUserModelId(HSTRING *v) override {
        *v = makeString(s_.app);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE TryGetMediaPropertiesAsync(IAsyncObjectOperation **op) override {
        *op = new AsyncOperation(IID_AsyncPropertiesOperation, s_.stall ? nullptr : new Properties(s_));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTimelineProperties(IMediaTimeline **v) override {
        *v = new Timeline(s_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPlaybackInfo(IMediaPlaybackInfo **v) override {
        *v = new PlaybackInfo(s_.status);
        return S_OK;
    }

private:
    void *primary() override { return static_cast<IMediaSession *>(this); }
    void *find(REFIID iid) override { return sameIid(iid, IID_MediaSession) ? primary() : nullptr; }
    Session s_;
};

class SessionList final : public RtObject<IMediaSessionList> {
public:
    explicit SessionList(std::vector<Session> sessions) : sessions_(std::move(sessions)) {}
    HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, IMediaSession **item) override {
        if (index >= sessions_.size())
            return E_INVALIDARG;
        *item = new MediaSession(sessions_[index]);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Size(UINT32 *size) override {
        *size = static_cast<UINT32>(sessions_.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IndexOf(IMediaSession *, UINT32 *index, boolean *found) override {
        *index = 0;
        *found = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMany(UINT32, UINT32, IMediaSession **, UINT32 *actual) override {
        *actual = 0;
        return E_NOTIMPL;
    }

private:
    void *primary() override { return static_cast<IMediaSessionList *>(this); }
    void *find(REFIID iid) override { return sameIid(iid, IID_MediaSessionList) ? primary() : nullptr; }
    std::vector<Session> sessions_;
};

class Manager final : public RtObject<IMediaSessionManager> {
public:
    HRESULT STDMETHODCALLTYPE GetCurrentSession(IMediaSession **session) override {
        const Script script = readScript();
        Sleep(script.hangMs);
        const bool has = script.current >= 0 && static_cast<size_t>(script.current) < script.sessions.size();
        *session = has ? new MediaSession(script.sessions[static_cast<size_t>(script.current)]) : nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSessions(IMediaSessionList **sessions) override {
        Script script = readScript();
        Sleep(script.hangMs);
        *sessions = new SessionList(std::move(script.sessions));
        return S_OK;
    }

private:
    void *primary() override { return static_cast<IMediaSessionManager *>(this); }
    void *find(REFIID iid) override { return sameIid(iid, IID_MediaSessionManager) ? primary() : nullptr; }
};

class Factory final : public RtObject<IActivationFactoryRt, IMediaSessionManagerStatics> {
public:
    HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable **instance) override {
        *instance = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE RequestAsync(IAsyncObjectOperation **op) override {
        *op = new AsyncOperation(IID_AsyncManagerOperation, static_cast<IMediaSessionManager *>(new Manager()));
        return S_OK;
    }

private:
    void *primary() override { return static_cast<IActivationFactoryRt *>(this); }
    void *find(REFIID iid) override {
        if (sameIid(iid, IID_ActivationFactory))
            return static_cast<IActivationFactoryRt *>(this);
        return sameIid(iid, IID_MediaSessionManagerStatics) ? static_cast<IMediaSessionManagerStatics *>(this)
                                                            : nullptr;
    }
};

} // namespace

extern "C" HRESULT WINAPI DllGetActivationFactory(HSTRING, IActivationFactoryRt **factory) {
    if (!factory)
        return E_POINTER;
    *factory = new Factory();
    return S_OK;
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return S_FALSE; }
