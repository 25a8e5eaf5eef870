#include "ui/common_dialogs_win.h"

namespace {

// Kept loaded once loaded: a dialog may open again.
template <typename Arg> BOOL runDialog(const char *entry, Arg &arg) {
    static const HMODULE library = LoadLibraryA("comdlg32.dll");
    using Fn = BOOL(WINAPI *)(Arg *);
    const auto dialog =
        library ? reinterpret_cast<Fn>(reinterpret_cast<void *>(GetProcAddress(library, entry))) : nullptr;
    return dialog ? dialog(&arg) : FALSE;
}

} // namespace

BOOL openFileDialog(OPENFILENAMEA &ofn) { return runDialog("GetOpenFileNameA", ofn); }

BOOL saveFileDialog(OPENFILENAMEA &ofn) { return runDialog("GetSaveFileNameA", ofn); }

BOOL colourDialog(CHOOSECOLORA &cc) { return runDialog("ChooseColorA", cc); }
