#pragma once
// The players as the player combo lists them; the index is the player id
// (setting FavPlayer). "* " marks a player that needs its plug-in or bridge.
// The media session comes after the players read directly.
inline constexpr const char *kPlayerNames[] = {
    "<none>", "Winamp", "BSplayer", "* foobar2000", "iTunes", "* Windows Media Player", "jetAudio", "QCD",
    "Zoom Player", "Juke", "Media Player Classic", "RealPlayer", "* The Core Media Player",
    "Yahoo! Music Engine", "* RadLight", "UltraPlayer", "1by1", "Crystal Player",
    "Any player (Windows media session)",
};
