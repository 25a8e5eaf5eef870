#include "players/com_readers.h"

#include "base/activity_log.h"
#include "base/handles.h"
#include "players/com_fields.h"
#include "players/com_link_win.h"

#include <oleauto.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

GUID toGuid(const ComGuid &g) {
    GUID guid;
    std::memcpy(&guid, &g, sizeof guid);
    return guid;
}

// Makes the player's object on its worker; null when that fails or is late.
template <typename Session, typename Connect>
std::shared_ptr<Session> connectOnWorker(ComPlayer player, Connect connect) {
    if (playerWorkerStuck(player))
        return nullptr;
    auto session = std::make_shared<Session>();
    auto ok = std::make_shared<bool>(false);
    const bool answered =
        runOnPlayerWorker(player, [session, ok, connect] { *ok = connect(*session); }, PLAYER_COM_CREATE_TIMEOUT_MS);
    if (answered && *ok)
        return session;
    if (answered)
        releaseOnPlayerWorker(player, std::move(session));
    return nullptr;
}

std::optional<int32_t> longAt(IUnknown *object, unsigned slot) {
    LONG value = 0;
    if (!object || FAILED(callSlot(object, slot, &value)))
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::u16string textAt(IUnknown *object, unsigned slot) {
    BSTR text = nullptr;
    if (!object || FAILED(callSlot(object, slot, &text)))
        return {};
    return takeBstr(text);
}

UniqueCom<IUnknown> objectAt(IUnknown *object, unsigned slot) {
    UniqueCom<IUnknown> out;
    IUnknown *got = nullptr;
    if (object && SUCCEEDED(callSlot(object, slot, &got)))
        out.reset(got);
    return out;
}

PlayerFieldBuffers heldByMask(PlayerFieldBuffers fields, uint16_t mask) {
    for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k)
        if (!(mask & 1u << k))
            fields.text[k] = nullptr;
    return fields;
}

} // namespace

// ---- iTunes: dual interfaces, called by their vtable slots.

struct ITunesSession {
    UniqueCom<IUnknown> app;
};

namespace {

// What one refresh read, owned, so that a late call writes only here.
struct ITunesRead {
    bool hasTrack = false;
    std::u16string lengthText, artist, name, streamTitle, version;
    std::optional<int32_t> position, state, volume, bitrate, sampleRateHz, playlistCount, trackNumber, duration,
        barPosition;
};

void readITunes(IUnknown *app, ITunesRead &r) {
    UniqueCom<IUnknown> track = objectAt(app, ITUNES_APP_CURRENT_TRACK);
    if (!track)
        return;
    r.hasTrack = true;
    r.lengthText = textAt(track.get(), ITUNES_TRACK_TIME);
    r.position = longAt(app, ITUNES_APP_PLAYER_POSITION);
    r.state = longAt(app, ITUNES_APP_PLAYER_STATE);
    r.volume = longAt(app, ITUNES_APP_SOUND_VOLUME);
    r.artist = textAt(track.get(), ITUNES_TRACK_ARTIST);
    r.name = textAt(track.get(), ITUNES_TRACK_NAME);
    r.streamTitle = textAt(app, ITUNES_APP_STREAM_TITLE);
    r.bitrate = longAt(track.get(), ITUNES_TRACK_BITRATE);
    r.sampleRateHz = longAt(track.get(), ITUNES_TRACK_SAMPLE_RATE);
    if (UniqueCom<IUnknown> playlist = objectAt(app, ITUNES_APP_CURRENT_PLAYLIST))
        if (UniqueCom<IUnknown> tracks = objectAt(playlist.get(), ITUNES_PLAYLIST_TRACKS))
            r.playlistCount = longAt(tracks.get(), ITUNES_COLLECTION_COUNT);
    r.version = textAt(app, ITUNES_APP_VERSION);
    r.trackNumber = longAt(track.get(), ITUNES_TRACK_NUMBER);
    r.duration = longAt(track.get(), ITUNES_TRACK_DURATION);
    r.barPosition = longAt(app, ITUNES_APP_PLAYER_POSITION);
}

} // namespace

CITunesReader::CITunesReader() {
    allocateVersionField(ITUNES_VERSION_SIZE);
    detect();
}

CITunesReader::~CITunesReader() { releaseOnPlayerWorker(ComPlayer::ITunes, std::move(session_)); }

bool CITunesReader::detect() {
    releaseOnPlayerWorker(ComPlayer::ITunes, std::move(session_));
    playerWindow = FindWindowA(ITUNES_WINDOW_CLASS, nullptr);
    if (!playerWindow)
        return false;
    session_ = connectOnWorker<ITunesSession>(ComPlayer::ITunes, [](ITunesSession &s) {
        return CoCreateInstance(toGuid(ITUNES_APP_CLSID), nullptr, CLSCTX_LOCAL_SERVER, toGuid(ITUNES_APP_IID),
                                s.app.put()) == S_OK &&
               s.app;
    });
    if (!session_) {
        playerWindow = nullptr;
        return false;
    }
    addLog(ITUNES_START_LINE);
    return true;
}

void CITunesReader::refresh() {
    PlayerFieldBuffers fields = heldByMask(fieldBuffers(), fieldMask);
    if (!IsWindow(playerWindow)) {
        detect();
        FieldWriter(fields).put(FIELD_TRACK_BAR, ITUNES_NO_TRACK_BAR);
        return;
    }
    if (!session_)
        return;
    auto read = std::make_shared<ITunesRead>();
    std::shared_ptr<ITunesSession> session = session_;
    // A late refresh changes nothing: the fields keep their texts.
    if (!runOnPlayerWorker(ComPlayer::ITunes, [session, read] { readITunes(session->app.get(), *read); },
                           PLAYER_COM_REFRESH_TIMEOUT_MS))
        return;
    const ITunesRead &r = *read;
    ITunesAnswers a;
    a.hasTrack = r.hasTrack;
    a.lengthText = r.lengthText;
    a.position = r.position;
    a.state = r.state;
    a.volume = r.volume;
    a.artist = r.artist;
    a.name = r.name;
    a.streamTitle = r.streamTitle;
    a.bitrate = r.bitrate;
    a.sampleRateHz = r.sampleRateHz;
    a.playlistCount = r.playlistCount;
    a.version = r.version;
    a.trackNumber = r.trackNumber;
    a.duration = r.duration;
    a.barPosition = r.barPosition;
    applyITunesAnswers(a, currentStateTexts().paused, wideToAnsi, fields);
}

// ---- Juke: late-bound IDispatch, every name looked up once at connection.

struct JukeSession {
    UniqueCom<IDispatch> app, player, playlist;
    DISPID status = DISPID_UNKNOWN, position = DISPID_UNKNOWN, duration = DISPID_UNKNOWN,
           fileName = DISPID_UNKNOWN, count = DISPID_UNKNOWN;
    std::u16string version;
};

namespace {

DISPID dispatchId(IDispatch *object, const wchar_t *name) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    if (!object || FAILED(object->GetIDsOfNames(IID_NULL, names, 1, JUKE_NAMES_LCID, &id)))
        return DISPID_UNKNOWN;
    return id;
}

// Property-get without arguments, coerced to vt; false when it failed.
bool propertyGet(IDispatch *object, DISPID id, VARTYPE vt, VARIANT &out) {
    VariantInit(&out);
    if (!object || id == DISPID_UNKNOWN)
        return false;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT got;
    VariantInit(&got);
    if (FAILED(object->Invoke(id, IID_NULL, JUKE_INVOKE_LCID, DISPATCH_PROPERTYGET, &none, &got, nullptr, nullptr)))
        return false;
    const bool ok = SUCCEEDED(VariantChangeType(&out, &got, 0, vt));
    VariantClear(&got);
    return ok;
}

std::optional<std::u16string> textProperty(IDispatch *object, DISPID id) {
    VARIANT v;
    if (!propertyGet(object, id, VT_BSTR, v))
        return std::nullopt;
    std::u16string text = takeBstr(v.bstrVal);
    v.vt = VT_EMPTY;
    return text;
}

std::optional<double> numberProperty(IDispatch *object, DISPID id) {
    VARIANT v;
    if (!propertyGet(object, id, VT_R8, v))
        return std::nullopt;
    return v.dblVal;
}

UniqueCom<IDispatch> objectProperty(IDispatch *object, DISPID id) {
    UniqueCom<IDispatch> out;
    VARIANT v;
    if (propertyGet(object, id, VT_DISPATCH, v)) {
        out.reset(v.pdispVal); // the variant's reference
        v.vt = VT_EMPTY;
    }
    return out;
}

bool connectJuke(JukeSession &s) {
    if (CoCreateInstance(toGuid(JUKE_APP_CLSID), nullptr, CLSCTX_LOCAL_SERVER, toGuid(JUKE_APP_IID), s.app.put()) !=
            S_OK ||
        !s.app)
        return false;
    IDispatch *app = s.app.get();
    const DISPID version = dispatchId(app, JUKE_VERSION);
    const DISPID player = dispatchId(app, JUKE_PLAYER);
    const DISPID playlist = dispatchId(app, JUKE_PLAYLIST);
    s.version = textProperty(app, version).value_or(u"");
    s.player = objectProperty(app, player);
    s.playlist = objectProperty(app, playlist);
    if (!s.player || !s.playlist)
        return false;
    s.status = dispatchId(s.player.get(), JUKE_STATUS);
    s.position = dispatchId(s.player.get(), JUKE_POSITION);
    s.duration = dispatchId(s.player.get(), JUKE_DURATION);
    s.fileName = dispatchId(s.player.get(), JUKE_FILENAME);
    s.count = dispatchId(s.playlist.get(), JUKE_COUNT);
    return true;
}

struct JukeRead {
    std::u16string fileName;
    std::optional<std::u16string> status;
    std::optional<double> position, duration;
    std::optional<int32_t> count;
};

void readJuke(const JukeSession &s, JukeRead &r) {
    r.fileName = textProperty(s.player.get(), s.fileName).value_or(u"");
    r.status = textProperty(s.player.get(), s.status);
    r.position = numberProperty(s.player.get(), s.position);
    r.duration = numberProperty(s.player.get(), s.duration);
    VARIANT count;
    if (propertyGet(s.playlist.get(), s.count, VT_I4, count))
        r.count = count.lVal;
}

} // namespace

CJukeReader::CJukeReader() {
    allocateVersionField(JUKE_VERSION_SIZE);
    detect();
}

CJukeReader::~CJukeReader() { releaseOnPlayerWorker(ComPlayer::Juke, std::move(session_)); }

bool CJukeReader::detect() {
    releaseOnPlayerWorker(ComPlayer::Juke, std::move(session_));
    playerWindow = FindWindowA(nullptr, JUKE_WINDOW_TITLE);
    if (!playerWindow)
        return false;
    session_ = connectOnWorker<JukeSession>(ComPlayer::Juke, connectJuke);
    if (!session_) {
        playerWindow = nullptr;
        return false;
    }
    formatJukeVersion(fieldBuffer(FIELD_VERSION), fieldSize(FIELD_VERSION), session_->version, wideToAnsi);
    addLog(JUKE_START_LINE);
    return true;
}

void CJukeReader::refresh() {
    if (!IsWindow(playerWindow)) {
        detect();
        return;
    }
    if (!session_)
        return;
    auto read = std::make_shared<JukeRead>();
    std::shared_ptr<JukeSession> session = session_;
    if (!runOnPlayerWorker(ComPlayer::Juke, [session, read] { readJuke(*session, *read); },
                           PLAYER_COM_REFRESH_TIMEOUT_MS))
        return;
    JukeAnswers a;
    a.fileName = read->fileName;
    if (read->status)
        a.status = *read->status;
    a.position = read->position;
    a.duration = read->duration;
    a.count = read->count;
    applyJukeAnswers(a, wideToAnsi, heldByMask(fieldBuffers(), fieldMask));
}

// ---- Yahoo! Music Engine: a custom interface, called by its vtable slots.

struct YmeSession {
    UniqueCom<IUnknown> app;
    LONG handle = 0; // what the open method gave, handed back to the close method
};

namespace {

struct YmeRead {
    bool failed = false;
    std::optional<int32_t> lengthMs, positionMs, volume;
    std::optional<int16_t> paused, playing;
    std::u16string artist, title, bitrate, sampleRate;
};

// Method 9 with an item code and its argument, the answer coerced to vt.
bool ymeGet(IUnknown *app, int32_t item, const VARIANT &argument, VARTYPE vt, VARIANT &out) {
    VARIANT got;
    VariantInit(&got);
    VariantInit(&out);
    if (callSlot(app, YME_GET, static_cast<LONG>(item), argument, &got) != S_OK)
        return false;
    const bool ok = SUCCEEDED(VariantChangeType(&out, &got, 0, vt));
    VariantClear(&got);
    return ok;
}

VARIANT noArgument() {
    VARIANT v;
    VariantInit(&v);
    return v;
}

VARIANT trackArgument(int32_t which) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = which;
    return v;
}

bool ymeText(IUnknown *app, int32_t which, std::u16string &text) {
    VARIANT v;
    if (!ymeGet(app, YME_ITEM_TRACK, trackArgument(which), VT_BSTR, v))
        return false;
    text = takeBstr(v.bstrVal);
    return true;
}

// The steps end at the first call that fails.
void readYme(YmeSession &s, YmeRead &r) {
    IUnknown *app = s.app.get();
    VARIANT v;
    r.failed = true;
    if (callSlot(app, YME_OPEN, &s.handle) != S_OK)
        return;
    if (!ymeGet(app, YME_ITEM_TRACK, trackArgument(YME_TRACK_LENGTH), VT_I4, v))
        return;
    r.lengthMs = v.lVal;
    if (!ymeGet(app, YME_ITEM_POSITION, noArgument(), VT_I4, v))
        return;
    r.positionMs = v.lVal;
    if (!ymeGet(app, YME_ITEM_PAUSED, noArgument(), VT_I2, v))
        return;
    r.paused = v.iVal;
    if (*r.paused == 0) {
        if (!ymeGet(app, YME_ITEM_PLAYING, noArgument(), VT_I2, v))
            return;
        r.playing = v.iVal;
    }
    if (!ymeGet(app, YME_ITEM_VOLUME, noArgument(), VT_I4, v))
        return;
    r.volume = v.lVal;
    std::u16string artist, title;
    if (!ymeText(app, YME_TRACK_ARTIST, artist) || !ymeText(app, YME_TRACK_TITLE, title))
        return;
    r.artist = std::move(artist);
    r.title = std::move(title);
    if (!ymeText(app, YME_TRACK_BITRATE, r.bitrate) || !ymeText(app, YME_TRACK_SAMPLE_RATE, r.sampleRate))
        return;
    if (callSlot(app, YME_CLOSE, s.handle) != S_OK)
        return;
    r.failed = false;
}

} // namespace

CYmeReader::CYmeReader() {
    allocateVersionField(YME_VERSION_SIZE);
    detect();
}

CYmeReader::~CYmeReader() { releaseOnPlayerWorker(ComPlayer::Yme, std::move(session_)); }

bool CYmeReader::detect() {
    releaseOnPlayerWorker(ComPlayer::Yme, std::move(session_));
    playerWindow = FindWindowA(YME_WINDOW_CLASS, nullptr);
    if (!playerWindow)
        return false;
    session_ = connectOnWorker<YmeSession>(ComPlayer::Yme, [](YmeSession &s) {
        return CoCreateInstance(toGuid(YME_APP_CLSID), nullptr, CLSCTX_LOCAL_SERVER, toGuid(YME_APP_IID),
                                s.app.put()) == S_OK &&
               s.app;
    });
    if (!session_) {
        playerWindow = nullptr;
        return false;
    }
    FieldWriter(fieldBuffers()).put(FIELD_VERSION, YME_NAME);
    addLog(YME_START_LINE);
    return true;
}

void CYmeReader::refresh() {
    if (!IsWindow(playerWindow)) {
        detect();
        return;
    }
    if (!session_)
        return;
    // A server still inside a late call was reported when it went late.
    if (playerWorkerStuck(ComPlayer::Yme))
        return;
    auto read = std::make_shared<YmeRead>();
    std::shared_ptr<YmeSession> session = session_;
    if (!runOnPlayerWorker(ComPlayer::Yme, [session, read] { readYme(*session, *read); },
                           PLAYER_COM_REFRESH_TIMEOUT_MS)) {
        addLog(YME_FAILED_LINE);
        return;
    }
    if (read->failed)
        addLog(YME_FAILED_LINE);
    YmeAnswers a;
    a.lengthMs = read->lengthMs;
    a.positionMs = read->positionMs;
    a.paused = read->paused;
    a.playing = read->playing;
    a.volume = read->volume;
    a.artist = read->artist;
    a.title = read->title;
    a.bitrate = read->bitrate;
    a.sampleRate = read->sampleRate;
    const StateTexts texts = currentStateTexts();
    applyYmeAnswers(a, texts.paused, texts.stopped, wideToAnsi, heldByMask(fieldBuffers(), fieldMask));
}
