#pragma once
// The current player reader as the macro expansion reads it.
#include "players/player_reader.h"
#include "status/macros.h"

class CReaderFieldSource final : public CPlayerFieldSource {
public:
    explicit CReaderFieldSource(CPlayerReader &reader) : reader_(reader) {}

    bool hasPlayer() override { return reader_.hasPlayer(); }
    void refresh() override { reader_.refresh(); }
    const char *fieldBuffer(size_t k) override { return reader_.field(k); }
    std::u16string_view wideField(size_t k) override { return reader_.wideField(k); }
    bool pullField(size_t k, std::string &out) override {
        std::unique_ptr<char[]> text;
        reader_.getField(k, text);
        if (!text)
            return false;
        out.assign(text.get());
        return true;
    }

private:
    CPlayerReader &reader_;
};
