#pragma once
// The update check: the server's name looked up on a thread of its own, then
// one request over a non-blocking socket; the lookup's answer and the socket's
// events come to the main window as one private message, and a timer gives up
// on a server that never answers.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct UpdateServer {
    std::string host;
    std::string page; // the product web page, opened when the user agrees
    unsigned short port = 80;
};

// What the check is handed by the program it runs in.
struct UpdateCheckHooks {
    HWND window = nullptr;         // gets the socket events, the timer and owns the boxes
    // The message the socket's events come as; event 0 is the lookup's answer.
    UINT socketMessage = 0;
    UINT_PTR giveUpTimer = 0;      // the window's timer for the give-up
    // The server as configured now; asked at each moment it is needed.
    std::function<UpdateServer()> server;
    // Language message n in the program's box; returns the button pressed.
    std::function<int(int n, UINT style)> showError;
};

class CUpdateCheck {
public:
    explicit CUpdateCheck(UpdateCheckHooks hooks);
    CUpdateCheck(const CUpdateCheck &) = delete;
    CUpdateCheck &operator=(const CUpdateCheck &) = delete;
    virtual ~CUpdateCheck();

    // The user asked for the next check: its outcome is told even when no newer build exists.
    void markAskedByUser() { askedByUser_ = true; }
    // Starts a check, replacing a pending one.
    void start();
    LRESULT onSocketEvent(WPARAM socket, int event, int error);
    void onGiveUp();

private:
    struct Lookup;

    void onResolved(WPARAM lookup);
    void end();
    void onUnreachable();
    void openUpdatePage();

    UpdateCheckHooks hooks_;
    bool askedByUser_ = false;
    uintptr_t socket_ = ~uintptr_t(0); // no check under way
    std::shared_ptr<Lookup> lookup_;   // the name lookup under way
    WPARAM lookupNumber_ = 0;          // tells its answer from those of lookups given up
    bool winsock_ = false;             // started for the check under way
    std::string reply_;
};
