#include "players/player_factory.h"

#include "players/caption_reader.h"
#include "players/message_readers.h"

#include "players/winamp_protocol.h"
#include "players/winamp_reader.h"

namespace {

using Factory = std::unique_ptr<CPlayerReader> (*)();

template <typename Reader> std::unique_ptr<CPlayerReader> make() { return std::make_unique<Reader>(); }

std::unique_ptr<CPlayerReader> makeWinamp() {
    if (!FindWindowA(WINAMP_WINDOW_CLASS, nullptr))
        return nullptr;
    return make<CWinampReader>();
}

// One row per player whose reader is built in.
const struct {
    int id;
    Factory make;
} kReaders[] = {
    {1, makeWinamp},
    {2, make<CBSPlayerReader>},
    {5, make<CWmpReader>},
    {6, make<CJetAudioReader>},
    {7, make<CQcdReader>},
    {10, make<CMpcReader>},
    {11, make<CRealPlayerReader>},
    {15, make<CUltraPlayerReader>},
    {16, make<COneByOneReader>},
    {17, make<CCrystalReader>},
};

} // namespace

std::unique_ptr<CPlayerReader> makePlayerReader(int id) {
    for (const auto &row : kReaders)
        if (row.id == id)
            return row.make();
    return nullptr;
}
