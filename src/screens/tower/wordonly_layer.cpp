/*
 * Shows a few story lines for a fixed time, then fades to the scene chosen by nextTo. scene()
 * stores the choice in the globals before it creates the layer, since init reads nextTo to pick
 * the lines. run reads it again when the time is up, so it must keep its value while the screen is
 * shown.
 */
#include "src/screens/front/screen_factory.h"
#include "src/screens/tower/wordonly_layer.h"

#include <array>

#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/scene.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_words.h"
#include "src/core/utility_words.h"
#include "src/save/rq_data_base.h"
#include "src/screens/tower/story_routes.h"

int nextTo = 0;
std::string showWord;

namespace {

struct StoryLine {
    const char* key;
    float y;  // pixels
};
// Rows lie 70 pixels apart from the top down; the two-line text uses the middle heights 430 and
// 360.
constexpr std::array<StoryLine, 4> kStartLines{{{"startword1", 500}, {"startword2", 430}, {"startword3", 360},
                                                {"startword4", 290}}};
constexpr std::array<StoryLine, 2> kBeginLines{{{"beginword1", 430}, {"beginword2", 360}}};

// The array size is a template parameter so that the four-line and two-line texts share one
// routine.
template <std::size_t N>
void addLines(engine::Node* layer, const std::array<StoryLine, N>& lines) {
    const float x = engine::Director::shared()->getWinSizeInPixels().width / 2;
    for (const StoryLine& line : lines) {
        engine::LabelTTF* label = GameTools::createWord(Utility::getWordWithFile("customWord.plist", line.key),
                                                        "Helvetica", iFontSize[50], {190, 178, 128});
        label->setPositionInPixels({x, line.y});
        layer->addChild(label, 110);
    }
}

}  // namespace

engine::Scene* WordonlyLayer::scene(int next, const std::string& text) {
    nextTo = next;
    showWord = text;
    return sceneHolding(createScreen<WordonlyLayer>());
}

bool WordonlyLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    removeAllChildren(true);
    if (nextTo == 0) {
        addLines(this, kStartLines);
    } else if (nextTo == 1) {
        addLines(this, kBeginLines);
    }
    elapsedTime = 0;
    tickCount = 0;
    schedule(&WordonlyLayer::run);
    return true;
}

void WordonlyLayer::run(float dt) {
    elapsedTime += dt;
    // Frame times add up until they exceed the limit; a sum of exactly 3 seconds still waits for
    // another frame.
    if (elapsedTime <= kShowSeconds) {
        return;
    }
    // The layer keeps ticking during the 0.5 second fade, so only the first tick past the limit
    // may build the next scene. Later ticks would otherwise start the change again on each frame.
    if (tickCount == 0) {
        engine::Scene* next = nullptr;
        if (nextTo == 0) {
            RQDataBase* data = RQDataBase::sharedDataBase();
            next = storyRoutes().demonstrationBattle(data->getHeroFromFile("beginhero1.plist"),
                                                     data->getHeroFromFile("beginhero2.plist"));
        } else if (nextTo == 1) {
            next = storyRoutes().landMainMap();
        }
        if (next) {
            engine::Director::shared()->replaceScene(engine::TransitionFade::create(0.5f, next));
        }
    }
    // Counts ticks past the limit, even when no scene was built, so the change is tried just once.
    ++tickCount;
}
