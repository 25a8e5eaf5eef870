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

class CMpcReader final : public CCaptionReader {
public:
    CMpcReader() : CCaptionReader(10) {}
};

class CRealPlayerReader final : public CCaptionReader {
public:
    CRealPlayerReader() : CCaptionReader(11) {}
};

class CUltraPlayerReader final : public CCaptionReader {
public:
    CUltraPlayerReader() : CCaptionReader(15) {}
};

class COneByOneReader final : public CCaptionReader {
public:
    COneByOneReader() : CCaptionReader(16) {}
};

class CCrystalReader final : public CCaptionReader {
public:
    CCrystalReader() : CCaptionReader(17) {}
};
