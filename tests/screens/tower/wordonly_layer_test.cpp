// The word-only story screen: its lines, its three seconds and where it goes afterwards.
#include "src/screens/tower/wordonly_layer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "src/core/utility_words.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/tower/story_routes.h"
#include "tests/screens/tower/tutorial_test_support.h"

namespace tutorial_test {
namespace {

struct RouteCalls {
    static inline int landMainMap = 0;
    static inline std::vector<std::string> battleHeroes;
};

class WordonlyLayerTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        saved = storyRoutes();
        RouteCalls::landMainMap = 0;
        RouteCalls::battleHeroes.clear();
        storyRoutes().landMainMap = [] {
            ++RouteCalls::landMainMap;
            return engine::Scene::create();
        };
        storyRoutes().demonstrationBattle = [](RQHero* first, RQHero* second) {
            for (RQHero* hero : {first, second}) {
                RouteCalls::battleHeroes.push_back(hero ? hero->getRoleName() : "");
                if (hero) hero->release();
            }
            return engine::Scene::create();
        };
    }
    void TearDown() override {
        storyRoutes() = saved;
        TutorialTest::TearDown();
    }

    // Puts the story scene on stage and returns its first child, or null if there is none or it is
    // of another type, so callers assert on the result before using it.
    WordonlyLayer* open(int next) {
        engine::Scene* story = WordonlyLayer::scene(next, "unused");
        harness->runScene(story);
        return story->getChildren().empty() ? nullptr : dynamic_cast<WordonlyLayer*>(story->getChildren().front());
    }
    // The lines on the screen as (text, pixel height).
    static std::vector<std::pair<std::string, float>> lines(WordonlyLayer* layer) {
        // Keeps the order of the layer's children, which the tests rely on when they index the
        // lines.
        std::vector<std::pair<std::string, float>> out;
        for (engine::Node* child : layer->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) {
                out.emplace_back(label->getString(), label->getPositionInPixels().y);
            }
        }
        return out;
    }
    static std::string word(const char* key) { return Utility::getWordWithFile("customWord.plist", key); }

    StoryRoutes saved;
};

TEST_F(WordonlyLayerTest, FollowUpOneShowsTwoLinesThenOpensTheLandMapOnceAfterThreeSeconds) {
    WordonlyLayer* story = open(1);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(nextTo, 1);
    EXPECT_EQ(showWord, "unused");
    const auto shown = lines(story);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(word("beginword1"), 430.0f));
    EXPECT_EQ(shown[1], std::make_pair(word("beginword2"), 360.0f));
    // The comparisons above would also pass if both sides were empty, so the text itself is
    // checked too.
    EXPECT_FALSE(shown[0].first.empty());

    // Holds a reference so that the layer outlives the scene change below.
    engine::RefPtr<WordonlyLayer> keep(story);
    // 1.5 + 1.5 is exactly 3.0 in floating point, so this lands on the limit itself; one more
    // frame must trigger the change.
    harness->step(1.5f);
    harness->step(1.5f);
    EXPECT_EQ(RouteCalls::landMainMap, 0) << "exactly three seconds is not yet past them";
    harness->step(rqtest::EngineHarness::kFrame);
    EXPECT_EQ(RouteCalls::landMainMap, 1);
    harness->advance(1.0f);
    EXPECT_EQ(RouteCalls::landMainMap, 1) << "the change comes once";
    EXPECT_TRUE(RouteCalls::battleHeroes.empty());
}

TEST_F(WordonlyLayerTest, FollowUpZeroShowsFourLinesThenFightsTheTwoStoryHeroes) {
    WordonlyLayer* story = open(0);
    ASSERT_NE(story, nullptr);
    const auto shown = lines(story);
    ASSERT_EQ(shown.size(), 4u);
    const char* keys[] = {"startword1", "startword2", "startword3", "startword4"};
    const float heights[] = {500, 430, 360, 290};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i].first, word(keys[i]));
        EXPECT_FALSE(shown[i].first.empty()) << keys[i];
        EXPECT_EQ(shown[i].second, heights[i]);
    }
    harness->advance(3.1f);
    EXPECT_EQ(RouteCalls::battleHeroes, (std::vector<std::string>{"Aldric", "Seren"}));
    EXPECT_EQ(RouteCalls::landMainMap, 0);
}

TEST_F(WordonlyLayerTest, AnyOtherFollowUpShowsNothingAndStays) {
    WordonlyLayer* story = open(4);
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(lines(story).empty());
    harness->advance(5.0f);
    EXPECT_EQ(RouteCalls::landMainMap, 0);
    EXPECT_TRUE(RouteCalls::battleHeroes.empty());
    // Shows that the layer was ticking all along, so the missing route calls are not due to a
    // layer that never ran.
    EXPECT_GT(story->getTickCount(), 0);
}

TEST_F(WordonlyLayerTest, TheGamesOwnRouteOfFollowUpOneReachesTheLandMainMap) {
    storyRoutes() = saved;
    makeHero(10);
    WordonlyLayer* story = open(1);
    ASSERT_NE(story, nullptr);
    // Keeps the old scene alive; if it were freed, the new scene could be allocated at the same
    // address and the pointer comparison below would mean nothing.
    const engine::RefPtr<engine::Node> storyScene(story->getParent());
    harness->advance(3.0f + 1.0f);  // the wait, then the 0.5 s fade
    engine::Scene* running = harness->runningScene();
    ASSERT_NE(running, storyScene.get());
    const bool onTheMap = std::any_of(running->getChildren().begin(), running->getChildren().end(),
                                      [](engine::Node* child) { return dynamic_cast<MainMapLayer*>(child) != nullptr; });
    EXPECT_TRUE(onTheMap);
    EXPECT_EQ(MainMapLayer::getMapMode(), 0);
}

}  // namespace
}  // namespace tutorial_test
