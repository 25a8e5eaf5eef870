// The language popup: load another language file and relabel the interface.
#include "app/daroder.h"

#include "base/program.h"
#include "base/program_path.h"
#include "base/registry_key.h"
#include "base/setting_names.h"
#include "ui/language.h"

void DAROder::switchLanguage(int k) {
    static const char *const kNames[] = {"Romana", "English", "Espanol", "Russian"};
    if (k < 0 || k >= static_cast<int>(sizeof kNames / sizeof kNames[0]))
        return;
    if (!languageTable_->loadLanguage(pathBesideProgram("lang"), kNames[k])) {
        MessageBoxA(mainWindow_, "Language file corrupt! Cannot switch.", "Err", MB_ICONEXCLAMATION);
        return;
    }
    layout_.relabelInterface(mainWindow_, languageTable_.get(), toolTip_.get(), pages_);
    CRegistryKey key(kSettingsKey, regaccess::kWrite);
    if (key.isOpen())
        key.setText(setting::kLanguage, kNames[k]);
}
