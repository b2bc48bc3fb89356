/*
 * Bridges the game and the Java side of the Android app: mail, links, purchases and analytics go
 * out as static JNI calls, and purchase answers come back through buySucceed and buyFailed. An
 * answer counts only if the purchase ledger holds an open purchase for it, and it is taken from
 * the ledger before anything is paid. Each answer taken from the ledger ends in
 * ChargeLayer::setBuyResult, whether it paid or not. A paid one also updates the spending total,
 * is reported and is shown to the player.
 */
#include "src/screens/town/adr_middle.h"

#include <array>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/jni/jni_helper.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/scene.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_words.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/record.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/purchase_ledger.h"
#include "src/widgets/confirm_layer.h"

namespace {

// Indexed by product tag and added to "spend_dollar": tag 4 counts 10, tag 8 counts 100. A tag
// with 0 leaves the total unchanged.
constexpr std::array<int, 10> kSpending{1, 1, 0, 5, 10, 0, 0, 50, 100, 5};

// A static inside a function is built on first use, so the text is ready however early a caller
// asks for it.
std::string& deviceId() {
    static std::string text;
    return text;
}

std::string& macAddress() {
    static std::string text;
    return text;
}

std::string productId(int tag) {
    switch (tag) {
        case 0: case 1: case 3: case 4: case 7: case 8:
            return "com.zandrikos.VostrelundVEXO.TQPV" + std::to_string(tag);
        default:
            return "";
    }
}

std::string heroName() {
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    return hero ? hero->getName() : "";
}

int userId() { return RQUserDefault::getIntegerForKey("user_id"); }

// One text argument to a (String)V method; nothing is sent when the lookup fails.
bool callWithText(const char* method, const std::string& text) {
    return engine::jni::callStaticVoidMethod(AdrMiddle::kJavaClass, method, "(Ljava/lang/String;)V", text);
}

// A credit above the single-credit cap would be dropped by the game data, so it goes in chunks.
void creditDiamonds(int amount) {
    // With a cap of 500, a credit of 1200 goes in as 500, 500 and 200. A cap of 0 or less means
    // one single credit; used as the chunk size it would never bring the amount down, and the loop
    // would not end.
    const int chunk = iMaxDia > 0 ? iMaxDia : amount;
    while (amount > 0) {
        const int part = amount < chunk ? amount : chunk;
        RQDataBase::sharedDataBase()->addDiaNum(part);
        amount -= part;
    }
}

// The engine has no message box: the success message is a one-button box over the running scene,
// titled like the game's other dialogs, in a message size a player reads at a glance.
void showMessage(const std::string& title, const std::string& message) {
    engine::log("%s: %s", title.c_str(), message.c_str());
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    // Without a running scene there is nothing to carry the box, so the message stays in the log
    // only.
    if (!scene) return;
    constexpr int kWidth = 500, kHeight = 200;
    ConfirmLayer::setTouchPriority(-200);
    ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(message, kWidth, kHeight, 1, nullptr, ConfirmLayer::Callback(),
                                                        false, engine::TextAlignment::Center);
    if (!box) return;
    if (engine::Node* frame = box->getChildByTag(1)) {
        // The message label is reached by tag inside the box's frame; if it is not a LabelTTF the
        // box simply keeps its own font size.
        if (auto* text = dynamic_cast<engine::LabelTTF*>(frame->getChildByTag(0))) text->setFontSize(iFontSize[32]);
        if (engine::LabelTTF* caption = GameTools::createWord(title, sFontTitle, custom_font_size[9], {255, 162, 0})) {
            caption->setAnchorPoint({0.5f, 1});
            // The caption hangs from its top centre at (250, 190), ten pixels below the upper edge
            // of the box.
            caption->setPositionInPixels({kWidth / 2.0f, kHeight - 10.0f});
            frame->addChild(caption, 1, AdrMiddle::kMessageTitleTag);
        }
    }
    scene->addChild(box, 30000, AdrMiddle::kMessageBoxTag);
}

std::string purchaseWord(const char* key) { return Utility::getWordWithFile("purchaseWord.plist", key); }

}  // namespace

void AdrMiddle::sendMail(const char* text) { callWithText("sendMail", text ? text : ""); }

void AdrMiddle::openUrl(const char* address) { callWithText("openUrl", address ? address : ""); }

// True means only that the Java method was called; whether the purchase went through arrives later
// as an answer.
bool AdrMiddle::buyProduct(int tag, int diamonds) {
    engine::jni::StaticMethodInfo info;
    // The signature stands for three ints and a string, and the arguments below have to be added
    // in exactly that order.
    if (!engine::jni::getStaticMethodInfo(info, kJavaClass, "buyItem", "(IIILjava/lang/String;)V")) return false;
    bool called;
    {
        engine::jni::JavaArguments arguments(info.env);
        arguments.add(tag);
        arguments.add(diamonds);
        arguments.add(RQDataBase::sharedDataBase()->getServerId());
        arguments.add(heroName());
        called = engine::jni::callStaticVoid(info, "buyItem", arguments);
    }
    // The class is a JNI local reference, which can pile up if native code does not delete it. It
    // is dropped only after the call that needs it and after the arguments are gone.
    info.env->DeleteLocalRef(info.classID);
    return called;
}

std::string AdrMiddle::purchaseReport(int tag) {
    return productId(tag) + "," + heroName() + "," + std::to_string(userId());
}

// With details, name "shop", hero "Hero", level 12 and user 7 give a text ending in
// "shop,Hero,12,7". Without a hero the name is empty and the level 0.
std::string AdrMiddle::analyticsText(const char* name, int withDetails) {
    std::string text = std::string("VEXO_") + (name ? name : "");
    if (withDetails != 0) {
        RQHero* hero = RQDataBase::sharedDataBase()->getHero();
        const int level = hero ? hero->getLevel() : 0;
        text += "," + heroName() + "," + std::to_string(level) + "," + std::to_string(userId());
    }
    return text;
}

void AdrMiddle::recordIap(int tag) { callWithText("recordIap", purchaseReport(tag)); }

void AdrMiddle::recordItem(const char* name, int withDetails) {
    callWithText("recordItem", analyticsText(name, withDetails));
}

void AdrMiddle::setDeviceInfo(const char* id, const char* mac) {
    // A std::string must not be assigned a null pointer, so null becomes an empty text.
    deviceId() = id ? id : "";
    macAddress() = mac ? mac : "";
}

// The pointer refers to the stored text and may become invalid at the next setDeviceInfo; a caller
// that keeps the value needs a copy.
const char* AdrMiddle::getDeviceId() { return deviceId().c_str(); }

const char* AdrMiddle::getMacAddress() { return macAddress().c_str(); }

int AdrMiddle::spendingOfTag(int tag) { return tag >= 0 && tag < int(kSpending.size()) ? kSpending[tag] : 0; }

void AdrMiddle::buyFailed() {
    if (!purchase_ledger::takeFailed()) {
        engine::log("purchase failure ignored: no purchase is open");
        return;
    }
    ChargeLayer::setBuyResult();
}

// Checks run from the ledger to the amount to the gift pack, and payment follows only when all
// have passed. An answer without an open purchase changes nothing at all.
void AdrMiddle::buySucceed(int tag, int amount) {
    purchase_ledger::Purchase purchase;
    if (!purchase_ledger::takeAnswered(tag, purchase)) {
        engine::log("purchase result ignored: no open purchase of tag %d (amount %d)", tag, amount);
        return;
    }
    // The purchase is answered either way, so the shop stops waiting; only a true answer pays.
    if (amount != purchase.diamonds) {
        engine::log("purchase result ignored: tag %d answered %d, expected %d", tag, amount, purchase.diamonds);
        ChargeLayer::setBuyResult();
        return;
    }
    // The super gift pack is sold once, so a further answer for it is closed without paying.
    if (tag == 0 && RQDataBase::sharedDataBase()->getGiftPacketSold(0) == 1) {
        engine::log("purchase result ignored: the super gift pack is sold already");
        ChargeLayer::setBuyResult();
        return;
    }

    // Tags 0 and 9 are packs with contents of their own; any other tag pays the plain diamond
    // amount.
    if (tag == 0) {
        ChargeLayer::buySuperGiftPacket();
    } else if (tag == 9) {
        ChargeLayer::buyDailyGiftPacket();
    } else {
        creditDiamonds(amount);
    }
    ChargeLayer::setBuyResult();

    if (tag >= 0 && tag <= 9) {
        // Read before the new total is stored, because a total of 0 is what marks the player as
        // not having spent yet and sets "richMan" on the server record.
        const int spent = RQUserDefault::getIntegerForKey("spend_dollar");
        if (spent == 0) {
            if (Record* server = RQDataBase::sharedDataBase()->getServerRecord()) server->setBoolForKey("richMan", true);
        }
        // With 5 spent before, tag 4 brings the total to 15.
        const int total = spent + spendingOfTag(tag);
        RQUserDefault::SaveCounter batch;
        RQUserDefault::setIntegerForKey("spend_dollar", total);
        engine::log("这个本次消费 %d", spendingOfTag(tag));
        engine::log("这个累计消费 %d", total);
    }
    recordIap(tag);
    showMessage(purchaseWord("buy_success"), tag == 0 ? purchaseWord("super_gift_packet")
                                                      : std::to_string(amount) + purchaseWord("diamond_unit"));
}
