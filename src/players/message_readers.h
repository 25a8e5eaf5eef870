#pragma once
// Pull readers: each field is asked of the player when it is read. BSPlayer
// and jetAudio answer window messages, Windows Media Player the bridge library.
#include "players/message_fields.h"
#include "players/player_reader.h"
#include "players/player_requests.h"

// Refreshing starts a new round of requests: once one goes unanswered, the
// rest of that round is not sent.
class CMessageReader : public CPlayerReader {
public:
    void refresh() override;

protected:
    int32_t ask(size_t field, UINT msg, WPARAM wParam, LPARAM lParam, int32_t none = 0);
    CPlayerRequests requests_;
};

class CBSPlayerReader final : public CMessageReader {
public:
    CBSPlayerReader();
    ~CBSPlayerReader() override;
    bool detect() override;
    char *getField(size_t index, std::unique_ptr<char[]> &out) override;

private:
    // Where BSPlayer writes the file name; null if it could not be had.
    char *fileNameBuffer();

    char *fileName_ = nullptr;
};

class CJetAudioReader final : public CMessageReader {
public:
    CJetAudioReader();
    bool detect() override;
    char *getField(size_t index, std::unique_ptr<char[]> &out) override;
    // jetAudio's WM_COPYDATA answer to the title or artist request.
    void takeReply(const COPYDATASTRUCT &data);

private:
    CJetAudioReplies replies_;
};

class CWmpReader final : public CPlayerReader {
public:
    CWmpReader();
    bool detect() override;
    char *getField(size_t index, std::unique_ptr<char[]> &out) override;
};
