#include "app/settings.h"

#include "app/setting_names.h"
#include "status/cycle_timing.h"
#include "ui/control_ids.h"
#include "ui/surface.h"

#include <cstring>

namespace {
using K = SettingKind;
using A = SettingApply;
constexpr uint32_t kDefaultPanelColour = 0xEFE8E2; // red 226, green 232, blue 239

std::array<uint8_t, kSettingRows> saveOrderOf(const std::array<SettingRow, kSettingRows> &rows) {
    std::array<uint8_t, kSettingRows> order{};
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].saveOrder)
            order[rows[i].saveOrder - 1u] = static_cast<uint8_t>(i);
    return order;
}

size_t savedCount(const std::array<SettingRow, kSettingRows> &rows) {
    size_t n = 0;
    for (const SettingRow &row : rows)
        n += row.saveOrder != 0;
    return n;
}
} // namespace

// clang-format off
const std::array<SettingRow, kSettingRows> kSettings = {{
    {setting::kVersion,            K::Number,    kMainWindow,  0,                       0, A::Version,      0},
    {setting::kKeepOnTop,          K::Check,     kMainWindow,  ID_CHK_KEEPONTOP,        0, A::Click,        1},
    {setting::kDaderAutoStart,     K::Check,     kOptionsPage, ID_CHK_ROBBYAUTOSTART,   0, A::Robot,        8},
    {setting::kPsBkColor,          K::Colour,    kMainWindow,  0, kDefaultPanelColour,    A::PanelColour,   2},
    {setting::kNoPlayerStatusFlag, K::Check,     kStatusPage,  ID_CHK_NOPLAYER,         0, A::Click,       11},
    {setting::kZeroTimeStatusFlag, K::Check,     kStatusPage,  ID_CHK_ZEROTIME,         0, A::Click,       14},
    {setting::kCountUp,            K::Check,     kStatusPage,  ID_CHK_COUNTUP,          0, A::Click,       23},
    {setting::kPlugin00,           K::Check,     kStatusPage,  ID_CHK_PLUGIN00,         0, A::Click,       22},
    {setting::kPlayerAutoDet,      K::Check,     kStatusPage,  ID_CHK_AUTODETECT,       1, A::Player,       9},
    {setting::kFavPlayer,          K::Selection, kStatusPage,  ID_CMB_PLAYER,           0, A::Read,        12},
    {setting::kDaderMinAnswered,   K::Check,     kOptionsPage, ID_CHK_ROBBYMINANSWERED, 0, A::Click,       16},
    {setting::kAnimWin,            K::Check,     kOptionsPage, ID_CHK_ANIMWIN,          0, A::Click,       20},
    {setting::kDaderCloseBuzz,     K::Check,     kOptionsPage, ID_CHK_ROBBYCLOSEBUZZ,   0, A::Click,       17},
    {setting::kDaderCloseAll,      K::Check,     kOptionsPage, ID_CHK_ROBBYCLOSEALL,    0, A::Click,       18},
    {setting::kMsgStyle,           K::Check,     kStatusPage,  ID_RAD_MSGRANDOM,        0, A::Click,       21},
    {setting::kChkNVatStart,       K::Check,     kOptionsPage, ID_CHK_CHKNVATSTART,     1, A::UpdateCheck, 19},
    {setting::kSkinId,             K::Skin,      kMainWindow,  0,                       0, A::Skin,        37},
    {setting::kBrbYear,            K::Text,      kStatusPage,  ID_EDT_TGYEAR,           0, A::Text,        32},
    {setting::kBrbMonth,           K::Text,      kStatusPage,  ID_EDT_TGMONTH,          0, A::Text,        33},
    {setting::kBrbDay,             K::Text,      kStatusPage,  ID_EDT_TGDAY,            0, A::Text,        34},
    {setting::kBrbHour,            K::Text,      kStatusPage,  ID_EDT_TGHOUR,           0, A::Text,        35},
    {setting::kBrbMinute,          K::Text,      kStatusPage,  ID_EDT_TGMIN,            0, A::Text,        36},
    {nullptr,                      K::Command,   kStatusPage,  ID_BTN_SETTARGET,        0, A::Command,      0},
    {setting::kMsgInterval,        K::Text,      kStatusPage,  ID_EDT_MSGINTERVAL,      0, A::Text,        31},
    {setting::kWinampPause,        K::Text,      kOptionsPage, ID_EDT_WINAMPPAUSE,      0, A::Text,        24},
    {setting::kWinampStop,         K::Text,      kOptionsPage, ID_EDT_WINAMPSTOP,       0, A::Text,        25},
    {setting::kFormatData,         K::Text,      kOptionsPage, ID_EDT_FORMATDATA,       0, A::Text,        26},
    {setting::kModuloSeconds,      K::Text,      kOptionsPage, ID_EDT_MODULOSECONDS,    0, A::Text,        27},
    {setting::kMediaFormat,        K::Text,      kStatusPage,  ID_CMB_STATUS,           0, A::Text,        28},
    {setting::kMediaFormat2,       K::Text,      kStatusPage,  ID_EDT_NOPLAYER,         0, A::Text,        29},
    {setting::kMediaFormat3,       K::Text,      kStatusPage,  ID_EDT_TIMEUP,           0, A::Text,        30},
    {setting::kLastMsgFile,        K::Path,      kStatusPage,  0,                       0, A::MessageFile,  0},
    {setting::kYStatusIcon,        K::Selection, kStatusPage,  ID_CMB_YICON,            0, A::Read,        13},
    {setting::kSetPS,              K::Check,     kStatusPage,  ID_RAD_SETPS,            0, A::Read,        10},
    {setting::kUseLastSetPS,       K::Check,     kOptionsPage, ID_CHK_USELASTSETPS,     0, A::LastStatus,  15},
    {setting::kUseYM,              K::Check,     kMainWindow,  ID_CHK_USEYM,            1, A::Click,        3},
    {setting::kUseGT,              K::Check,     kMainWindow,  ID_CHK_USEGT,            1, A::Click,        4},
    {setting::kUseMSN,             K::Check,     kMainWindow,  ID_CHK_USEMSN,           1, A::Click,        5},
    {setting::kUseTrillian,        K::Check,     kMainWindow,  ID_CHK_USETRILLIAN,      1, A::Click,        6},
    {setting::kUseSkype,           K::Check,     kMainWindow,  ID_CHK_USESKYPE,         1, A::Click,        7},
    // Read by each update check itself; never written.
    {setting::kUpdateHost,         K::Text,      kMainWindow,  0,                       0, A::Read,         0},
    {setting::kUpdatePage,         K::Text,      kMainWindow,  0,                       0, A::Read,         0},
    {setting::kUpdatePort,         K::Number,    kMainWindow,  0,                      80, A::Read,         0},
    // The status cycle's pace, read at each start of publishing; only tests write it.
    {setting::kCycleMs,            K::Number,    kMainWindow,  0,                kCycleMs, A::Read,         0},
}};
// clang-format on

const std::array<uint8_t, kSettingRows> kSaveOrder = saveOrderOf(kSettings);
const size_t kSavedSettings = savedCount(kSettings);

size_t settingIndex(const char *name) {
    for (size_t i = 0; i < kSettings.size(); ++i)
        if (kSettings[i].name && std::strcmp(kSettings[i].name, name) == 0)
            return i;
    return kSettings.size();
}
