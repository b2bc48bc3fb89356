// The gallery of the fight results with the largest figures they show: a board fight won over the
// three enemies of the table that yield the most experience, with the VIP's doubled reward.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/dictionary.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/battle/chess_board_result_layer.h"
#include "src/model/enemy.h"
#include "tests/host/gallery/gallery_bed.h"

namespace {

using BattleGallery = gallery::GalleryTest;

engine::Rect worldRect(const engine::Node& node) {
    return node.nodeToWorldTransform().applyToRect(engine::Rect({0, 0}, node.getContentSize()));
}

const engine::LabelTTF* labelReading(const engine::Node& parent, const std::string& text) {
    for (const engine::Node* child : parent.getChildren()) {
        const auto* label = dynamic_cast<const engine::LabelTTF*>(child);
        if (label != nullptr && label->getString() == text) return label;
    }
    return nullptr;
}

// The monster table's rows that yield the most experience, most first.
std::vector<engine::RefPtr<RQEnemy>> richestEnemies(const engine::Dictionary& table, std::size_t count) {
    std::vector<engine::RefPtr<RQEnemy>> enemies;
    for (const std::string& key : table.allKeys()) {
        if (const engine::Dictionary* row = table.dictionaryForKey(key)) {
            auto* enemy = new RQEnemy(row);
            enemies.emplace_back(enemy);
            enemy->release();  // the list holds it now
        }
    }
    std::sort(enemies.begin(), enemies.end(), [](const auto& a, const auto& b) { return a->getExp() > b->getExp(); });
    if (enemies.size() > count) enemies.resize(count);
    return enemies;
}

TEST_F(BattleGallery, AWonBoardFightWithTheLargestFigures) {
    richHero();
    data()->vipRewardDays = 30;
    ASSERT_NE(data()->monsterTable, nullptr);
    const std::vector<engine::RefPtr<RQEnemy>> held = richestEnemies(*data()->monsterTable, 3);
    ASSERT_EQ(held.size(), 3u);
    std::vector<RQEnemy*> foes;
    for (const auto& enemy : held) foes.push_back(enemy.get());

    engine::Scene* scene = engine::Scene::create();
    engine::Layer* under = engine::Layer::create();
    scene->addChild(under);
    harness->runScene(scene);
    harness->step();
    ChessBoardResultLayer* result = ChessBoardResultLayer::create();
    result->setFightEnemy(foes, nullptr);
    under->addChild(result, 50, engine::Node::kNoTag);
    result->createUI(true);
    harness->advance(0.5f);  // the pop-in
    EXPECT_GE(result->getExpTotal(), 100000) << "six figures of experience";
    shoot<ChessBoardResultLayer>("fight_result_largest");

    // The figures stand on the screen itself, not on their badges, so the layout check does not
    // judge them against the badges: each lies on the lower box of the badge it stands on.
    std::vector<engine::Rect> badges;
    for (engine::Node* child : result->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite == nullptr || sprite->getTexture() == nullptr) continue;
        const std::string key = engine::TextureCache::getInstance().keyForTexture(sprite->getTexture());
        if (key.size() >= 20 && key.compare(key.size() - 20, 20, "UIImages/EXPBack.png") == 0) {
            badges.push_back(worldRect(*sprite));
        }
    }
    ASSERT_EQ(badges.size(), 2u);
    for (int figure : {result->getExpTotal(), result->getGoldTotal()}) {
        SCOPED_TRACE(figure);
        const engine::LabelTTF* label = labelReading(*result, std::to_string(figure));
        ASSERT_NE(label, nullptr);
        const engine::Rect text = label->nodeToWorldTransform().applyToRect(label->getTextRect());
        bool onItsBadge = false;
        for (const engine::Rect& badge : badges) {
            // The lower box: its lower half, short of the frame's rounded edge.
            const engine::Rect box(badge.getMinX() + 3, badge.getMinY(), badge.size.width - 6, badge.size.height / 2);
            onItsBadge = onItsBadge || (text.getMinX() >= box.getMinX() && text.getMaxX() <= box.getMaxX() &&
                                        text.getMinY() >= box.getMinY() && text.getMaxY() <= box.getMaxY());
        }
        EXPECT_TRUE(onItsBadge) << "the figure at " << text.getMinX() << ".." << text.getMaxX() << ", " << text.getMinY()
                                << ".." << text.getMaxY();
    }

    // Each drop's name stands in the middle of its dark plate, not in its upper half.
    std::size_t namesOnPlates = 0;
    for (engine::Node* child : result->getChildren()) {
        auto* plate = dynamic_cast<engine::Sprite*>(child);
        if (plate == nullptr || plate->getTexture() == nullptr) continue;
        const std::string key = engine::TextureCache::getInstance().keyForTexture(plate->getTexture());
        if (key.find("resultNamePlate.png") == std::string::npos) continue;
        const engine::Rect back = worldRect(*plate);
        for (engine::Node* other : result->getChildren()) {
            auto* name = dynamic_cast<engine::LabelTTF*>(other);
            if (name == nullptr) continue;
            const engine::Rect text = name->nodeToWorldTransform().applyToRect(name->getTextRect());
            if (text.getMinX() < back.getMinX() || text.getMinX() > back.getMaxX() || text.getMidY() < back.getMinY() ||
                text.getMidY() > back.getMaxY()) {
                continue;
            }
            ++namesOnPlates;
            EXPECT_NEAR(text.getMidY(), back.getMidY(), 2.0f) << "\"" << name->getString() << "\" off its plate's middle";
        }
    }
    EXPECT_EQ(namesOnPlates, 3u);
}

}  // namespace
