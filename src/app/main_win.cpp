#include "app/daroder.h"
#include "app/frame.h"
#include "base/handles.h"
#include "base/program_path.h"

#include <memory>

namespace {
// Held for the life of the process; a second copy finds it and steps aside.
UniqueKernelHandle g_instanceMutex;

bool checkSingleInstance() {
    g_instanceMutex.reset(CreateMutexA(nullptr, TRUE, kMutexName));
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        return true;
    if (HWND first = FindWindowA(kWindowClass, nullptr)) {
        ShowWindow(first, SW_RESTORE);
        SetForegroundWindow(first);
    }
    return false;
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    // Optional libraries are loaded by full path; naming the program's own
    // folder as the DLL directory also takes the working folder out of the
    // search for what they load in turn.
    SetDllDirectoryA(programFolder().c_str());
    if (!checkSingleInstance())
        return 0;
    auto main = std::make_unique<DAROder>(instance);
    g_main = main.get();
    g_instance = instance;
    int code = main->constructed() ? main->run(commandLine) : 0;
    main.reset();
    g_main = nullptr;
    return code;
}
