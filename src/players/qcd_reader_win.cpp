#include "players/winamp_reader.h"

namespace {

using Request = CWinampProtocolReader::Request<QcdAnswers>;
using A = QcdAnswers;

// QCD's own requests go to its player window, with -1 for no argument.
constexpr Request qcdRequest(PlayerField field, int32_t A::*answer, UINT msg, LPARAM argument, int32_t none) {
    return {field, answer, true, msg, 0, argument, none};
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
};

} // namespace

CQcdReader::CQcdReader(PlayerHost &host)
    : CWinampProtocolReader(host, QCD_VERSION_SIZE, QCD_WINDOW_CLASS, "QCD session started", false) {
    detect();
}

void CQcdReader::read() { readAll<QCD_TITLE_READ>(kQcdRequests, BarAsk::LengthNotZero, applyQcdAnswers); }
