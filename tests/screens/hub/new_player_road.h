#pragma once

// The new player's roads from the main menu to the first level's board, as the hub and host tests
// walk them: the menu's start, a hero of the first profession, the main map with the tutorials
// skipped (the base tutorial was completed on this device) or followed step by step, the first
// level's prompt frame and the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/core/game_tools_values.h"
#include "src/core/utility_nodes.h"
#include "src/model/hero.h"
#include "src/save/record.h"
#include "src/save/rq_data_base.h"
#include "src/screens/arena/arena_result_layer.h"
#include "src/screens/front/create_role_layer.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/prompt_frame_layer.h"
#include "src/screens/tower/prize_layer.h"
#include "src/screens/tower/teach_tmp_layer.h"
#include "src/screens/town/map_shop_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/damaged_data_box.h"
#include "src/widgets/level_up_panel.h"
#include "src/widgets/role_property.h"
#include "tests/screens/front/front_test_support.h"
#include "tests/screens/hub/teach_steps.h"

namespace hub_road {

class NewPlayerRoad : public front_test::FrontTest {
protected:
    using Stage = std::function<void(const char* name)>;
    // Every step a tutorial shows, as it is first shown (after its pop-in): the overlay and a
    // running count of the steps met.
    using StepSeen = std::function<void(TeachLayer* overlay, int count)>;

    void SetUp() override {
        FrontTest::SetUp();
        MainMapLayer::clearUnLockQueue();
    }
    void TearDown() override {
        MainMapLayer::clearUnLockQueue();
        ChessBoard::clearSaveEventData();  // the board's process-wide records of the entered map
        FrontTest::TearDown();
    }

    // From the main menu on the stage to the main map, its tutorial skip confirmed; `stage` is
    // told "role_creation" and "main_map" once each screen is up. With takeRewards the skip's
    // level-up panels (and a reward popup) are confirmed as a player would, else they are put away
    // unconfirmed. Null (a failure added) when a screen did not come.
    MainMapLayer* createHeroAndSkipTutorials(const Stage& stage = {}, bool takeRewards = false) {
        MainMapLayer* hub = createHero(stage, true);
        if (hub == nullptr) return nullptr;

        auto* question = dynamic_cast<ConfirmLayer*>(hub->getChildByTag(ConfirmLayer::kTag));
        if (question == nullptr) return failed("no offer to skip the tutorials");
        question->composeSelector();
        harness->advance(0.5f);
        EXPECT_EQ(RQDataBase::sharedDataBase()->getTeachRecord(), -1);
        if (takeRewards) {
            if (!confirmSkipRewards()) return nullptr;
        } else {
            for (engine::Node* child : std::vector<engine::Node*>(hub->getChildren())) {
                if (child->getTag() == RQLevelUpPanel::kTag || child->getTag() == RQLevelUpPanel::kChainedTag) {
                    child->removeFromParent();
                }
            }
        }
        if (stage) stage("main_map");
        return hub;
    }

    // The first level's flag, the enter button of its prompt frame, and the board it leads to.
    ChessBoard* enterFirstLevel(MainMapLayer* hub) {
        const engine::Point at = hub->getMapSprite()->getPosition();
        harness->tap({at.x + 1100, at.y + 456});
        harness->advance(0.3f);
        auto* frame = dynamic_cast<PromptFrameLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
        if (frame == nullptr) return failed<ChessBoard>("no prompt frame");
        return enterFrom(frame);
    }

    // The enter button of a level's prompt frame, and the board it leads to.
    ChessBoard* enterFrom(PromptFrameLayer* frame) {
        engine::Node* confirm = harness->findByTagPath("0,2", frame);
        if (confirm == nullptr) return failed<ChessBoard>("no enter button");
        const engine::Rect button = Utility::getNodeTouchRect(confirm);
        harness->tap({button.getMidX(), button.getMidY()});
        return until<ChessBoard>();
    }

    // From the main menu on the stage through role creation to the first main map; `stage` is
    // told "role_creation". With completedBefore the device has finished the base tutorial once.
    MainMapLayer* createHero(const Stage& stage, bool completedBefore) {
        harness->tap({480, 130});  // start
        if (until<CreateRoleLayer>() == nullptr) return failed("no role creation");
        harness->advance(0.5f);
        if (stage) stage("role_creation");
        harness->tap({429, 393});  // a slot of profession 0
        harness->advance(0.5f);
        serverRecord().setBoolForKey("isCompleteBaseTeach", completedBefore);
        harness->tap({820, 60});  // confirm
        MainMapLayer* hub = until<MainMapLayer>();
        if (hub == nullptr) return failed("no main map");
        harness->step();
        return hub;
    }

    // From a new hero's first main map through the base tutorial to the first level's prompt
    // frame, as a player: a tap inside each overlay's hole, a drag where a step lets the screen
    // under it take one, the confirm button of every reward popup, level-up panel and fight
    // result. `records` gets the tutorial records met, in order. `stage` is told the first time
    // each kind of tutorial stage is up (tutorialStage). Null (a failure added) when the road
    // stops before the frame.
    PromptFrameLayer* followBaseTutorial(std::vector<int>& records, const Stage& stage = {}, const StepSeen& seen = {}) {
        using namespace teach_steps;
        PromptFrameLayer* frame = nullptr;
        const auto ended = [&] {
            MainMapLayer* hub = front_test::screenOnStage<MainMapLayer>();
            if (!hub || RQDataBase::sharedDataBase()->getTeachRecord() != -1 || isTeachStatus) return false;
            harness->advance(0.3f);
            frame = dynamic_cast<PromptFrameLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
            if (frame == nullptr) ADD_FAILURE() << "the tutorial ended without the first level's prompt frame";
            return true;
        };
        if (!followTutorial(records, ended, stage, seen)) return failed<PromptFrameLayer>("the tutorial did not reach its end");
        return frame;
    }

    // A tutorial followed as a player until `ended` says so: a tap or drag where each overlay's hand
    // shows (inside its drawn hole), the confirm button of every reward popup, level-up panel and
    // fight result. `records` gets the tutorial records met, in order; `stage` is told the first
    // time each kind of tutorial stage is up, `seen` of every step. False when the end never came
    // (after idleLimit half seconds with nothing to do).
    bool followTutorial(std::vector<int>& records, const std::function<bool()>& ended, const Stage& stage = {},
                        const StepSeen& seen = {}, int idleLimit = 600) {
        using namespace teach_steps;
        std::set<std::string> shown;
        // The stage once the pop-in or fade has played; only its first time.
        const auto show = [&](const char* name) {
            if (!stage || name == nullptr || !shown.insert(name).second) return;
            harness->advance(1.0f);
            stage(name);
        };
        const TeachLayer* lastOverlay = nullptr;
        std::string lastScript;
        int steps = 0;
        for (int idle = 0, acted = 0; idle < idleLimit && acted < 200;) {
            const int record = RQDataBase::sharedDataBase()->getTeachRecord();
            if (records.empty() || records.back() != record) records.push_back(record);
            if (ended()) return true;
            ++acted;
            if (ConfirmLayer* box = topBox(); box && box->isRunning()) {
                // A button the tutorial had pressed asks first (the forge's reinforce and reset).
                harness->advance(0.5f);
                for (const widgets::TouchArea& area : box->getTouchAreas()) {
                    if (area.tag == 0) harness->tap(middleOf(area.rect));
                }
                harness->advance(0.5f);
            } else if (auto* sheet = findUnder<RQRoleProperty>(teach_steps::stage());
                       sheet && sheet->isRunning() && isTeachStatus && overlayOnStage() == nullptr) {
                // A hero's sheet a step opened: the button its own hand points at (hire, or close).
                harness->advance(0.5f);
                engine::Node* button = sheet->getMode() == 0 ? sheet->getActionButton()
                                                             : Utility::getNodeByTag(sheet, "100,0,82", 0);
                if (button == nullptr) return false;
                harness->tap(middleOf(Utility::getNodeTouchRect(button)));
                harness->advance(0.5f);
            } else if (levelUpPanelOnStage()) {
                show("tutorial_level_up");
                confirmLevelUps(*harness);
            } else if (PrizeLayer* popup = prizeOnStage()) {
                show("tutorial_reward");
                confirmPrize(*harness, popup);
            } else if (auto* result = findUnder<ArenaResultLayer>(teach_steps::stage())) {
                harness->advance(1.0f);
                show("tutorial_fight_result");
                engine::Node* confirm = result->getChildByTag(1);
                if (confirm == nullptr) return failed<PromptFrameLayer>("no confirm on the fight's result");
                harness->tap(middleOf(Utility::getNodeTouchRect(confirm)));
                harness->advance(0.5f);
            } else if (TeachLayer* overlay = overlayOnStage(); overlay && overlay->isRunning()) {
                show(tutorialStage(overlay));
                if (overlay != lastOverlay || overlay->getScriptName() != lastScript) {
                    lastOverlay = overlay;
                    lastScript = overlay->getScriptName();
                    if (seen) {
                        harness->advance(0.5f);  // a pop-in, and the hand on its way
                        seen(overlay, ++steps);
                    }
                }
                followHand(*harness, overlay);
            } else {
                --acted;
                ++idle;
                harness->advance(0.5f);  // a scene change or the fight's replay
                std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the loopback server's replies
            }
        }
        return false;
    }

    // The damaged-data box, when it is up, confirmed as a player confirms it before anything else.
    void confirmDamagedDataBox() {
        engine::Node* scene = teach_steps::stage();
        auto* box = scene ? dynamic_cast<ConfirmLayer*>(scene->getChildByTag(DamagedDataBox::kTag)) : nullptr;
        if (box == nullptr || !box->isRunning()) return;
        for (const widgets::TouchArea& area : box->getTouchAreas()) {
            if (area.tag == 0) harness->tap(teach_steps::middleOf(area.rect));
        }
        harness->advance(0.5f);
    }

private:
    // The box a player confirms first: the damaged-data box over every screen, else the first one
    // on the stage.
    static ConfirmLayer* topBox() {
        engine::Node* scene = teach_steps::stage();
        if (scene == nullptr) return nullptr;
        if (auto* damaged = dynamic_cast<ConfirmLayer*>(scene->getChildByTag(DamagedDataBox::kTag))) return damaged;
        return teach_steps::findUnder<ConfirmLayer>(scene);
    }

    // The stage name of the screen under a tutorial overlay other than the main map's: the arena
    // lesson, the shop, the hero's equipment and skill screens; null for the others.
    static const char* tutorialStage(const TeachLayer* overlay) {
        const engine::Node* screen = overlay->getParent();
        if (dynamic_cast<const TeachTmpLayer*>(screen)) return "tutorial_arena";
        if (dynamic_cast<const MapShopLayer*>(screen)) return "tutorial_shop";
        if (dynamic_cast<const RoleInfoLayer*>(screen)) return "tutorial_equipment";
        if (dynamic_cast<const RoleSkillLayer*>(screen)) return "tutorial_skills";
        return nullptr;
    }

    // The level-up panels of the skip's experience, then its reward popup when one comes.
    bool confirmSkipRewards() {
        if (teach_steps::confirmLevelUps(*harness) == 0) {
            ADD_FAILURE() << "no level-up after the skip";  // a new hero levels up on its experience
            return false;
        }
        if (PrizeLayer* prize = teach_steps::prizeOnStage()) teach_steps::confirmPrize(*harness, prize);
        return true;
    }

    template <class T = MainMapLayer>
    static T* failed(const char* what) {
        ADD_FAILURE() << what;
        return nullptr;
    }
};

}  // namespace hub_road
