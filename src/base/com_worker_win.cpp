#include "base/com_worker_win.h"

#include <objbase.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

struct CComWorker::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::function<void()> call;
    bool busy = false; // a call was handed over and has not come back
    bool failed = false; // the last call ended by an exception, which the worker stops
    bool quit = false;
};

CComWorker::CComWorker(WorkerApartment apartment) : shared_(std::make_shared<Shared>()), apartment_(apartment) {}

CComWorker::~CComWorker() {
    if (!thread_.joinable())
        return;
    bool stuckInCall;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->quit = true;
        stuckInCall = shared_->busy;
    }
    shared_->wake.notify_one();
    if (stuckInCall)
        thread_.detach();
    else
        thread_.join();
}

bool CComWorker::stuck() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->busy;
}

bool CComWorker::run(std::function<void()> call, DWORD timeoutMs) {
    // Started with the first call: a thread costs Wine about a megabyte of stack.
    if (!thread_.joinable())
        thread_ = std::thread(loop, shared_, apartment_);
    std::unique_lock<std::mutex> lock(shared_->mutex);
    if (shared_->busy)
        return false;
    shared_->call = std::move(call);
    shared_->busy = true;
    shared_->wake.notify_one();
    return shared_->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !shared_->busy; }) &&
           !shared_->failed;
}

void CComWorker::loop(std::shared_ptr<Shared> shared, WorkerApartment apartment) {
    const bool inCom = apartment == WorkerApartment::Multithreaded;
    const bool ready = !inCom || SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    std::unique_lock<std::mutex> lock(shared->mutex);
    for (;;) {
        shared->wake.wait(lock, [&] { return shared->call || shared->quit; });
        if (!shared->call)
            break;
        std::function<void()> call = std::move(shared->call);
        shared->call = nullptr;
        lock.unlock();
        bool failed = !ready;
        try {
            if (ready)
                call();
        } catch (...) {
            failed = true; // an exception must not end the program from this thread
        }
        call = nullptr; // what it owned goes here, in this apartment
        lock.lock();
        shared->failed = failed;
        shared->busy = false;
        shared->done.notify_all();
    }
    lock.unlock();
    if (inCom && ready)
        CoUninitialize();
}
