#include "robot/conversation_reads_win.h"

#include "base/handles.h"
#include "base/system_library_win.h"
#include "robot/conversation_window_win.h"

#include <algorithm>
#include <atomic>

// Shared with the worker, which may finish it long after the pass gave up.
struct CConversationReads::Read {
    HWND window = nullptr;
    UniqueModule library; // held while the worker may be inside it
    std::string text;
    std::atomic<bool> done{false};
};

CConversationReads::Outcome CConversationReads::start(HWND window, HMODULE accessibilityLibrary,
                                                      std::string &text) {
    text.clear();
    late_.erase(std::remove_if(late_.begin(), late_.end(), [](const auto &w) { return !w->stuck(); }),
                late_.end());
    if (read_ || !accessibilityLibrary || late_.size() >= CONVERSATION_LATE_READS_MAX)
        return Outcome::Read;
    auto read = std::make_shared<Read>();
    read->window = window;
    read->library.reset(loadSystemLibrary("OLEACC.DLL"));
    if (!read->library)
        return Outcome::Read;
    if (!worker_)
        worker_ = std::make_unique<CComWorker>();
    const bool back = worker_->run(
        [read] {
            read->text = conversation_window::readText(read->window, read->library.get());
            read->done.store(true, std::memory_order_release);
        },
        CONVERSATION_READ_WAIT_MS);
    read_ = std::move(read);
    startedAt_ = GetTickCount();
    if (back)
        return settle(text);
    return resume(text);
}

CConversationReads::Outcome CConversationReads::resume(std::string &text) {
    text.clear();
    if (!read_)
        return Outcome::Read;
    // A call that failed or threw has come back without its text.
    if (read_->done.load(std::memory_order_acquire) || !worker_->stuck())
        return settle(text);
    if (GetTickCount() - startedAt_ < CONVERSATION_READ_DEADLINE_MS)
        return Outcome::Waiting;
    late_.push_back(std::move(worker_));
    read_.reset();
    return Outcome::Late;
}

CConversationReads::Outcome CConversationReads::settle(std::string &text) {
    if (read_->done.load(std::memory_order_acquire))
        text = std::move(read_->text);
    read_.reset();
    return Outcome::Read;
}
