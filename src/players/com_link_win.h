#pragma once
// The COM worker of one player, kept for the whole run so that a server that
// hangs is remembered across the readers made for it: while a late call has
// not come back, the player counts as absent and nothing more is asked.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

enum class ComPlayer { ITunes, Juke, Yme };

// What the window thread waits for a player's COM work, as for a send to a
// messenger: making the object (which may start the system's COM machinery)
// and one refresh, all of its calls together. Making it may take longer; the
// object then comes with a later tick (takeLateConnection).
constexpr DWORD PLAYER_COM_CREATE_TIMEOUT_MS = 500;
constexpr DWORD PLAYER_COM_REFRESH_TIMEOUT_MS = 500;

// Runs call on the player's worker and waits at most timeoutMs; false when
// the worker is still in a late call (call is not run) or this one is late.
// A call that may outlive the wait owns everything it touches.
bool runOnPlayerWorker(ComPlayer player, std::function<void()> call, DWORD timeoutMs);
bool playerWorkerStuck(ComPlayer player);
// Lets go of a session's objects in the apartment they were made in. While
// the worker is stuck the session is kept and let go with its next call.
void releaseOnPlayerWorker(ComPlayer player, std::shared_ptr<void> session);
// A connection that ran past its wait is kept, with whether it made its
// objects; once it is back, the next connection takes it rather than asking
// a slow server again. Null while it is out, or when it failed (it is then
// let go).
void keepLateConnection(ComPlayer player, std::shared_ptr<void> session, std::shared_ptr<bool> made);
std::shared_ptr<void> takeLateConnection(ComPlayer player);

// Calls vtable slot `slot` of object (IUnknown's three first) with args.
template <typename... Args> HRESULT callSlot(IUnknown *object, unsigned slot, Args... args) {
    using Method = HRESULT(STDMETHODCALLTYPE *)(IUnknown *, Args...);
    void *entry = (*reinterpret_cast<void ***>(object))[slot];
    return reinterpret_cast<Method>(entry)(object, args...);
}

// UTF-16 from the server into the ANSI code page, cut to cap - 1 bytes.
size_t wideToAnsi(std::u16string_view text, char *dst, size_t cap);
std::u16string takeBstr(BSTR text); // copies and frees
