#include "src/widgets/damaged_data_box.h"

#include <set>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/scheduler.h"
#include "engine/director/transition_scene.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "src/core/configuration.h"
#include "src/core/utility_words.h"
#include "src/widgets/confirm_layer.h"

namespace DamagedDataBox {

namespace {

// Above the tutorial overlay (-200) and every other box, so that the box can always be confirmed.
constexpr int kTouchPriority = -100000;

// Puts the box on the stage each frame it is wanted and not there.
class Watcher : public engine::Node {
public:
    void tick(float);
};

struct State {
    bool wanted = false;
    engine::RefPtr<ConfirmLayer> box;
    engine::RefPtr<Watcher> watcher;
    std::set<std::string> logged;
    bool withheld = false;
};

State& state() {
    static State s;
    return s;
}

bool hasButton(const ConfirmLayer& box) {
    for (const widgets::TouchArea& area : box.getTouchAreas()) {
        if (area.rect.size.width > 0 && area.rect.size.height > 0) return true;
    }
    return false;
}

engine::Scheduler* scheduler() { return engine::Director::shared()->getScheduler(); }
constexpr auto kTick = static_cast<engine::Node::Selector>(&Watcher::tick);

void Watcher::tick(float) {
    State& s = state();
    if (!s.wanted) {
        scheduler()->unschedule(this, kTick);
        return;
    }
    if (s.box && s.box->isRunning()) return;
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (scene == nullptr || dynamic_cast<engine::TransitionScene*>(scene) != nullptr) return;
    s.box = ConfirmLayer::layerWithCallFunc(
        Utility::getWordWithFile("customWord.plist", "record_error"), 500, 200, 1, nullptr,
        [] {
            state().wanted = false;
            state().box = nullptr;
        },
        false, engine::TextAlignment::Center);
    // A box whose button is among the damaged files could never be closed: the log alone tells.
    if (!s.box || !hasButton(*s.box)) {
        engine::log("tobrenk the damaged-data box cannot be built; the log alone names the damaged files");
        s.box = nullptr;
        s.wanted = false;
        s.withheld = true;
        return;
    }
    s.box->setTag(kTag);
    const int priority = touch_priority_confirm;
    ConfirmLayer::setTouchPriority(kTouchPriority);
    scene->addChild(s.box.get(), kZOrder, kTag);
    ConfirmLayer::setTouchPriority(priority);
}

}  // namespace

void install() {
    State& s = state();
    s.wanted = false;
    s.box = nullptr;
    s.logged.clear();
    s.withheld = false;
    engine::FileUtils::getInstance().setUnreadableNotice(report);
}

void report(const std::string& fullPath) {
    State& s = state();
    // Each file tells once: read again on a later screen, it brings no second box.
    if (!s.logged.insert(fullPath).second) return;
    engine::log("tobrenk content file %s cannot be read; the player is told the game data is damaged",
                fullPath.c_str());
    s.wanted = true;
    if (!s.watcher) s.watcher = engine::adopt(new Watcher());
    if (!scheduler()->isScheduled(s.watcher.get(), kTick)) scheduler()->schedule(s.watcher.get(), kTick, 0, false);
}

bool isWanted() { return state().wanted; }
bool wasWithheld() { return state().withheld; }

}  // namespace DamagedDataBox
