#pragma once
// One of the optional libraries that lie beside the program, loaded by its
// full path, its entries called on a worker of its own within a deadline: a
// library that hangs costs its caller one wait, then counts as absent until
// the late call comes back, also to an owner made anew meanwhile. A late call
// keeps the library loaded past its owner, so it is never unloaded under a
// thread that is inside it.
#include <windows.h>

#include "base/com_worker_win.h"
#include "base/handles.h"

#include <functional>
#include <memory>

class CBridgeLibrary {
public:
    explicit CBridgeLibrary(const char *file);

    bool loaded() const { return module_ != nullptr; }
    // The entry's address as Fn, null when the library or the entry is missing.
    template <typename Fn> Fn entry(const char *name) const {
        return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(address(name)));
    }
    // Runs call on the worker and waits at most timeoutMs for it. False when
    // the library is missing, a late call is still out (call is then not
    // run), or this one is late or threw. call must own what it touches.
    bool run(std::function<void()> call, DWORD timeoutMs);

private:
    FARPROC address(const char *name) const;

    std::shared_ptr<const UniqueModule> module_;
    CComWorker worker_{WorkerApartment::None}; // ends before module_ goes: see run
};
