#include "app/settings.h"

#include "status/cycle_timing.h"

#include <cstring>

namespace {
using K = SettingKind;
using A = SettingApply;
using S = Setting;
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
constexpr std::array<SettingRow, kSettingRows> kSettings = {{
    {S::Version,            setting::kVersion,            K::Number,    0,                   A::Version,      0},
    {S::KeepOnTop,          setting::kKeepOnTop,          K::Check,     0,                   A::Switch,       1},
    {S::DaderAutoStart,     setting::kDaderAutoStart,     K::Check,     0,                   A::Robot,        8},
    {S::PsBkColor,          setting::kPsBkColor,          K::Colour,    kDefaultPanelColour, A::PanelColour,  2},
    {S::NoPlayerStatusFlag, setting::kNoPlayerStatusFlag, K::Check,     0,                   A::Switch,      11},
    {S::ZeroTimeStatusFlag, setting::kZeroTimeStatusFlag, K::Check,     0,                   A::Switch,      14},
    {S::CountUp,            setting::kCountUp,            K::Check,     0,                   A::Show,        23},
    {S::Plugin00,           setting::kPlugin00,           K::Check,     0,                   A::Show,        22},
    {S::PlayerAutoDet,      setting::kPlayerAutoDet,      K::Check,     1,                   A::Player,       9},
    {S::FavPlayer,          setting::kFavPlayer,          K::Selection, 0,                   A::Read,        12},
    {S::DaderMinAnswered,   setting::kDaderMinAnswered,   K::Check,     0,                   A::Show,        16},
    {S::AnimWin,            setting::kAnimWin,            K::Check,     0,                   A::Show,        20},
    {S::DaderCloseBuzz,     setting::kDaderCloseBuzz,     K::Check,     0,                   A::Show,        17},
    {S::DaderCloseAll,      setting::kDaderCloseAll,      K::Check,     0,                   A::Show,        18},
    {S::MsgStyle,           setting::kMsgStyle,           K::Check,     0,                   A::Show,        21},
    {S::ChkNVatStart,       setting::kChkNVatStart,       K::Check,     1,                   A::UpdateCheck, 19},
    {S::SkinId,             setting::kSkinId,             K::Skin,      0,                   A::Skin,        37},
    {S::BrbYear,            setting::kBrbYear,            K::Text,      0,                   A::Text,        32},
    {S::BrbMonth,           setting::kBrbMonth,           K::Text,      0,                   A::Text,        33},
    {S::BrbDay,             setting::kBrbDay,             K::Text,      0,                   A::Text,        34},
    {S::BrbHour,            setting::kBrbHour,            K::Text,      0,                   A::Text,        35},
    {S::BrbMinute,          setting::kBrbMinute,          K::Text,      0,                   A::ClockTarget, 36},
    {S::MsgInterval,        setting::kMsgInterval,        K::Text,      0,                   A::Text,        31},
    {S::WinampPause,        setting::kWinampPause,        K::Text,      0,                   A::Text,        24},
    {S::WinampStop,         setting::kWinampStop,         K::Text,      0,                   A::Text,        25},
    {S::FormatData,         setting::kFormatData,         K::Text,      0,                   A::Text,        26},
    {S::ModuloSeconds,      setting::kModuloSeconds,      K::Text,      0,                   A::Text,        27},
    {S::MediaFormat,        setting::kMediaFormat,        K::Text,      0,                   A::Text,        28},
    {S::MediaFormat2,       setting::kMediaFormat2,       K::Text,      0,                   A::Text,        29},
    {S::MediaFormat3,       setting::kMediaFormat3,       K::Text,      0,                   A::Text,        30},
    {S::LastMsgFile,        setting::kLastMsgFile,        K::Path,      0,                   A::MessageFile,  0},
    {S::YStatusIcon,        setting::kYStatusIcon,        K::Selection, 0,                   A::Read,        13},
    {S::SetPS,              setting::kSetPS,              K::Check,     0,                   A::Read,        10},
    {S::UseLastSetPS,       setting::kUseLastSetPS,       K::Check,     0,                   A::LastStatus,  15},
    {S::UseYM,              setting::kUseYM,              K::Check,     1,                   A::Switch,       3},
    {S::UseGT,              setting::kUseGT,              K::Check,     1,                   A::Switch,       4},
    {S::UseMSN,             setting::kUseMSN,             K::Check,     1,                   A::Switch,       5},
    {S::UseTrillian,        setting::kUseTrillian,        K::Check,     1,                   A::Switch,       6},
    {S::UseSkype,           setting::kUseSkype,           K::Check,     1,                   A::Switch,       7},
    // Read by each update check itself; never written.
    {S::UpdateHost,         setting::kUpdateHost,         K::Text,      0,                   A::Read,         0},
    {S::UpdatePage,         setting::kUpdatePage,         K::Text,      0,                   A::Read,         0},
    {S::UpdatePort,         setting::kUpdatePort,         K::Number,    80,                  A::Read,         0},
    // The status cycle's pace, read at each start of publishing; only tests write it.
    {S::CycleMs,            setting::kCycleMs,            K::Number,    kCycleMs,            A::Read,         0},
    {S::DaderAnswerPace,    setting::kDaderAnswerPace,    K::Text,      0,                   A::Text,        38},
    {S::MediaSessionAutoDet, setting::kMediaSessionAutoDet, K::Check,   1,                   A::Show,        39},
    // The text file output, off until the user chooses a file.
    {S::UseTextFile,        setting::kUseTextFile,        K::Check,     0,                   A::Switch,      40},
    {S::TextFilePath,       setting::kTextFilePath,       K::Text,      0,                   A::Text,        41},
    {S::TextFileStopped,    setting::kTextFileStopped,    K::Text,      0,                   A::Text,        42},
    {S::PreferPlaying,      setting::kPreferPlaying,      K::Check,     0,                   A::Show,        43},
}};
// clang-format on

namespace {
constexpr bool keysInOrder() {
    for (size_t i = 0; i < kSettingRows; ++i)
        if (static_cast<size_t>(kSettings[i].key) != i)
            return false;
    return true;
}
static_assert(keysInOrder(), "a row's place is its place in the model");
} // namespace

const std::array<uint8_t, kSettingRows> kSaveOrder = saveOrderOf(kSettings);
const size_t kSavedSettings = savedCount(kSettings);

size_t settingIndex(const char *name) {
    for (size_t i = 0; i < kSettings.size(); ++i)
        if (kSettings[i].name && std::strcmp(kSettings[i].name, name) == 0)
            return i;
    return kSettings.size();
}
