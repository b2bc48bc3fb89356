#pragma once

// The framed box, dimming and fireworks that the level-up and grade-up celebrations share.

namespace engine {
class Layer;
class Sprite;
}  // namespace engine

class RQLabelPanel;

namespace widgets {

enum class CelebrationStyle { LevelUp, GradeUp };

// Builds the content box around the content panel (tag 999, popping in), the dimming layer and
// the centre firework into the panel, plays the opening sound and returns the confirm button.
engine::Sprite* createCelebrationBox(engine::Layer* panel, RQLabelPanel* content, CelebrationStyle style);

// The firework show's tick: after 0.5 s and then every 0.3 s one more firework, seven in all, at
// random places; prints "run" for each.
struct FireworkShow {
    float elapsed = 0;
    int shown = 0;
    float next = 0.5f;
    void tick(engine::Layer* panel, float dt);
};

}  // namespace widgets
