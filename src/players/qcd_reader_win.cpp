#include "players/winamp_reader.h"

#include "base/activity_log.h"

namespace {

using Request = CWinampProtocolReader::Request<QcdAnswers>;
using A = QcdAnswers;

// QCD's own requests go to its player window, with -1 for no argument.
constexpr Request qcdRequest(PlayerField field, int32_t A::*answer, UINT msg, LPARAM argument, int32_t none) {
    return {field, answer, true, msg, 0, argument, none, Request::Always};
}
constexpr LPARAM kNoArgument = -1;

const Request kQcdRequests[] = {
    qcdRequest(FIELD_DURATION, &A::durationMs, QCD_GET_LENGTH, kNoArgument, WINAMP_NO_TRACK),
    qcdRequest(FIELD_POSITION, &A::positionMs, QCD_GET_POSITION, kNoArgument, WINAMP_NO_TRACK),
    winampRequest(FIELD_STATE, &A::state, WINAMP_GET_STATE),
    winampRequest<A>(FIELD_TITLE, nullptr, 0),
    winampRequest(FIELD_CHANNELS, &A::channels, WINAMP_GET_INFO, WINAMP_INFO_CHANNELS),
    winampRequest(FIELD_FREQUENCY, &A::sampleRateHz, WINAMP_GET_INFO, WINAMP_INFO_SAMPLE_RATE),
    winampRequest(FIELD_PLAYLIST_LENGTH, &A::playlistLength, WINAMP_GET_LIST_LENGTH),
    qcdRequest(FIELD_VERSION, &A::version, QCD_GET_VERSION, 0, 0),
    winampRequest(FIELD_TRACK_NUMBER, &A::index, WINAMP_GET_LIST_POS),
    winampRequest(FIELD_TRACK_BAR, &A::barLength, WINAMP_GET_TIME, WINAMP_TIME_LENGTH, WINAMP_NO_TRACK),
    winampRequest(FIELD_TRACK_BAR, &A::barPositionMs, WINAMP_GET_TIME, WINAMP_TIME_POSITION, WINAMP_NO_TRACK,
                  Request::BarNotZero),
};

} // namespace

CQcdReader::CQcdReader(PlayerHost &host) : CWinampProtocolReader(host) {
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

void CQcdReader::read(CPlayerRequests &ask) {
    QcdAnswers a{};
    char title[QCD_TITLE_READ];
    askAll(ask, kQcdRequests, title, a);
    const StateTexts texts = host_.currentStateTexts();
    applyQcdAnswers(a, texts.paused, texts.stopped, fieldsAsked(ask));
}
