#include "players/winamp_reader.h"

#include "base/activity_log.h"
#include "players/player_requests.h"
#include "players/winamp_protocol.h"

CWinampReader::CWinampReader() {
    allocateVersionField(WINAMP_VERSION_SIZE);
    detect();
}

CWinampReader::~CWinampReader() {
    if (playerWindow) {
        process_.reset();
        addLog("Winamp session ended");
    }
}

bool CWinampReader::detect() {
    if (playerWindow) {
        process_.reset();
        addLog("Winamp session ended");
    }
    playerWindow = FindWindowA(WINAMP_WINDOW_CLASS, nullptr);
    if (!playerWindow)
        return false;
    process_ = openForReading(playerWindow);
    addLog("Winamp session started");
    CPlayerRequests ask;
    const int32_t version = ask.winamp(FIELD_VERSION, playerWindow, WINAMP_GET_VERSION);
    formatWinampVersion(fieldBuffer(FIELD_VERSION), fieldSize(FIELD_VERSION), version);
    return true;
}

void CWinampReader::refresh() {
    if (!IsWindow(playerWindow)) {
        detect();
        return;
    }
    HWND w = playerWindow;
    CPlayerRequests ask;
    WinampAnswers a{};
    a.duration = ask.winamp(FIELD_DURATION, w, WINAMP_GET_TIME, WINAMP_TIME_LENGTH, WINAMP_NO_TRACK);
    a.positionMs = ask.winamp(FIELD_POSITION, w, WINAMP_GET_TIME, WINAMP_TIME_POSITION, WINAMP_NO_TRACK);
    a.state = ask.winamp(FIELD_STATE, w, WINAMP_GET_STATE);

    char title[WINAMP_TITLE_READ];
    a.titleRead = ask.winampTitle(w, process_.get(), title, sizeof title, a.titleSize);
    a.titleBytes = title;

    a.bitrate = ask.winamp(FIELD_BITRATE, w, WINAMP_GET_INFO, WINAMP_INFO_BITRATE);
    a.channels = ask.winamp(FIELD_CHANNELS, w, WINAMP_GET_INFO, WINAMP_INFO_CHANNELS);
    a.sampleRate = ask.winamp(FIELD_FREQUENCY, w, WINAMP_GET_INFO, WINAMP_INFO_SAMPLE_RATE);
    a.playlistLength = ask.winamp(FIELD_PLAYLIST_LENGTH, w, WINAMP_GET_LIST_LENGTH);
    a.index = ask.winamp(FIELD_TRACK_NUMBER, w, WINAMP_GET_LIST_POS);
    a.barLength = ask.winamp(FIELD_TRACK_BAR, w, WINAMP_GET_TIME, WINAMP_TIME_LENGTH, WINAMP_NO_TRACK);
    if (a.barLength > 0)
        a.barPositionMs = ask.winamp(FIELD_TRACK_BAR, w, WINAMP_GET_TIME, WINAMP_TIME_POSITION, WINAMP_NO_TRACK);

    PlayerFieldBuffers fields = fieldBuffers();
    for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k)
        if (!(fieldMask & 1u << k))
            fields.text[k] = nullptr;
    ask.holdUnreached(fields);
    const StateTexts texts = currentStateTexts();
    applyWinampAnswers(a, texts.paused, texts.stopped, track_, fields);
}
