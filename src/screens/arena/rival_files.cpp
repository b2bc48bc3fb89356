// The rivals page's two files beside the save and its treasure boxes:
//   "npcPractice.json": {"rivals": [15 rival objects]}
//   "npcDefeated.json": {"array": [15 defeat flags], "fetchTime": s, "updateTime": s,
//                        "boxesFetch": [3 box flags], "finalFetch": the final reward taken}
#include "src/screens/arena/rivals_tab.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/scene/layer.h"
#include "src/board/chess_board.h"
#include "src/core/game_tools_random.h"
#include "src/core/utility_json.h"
#include "src/net/net_manager.h"
#include "src/presentation/dynamic_sprite_wrapper.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/arena_common.h"
#include "src/screens/town/lottery_sys_layer.h"
#include "src/widgets/prompt_layer.h"

namespace {

constexpr const char* kClosedBoxes[3] = {"UIImages/jinbaox.png", "UIImages/yinbaox.png", "UIImages/mubaox.png"};
constexpr const char* kOpenBoxes[3] = {"UIImages/jinbaox-kai.png", "UIImages/yinbaox-kai.png", "UIImages/mubaox-kai.png"};
constexpr int kLineBoxEvent = 15;
constexpr int kFinalBoxEvent = 8;
constexpr int kLotteryTag = 6;
constexpr const char* kFinalTakenKey = "finalFetch";

// A missing key or a value that is not a boolean reads as false, so a file without the final
// reward's flag means it has not been taken.
bool isTrue(const json::Object& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->element.is<json::Boolean>() && found->element.as<json::Boolean>().value();
}

}  // namespace

// A fresh state holds defeat flags only. Callers add the two times, boxFlags adds the box flags
// when first asked, and the absent "finalFetch" makes the final reward available again for the new
// list.
json::Object RQArenaRivalsTab::buildRivalsMetaData() {
    json::Array flags;
    for (int k = 0; k < kSlotCount; ++k) flags.append(false);
    json::Object state;
    state["array"] = flags;
    return state;
}

// A file without a "rivals" array gives NetManager an empty list; refreshRivals then draws its
// slots from an empty object.
void RQArenaRivalsTab::assembleRivals(const json::Object& practice) {
    auto found = practice.find("rivals");
    RQNet::NetManager::getInstance()->setRivals(
        found != practice.end() && found->element.is<json::Array>() ? found->element.as<json::Array>() : json::Array());
}

void RQArenaRivalsTab::writeDefeatedState() const { Utility::writeJsonToFile(defeatedState, "npcDefeated.json"); }

// Restores the page from the files or starts practice. With no saved state and practice not yet
// passed, NPC rivals are made and both files written. With no saved state after practice, no
// rivals are built here, and the boxes are drawn only if an earlier fetch failed.
void RQArenaRivalsTab::initRivals() {
    defeatedState = Utility::getJsonObject("npcDefeated.json", true);
    const bool pass = RQUserDefault::getIntegerForKey("passPractice") != 0;
    if (defeatedState.empty()) {
        if (pass) {
            if (RQUserDefault::getIntegerForKey("failFetch") == 0) return;
        } else {
            createNPCs();
            json::Object practice;
            practice["rivals"] = RQNet::NetManager::getInstance()->getRivals();
            Utility::writeJsonToFile(practice, "npcPractice.json");
            defeatedState = buildRivalsMetaData();
            const auto now = static_cast<double>(GameTools::secondsNow());
            defeatedState["fetchTime"] = now;
            defeatedState["updateTime"] = now;
            writeDefeatedState();
            refreshRivals();
        }
    } else {
        assembleRivals(Utility::getJsonObject("npcPractice.json", true));
        const long age = static_cast<long>(GameTools::secondsNow()) - arena::numberOf(defeatedState, "updateTime");
        // After practice, a list older than 86400 seconds (one day) is not drawn here: onEnter
        // sends the daily update for it, and the reply draws the rivals.
        if (!pass || age <= 86400) refreshRivals();
    }
    drawBoxes();
}

// Repairs the flags while fetching them, so callers may read three booleans without checking. This
// inserts "boxesFetch" into defeatedState, which is therefore no longer empty afterwards; a test
// for an empty state has to come before this call.
json::Array& RQArenaRivalsTab::boxFlags() {
    json::Array& flags = defeatedState["boxesFetch"].convertTo<json::Array>();
    for (std::size_t i = 0; i < 3; ++i)
        if (i >= flags.size() || !flags[i].is<json::Boolean>()) flags[i] = false;
    return flags;
}

void RQArenaRivalsTab::drawBoxes() {
    json::Array& flags = boxFlags();
    for (std::size_t i = 0; i < 3; ++i) {
        if (flags[i].as<json::Boolean>().value()) {
            if (openBoxes[i]) openBoxes[i]->setImageByName(kOpenBoxes[i]);
        } else if (closedBoxes[i]) {
            closedBoxes[i]->setImageByName(kClosedBoxes[i]);
        }
    }
}

bool RQArenaRivalsTab::lineBeaten(int line) const {
    for (int k = 5 * line; k < 5 * line + 5; ++k)
        if (!isDefeated(k)) return false;
    return true;
}

// Rocks the boxes that are earned but not yet taken. Running actions are stopped first, because
// this is called again on entry and after a lottery, and a second endless rotation would otherwise
// run beside the first.
void RQArenaRivalsTab::shakeChest() {
    json::Array& flags = boxFlags();
    for (int i = 0; i < 3; ++i) {
        if (flags[static_cast<std::size_t>(i)].as<json::Boolean>().value() || !lineBeaten(i)) continue;
        engine::Node* box = closedBoxes[i] ? closedBoxes[i]->getTargetSprite() : nullptr;
        if (!box) continue;
        box->stopAllActions();
        box->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::RotateTo::create(0.05f, 5), engine::RotateTo::create(0.05f, -5))));
    }
}

void RQArenaRivalsTab::openLottery(int eventId) {
    std::vector<std::string> entries;
    ChessBoard::readEventContent("ChessBoardRes/event/event.plist", eventId, entries);
    LotterySysLayer* lottery = LotterySysLayer::node();
    if (!lottery || !host) return;
    lottery->decodeLotteryData(entries);
    lottery->setFatherNode(host);
    lottery->createLotteryUI(true, 6, true, false);
    host->addChild(lottery, 49, kLotteryTag);
}

// The line must be 0 to 2, which handle_touch ensures. The final reward is not tried here: the
// countdown handler calls defeatAllRival after this lottery is over, so the two lotteries do not
// open on top of each other.
void RQArenaRivalsTab::openBox(int line) {
    json::Array& flags = boxFlags();
    if (flags[static_cast<std::size_t>(line)].as<json::Boolean>().value()) {
        arena::showInfoBox(host, arena::word("HasGettenTreasureFail"), nullptr, 49);
        return;
    }
    if (!lineBeaten(line)) {
        arena::showInfoBox(host, arena::word("GetTreasureFail"), nullptr, 49);
        return;
    }
    // Recorded as taken before the lottery opens, so leaving the page cannot offer it again.
    flags[static_cast<std::size_t>(line)] = true;
    drawBoxes();
    writeDefeatedState();
    openLottery(kLineBoxEvent);
}

// Gives the final reward once all three boxes are taken, then arranges for the next list. It is
// safe to call repeatedly, since it returns early while a box is left and opens the lottery at
// most once per list.
void RQArenaRivalsTab::defeatAllRival() {
    json::Array& flags = boxFlags();
    for (std::size_t i = 0; i < 3; ++i)
        if (!flags[i].as<json::Boolean>().value()) return;
    // The reward was taken but the old list is still in place, for instance after leaving before
    // the new one came; onEnter then asks for it.
    if (isTrue(defeatedState, kFinalTakenKey)) {
        newListDue_ = true;
        return;
    }
    // The final reward is written down as taken before its lottery opens, and the next list is
    // asked for whether or not the popup is ever closed.
    defeatedState[kFinalTakenKey] = true;
    writeDefeatedState();
    // Tells the countdown handler that the next finished lottery is this one, so it does not run
    // defeatAllRival again for it.
    finalBox = true;
    openLottery(kFinalBoxEvent);
    // A new fetch would delete a request under way, and during init the host may not be running
    // yet. In both cases the request waits for onEnter through newListDue_.
    if (agent == nullptr && host && host->isRunning()) {
        createFetchRivalsAgent();
    } else {
        newListDue_ = true;
    }
}

// Ends practice: with "passPractice" set, initRivals no longer makes NPC lists and lists over a
// day old get the daily update.
int RQArenaRivalsTab::handleDiaConfirmPassNpcMode(void* dialog) {
    if (auto* box = static_cast<engine::Node*>(dialog)) box->removeFromParent(true);
    createFetchRivalsAgent();
    RQUserDefault::setIntegerForKey("passPractice", 1);
    return 0;
}
