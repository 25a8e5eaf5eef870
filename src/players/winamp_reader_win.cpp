#include "players/winamp_reader.h"

#include "base/activity_log.h"

void CWinampProtocolReader::refresh() {
    if (!IsWindow(playerWindow)) {
        detect();
        return;
    }
    CPlayerRequests ask;
    read(ask);
}

PlayerFieldBuffers CWinampProtocolReader::fieldsAsked(const CPlayerRequests &ask) {
    PlayerFieldBuffers fields = fieldBuffers();
    for (size_t k = 0; k < PLAYER_FIELD_COUNT; ++k)
        if (!(fieldMask & 1u << k))
            fields.text[k] = nullptr;
    ask.holdUnreached(fields);
    return fields;
}

namespace {

using Request = CWinampProtocolReader::Request<WinampAnswers>;
using A = WinampAnswers;

const Request kWinampRequests[] = {
    winampRequest(FIELD_DURATION, &A::duration, WINAMP_GET_TIME, WINAMP_TIME_LENGTH, WINAMP_NO_TRACK),
    winampRequest(FIELD_POSITION, &A::positionMs, WINAMP_GET_TIME, WINAMP_TIME_POSITION, WINAMP_NO_TRACK),
    winampRequest(FIELD_STATE, &A::state, WINAMP_GET_STATE),
    winampRequest<A>(FIELD_TITLE, nullptr, 0),
    winampRequest(FIELD_BITRATE, &A::bitrate, WINAMP_GET_INFO, WINAMP_INFO_BITRATE),
    winampRequest(FIELD_CHANNELS, &A::channels, WINAMP_GET_INFO, WINAMP_INFO_CHANNELS),
    winampRequest(FIELD_FREQUENCY, &A::sampleRate, WINAMP_GET_INFO, WINAMP_INFO_SAMPLE_RATE),
    winampRequest(FIELD_PLAYLIST_LENGTH, &A::playlistLength, WINAMP_GET_LIST_LENGTH),
    winampRequest(FIELD_TRACK_NUMBER, &A::index, WINAMP_GET_LIST_POS),
    winampRequest(FIELD_TRACK_BAR, &A::barLength, WINAMP_GET_TIME, WINAMP_TIME_LENGTH, WINAMP_NO_TRACK),
    winampRequest(FIELD_TRACK_BAR, &A::barPositionMs, WINAMP_GET_TIME, WINAMP_TIME_POSITION, WINAMP_NO_TRACK,
                  Request::BarPositive),
};

} // namespace

CWinampReader::CWinampReader(PlayerHost &host) : CWinampProtocolReader(host) {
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
    playerWindow = protocolWindow_ = FindWindowA(WINAMP_WINDOW_CLASS, nullptr);
    if (!playerWindow)
        return false;
    process_ = openForReading(playerWindow);
    addLog("Winamp session started");
    CPlayerRequests ask;
    const int32_t version = ask.winamp(FIELD_VERSION, playerWindow, WINAMP_GET_VERSION);
    formatWinampVersion(fieldBuffer(FIELD_VERSION), fieldSize(FIELD_VERSION), version);
    return true;
}

void CWinampReader::read(CPlayerRequests &ask) {
    WinampAnswers a{};
    char title[WINAMP_TITLE_READ];
    askAll(ask, kWinampRequests, title, a);
    const StateTexts texts = host_.currentStateTexts();
    applyWinampAnswers(a, texts.paused, texts.stopped, track_, fieldsAsked(ask));
}
