/*
 * Runs the arena page with fifteen rivals in three lines of five: it draws them, offers fights,
 * refreshes the list and pays out boxes. The rivals live in NetManager while defeatedState holds
 * flags and times, and a slot number ties the two to the portraits. init builds the display pieces
 * before loading that state, because loading already draws into them; onEnter then handles a
 * returning fight, a due list or the daily update. Requests share one agent, and a list reply
 * replaces rivals, flags and files together. A one-second countdown also carries on the reward
 * steps after a lottery closes.
 */
#include "src/screens/arena/rivals_tab.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/composite_actions.h"
#include "engine/actions/appearance_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/core/utility_json.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/net/commands.h"
#include "src/net/json_factory.h"
#include "src/net/net_agent.h"
#include "src/net/net_manager.h"
#include "src/net/response.h"
#include "src/presentation/dynamic_sprite_wrapper.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/arena_challenge.h"
#include "src/screens/arena/arena_common.h"
#include "src/screens/arena/arena_layer.h"
#include "src/screens/arena/arena_prompt_script_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/widgets/prompt_handler.h"
#include "src/widgets/prompt_layer.h"

namespace {

constexpr const char* kLayoutFile = "UI/uiScript/arena_fight_rival_metaData.json";
using Handler = PromptFunHandler<RQArenaRivalsTab>;

RQHero* currentHero() { return RQDataBase::sharedDataBase()->getHero(); }

// The grade the NPC lines are built around (G + 1, G, G - 1, each clamped to the table). The
// server sets the hero's grade, so it may lie anywhere in the int range; one step beyond the
// table on either side already gives the same NPCs, and keeps G + 1 and G - 1 from overflowing.
int npcBaseGrade(const RQHero* hero) {
    // A missing hero counts as grade 0. A grade of -50 becomes -1, so the three lines ask for 0,
    // -1 and -2, and createAnNpc clamps them all to 0.
    return std::clamp(hero ? hero->getGrade() : 0, -1, arena::kHighestGrade + 1);
}

// Pads to at least two digits, so 7 gives "07"; a larger number such as 120 keeps all its digits.
std::string twoDigits(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

}  // namespace

RQArenaRivalsTab::RQArenaRivalsTab(ArenaLayer* host) : RQArenaChallengeTab(host) {}

// The portrait, level, name, box and label pointers all come from displayList, so none of them may
// be used once it is cleared.
RQArenaRivalsTab::~RQArenaRivalsTab() {
    deleteAgent();
    displayList.clear();
}

void RQArenaRivalsTab::deleteAgent() {
    delete agent;
    agent = nullptr;
}

// Anything but a stored true counts as not defeated: a missing array, a slot out of range or a
// value of another type. It only reads; refreshRivals is what repairs the flags.
bool RQArenaRivalsTab::isDefeated(int slot) const {
    auto found = defeatedState.find("array");
    if (found == defeatedState.end() || !found->element.is<json::Array>()) return false;
    const json::Array& flags = found->element.as<json::Array>();
    if (slot < 0 || static_cast<std::size_t>(slot) >= flags.size()) return false;
    const json::UnknownElement& flag = flags[static_cast<std::size_t>(slot)];
    return flag.is<json::Boolean>() && flag.as<json::Boolean>().value();
}

// Null for a slot out of range or without a wrapper, so callers must check before using it.
engine::Node* RQArenaRivalsTab::getPortrait(int slot) const {
    return slot >= 0 && slot < kSlotCount && portraits[slot] ? portraits[slot]->getTargetSprite() : nullptr;
}

void RQArenaRivalsTab::init() {
    finalBox = false;
    dialogWidth = arena::kBoxWidth;
    dialogHeight = arena::kBoxHeight;
    // The cast gives null when the child is absent or is not a layer; later code then falls back
    // to the host or leaves the panel closed.
    pageLayer = host ? dynamic_cast<engine::Layer*>(host->getChildByTag(1)) : nullptr;
    layoutFile = Utility::getJsonObject(kLayoutFile, false);
    if (auto found = layoutFile.find("role_enemyParam"); found != layoutFile.end() && found->element.is<json::Object>())
        layoutParams = found->element.as<json::Object>();
    const int enemyStart = arena::numberOf(layoutParams, "enemy_tagStart");
    const int levelStart = arena::numberOf(layoutParams, "enemyLevel_tagStart");
    const int nameStart = arena::numberOf(layoutParams, "enemyName_tagStart");
    // Stores the new wrapper in displayList and returns a borrowed pointer, which the members keep
    // for later updates.
    auto make = [&](const char* name, engine::Layer* second) {
        displayList.emplace_back(DynamicSpriteWrapper::createWrapper(layoutFile, name, pageLayer, second));
        return displayList.back().get();
    };
    for (int k = 0; k < kSlotCount; ++k) {
        portraits[k] = make("role_enemy", host);
        levels[k] = make("role_enemyLevel", host);
        names[k] = make("role_enemyName", host);
        portraits[k]->setTargetTag(enemyStart + k);
        levels[k]->setTargetTag(levelStart + k);
        names[k]->setTargetTag(nameStart + k);
        // Slots map to a line and a place in it: slot 7 uses "tagsListLine2" and position 2. The
        // path found there is given to all three wrappers of the slot, so portrait, level and name
        // hang from the same node.
        const std::string line = "tagsListLine" + std::to_string(k / 5 + 1);
        if (auto found = layoutParams.find(line); found != layoutParams.end() && found->element.is<json::Array>()) {
            const json::Array& paths = found->element.as<json::Array>();
            const auto position = static_cast<std::size_t>(k % 5);
            if (position < paths.size() && paths[position].is<json::Array>()) {
                for (DynamicSpriteWrapper* wrapper : {portraits[k], levels[k], names[k]})
                    wrapper->setRelNodeTagArray(paths[position].as<json::Array>());
            }
        }
    }
    RQHero* hero = currentHero();
    make("word_RefreshBtn", nullptr)->setText(arena::word("refresh"));
    make("word_Refresh", nullptr)->setText(arena::word("refresh_word"));
    make("word_Challege", nullptr)->setText(arena::word("ch_word"));
    countdownLabel = make("word_RefreshTime", nullptr);
    countdownLabel->setText("00:00:00");
    scrollCount = make("word_ScollNum", nullptr);
    scrollCount->setText(std::to_string(hero ? hero->getItemNum(kRefreshScroll) : 0));
    make("word_Scoll", nullptr)->setText(arena::word("freeremain"));
    challengesLabel = make("word_challegeTime", nullptr);
    challengesLabel->setText("20");
    const char* boxNames[3] = {"box1", "box2", "box3"};
    const char* openNames[3] = {"box1_open", "box2_open", "box3_open"};
    for (int i = 0; i < 3; ++i) closedBoxes[i] = make(boxNames[i], nullptr);
    for (int i = 0; i < 3; ++i) openBoxes[i] = make(openNames[i], nullptr);
    for (const char* path : {"1,0,6", "1,1,6", "1,2,6"})
        if (engine::Node* box = Utility::getNodeByTag(host, path, 0)) box->setAnchorPoint({0.5f, 0.5f});
    makeVersusPanel(pageLayer ? pageLayer : host);
    // This must follow the wrapper setup, since it may call refreshRivals and drawBoxes. It must
    // also precede defeatAllRival, which reads the box flags loaded here.
    initRivals();
    if (ArenaLayer* arena = arenaHost()) arena->resetScorebar();
    defeatAllRival();
}

void RQArenaRivalsTab::onEnter() {
    switchRequested = false;
    // The result can go below zero when the stored count exceeds the daily limit, so anything
    // under 1 is shown as 0.
    const int left = iMaxChanllengePerDay - RQUserDefault::getIntegerForKey("chTime");
    if (challengesLabel) challengesLabel->setText(std::to_string(left < 1 ? 0 : left));
    json::Object& params = RQNet::NetManager::getInstance()->getArenaParams();
    // The player is back from a fight started on this page, so the beaten slot gets its animated
    // mark. Mode and slot are then reset, or the next entry would play it again.
    if (arena::textOf(params, sParamKey_BattleMode) == sParamKey_BattleMode_main) {
        defeatRival(arena::numberOf(params, "ArenaSelected"));
        params[sParamKey_BattleMode] = "";
        params["ArenaSelected"] = -1;
    }
    shakeChest();
    if (newListDue_) {
        // The final reward of this list was taken: the next list is due whatever else happens.
        newListDue_ = false;
        // Leaving early skips the daily update for a list about to be replaced. The countdown is
        // not lost, since handleRivalsResponse starts it.
        createFetchRivalsAgent();
        return;
    }
    const bool pass = RQUserDefault::getIntegerForKey("passPractice") != 0;
    if (defeatedState.empty()) return;
    // Lists from practice are not updated; after practice a list more than 86400 seconds old has
    // its remaining opponents asked for again.
    if (pass && static_cast<long>(GameTools::secondsNow()) - arena::numberOf(defeatedState, "updateTime") > 86400) sendDailyUpdate();
    startCountdown();
    // If the check fails the player is told so, and confirming the message leads to the main map.
    if (!RQDataBase::sharedDataBase()->checkJsonFileModify())
        showTabBox(pageLayer, Utility::getWordWithFile("customWord.plist", "record_error"),
                   &RQArenaRivalsTab::handleDiaNetWorkProblemConfirmed);
}

void RQArenaRivalsTab::onExit() { deleteAgent(); }

void RQArenaRivalsTab::chooseAgent() { deleteAgent(); }

// Besides the clock, the registered handler does the work after a finished lottery, so with no
// arena host neither runs.
void RQArenaRivalsTab::startCountdown() {
    if (ArenaLayer* arena = arenaHost())
        arena->setSelector(1.0f, new Handler(this, &RQArenaRivalsTab::handleFetchRivalsCountdown));
}

// Asks for new data on the opponents still to be fought. NPCs are left out because they share one
// made-up id, and defeated slots because they can no longer be fought; handleRivalUpdateResponse
// applies the same two tests when it matches the reply.
void RQArenaRivalsTab::sendDailyUpdate() {
    std::vector<std::string> ids;
    const json::Array& rivals = RQNet::NetManager::getInstance()->getRivals();
    for (int k = 0; k < kSlotCount; ++k) {
        const json::Object empty;
        const json::Object& rival = static_cast<std::size_t>(k) < rivals.size() && rivals[static_cast<std::size_t>(k)].is<json::Object>()
                                        ? rivals[static_cast<std::size_t>(k)].as<json::Object>()
                                        : empty;
        const int id = arena::intOf(rival, "_id");
        if (id != arena::kNpcId && !isDefeated(k)) ids.push_back(std::to_string(id));
    }
    deleteAgent();
    agent = new RQNet::NetAgent(new RQNet::RivalsUpdateCommand(ids), host, "update rivals");
    agent->addSuccessHandler(new Handler(this, &RQArenaRivalsTab::handleRivalUpdateResponse));
    agent->setFailHandler(new Handler(this, &RQArenaRivalsTab::handleRivalsFailResponse));
    agent->start();
}

// Callers set pendingCost_ before coming here and nothing is charged yet; payment waits for the
// reply. The grade sent is that of the NetManager user, not of the local hero.
void RQArenaRivalsTab::createFetchRivalsAgent() {
    const json::Object& user = RQNet::NetManager::getInstance()->getUser();
    userId = arena::intOf(user, "_id");
    const int grade = arena::gradeOf(user);
    deleteAgent();
    agent = new RQNet::NetAgent(new RQNet::RivalCommand(userId, grade), host, "");
    agent->addSuccessHandler(new Handler(this, &RQArenaRivalsTab::handleRivalsResponse));
    agent->setFailHandler(new Handler(this, &RQArenaRivalsTab::handleRivalsFailResponse));
    agent->start();
}

// The reply holds one flat array of opponents and a count for each line. The page's lines are
// filled from it, and NPCs make up what is missing so that there are always fifteen slots.
int RQArenaRivalsTab::handleRivalsResponse(void* /*sender*/) {
    RQNet::Response* response = agent ? agent->getOwnResponse() : nullptr;
    const json::Object info = response ? response->getInfo() : json::Object();
    json::Array counts;
    json::Array offered;
    if (auto found = info.find("typeCount"); found != info.end() && found->element.is<json::Array>())
        counts = found->element.as<json::Array>();
    if (auto found = info.find("rivals"); found != info.end() && found->element.is<json::Array>())
        offered = found->element.as<json::Array>();
    int grade = npcBaseGrade(currentHero()) + 1;
    std::size_t read = 0;
    json::Array rivals;
    for (std::size_t line = 0; line < 3; ++line) {
        // A count is only trusted as far as the reply holds opponents.
        const std::size_t remaining = offered.size() - read;
        const int count = line < counts.size() ? Utility::getIntFromJsonString(counts[line]) : 0;
        // With counts 7, 2 and 9 and ten opponents sent, n is 7, 2 and 1: the lines get five, two
        // and one of them, and the rest are NPCs. A negative or missing count becomes 0, a line of
        // NPCs only.
        const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), remaining);
        const std::size_t taken = std::min<std::size_t>(n, 5);
        for (std::size_t i = 0; i < taken; ++i) {
            const json::UnknownElement& rival = offered[read + i];
            // An entry that is not an object becomes an empty one rather than being dropped, which
            // would leave its line short and shift the slots after it.
            rivals.append(rival.is<json::Object>() ? rival : json::UnknownElement(json::Object()));
        }
        for (std::size_t i = taken; i < 5; ++i) rivals.append(createAnNpc(grade));
        // Moves on by the full count, not by the five used, so surplus opponents of one line do
        // not slip into the next.
        read += n;
        --grade;
    }
    RQNet::NetManager::getInstance()->setRivals(rivals);
    // Replacing the state drops all defeat flags, the box flags and the final reward's flag at
    // once, so the new list starts with everything unearned.
    defeatedState = buildRivalsMetaData();
    defeatedState["fetchTime"] = static_cast<double>(static_cast<long>(GameTools::secondsNow()));
    // The two times have different uses: "fetchTime" drives the free refresh and its countdown,
    // while "updateTime", taken from the reply, decides when the daily update is due.
    defeatedState["updateTime"] = static_cast<double>(arena::intOf(info, "time"));
    // The file of a new list holds no box flags; drawing the boxes adds them in memory only.
    writeDefeatedState();
    drawBoxes();
    json::Object practice;
    practice["rivals"] = rivals;
    Utility::writeJsonToFile(practice, "npcPractice.json");
    // The refresh is paid once its list has come.
    RQHero* player = currentHero();
    if (pendingCost_ == RefreshCost::Scroll && player) {
        player->useItem(kRefreshScroll);
        if (scrollCount) scrollCount->setText(std::to_string(player->getItemNum(kRefreshScroll)));
    } else if (pendingCost_ == RefreshCost::Diamonds) {
        RQDataBase::sharedDataBase()->addDiaNum(-kRefreshPrice);
        if (ArenaLayer* arena = arenaHost()) arena->refreshPlayer();
    }
    // Cleared so that a later list that came free, such as the one after the final reward, is not
    // charged for this refresh.
    pendingCost_ = RefreshCost::None;
    refreshRivals();
    startCountdown();
    requestSwitchAgent();
    return 0;
}

// Forgetting the pending cost makes a failed refresh free of charge. "failFetch" is remembered so
// that initRivals still draws the boxes when there is no saved state.
int RQArenaRivalsTab::handleRivalsFailResponse(void* /*sender*/) {
    RQUserDefault::setIntegerForKey("failFetch", 1);
    pendingCost_ = RefreshCost::None;
    RQNet::Response* response = agent ? agent->getOwnResponse() : nullptr;
    // The error is read before the switch is requested, while the agent and its response can still
    // be used. No response at all is treated as a network error.
    const auto error = response ? response->getError() : RQNet::Resource::ERROR_NETWORK;
    requestSwitchAgent();
    if (error == RQNet::Resource::ERROR_NETWORK || error == RQNet::Resource::ERROR_HANDLE) {
        showTabBox(pageLayer, arena::word("netError"), &RQArenaRivalsTab::handleDiaNetWorkProblemConfirmed);
    } else {
        // The server answered but refused: the page keeps its list, and the player is told.
        showTabBox(pageLayer, arena::word("netError"), nullptr);
    }
    return 0;
}

// Builds a rival in the same form as a server one, so the page can draw and fight it without a
// special case. If no random hero can be had, the rival still gets the fields set at the end.
json::Object RQArenaRivalsTab::createAnNpc(int grade) {
    const std::string name = arena::word("npcName");
    RQHero* player = currentHero();
    const int level = player ? player->getLevel() : 1;
    const int clamped = std::clamp(grade, 0, arena::kHighestGrade);
    RQHero* npc = RQDataBase::sharedDataBase()->getRandomHero(name, level);
    json::Object rival;
    if (npc) {
        // buildNPCEqu hands over its references, so each piece is released once the hero has
        // loaded it.
        for (RQEquipment* piece : buildNPCEqu(level, npc->getProfession())) {
            npc->loadEquipment(piece, false);
            piece->release();
        }
        // Levels up to 5 give one skill, 6 to 10 give two, and from 11 on both bonuses apply,
        // making five.
        const int skills = 1 + (level > 5 ? 1 : 0) + (level > 10 ? 3 : 0);
        for (int i = 0; i < skills; ++i) npc->addRandomSkill();
        rival = RQNet::JsonFactory::getInstance()->createJsonObjectForUpdate(*npc);
        npc->release();
    }
    // Written after the hero's own data so that these values win. The shared id is what later
    // marks the slot as an NPC for the daily update.
    rival["_id"] = std::to_string(arena::kNpcId);
    rival["name"] = name;
    rival["grade"] = std::to_string(clamped);
    // Puts the points in the middle of a band of 200 per grade: grade 0 gives 100 and grade 3
    // gives 700.
    rival["point"] = std::to_string(clamped * 200 + 100);
    rival["rank"] = "5000";
    return rival;
}

// Above level 10 two pieces are asked for, otherwise one. Null results are left out, so the list
// may be shorter or empty, and the caller must release what it gets.
std::vector<RQEquipment*> RQArenaRivalsTab::buildNPCEqu(int level, int profession) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    std::vector<RQEquipment*> pieces;
    auto add = [&](RQEquipment* piece) {
        if (piece) pieces.push_back(piece);
    };
    if (level > 10) {
        add(data->creatEquipmentWith(level, profession, 0, 2));
        add(data->creatEquipmentWith(level, profession, 2, 2));
    } else {
        add(data->creatEquipmentWith(level, profession, 0, 0));
    }
    return pieces;
}

void RQArenaRivalsTab::createNPCs() {
    const int grade = npcBaseGrade(currentHero());
    json::Array rivals;
    // Slots 0 to 4 get G + 1, 5 to 9 get G and 10 to 14 get G - 1, so the first line is the
    // hardest unless clamping makes grades equal.
    for (int k = 0; k < kSlotCount; ++k) rivals.append(createAnNpc(grade + 1 - k / 5));
    RQNet::NetManager::getInstance()->setRivals(rivals);
}

// Redraws all slots from NetManager's rivals and the defeat flags. It has to run after either of
// them changes, and it builds new portrait sprites, so a sprite taken from getPortrait earlier
// should not be kept across a call.
void RQArenaRivalsTab::refreshRivals() {
    const json::Array& rivals = RQNet::NetManager::getInstance()->getRivals();
    json::Array& flags = defeatedState["array"].convertTo<json::Array>();
    const json::Object empty;
    // The grey head is looked up, not loaded; if it is not in the cache, a defeated rival keeps
    // the normal portrait and still gets the mark.
    engine::Texture2D* grey = engine::TextureCache::getInstance().textureForKey("HeadGrayBuffer");
    for (int k = 0; k < kSlotCount; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const json::Object& rival = at < rivals.size() && rivals[at].is<json::Object>() ? rivals[at].as<json::Object>() : empty;
        // A missing or malformed flag is set to false here, because the read as a boolean below
        // expects that type.
        if (at >= flags.size() || !flags[at].is<json::Boolean>()) flags[at] = false;
        engine::Sprite* portrait = arena::checkedSprite(arena::kPortraitFile,
                                                        arena::portraitEntry(arena::intOf(rival, "career"), arena::intOf(rival, "sex")));
        if (flags[at].as<json::Boolean>().value()) {
            if (grey) portrait->setTexture(grey);
            engine::Sprite* mark = arena::checkedSprite("jingjichang.sprite", "clip9");
            mark->setAnchorPoint({0.5f, 0.5f});
            mark->setRotation(30);
            const json::Object& params = layoutParams;
            if (auto found = params.find("DefeatPos"); found != params.end() && found->element.is<json::Array>()) {
                const json::Array& pos = found->element.as<json::Array>();
                if (pos.size() >= 2 && pos[0].is<json::Number>() && pos[1].is<json::Number>())
                    mark->setPositionInPixels({static_cast<float>(pos[0].as<json::Number>().value()),
                                               static_cast<float>(pos[1].as<json::Number>().value())});
            }
            // defeatRival finds the mark by this tag 9 to animate it, so the two must stay the
            // same.
            portrait->addChild(mark, 200, 9);
        }
        if (engine::Sprite* badge = engine::Sprite::create("UIImages/level2.png")) {
            badge->setPositionInPixels({17, 85});
            portrait->addChild(badge, 200);
        }
        if (portraits[k]) portraits[k]->setSprite(portrait);
        if (levels[k]) levels[k]->setText("LV." + std::to_string(arena::intOf(rival, "level")));
        if (names[k]) names[k]->setText(arena::textOf(rival, "name"));
    }
}

// Picks the cheapest way to pay: free after the waiting time, then a scroll, then diamonds after
// asking. The first two fetch at once; the diamond way goes on in handleDiaDoNotPermitRefresh.
void RQArenaRivalsTab::handleBtnFecthRivals() {
    if (auto* button = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(host, "1,3,4", 0)))
        Utility::handleBtnCallBack(button, nullptr, Utility::PressHandler(), {-1, -1}, "UI_click.wav");
    const long elapsed = static_cast<long>(GameTools::secondsNow()) - arena::numberOf(defeatedState, "fetchTime");
    RQHero* hero = currentHero();
    if (elapsed > kFreeRefreshSeconds) {
        pendingCost_ = RefreshCost::None;
        createFetchRivalsAgent();
    } else if (hero && hero->getItemNum(kRefreshScroll) > 0) {
        pendingCost_ = RefreshCost::Scroll;
        createFetchRivalsAgent();
    } else if (RQDataBase::sharedDataBase()->getDiaNum() < kRefreshPrice) {
        arena::showConfirmBox(host, Utility::getWordWithFile("customWord.plist", "no_dia"),
                              new Handler(this, &RQArenaRivalsTab::handleDiaConfirmEnterCharge), dialogWidth,
                              dialogHeight, 49);
    } else {
        std::string text = Utility::getWordWithFile("customWord.plist", "spend_dia_for_refresh");
        // Only the first '@' is replaced by the price; a text without one is shown unchanged.
        if (auto at = text.find('@'); at != std::string::npos) text.replace(at, 1, std::to_string(kRefreshPrice));
        arena::showConfirmBox(host, text, new Handler(this, &RQArenaRivalsTab::handleDiaDoNotPermitRefresh),
                              dialogWidth, dialogHeight, 49);
    }
}

// Despite its name this is the handler given to the diamond prompt, and it goes ahead with the
// refresh. It only notes the cost; the diamonds are taken in handleRivalsResponse when the list
// arrives.
int RQArenaRivalsTab::handleDiaDoNotPermitRefresh(void* dialog) {
    pendingCost_ = RefreshCost::Diamonds;
    createFetchRivalsAgent();
    if (auto* box = static_cast<engine::Node*>(dialog)) box->removeFromParent(true);
    return 0;
}

int RQArenaRivalsTab::handleFetchRivalsCountdown(void* /*dt*/) {
    // A lottery has closed. After a box's lottery the final reward may now be due and the
    // remaining boxes are shaken again; after the final one only its flag is cleared.
    // isLotteryOver is reset so that this happens once per lottery.
    if (isLotteryOver) {
        if (finalBox) {
            finalBox = false;
        } else {
            defeatAllRival();
            shakeChest();
        }
        isLotteryOver = false;
    }
    // The time left until the next free refresh: 3725 seconds read "01:02:05", and zero or less
    // stays at "00:00:00".
    const long left = arena::numberOf(defeatedState, "fetchTime") + kFreeRefreshSeconds - static_cast<long>(GameTools::secondsNow());
    countdownText_ = left <= 0 ? "00:00:00"
                               : twoDigits(left / 3600) + ":" + twoDigits(left % 3600 / 60) + ":" + twoDigits(left % 60);
    if (countdownLabel) countdownLabel->setText(countdownText_);
    return 0;
}

void RQArenaRivalsTab::handle_touch(int tag) {
    if (tag == kRefreshTag) {
        handleBtnFecthRivals();
        return;
    }
    if (tag == 9 || tag == 10 || tag == 111) {
        openBox(tag == 9 ? 0 : tag == 10 ? 1 : 2);
        return;
    }
    if (tag < kFirstSlotTag || tag >= kFirstSlotTag + kSlotCount) return;
    const int slot = tag - kFirstSlotTag;
    // A beaten rival cannot be challenged again from this list.
    if (isDefeated(slot)) return;
    const json::Array& rivals = RQNet::NetManager::getInstance()->getRivals();
    const auto at = static_cast<std::size_t>(slot);
    // Kept as a member because startToBattle needs the rival later, when the player accepts in the
    // panel. A slot without an object gives an empty rival.
    selectedRival = at < rivals.size() && rivals[at].is<json::Object>() ? rivals[at].as<json::Object>() : json::Object();
    // onEnter reads this slot number after the fight to know which portrait to mark.
    RQNet::NetManager::getInstance()->getArenaParams()["ArenaSelected"] = slot;
    ishideEnemy = RQDataBase::sharedDataBase()->checkHideEnemy(arena::textOf(selectedRival, "vip"));
    // A panel that already has a parent is left as it is, since a node can hang under one parent
    // only.
    if (versusPanel && !versusPanel->getParent() && pageLayer) {
        versusPanel->setHero(selectedRival);
        pageLayer->addChild(versusPanel, 20, kPanelTag);
    }
}

int RQArenaRivalsTab::handleDiaNetWorkProblemConfirmed(void* /*dialog*/) {
    arena::enterThroughLoading(static_cast<int>(SceneCode::LandMainMap), nullptr);
    return 0;
}

// Uses the same mode that onEnter tests for, which is how a return from this page's fight is told
// from a return from a revenge.
void RQArenaRivalsTab::startToBattle() { arena::startChallengeFight(selectedRival, sParamKey_BattleMode_main); }

void RQArenaRivalsTab::defeatRival(int slot) {
    // The result popup has already written the slot's flag after a won fight, and the file is
    // what the page loaded: a stale "BattleMode" can only replay what the file says.
    RQUserDefault::SaveCounter batch;
    // Redrawing first creates the mark for a slot flagged as beaten; without it there might be no
    // child with tag 9 to animate.
    refreshRivals();
    if (!isDefeated(slot)) return;
    if (auto* mark = getPortrait(slot) ? getPortrait(slot)->getChildByTag(9) : nullptr) {
        mark->setAnchorPoint({0.5f, 0.5f});
        // The mark starts at two and a half times its size and unturned, waits 0.1 seconds, then
        // shrinks and turns in 0.2 seconds. It ends at scale 1 and 30 degrees, the same turn
        // refreshRivals gives a mark that is not animated.
        mark->setScale(2.5f);
        mark->setRotation(0);
        mark->runAction(engine::Sequence::create(
            engine::Delay::create(0.1f),
            engine::Spawn::create(engine::RotateTo::create(0.2f, 30), engine::ScaleTo::create(0.2f, 1.0f))));
    }
}

int RQArenaRivalsTab::handleRivalUpdateResponse(void* /*sender*/) {
    requestSwitchAgent();
    RQNet::Response* response = agent ? agent->getOwnResponse() : nullptr;
    json::Array offered;
    if (response) {
        const json::Object& info = response->getInfo();
        if (auto found = info.find("rivals"); found != info.end() && found->element.is<json::Array>())
            offered = found->element.as<json::Array>();
    }
    json::Array& rivals = RQNet::NetManager::getInstance()->getRivals();
    for (int k = 0; k < kSlotCount && static_cast<std::size_t>(k) < rivals.size(); ++k) {
        json::UnknownElement& slot = rivals[static_cast<std::size_t>(k)];
        if (!slot.is<json::Object>()) continue;
        const int id = arena::intOf(slot.as<json::Object>(), "_id");
        // NPCs and beaten rivals were not part of the request, so their slots are left alone.
        if (id == arena::kNpcId || isDefeated(k)) continue;
        for (json::UnknownElement& entry : offered) {
            if (!entry.is<json::Object>()) continue;
            json::Object& candidate = entry.as<json::Object>();
            auto found = candidate.find("found");
            const bool taken = found != candidate.end() && found->element.is<json::Boolean>() && found->element.as<json::Boolean>().value();
            // An entry fills one slot at most. If two slots hold id 42 and one such entry came,
            // the first slot takes it and the second keeps its old data; with two entries each
            // slot gets its own.
            if (taken || arena::intOf(candidate, "_id") != id) continue;
            slot = candidate;
            candidate["found"] = true;
            break;
        }
    }
    refreshRivals();
    return 0;
}

// Falls back to the host when the page layer is missing. A null handler is passed on as null,
// giving a message with no action of this page behind it.
void RQArenaRivalsTab::showTabBox(engine::Layer* parent, const std::string& text,
                                  int (RQArenaRivalsTab::*handler)(void*)) {
    arena::showInfoBox(parent ? parent : host, text, handler ? new Handler(this, handler) : nullptr, 49);
}
