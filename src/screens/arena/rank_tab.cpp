/*
 * Runs the ranking tab: three buttons over one list, whose rows offer a look at a player or a
 * fight. Ranks live in slot 0 of the net manager; getTab requests them when out of date,
 * handleRankResponse stores them, refreshRanks turns them into rows and changeTab puts the list
 * and the player's own line on screen. A touched row is mapped back to a position in those ranks,
 * and startQuery asks for that player before the sheet or the versus panel opens. One agent serves
 * both kinds of request; the response handlers only ask for its removal, which happens on a later
 * run().
 */
#include "src/screens/arena/rank_tab.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_json.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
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
#include "src/widgets/list_widget.h"
#include "src/widgets/prompt_handler.h"
#include "src/widgets/prompt_layer.h"
#include "src/widgets/seq_list_item.h"

namespace {

constexpr const char* kMetaDataFile = "UI/uiScript/arena_top_metaData.json";
constexpr int kPanelTag = RQArenaPromptScriptLayer::kTag;
constexpr int kFirstTabTag = 14;
constexpr int kTabButtons[3] = {36, 39, 40};
using Handler = PromptFunHandler<RQRankTab>;

RQHero* currentHero() { return RQDataBase::sharedDataBase()->getHero(); }

}  // namespace

RQRankTab::RQRankTab(ArenaLayer* host, bool /*flag*/) : RQArenaChallengeTab(host) {}

RQRankTab::RQRankTab(engine::Layer* host, bool /*flag*/) : RQArenaChallengeTab(host) {}

RQRankTab::~RQRankTab() {
    deleteAgent();
    ownLine.clear();
    if (list) {
        list->setVisible(false);
        list->removeFromParent(true);
        // Gives back the reference that kept the list alive whenever it was off the screen.
        list->release();
    }
}

void RQRankTab::deleteAgent() {
    delete agent;
    agent = nullptr;
}

void RQRankTab::init() {
    rootNode = host ? host->getChildByTag(3) : nullptr;
    metadata = Utility::getJsonObject(kMetaDataFile, false);
    if (auto found = metadata.find("Params"); found != metadata.end() && found->element.is<json::Object>())
        params = found->element.as<json::Object>();
    list = arena::makeRetainedList(params);
    if (list) {
        list->setPositionInPixels(arena::pairOf(params, "listPos"));
        list->setVisible(false);
    }
    // The buttons' resting x has to be stored before setTab runs, because setTab computes every
    // position from it.
    for (int k = 0; k < 3; ++k) {
        engine::Node* button = Utility::getNodeByTag(host, "3,0," + std::to_string(kTabButtons[k]), 0);
        tabX[static_cast<std::size_t>(k)] = button ? button->getPositionInPixels().x : 0;
    }
    setTab(0);
    // changeTab fills these by index, so the order rank, name, level, value is fixed.
    for (const char* element : {"selfRank", "selfName", "selfLevel", "selfValue"})
        ownLine.emplace_back(DynamicSpriteWrapper::createWrapper(metadata, element, static_cast<engine::Layer*>(rootNode), nullptr));
    RQHero* hero = currentHero();
    engine::Sprite* grade = arena::checkedSprite(arena::kGradeFile, arena::gradeEntry(hero ? hero->getGrade() : 0));
    grade->setAnchorPoint({0.5f, 0.5f});
    grade->setPositionInPixels({83, 50});
    grade->setVisible(false);
    if (engine::Node* holder = Utility::getNodeByTag(host, "3,0,15", 0)) holder->addChild(grade, 100, 0);
    // Ranks that are still current are turned into rows at once; otherwise the rows come with the
    // reply to the request that onEnter starts.
    if (!RQNet::NetManager::getInstance()->isRankTimeout(0)) refreshRanks(0);
    makeVersusPanel(static_cast<engine::Layer*>(rootNode ? rootNode : host));
}

void RQRankTab::onEnter() {
    getTab(0);
    changeTab(0);
}

void RQRankTab::onExit() {
    // The tab keeps its own reference, so the list survives the removal and changeTab can add it
    // again on the next onEnter.
    if (list) {
        list->setVisible(false);
        list->removeFromParent(true);
    }
    deleteAgent();
}

void RQRankTab::handle_touch(int tag) {
    if (tag < kFirstTabTag || tag > kFirstTabTag + 2 || tag - kFirstTabTag == currentTab) return;
    getTab(tag - kFirstTabTag);
    changeTab(tag - kFirstTabTag);
}

// Does the delete that requestSwitchAgent puts off. The response handlers are called on behalf of
// the agent, so they must not destroy it themselves; run() does it later through this method.
void RQRankTab::chooseAgent() { deleteAgent(); }

// Sends nothing while the ranks in slot 0 are current; otherwise the old agent goes before a new
// one takes its place. The command numbers run against the tabs: tab 0 sends Rank3, tab 1 Rank2
// with the hero's level (0 without a hero), and tab 2 Rank1.
void RQRankTab::getTab(int tab) {
    RQNet::NetManager* net = RQNet::NetManager::getInstance();
    if (!net->isRankTimeout(0)) return;
    deleteAgent();
    const int userId = RQUserDefault::getIntegerForKey("user_id");
    RQNet::Command* command = nullptr;
    const char* name = "Rank3";
    if (tab == 1) {
        RQHero* hero = currentHero();
        command = new RQNet::Rank2Command(userId, hero ? hero->getLevel() : 0);
        name = "Rank2";
    } else if (tab == 2) {
        command = new RQNet::Rank1Command(userId);
        name = "Rank1";
    } else {
        command = new RQNet::Rank3Command(userId);
    }
    agent = new RQNet::NetAgent(command, host, name);
    agent->addSuccessHandler(new Handler(this, &RQRankTab::handleRankResponse));
    agent->setFailHandler(new Handler(this, &RQRankTab::handleRankFail));
    agent->start();
}

int RQRankTab::handleRankResponse(void* /*sender*/) {
    RQNet::NetManager* net = RQNet::NetManager::getInstance();
    RQNet::Response* response = agent ? agent->getOwnResponse() : net->getResponse();
    if (response) {
        const json::Object& info = response->getInfo();
        auto lines = info.find("a");
        // A reply whose "a" is missing or no array stores an empty list, which refreshRanks then
        // shows as no rows.
        net->setRanks(lines != info.end() && lines->element.is<json::Array>() ? lines->element.as<json::Array>()
                                                                               : json::Array(),
                      0);
        refreshRanks(0);
        if (RQHero* hero = currentHero()) hero->setScorerank(arena::intOf(info, "m"));
        const std::string vip = arena::textOf(info, "vip");
        if (!vip.empty()) RQDataBase::sharedDataBase()->setVip(vip);
    }
    changeTab(currentTab);
    requestSwitchAgent();
    return 0;
}

int RQRankTab::handleRankFail(void* /*sender*/) {
    // Old ranks are dropped on failure, so the rebuilt list is empty instead of showing stale
    // rows.
    RQNet::NetManager::getInstance()->clearRanks(0);
    refreshRanks(0);
    changeTab(currentTab);
    requestSwitchAgent();
    return 0;
}

void RQRankTab::setTab(int tab) {
    for (int k = 0; k < 3; ++k) {
        const std::string path = "3,0," + std::to_string(kTabButtons[k]);
        engine::Node* button = Utility::getNodeByTag(host, path, 0);
        if (!button) continue;
        const bool chosen = k == tab;
        // Measured from the stored resting x, not the current one, so repeated calls do not push
        // the button further left: a button resting at 200 stands at 185 while chosen and returns
        // to 200 afterwards.
        const float x = tabX[static_cast<std::size_t>(k)] - (chosen ? 15.0f : 0.0f);
        button->setPositionInPixels({x, button->getPositionInPixels().y});
        button->setScale(chosen ? 0.95f : 0.8f);
        if (engine::Node* parent = button->getParent()) parent->reorderChild(button, chosen ? 301 : 300);
        if (auto* caption = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(host, path + ",1", 0))) {
            caption->setColor(chosen ? engine::Color3B{255, 210, 153} : engine::Color3B{160, 184, 188});
            caption->setScale(0.95f);
        }
    }
}

void RQRankTab::changeTab(int tab) {
    setTab(tab);
    if (list) {
        list->setVisible(false);
        // The list is taken off and added back on each change. A node can have only one parent, so
        // the removal must come before addChild, and the retained reference keeps the list alive
        // in between.
        list->removeFromParent(false);
    }
    currentTab = tab;
    if (list && rootNode) {
        list->setVisible(true);
        rootNode->addChild(list, 30);
    }
    RQHero* hero = currentHero();
    if (hero && ownLine.size() == 4) {
        ownLine[0]->setText(hero->getScorerank() == 0 ? std::string() : std::to_string(hero->getScorerank()));
        ownLine[1]->setText(hero->getName());
        ownLine[2]->setText("Lv." + std::to_string(hero->getLevel()));
        // Tab 2 shows the highest tower floor, the others the arena points; the column heading
        // below changes with it.
        ownLine[3]->setText(std::to_string(tab == 2 ? RQDataBase::sharedDataBase()->getTowerHighestFloor()
                                                    : hero->getPoint()));
    }
    if (engine::Node* grade = Utility::getNodeByTag(host, "3,0,15,0", 0)) grade->setVisible(true);
    if (auto* header = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(host, "3,0,185,1", 0)))
        header->setString(arena::word(tab == 2 ? "tabcolword4" : "tabcolword3"));
}

// Rebuilds the rows from the stored ranks. The old rows go first, so an empty list, or one whose
// first line has no name, ends up blank.
void RQRankTab::refreshRanks(int slot) {
    if (!list) return;
    list->removeAllItems();
    const json::Array& lines = RQNet::NetManager::getInstance()->getRanks(slot);
    if (lines.empty()) return;
    if (!lines[0].is<json::Object>() || arena::textOf(lines[0].as<json::Object>(), "name").empty()) return;
    json::Object file = Utility::getJsonObject(kMetaDataFile, false);
    json::Object rowTemplate;
    if (auto found = file.find("rankList"); found != file.end() && found->element.is<json::Object>())
        rowTemplate = found->element.as<json::Object>();
    const engine::Point listSize = arena::pairOf(params, "listSize");
    const engine::Point itemSize = arena::pairOf(params, "itemSize");
    const int w = static_cast<int>(listSize.x) / 2;
    const int h = static_cast<int>(itemSize.y) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].is<json::Object>()) continue;
        buildLine(lines[i].as<json::Object>(), static_cast<int>(i), rowTemplate, w, h);
    }
}

void RQRankTab::buildLine(const json::Object& entry, int index, const json::Object& rowTemplate, int halfWidth,
                          int halfHeight) {
    auto* item = new RQSeqListItem(rowTemplate, true);
    // The first three places get a medal cut from one strip in 60-pixel steps, so index 2 starts
    // at x = 120; index 3 gets the text "4".
    if (index < 3) {
        const engine::Rect medal = {60.0f * static_cast<float>(index), 0, 60, 30};
        item->addSprite("rankid", engine::Sprite::create("UIImages/123.png", GameTools::RQ_RECT_PIXELS_TO_POINTS(medal)));
    } else {
        item->setText("rankid", std::to_string(index + 1));
    }
    const std::string vip = arena::textOf(entry, "vip");
    // "0,0,0,0" counts as no VIP, just as an empty text does.
    if (!vip.empty() && vip != "0,0,0,0" && isOpenVip) item->addSprite("vip", engine::Sprite::create("UIImages/vips.png"));
    engine::Sprite* nameButton = arena::checkedSprite("jingjichang.sprite", "clip14");
    nameButton->setAnchorPoint({0.5f, 1});
    engine::LabelTTF* name = engine::LabelTTF::create(arena::textOf(entry, "name"), "Helvetica",
                                                      static_cast<float>(iFontSize[20]));
    name->setColor({241, 200, 58});
    name->setPositionInPixels(arena::pairOf(params, "enemyTextPos"));
    nameButton->addChild(name);
    item->addSprite("enname", nameButton, new Handler(this, &RQRankTab::handleEnemyButton));
    item->setText("level", "Lv." + arena::textOf(entry, "level"));
    item->setText("points", arena::textOf(entry, "value"));
    engine::Sprite* head = arena::checkedSprite(arena::kPortraitFile,
                                                arena::portraitEntry(arena::intOf(entry, "career"), arena::intOf(entry, "sex")));
    head->setPositionInPixels({20, 20});
    head->setAnchorPoint({0, 1});
    head->setScale(0.5f);
    item->addSprite("enhead", head);
    engine::Sprite* grade = arena::checkedSprite(arena::kGradeFile, arena::gradeEntry(arena::intOf(entry, "grade")));
    grade->setAnchorPoint({0.5f, 1});
    item->addSprite("military", grade);
    const std::string flagPath = arena::flagImagePath(arena::textOf(entry, "country"));
    // A country without an image path, or with a path that does not load, leaves the flag field
    // unset.
    if (!flagPath.empty()) {
        if (engine::Sprite* flag = engine::Sprite::create(flagPath)) {
            flag->setAnchorPoint({0.5f, 1});
            item->addSprite("flag", flag);
        }
    }
    RQHero* hero = currentHero();
    // The player's own row, told by name, gets no fight button; without a hero all rows get one.
    if (!hero || arena::textOf(entry, "name") != hero->getName()) {
        engine::Sprite* fight = engine::Sprite::create("UIImages/sbutton.png");
        if (!fight) fight = engine::Sprite::create();
        fight->setAnchorPoint({0.5f, 1});
        engine::LabelTTF* caption = engine::LabelTTF::create(arena::word("fightbuttonword"), "Helvetica-Bold",
                                                             static_cast<float>(custom_font_size[6]));
        caption->setColor({255, 248, 214});
        caption->setPositionInPixels(arena::pairOf(params, "nameLabelPos"));
        fight->addChild(caption);
        item->addSprite("fightbtn", fight, new Handler(this, &RQRankTab::handlerFightButton));
    }
    item->setContentPos({static_cast<float>(-halfWidth), static_cast<float>(-halfHeight)});
    list->addItem(item);
}

int RQRankTab::rowIndex(void* row) const {
    // The void pointer must first become RQSeqListItem, the type it was made from, before the step
    // to its base RQListItem; a direct cast would skip any pointer adjustment between the two. A
    // null row or list gives -1, which viewLine and fightLine ignore.
    return list && row ? list->getItemIndex(static_cast<RQListItem*>(static_cast<RQSeqListItem*>(row))) : -1;
}

int RQRankTab::handleEnemyButton(void* row) {
    viewLine(rowIndex(row));
    return 0;
}

int RQRankTab::handlerFightButton(void* row) {
    fightLine(rowIndex(row));
    return 0;
}

void RQRankTab::viewLine(int index) {
    // Carries out a removal still pending from the last reply, so a finished agent does not block
    // this touch. If an agent is left after that, its request is still open and the touch is
    // dropped.
    run();
    if (agent || index < 0) return;
    selectedLine = index;
    startToQueryUser();
}

void RQRankTab::fightLine(int index) {
    if (index < 0) return;
    selectedLine = index;
    run();
    if (!agent) startToFightUser();
}

// Viewing and fighting send the same query by player name; they differ in the agent name and in
// the success handler, which decides what the answer opens.
void RQRankTab::startQuery(const char* agentName, int (RQRankTab::*success)(void*)) {
    deleteAgent();
    const json::Array& lines = RQNet::NetManager::getInstance()->getRanks(0);
    if (selectedLine < 0 || static_cast<std::size_t>(selectedLine) >= lines.size() ||
        !lines[static_cast<std::size_t>(selectedLine)].is<json::Object>())
        return;
    RQHero* hero = currentHero();
    const std::string target = arena::textOf(lines[static_cast<std::size_t>(selectedLine)].as<json::Object>(), "name");
    agent = new RQNet::NetAgent(new RQNet::UserQueryCommand(target, hero ? hero->getName() : std::string()), host,
                                agentName);
    agent->addSuccessHandler(new Handler(this, success));
    // handleHostNetWorkProblem is declared in the base, so its member pointer has the type of
    // RQArenaTab and the handler template has to name that class.
    agent->setFailHandler(new PromptFunHandler<RQArenaTab>(this, &RQRankTab::handleHostNetWorkProblem));
    agent->start();
}

void RQRankTab::startToQueryUser() { startQuery("queryEnemy", &RQRankTab::handleShowUser); }

void RQRankTab::startToFightUser() { startQuery("rank", &RQRankTab::handleQueryUser); }

// Only the agent's own response is used; without one nothing opens, yet the agent is still marked
// for removal.
int RQRankTab::handleShowUser(void* /*sender*/) {
    if (RQNet::Response* response = agent ? agent->getOwnResponse() : nullptr) {
        queriedPlayer = response->getInfo();
        RQNet::NetManager::getInstance()->setCurEnemy(queriedPlayer);
        arena::showPropertySheet(host, queriedPlayer, 49, kPanelTag);
    }
    requestSwitchAgent();
    return 0;
}

int RQRankTab::handleQueryUser(void* /*sender*/) {
    if (RQNet::Response* response = agent ? agent->getOwnResponse() : nullptr) {
        queriedPlayer = response->getInfo();
        // Set anew for this opponent before offerOpponent runs, so the value from an earlier query
        // does not carry over.
        ishideEnemy = RQDataBase::sharedDataBase()->checkHideEnemy(arena::textOf(queriedPlayer, "vip"));
        offerOpponent(queriedPlayer, true, kPanelTag, kPanelTag);
    }
    requestSwitchAgent();
    return 0;
}

// The fight uses queriedPlayer as the last successful query left it, so such a query has to come
// first. The agent is deleted directly here, without waiting for the next run().
void RQRankTab::challengeUser() {
    chooseAgent();
    if (versusPanel) versusPanel->removeFromParent(true);
    arena::startChallengeFight(queriedPlayer, sParamKey_BattleMode_rank);
}
