#pragma once
// The system's media session as its runtime class offers it, declared here
// because MinGW-w64 has no header for it. Every method is __stdcall on 32-bit
// (STDMETHODCALLTYPE); the slots follow IInspectable's six.
#include <windows.h>

#include <inspectable.h>

#include <cstdint>

constexpr wchar_t MEDIA_SESSION_MANAGER_CLASS[] = L"Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager";

// {2050c4ee-11a0-57de-aed7-c97c70338245}
constexpr GUID IID_MediaSessionManagerStatics = {
    0x2050c4ee, 0x11a0, 0x57de, {0xae, 0xd7, 0xc9, 0x7c, 0x70, 0x33, 0x82, 0x45}};
// {cace8eac-e86e-504a-ab31-5ff8ff1bce49}
constexpr GUID IID_MediaSessionManager = {0xcace8eac, 0xe86e, 0x504a, {0xab, 0x31, 0x5f, 0xf8, 0xff, 0x1b, 0xce, 0x49}};
// {7148c835-9b14-5ae2-ab85-dc9b1c14e1a8}
constexpr GUID IID_MediaSession = {0x7148c835, 0x9b14, 0x5ae2, {0xab, 0x85, 0xdc, 0x9b, 0x1c, 0x14, 0xe1, 0xa8}};
// {68856cf6-adb4-54b2-ac16-05837907acb6}
constexpr GUID IID_MediaProperties = {0x68856cf6, 0xadb4, 0x54b2, {0xac, 0x16, 0x05, 0x83, 0x79, 0x07, 0xac, 0xb6}};
// {94b4b6cf-e8ba-51ad-87a7-c10ade106127}
constexpr GUID IID_MediaPlaybackInfo = {0x94b4b6cf, 0xe8ba, 0x51ad, {0x87, 0xa7, 0xc1, 0x0a, 0xde, 0x10, 0x61, 0x27}};
// {ede34136-6f25-588d-8ecf-ea5b6735aaa5}
constexpr GUID IID_MediaTimeline = {0xede34136, 0x6f25, 0x588d, {0x8e, 0xcf, 0xea, 0x5b, 0x67, 0x35, 0xaa, 0xa5}};
// IAsyncOperation<SessionManager> {3eec115e-7346-5c27-8c5f-da78514a277b}
constexpr GUID IID_AsyncManagerOperation = {
    0x3eec115e, 0x7346, 0x5c27, {0x8c, 0x5f, 0xda, 0x78, 0x51, 0x4a, 0x27, 0x7b}};
// IAsyncOperation<MediaProperties> {b185e6f3-e0d8-51cb-913f-c98d48c93c46}
constexpr GUID IID_AsyncPropertiesOperation = {
    0xb185e6f3, 0xe0d8, 0x51cb, {0x91, 0x3f, 0xc9, 0x8d, 0x48, 0xc9, 0x3c, 0x46}};
// IVectorView<Session> {9b2672da-5088-5a1d-acd9-a3fc5ef1cfa4}
constexpr GUID IID_MediaSessionList = {0x9b2672da, 0x5088, 0x5a1d, {0xac, 0xd9, 0xa3, 0xfc, 0x5e, 0xf1, 0xcf, 0xa4}};
// {af86e2e0-b12d-4c6a-9c5a-d7aa65101e90}
constexpr GUID IID_InspectableRt = {0xaf86e2e0, 0xb12d, 0x4c6a, {0x9c, 0x5a, 0xd7, 0xaa, 0x65, 0x10, 0x1e, 0x90}};
// {00000036-0000-0000-c000-000000000046}
constexpr GUID IID_AsyncInfo = {0x00000036, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {00000035-0000-0000-c000-000000000046}
constexpr GUID IID_ActivationFactory = {0x00000035, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {94ea2b94-e9cc-49e0-c0ff-ee64ca8f5b90}
constexpr GUID IID_AgileObject = {0x94ea2b94, 0xe9cc, 0x49e0, {0xc0, 0xff, 0xee, 0x64, 0xca, 0x8f, 0x5b, 0x90}};

// The asynchronous operations' states.
enum MediaAsyncStatus : int32_t { ASYNC_STARTED = 0, ASYNC_COMPLETED = 1, ASYNC_CANCELED = 2, ASYNC_ERROR = 3 };

struct MediaTimeSpan {
    int64_t duration; // 100 ns ticks
};
struct MediaDateTime {
    int64_t universalTime; // 100 ns ticks since 1601, as FILETIME
};

struct IActivationFactoryRt : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable **instance) = 0;
};

struct IAsyncInfoRt : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Id(UINT32 *id) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Status(int32_t *status) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT *code) = 0;
    virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};

// IAsyncOperation<T> for an interface T: the same three methods whatever T.
struct IAsyncObjectOperation : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE put_Completed(IUnknown *handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Completed(IUnknown **handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetResults(IInspectable **results) = 0;
};

struct IMediaSessionManagerStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE RequestAsync(IAsyncObjectOperation **operation) = 0;
};

struct IMediaProperties : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Title(HSTRING *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Subtitle(HSTRING *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AlbumArtist(HSTRING *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Artist(HSTRING *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AlbumTitle(HSTRING *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TrackNumber(INT32 *value) = 0;
    // Genres, AlbumTrackCount, PlaybackType and Thumbnail follow; not read.
};

struct IMediaTimeline : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_StartTime(MediaTimeSpan *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_EndTime(MediaTimeSpan *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MinSeekTime(MediaTimeSpan *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MaxSeekTime(MediaTimeSpan *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Position(MediaTimeSpan *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_LastUpdatedTime(MediaDateTime *value) = 0;
};

struct IMediaPlaybackInfo : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Controls(IInspectable **value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_PlaybackStatus(int32_t *value) = 0;
    // PlaybackType, AutoRepeatMode, PlaybackRate and IsShuffleActive follow; not read.
};

struct IMediaSession : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_SourceAppUserModelId(HSTRING *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE TryGetMediaPropertiesAsync(IAsyncObjectOperation **operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTimelineProperties(IMediaTimeline **value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPlaybackInfo(IMediaPlaybackInfo **value) = 0;
    // The transport controls and change events follow; not called.
};

// IVectorView<Session>.
struct IMediaSessionList : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, IMediaSession **item) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Size(UINT32 *size) = 0;
    virtual HRESULT STDMETHODCALLTYPE IndexOf(IMediaSession *item, UINT32 *index, boolean *found) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMany(UINT32 start, UINT32 capacity, IMediaSession **items, UINT32 *actual) = 0;
};

struct IMediaSessionManager : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetCurrentSession(IMediaSession **session) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSessions(IMediaSessionList **sessions) = 0;
    // Change events follow; not subscribed.
};
