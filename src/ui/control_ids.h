#pragma once
// Control identifiers and menu commands. A control id is unique only within
// its parent window, so the same small numbers recur on every page; the
// names are unique across the whole program.

// Main window children.
constexpr int ID_CHK_KEEPONTOP = 110;
constexpr int ID_STC_HELPLINK = 111;
constexpr int ID_TAB_PAGES = 112;
constexpr int ID_CHK_USEYM = 113;
constexpr int ID_CHK_USEMSN = 114;
constexpr int ID_CHK_USEGT = 115;
constexpr int ID_CHK_USETRILLIAN = 116;
constexpr int ID_CHK_USESKYPE = 117;

// Status page (page 0).
constexpr int ID_BTN_OK = 1;
constexpr int ID_RAD_AVAILABLE = 2;
constexpr int ID_RAD_STANDARD = 3;
constexpr int ID_RAD_SETPS = 4;
constexpr int ID_EDT_NOPLAYER = 5;
constexpr int ID_EDT_TIMEUP = 6;
constexpr int ID_CHK_NOPLAYER = 7;
constexpr int ID_CHK_ZEROTIME = 8;
constexpr int ID_CHK_LIVEEDIT = 9;
constexpr int ID_CMB_YICON = 10;
constexpr int ID_CMB_MSNICON = 11;
constexpr int ID_STC_STATUSPANEL = 12;
constexpr int ID_STC_RUNSTATE = 13;
constexpr int ID_CMB_MSGLINES = 14;
constexpr int ID_EDT_MSGINTERVAL = 15;
constexpr int ID_BTN_SAVESTATUS = 16;
constexpr int ID_RAD_MSGRANDOM = 17;
constexpr int ID_RAD_MSGSEQUENTIAL = 18;
constexpr int ID_BTN_FROMZERO = 19;
constexpr int ID_EDT_CDHOURS = 20;
constexpr int ID_EDT_CDMINS = 21;
constexpr int ID_CHK_COUNTUP = 22;
constexpr int ID_BTN_MSGFILE = 23;
constexpr int ID_EDT_TGYEAR = 24;
constexpr int ID_EDT_TGMONTH = 25;
constexpr int ID_EDT_TGDAY = 26;
constexpr int ID_EDT_TGHOUR = 27;
constexpr int ID_EDT_TGMIN = 28;
constexpr int ID_CMB_PLAYER = 29;
constexpr int ID_CHK_AUTODETECT = 31;
constexpr int ID_CMB_YSTATUS = 32;
constexpr int ID_CMB_STATUS = 33;
constexpr int ID_BTN_SETTARGET = 34;
constexpr int ID_BTN_SETDURATION = 35;
constexpr int ID_EDT_CDDAYS = 36;
constexpr int ID_GRP_PLAYER = 500;
constexpr int ID_STC_TARGETDATE = 600;
constexpr int ID_STC_MSGINTERVAL = 700;
constexpr int ID_CHK_PLUGIN00 = 3000;
// The live preview, made beside the interface's own controls.
constexpr int ID_EDT_PREVIEW = 45;
constexpr int ID_STC_PREVIEWRATES = 46;

// Robot page (page 1).
constexpr int ID_CHK_DADER = 1;
constexpr int ID_LST_ANSWERS = 2;
constexpr int ID_BTN_NEWANSWER = 3;
constexpr int ID_EDT_ANSWERNAME = 4;
constexpr int ID_CHK_ANSWEROPT = 5;
constexpr int ID_BTN_DELANSWER = 6;
constexpr int ID_EDT_ANSWERTEXT = 7;
constexpr int ID_GRP_ANSWER = 8;          // frame around the answer editor
constexpr int ID_BTN_SAVEANSWER = 9;
constexpr int ID_EDT_BUZZANSWER = 10;
constexpr int ID_LST_CLOSEDPMS = 11;
constexpr int ID_EDT_TARGETIDS = 12;
constexpr int ID_BTN_TIPS = 13;
constexpr int ID_STC_ROBOTCAPTION = 300;  // shared by every plain caption; the first is over the answers

// Options page (page 2).
constexpr int ID_CHK_STARTUP = 1;
constexpr int ID_EDT_WINAMPPAUSE = 3;
constexpr int ID_EDT_WINAMPSTOP = 4;
constexpr int ID_CHK_ROBBYAUTOSTART = 6;
constexpr int ID_CHK_ROBBYMINANSWERED = 7;
constexpr int ID_CHK_CHKNVATSTART = 8;
constexpr int ID_EDT_FORMATDATA = 9;
constexpr int ID_CHK_ROBBYCLOSEBUZZ = 10;
constexpr int ID_EDT_MODULOSECONDS = 11;
constexpr int ID_CHK_ROBBYCLOSEALL = 12;
constexpr int ID_CHK_USELASTSETPS = 13;
constexpr int ID_CHK_ANIMWIN = 14;
constexpr int ID_EDT_ANSWERPACE = 15;
constexpr int ID_CHK_MEDIASESSION = 16;
constexpr int ID_CHK_USETEXTFILE = 17;
constexpr int ID_EDT_TEXTFILE = 18;
constexpr int ID_EDT_TEXTFILESTOPPED = 19;
constexpr int ID_CHK_PREFERPLAYING = 20;
constexpr int ID_STC_WINAMPPAUSE = 200;   // captions of the edits beside them
constexpr int ID_STC_WINAMPSTOP = 300;
constexpr int ID_STC_FORMATDATA = 310;
constexpr int ID_STC_MODULOSECONDS = 320;
constexpr int ID_STC_ANSWERPACE = 330;
constexpr int ID_STC_TEXTFILESTOPPED = 340;

// Log page (page 3).
constexpr int ID_STC_LOGTITLE = 1;
constexpr int ID_EDT_LOG = 2;
constexpr int ID_BTN_CLEARLOG = 3;

// Menu commands of the menu bar and the tray popup.
constexpr int ID_MNU_MINIMIZE = 301;
constexpr int ID_MNU_EXIT = 302;
constexpr int ID_MNU_CHECKVERSION = 304;
constexpr int ID_MNU_ABOUT = 305;
constexpr int ID_MNU_FEEDBACK = 306;
constexpr int ID_MNU_ROBOT = 307;
constexpr int ID_MNU_RELOADBUZZ = 308;
constexpr int ID_MNU_EXPORTROBOT = 309;
constexpr int ID_MNU_IMPORTROBOT = 310;
constexpr int ID_MNU_EDITBUZZ = 311;
constexpr int ID_MNU_HELPINDEX = 312;
constexpr int ID_CMD_DETECTREPORT = 320; // Ctrl+Shift+D in the main window
constexpr int ID_MNU_ROMANA = 400;        // language n is command 400 + n
constexpr int ID_MNU_ENGLISH = 401;
constexpr int ID_MNU_ESPANOL = 402;
constexpr int ID_MNU_RUSSIAN = 403;
constexpr int ID_MNU_QUICKPM = 500;       // Quick PM entry n is command 500 + n, up to 519
constexpr int ID_MNU_QUICKPM_LAST = 519;
constexpr int ID_MNU_EMOTICON = 600;      // emoticon row n (0..86) is command 600 + n, up to 686
constexpr int ID_MNU_EMOTICON_LAST = 686;
constexpr int ID_MNU_SKIN = 700;          // "None"; skin n is command 700 + n, up to 799
constexpr int ID_MNU_SKIN_LAST = 799;

// Positions of the popups in the menu bar.
constexpr int MENU_POS_FILE = 0;
constexpr int MENU_POS_ROBOT = 1;
constexpr int MENU_POS_QUICKPM = 2;
constexpr int MENU_POS_EMOTICONS = 3;
constexpr int MENU_POS_HELP = 4;
constexpr int MENU_POS_LANGUAGE = 5;
constexpr int MENU_POS_SKIN = 6;

// Positions of the entries of the tray popup.
constexpr int TRAY_POS_ROBOT = 0;
constexpr int TRAY_POS_QUICKPM = 1;
constexpr int TRAY_POS_EMOTICONS = 2;
