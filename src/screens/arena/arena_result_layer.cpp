#include "src/screens/arena/arena_result_layer.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/director/transition_scene.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/shared_constants.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/json/reader.h"
#include "src/core/links/tower_links.h"
#include "src/core/utility_json.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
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

ArenaResultLayer* ArenaResultLayer::create() {
    auto* layer = new ArenaResultLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ArenaResultLayer::ArenaResultLayer() {
    lossTipKey_ = "fight_lost" + std::to_string(lrand48() % 6);
    json::Object table;
    try {
        json::Reader::read(table, kRewardTable);
        params = table["Params"].as<json::Object>();
    } catch (const json::Exception&) {
        params = json::Object();
    }
}

bool ArenaResultLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void ArenaResultLayer::getPoint(int a, int b, int& gain, int& loss) {
    gain = std::clamp(2 * (b - a + 5), 1, 20);
    loss = std::clamp(2 * (a - b + 5), 1, 20);
}

int ArenaResultLayer::addKeyValue(json::Object& object, const std::string& key, int add) {
    const int sum = arena::intOf(object, key) + add;
    object[key] = std::to_string(sum);
    return sum;
}

void ArenaResultLayer::showResult(bool win) {
    if (shown_) return;
    shown_ = true;
    win_ = win;
    GameTools::playSysSoundEffect(win ? "fight_win.mp3" : "fight_lost.mp3");
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    createDetailUI(static_cast<int>(window.height / 2));
}

void ArenaResultLayer::createDetailUI(int y) {
    caculateReward();
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    DrawUI(window, {0, 0, 464, 540});
    const int row = win_ ? y - 51 : y - 103;
    const float cx = window.width / 2;
    const std::pair<float, int> numbers[] = {{cx - 72, getShownPointChange()}, {cx + 73, goldReward}};
    int tag = 20001;
    for (const auto& [x, value] : numbers) {
        engine::LabelTTF* label = engine::LabelTTF::create(std::to_string(value), "Helvetica", kDetailNumberSize);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPositionInPixels({x, static_cast<float>(row)});
        addChild(label, 10, tag++);
    }
}

void ArenaResultLayer::caculateReward() {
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
    const int enemyGrade = arena::intOf(opponent, "grade");
    const int playerGrade = arena::intOf(user, "grade");
    goldReward = 0;
    if (enemyGrade >= 0 && enemyGrade <= arena::kHighestGrade) {
        const json::Array& gold = params["gradeGold"].as<json::Array>();
        goldReward = Utility::getIntFromJsonString(gold[static_cast<std::size_t>(enemyGrade)]);
    }
    if (!win_) goldReward /= 2;

    int gain = 0;
    int loss = 0;
    json::Object& arenaParams = net->getArenaParams();
    if (win_) {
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
        getPoint(enemyGrade, playerGrade, gain, loss);
        pointChange = -gain;
    }
    const int oldPoint = arena::intOf(user, "point");
    const int newPoint = std::max(0, oldPoint + pointChange);
    user["point"] = std::to_string(newPoint);
    user["grade"] = std::to_string(std::max(playerGrade, GameTools::convertToGrade(newPoint)));
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->addGoldNum(goldReward);
    RQHero* hero = data->getHero();
    if (hero) hero->assignNetProperties(user);
    const int battles = addKeyValue(user, "battleCount", 1);
    const int wins = addKeyValue(user, "winCount", win_ ? 1 : 0);
    if (win_) {
        addKeyValue(user, "winInRow", 1);
    } else {
        user["winInRow"] = "0";
    }
    user["winning"] = std::to_string(static_cast<int>(static_cast<double>(wins) * 100.0 / battles));

    json::Object recordOpponent;
    if (arena::intOf(opponent, "_id") == arena::kNpcId) {
        recordOpponent["name"] = sLadderPlayerName;
    } else {
        recordOpponent = opponent;
        if (!win_ && oldPoint <= 0) pointChange = 0;
    }
    json::Object record = RQNet::JsonFactory::getInstance()->createEnemy(
        recordOpponent, win_ ? 1 : 0, std::abs(pointChange), goldReward, data->getDays_Vip_pvp());
    RQNet::NetCache::getInstance()->addChanllengeRecord(record);
    if (hero) hero->isChanged = true;
    data->saveHero();
}

int ArenaResultLayer::getShownPointChange() const {
    if (RQDataBase::sharedDataBase()->getDays_Vip_pvp() <= 0) return pointChange;
    if (pointChange >= 2) return static_cast<int>(pointChange * 1.5);
    if (pointChange <= -2) return pointChange / 2;
    return pointChange;
}

void ArenaResultLayer::DrawUI(engine::Size window, engine::Rect /*panel*/) {
    const float cx = window.width / 2;
    const float y0 = static_cast<float>(static_cast<int>(window.height / 2 - 40));
    engine::LayerColor* dim = engine::LayerColor::create({0, 0, 0, 150});
    addChild(dim, -1);
    const std::string frame = win_ ? "fight_win" : "fight_lost";
    engine::LabelTTF* title = engine::LabelTTF::create(Utility::getWordWithFile("word.plist", frame), "Helvetica-Bold", 40);
    title->setPositionInPixels({cx, y0 + 200});
    addChild(title, 10);
    for (int side : {-1, 1}) {
        engine::Sprite* plate = engine::Sprite::create("UIImages/EXPBack.png");
        if (!plate) continue;
        const float pw = plate->getContentSizeInPixels().width;
        plate->setPositionInPixels({cx + side * (pw - 30), win_ ? y0 + 35 : y0 - 15});
        addChild(plate, 5);
    }
    if (!win_) {
        engine::LabelTTF* tip = engine::LabelTTF::create(Utility::getWordWithFile("word.plist", lossTipKey_), "Helvetica",
                                                         static_cast<float>(custom_font_size[10]), {344, 0},
                                                         engine::TextAlignment::Center);
        tip->setColor({211, 0, 0});
        tip->setAnchorPoint({0.5f, 0.5f});
        tip->setPositionInPixels({cx, y0 + 75 - 30});
        addChild(tip, 10, 10001);
    }
    confirmButton_ = engine::Sprite::create("UIImages/btn_confirm.png");
    if (!confirmButton_) confirmButton_ = engine::Sprite::create();
    confirmButton_->setContentSize({160, 60});
    confirmButton_->setPositionInPixels({cx, y0 - 160});
    addChild(confirmButton_, 10, 1);
    engine::LabelTTF* caption = engine::LabelTTF::create(Utility::getWordWithFile("customWord.plist", "confirm"), "Helvetica-Bold", 26);
    caption->setPosition({80, 30});
    confirmButton_->addChild(caption);
}

void ArenaResultLayer::enterNextScenen() {
    if (isTeachStatus) {
        towerLinks().setTeachFinishFight(true);
        if (engine::Scene* next = towerLinks().teachTmpScene())
            engine::Director::shared()->replaceScene(engine::TransitionFade::create(0.5f, next));
        return;
    }
    arena::enterThroughLoading(static_cast<int>(SceneCode::Arena), nullptr);
}

void ArenaResultLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, -10, true);
    Layer::onEnter();
}

void ArenaResultLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

bool ArenaResultLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }

void ArenaResultLayer::ccTouchEnded(engine::Touch* touch) {
    if (!confirmButton_) return;
    const engine::Rect box = Utility::getNodeTouchRect(confirmButton_);
    if (box.containsPoint(touch->getLocation())) {
        GameTools::playSysSoundEffect("UI_confirm.wav");
        enterNextScenen();
    }
}
