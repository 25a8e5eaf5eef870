#pragma once
// What the status box's procedures (ui/subclass.h) need of the rest of the
// program, handed to them by the composition root before any control exists.
#include <windows.h>

#include <functional>

class CMacroValues;

struct StatusBoxHooks {
    // A value table computed now, as for an expansion, lent to use.
    std::function<void(const std::function<void(CMacroValues &)> &use)> withMacroValues;
    // While the robot page shows, its answer edits' menu offers the robot's macros.
    std::function<bool()> robotPageShown;
    std::function<HWND()> statusBox;
    // A saved template the user removed from the box's list.
    std::function<void(const char *text)> removeCustomStatus;
    // Tip n back on a control after its balloon went.
    std::function<void(HWND control, int n)> restoreTip;
};

// Until hooks are given, the procedures only forward.
void setStatusBoxHooks(StatusBoxHooks hooks);

// Whether the status box's text may have changed since the last call, by a
// user or by another program: a text set on the box itself changes its edit
// without a notification. Asking clears it.
bool takeStatusBoxEdited();
