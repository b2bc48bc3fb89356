/*
 * Shows the cached battle records as list rows and lets a row lead to the other side's profile or
 * to a revenge fight. onEnter chooses between a server query and the cache; the rows are then
 * rebuilt from the records NetManager holds, and the list is put on the page. A tap starts a user
 * query, whose answer lands in queriedPlayer for the profile sheet or for the versus panel and the
 * fight after it. init has to come first, since it creates the list and loads the row layouts. One
 * agent pointer serves both kinds of query, so starting one drops the other.
 */
#include "src/screens/arena/record_tab.h"

#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_json.h"
#include "src/model/hero.h"
#include "src/net/commands.h"
#include "src/net/json_factory.h"
#include "src/net/net_agent.h"
#include "src/net/net_manager.h"
#include "src/net/response.h"
#include "src/save/rq_data_base.h"
#include "src/screens/arena/arena_challenge.h"
#include "src/screens/arena/arena_common.h"
#include "src/screens/arena/arena_layer.h"
#include "src/screens/arena/arena_prompt_script_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/prompt_handler.h"
#include "src/widgets/seq_list_item.h"

namespace {

constexpr const char* kMetaDataFile = "UI/uiScript/arena_record_metaData.json";
constexpr int kListZ = 130;
using Handler = PromptFunHandler<RQRecordTab>;

RQHero* currentHero() { return RQDataBase::sharedDataBase()->getHero(); }

// True only for a JSON boolean true under "clean"; a missing key or a value of another type counts
// as not flagged, so such a record still gets its row.
bool isClean(const json::Object& record) {
    auto found = record.find("clean");
    return found != record.end() && found->element.is<json::Boolean>() && found->element.as<json::Boolean>().value();
}

}  // namespace

RQRecordTab::RQRecordTab(ArenaLayer* host) : RQArenaChallengeTab(host) {}

// The list is taken off the page before the retained reference is given up, so the pointer is
// still valid for the removal.
RQRecordTab::~RQRecordTab() {
    deleteAgent();
    if (list) {
        list->removeFromParent(true);
        list->release();
    }
}

void RQRecordTab::deleteAgent() {
    delete agent;
    agent = nullptr;
}

void RQRecordTab::init() {
    pageNode = host ? host->getChildByTag(2) : nullptr;
    metadata = Utility::getJsonObject(kMetaDataFile, false);
    const json::Object& params = arena::objectOf(metadata, "Params");
    list = arena::makeRetainedList(params);
    if (list) {
        const engine::Point at = arena::pairOf(params, "listPos");
        list->setPositionInPixels({at.x + 20, at.y - 40});
    }
    makeVersusPanel(host);
}

// The parent check makes repeated calls harmless: the cached path and the reply path both end
// here, and a list already on the page is not added twice.
void RQRecordTab::showList() {
    if (list && pageNode && !list->getParent()) pageNode->addChild(list, kListZ);
}

void RQRecordTab::onEnter() {
    RQNet::NetManager* net = RQNet::NetManager::getInstance();
    // With a timed-out cache nothing is drawn yet: the rows appear when handleRecordResponse runs.
    // Otherwise the cached records are shown at once, without a request.
    if (net->isRecordTimeout()) {
        deleteAgent();
        agent = new RQNet::NetAgent(new RQNet::BattleQueryCommand(arena::textOf(net->getUser(), "name"), true), host,
                                    "battle record");
        agent->addSuccessHandler(new Handler(this, &RQRecordTab::handleRecordResponse));
        agent->setFailHandler(new PromptFunHandler<RQArenaTab>(this, &RQArenaTab::handleHostNetWorkProblem));
        agent->start();
        return;
    }
    chooseAgent();
    refreshRecords();
    showList();
}

// Detaching the list does not destroy it, because this class holds its own reference; the next
// onEnter attaches the same list again.
void RQRecordTab::onExit() {
    deleteAgent();
    if (list) list->removeFromParent(true);
}

void RQRecordTab::chooseAgent() { deleteAgent(); }

// Reads the reply from the agent, so the agent must still be alive here; the handler asks for a
// switch instead of calling deleteAgent itself.
int RQRecordTab::handleRecordResponse(void* /*sender*/) {
    RQNet::NetManager* net = RQNet::NetManager::getInstance();
    RQNet::Response* response = agent ? agent->getOwnResponse() : nullptr;
    const json::Object info = response ? response->getInfo() : json::Object();
    // An "info" of "1" means the cached records stay in use: only their time stamp is renewed and
    // the rows are redrawn from what is already held.
    if (arena::textOf(info, "info") == "1") {
        requestSwitchAgent();
        net->setBattleRecordTime();
        refreshRecords();
        showList();
        return 0;
    }
    json::Array records;
    if (auto found = info.find("array"); found != info.end() && found->element.is<json::Array>())
        records = found->element.as<json::Array>();
    const std::string me = arena::textOf(net->getUser(), "name");
    for (json::UnknownElement& element : records) {
        if (!element.is<json::Object>()) continue;
        json::Object& record = element.as<json::Object>();
        // The direction of a fight is worked out from the attacker's name. If the player attacked,
        // the type is "I_ch" and "e" holds the defender; otherwise it is "ch_u" and "e" holds the
        // attacker. refreshRecords relies on both keys, so they must be set before the records go
        // into the cache.
        const bool mine = arena::textOf(record, "attack") == me;
        record["chType"] = mine ? "I_ch" : "ch_u";
        record["e"] = arena::textOf(record, mine ? "defend" : "attack");
    }
    // The old records are cleared first, so the reply replaces the cache instead of adding to it.
    net->clearRecords();
    net->addBattleRecords(records, true);
    refreshRecords();
    requestSwitchAgent();
    showList();
    return 0;
}

// Rebuilds the rows from the cache. The list items and rowRecords are emptied together and filled
// in step, because a row's index is later used as an index into rowRecords.
void RQRecordTab::refreshRecords() {
    if (!list) return;
    list->removeAllItems();
    rowRecords.clear();
    const json::Object& params = arena::objectOf(metadata, "Params");
    const json::Array& records = RQNet::NetManager::getInstance()->getBattleRecords();
    const engine::Point listSize = arena::pairOf(params, "listSize");
    const engine::Point itemSize = arena::pairOf(params, "itemSize");
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].is<json::Object>()) continue;
        const json::Object& record = records[i].as<json::Object>();
        const std::string type = arena::textOf(record, "chType");
        const std::string enemy = arena::textOf(record, "e");
        // Skipped records get no row, so row numbers and record numbers can drift apart. With
        // records 0, 1 and 2 and record 1 skipped, rowRecords is {0, 2} and row 1 shows record 2.
        if (enemy.empty() || isClean(record) || (type != "ch_u" && type != "I_ch")) continue;
        const bool won = arena::intOf(record, "win") != 0;
        // For "ch_u" records a win belongs to the challenger, so "ChYouSuccess" is a fight the
        // player lost, and that is the row that gets the revenge button below.
        const char* kind = type == "ch_u" ? (won ? "ChYouSuccess" : "ChYouFail") : (won ? "IChSuccess" : "IChFail");
        auto* item = new RQSeqListItem(arena::objectOf(metadata, kind), false);
        if (type == "ch_u") {
            item->setText("point", arena::textOf(record, "point"));
        } else {
            int point = arena::pointOf(record);
            // A VIP record shows half as much again for a win and half for a loss, both rounded
            // down: 15 points become 22 or 7. A point value of 1 is left alone, since halving it
            // would show 0.
            if (arena::intOf(record, "vip") > 0 && point > 1) point = won ? static_cast<int>(point * 1.5) : point / 2;
            item->setText("point", std::to_string(point));
            item->setText("gold", arena::textOf(record, "gold"));
        }
        if (type == "ch_u" && won) {
            engine::Sprite* button = arena::checkedSprite("jingjichang.sprite", "clip10");
            button->setPositionInPixels(arena::pairOf(params, "buttonPos"));
            engine::LabelTTF* caption = engine::LabelTTF::create(arena::textOf(params, "revengeText"), "Helvetica-Bold",
                                                                 static_cast<float>(iFontSize[20]));
            caption->setColor({241, 200, 58});
            caption->setPositionInPixels(arena::pairOf(params, "revengeTextPos"));
            button->addChild(caption);
            item->addSprite("button", button, new Handler(this, &RQRecordTab::handleRevengeButton));
        }
        // The ladder's own player name is drawn as plain text with no button, so no profile can be
        // asked for from that row.
        if (enemy != sLadderPlayerName) {
            engine::Sprite* button = arena::checkedSprite("jingjichang.sprite", "clip14");
            engine::LabelTTF* name = engine::LabelTTF::create(enemy, "Helvetica", static_cast<float>(iFontSize[24]));
            name->setColor({241, 200, 58});
            name->setPositionInPixels(arena::pairOf(params, "enemyTextPos"));
            button->addChild(name);
            item->addSprite("enemy", button, new Handler(this, &RQRecordTab::handleEnemyButton));
        } else {
            item->setText("enemy", enemy);
        }
        // Moves the content left by half the list width and down by half the row height, in whole
        // pixels: a list 301 wide gives -150.
        item->setContentPos({static_cast<float>(-static_cast<int>(listSize.x) / 2),
                             static_cast<float>(-static_cast<int>(itemSize.y) / 2)});
        list->addItem(item);
        rowRecords.push_back(static_cast<int>(i));
    }
}

// Both steps are bounds-checked, because the cache can change after the rows were built. The
// pointer leads into that cache, so use it before the records are replaced.
const json::Object* RQRecordTab::recordOfRow(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= rowRecords.size()) return nullptr;
    const json::Array& records = RQNet::NetManager::getInstance()->getBattleRecords();
    const auto at = static_cast<std::size_t>(rowRecords[static_cast<std::size_t>(index)]);
    return at < records.size() && records[at].is<json::Object>() ? &records[at].as<json::Object>() : nullptr;
}

// A tap is ignored while a request is under way, so selectedRow cannot change under a query
// already sent, and a negative index from the list is dropped.
void RQRecordTab::tapRow(int index, bool revengeButton) {
    if (agent || index < 0) return;
    selectedRow = index;
    startToQueryUser(revengeButton ? 1 : 0);
}

int RQRecordTab::handleEnemyButton(void* row) {
    if (list && row) tapRow(list->getItemIndex(static_cast<RQSeqListItem*>(row)), false);
    return 0;
}

int RQRecordTab::handleRevengeButton(void* row) {
    if (list && row) tapRow(list->getItemIndex(static_cast<RQSeqListItem*>(row)), true);
    return 0;
}

void RQRecordTab::startToQueryUser(int revenge) {
    const json::Object* record = recordOfRow(selectedRow);
    if (!record) return;
    RQHero* hero = currentHero();
    deleteAgent();
    agent = new RQNet::NetAgent(new RQNet::UserQueryCommand(arena::textOf(*record, "e"), hero ? hero->getName() : ""),
                                host, "queryEnemy");
    // The same query serves both buttons; only the success handler differs. Nonzero leads to the
    // versus panel, zero to the profile sheet.
    agent->addSuccessHandler(new Handler(this, revenge ? &RQRecordTab::handleQueryUser : &RQRecordTab::handleShowUser));
    agent->setFailHandler(new PromptFunHandler<RQArenaTab>(this, &RQArenaTab::handleHostNetWorkProblem));
    agent->start();
}

int RQRecordTab::handleShowUser(void* /*sender*/) {
    if (RQNet::Response* response = agent ? agent->getOwnResponse() : nullptr) {
        // The info is stored in the member, so it stays available after the agent and its response
        // are gone.
        queriedPlayer = response->getInfo();
        RQNet::NetManager::getInstance()->setCurEnemy(queriedPlayer);
        arena::showPropertySheet(host, queriedPlayer, 49, -1);
    }
    requestSwitchAgent();
    return 0;
}

int RQRecordTab::handleQueryUser(void* /*sender*/) {
    if (RQNet::Response* response = agent ? agent->getOwnResponse() : nullptr) {
        queriedPlayer = response->getInfo();
        ishideEnemy = RQDataBase::sharedDataBase()->checkHideEnemy(arena::textOf(queriedPlayer, "vip"));
        offerOpponent(queriedPlayer, false, kPanelTag, -1);
    }
    requestSwitchAgent();
    return 0;
}

// Reached through startChallenge once the player accepts in the versus panel. Dropping the agent
// first loses nothing, since the opponent was already stored in queriedPlayer by handleQueryUser.
void RQRecordTab::revenge() {
    deleteAgent();
    if (versusPanel) versusPanel->removeFromParent(true);
    arena::startChallengeFight(queriedPlayer, sParamKey_BattleMode_revenge);
}
