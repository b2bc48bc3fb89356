/*
 * Covers payments, the money and head displays, the role-information frame and the equipment
 * panel, with the hero and balances supplied through links. SetUp installs the display doubles
 * first and then adds the map and hero links these builders also need. Tests change a balance or a
 * data struct, call the builder or refresh function, and read the result from the node tree or
 * from the log of panel calls. Refreshes are often run twice, because they have to replace what
 * they added before and not pile it up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/equipment_panel.h"
#include "src/core/game_tools_money.h"
#include "src/core/links/links.h"
#include "src/core/utility_nodes.h"
#include "tests/core/display_doubles.h"
#include "tests/support/engine_harness.h"

namespace {

// The role-information frame as the map file lays it out: layers 0..3 with the holder "0,0", the
// bars "1,2", "1,3", "2,1" (single clips of the bar atlas) and the node "3,0".
engine::Layer* roleInfoMapLayer(RQMap*) {
    engine::Layer* display = engine::Layer::createUnsized();
    // Pairs of layer tag and sprite tag; together they form the comma-separated paths that
    // getNodeByTag() follows.
    const int layers[][2] = {{0, 0}, {1, 2}, {1, 3}, {2, 1}, {3, 0}};
    for (const auto& [layerTag, spriteTag] : layers) {
        engine::Node* layer = display->getChildByTag(layerTag);
        // Tag 1 occurs twice in the table, so the second entry joins the existing layer and does
        // not create another one with the same tag.
        if (layer == nullptr) {
            layer = engine::Layer::createUnsized();
            display->addChild(layer, 0, layerTag);
        }
        layer->addChild(engine::Sprite::create("UIImages/bars.png"), 0, spriteTag);
    }
    return display;
}

class Money : public ::testing::Test {
protected:
    void SetUp() override {
        resetConfigurationGlobals();
        harness_.setAssetRoot(RQ_TEST_FIXTURES "/core");
        doubles_.install();
        // The address of a static int serves as a non-null handle. Nothing here reads through it
        // as a map; it just has to differ from the null returned for other files.
        presentationLinks().loadMap = [](const std::string& file) { return file == "UI/roleInfoFrame.map" ? reinterpret_cast<RQMap*>(&mapToken) : nullptr; };
        presentationLinks().deleteMap = [](RQMap*) {};
        presentationLinks().createMapLayer = roleInfoMapLayer;
        saveLinks().currentHero = [] { return reinterpret_cast<RQHero*>(&heroToken); };
        // Profession 2 and sex 1 together select headIcon6.png, which the head test recognises by
        // its size.
        modelLinks().heroProfession = [](RQHero*) { return 2; };
        modelLinks().heroSex = [](RQHero*) { return 1; };
        modelLinks().heroItemCount = [](RQHero*, int item) { return item == 5 ? 4 : 0; };
        // The values are chosen for easy fractions: 50 of 100 HP is a half, 30 of 120 SP and 40 of
        // 160 experience are quarters. Level 7 and the name follow.
        doubles_.hero = {50, 100, 30, 120, 40, 160, 7, "Ana", 3, 12};
    }
    void TearDown() override { clearLinks(); }
    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label ? label->getString() : "<none>";
    }
    static std::vector<int> sortedTags(const engine::Node* node) {
        std::vector<int> tags;
        for (const engine::Node* child : node->getChildren()) tags.push_back(child->getTag());
        std::sort(tags.begin(), tags.end());
        return tags;
    }
    // Returns the part of the atlas that a bar currently shows. The path has to lead to a sprite,
    // since the result is dereferenced directly.
    static engine::Rect region(engine::Node* frame, const char* path) {
        return dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(frame, path, 0))->getTextureRect();
    }

    static inline int mapToken = 0;
    static inline int heroToken = 0;
    rqtest::EngineHarness harness_;
    coretest::DisplayDoubles doubles_;
};

TEST_F(Money, PaymentsNeverOverdraw) {
    doubles_.diamonds = 10;
    // Spending the exact balance is allowed and leaves 0. With 9 against a price of 10 the call
    // returns false and takes nothing.
    EXPECT_TRUE(GameTools::spendDiamond(10));
    EXPECT_EQ(doubles_.diamonds, 0);
    doubles_.diamonds = 9;
    EXPECT_FALSE(GameTools::spendDiamond(10));
    EXPECT_EQ(doubles_.diamonds, 9);
    doubles_.gold = 300;
    EXPECT_TRUE(GameTools::spendGold(120));
    EXPECT_EQ(doubles_.gold, 180);
    EXPECT_FALSE(GameTools::spendGold(181));
}

TEST_F(Money, MoneyTextsAndTheHeadRefresh) {
    doubles_.diamonds = 7;
    doubles_.gold = 900;
    engine::Node* screen = engine::Node::create();
    screen->addChild(engine::LabelTTF::create("", "Helvetica", 12), 0, GameTools::kDiamondTextTag);
    screen->addChild(engine::LabelTTF::create("", "Helvetica", 12), 0, GameTools::kGoldTextTag);
    GameTools::refreshMoney(screen);
    GameTools::refreshMoney(nullptr);
    EXPECT_EQ(text(screen->getChildByTag(1000)), "7");
    EXPECT_EQ(text(screen->getChildByTag(1001)), "900");

    engine::Node* holders = engine::Node::create();
    // In this layout the tagged nodes are holders and the label is their child 0, whereas
    // refreshMoney() expects the labels themselves under these tags.
    for (int tag : {1000, 1001}) {
        engine::Node* holder = engine::Node::create();
        holder->addChild(engine::LabelTTF::create("", "Helvetica", 12), 0, 0);
        holders->addChild(holder, 0, tag);
    }
    GameTools::refreshDiaAndGold(holders);
    EXPECT_EQ(text(Utility::getNodeByTag(holders, "1001,0", 0)), "900");
    GameTools::refreshDiaAndGold(engine::Node::create());  // no holders: nothing

    engine::Sprite* head = engine::Sprite::create("UIImages/box.png");
    screen->addChild(head, 0, GameTools::kHeadPictureTag);
    GameTools::refreshHead(screen);
    // The height changes from the box's 20 to 40, which proves that the picture was exchanged
    // inside the same sprite.
    EXPECT_EQ(head->getContentSizeInPixels(), (engine::Size{40, 40}));  // headIcon6.png
    // A screen without a head picture is left alone.
    GameTools::refreshHead(engine::Node::create());
}

TEST_F(Money, TheRefreshButtonShowsOneCount) {
    engine::Sprite* button = engine::Sprite::create("UIImages/box.png");
    GameTools::refreshRefreshBtn(button);
    // The second call must replace the count label; otherwise the button would have two children.
    GameTools::refreshRefreshBtn(button);
    ASSERT_EQ(button->getChildrenCount(), 1u);
    EXPECT_EQ(text(button->getChildren().front()), " : 4");
    // The count starts at the right edge of the 40 x 20 button, at half its height.
    EXPECT_EQ(button->getChildren().front()->getPositionInPixels(), (engine::Point{40, 10}));
}

TEST_F(Money, TheRoleInformationFrameKeepsOneOfEach) {
    doubles_.stamina = 200;
    engine::Layer* frame = GameTools::createRoleInfoFrame(nullptr, true, false, true, false, true);
    ASSERT_NE(frame, nullptr);
    GameTools::refreshRoleInfoFrame(frame, doubles_.hero);
    GameTools::refreshRoleInfoFrame(frame, doubles_.hero);
    // Tags 0 to 3 come from the map layer; the others are added by the builder and the refresh,
    // among them the stamina orb (5) and the level text (100). A repeated refresh would show up
    // here as a duplicate tag.
    EXPECT_EQ(sortedTags(frame), (std::vector<int>{0, 1, 2, 3, 5, 10, 100}));
    EXPECT_EQ(sortedTags(Utility::getNodeByTag(frame, "0,0", 0)), (std::vector<int>{1, 3}));
    EXPECT_EQ(text(Utility::getNodeByTag(frame, "0,0,1", 0)), "Ana ");
    EXPECT_EQ(text(Utility::getNodeByTag(frame, "100,0", 0)), "Lv.7");
    // The experience figures stand beside the bar in its group, once.
    EXPECT_EQ(sortedTags(Utility::getNodeByTag(frame, "2", 0)), (std::vector<int>{1, 7}));
    EXPECT_EQ(text(Utility::getNodeByTag(frame, "2,7", 0)), "40 / 160");
    EXPECT_EQ(sortedTags(frame->getChildByTag(5)), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(Utility::getNodeByTag(frame, "3,0", 0)->isVisible());
    EXPECT_TRUE(frame->getChildByTag(1)->isVisible());

    // A bar is emptied by narrowing its atlas region while its origin stays put: 100.5 is half of
    // 201.
    EXPECT_EQ(region(frame, "1,3"), (engine::Rect{311, 362, 100.5f, 19}));  // half the HP
    EXPECT_EQ(region(frame, "1,2"), (engine::Rect{310, 381, 50.5f, 21}));   // a quarter of the SP
    // Experience 40 of 160 shows a quarter of the 178 pixel bar, which is 44.5.
    EXPECT_EQ(region(frame, "2,1"), (engine::Rect{321, 420, 44.5f, 10}));
    // Stamina 200 of 400 is half of the 41 pixel picture. Texture rows count from the top, so the
    // lower half starts at 41 - 20.5.
    EXPECT_EQ(region(frame, "5,0"), (engine::Rect{0, 20.5f, 41, 20.5f}));  // the lower half of the orb
}

TEST_F(Money, TheStaminaOrbFillsFromTheBottom) {
    // As the orb fills, the region's top moves up while top plus height stays 41. 400 is full, and
    // 900 is capped at the same picture.
    for (const auto& [stamina, top, height] : {std::tuple{400, 0.0f, 41.0f}, {0, 41.0f, 0.0f}, {900, 0.0f, 41.0f}}) {
        doubles_.stamina = stamina;
        engine::Layer* frame = GameTools::createRoleInfoFrame(nullptr, false, true, false, true, true);
        EXPECT_EQ(region(frame, "5,0"), (engine::Rect{0, top, 41, height})) << stamina;
        EXPECT_FALSE(frame->getChildByTag(1)->isVisible());
        EXPECT_FALSE(Utility::getNodeByTag(frame, "2", 0)->isVisible());
    }
    engine::Layer* plain = GameTools::createRoleInfoFrame(nullptr, true, true, true, false, false);
    GameTools::refreshRoleInfoFrame(plain, doubles_.hero);
    // With the last flag off there is no orb at all, and the refresh has to cope with its absence.
    EXPECT_EQ(plain->getChildByTag(5), nullptr);
    doubles_.hero.maxHp = 0;  // a broken hero shows an empty bar
    GameTools::refreshRoleInfoFrame(plain, doubles_.hero);
    EXPECT_EQ(region(plain, "1,3").size.width, 0.0f);
}

// The panel double records each row item as "label:<text>@x,y".
TEST_F(Money, EquipmentPanelRows) {
    EquipmentPanelData weapon;
    weapon.name = "Sword";
    weapon.type = 0;
    weapon.level = 12;
    weapon.profession = 2;
    weapon.quality = 2;
    // The second number of the two base entries forms the range in the text: 12 and 20 become "Atk
    // 12~20".
    weapon.base1 = {5, 12, 0};
    weapon.base2 = {4, 20, 0};
    // Attribute 6 counts in tenths of a percent, so 7 is printed as 0.7% and its limit of 100 as
    // 10%.
    weapon.randomAttributes = {{6, 7, 100}, {0, 30, 60}};
    ASSERT_NE(Utility::creatEquipInforPanel(weapon), nullptr);
    const std::vector<std::string>& calls = doubles_.panelCalls;
    // Looks for an exact entry. It refers to the live log, so it also sees calls recorded after
    // this line.
    const auto has = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) != calls.end(); };
    EXPECT_TRUE(has("label:Sword@12,40"));  // no "+0"
    EXPECT_TRUE(has("label:Atk 12~20@2,0"));
    EXPECT_TRUE(has("label:(0/10)@2,0"));
    EXPECT_TRUE(has("label:Atk +0.7%@2,0"));
    EXPECT_TRUE(has("label:(+10% max)@0,0"));
    EXPECT_TRUE(has("label:Mage@2,0"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "line"), 4);  // name, requirements, upgrade, last attribute
    // The attribute number decides the unit: 3 is in tenths of a percent, while 9 is a plain
    // number.
    EXPECT_EQ(Utility::equipmentValueText(3, 25), "2.5%");
    EXPECT_EQ(Utility::equipmentValueText(9, 25), "25");
}

TEST_F(Money, SuitPiecesAndTheWornMark) {
    EquipmentPanelData piece;
    piece.name = "Helm";
    piece.id = 42;
    piece.type = 2;
    piece.suitId = 1;
    piece.upgradeLevel = 3;
    piece.upgradeBonus = 15;
    // The count is supplied with the data and not worked out from wornIds, which lists three worn
    // pieces. It decides which suit rows light up: four is reached, six is not.
    piece.suitCount = 4;
    piece.wornInItsSlot = true;
    // One id per slot, with -1 for an empty one. Slots 0, 2 and 3 are filled, which gives the
    // orange, grey, orange, orange, grey, grey sequence checked below.
    piece.wornIds = {40, -1, 42, 43, -1, -1};
    piece.suitPieceNames = {"A", "B", "C", "D", "E", "F"};
    engine::Sprite* panel = Utility::creatEquipInforPanel(piece);
    ASSERT_NE(panel, nullptr);
    const std::vector<std::string>& calls = doubles_.panelCalls;
    const auto has = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) != calls.end(); };
    EXPECT_TRUE(has("label:Helm+3@12,40"));
    EXPECT_TRUE(has("label:: HP+15@0,0"));
    // The name label carries the worn mark; the suit rows and pieces are coloured by what is worn.
    std::vector<engine::Color3B> colours;
    engine::Node* name = nullptr;
    // The panel double attaches its labels to the node it returns, so the colours can be read from
    // the children.
    for (engine::Node* child : panel->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child);
        if (label == nullptr) continue;
        if (label->getString() == "Helm+3") name = label;
        // One-letter texts are the piece names "A" to "F", collected in the order they were added.
        if (label->getString().size() == 1 && label->getString()[0] >= 'A') colours.push_back(label->getColor());
        if (label->getString() == "Six pieces") {
            EXPECT_EQ(label->getColor(), (engine::Color3B{73, 75, 84}));
        }
        if (label->getString() == "Four pieces") {
            EXPECT_EQ(label->getColor(), (engine::Color3B{243, 109, 0}));
        }
    }
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getChildrenCount(), 1u);
    const engine::Color3B orange{243, 109, 0}, grey{73, 75, 84};
    EXPECT_EQ(colours, (std::vector<engine::Color3B>{orange, grey, orange, orange, grey, grey}));
    // The base row, two suit rows, and with iLanguage 3 two names a row.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "enter"), 1 + 2 + 3);

    iLanguage = 1;  // one name a row
    // The log grows across panels, so it is emptied before the next count. The reference to it
    // stays valid.
    doubles_.panelCalls.clear();
    Utility::creatEquipInforPanel(piece);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "enter"), 1 + 2 + 6);

    iLanguage = 6;  // three names a row
    doubles_.panelCalls.clear();
    piece.wornInItsSlot = false;
    Utility::creatEquipInforPanel(piece);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "enter"), 1 + 2 + 2);
    // Three names in a row have two gaps, and two rows make four.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "space:30"), 4);
}

}  // namespace
