#pragma once

// The gallery's bed: the play-through's bed (the launch's window settings, the loopback game
// server, the software renderer) with a hero in the state that fills a screen most: the longest
// name a player may type, the top level, a full bag, every item, and the largest money figures.
// shoot<T>("name") asserts that a T is on the stage, draws the stage into "gallery/" in the build
// folder and passes it through the layout check; the gallery's scan test reads those calls to
// know which screens are covered.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/director/director.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/scene.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/model/hero_tables.h"
#include "src/net/net_manager.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hub/main_map_layer.h"
#include "tests/host/play_through_support.h"
#include "tests/host/screen_layout_check.h"

namespace gallery {

inline constexpr const char* kLongName = "Maximilianus";  // twelve characters, the most a name may have
inline constexpr int kBagPieces = 40;                    // the bag's limit as the hero screen shows it
inline constexpr int kGold = 9999999;
inline constexpr int kDiamonds = 99999;

// The first node of dynamic type T below `root` (depth first), or null.
template <class T>
T* findBelow(engine::Node* root) {
    if (root == nullptr) return nullptr;
    if (T* found = dynamic_cast<T*>(root)) return found;
    for (engine::Node* child : root->getChildren()) {
        if (T* found = findBelow<T>(child)) return found;
    }
    return nullptr;
}

template <class T>
T* onStage() {
    return findBelow<T>(engine::Director::shared()->getRunningScene());
}

// What the layout check finds on a gallery picture that is not mended yet: the picture (a prefix of
// its name), a piece of the finding's line, and why it stays. The picture named exactly must still
// show it, so a mended one is taken off.
struct OpenFinding {
    std::string shot;
    std::string part;
    const char* reason;
};

inline const std::vector<OpenFinding>& openFindings() {
    static const std::vector<OpenFinding> list = {};
    return list;
}

class GalleryTest : public play_through::PlayThroughTest {
public:
    // A node's rectangle in window points, drawn `inset` points inside its edges.
    static engine::Rect worldRectOf(const engine::Node& node, float inset = 0) {
        const engine::Rect r = node.nodeToWorldTransform().applyToRect(engine::Rect({0, 0}, node.getContentSize()));
        return {r.getMinX() + inset, r.getMinY() + inset, r.size.width - 2 * inset, r.size.height - 2 * inset};
    }

    // Where in the window (points) the picture generator drew words on the part of its picture a
    // sprite shows; empty for a picture without words.
    static std::vector<engine::Rect> wordRectsOf(const engine::Sprite& sprite) {
        std::vector<engine::Rect> found;
        if (sprite.getTexture() == nullptr) return found;
        std::string key = engine::TextureCache::getInstance().keyForTexture(sprite.getTexture());
        const std::string root = std::string(RQ_ASSET_BUILD_DIR) + "/";
        if (key.rfind(root, 0) == 0) key.erase(0, root.size());
        const auto words = screen_layout::pictureParts().words.find(key);
        if (words == screen_layout::pictureParts().words.end()) return found;
        const float scale = engine::Director::shared()->getContentScaleFactor();
        const engine::Rect part = sprite.getTextureRect();
        const engine::AffineTransform world = sprite.nodeToWorldTransform();
        for (const engine::Rect& box : words->second) {
            // Boxes count in pixels from the picture's top-left; the sprite from its part's bottom-left.
            const engine::Rect local(box.origin.x / scale - part.origin.x,
                                     part.size.height - (box.origin.y / scale - part.origin.y) - box.size.height / scale,
                                     box.size.width / scale, box.size.height / scale);
            if (local.getMaxX() <= 0 || local.getMinX() >= part.size.width || local.getMaxY() <= 0 ||
                local.getMinY() >= part.size.height)
                continue;
            found.push_back(world.applyToRect(local));
        }
        return found;
    }

    // The rectangle in window points that a node and everything below it covers.
    static engine::Rect drawnRectOf(const engine::Node& node) {
        engine::Rect all = worldRectOf(node);
        bool any = node.getContentSize().width > 0 && node.getContentSize().height > 0;
        for (engine::Node* child : node.getChildren()) {
            if (!child->isVisible()) continue;
            const engine::Rect r = drawnRectOf(*child);
            if (r.size.width <= 0 || r.size.height <= 0) continue;
            if (!any) {
                all = r;
                any = true;
                continue;
            }
            const float minX = std::min(all.getMinX(), r.getMinX()), minY = std::min(all.getMinY(), r.getMinY());
            all = {minX, minY, std::max(all.getMaxX(), r.getMaxX()) - minX, std::max(all.getMaxY(), r.getMaxY()) - minY};
        }
        return any ? all : engine::Rect{};
    }

protected:
    void SetUp() override {
        PlayThroughTest::SetUp();
        shotFolder = std::filesystem::path(RQ_ASSET_BUILD_DIR).parent_path() / "gallery";
        std::filesystem::create_directories(shotFolder);
    }

    RQDataBase* data() { return RQDataBase::sharedDataBase(); }

    // The player's hero at level 70 with the long name, a bag of 40 pieces of every quality and
    // type, 999 of every item, full stamina and the large money figures; past every tutorial, with
    // every feature of the main map opened once (its "New" badges gone).
    RQHero* richHero(int profession = 0) {
        RQDataBase* game = data();
        game->deleteHero();
        game->mainHero = new RQHero(0, kLongName, profession, 70);
        RQHero* hero = game->mainHero;
        game->saveHeroName(kLongName);
        for (int k = 0; k < kBagPieces; ++k) {
            RQEquipment* piece = k % 5 == 4 ? game->creatSuitEquipmentWith(70, profession, k % 4, -1, true)
                                            : game->createEquipmentWith(k % 5, 70, k % 4);
            if (piece == nullptr) continue;
            hero->addEquipToStorage(piece, -1);
            piece->release();  // the hero holds it now
        }
        for (int id = 0; id < hero->getItemSize(); ++id) hero->addItem(id, 999);
        // Six mercenaries with twelve-letter names, the first two in the team.
        for (const char* name : {"Wolfgangerik", "Bartholomeus", "Konstantinos", "Theodoricus", "Leopoldinus", "Sigismundus"}) {
            RQHero* mercenary = game->getRandomHero(name, 70);
            if (mercenary == nullptr) continue;
            hero->addMercenary(mercenary);
            mercenary->release();  // the hero holds it now
        }
        const std::vector<RQHero*> mercenaries = hero->getMercenaryList();
        if (mercenaries.size() >= 2) {
            hero->setMember1({1, mercenaries[0]});
            hero->setMember2({2, mercenaries[1]});
        }
        hero->setGold(kGold);
        hero->setDiamond(kDiamonds);
        game->saveGoldNum(kGold);
        game->saveDiaNum(kDiamonds);
        game->savePhysical(400);
        game->setTeachRecord(-1);
        game->setFirstRewardhouse(false);
        for (auto seen : {&RQDataBase::setIsCheckVip, &RQDataBase::setIsCheckNotice, &RQDataBase::setIsCheckBBS,
                          &RQDataBase::setIsCheckShortCutBar, &RQDataBase::setIsCheckPhysical, &RQDataBase::setIsCheckCharge}) {
            (game->*seen)(true);
        }
        game->saveHero();
        return hero;
    }

    // The hero registered on the loopback server at the top grade and points, among rivals with
    // long names, as the arena, the VIP screen and the top list need; the hero's server id. The
    // user object and the hero's arena figures are then set from one reply, as the loading hub's
    // refresh sets them, so every screen reads the same grade.
    int registerOnServer() {
        struct Player {
            const char* name;
            int grade, point, level, career, sex;
        };
        const auto profile = [](int level, int career, int sex) {
            json::Object uploaded;
            uploaded["level"] = json::String(std::to_string(level));
            uploaded["career"] = json::String(std::to_string(career));
            uploaded["sex"] = json::String(std::to_string(sex));
            return uploaded;
        };
        for (const Player& rival : {Player{"Wolfgangerik", 15, 58888, 70, 4, 1}, Player{"Bartholomeus", 14, 57777, 69, 2, 0},
                                    Player{"Konstantinos", 14, 56666, 68, 3, 1}}) {
            server->addPlayer(rival.name, profile(rival.level, rival.career, rival.sex), rival.grade, rival.point);
        }
        RQHero* hero = data()->getHero();
        const int id = server->addPlayer(kLongName, profile(hero ? hero->getLevel() : 70, hero ? hero->getProfession() : 0,
                                                             hero ? hero->getSex() : 0),
                                         kHighestArenaGrade, kMostArenaPoints);
        RQUserDefault::setIntegerForKey("user_id", id);
        json::Object user;
        user["_id"] = json::String(std::to_string(id));
        user["name"] = json::String(kLongName);
        user["grade"] = json::String(std::to_string(kHighestArenaGrade));
        user["point"] = json::String(std::to_string(kMostArenaPoints));
        user["rank"] = json::String("1");
        RQNet::NetManager::getInstance()->setUser(user);
        if (hero != nullptr) hero->assignNetProperties(user);
        return id;
    }

    // The main map of the mode for a save whose highest playable board is `playable`.
    MainMapLayer* openHub(int playable = 18, int mode = 0) {
        MainMapLayer::clearUnLockQueue();
        RQUserDefault::setStringForKey("unLock", "");
        ChessBoard::savePlayableMapLevel(playable);
        harness->runScene(MainMapLayer::scene(mode));
        harness->step();
        return front_test::screenOnStage<MainMapLayer>();
    }

    // The hub opened and one of its buttons pressed, with half a second for the screen to come in;
    // null without a hub.
    MainMapLayer* pressOnHub(void (MainMapLayer::*press)()) {
        MainMapLayer* hub = openHub();
        if (hub == nullptr) return nullptr;
        (hub->*press)();
        harness->advance(0.5f);
        return hub;
    }

    // The share of the pixels inside `area` (window points) that change when everything beside
    // `box` under its parent is hidden: how much of the screen behind shows through the box.
    double showThrough(engine::Node* box, engine::Rect area) {
        if (box == nullptr || box->getParent() == nullptr) return 1.0;
        std::vector<engine::Node*> others;
        for (engine::Node* sibling : box->getParent()->getChildren()) {
            if (sibling != box) others.push_back(sibling);
        }
        return changedWhenHidden(others, area);
    }

    // The share of the pixels inside `area` (window points) that change when `node` is hidden:
    // how much of that place the node covers in the picture a player gets.
    double coveredBy(engine::Node* node, engine::Rect area) {
        if (node == nullptr) return 0.0;
        return changedWhenHidden({node}, area);
    }

    // The share of the pixels `b` draws that `a` draws too, each drawn without the other: whether
    // the two overlap in the picture, whichever lies on top. 1 when either is missing.
    double overlapOf(engine::Node* a, engine::Node* b) {
        return shareOfDrawn(b, a, [](bool ofB, bool ofA) { return ofB && ofA; });
    }

    // The share of the pixels `a` draws where `b` draws nothing, each drawn without the other:
    // how much of `a` runs off `b`. 1 when either is missing.
    double outsideOf(engine::Node* a, engine::Node* b) {
        return shareOfDrawn(a, b, [](bool ofA, bool ofB) { return ofA && !ofB; });
    }

    // The stage drawn as "name" once a T is on it, and what the layout check finds there that is
    // not an open finding below; the T, or null (a failure added) without one.
    template <class T>
    T* shoot(const std::string& name) {
        T* screen = onStage<T>();
        EXPECT_NE(screen, nullptr) << name << ": no " << typeid(T).name() << " on the stage";
        drawStage(name);
        failOnDamagedDataBox(name);
        std::vector<bool> met(openFindings().size(), false);
        for (const std::string& line : screen_layout::findingsOnStage("gallery/" + name, shots.get(), {960, 640})) {
            bool open = false;
            for (std::size_t k = 0; k < openFindings().size(); ++k) {
                const OpenFinding& finding = openFindings()[k];
                if (name.rfind(finding.shot, 0) == 0 && line.find(finding.part) != std::string::npos) {
                    open = met[k] = true;
                }
            }
            if (!open) ADD_FAILURE() << "layout of gallery/" << name << ": " << line;
        }
        // An open finding that is mended leaves the list.
        for (std::size_t k = 0; k < openFindings().size(); ++k) {
            if (openFindings()[k].shot == name) {
                EXPECT_TRUE(met[k]) << name << " no longer shows " << openFindings()[k].part;
            }
        }
        return screen;
    }

    // The share of the pixels inside `area` (window points) that change when the visible ones of
    // `nodes` are hidden; 1 without a scene or without a pixel inside `area`.
    double changedWhenHidden(const std::vector<engine::Node*>& nodes, engine::Rect area) {
        if (engine::Director::shared()->getRunningScene() == nullptr) return 1.0;
        const std::vector<bool> changed = differences(*drawWithout({}), *drawWithout(nodes), area);
        const auto count = std::count(changed.begin(), changed.end(), true);
        return changed.empty() ? 1.0 : double(count) / double(changed.size());
    }

private:
    // The stage drawn with the visible ones of `nodes` hidden for the while.
    engine::RefPtr<engine::Image> drawWithout(const std::vector<engine::Node*>& nodes) {
        std::vector<engine::Node*> hidden;
        for (engine::Node* node : nodes) {
            if (node == nullptr || !node->isVisible()) continue;
            node->setVisible(false);
            hidden.push_back(node);
        }
        engine::RefPtr<engine::Image> drawn =
            screen_layout::drawStage(*shots, *engine::Director::shared()->getRunningScene(), {960, 640});
        for (engine::Node* node : hidden) node->setVisible(true);
        return drawn;
    }

    // Per pixel inside `area` (window points), whether the two pictures differ there.
    static std::vector<bool> differences(const engine::Image& a, const engine::Image& b, engine::Rect area) {
        const engine::Size window = engine::Director::shared()->getWinSize();
        const int bpp = a.bytesPerPixel();
        const float sx = float(a.getWidth()) / window.width, sy = float(a.getHeight()) / window.height;
        const int x0 = std::max(0, int(area.getMinX() * sx)), x1 = std::min(a.getWidth(), int(area.getMaxX() * sx));
        const int y0 = std::max(0, int((window.height - area.getMaxY()) * sy));
        const int y1 = std::min(a.getHeight(), int((window.height - area.getMinY()) * sy));
        std::vector<bool> changed;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::size_t at = (std::size_t(y) * a.getWidth() + x) * bpp;
                const unsigned char* p = a.getData() + at;
                const unsigned char* q = b.getData() + at;
                changed.push_back(std::abs(p[0] - q[0]) > 2 || std::abs(p[1] - q[1]) > 2 || std::abs(p[2] - q[2]) > 2);
            }
        }
        return changed;
    }


    // The pixels inside `area` that `node` draws, drawn without `other`.
    std::vector<bool> footprint(engine::Node* node, engine::Node* other, engine::Rect area) {
        if (engine::Director::shared()->getRunningScene() == nullptr) return {};
        return differences(*drawWithout({other}), *drawWithout({other, node}), area);
    }

    // Of the pixels `node` draws (without `other`), the share where `counts`(drawn by node, drawn
    // by other) holds; 1 when either is missing or `node` draws nothing.
    template <class Counts>
    double shareOfDrawn(engine::Node* node, engine::Node* other, Counts counts) {
        if (node == nullptr || other == nullptr) return 1.0;
        const engine::Rect window({0, 0}, engine::Director::shared()->getWinSize());
        const std::vector<bool> ofNode = footprint(node, other, window), ofOther = footprint(other, node, window);
        std::size_t drawn = 0, counted = 0;
        for (std::size_t i = 0; i < ofNode.size() && i < ofOther.size(); ++i) {
            drawn += ofNode[i];
            counted += counts(ofNode[i], ofOther[i]);
        }
        return drawn > 0 ? double(counted) / double(drawn) : 1.0;
    }
};

}  // namespace gallery
