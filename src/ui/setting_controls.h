#pragma once
// Which control shows each setting of the model, and on which surface.
#include "base/setting_names.h"

struct SettingControl {
    int surface = 0; // a page index, or the main window (ui/surface.h)
    int id = 0;      // 0: no control shows the value
    int offId = 0;   // a radio button that shows the value 0, beside the one that shows 1
};

SettingControl settingControl(Setting s);
