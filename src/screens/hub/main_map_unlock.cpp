// The hub's unlock queue: places opened by a won board or a level-up are queued (and saved under
// "unLock"), and the next hub scrolls to each, zooms in, lights it up and rebuilds its flag open.

#include <cmath>
#include <cstdint>

#include "engine/actions/appearance_actions.h"
#include "engine/actions/call_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/director/director.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "src/core/action_string.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/utility_map_layers.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/sea_layer.h"
#include "src/screens/hub/vostrelund_layer.h"
#include "src/widgets/confirm_layer.h"

namespace {

// This queue is file-wide, not a member of the layer, so it outlives one hub and is there for the
// next. The front record is the one being played. It leaves in unLockScene, and unLockOver then
// saves what remains.
std::vector<unLock> unLockQueue;

// The number itself travels in the callback's data pointer, with nothing allocated. The signed
// cast keeps -1 intact, which unLockScene reads as "no marker".
void* tagData(int tag) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(tag)); }
int dataTag(void* data) { return int(reinterpret_cast<std::intptr_t>(data)); }

// The sum holds only for a node whose position is its lower left corner, that is, with its anchor
// at {0, 0}. The node's own scale is not counted.
engine::Point centreOf(const engine::Node* node) {
    const engine::Point at = node->getPositionInPixels();
    const engine::Size size = node->getContentSizeInPixels();
    return {at.x + size.width / 2, at.y + size.height / 2};
}

// True when the saved tower flag is off and the hero is at least level 22, or whenever this hub's
// own flag is off, whatever the level. Without a hero only the hub's flag counts.
bool towerRuleApplies(const MainMapLayer* hub) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    return (!data->getIsOpenTower() && hero && hero->getLevel() > 21) || !hub->isOpenTower;
}

}  // namespace

// Only queues and saves; the caller starts the playing through handleUnLock.
void MainMapLayer::addUnLockSt(unLock record) {
    unLockQueue.push_back(record);
    saveUnLockSt();
}

// Writes the whole queue, so an empty one also replaces the old text.
void MainMapLayer::saveUnLockSt() { RQUserDefault::setStringForKey("unLock", unLockQueueText(unLockQueue)); }

const std::vector<unLock>& MainMapLayer::getUnLockQueue() { return unLockQueue; }

void MainMapLayer::clearUnLockQueue() { unLockQueue.clear(); }

// Starts the front record, then goes on at once: unLockSth only sets actions going, so the
// tutorial and the notices are decided while the camera still moves. unLockOver calls this again
// after each record, which is how the queue is worked off one by one.
void MainMapLayer::handleUnLock() {
    RQUserDefault::SaveCounter batch;
    RQDataBase* data = RQDataBase::sharedDataBase();
    if (towerRuleApplies(this)) {
        data->saveIsOpenTower(true);
        data->saveEnterTowerTimes(2);
    }
    // The saved text is read only when memory holds nothing, so records queued in this run are not
    // doubled by their saved copies.
    if (unLockQueue.empty()) unLockQueue = readUnLockQueue(RQUserDefault::getStringForKey("unLock"));
    isUnlocking = !unLockQueue.empty();
    if (isUnlocking) unLockSth(unLockQueue.front());
    handleTeach();
    // One thing at a time: a running tutorial holds back all three, an update box holds back the
    // notice, and either box holds back the reward house, which also waits for an empty queue.
    if (!isTeachStatus) {
        bool opened = false;
        checkUpdate(opened);
        if (!opened) checkShowNotice(opened);
        if (!opened && data->getFirstRewardhouse() && unLockQueue.empty()) {
            handleRewardHouse();
            isBackSwallowed = true;
        }
    }
    data->setFirstRewardhouse(false);
}

// Scrolls the map until the marker is as near the window's middle as the picture's edges allow,
// zooms in on it, has unLockScene open it, zooms out and ends in unLockOver. Without a map picture
// nothing runs and the record stays queued.
void MainMapLayer::unLockSth(unLock record) {
    engine::Node* marker = mapSprite ? mapSprite->getChildByTag(getIconTag(record.flagIndex())) : nullptr;
    if (marker == nullptr) {
        // A place that is not on this map (a land building or level queued while the player is on
        // the sea) plays without the camera: its flag is rebuilt when that map is shown.
        if (mapSprite) {
            mapSprite->runAction(engine::Sequence::create(
                engine::CallFunctionWithNodeAndData::create(this, &MainMapLayer::unLockScene, tagData(-1)),
                engine::CallFunction::create(this, &MainMapLayer::unLockOver)));
        }
        return;
    }
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    const engine::Size picture = mapSprite->getContentSizeInPixels();
    const engine::Point c = centreOf(marker);
    // The map position that centres the marker, held so that no edge of the picture enters the
    // window. With a 960 wide window, a 2000 wide picture and a marker at 1700, x would be -1220
    // and becomes -1040; with a marker at 300 it would be 180 and becomes 0.
    engine::Point t{window.width / 2 - c.x, window.height / 2 - c.y};
    if (t.x > 0) {
        t.x = 0;
    } else if (-t.x > picture.width - window.width) {
        t.x = window.width - picture.width;
    }
    if (t.y > 0) {
        t.y = 0;
    } else if (-t.y > picture.height - window.height) {
        t.y = window.height - picture.height;
    }
    const engine::Point at = mapSprite->getPositionInPixels();
    // The scroll takes a hundredth of a second per pixel, so 300 pixels take 3 seconds and the
    // speed is the same for near and far places.
    const float d = std::hypot(t.x - at.x, t.y - at.y);
    auto* zoom = engine::ScaleBy::create(0.8f, 1.5f);
    const int tag = marker->getTag();
    // focusSth must come between the scroll and the zoom, since it sets the point the zoom grows
    // from. The reversed zoom divides by the same 1.5 and so restores the scale before unLockOver
    // resets the anchor.
    mapSprite->runAction(engine::Sequence::create(
        engine::MoveBy::create(d * 0.01f, GameTools::RQ_POINT_PIXELS_TO_POINTS({t.x - at.x, t.y - at.y})),
        engine::CallFunctionWithNodeAndData::create(this, &MainMapLayer::focusSth, tagData(tag)), zoom,
        engine::Delay::create(1.5f),
        engine::CallFunctionWithNodeAndData::create(this, &MainMapLayer::unLockScene, tagData(tag)),
        engine::Delay::create(3.0f), zoom->reverse(), engine::CallFunction::create(this, &MainMapLayer::unLockOver)));
}

// Puts the map's anchor on the marker's centre, so that scaling leaves the marker where it is on
// the screen. A centre at 500, 300 on a 2000 by 1000 picture gives the anchor 0.25, 0.3. The
// marker's own anchor goes to its corner first, because centreOf counts from there.
void MainMapLayer::focusSth(engine::Node* /*node*/, void* tag) {
    auto* marker = dynamic_cast<engine::Sprite*>(mapSprite->getChildByTag(dataTag(tag)));
    if (!marker) return;
    Utility::setExistSpriteAnchorPoint(marker, {0, 0});
    const engine::Point c = centreOf(marker);
    const engine::Size picture = mapSprite->getContentSizeInPixels();
    Utility::setExistNodeAnchorPoint(mapSprite, {c.x / picture.width, c.y / picture.height});
}

// Carries out the front record: lights the marker, sets the tutorial to follow, takes the record
// off the queue and rebuilds the flag. With tag -1 there is no marker, yet the record still
// counts.
void MainMapLayer::unLockScene(engine::Node* /*node*/, void* tag) {
    if (unLockQueue.empty()) return;
    // A copy, because the erase below would leave a reference dangling while the flag code still
    // needs the record.
    const unLock record = unLockQueue.front();
    RQDataBase* data = RQDataBase::sharedDataBase();
    auto* marker = dataTag(tag) < 0 ? nullptr : dynamic_cast<engine::Sprite*>(mapSprite->getChildByTag(dataTag(tag)));
    engine::Point c;
    if (marker) {
        marker->setVisible(true);
        Utility::readSpriteActionFile("UI/uiScript/script_map.plist", marker,
                                      record.id == 14 && mode_ == 0 ? "icon_seabed_level14" : "icon_forest_level2");
        c = centreOf(marker);
    }
    // A tutorial is set only when none is pending (-1), so one under way is not overwritten. It
    // starts when unLockOver reaches handleTeach through handleUnLock.
    if (record.type == 1 && data->getTeachRecord() == -1) {
        if (record.id == 3) data->setTeachRecord(6);
        if (record.id == 1) data->setTeachRecord(7);
        if (record.id == 5) {
            // The first time, the land map swaps the forge's picture in place and isNewCast later
            // brings up the box in unLockOver. Once the flag is saved, the same record sets
            // tutorial 8 instead.
            if (data->getIsOpenNewCast()) {
                data->setTeachRecord(8);
            } else if (auto* land = dynamic_cast<VostrelundLayer*>(getChildByTag(kMapLayerTag))) {
                if (land->getOldCastBg()) land->getOldCastBg()->setVisible(false);
                if (auto* forge = dynamic_cast<engine::Sprite*>(marker)) {
                    if (engine::SpriteFrame* frame =
                            engine::SpriteFrameCache::getInstance().spriteFrameByName("zhuzhaodian")) {
                        forge->setDisplayFrame(frame);
                    }
                    forge->setPositionInPixels({799, 360});
                }
                land->isNewCast = true;
            }
            data->setIsOpenNewCast(true);
        }
    }
    unLockQueue.erase(unLockQueue.begin());
    auto* map = dynamic_cast<HubMapLayer*>(getChildByTag(kMapLayerTag));
    if (map && mapSprite) {
        // The old flag goes before its successor is made. Off the land map only levels 14 to 16
        // have flags to rebuild, counted from 0: level 15 is tag 1001 and flag 1.
        if (mode_ == 0) {
            mapSprite->removeChildByTag(1000 + record.flagIndex(), true);
            map->createMapFlag(record.flagIndex());
        } else if (record.type == 0 && record.id >= 14 && record.id <= 16) {
            mapSprite->removeChildByTag(1000 + record.id - 14, true);
            map->createMapFlag(record.id - 14);
        }
    }
    if (!marker) return;
    GameTools::playSysSoundEffect("map_unlock.mp3");
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create("UIImages/particle/map_unlock_y.plist")) {
        burst->setPositionInPixels(c);
        burst->setScale(0.5f);
        mapSprite->addChild(burst, 10);
    }
}

void MainMapLayer::unLockOver() {
    if (mapSprite) Utility::setExistNodeAnchorPoint(mapSprite, {0, 0});
    {
        RQUserDefault::SaveCounter batch;
        // This must come before handleUnLock, which reads the saved text when the queue is empty:
        // the last record, just played, would otherwise come back and play again without end.
        saveUnLockSt();
        handleUnLock();
    }
    if (mapSprite) {
        const engine::Point at = mapSprite->getPositionInPixels();
        mapOffsetX = int(at.x);
        mapOffsetY = int(at.y);
    }
    auto* land = dynamic_cast<VostrelundLayer*>(getChildByTag(kMapLayerTag));
    // The box about the new forge waits until the last record has played, so it does not cover a
    // moving camera.
    if (unLockQueue.empty() && mode_ == 0 && land && land->isNewCast) {
        ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("MapSceneWord.plist", "new_cast_info"),
                                                            630, 300, 1, nullptr, ConfirmLayer::Callback(), false,
                                                            engine::TextAlignment::Left);
        if (!box) return;
        if (engine::Node* label = Utility::getNodeByTag(box, "1,0", 0)) {
            if (engine::LabelTTF* title =
                    GameTools::createWord(Utility::getWordWithFile("mapSceneWord.plist", "new_cast_info_title"),
                                          "Georgia-BoldItalic", custom_font_size[11], {255, 162, 0})) {
                title->setPositionInPixels({250, 150});
                label->addChild(title);
            }
        }
        addChild(box, 5);
    }
}

// The record is queued first in both cases. On the land map it plays at once; from elsewhere the
// scene changes and the land hub finds it in the queue.
void MainMapLayer::handleUnLockNewCast() {
    addUnLockSt({1, 5});
    if (mode_ == 0) {
        handleUnLock();
    } else {
        LoadingLayer::fadeTo(LoadingLayer::scene(code(SceneCode::LandMainMap), nullptr));
    }
}

// Runs the queue again only if the tower rule asks for it; otherwise closing the task leaves the
// hub as it is.
void MainMapLayer::handleColseTask() {
    if (towerRuleApplies(this)) handleUnLock();
}
