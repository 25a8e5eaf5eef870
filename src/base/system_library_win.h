#pragma once
// Libraries of Windows that the program loads when it needs them.
#include <windows.h>

// fileName ("oleacc.dll") from the system folder, never from the search path,
// which begins with the program's own folder, where anyone may leave a file
// of that name. Null for a name that holds a path, or when it does not load.
HMODULE loadSystemLibrary(const char *fileName);
