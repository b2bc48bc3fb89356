#pragma once

// RQGradeUpPanel: the modal celebration of a new arena grade: the grade's badge and name, the gold
// amount that belongs to the grade and the gift's name, in the level-up's framed box with its
// pop-in, title pop and fireworks. Its confirm button closes it and calls the end callback. It
// grants nothing itself.

#include <functional>

#include "engine/base/bind_member.h"
#include "engine/scene/layer.h"
#include "src/widgets/celebration_box.h"

class RQLabelPanel;

class RQGradeUpPanel : public engine::Layer {
public:
    static constexpr int kTouchPriority = -101;

    // The gold amount shown for a grade: 18 to 70 for grades 1 to 16, else 0.
    static int goldOfGrade(int grade);

    // The caller autoreleases the panel and adds it.
    explicit RQGradeUpPanel(int grade);
    ~RQGradeUpPanel() override;

    // The target is not retained; the callback runs after the panel has closed.
    void setEndCallBack(engine::Ref* target, std::function<void()> callback);
    template <class T>
    void setEndCallBack(T* target, void (T::*callback)()) {
        setEndCallBack(target, engine::bindMember(target, callback));
    }

    void CreatePanel();
    void run(float dt);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    engine::Sprite* getConfirmButton() const { return confirmButton; }
    RQLabelPanel* getContentPanel() const { return contentPanel; }
    engine::Sprite* getTitleSprite() const { return titleSprite; }
    int getFireworksShown() const { return fireworks.shown; }
    // The confirm area (points): left of and below the button's summed position.
    engine::Rect confirmArea() const;

private:
    engine::Sprite* confirmButton = nullptr;
    RQLabelPanel* contentPanel = nullptr;
    engine::Sprite* titleSprite = nullptr;
    widgets::FireworkShow fireworks;
    int grade = 0;
    engine::Ref* endTarget = nullptr;
    std::function<void()> endCallback;
    bool titlePopped = false;
};
