#pragma once
// Names of the values the program keeps under Software\Quorvel\Settings and
// of its autostart entry in the Run key. Every reader and writer uses these.
#include <cstddef>
#include <cstdint>

namespace setting {
constexpr char kVersion[] = "Version";
constexpr char kLanguage[] = "Language";
constexpr char kKeepOnTop[] = "KeepOnTop";
constexpr char kDaderAutoStart[] = "DaderAutoStart";
constexpr char kPsBkColor[] = "PsBkColor";
constexpr char kNoPlayerStatusFlag[] = "NoPlayerStatusFlag";
constexpr char kZeroTimeStatusFlag[] = "ZeroTimeStatusFlag";
constexpr char kCountUp[] = "CountUp";
constexpr char kPlugin00[] = "Plugin00";
constexpr char kPlayerAutoDet[] = "PlayerAutoDet";
constexpr char kFavPlayer[] = "FavPlayer";
constexpr char kDaderMinAnswered[] = "DaderMinAnswered";
constexpr char kAnimWin[] = "AnimWin";
constexpr char kDaderCloseBuzz[] = "DaderCloseBuzz";
constexpr char kDaderCloseAll[] = "DaderCloseAll";
constexpr char kMsgStyle[] = "MsgStyle";
constexpr char kChkNVatStart[] = "ChkNVatStart";
constexpr char kSkinId[] = "SkinId";
constexpr char kBrbYear[] = "BrbYear";
constexpr char kBrbMonth[] = "BrbMonth";
constexpr char kBrbDay[] = "BrbDay";
constexpr char kBrbHour[] = "BrbHour";
constexpr char kBrbMinute[] = "BrbMinute";
constexpr char kMsgInterval[] = "MsgInterval";
constexpr char kWinampPause[] = "WinampPause";
constexpr char kWinampStop[] = "WinampStop";
constexpr char kFormatData[] = "FormatData";
constexpr char kModuloSeconds[] = "ModuloSeconds";
constexpr char kMediaFormat[] = "MediaFormat";
constexpr char kMediaFormat2[] = "MediaFormat2";
constexpr char kMediaFormat3[] = "MediaFormat3";
constexpr char kLastMsgFile[] = "LastMsgFile";
constexpr char kYStatusIcon[] = "YStatusIcon";
constexpr char kSetPS[] = "SetPS";
constexpr char kUseLastSetPS[] = "UseLastSetPS";
constexpr char kUseYM[] = "UseYM";
constexpr char kUseGT[] = "UseGT";
constexpr char kUseMSN[] = "UseMSN";
constexpr char kUseTrillian[] = "UseTrillian";
constexpr char kUseSkype[] = "UseSkype";
constexpr char kUpdateHost[] = "UpdateHost";
constexpr char kUpdatePage[] = "UpdatePage";
constexpr char kUpdatePort[] = "UpdatePort";
constexpr char kCycleMs[] = "CycleMs";
constexpr char kDaderAnswerPace[] = "DaderAnswerPace";
constexpr char kMediaSessionAutoDet[] = "MediaSessionAutoDet";
constexpr char kUseTextFile[] = "UseTextFile";
constexpr char kTextFilePath[] = "TextFilePath";
constexpr char kTextFileStopped[] = "TextFileStopped";
constexpr char kPreferPlaying[] = "PreferPlaying";

// The value of the current user's Run key that starts the program.
constexpr char kAutostartEntry[] = "Quorvel";
} // namespace setting

// The values of the settings model, in the order loading applies them (the
// rows of kSettings). Language is read and written on its own.
enum class Setting : uint8_t {
    Version, KeepOnTop, DaderAutoStart, PsBkColor, NoPlayerStatusFlag, ZeroTimeStatusFlag, CountUp, Plugin00,
    PlayerAutoDet, FavPlayer, DaderMinAnswered, AnimWin, DaderCloseBuzz, DaderCloseAll, MsgStyle, ChkNVatStart,
    SkinId, BrbYear, BrbMonth, BrbDay, BrbHour, BrbMinute, MsgInterval, WinampPause, WinampStop, FormatData,
    ModuloSeconds, MediaFormat, MediaFormat2, MediaFormat3, LastMsgFile, YStatusIcon, SetPS, UseLastSetPS, UseYM,
    UseGT, UseMSN, UseTrillian, UseSkype, UpdateHost, UpdatePage, UpdatePort, CycleMs, DaderAnswerPace,
    MediaSessionAutoDet, UseTextFile, TextFilePath, TextFileStopped, PreferPlaying,
};
constexpr size_t kSettingCount = static_cast<size_t>(Setting::PreferPlaying) + 1;
