#pragma once
// The desktop's own windows behind CTopWindows.
#include "base/top_windows.h"

// The current desktop's top-level windows, GetClassNameA for the class, and the title as
// FindWindow compares it, read without a message to the window.
WindowSource desktopWindowSource();
