#pragma once
// The desktop's top-level windows as one timer tick sees them: listed once a
// tick however many ask, each window's class read once in its life, titles
// read only when a question needs them. Every such read of another program's
// window is a round trip to the window system, so the robot's scan and the
// players' probes share one list, and a title is read every tick only while
// its window is new (a program names its window as it starts), then every
// kTitleRefreshTicks.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

using WindowId = uintptr_t;

constexpr uint32_t kNewWindowTicks = 5;     // the ticks a window counts as new
constexpr uint32_t kTitleRefreshTicks = 10; // how often an older window's title is read again

// How the windows are read: the list in the window manager's order, a
// window's class and its title.
struct WindowSource {
    std::function<std::vector<WindowId>()> list;
    std::function<std::string(WindowId)> className;
    std::function<std::string(WindowId)> title;
};

class CTopWindows {
public:
    explicit CTopWindows(WindowSource source) : source_(std::move(source)) {}
    CTopWindows(const CTopWindows &) = delete;
    CTopWindows &operator=(const CTopWindows &) = delete;

    // While a Tick lasts every question is answered from one list; outside
    // one, each question lists the windows afresh.
    class Tick {
    public:
        explicit Tick(CTopWindows &windows) : windows_(windows) { windows_.beginTick(); }
        ~Tick() { windows_.endTick(); }
        Tick(const Tick &) = delete;
        Tick &operator=(const Tick &) = delete;

    private:
        CTopWindows &windows_;
    };

    // Whether a window of the class (null: any) has the title (null: any);
    // both compared as the window manager does, ASCII letter case aside. An
    // older window's title may be up to kTitleRefreshTicks old.
    bool has(const char *windowClass, const char *title);
    // The windows of the class, in the window manager's order.
    std::vector<WindowId> ofClass(const char *windowClass);

private:
    struct Known {
        std::string windowClass;
        std::string title;
        uint32_t firstTick = 0; // the listing the window first appeared in
        uint32_t titleTick = 0; // the listing the title was read in; 0: never
    };
    void beginTick();
    void endTick();
    // The list of this tick, taken now if it was not yet.
    void list();
    const std::string &titleOf(WindowId window, Known &known);

    WindowSource source_;
    bool inTick_ = false;
    bool listed_ = false;
    uint32_t tick_ = 0; // counts the listings
    std::vector<WindowId> order_;
    std::unordered_map<WindowId, Known> known_;
};
