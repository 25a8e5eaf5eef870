#include "players/winamp_reader.h"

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

CQcdReader::CQcdReader(PlayerHost &host)
    : CWinampProtocolReader(host, QCD_VERSION_SIZE, QCD_WINDOW_CLASS, "QCD session started", false) {
    detect();
}

void CQcdReader::read() {
    readAll<QcdAnswers, QCD_TITLE_READ>(
        kQcdRequests, [](const QcdAnswers &a, const StateTexts &texts, const PlayerFieldBuffers &fields) {
            applyQcdAnswers(a, texts.paused, texts.stopped, fields);
        });
}
