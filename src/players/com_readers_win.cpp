#include "players/com_readers.h"

#include "base/activity_log.h"
#include "base/handles.h"
#include "players/com_fields.h"
#include "players/com_link_win.h"

#include <oleauto.h>

#include <cstring>
#include <list>
#include <optional>
#include <string>

namespace {

GUID toGuid(const ComGuid &g) {
    GUID guid;
    std::memcpy(&guid, &g, sizeof guid);
    return guid;
}

// Makes the player's object on its worker, or takes the one a late
// connection made; null when that fails or is (still) late.
template <typename Session, typename Connect>
std::shared_ptr<Session> connectOnWorker(ComPlayer player, Connect connect) {
    if (playerWorkerStuck(player))
        return nullptr;
    if (std::shared_ptr<void> late = takeLateConnection(player))
        return std::static_pointer_cast<Session>(late);
    auto session = std::make_shared<Session>();
    auto ok = std::make_shared<bool>(false);
    const bool answered =
        runOnPlayerWorker(player, [session, ok, connect] { *ok = connect(*session); }, PLAYER_COM_CREATE_TIMEOUT_MS);
    if (answered && *ok)
        return session;
    if (answered)
        releaseOnPlayerWorker(player, std::move(session));
    else
        keepLateConnection(player, std::move(session), std::move(ok));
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

template <typename Interface> bool createServer(const ComGuid &clsid, const ComGuid &iid, UniqueCom<Interface> &app) {
    return CoCreateInstance(toGuid(clsid), nullptr, CLSCTX_LOCAL_SERVER, toGuid(iid), app.put()) == S_OK && app;
}

// What one refresh read, owned, so that a late call writes only here: the
// answers, and the texts their views point into.
template <typename Answers> struct Read {
    Answers answers;
    std::list<std::u16string> texts;
    std::u16string_view keep(std::u16string text) { return texts.emplace_back(std::move(text)); }
};

// One refresh's calls on the worker; null when it was late.
template <typename Answers, typename Session, typename Calls>
std::shared_ptr<Read<Answers>> readOnWorker(ComPlayer player, const std::shared_ptr<void> &session, Calls calls) {
    auto read = std::make_shared<Read<Answers>>();
    std::shared_ptr<Session> s = std::static_pointer_cast<Session>(session);
    if (!runOnPlayerWorker(player, [s, read, calls] { calls(*s, *read); }, PLAYER_COM_REFRESH_TIMEOUT_MS))
        return nullptr;
    return read;
}

} // namespace

CComReader::CComReader(PlayerHost &host, const ComPlayerRow &player)
    : CPlayerReader(player.versionSize), host_(host), player_(player) {
    detect();
}

CComReader::~CComReader() { releaseOnPlayerWorker(player_.worker, std::move(session_)); }

bool CComReader::detect() {
    releaseOnPlayerWorker(player_.worker, std::move(session_));
    connecting_ = false;
    if (!findPlayerWindow(player_.windowClass, player_.windowTitle))
        return false;
    session_ = player_.connect();
    if (!session_) {
        connecting_ = playerWorkerStuck(player_.worker);
        playerWindow = nullptr;
        return false;
    }
    if (player_.connected)
        player_.connected(session_.get(), fieldBuffers());
    addLog(player_.startLine);
    return true;
}

void CComReader::refresh() {
    if (!playerStillOpen()) {
        if (player_.windowGone)
            player_.windowGone(maskedFields());
        return;
    }
    if (session_)
        player_.read(session_, host_, maskedFields());
}

// ---- iTunes: dual interfaces, called by their vtable slots.

struct ITunesSession {
    UniqueCom<IUnknown> app;
};

namespace {

void readITunes(const ITunesSession &s, Read<ITunesAnswers> &r) {
    IUnknown *app = s.app.get();
    ITunesAnswers &a = r.answers;
    UniqueCom<IUnknown> track = objectAt(app, ITUNES_APP_CURRENT_TRACK);
    if (!track)
        return;
    a.hasTrack = true;
    a.lengthText = r.keep(textAt(track.get(), ITUNES_TRACK_TIME));
    a.position = longAt(app, ITUNES_APP_PLAYER_POSITION);
    a.state = longAt(app, ITUNES_APP_PLAYER_STATE);
    a.volume = longAt(app, ITUNES_APP_SOUND_VOLUME);
    a.artist = r.keep(textAt(track.get(), ITUNES_TRACK_ARTIST));
    a.name = r.keep(textAt(track.get(), ITUNES_TRACK_NAME));
    a.streamTitle = r.keep(textAt(app, ITUNES_APP_STREAM_TITLE));
    a.bitrate = longAt(track.get(), ITUNES_TRACK_BITRATE);
    a.sampleRateHz = longAt(track.get(), ITUNES_TRACK_SAMPLE_RATE);
    if (UniqueCom<IUnknown> playlist = objectAt(app, ITUNES_APP_CURRENT_PLAYLIST))
        if (UniqueCom<IUnknown> tracks = objectAt(playlist.get(), ITUNES_PLAYLIST_TRACKS))
            a.playlistCount = longAt(tracks.get(), ITUNES_COLLECTION_COUNT);
    a.version = r.keep(textAt(app, ITUNES_APP_VERSION));
    a.trackNumber = longAt(track.get(), ITUNES_TRACK_NUMBER);
    a.duration = longAt(track.get(), ITUNES_TRACK_DURATION);
    a.barPosition = longAt(app, ITUNES_APP_PLAYER_POSITION);
}

std::shared_ptr<void> connectITunes() {
    return connectOnWorker<ITunesSession>(ComPlayer::ITunes, [](ITunesSession &s) {
        return createServer(ITUNES_APP_CLSID, ITUNES_APP_IID, s.app);
    });
}

void readITunesFields(const std::shared_ptr<void> &session, const PlayerHost &host, const PlayerFieldBuffers &fields) {
    // A late refresh changes nothing: the fields keep their texts.
    if (auto read = readOnWorker<ITunesAnswers, ITunesSession>(ComPlayer::ITunes, session, readITunes))
        applyITunesAnswers(read->answers, host.currentStateTexts().paused, wideToAnsi, fields);
}

void iTunesGone(const PlayerFieldBuffers &fields) { FieldWriter(fields).put(FIELD_TRACK_BAR, ITUNES_NO_TRACK_BAR); }

} // namespace

const ComPlayerRow kITunesPlayer = {
    ComPlayer::ITunes, ITUNES_WINDOW_CLASS, nullptr, ITUNES_START_LINE, ITUNES_VERSION_SIZE,
    connectITunes,     nullptr,             readITunesFields, iTunesGone,
};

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
    if (!createServer(JUKE_APP_CLSID, JUKE_APP_IID, s.app))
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

void readJuke(const JukeSession &s, Read<JukeAnswers> &r) {
    JukeAnswers &a = r.answers;
    a.fileName = r.keep(textProperty(s.player.get(), s.fileName).value_or(u""));
    if (std::optional<std::u16string> status = textProperty(s.player.get(), s.status))
        a.status = r.keep(std::move(*status));
    a.position = numberProperty(s.player.get(), s.position);
    a.duration = numberProperty(s.player.get(), s.duration);
    VARIANT count;
    if (propertyGet(s.playlist.get(), s.count, VT_I4, count))
        a.count = count.lVal;
}

std::shared_ptr<void> connectJukeOnWorker() { return connectOnWorker<JukeSession>(ComPlayer::Juke, connectJuke); }

void jukeConnected(const void *session, const PlayerFieldBuffers &fields) {
    const auto &s = *static_cast<const JukeSession *>(session);
    formatJukeVersion(fields.text[FIELD_VERSION], fields.size[FIELD_VERSION], s.version, wideToAnsi);
}

void readJukeFields(const std::shared_ptr<void> &session, const PlayerHost &, const PlayerFieldBuffers &fields) {
    if (auto read = readOnWorker<JukeAnswers, JukeSession>(ComPlayer::Juke, session, readJuke))
        applyJukeAnswers(read->answers, wideToAnsi, fields);
}

} // namespace

const ComPlayerRow kJukePlayer = {
    ComPlayer::Juke,     nullptr,       JUKE_WINDOW_TITLE, JUKE_START_LINE, JUKE_VERSION_SIZE,
    connectJukeOnWorker, jukeConnected, readJukeFields,    nullptr,
};

// ---- Yahoo! Music Engine: a custom interface, called by its vtable slots.

struct YmeSession {
    UniqueCom<IUnknown> app;
    LONG handle = 0; // what the open method gave, handed back to the close method
};

namespace {

// Steps that failed leave their answers unset; a run cut short is reported.
struct YmeAnswersRead : YmeAnswers {
    bool failed = false;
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

// A 16-bit or 32-bit number of an item.
template <typename Number> bool ymeNumber(IUnknown *app, int32_t item, const VARIANT &argument, std::optional<Number> &out) {
    constexpr bool narrow = sizeof(Number) == sizeof(int16_t);
    VARIANT v;
    if (!ymeGet(app, item, argument, narrow ? VT_I2 : VT_I4, v))
        return false;
    if constexpr (narrow)
        out = v.iVal;
    else
        out = v.lVal;
    return true;
}

bool ymeText(IUnknown *app, int32_t which, std::u16string &text) {
    VARIANT v;
    if (!ymeGet(app, YME_ITEM_TRACK, trackArgument(which), VT_BSTR, v))
        return false;
    text = takeBstr(v.bstrVal);
    return true;
}

// The handle the open method gave, handed back to the close method however the steps end.
class YmeOpened {
public:
    explicit YmeOpened(YmeSession &s) : s_(s), open_(callSlot(s.app.get(), YME_OPEN, &s.handle) == S_OK) {}
    YmeOpened(const YmeOpened &) = delete;
    YmeOpened &operator=(const YmeOpened &) = delete;
    ~YmeOpened() {
        if (open_)
            callSlot(s_.app.get(), YME_CLOSE, s_.handle);
    }
    bool isOpen() const { return open_; }
    // Closes now; whether the close method succeeded.
    bool close() {
        open_ = false;
        return callSlot(s_.app.get(), YME_CLOSE, s_.handle) == S_OK;
    }

private:
    YmeSession &s_;
    bool open_;
};

// The steps end at the first call that fails.
void readYme(YmeSession &s, Read<YmeAnswersRead> &r) {
    IUnknown *app = s.app.get();
    YmeAnswersRead &a = r.answers;
    a.failed = true;
    YmeOpened opened(s);
    if (!opened.isOpen() ||
        !ymeNumber(app, YME_ITEM_TRACK, trackArgument(YME_TRACK_LENGTH), a.lengthMs) ||
        !ymeNumber(app, YME_ITEM_POSITION, noArgument(), a.positionMs) ||
        !ymeNumber(app, YME_ITEM_PAUSED, noArgument(), a.paused))
        return;
    if (*a.paused == 0 && !ymeNumber(app, YME_ITEM_PLAYING, noArgument(), a.playing))
        return;
    if (!ymeNumber(app, YME_ITEM_VOLUME, noArgument(), a.volume))
        return;
    std::u16string artist, title, bitrate, sampleRate;
    if (!ymeText(app, YME_TRACK_ARTIST, artist) || !ymeText(app, YME_TRACK_TITLE, title))
        return;
    a.artist = r.keep(std::move(artist));
    a.title = r.keep(std::move(title));
    if (!ymeText(app, YME_TRACK_BITRATE, bitrate))
        return;
    a.bitrate = r.keep(std::move(bitrate));
    if (!ymeText(app, YME_TRACK_SAMPLE_RATE, sampleRate))
        return;
    a.sampleRate = r.keep(std::move(sampleRate));
    a.failed = !opened.close();
}

std::shared_ptr<void> connectYme() {
    return connectOnWorker<YmeSession>(ComPlayer::Yme,
                                       [](YmeSession &s) { return createServer(YME_APP_CLSID, YME_APP_IID, s.app); });
}

void ymeConnected(const void *, const PlayerFieldBuffers &fields) { FieldWriter(fields).put(FIELD_VERSION, YME_NAME); }

void readYmeFields(const std::shared_ptr<void> &session, const PlayerHost &host, const PlayerFieldBuffers &fields) {
    // A server still inside a late call was reported when it went late.
    if (playerWorkerStuck(ComPlayer::Yme))
        return;
    auto read = readOnWorker<YmeAnswersRead, YmeSession>(ComPlayer::Yme, session, readYme);
    if (!read || read->answers.failed)
        addLog(YME_FAILED_LINE);
    if (!read)
        return;
    const StateTexts texts = host.currentStateTexts();
    applyYmeAnswers(read->answers, texts.paused, texts.stopped, wideToAnsi, fields);
}

} // namespace

const ComPlayerRow kYmePlayer = {
    ComPlayer::Yme, YME_WINDOW_CLASS, nullptr,       YME_START_LINE, YME_VERSION_SIZE,
    connectYme,     ymeConnected,     readYmeFields, nullptr,
};
