#pragma once

#include "engine/scene/colorable.h"
#include "engine/scene/node.h"

namespace rqtest {

// A node with every capability actions look for: colour, flips and a percentage.
class ActionTestNode : public engine::Node, public engine::Colorable, public engine::Flippable,
                       public engine::PercentageDisplay {
public:
    static ActionTestNode* create() {
        auto* node = new ActionTestNode();
        node->autorelease();
        return node;
    }
    engine::Colorable* asColorable() override { return this; }
    void setPercentage(float percentage) override { percentage_ = percentage; }
    float getPercentage() const override { return percentage_; }

private:
    float percentage_ = 0;
};

}  // namespace rqtest
