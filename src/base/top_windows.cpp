#include "base/top_windows.h"

namespace {

char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameText(const std::string &text, const char *wanted) {
    size_t i = 0;
    for (; i < text.size() && wanted[i]; ++i)
        if (foldAscii(text[i]) != foldAscii(wanted[i]))
            return false;
    return i == text.size() && !wanted[i];
}

} // namespace

void CTopWindows::beginTick() {
    inTick_ = true;
    listed_ = false;
}

void CTopWindows::endTick() {
    inTick_ = false;
    listed_ = false;
}

void CTopWindows::list() {
    if (listed_ && inTick_)
        return;
    listed_ = true;
    ++tick_;
    order_ = source_.list ? source_.list() : std::vector<WindowId>();
    // A window's class is fixed for its life: only windows new to the list are asked.
    std::unordered_map<WindowId, Known> kept;
    for (WindowId window : order_) {
        auto old = known_.find(window);
        if (old != known_.end()) {
            kept.emplace(window, std::move(old->second));
            continue;
        }
        Known known;
        known.firstTick = tick_;
        if (source_.className)
            known.windowClass = source_.className(window);
        kept.emplace(window, std::move(known));
    }
    known_ = std::move(kept);
}

const std::string &CTopWindows::titleOf(WindowId window, Known &known) {
    const bool isNew = tick_ - known.firstTick < kNewWindowTicks;
    const bool stale = tick_ - known.titleTick >= kTitleRefreshTicks;
    if (known.titleTick == 0 || (known.titleTick != tick_ && (isNew || stale))) {
        known.title = source_.title ? source_.title(window) : std::string();
        known.titleTick = tick_;
    }
    return known.title;
}

bool CTopWindows::has(const char *windowClass, const char *title) {
    list();
    for (WindowId window : order_) {
        Known &known = known_[window];
        if (windowClass && !sameText(known.windowClass, windowClass))
            continue;
        if (!title || sameText(titleOf(window, known), title))
            return true;
    }
    return false;
}

std::vector<WindowId> CTopWindows::ofClass(const char *windowClass) {
    list();
    std::vector<WindowId> found;
    for (WindowId window : order_)
        if (sameText(known_[window].windowClass, windowClass))
            found.push_back(window);
    return found;
}
