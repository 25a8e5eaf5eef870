#include "base/bridge_library_win.h"

#include "base/program_path.h"

#include <string>
#include <utility>

CBridgeLibrary::CBridgeLibrary(const char *file) {
    // By its full path: a library of that name in the working folder or on
    // the PATH is never picked up.
    const std::string path = pathBesideProgram(file);
    UniqueModule module(path.empty() ? nullptr : LoadLibraryA(path.c_str()));
    if (module)
        module_ = std::make_shared<const UniqueModule>(std::move(module));
}

FARPROC CBridgeLibrary::address(const char *name) const {
    return module_ ? GetProcAddress(module_->get(), name) : nullptr;
}

bool CBridgeLibrary::run(std::function<void()> call, DWORD timeoutMs) {
    if (!module_)
        return false;
    // The call holds the library: one that comes back after this object is
    // gone unloads it on the worker, once it is out of the library's code.
    return worker_.run([module = module_, call = std::move(call)] { call(); }, timeoutMs);
}
