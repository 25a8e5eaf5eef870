#pragma once
// Readers of the players that answer the Winamp window-message protocol.
// Both read the title out of the player's memory: the protocol hands back
// only its address.
#include "base/handles.h"
#include "players/player_host.h"
#include "players/player_reader.h"
#include "players/player_requests.h"
#include "players/winamp_protocol.h"

// One refresh asks every field in the order of the reader's rows, on the
// "Winamp v1.x" window or on the player's own window, then the track number
// and the track bar as both players answer them.
class CWinampProtocolReader : public CPlayerReader {
public:
    template <typename Answers> struct Request {
        PlayerField field;
        int32_t Answers::*answer; // null: the title, through its index and address
        bool toPlayer;            // the player's own window, else the protocol window
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        int32_t none;             // what an unanswered request stands for
    };
    // When the bar's position is asked: Winamp's length is positive, QCD's not 0.
    enum class BarAsk { LengthPositive, LengthNotZero };

    ~CWinampProtocolReader() override;
    bool detect() override;
    void refresh() override;
    PlayState playState() override;

protected:
    // ownWindowAnswers: the player's window answers the protocol itself, else
    // a "Winamp v1.x" window beside it does.
    CWinampProtocolReader(PlayerHost &host, size_t versionSize, const char *windowClass, const char *startLine,
                          bool ownWindowAnswers);
    // The protocol window is forgotten as well, so a later detect without the
    // player does not end the session twice.
    void endSession();
    // After detect found the player.
    virtual void started() {}
    virtual void read() = 0;
    // One refresh: every row asked, then apply(answers, paused, stopped, fields).
    template <size_t TitleRead, typename Answers, size_t N, typename Apply>
    void readAll(const Request<Answers> (&rows)[N], BarAsk barAsk, Apply apply) {
        CPlayerRequests ask;
        Answers a{};
        char title[TitleRead];
        for (const Request<Answers> &row : rows) {
            if (!row.answer) {
                a.titleRead = ask.winampTitle(protocolWindow_, process_.get(), title, TitleRead, a.titleSize);
                a.titleBytes = title;
            } else {
                a.*row.answer = static_cast<int32_t>(ask.send(row.field, row.toPlayer ? playerWindow : protocolWindow_,
                                                              row.msg, row.wParam, row.lParam, row.none));
            }
        }
        HWND w = protocolWindow_;
        a.index = ask.winamp(FIELD_TRACK_NUMBER, w, WINAMP_GET_LIST_POS);
        a.barLength = ask.winamp(FIELD_TRACK_BAR, w, WINAMP_GET_TIME, WINAMP_TIME_LENGTH, WINAMP_NO_TRACK);
        if (barAsk == BarAsk::LengthPositive ? a.barLength > 0 : a.barLength != 0)
            a.barPositionMs = ask.winamp(FIELD_TRACK_BAR, w, WINAMP_GET_TIME, WINAMP_TIME_POSITION, WINAMP_NO_TRACK);
        const StateTexts texts = host_.currentStateTexts();
        apply(a, texts.paused, texts.stopped, fieldsAsked(ask));
    }

    PlayerHost &host_;
    UniqueKernelHandle process_;
    HWND protocolWindow_ = nullptr;

private:
    // The buffers this refresh writes: those the mask keeps and the requests reached.
    PlayerFieldBuffers fieldsAsked(const CPlayerRequests &ask);

    const char *windowClass_, *startLine_;
    bool ownWindowAnswers_;
};

// A Winamp-protocol request (WM_USER, code in lParam, argument in wParam).
template <typename Answers>
constexpr CWinampProtocolReader::Request<Answers> winampRequest(PlayerField field, int32_t Answers::*answer,
                                                                LPARAM request, WPARAM argument = 0, int32_t none = 0) {
    return {field, answer, false, WINAMP_REQUEST, argument, request, none};
}

class CWinampReader final : public CWinampProtocolReader {
public:
    explicit CWinampReader(PlayerHost &host);

private:
    void started() override;
    void read() override;

    CWinampTrack track_; // the bitrate sample and the last title
};

// QCD: its main window is the player window; a "Winamp v1.x" window beside it
// answers the protocol.
class CQcdReader final : public CWinampProtocolReader {
public:
    explicit CQcdReader(PlayerHost &host);

private:
    void read() override;
};
