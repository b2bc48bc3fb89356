#pragma once

// AdrMiddle: the native side of the bridge to the Java part ("com/zandrikos/dunevar/vostrelundAdr").
// Outgoing: mail to support, a web page, a purchase, a purchase report and analytics events, each
// a static void Java method. Incoming (through the library's exported entry points, on the GL
// thread): the device details and the result of each purchase.
//
// A purchase result is credited only when it answers a purchase the shop started (see
// purchase_ledger.h); anything else is logged and ignored.

#include <string>

class AdrMiddle {
public:
    AdrMiddle() = delete;

    static constexpr const char* kJavaClass = "com/zandrikos/dunevar/vostrelundAdr";
    // The tag of the purchase-success box on the running scene.
    static constexpr int kMessageBoxTag = 10095;
    static constexpr int kMessageTitleTag = 100;  // the title label inside the box's frame (child 1)

    static void sendMail(const char* text);
    static void openUrl(const char* address);
    // False when the call did not go out (no Java, no class or method, or it threw): then no
    // result will ever arrive for it.
    static bool buyProduct(int tag, int diamonds);
    static void recordIap(int tag);
    static void recordItem(const char* name, int withDetails);

    static void setDeviceInfo(const char* deviceId, const char* mac);
    static const char* getDeviceId();
    static const char* getMacAddress();

    static void buyFailed();
    static void buySucceed(int tag, int amount);

    // The texts the reports send, as built for the current hero and save.
    static std::string purchaseReport(int tag);
    static std::string analyticsText(const char* name, int withDetails);
    // Money a purchase of the tag counts as spent; 0 outside 0..9.
    static int spendingOfTag(int tag);
};
