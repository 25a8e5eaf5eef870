#include "players/player_factory.h"

#include "players/com_readers.h"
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
    {4, make<CITunesReader>},
    {7, make<CQcdReader>},
    {9, make<CJukeReader>},
    {13, make<CYmeReader>},
};

} // namespace

std::unique_ptr<CPlayerReader> makePlayerReader(int id) {
    for (const auto &row : kReaders)
        if (row.id == id)
            return row.make();
    return nullptr;
}
