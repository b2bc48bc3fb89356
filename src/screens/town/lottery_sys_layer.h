#pragma once

// LotterySysLayer: the lottery popup of the arena's treasure boxes. A minimal form: it keeps the
// entries read from a board event, shows them, and closes on a touch; closing a popup built with
// the notify flag sets isLotteryOver. Drawing a prize and paying it are not part of this form.

#include <string>
#include <vector>

#include "engine/scene/layer.h"

class LotterySysLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -120;
    // Autoreleased; null when it cannot be initialised.
    static LotterySysLayer* node();

    void decodeLotteryData(const std::vector<std::string>& entries) { entries_ = entries; }
    void setFatherNode(engine::Node* node) { fatherNode_ = node; }
    // notify: closing sets isLotteryOver; kind 6 is the big box. The last two flags are kept only.
    void createLotteryUI(bool notify, int kind, bool flagA, bool flagB);
    // Removes the popup from its father (or parent).
    void close();

    const std::vector<std::string>& getEntries() const { return entries_; }
    int getKind() const { return kind_; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

private:
    std::vector<std::string> entries_;
    engine::Node* fatherNode_ = nullptr;
    bool notify_ = false;
    int kind_ = 0;
};
