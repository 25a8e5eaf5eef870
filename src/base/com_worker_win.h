#pragma once
// Calls into another program's code (a COM server, one of the optional
// libraries), made on a thread of their own, started by the first call: in
// the multithreaded apartment for COM, outside COM for a library. The caller
// waits a bounded time and serves no messages meanwhile: a hung callee costs
// it that wait, and no timer can re-enter it during the call.
#include <windows.h>

#include <functional>
#include <memory>
#include <thread>

enum class WorkerApartment { Multithreaded, None };

class CComWorker {
public:
    explicit CComWorker(WorkerApartment apartment = WorkerApartment::Multithreaded);
    CComWorker(const CComWorker &) = delete;
    CComWorker &operator=(const CComWorker &) = delete;
    // An idle worker is ended here; one still inside a late call is left to
    // end by itself once the call comes back.
    ~CComWorker();

    // Runs call on the worker and waits at most timeoutMs for it. False when
    // the worker is stuck in an earlier call (call is then not run), this one
    // did not come back in time, or it could not run or threw. A call that
    // may outlive the wait must own everything it touches.
    bool run(std::function<void()> call, DWORD timeoutMs);
    // Whether a call that ran out of time has not come back yet.
    bool stuck() const;

private:
    struct Shared;
    static void loop(std::shared_ptr<Shared> shared, WorkerApartment apartment);

    std::shared_ptr<Shared> shared_;
    WorkerApartment apartment_;
    std::thread thread_;
};
