// A damaged battle video played back as the arena and the tower replay a fight: the replay screen
// on the content pack, its two roles, every record performed and the playback run to its end.
// No text may crash the reader, reach past a record's fields or act on a role that is not there.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/dictionary.h"
#include "engine/base/string_object.h"
#include "engine/scene/scene.h"
#include "fuzz/game_fuzz_bed.h"
#include "src/battle/battle_layer.h"
#include "src/model/enemy.h"
#include "src/presentation/rq_action_manage.h"
#include "src/screens/front/loading_layer.h"

namespace {

// Nothing of the pack is replaced: the video comes as the replay's text.
constexpr char kNoFile[] = "fuzz.video";
constexpr int kMostFrames = 1200;
constexpr int kTowerScene = 3;
constexpr int kBackground = 11;

RQEnemy* newEnemy() {
    static const char* const kValues[][2] = {{"roleName", "Replay Imp"}, {"imagePath", "mon1_0.png"}, {"level", "1"},
                                             {"hp", "40"}, {"sp", "20"}, {"minAttack", "2"}, {"maxAttack", "4"},
                                             {"skill0", "1"}};
    engine::Dictionary* values = engine::Dictionary::create();
    for (const auto& [key, value] : kValues) values->setObject(key, engine::String::create(value));
    return new RQEnemy(values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_bed::bootGame(kNoFile);
    fuzz_bed::freshAccount();
    LoadingLayer::setSceneMaker([](int, RQHero*) { return engine::Scene::create(); });
    BattleLayer::initStaticData();
    const std::string video(reinterpret_cast<const char*>(data), size);

    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    hero->retain();  // the replay takes over one reference of each role
    fuzz_bed::runScene(BattleLayer::sceneWithVideo(hero, newEnemy(), video, true, kTowerScene, kBackground));
    RQActionManage* steps = RQActionManage::sharedActionManage();
    for (int frame = 0; frame < kMostFrames && !steps->isRunOut(); ++frame) fuzz_bed::frames(1);
    fuzz_bed::frames(30);

    fuzz_bed::runScene(engine::Scene::create());
    fuzz_bed::frames(1);
    RQActionManage::purgeActionManage();
    BattleLayer::initStaticData();
    return 0;
}
