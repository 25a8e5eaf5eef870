#pragma once
// Pull readers: each field is asked of the player when it is read. BSPlayer
// and jetAudio answer window messages, Windows Media Player the bridge library.
#include "players/message_fields.h"
#include "players/player_host.h"
#include "players/player_reader.h"
#include "players/player_requests.h"

// Refreshing starts a new round of requests: once one goes unanswered, the
// rest of that round is not sent.
class CMessageReader : public CPlayerReader {
public:
    void refresh() override;
    // A new text of the field's size; empty when the player is gone.
    char *getField(size_t index, std::unique_ptr<char[]> &out) final;

    // One request a field sends, in the order of its rows.
    template <typename Answers> struct Request {
        size_t field;
        int32_t Answers::*answer; // null: the answer comes back another way
        WPARAM wParam;
        LPARAM lParam;
        int32_t none = 0;         // what an unanswered request stands for
        enum Ask { Always, AfterLength, ToReplyWindow } ask = Always;
    };

protected:
    CMessageReader(PlayerHost &host, size_t versionSize) : CPlayerReader(versionSize), host_(host) {}

    // Sends msg for each row of field index; AfterLength rows only when the
    // length answered so far is not 0, and ToReplyWindow rows with the reply
    // window as wParam.
    template <typename Answers, size_t N>
    void askFor(size_t index, UINT msg, const Request<Answers> (&rows)[N], Answers &a) {
        for (const Request<Answers> &row : rows) {
            if (row.field != index || (row.ask == row.AfterLength && a.lengthMs == 0))
                continue;
            const WPARAM wParam =
                row.ask == row.ToReplyWindow ? reinterpret_cast<WPARAM>(host_.replyTarget()) : row.wParam;
            const int32_t answer = ask(index, msg, wParam, row.lParam, row.none);
            if (row.answer)
                a.*row.answer = answer;
        }
    }
    // Asks the player for field index and writes its text into dst.
    virtual void readField(size_t index, char *dst, size_t size) = 0;
    int32_t ask(size_t field, UINT msg, WPARAM wParam, LPARAM lParam, int32_t none = 0);
    // The state texts when field index is the play state, else empty ones.
    StateTexts stateTextsFor(size_t index) const;

    PlayerHost &host_;
    CPlayerRequests requests_;
};

class CBSPlayerReader final : public CMessageReader {
public:
    explicit CBSPlayerReader(PlayerHost &host);
    ~CBSPlayerReader() override;
    bool detect() override;

private:
    void readField(size_t index, char *dst, size_t size) override;
    // Where BSPlayer writes the file name; null if it could not be had.
    char *fileNameBuffer();

    char *fileName_ = nullptr;
};

class CJetAudioReader final : public CMessageReader {
public:
    explicit CJetAudioReader(PlayerHost &host);
    bool detect() override;
    // jetAudio's WM_COPYDATA answer to the title or artist request.
    void takeReply(const COPYDATASTRUCT &data);

private:
    void readField(size_t index, char *dst, size_t size) override;
    CJetAudioReplies replies_;
};

class CWmpReader final : public CPlayerReader {
public:
    explicit CWmpReader(PlayerHost &host);
    bool detect() override;
    char *getField(size_t index, std::unique_ptr<char[]> &out) override;

private:
    PlayerHost &host_;
};
