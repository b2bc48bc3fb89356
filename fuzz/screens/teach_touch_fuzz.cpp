// The tutorial overlay built from a damaged script over a screen, then touched: inside each of its
// rectangles, outside them all and with a drag, with the back key between. Whatever a rectangle's
// callbacks say (close, pass on, extend with or be replaced by another script, this one among
// them), no script may crash the overlay or its touch handling.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "fuzz/game_fuzz_bed.h"
#include "src/screens/tower/teach_layer.h"

namespace {

constexpr char kScriptFile[] = "UI/teachScript/fuzz.plist";
constexpr int kMostTouches = 12;

TeachLayer* overlayOn(engine::Node* screen) { return dynamic_cast<TeachLayer*>(screen->getChildByTag(TeachLayer::kTag)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_bed::bootGame(kScriptFile);
    fuzz_bed::freshAccount();
    fuzz_bed::writeInput(kScriptFile, std::string_view(reinterpret_cast<const char*>(data), size));

    engine::Scene* scene = engine::Scene::create();
    engine::Layer* screen = engine::Layer::create();
    scene->addChild(screen);
    fuzz_bed::runScene(scene);
    // Held: a step that cannot be read ends itself at its first frame.
    if (const engine::RefPtr<TeachLayer> overlay(TeachLayer::layerWithScript(screen, "fuzz.plist")); overlay) {
        static int ended = 0;  // a replacing overlay inherits the callback
        overlay->setEndCallBack(nullptr, [] { ++ended; });
        screen->addChild(overlay.get(), TeachLayer::kZOrder, TeachLayer::kTag);
        engine::Director::shared()->step(0);

        // The points to touch, taken before a touch changes the rectangles.
        std::vector<engine::Point> points;
        for (const TouchRect& rect : overlay->getTouchRects()) {
            points.push_back({rect.rect.getMidX(), rect.rect.getMidY()});
            points.push_back(rect.rect.origin);
        }
        points.push_back({1, 1});
        points.push_back({959, 639});
        int touches = 0;
        for (const engine::Point& point : points) {
            if (touches++ == kMostTouches || !overlayOn(screen)) break;
            fuzz_bed::tap(point);
            fuzz_bed::frames(2);
        }
        if (overlayOn(screen)) {
            engine::Director* director = engine::Director::shared();
            director->queueTouch(engine::TouchPhase::Began, 0, director->convertToUI({100, 100}));
            director->queueTouch(engine::TouchPhase::Moved, 0, director->convertToUI({500, 400}));
            director->queueTouch(engine::TouchPhase::Ended, 0, director->convertToUI({900, 600}));
            fuzz_bed::frames(2);
        }
        if (TeachLayer* left = overlayOn(screen)) left->handleBack();
        fuzz_bed::frames(1);
    }
    fuzz_bed::runScene(engine::Scene::create());
    fuzz_bed::frames(1);
    return 0;
}
