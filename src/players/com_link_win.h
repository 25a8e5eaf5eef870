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

// Making the object may start the system's COM machinery: it gets longer than a refresh.
constexpr DWORD PLAYER_COM_CREATE_TIMEOUT_MS = 5000;
// One refresh, all of its calls together.
constexpr DWORD PLAYER_COM_REFRESH_TIMEOUT_MS = 2000;

// Runs call on the player's worker and waits at most timeoutMs; false when
// the worker is still in a late call (call is not run) or this one is late.
// A call that may outlive the wait owns everything it touches.
bool runOnPlayerWorker(ComPlayer player, std::function<void()> call, DWORD timeoutMs);
bool playerWorkerStuck(ComPlayer player);
// Lets go of a session's objects in the apartment they were made in. While
// the worker is stuck the session is kept and let go with its next call.
void releaseOnPlayerWorker(ComPlayer player, std::shared_ptr<void> session);

// Calls vtable slot `slot` of object (IUnknown's three first) with args.
template <typename... Args> HRESULT callSlot(IUnknown *object, unsigned slot, Args... args) {
    using Method = HRESULT(STDMETHODCALLTYPE *)(IUnknown *, Args...);
    void *entry = (*reinterpret_cast<void ***>(object))[slot];
    return reinterpret_cast<Method>(entry)(object, args...);
}

// UTF-16 from the server into the ANSI code page, cut to cap - 1 bytes.
size_t wideToAnsi(std::u16string_view text, char *dst, size_t cap);
std::u16string takeBstr(BSTR text); // copies and frees
