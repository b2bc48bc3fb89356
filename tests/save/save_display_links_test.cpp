// The core's display builders read the game data through SaveLinks and ModelLinks; these tests
// wire the whole game over the fixture tables and look at what the builders get and show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "game_data_fixture.h"
#include "src/core/equipment_panel.h"
#include "src/core/game_tools_money.h"
#include "src/core/links/links.h"
#include "src/core/utility_nodes.h"
#include "src/model/task.h"
#include "tests/support/engine_harness.h"

// Stands at global scope, like the type itself, so that argument-dependent lookup finds it when
// gtest, std::vector and std::array compare attributes from inside their own templates.
static bool operator==(const PanelAttribute& a, const PanelAttribute& b) {
    return a.kind == b.kind && a.value == b.value && a.max == b.max;
}

namespace {

// The role-information frame as its map file lays it out: groups 0..3 holding the name holder
// "0,0", the bars "1,2", "1,3", "2,1" and the node "3,0".
engine::Layer* roleInfoFrameLayer(RQMap*) {
    // Group layers are made the first time a pair names them: {1, 2} creates the layer tagged 1,
    // and {1, 3} then finds it and only adds a second sprite. The tags must match the "group,tag"
    // paths that the frame test looks up.
    engine::Layer* display = engine::Layer::createUnsized();
    const int nodes[][2] = {{0, 0}, {1, 2}, {1, 3}, {2, 1}, {3, 0}};
    for (const auto& [group, tag] : nodes) {
        engine::Node* layer = display->getChildByTag(group);
        if (layer == nullptr) {
            layer = engine::Layer::createUnsized();
            display->addChild(layer, 0, group);
        }
        layer->addChild(engine::Sprite::create(), 0, tag);
    }
    return display;
}

// A flow panel that keeps the text of every label it is given, in order.
class LabelTexts : public LabelFlowPanel {
public:
    // Holds the caller's vector by reference, so the vector must outlive the panel.
    explicit LabelTexts(std::vector<std::string>& texts) : texts_(texts), node_(engine::Sprite::create()) {}
    engine::Sprite* node() override { return node_; }
    void addLabelTTF(const std::string&, int, engine::Color3B, int, bool) override {}
    void addLabelTTF2(const std::string&, int, engine::Color3B, int, bool) override {}
    void addLabelTTFWithTag(const std::string&, int, engine::Color3B, int, int, bool) override {}
    // The one way a text gets recorded. Labels handed over as a string through the other add
    // methods leave no trace here, so a builder that switched to them would make the text checks
    // fail. The label is also hung under the node, which ties it to the panel's node tree.
    void addLabelTTFWithLabel(engine::LabelTTF* label, int, int, bool) override {
        texts_.push_back(label->getString());
        node_->addChild(label);
    }
    void addSpriteWithSprite(engine::Sprite* sprite, int, int) override { node_->addChild(sprite); }
    void addSpace(int) override {}
    void addEnter() override {}
    void addLine() override {}
    int getWidth() const override { return 320; }
    int getHeight() const override { return 0; }

private:
    std::vector<std::string>& texts_;
    engine::Sprite* node_;
};

// Lets the createLabelPanel hook, a lambda without captures, reach the vector that belongs to the
// running test. It points at a local of that test, which is why TearDown sets it back to null.
std::vector<std::string>* panelTexts = nullptr;
std::vector<std::string> animationsRun;

// Wires the game over the fixture tables and replaces the presentation hooks that would need real
// files. The hooks write to the two globals above, so both are reset around a test.
class SaveDisplayLinks : public save_test::GameDataTest {
protected:
    // The base runs first, and the hook goes in after it. The list of animations is a global and
    // would otherwise still hold the files of the test before.
    void SetUp() override {
        GameDataTest::SetUp();
        animationsRun.clear();
        presentationLinks().runAnimationFile = [](const std::string& file, engine::Node*) {
            animationsRun.push_back(file);
        };
    }
    void TearDown() override {
        panelTexts = nullptr;
        GameDataTest::TearDown();
    }

    // Suit 20 of profession 1: ids 336..341, one per slot, bonuses HP +30, defence +20, attack +10.
    static constexpr int kSuitWeapon = 336;

    // The hero's pieces are read from the fixture tables; their pictures come from the built pack.
    static void showPicturesOfThePack() { engine::FileUtils::getInstance().setAssetRoot(RQ_ASSET_BUILD_DIR); }

    // Starts from a fresh EquipmentPanelData on each call, so a field that describeEquipment
    // leaves alone shows its default and not a value from an earlier piece.
    static EquipmentPanelData describe(RQEquipment* piece) {
        EquipmentPanelData out;
        saveLinks().describeEquipment(piece, out);
        return out;
    }

    // As a member it is built before SetUp runs and destroyed after TearDown, so the harness is
    // there for the whole life of the hooks and nodes of a test.
    rqtest::EngineHarness harness_;
};

// Goes round both ways: values saved through the game data are read through the links, then
// payments made by the core are read from the store. Spending exactly what is there is allowed (10
// of 10 diamonds leaves 0), while 301 of 300 gold is refused and takes nothing, so 300 - 120
// leaves 180.
TEST_F(SaveDisplayLinks, MoneyAndStaminaAreTheGameDatasAndPaymentsAreSaved) {
    data()->saveGoldNum(300);
    data()->saveDiaNum(10);
    data()->savePhysical(250);
    EXPECT_EQ(saveLinks().goldNum(), 300);
    EXPECT_EQ(saveLinks().diaNum(), 10);
    EXPECT_EQ(saveLinks().stamina(), 250);

    EXPECT_TRUE(GameTools::spendDiamond(10));
    EXPECT_FALSE(GameTools::spendGold(301));
    EXPECT_TRUE(GameTools::spendGold(120));
    EXPECT_EQ(store()->getIntegerForKey("intDiaNum"), 0);
    EXPECT_EQ(store()->getIntegerForKey("intGoldNum"), 180);
    saveLinks().addDiaNum(5);
    EXPECT_EQ(data()->getDiaNum(), 5);
}

// Without a hero the link gives null instead of a placeholder. The arguments of installHero are
// sex, name, profession and level, and an item id the hero does not hold counts as 0.
TEST_F(SaveDisplayLinks, TheHeroSlotsReadTheCurrentHero) {
    EXPECT_EQ(saveLinks().currentHero(), nullptr);
    RQHero* hero = installHero(1, "Ana", 2, 5);
    hero->addItem(5, 4);
    ASSERT_EQ(saveLinks().currentHero(), hero);
    EXPECT_EQ(modelLinks().heroProfession(hero), 2);
    EXPECT_EQ(modelLinks().heroSex(hero), 1);
    EXPECT_EQ(modelLinks().heroItemCount(hero, 5), 4);
    EXPECT_EQ(modelLinks().heroItemCount(hero, 99), 0);
}

// The hero has sex 1, profession 1 and level 5, so the picture index is 1 + 2 x 1 + 1 = 4 and half
// of the 440 HP is 220.
TEST_F(SaveDisplayLinks, AHeroIsDescribedWithTheExperienceItsLevelNeeds) {
    RQHero* hero = installHero(1, "Ana", 1, 5);
    hero->setExp(12);
    hero->setGrade(3);
    hero->setCurrentHp(hero->getHp() / 2);
    RoleDisplayData shown;
    saveLinks().describeHero(hero, shown);
    EXPECT_EQ(shown.maxHp, 440);  // 320 + 4 levels x 30
    EXPECT_EQ(shown.currentHp, 220);
    EXPECT_EQ(shown.maxSp, 100);
    EXPECT_EQ(shown.currentSp, hero->getCurrentSp());
    EXPECT_EQ(shown.exp, 12);
    EXPECT_EQ(shown.level, 5);
    EXPECT_EQ(shown.levelExpNeed, 30);
    EXPECT_EQ(shown.name, "Ana");
    EXPECT_EQ(shown.grade, 3);
    EXPECT_EQ(shown.index, 4);  // sex + 2 x profession + 1

    // Levels outside the table take the need of the nearest end: 0 reads as level 1 does, and 93
    // as level 70 does. The same RoleDisplayData is reused, so describeHero has to overwrite the
    // need on each pass.
    for (const auto& [level, need] : {std::pair{1, 5}, {70, 240000}, {0, 5}, {93, 240000}}) {
        hero->setLevel(level);
        saveLinks().describeHero(hero, shown);
        EXPECT_EQ(shown.levelExpNeed, need) << "level " << level;
    }
}

// The weapon is upgraded and blessed before it is worn, and the helm is there to bring the suit
// count to two.
TEST_F(SaveDisplayLinks, ABlessedUpgradedSuitWeaponWornWithOneMorePiece) {
    RQHero* hero = installHero(0, "Ash", 1, 10);
    RQEquipment* weapon = piece(kSuitWeapon, {{0, 10, 60}, {9, 5, 30}});
    RQEquipment* helm = piece(kSuitWeapon + 1, {});
    ASSERT_TRUE(weapon->upGrade(3, 1, true));
    weapon->Bless();
    ASSERT_TRUE(hero->loadEquipment(weapon, false));
    ASSERT_TRUE(hero->loadEquipment(helm, false));
    // Moves the asset root only once the pieces have been read, because they come from the fixture
    // tables and the icon from the built pack.
    showPicturesOfThePack();

    const EquipmentPanelData shown = describe(weapon);
    ASSERT_NE(shown.icon, nullptr);
    EXPECT_EQ(shown.icon->getTexture(), engine::TextureCache::getInstance().addImage("UIImages/equipIcon/equipIcon01.png"));
    EXPECT_EQ(animationsRun, (std::vector<std::string>{"skill/fangkuang/fkA.act"}));
    EXPECT_EQ(shown.name, "Suit 20 T0");
    EXPECT_EQ(shown.id, kSuitWeapon);
    EXPECT_EQ(shown.type, 0);
    EXPECT_EQ(shown.level, 1);
    EXPECT_EQ(shown.profession, 1);
    EXPECT_EQ(shown.suitId, 20);
    EXPECT_EQ(shown.quality, 2);
    EXPECT_EQ(shown.upgradeLevel, 3);
    // One level is worth 5 % of the two base values together, (20 + 40) x 5 % = 3, so three levels
    // give 9. The base values below stay at 20 and 40: the bonus is reported beside them, not
    // added in.
    EXPECT_EQ(shown.upgradeBonus, 9);  // 3 x (20 + 40) x 5 %
    EXPECT_EQ(shown.base1, (PanelAttribute{5, 20, 0}));
    EXPECT_EQ(shown.base2, (PanelAttribute{4, 40, 0}));
    // The piece was made with 10 of 60 and 5 of 30; after Bless both attributes stand at their
    // maximum.
    EXPECT_EQ(shown.randomAttributes, (std::vector<PanelAttribute>{{0, 60, 60}, {9, 30, 30}}));
    EXPECT_EQ(shown.suitAttributes, (std::array<PanelAttribute, 3>{{{0, 30, 0}, {9, 20, 0}, {4, 10, 0}}}));
    EXPECT_EQ(shown.suitCount, 2);
    EXPECT_TRUE(shown.wornInItsSlot);
    // Indexed by slot: weapon and helm fill the first two, and -1 marks a slot with nothing worn.
    EXPECT_EQ(shown.wornIds, (std::array<int, 6>{kSuitWeapon, kSuitWeapon + 1, -1, -1, -1, -1}));
    EXPECT_EQ(shown.suitPieceNames, (std::array<std::string, 6>{"Suit 20 T0", "Suit 20 T1", "Suit 20 T2", "Suit 20 T3",
                                                                "Suit 20 T4", "Suit 20 T5"}));
    // The helm's row starts the suit at its own id less its slot as well.
    EXPECT_EQ(describe(helm).suitPieceNames[0], "Suit 20 T0");
    // Gives up the test's own references to the two pieces.
    weapon->release();
    helm->release();
}

// Being worn is a matter of which object sits in the slot, not of its id. Both pieces have id 336,
// so wornIds[0] shows 336 for the copy too, yet the copy reports itself as not worn and with a
// suit count of 0.
TEST_F(SaveDisplayLinks, AnEqualCopyInTheBagIsNotTheWornPiece) {
    RQHero* hero = installHero(0, "Ash", 1, 10);
    RQEquipment* worn = piece(kSuitWeapon, {});
    RQEquipment* copy = piece(kSuitWeapon, {});
    ASSERT_TRUE(hero->loadEquipment(worn, false));
    ASSERT_TRUE(hero->addEquipToStorage(copy, -1));
    const EquipmentPanelData shown = describe(copy);
    EXPECT_FALSE(shown.wornInItsSlot);
    EXPECT_EQ(shown.suitCount, 0);
    EXPECT_EQ(shown.wornIds[0], kSuitWeapon);
    EXPECT_EQ(shown.icon, nullptr);  // the fixture tree has no pictures
    // A piece whose icon could not be made gets no animation either.
    EXPECT_TRUE(animationsRun.empty());
    worn->release();
    copy->release();
}

// No hero is installed, so describeEquipment must cope with a null current hero: the worn ids all
// stay -1. A suit id of -1 goes with six empty piece names. Without a blessing the random
// attribute keeps its 4 of 20.
TEST_F(SaveDisplayLinks, APlainPieceWithoutAHeroHasNoSuitNamesAndNothingWorn) {
    RQEquipment* boots = piece(plainKey(1, 1, 2), {{13, 4, 20}});
    const EquipmentPanelData shown = describe(boots);
    EXPECT_EQ(shown.name, "P1 T2 L14");
    EXPECT_EQ(shown.suitId, -1);
    EXPECT_EQ(shown.base1, (PanelAttribute{9, 16, 0}));
    EXPECT_EQ(shown.randomAttributes, (std::vector<PanelAttribute>{{13, 4, 20}}));
    EXPECT_FALSE(shown.wornInItsSlot);
    EXPECT_EQ(shown.wornIds, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(shown.suitPieceNames, (std::array<std::string, 6>{}));
    boots->release();
}

TEST_F(SaveDisplayLinks, TheEquipmentPanelNamesTheSuitsPiecesFromTheTable) {
    RQHero* hero = installHero(0, "Ash", 1, 10);
    RQEquipment* weapon = piece(kSuitWeapon, {}, 0);
    ASSERT_TRUE(weapon->upGrade(2, 1, true));
    ASSERT_TRUE(hero->loadEquipment(weapon, false));
    std::vector<std::string> texts;
    // Must be set before creatEquipInforPanel runs, because the hook dereferences it when the
    // panel is asked for.
    panelTexts = &texts;
    widgetLinks().createLabelPanel = [](int, int) -> std::unique_ptr<LabelFlowPanel> {
        return std::make_unique<LabelTexts>(*panelTexts);
    };
    ASSERT_NE(Utility::creatEquipInforPanel(weapon), nullptr);
    // The title carries the upgrade level as "+2". It is therefore a different text from the bare
    // "Suit 20 T0" in the list of pieces, and the count of exactly one below holds for slot 0 as
    // well.
    EXPECT_EQ(texts.front(), "Suit 20 T0+2");
    for (int k = 0; k < 6; ++k) {
        const std::string name = "Suit 20 T" + std::to_string(k);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), name), 1) << name;
    }
    weapon->release();
}

// The same TaskPanelData is filled twice with the flags turned round, so describeTask has to write
// false over an earlier true as well as set true.
TEST_F(SaveDisplayLinks, TasksAreDescribedByTheirRecord) {
    RQTask task;
    task.kind = 4;
    task.level = 3;
    task.accepted = true;
    task.keepProgress = true;
    TaskPanelData shown;
    modelLinks().describeTask(&task, shown);
    EXPECT_EQ(shown.kind, 4);
    EXPECT_EQ(shown.level, 3);
    EXPECT_TRUE(shown.accepted);
    EXPECT_FALSE(shown.done);
    EXPECT_TRUE(shown.keepProgress);
    task.accepted = task.keepProgress = false;
    task.done = true;
    modelLinks().describeTask(&task, shown);
    EXPECT_FALSE(shown.accepted);
    EXPECT_TRUE(shown.done);
    EXPECT_FALSE(shown.keepProgress);
}

TEST_F(SaveDisplayLinks, TheRoleFrameShowsTheHerosValues) {
    // Only the address matters: it stands in for a loaded map, and the hooks below take it without
    // reading it. Since it is static storage, deleteMap must not free it. A request for another
    // file gets null.
    static int frameMap = 0;
    presentationLinks().loadMap = [](const std::string& file) { return file == "UI/roleInfoFrame.map" ? reinterpret_cast<RQMap*>(&frameMap) : nullptr; };
    presentationLinks().deleteMap = [](RQMap*) {};
    presentationLinks().createMapLayer = &roleInfoFrameLayer;
    presentationLinks().mapBackgroundColor = [](RQMap*) { return std::uint32_t{0}; };
    presentationLinks().addMapLayerData = [](RQMap*, const std::string&, engine::Layer*) {};  // the token is no map
    RQHero* hero = installHero(1, "Ana", 1, 5);
    hero->setExp(15);
    hero->setCurrentHp(220);
    data()->savePhysical(200);
    showPicturesOfThePack();

    engine::Layer* frame = GameTools::createRoleInfoFrame(hero, true, true, true, false, true);
    ASSERT_NE(frame, nullptr);
    const auto text = [&](const char* path) {
        auto* label = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(frame, path, 0));
        return label ? label->getString() : "<none>";
    };
    const auto region = [&](const char* path) {
        auto* bar = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(frame, path, 0));
        return bar ? bar->getTextureRect() : engine::Rect{-1, -1, -1, -1};
    };
    EXPECT_EQ(text("0,0,1"), "Ana ");
    EXPECT_EQ(text("100,0"), "Lv.5");
    EXPECT_EQ(text("2,7"), "15 / 30");  // the experience figures, beside the bar in its group
    // The bars are shown by cutting the texture region: at 220 of 440 the width is 100.5, half of
    // a full 201. The experience bar works alike, with 15 of 30 giving 89 of 178.
    EXPECT_EQ(region("1,3"), (engine::Rect{311, 362, 100.5f, 19}));  // 220 of 440 HP
    EXPECT_EQ(region("1,2"), (engine::Rect{310, 381, 202, 21}));      // full SP
    EXPECT_EQ(region("2,1"), (engine::Rect{321, 420, 89, 10}));       // half the need
    // This one is cut by height: at half stamina the region starts at 20.5 and is 20.5 high, the
    // lower half of a picture 41 high.
    EXPECT_EQ(region("5,0"), (engine::Rect{0, 20.5f, 41, 20.5f}));    // stamina 200 of 400
    // The head picture is chosen by the hero's index, here 1 + 2 x 1 + 1 = 4.
    auto* head = dynamic_cast<engine::Sprite*>(frame->getChildByTag(10));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getTexture(), engine::TextureCache::getInstance().addImage("UIImages/head/headIcon4.png"));

    // The frame is refreshed in place, not rebuilt. Both the level and the need behind the slash
    // must follow, from 30 at level 5 to 45 at level 6.
    hero->setExp(20);
    hero->setLevel(6);
    GameTools::refreshRoleInfoFrame(frame, hero);
    EXPECT_EQ(text("100,0"), "Lv.6");
    EXPECT_EQ(text("2,7"), "20 / 45");
}

}  // namespace
