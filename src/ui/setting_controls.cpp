#include "ui/setting_controls.h"

#include "ui/control_ids.h"
#include "ui/surface.h"

#include <iterator>

namespace {
using S = Setting;

struct Row {
    Setting key;
    SettingControl control;
};

// clang-format off
constexpr Row kRows[] = {
    {S::KeepOnTop,          {kMainWindow,  ID_CHK_KEEPONTOP}},
    {S::DaderAutoStart,     {kOptionsPage, ID_CHK_ROBBYAUTOSTART}},
    {S::NoPlayerStatusFlag, {kStatusPage,  ID_CHK_NOPLAYER}},
    {S::ZeroTimeStatusFlag, {kStatusPage,  ID_CHK_ZEROTIME}},
    {S::CountUp,            {kStatusPage,  ID_CHK_COUNTUP}},
    {S::Plugin00,           {kStatusPage,  ID_CHK_PLUGIN00}},
    {S::PlayerAutoDet,      {kStatusPage,  ID_CHK_AUTODETECT}},
    {S::FavPlayer,          {kStatusPage,  ID_CMB_PLAYER}},
    {S::DaderMinAnswered,   {kOptionsPage, ID_CHK_ROBBYMINANSWERED}},
    {S::AnimWin,            {kOptionsPage, ID_CHK_ANIMWIN}},
    {S::DaderCloseBuzz,     {kOptionsPage, ID_CHK_ROBBYCLOSEBUZZ}},
    {S::DaderCloseAll,      {kOptionsPage, ID_CHK_ROBBYCLOSEALL}},
    {S::DaderAnswerPace,    {kOptionsPage, ID_EDT_ANSWERPACE}},
    {S::MsgStyle,           {kStatusPage,  ID_RAD_MSGRANDOM, ID_RAD_MSGSEQUENTIAL}},
    {S::ChkNVatStart,       {kOptionsPage, ID_CHK_CHKNVATSTART}},
    {S::BrbYear,            {kStatusPage,  ID_EDT_TGYEAR}},
    {S::BrbMonth,           {kStatusPage,  ID_EDT_TGMONTH}},
    {S::BrbDay,             {kStatusPage,  ID_EDT_TGDAY}},
    {S::BrbHour,            {kStatusPage,  ID_EDT_TGHOUR}},
    {S::BrbMinute,          {kStatusPage,  ID_EDT_TGMIN}},
    {S::MsgInterval,        {kStatusPage,  ID_EDT_MSGINTERVAL}},
    {S::WinampPause,        {kOptionsPage, ID_EDT_WINAMPPAUSE}},
    {S::WinampStop,         {kOptionsPage, ID_EDT_WINAMPSTOP}},
    {S::FormatData,         {kOptionsPage, ID_EDT_FORMATDATA}},
    {S::ModuloSeconds,      {kOptionsPage, ID_EDT_MODULOSECONDS}},
    {S::MediaFormat,        {kStatusPage,  ID_CMB_STATUS}},
    {S::MediaFormat2,       {kStatusPage,  ID_EDT_NOPLAYER}},
    {S::MediaFormat3,       {kStatusPage,  ID_EDT_TIMEUP}},
    {S::YStatusIcon,        {kStatusPage,  ID_CMB_YICON}},
    {S::SetPS,              {kStatusPage,  ID_RAD_SETPS}},
    {S::UseLastSetPS,       {kOptionsPage, ID_CHK_USELASTSETPS}},
    {S::UseYM,              {kMainWindow,  ID_CHK_USEYM}},
    {S::UseGT,              {kMainWindow,  ID_CHK_USEGT}},
    {S::UseMSN,             {kMainWindow,  ID_CHK_USEMSN}},
    {S::UseTrillian,        {kMainWindow,  ID_CHK_USETRILLIAN}},
    {S::UseSkype,           {kMainWindow,  ID_CHK_USESKYPE}},
    {S::MediaSessionAutoDet, {kOptionsPage, ID_CHK_MEDIASESSION}},
    {S::UseTextFile,        {kOptionsPage, ID_CHK_USETEXTFILE}},
    {S::TextFilePath,       {kOptionsPage, ID_EDT_TEXTFILE}},
    {S::TextFileStopped,    {kOptionsPage, ID_EDT_TEXTFILESTOPPED}},
    {S::PreferPlaying,      {kOptionsPage, ID_CHK_PREFERPLAYING}},
};
// clang-format on
} // namespace

SettingControl settingControl(Setting s) {
    for (const Row &row : kRows)
        if (row.key == s)
            return row.control;
    return {kMainWindow, 0, 0};
}
