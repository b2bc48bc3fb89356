/*
 * Settles an arena fight and draws its result popup. createDetailUI calls caculateReward, which
 * turns the two grades and the win flag into goldReward and pointChange and writes them to the
 * cached user, the hero and the challenge records; the drawing then reads those two members.
 * Settlement therefore has to come before drawing, and settled_ keeps a second call from paying
 * again. Gold comes from the table parsed in the constructor, points from getPoint.
 * enterNextScenen only chooses the scene that follows.
 */
#include "src/screens/arena/arena_result_layer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/shared_constants.h"
#include "src/core/game_tools_random.h"
#include "src/core/json/reader.h"
#include "src/core/links/tower_links.h"
#include "src/core/utility_json.h"
#include "src/core/utility_nodes.h"
#include "src/model/hero.h"
#include "src/net/json_factory.h"
#include "src/net/net_cache.h"
#include "src/net/net_manager.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/arena_common.h"
#include "src/screens/front/scene_codes.h"

namespace {

// The built-in reward table; only "gradeGold" is read.
constexpr const char* kRewardTable =
    R"({"Params": {"gradeGold": ["18", "20", "22", "24", "26", "28", "30", "34", "38", "42", "48", "52", "58", "62", "66", "70"],)"
    R"( "higherPoint": ["12", "8"], "equalPoint": ["10", "10"], "lowerPoint": ["8", "12"]}})";
constexpr int kDetailNumberSize = 28;

}  // namespace

ArenaResultLayer::ArenaResultLayer() : SettlementLayer("fight_win", "fight_lost") {
    json::Object table;
    try {
        json::Reader::read(table, kRewardTable);
        params = table["Params"].as<json::Object>();
    } catch (const json::Exception&) {
        params = json::Object();
    }
}

// Each grade of difference moves both results by two from an even 10 and 10, within 1 to 20. With
// a = 5 and b = 8, gain is 2 * (3 + 5) = 16 and loss is 2 * (5 - 3) = 4; from five grades up, gain
// stops at 20 and loss at 1.
void ArenaResultLayer::getPoint(int a, int b, int& gain, int& loss) {
    // In 64 bits: grades straight from a reply can be any int.
    const long long difference = static_cast<long long>(b) - a;
    gain = static_cast<int>(std::clamp(2 * (difference + 5), 1LL, 20LL));
    loss = static_cast<int>(std::clamp(2 * (5 - difference), 1LL, 20LL));
}

// A negative stored count is taken as 0 before adding, so a stored -3 plus 1 gives 1. The sum is
// made in 64 bits, so one past the int range stops at the largest int instead of overflowing.
int ArenaResultLayer::addKeyValue(json::Object& object, const std::string& key, int add) {
    // A count from a reply can be any int; it stays a count.
    const int sum = static_cast<int>(std::clamp(static_cast<long long>(std::max(arena::intOf(object, key), 0)) + add, 0LL,
                                                static_cast<long long>(std::numeric_limits<int>::max())));
    object[key] = std::to_string(sum);
    return sum;
}

void ArenaResultLayer::createDetailUI(int y) {
    caculateReward();
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    DrawUI(window, {0, 0, 464, 540});
    // The numbers sit 52 pixels lower after a loss, to go with the plates, which DrawUI then
    // places 50 pixels lower.
    const float row = static_cast<float>(getWin() ? y - 51 : y - 103);
    const float cx = window.width / 2;
    addWord(std::to_string(getShownPointChange()), {cx - 72, row}, {255, 255, 255}, kDetailNumberSize, true);
    addWord(std::to_string(goldReward), {cx + 73, row}, {255, 255, 255}, kDetailNumberSize, true);
}

void ArenaResultLayer::caculateReward() {
    // The flag goes up before any work, also for the tutorial case, so each popup settles at most
    // once.
    if (settled_) return;
    settled_ = true;
    RQNet::NetManager* net = RQNet::NetManager::getInstance();
    const json::Object opponent = net->getEnemy();
    // The tutorial's guard is no arena player: its fight moves no point and queues no record.
    if (isTeachStatus || arena::textOf(opponent, "name").empty()) {
        goldReward = 0;
        pointChange = 0;
        return;
    }
    RQUserDefault::SaveCounter batch;
    json::Object& user = net->getUser();
    // A rival's grade beyond the table earns no gold (rather than the top grade's).
    const int enemyGrade = arena::intOf(opponent, "grade");
    const int playerGrade = arena::gradeOf(user);
    goldReward = 0;
    if (enemyGrade >= 0 && enemyGrade <= arena::kHighestGrade) {
        const json::Array& gold = params["gradeGold"].as<json::Array>();
        goldReward = Utility::getIntFromJsonString(gold[static_cast<std::size_t>(enemyGrade)]);
    }
    // A loss still pays half of the table's gold: 24 for a grade 3 rival becomes 12.
    if (!getWin()) goldReward /= 2;

    int gain = 0;
    int loss = 0;
    json::Object& arenaParams = net->getArenaParams();
    const bool win = getWin();
    if (win) {
        getPoint(playerGrade, enemyGrade, gain, loss);
        pointChange = gain;
        if (arena::textOf(arenaParams, sParamKey_BattleMode) == sParamKey_BattleMode_main) {
            const int index = arena::numberOf(arenaParams, "ArenaSelected");
            if (index >= 0 && index < 15) {
                json::Object defeated = Utility::getJsonObject("npcDefeated.json", true);
                json::Array& flags = defeated["array"].convertTo<json::Array>();
                flags[static_cast<std::size_t>(index)] = true;
                Utility::writeJsonToFile(defeated, "npcDefeated.json");
            }
        }
    } else {
        // The grades are swapped, so the result is what the rival gains by winning. A grade 5
        // rival beating a grade 8 player gives 16, and pointChange becomes -16.
        getPoint(enemyGrade, playerGrade, gain, loss);
        pointChange = -gain;
    }
    const int oldPoint = arena::pointOf(user);
    // The total stops at zero while pointChange keeps the full amount: 6 points and a change of
    // -10 store 0.
    const int newPoint = std::max(0, oldPoint + pointChange);
    user["point"] = std::to_string(newPoint);
    user["grade"] = std::to_string(std::max(playerGrade, GameTools::convertToGrade(newPoint)));
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->addGoldNum(goldReward);
    RQHero* hero = data->getHero();
    if (hero) hero->assignNetProperties(user);
    const int battles = addKeyValue(user, "battleCount", 1);
    const int wins = addKeyValue(user, "winCount", win ? 1 : 0);
    if (win) {
        addKeyValue(user, "winInRow", 1);
    } else {
        user["winInRow"] = "0";
    }
    // battles is at least 1, as 1 was just added to a count of 0 or more, so the division is
    // defined. Two wins in three battles store "66"; the clamp covers replies with more wins than
    // battles.
    user["winning"] = std::to_string(static_cast<int>(std::clamp(static_cast<double>(wins) * 100.0 / battles, 0.0, 100.0)));

    json::Object recordOpponent;
    if (arena::intOf(opponent, "_id") == arena::kNpcId) {
        recordOpponent["name"] = sLadderPlayerName;
    } else {
        recordOpponent = opponent;
        // With no points to lose, a loss to such a rival counts as 0 in the record and, since
        // drawing comes later, in the popup too.
        if (!win && oldPoint <= 0) pointChange = 0;
    }
    json::Object record = RQNet::JsonFactory::getInstance()->createEnemy(
        recordOpponent, win ? 1 : 0, std::abs(pointChange), goldReward, data->getDays_Vip_pvp());
    RQNet::NetCache::getInstance()->addChanllengeRecord(record);
    if (hero) hero->isChanged = true;
    data->saveHero();
}

// With VIP days left, gains of 2 or more grow by half and losses of 2 or more are halved, both cut
// toward zero: 15 shows as 22 and -15 as -7. A change of -1 stays as it is, since halving it would
// show 0.
int ArenaResultLayer::getShownPointChange() const {
    if (RQDataBase::sharedDataBase()->getDays_Vip_pvp() <= 0) return pointChange;
    if (pointChange >= 2) return static_cast<int>(pointChange * 1.5);
    if (pointChange <= -2) return pointChange / 2;
    return pointChange;
}

void ArenaResultLayer::DrawUI(engine::Size window, engine::Rect /*panel*/) {
    const bool win = getWin();
    const float cx = window.width / 2;
    const float y0 = static_cast<float>(static_cast<int>(window.height / 2 - 40));
    const float plateY = win ? y0 + 35 : y0 - 15;
    // The left plate starts in the centre because its width, which sets both plates' final
    // positions, is known only once it is loaded.
    engine::Sprite* left = addPicture("UIImages/EXPBack.png", {cx, plateY});
    const float pw = left->getContentSizeInPixels().width;
    const engine::Point leftAt{cx - pw + 30, plateY};
    const engine::Point rightAt{cx + pw - 30, plateY};
    left->setPositionInPixels(leftAt);
    addPicture("UIImages/EXPBack.png", rightAt);
    addPicture("UIImages/score2.png", leftAt)->setAnchorPoint({0.5f, 0.2f});
    addCoin(rightAt, 0.8f);
    addSign({leftAt.x + 28, leftAt.y + 28}, !win);
    addSign({rightAt.x + 28, rightAt.y + 28}, false);

    const std::vector<float> lines = win ? std::vector<float>{y0 - 115, y0 + 140}
                                         : std::vector<float>{y0 - 115, y0 + 75, y0 + 135};
    for (float y : lines) addPicture("UIImages/line-big.png", {cx, y});
    if (win) {
        engine::Sprite* share = engine::Sprite::create("UIImages/share.png");
        if (!share) share = engine::Sprite::create();
        share->setPositionInPixels({cx, window.height / 3 + 10});
        share->setVisible(openShare && !isTeachStatus);
        addChild(share, 0, kShareRect);
        Utility::addTouchRect(kShareRect, share, touchRects_);
    } else {
        addLossText(getLossTipKey(), {cx, lines.back() - 30}, 10001);
    }
}

void ArenaResultLayer::enterNextScenen() {
    if (isTeachStatus) {
        towerLinks().setTeachFinishFight(true);
        // Without a tutorial scene to return to, the current scene stays.
        if (engine::Scene* next = towerLinks().teachTmpScene())
            engine::Director::shared()->replaceScene(engine::TransitionFade::create(0.5f, next));
        return;
    }
    arena::enterThroughLoading(static_cast<int>(SceneCode::Arena), nullptr);
}
