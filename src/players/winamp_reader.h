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
// "Winamp v1.x" window or on the player's own window.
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
        enum When { Always, BarPositive, BarNotZero } when;
    };

    ~CWinampProtocolReader() override;
    bool detect() override;
    void refresh() override;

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
    // One refresh: every row asked, then apply(answers, state texts, fields).
    template <typename Answers, size_t TitleRead, size_t N, typename Apply>
    void readAll(const Request<Answers> (&rows)[N], Apply apply) {
        CPlayerRequests ask;
        Answers a{};
        char title[TitleRead];
        for (const Request<Answers> &row : rows) {
            if ((row.when == row.BarPositive && a.barLength <= 0) || (row.when == row.BarNotZero && a.barLength == 0))
                continue;
            if (!row.answer) {
                a.titleRead = ask.winampTitle(protocolWindow_, process_.get(), title, TitleRead, a.titleSize);
                a.titleBytes = title;
            } else {
                a.*row.answer = static_cast<int32_t>(ask.send(row.field, row.toPlayer ? playerWindow : protocolWindow_,
                                                              row.msg, row.wParam, row.lParam, row.none));
            }
        }
        apply(a, host_.currentStateTexts(), fieldsAsked(ask));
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
template <typename Answers, typename Request = CWinampProtocolReader::Request<Answers>>
constexpr Request winampRequest(PlayerField field, int32_t Answers::*answer, LPARAM request, WPARAM argument = 0,
                                int32_t none = 0, typename Request::When when = Request::Always) {
    return {field, answer, false, WINAMP_REQUEST, argument, request, none, when};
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
