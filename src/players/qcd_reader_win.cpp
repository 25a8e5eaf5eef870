#include "players/winamp_reader.h"

#include "base/activity_log.h"
#include "players/player_requests.h"
#include "players/winamp_protocol.h"

CQcdReader::CQcdReader() {
    allocateVersionField(QCD_VERSION_SIZE);
    detect();
}

CQcdReader::~CQcdReader() { endSession(); }

void CQcdReader::endSession() {
    if (!protocolWindow_)
        return;
    process_.reset();
    // Forgotten as well, so a later detect without QCD does not end it twice.
    protocolWindow_ = nullptr;
    addLog("Winamp session ended");
}

bool CQcdReader::detect() {
    endSession();
    playerWindow = FindWindowA(QCD_WINDOW_CLASS, nullptr);
    if (!playerWindow)
        return false;
    protocolWindow_ = FindWindowA(WINAMP_WINDOW_CLASS, nullptr);
    process_ = openForReading(protocolWindow_);
    addLog("QCD session started");
    return true;
}

void CQcdReader::refresh() {
    if (!IsWindow(playerWindow)) {
        detect();
        return;
    }
    HWND player = playerWindow, w = protocolWindow_;
    CPlayerRequests ask;
    QcdAnswers a{};
    const LPARAM noArgument = -1;
    a.durationMs = static_cast<int32_t>(
        ask.send(FIELD_DURATION, player, QCD_GET_LENGTH, 0, noArgument, WINAMP_NO_TRACK));
    a.positionMs = static_cast<int32_t>(
        ask.send(FIELD_POSITION, player, QCD_GET_POSITION, 0, noArgument, WINAMP_NO_TRACK));
    a.state = ask.winamp(FIELD_STATE, w, WINAMP_GET_STATE);

    char title[QCD_TITLE_READ];
    a.titleRead = ask.winampTitle(w, process_.get(), title, sizeof title, a.titleSize);
    a.titleBytes = title;

    a.channels = ask.winamp(FIELD_CHANNELS, w, WINAMP_GET_INFO, WINAMP_INFO_CHANNELS);
    a.sampleRateHz = ask.winamp(FIELD_FREQUENCY, w, WINAMP_GET_INFO, WINAMP_INFO_SAMPLE_RATE);
    a.playlistLength = ask.winamp(FIELD_PLAYLIST_LENGTH, w, WINAMP_GET_LIST_LENGTH);
    a.version = static_cast<int32_t>(ask.send(FIELD_VERSION, player, QCD_GET_VERSION, 0, 0));
    a.index = ask.winamp(FIELD_TRACK_NUMBER, w, WINAMP_GET_LIST_POS);
    a.barLength = ask.winamp(FIELD_TRACK_BAR, w, WINAMP_GET_TIME, WINAMP_TIME_LENGTH, WINAMP_NO_TRACK);
    if (a.barLength != 0)
        a.barPositionMs = ask.winamp(FIELD_TRACK_BAR, w, WINAMP_GET_TIME, WINAMP_TIME_POSITION, WINAMP_NO_TRACK);

    PlayerFieldBuffers fields = fieldBuffers();
    ask.holdUnreached(fields);
    const StateTexts texts = currentStateTexts();
    applyQcdAnswers(a, texts.paused, texts.stopped, fields);
}
