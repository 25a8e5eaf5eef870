#include "base/bridge_library_win.h"

#include "base/program_path.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

// Each library's holder while anything holds it, by path: an owner made
// while an earlier one's late call is still out shares that call's holder,
// and so waits for it too.
std::shared_ptr<const UniqueModule> holderOf(const std::string &path) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const UniqueModule>> holders;
    const std::lock_guard<std::mutex> lock(mutex);
    std::weak_ptr<const UniqueModule> &slot = holders[path];
    if (std::shared_ptr<const UniqueModule> holder = slot.lock())
        return holder;
    UniqueModule module(LoadLibraryA(path.c_str()));
    if (!module)
        return nullptr;
    auto holder = std::make_shared<const UniqueModule>(std::move(module));
    slot = holder;
    return holder;
}

} // namespace

CBridgeLibrary::CBridgeLibrary(const char *file) {
    // By its full path: a library of that name in the working folder or on
    // the PATH is never picked up.
    const std::string path = pathBesideProgram(file);
    if (!path.empty())
        module_ = holderOf(path);
}

FARPROC CBridgeLibrary::address(const char *name) const {
    return module_ ? GetProcAddress(module_->get(), name) : nullptr;
}

bool CBridgeLibrary::run(std::function<void()> call, DWORD timeoutMs) {
    // Held by anything else, the library has a call out: an earlier owner's, still late.
    if (!module_ || module_.use_count() > 1)
        return false;
    // The call holds the library: one that comes back after its owner is
    // gone unloads it on the worker, once it is out of the library's code.
    return worker_.run([module = module_, call = std::move(call)] { call(); }, timeoutMs);
}
