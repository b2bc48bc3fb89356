#pragma once

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

class Show : public InstantAction {
public:
    static Show* create();
    Action* clone() const override;
    Action* reverse() const override;  // Hide

protected:
    void perform(Node* target) override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    Action* clone() const override;
    Action* reverse() const override;  // Show

protected:
    void perform(Node* target) override;
};

class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create();
    Action* clone() const override;

protected:
    void perform(Node* target) override;
};

// Sets the position (points).
class Place : public InstantAction {
public:
    static Place* create(Point position);
    explicit Place(Point position) : position_(position) {}
    Action* clone() const override;

protected:
    void perform(Node* target) override;

private:
    Point position_;
};

// Mirrors a Flippable node (a sprite) left to right; does nothing on other nodes.
class FlipX : public InstantAction {
public:
    static FlipX* create(bool flip);
    explicit FlipX(bool flip) : flip_(flip) {}
    Action* clone() const override;
    Action* reverse() const override;  // the opposite flag

protected:
    void perform(Node* target) override;

private:
    bool flip_;
};

// Mirrors a Flippable node (a sprite) top to bottom; does nothing on other nodes.
class FlipY : public InstantAction {
public:
    static FlipY* create(bool flip);
    explicit FlipY(bool flip) : flip_(flip) {}
    Action* clone() const override;
    Action* reverse() const override;  // the opposite flag

protected:
    void perform(Node* target) override;

private:
    bool flip_;
};

}  // namespace engine
