#pragma once

// The process-wide configuration globals: set at start, changed only by the code that owns each
// switch (server replies, the account screens, debug options of the host's command line).

#include <atomic>
#include <string>

// Platform: 0 Android. Selects the Android layouts and the pixel/point conversions.
extern int iPlatfrom;
// Language and area code: 4 shows the partner logo, 2 swaps two numbers of the stamina text,
// 5 widens some dialogs.
extern int iLanguage;

// Font sizes; every one of them is doubled once at launch on windows wider than 700 points.
extern int fontSize;
extern int bigFontSize;
extern int smallFontSize;
inline constexpr int kCustomFontSizeCount = 14;
extern int custom_font_size[kCustomFontSizeCount];
inline constexpr int kIndexedFontSizeCount = 51;
extern int iFontSize[kIndexedFontSizeCount];  // entry i starts as i / 2
extern bool fontSizesDoubled;                  // the launch has doubled them already

// The device surface, set by the native initialisation: pixels and the design-to-device factors.
extern int devWidth;
extern int devHeight;
extern float devScaleX;
extern float devScaleY;
extern float devScale;

// -1 until launch sets 0; the loading hub waits while it is non-zero.
extern int g_iPlayVideoState;
extern bool isSound;
extern int intLevel;       // current map level
extern int intSmallLevel;  // current sub-level of the map level

extern int iMaxDia;               // the largest single diamond credit; larger grants go in chunks
extern int iVipDiscount;          // VIP price in tenths (server "disvip", 1 to 10)
extern int iMaxChanllengePerDay;  // 20, or 25 while the VIP arena bonus runs
extern int MAX_TASK_COUNT_DAY;    // 15, or 25 while the VIP game days run
extern bool isTowerDiscount;      // halves the diamond price of a tower entry
extern int iRefreshChallengeTimeout;  // seconds

extern int touch_priority_confirm;         // the priority the next confirm box registers with
extern int touch_priority_charge;          // the diamond shop
extern int touch_notice_priority_confirm;  // the notice box

extern bool isCheckVerify;    // compare the saved hero's verification code on load (server "save")
extern bool isCheckDataFile;  // compare the built-in data files with their digests (server "plist")
extern bool isOffline;        // no server reply received yet
// A request is in flight. Written by the network worker too, hence atomic.
extern std::atomic<bool> isConneting;
extern bool bNeedUpdate;     // the server reports a newer client version
extern bool isInitGameData;  // the game-data object has loaded its tables

// Switches from the server-list reply.
extern bool isOpenVip;
extern bool isOpenNotice;
extern bool isOpenSL;
extern bool isDiscount;
extern bool isDailyPacketAvailable;

// Server addresses: host followed by path, no scheme.
extern std::string sDefaultServerHost;  // a setting; the host may replace it before start
extern std::string sTestServerHost;     // a setting, used with isTestServer
extern std::string sCurServerUrl;       // starts as sDefaultServerHost + "/Rivenquest.php"

// The current account.
extern std::string sCurRecordFile;  // name of the current account's save file
extern int iCurServerId;            // list index of the current server
extern int iLastAccount;            // slot index of the current account
extern bool isUserBakRecord;        // read the next record from its backup copy
extern int iSaveChange;             // keys changed by the server's record edit
extern int timeoffset;              // seconds added to the server's time

// Debug switches, off in the shipped configuration (the host's command line can set them).
extern bool isTestServer;
extern bool isTestMode;  // save files are written in plain text
extern bool isOpenAllLevel;
extern bool isShowTouchRect;
extern bool isShowTeachTouchRect;
extern bool isWinQuickly;
extern bool isFixRecordMode;

// Flags of the running game.
extern bool isActionOver;    // set by the action language's end verb; the board polls and clears it
extern bool isButtonActing;  // while set, press feedback refuses every press; nothing sets it
extern bool isTeachStatus;   // a scripted tutorial step is running
extern bool ishideEnemy;     // the arena hides the shown player's equipment and skills
extern bool openShare;       // nothing sets it: share buttons stay hidden
extern bool isShowNotice;    // a new server notice waits to be shown
extern bool isLotteryOver;   // a lottery built with the notify flag has closed

// Puts every global above back to its start value. For tests and for the host's restart; the
// game itself never calls it.
void resetConfigurationGlobals();
