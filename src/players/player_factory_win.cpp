#include "players/player_factory.h"

#include "players/caption_reader.h"
#include "players/com_readers.h"
#include "players/message_readers.h"
#include "players/push_protocol.h"
#include "players/push_readers.h"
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
    {3, make<CFoobarReader>},
    {4, make<CITunesReader>},
    {5, make<CWmpReader>},
    {6, make<CJetAudioReader>},
    {7, make<CQcdReader>},
    {8, make<CZoomPlayerReader>},
    {9, make<CJukeReader>},
    {10, make<CMpcReader>},
    {11, make<CRealPlayerReader>},
    {12, make<CTcmpReader>},
    {13, make<CYmeReader>},
    {14, make<CRadLightReader>},
    {15, make<CUltraPlayerReader>},
    {16, make<COneByOneReader>},
    {17, make<CCrystalReader>},
};

using Probe = bool (*)();

bool never() { return false; }
template <const char *Class> bool classExists() { return FindWindowA(Class, nullptr) != nullptr; }
template <const char *Title> bool titleExists() { return FindWindowA(nullptr, Title) != nullptr; }

// What each reader's detect looks for first; a player without a row is probed
// by its reader, whose detect starts with a window lookup too.
const struct {
    int id;
    Probe probe;
} kProbes[] = {
    {1, classExists<WINAMP_WINDOW_CLASS>},
    {3, never},
    {7, classExists<QCD_WINDOW_CLASS>},
    {8, titleExists<ZOOM_WINDOW_TITLE>},
    {12, classExists<TCMP_WINDOW_CLASS>},
    {14, never},
};

} // namespace

std::unique_ptr<CPlayerReader> makePlayerReader(int id) {
    for (const auto &row : kReaders)
        if (row.id == id)
            return row.make();
    return nullptr;
}

bool playerMayBeRunning(int id) {
    for (const auto &row : kProbes)
        if (row.id == id)
            return row.probe();
    return true;
}
