#pragma once
// Where the media session double reads its sessions, and the script's words.
// One word and its value a line, UTF-8:
//   hang MS          every call of the manager waits MS first
//   current N        session N (from 0) is the current one; none without it
//   session APPID    begins a session, the app's user model id
//   status N         its playback status (4 playing, 5 paused, 3 stopped)
//   title, artist, album TEXT
//   start, end, position MS   its timeline
//   stall            its media properties never arrive
// No file: no sessions.
#include <windows.h>

#include <string>

namespace media_session_double {

inline std::string scriptPath() {
    char dir[MAX_PATH];
    const DWORD n = GetTempPathA(MAX_PATH, dir);
    return std::string(dir, n < MAX_PATH ? n : 0) + "quorvel_media_session.txt";
}

} // namespace media_session_double
