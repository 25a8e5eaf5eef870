// iTunes double: the application object and the track, playlist and track
// collection it hands out, dual interfaces (itunes.idl) laid out slot by slot.
#include "vtable_object.h"

#include <cwchar>
#include <string>
#include <type_traits>

namespace {

// {DC0C2640-1415-4644-875C-6F4D769839BA}
const CLSID kClsid = {0xDC0C2640, 0x1415, 0x4644, {0x87, 0x5C, 0x6F, 0x4D, 0x76, 0x98, 0x39, 0xBA}};
// {9DD6680B-3EDC-40DB-A771-E6FE4832E34A}
const IID kAppIid = {0x9DD6680B, 0x3EDC, 0x40DB, {0xA7, 0x71, 0xE6, 0xFE, 0x48, 0x32, 0xE3, 0x4A}};
// The others are the double's own (itunes.idl).
const IID kTrackIid = {0x569E7BC3, 0x5CCE, 0x4E53, {0x94, 0x25, 0x29, 0x74, 0x9D, 0xAA, 0x27, 0xE6}};
const IID kPlaylistIid = {0xB3086D4B, 0x75C9, 0x4DC9, {0xB7, 0xB9, 0x2C, 0x7F, 0x60, 0xC3, 0xE5, 0xEC}};
const IID kTracksIid = {0x7836BF86, 0xEB95, 0x46E1, {0x99, 0x38, 0x6E, 0xB5, 0x59, 0x17, 0x13, 0xF8}};

void *g_app[66], *g_track[63], *g_playlist[30], *g_tracks[8];

// One getter per slot: logs the call and answers from the scripted state.
template <const char *Object, unsigned Slot, typename T, T (*Value)()>
HRESULT STDMETHODCALLTYPE getter(VObject *, T *out) {
    enterCall();
    record(std::string(Object) + " " + std::to_string(Slot));
    if (!out)
        return E_POINTER;
    *out = Value();
    return *out || !std::is_pointer<T>::value ? S_OK : S_FALSE;
}

constexpr char kApp[] = "app", kTrack[] = "track", kPlaylist[] = "playlist", kTracks[] = "tracks";

LONG volume() { return g_state.volume; }
LONG playerState() { return g_state.state == 1 ? 1 : 0; }
LONG position() { return g_state.positionMs / 1000; }
BSTR stream() { return bstr(g_state.stream); }
BSTR version() { return bstr(g_state.version); }
IUnknown *currentTrack() { return g_state.noTrack ? nullptr : makeVObject(g_track, kTrackIid, true); }
IUnknown *currentPlaylist() { return makeVObject(g_playlist, kPlaylistIid, true); }
IUnknown *tracks() { return makeVObject(g_tracks, kTracksIid, true); }
LONG count() { return g_state.count; }
BSTR name() { return bstr(g_state.title); }
BSTR artist() { return bstr(g_state.artist); }
LONG bitrate() { return number(g_state.bitrate); }
LONG duration() { return g_state.lengthMs / 1000; }
LONG trackNumber() { return g_state.number; }
LONG sampleRate() { return number(g_state.rate); }
BSTR timeText() {
    const LONG s = g_state.lengthMs / 1000;
    wchar_t text[32];
    std::swprintf(text, 32, L"%ld:%02ld", static_cast<long>(s / 60), static_cast<long>(s % 60));
    return bstr(text);
}

IUnknown *makeApplication() { return makeVObject(g_app, kAppIid, true); }

Factory<IUnknown *(*)()> g_factory(makeApplication);

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    fillVtable(g_app, 66, true);
    setSlot(g_app, 35, getter<kApp, 35, LONG, volume>);
    setSlot(g_app, 39, getter<kApp, 39, LONG, playerState>);
    setSlot(g_app, 40, getter<kApp, 40, LONG, position>);
    setSlot(g_app, 57, getter<kApp, 57, BSTR, stream>);
    setSlot(g_app, 62, getter<kApp, 62, IUnknown *, currentTrack>);
    setSlot(g_app, 63, getter<kApp, 63, IUnknown *, currentPlaylist>);
    setSlot(g_app, 65, getter<kApp, 65, BSTR, version>);
    fillVtable(g_track, 63, true);
    setSlot(g_track, 8, getter<kTrack, 8, BSTR, name>);
    setSlot(g_track, 22, getter<kTrack, 22, BSTR, artist>);
    setSlot(g_track, 24, getter<kTrack, 24, LONG, bitrate>);
    setSlot(g_track, 38, getter<kTrack, 38, LONG, duration>);
    setSlot(g_track, 55, getter<kTrack, 55, LONG, trackNumber>);
    setSlot(g_track, 58, getter<kTrack, 58, LONG, sampleRate>);
    setSlot(g_track, 62, getter<kTrack, 62, BSTR, timeText>);
    fillVtable(g_playlist, 30, true);
    setSlot(g_playlist, 29, getter<kPlaylist, 29, IUnknown *, tracks>);
    fillVtable(g_tracks, 8, true);
    setSlot(g_tracks, 7, getter<kTracks, 7, LONG, count>);
    return runDouble(instance, {L"iTunes", L"iTunes", L"CLSID\\{DC0C2640-1415-4644-875C-6F4D769839BA}", &kClsid,
                                &g_factory});
}
