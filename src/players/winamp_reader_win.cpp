#include "players/winamp_reader.h"

#include "base/activity_log.h"

#include <optional>

CWinampProtocolReader::CWinampProtocolReader(PlayerHost &host, size_t versionSize, const char *windowClass,
                                             const char *startLine, bool ownWindowAnswers)
    : CPlayerReader(versionSize), host_(host), windowClass_(windowClass), startLine_(startLine),
      ownWindowAnswers_(ownWindowAnswers) {}

CWinampProtocolReader::~CWinampProtocolReader() { endSession(); }

void CWinampProtocolReader::endSession() {
    if (!protocolWindow_)
        return;
    process_.reset();
    protocolWindow_ = nullptr;
    addLog("Winamp session ended");
}

bool CWinampProtocolReader::detect() {
    endSession();
    if (!findPlayerWindow(windowClass_, nullptr, startLine_))
        return false;
    protocolWindow_ = ownWindowAnswers_ ? playerWindow : FindWindowA(WINAMP_WINDOW_CLASS, nullptr);
    process_ = openForReading(protocolWindow_);
    started();
    return true;
}

void CWinampProtocolReader::refresh() {
    if (playerStillOpen())
        read();
}

PlayState CWinampProtocolReader::playState() {
    CPlayerRequests ask;
    const int32_t state = ask.winamp(FIELD_STATE, protocolWindow_, WINAMP_GET_STATE);
    return winampPlayState(ask.timedOut() ? std::nullopt : std::optional<int32_t>(state));
}

PlayerFieldBuffers CWinampProtocolReader::fieldsAsked(const CPlayerRequests &ask) {
    PlayerFieldBuffers fields = maskedFields();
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
};

} // namespace

CWinampReader::CWinampReader(PlayerHost &host)
    : CWinampProtocolReader(host, WINAMP_VERSION_SIZE, WINAMP_WINDOW_CLASS, "Winamp session started", true) {
    detect();
}

void CWinampReader::started() {
    CPlayerRequests ask;
    const int32_t version = ask.winamp(FIELD_VERSION, playerWindow, WINAMP_GET_VERSION);
    formatWinampVersion(fieldBuffer(FIELD_VERSION), fieldSize(FIELD_VERSION), version);
}

void CWinampReader::read() {
    auto apply = [this](const WinampAnswers &a, std::string_view paused, std::string_view stopped,
                        const PlayerFieldBuffers &fields) { applyWinampAnswers(a, paused, stopped, track_, fields); };
    readAll<WINAMP_TITLE_READ>(kWinampRequests, BarAsk::LengthPositive, apply);
}
