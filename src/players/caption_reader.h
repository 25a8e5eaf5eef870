#pragma once
// Readers of the players that give away only their main window's caption.
#include "players/caption_rules.h"
#include "players/player_reader.h"

class CCaptionReader : public CPlayerReader {
public:
    bool detect() override;
    void refresh() override;

protected:
    explicit CCaptionReader(int id);

private:
    const CaptionPlayer &player_;
};

// One player of the caption rules' table, by its id.
template <int Id> class CCaptionPlayerReader final : public CCaptionReader {
public:
    CCaptionPlayerReader() : CCaptionReader(Id) {}
};

using CMpcReader = CCaptionPlayerReader<10>;
using CRealPlayerReader = CCaptionPlayerReader<11>;
using CUltraPlayerReader = CCaptionPlayerReader<15>;
using COneByOneReader = CCaptionPlayerReader<16>;
using CCrystalReader = CCaptionPlayerReader<17>;
