/*
 * Defines the globals that the rest of the program reads directly, and gives them their start
 * values in one function. A static object in this unit calls that function during static
 * initialisation, and a later call puts the same values back. A new global needs its definition,
 * its extern declaration and a line in the reset function, or a restart keeps its old value.
 */
#include "src/core/configuration.h"

#include <algorithm>

int iPlatfrom;
int iLanguage;
int fontSize;
int bigFontSize;
int smallFontSize;
int custom_font_size[kCustomFontSizeCount];
int iFontSize[kIndexedFontSizeCount];
bool fontSizesDoubled;
int devWidth;
int devHeight;
float devScaleX;
float devScaleY;
float devScale;
int g_iPlayVideoState;
bool isSound;
int intLevel;
int intSmallLevel;
int iMaxDia;
int iVipDiscount;
int iMaxChanllengePerDay;
int MAX_TASK_COUNT_DAY;
bool isTowerDiscount;
int iRefreshChallengeTimeout;
int touch_priority_confirm;
int touch_priority_charge;
int touch_notice_priority_confirm;
bool isCheckVerify;
bool isCheckDataFile;
bool isOffline;
std::atomic<bool> isConneting{false};
bool bNeedUpdate;
bool isInitGameData;
bool isOpenVip;
bool isOpenNotice;
bool isOpenSL;
bool isDiscount;
bool isDailyPacketAvailable;
std::string sDefaultServerHost;
std::string sTestServerHost;
std::string sCurServerUrl;
std::string sCurRecordFile;
int iCurServerId;
int iLastAccount;
bool isUserBakRecord;
int iSaveChange;
int timeoffset;
bool isTestServer;
bool isTestMode;
bool isOpenAllLevel;
bool isShowTouchRect;
bool isShowTeachTouchRect;
bool isWinQuickly;
bool isFixRecordMode;
bool isActionOver;
bool isButtonActing;
bool isTeachStatus;
bool ishideEnemy;
bool openShare;
bool isShowNotice;
bool isLotteryOver;

namespace {

// Indexed like custom_font_size. With fewer numbers than kCustomFontSizeCount the last entries
// would be 0, so raise the count and the list together.
constexpr int kCustomFontSizeStart[kCustomFontSizeCount] = {10, 13, 12, 11, 16, 14, 10, 23, 15, 18, 10, 14, 14, 8};

// Runs before main, so the globals hold their start values before any entry point is called,
// whatever order the other units are initialised in (every global above is zero-initialised first).
struct StartValues {
    // Must stay below the string globals: objects of one unit are constructed from top to bottom,
    // and a string constructed after this call would lose the value just assigned.
    StartValues() { resetConfigurationGlobals(); }
} startValues;

}  // namespace

void resetConfigurationGlobals() {
    iPlatfrom = 0;
    iLanguage = 3;
    fontSize = 14;
    bigFontSize = 17;
    smallFontSize = 12;
    std::copy(std::begin(kCustomFontSizeStart), std::end(kCustomFontSizeStart), custom_font_size);
    // Integer division, so neighbours share a size: entries 16 and 17 are both 8, and 16 after the
    // launch doubling.
    for (int i = 0; i < kIndexedFontSizeCount; ++i) iFontSize[i] = i / 2;
    // Cleared together with the sizes, so the flag and the undoubled values agree and
    // doubleFontSizesOnce can run again.
    fontSizesDoubled = false;
    devWidth = 960;
    devHeight = 640;
    devScaleX = devScaleY = devScale = 1.0f;
    g_iPlayVideoState = -1;
    isSound = true;
    intLevel = 1;
    intSmallLevel = 1;
    iMaxDia = 28001;
    iVipDiscount = 10;
    iMaxChanllengePerDay = 20;
    MAX_TASK_COUNT_DAY = 15;
    isTowerDiscount = true;
    iRefreshChallengeTimeout = 3600;
    touch_priority_confirm = touch_priority_charge = touch_notice_priority_confirm = -100;
    isCheckVerify = true;
    isCheckDataFile = true;
    isOffline = false;
    isConneting = false;
    bNeedUpdate = false;
    isInitGameData = false;
    isOpenVip = isOpenNotice = isOpenSL = isDiscount = isDailyPacketAvailable = false;
    sDefaultServerHost = "127.0.0.1:8080";
    sTestServerHost = "127.0.0.1:8081";
    // A copy built from the host set above, so the order matters; changing sDefaultServerHost
    // later leaves this URL as it is.
    sCurServerUrl = sDefaultServerHost + "/Rivenquest.php";
    sCurRecordFile.clear();
    iCurServerId = 0;
    iLastAccount = 0;
    isUserBakRecord = false;
    iSaveChange = 0;
    timeoffset = 0;
    isTestServer = isTestMode = isOpenAllLevel = isShowTouchRect = isShowTeachTouchRect = false;
    isWinQuickly = isFixRecordMode = false;
    isActionOver = isButtonActing = isTeachStatus = ishideEnemy = openShare = false;
    isShowNotice = isLotteryOver = false;
}
