#pragma once

// RQLevelUpPanel: the modal celebration of one gained level: the new level, the skills learned
// and mastered at it (tapping an icon opens its skill popup), a pop-in, a title effect and seven
// fireworks. Its confirm button asks the hero for a further level (experience left over) and
// either chains a new panel for it in its own place (tag 50000) or ends the chain: the end
// callback, the tower opening above level 21, the ten-level prompt and the scene change.

#include <functional>
#include <vector>

#include "engine/base/bind_member.h"
#include "engine/scene/layer.h"
#include "src/widgets/celebration_box.h"

namespace engine {
class Sprite;
}

class RQLabelPanel;
class SettlementLayer;

class RQLevelUpPanel : public engine::Layer {
public:
    static constexpr int kTag = 100103;
    static constexpr int kChainedTag = 50000;
    static constexpr int kPromptTag = 93482;
    static constexpr int kPromptZ = 123456;
    static constexpr int kContentBoxTag = 999;
    static constexpr int kSkillPopupTag = 50005;
    static constexpr int kTouchPriority = -251;

    // report: {learned skill or -1, mastered skill or -1, new level}. The settlement screen is not
    // owned and only handed on to chained panels. The caller autoreleases the panel and adds it.
    RQLevelUpPanel(std::vector<int> report, SettlementLayer* settlement, bool changeScene);
    ~RQLevelUpPanel() override;

    // The target is not retained; the callback runs once, after the last panel of the chain.
    void setEndCallBack(engine::Ref* target, std::function<void()> callback);
    template <class T>
    void setEndCallBack(T* target, void (T::*callback)()) {
        setEndCallBack(target, engine::bindMember(target, callback));
    }

    void CreatePanel();
    void run(float dt);
    void playTitleEffects();
    void removeEffects();
    // The ten-level prompt's end: the scene change when the flag is set.
    void handleReplaceScene();

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    engine::Sprite* getConfirmButton() const { return confirmButton; }
    engine::Sprite* getLearnedSkillFrame() const { return learnedSkillFrame; }
    engine::Sprite* getMasteredSkillFrame() const { return masteredSkillFrame; }
    engine::Sprite* getTitleSprite() const { return titleSprite; }
    RQLabelPanel* getContentPanel() const { return contentPanel; }
    int getFireworksShown() const { return fireworks.shown; }
    bool isChangeScene() const { return changeScene; }

private:
    void addSkill(int skillId, const char* wordKey, engine::Sprite*& frame);
    void dismiss();
    void openSkillPopup(int skillId);
    // Step 6.4.5: to the arena tutorial during a tutorial step, else back to the dice board.
    void replaceScene();

    engine::Sprite* confirmButton = nullptr;
    RQLabelPanel* contentPanel = nullptr;
    engine::Sprite* learnedSkillFrame = nullptr;
    engine::Sprite* masteredSkillFrame = nullptr;
    engine::Sprite* titleSprite = nullptr;
    widgets::FireworkShow fireworks;
    int learnedSkillId = -1;
    int masteredSkillId = -1;
    SettlementLayer* settlement = nullptr;
    engine::Ref* endTarget = nullptr;
    std::function<void()> endCallback;
    bool changeScene = false;
    bool titlePopped = false;
    std::vector<int> report_;
};
