#include "players/media_session_reader.h"

#include "base/activity_log.h"
#include "base/com_worker_win.h"
#include "base/handles.h"
#include "base/registry_key.h"
#include "base/system_library_win.h"
#include "base/text.h"
#include "players/com_link_win.h"
#include "players/media_session_fields.h"
#include "players/media_session_winrt_win.h"

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

// An asynchronous operation gets this much of its read's bound, so that a
// late one leaves the worker soon after the read was given up.
constexpr DWORD MEDIA_ASYNC_WAIT_MS = 300;
constexpr DWORD MEDIA_ASYNC_POLL_MS = 1;
constexpr int RO_INIT_MULTITHREADED_TYPE = 1;
// Stands in for the window the session has not: the reader has its player.
const HWND MEDIA_SESSION_ACTIVE = reinterpret_cast<HWND>(1);

using RoInitializeFn = HRESULT(WINAPI *)(int type);
using RoGetActivationFactoryFn = HRESULT(WINAPI *)(HSTRING classId, REFIID iid, void **factory);
using WindowsCreateStringFn = HRESULT(WINAPI *)(const wchar_t *text, UINT32 length, HSTRING *string);
using WindowsDeleteStringFn = HRESULT(WINAPI *)(HSTRING string);
using WindowsGetStringRawBufferFn = const wchar_t *(WINAPI *)(HSTRING string, UINT32 *length);

template <typename Fn> bool entry(HMODULE module, const char *name, Fn &fn) {
    fn = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    return fn != nullptr;
}

template <typename I> I **out(UniqueCom<I> &p) { return reinterpret_cast<I **>(p.put()); }

// What the worker keeps for the whole run; touched only on the worker.
struct SessionLink {
    UniqueModule combase;
    RoGetActivationFactoryFn getFactory = nullptr;
    WindowsCreateStringFn createString = nullptr;
    WindowsDeleteStringFn deleteString = nullptr;
    WindowsGetStringRawBufferFn stringBuffer = nullptr;
    UniqueCom<IMediaSessionManager> manager;

    std::u16string take(HSTRING text) const {
        std::u16string copy;
        if (!text)
            return copy;
        UINT32 length = 0;
        if (const wchar_t *units = stringBuffer(text, &length))
            copy.assign(reinterpret_cast<const char16_t *>(units), length);
        deleteString(text);
        return copy;
    }
};

// One read as the main thread gets it back; a late read writes only here.
struct SessionRead {
    HRESULT unavailable = S_OK; // the runtime or its class cannot be had
    bool found = false;
    MediaSessionAnswers answers;
};

// Made with the first read. Never destroyed while it may be inside a late
// call; ended once the runtime turns out missing, since its thread and
// apartment cost a megabyte for nothing.
CComWorker *g_sessionWorker = nullptr;

CComWorker &sessionWorker() {
    if (!g_sessionWorker)
        g_sessionWorker = new CComWorker();
    return *g_sessionWorker;
}

SessionLink &sessionLink() {
    static SessionLink *link = new SessionLink();
    return *link;
}

// Waits for an operation within its share of the bound; its result, asked
// for as iid, or null.
template <typename Result>
UniqueCom<Result> awaitResult(IAsyncObjectOperation *operation, const GUID &iid) {
    UniqueCom<Result> result;
    UniqueCom<IAsyncInfoRt> info;
    if (!operation || operation->QueryInterface(IID_AsyncInfo, info.put()) != S_OK || !info)
        return result;
    const DWORD begun = GetTickCount();
    int32_t status = ASYNC_STARTED;
    while (info->get_Status(&status) == S_OK && status == ASYNC_STARTED && GetTickCount() - begun < MEDIA_ASYNC_WAIT_MS)
        Sleep(MEDIA_ASYNC_POLL_MS);
    if (status != ASYNC_COMPLETED) {
        if (status == ASYNC_STARTED)
            info->Cancel();
        return result;
    }
    UniqueCom<IInspectable> got;
    if (operation->GetResults(out(got)) == S_OK && got)
        got->QueryInterface(iid, result.put());
    return result;
}

// Loads the runtime and activates the session manager's class. A failure
// there is the system's answer for the run; a manager not handed over in
// time is only tried again.
HRESULT connect(SessionLink &l) {
    if (!l.combase) {
        l.combase.reset(loadSystemLibrary("combase.dll"));
        RoInitializeFn roInitialize = nullptr;
        if (!l.combase || !entry(l.combase.get(), "RoInitialize", roInitialize) ||
            !entry(l.combase.get(), "RoGetActivationFactory", l.getFactory) ||
            !entry(l.combase.get(), "WindowsCreateString", l.createString) ||
            !entry(l.combase.get(), "WindowsDeleteString", l.deleteString) ||
            !entry(l.combase.get(), "WindowsGetStringRawBuffer", l.stringBuffer)) {
            const DWORD error = GetLastError();
            l.combase.reset();
            return HRESULT_FROM_WIN32(error ? error : ERROR_PROC_NOT_FOUND);
        }
        // The worker is in the multithreaded apartment already; Windows wants the runtime told too.
        roInitialize(RO_INIT_MULTITHREADED_TYPE);
    }
    HSTRING className = nullptr;
    HRESULT hr = l.createString(MEDIA_SESSION_MANAGER_CLASS,
                                static_cast<UINT32>(std::wcslen(MEDIA_SESSION_MANAGER_CLASS)), &className);
    if (FAILED(hr))
        return hr;
    UniqueCom<IMediaSessionManagerStatics> statics;
    hr = l.getFactory(className, IID_MediaSessionManagerStatics, statics.put());
    l.deleteString(className);
    if (FAILED(hr) || !statics)
        return FAILED(hr) ? hr : E_NOINTERFACE;
    UniqueCom<IAsyncObjectOperation> request;
    if (statics->RequestAsync(out(request)) == S_OK)
        l.manager = awaitResult<IMediaSessionManager>(request.get(), IID_MediaSessionManager);
    return S_OK;
}

// The session to read: the current one, else the first that plays.
UniqueCom<IMediaSession> chosenSession(IMediaSessionManager *manager) {
    UniqueCom<IMediaSession> current;
    if (manager->GetCurrentSession(out(current)) == S_OK && current)
        return current;
    current.reset();
    UniqueCom<IMediaSessionList> list;
    UINT32 size = 0;
    if (manager->GetSessions(out(list)) != S_OK || !list || list->get_Size(&size) != S_OK)
        return current;
    std::vector<UniqueCom<IMediaSession>> sessions;
    std::vector<int32_t> statuses;
    for (UINT32 i = 0; i < size; ++i) {
        UniqueCom<IMediaSession> session;
        int32_t status = MEDIA_CLOSED;
        UniqueCom<IMediaPlaybackInfo> info;
        if (list->GetAt(i, out(session)) == S_OK && session &&
            session->GetPlaybackInfo(out(info)) == S_OK && info)
            info->get_PlaybackStatus(&status);
        statuses.push_back(status);
        sessions.push_back(std::move(session));
    }
    if (const std::optional<size_t> at = chooseMediaSession(false, statuses))
        return std::move(sessions[*at]);
    return current;
}

void readAnswers(const SessionLink &l, IMediaSession *session, MediaSessionAnswers &a) {
    HSTRING text = nullptr;
    if (session->get_SourceAppUserModelId(&text) == S_OK)
        a.appId = l.take(text);
    UniqueCom<IMediaPlaybackInfo> info;
    int32_t status = 0;
    if (session->GetPlaybackInfo(out(info)) == S_OK && info &&
        info->get_PlaybackStatus(&status) == S_OK)
        a.status = status;
    UniqueCom<IMediaTimeline> timeline;
    if (session->GetTimelineProperties(out(timeline)) == S_OK && timeline) {
        MediaTimeSpan span{};
        if (timeline->get_StartTime(&span) == S_OK)
            a.start = span.duration;
        if (timeline->get_EndTime(&span) == S_OK)
            a.end = span.duration;
        if (timeline->get_Position(&span) == S_OK)
            a.position = span.duration;
        MediaDateTime updated{};
        if (timeline->get_LastUpdatedTime(&updated) == S_OK)
            a.lastUpdated = updated.universalTime;
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        a.now = static_cast<int64_t>((static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
    }
    UniqueCom<IAsyncObjectOperation> request;
    if (session->TryGetMediaPropertiesAsync(out(request)) != S_OK)
        return;
    if (UniqueCom<IMediaProperties> properties = awaitResult<IMediaProperties>(request.get(), IID_MediaProperties)) {
        if (properties->get_Title(&text) == S_OK)
            a.title = l.take(text);
        if (properties->get_Artist(&text) == S_OK)
            a.artist = l.take(text);
        if (properties->get_AlbumTitle(&text) == S_OK)
            a.album = l.take(text);
    }
}

void readOnWorker(SessionRead &read) {
    SessionLink &l = sessionLink();
    if (!l.manager) {
        read.unavailable = connect(l);
        if (!l.manager)
            return;
    }
    if (UniqueCom<IMediaSession> session = chosenSession(l.manager.get())) {
        readAnswers(l, session.get(), read.answers);
        read.found = true;
    }
}

// Main thread: set once the runtime or its class turned out missing.
bool g_sessionUnavailable = false;
// Main thread: whether the class's registration has been looked for.
bool g_sessionLookedFor = false;

// The runtime finds its classes here, so a system without this key has none
// to activate, and no thread or runtime is started to learn it.
bool classRegistered() {
    std::string key = "Software\\Microsoft\\WindowsRuntime\\ActivatableClassId\\";
    for (const wchar_t *c = MEDIA_SESSION_MANAGER_CLASS; *c; ++c)
        key += static_cast<char>(*c);
    return CRegistryKey(HKEY_LOCAL_MACHINE, key.c_str(), regaccess::kQueryValue).isOpen();
}

void giveUpSession(HRESULT why) {
    g_sessionUnavailable = true;
    char line[96];
    formatCapped(line, sizeof line, "Windows media session not available (0x%08lX)", static_cast<unsigned long>(why));
    addLog(line);
}
// Main thread: the first read also loads the runtime, so it gets longer.
bool g_sessionReadOnce = false;

} // namespace

CMediaSessionReader::CMediaSessionReader(PlayerHost &host) : CPlayerReader(MEDIA_SESSION_VERSION_SIZE), host_(host) {
    detect();
}

bool CMediaSessionReader::detect() {
    playerWindow = readSession() ? MEDIA_SESSION_ACTIVE : nullptr;
    return hasPlayer();
}

void CMediaSessionReader::refresh() {
    if (hasPlayer() && !readSession())
        playerWindow = nullptr;
}

bool CMediaSessionReader::readSession() {
    if (g_sessionUnavailable)
        return false;
    if (!g_sessionLookedFor) {
        g_sessionLookedFor = true;
        if (!classRegistered()) {
            giveUpSession(REGDB_E_CLASSNOTREG);
            return false;
        }
    }
    if (sessionWorker().stuck())
        return false;
    auto read = std::make_shared<SessionRead>();
    const DWORD bound = g_sessionReadOnce ? PLAYER_COM_REFRESH_TIMEOUT_MS : PLAYER_COM_CREATE_TIMEOUT_MS;
    if (!sessionWorker().run([read] { readOnWorker(*read); }, bound))
        return false;
    g_sessionReadOnce = true;
    if (FAILED(read->unavailable)) {
        giveUpSession(read->unavailable);
        delete g_sessionWorker; // back from its call, so it ends here
        g_sessionWorker = nullptr;
        return false;
    }
    if (!read->found)
        return false;
    status_ = read->answers.status;
    const StateTexts texts = host_.currentStateTexts();
    applyMediaSessionAnswers(read->answers, texts.paused, texts.stopped, wideToAnsi, maskedFields());
    return true;
}

bool isMediaSessionReader(const CPlayerReader &reader) {
    return dynamic_cast<const CMediaSessionReader *>(&reader) != nullptr;
}
