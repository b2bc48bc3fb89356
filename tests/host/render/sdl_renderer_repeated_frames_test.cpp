// The offscreen renderer keeps what the surface shows between frames: a frame that repeats the last
// one's draws leaves the surface as it is, a fade over the last frame's draws is drawn over what
// they left, and a clear blackens only what was drawn since the surface was last all black. Every
// frame of a run must still be, pixel for pixel, the frame a fresh renderer draws from a black
// surface.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/sdl/sdl_renderer.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"
#include "tests/host/render/pixels.h"

namespace {

using engine::Color4B;

// The table below repeats these as literal 24 and 16 in its full-surface fills, so they have to
// change together.
constexpr int kWidth = 24, kHeight = 16;
constexpr Color4B kBlack{0, 0, 0, 255};

using pixels::quad;
using pixels::solid;

// One size and pattern for every value of blue, so two textures made here differ in that channel
// alone. Callers put the result in a RefPtr to keep it past a drain of the pool.
engine::Texture2D* stripes(unsigned char blue) {
    return pixels::makeTexture(6, 4, [blue](int x, int y) {
        // The last column has alpha 120, so it blends with what is already there: drawn over
        // leftovers instead of black, it would come out in another colour.
        return Color4B{(unsigned char)(40 * x), (unsigned char)(60 * y), blue, (unsigned char)(x == 5 ? 120 : 255)};
    });
}

// An entry's two flags depend on the entries before it, so moving, adding or removing one can
// change what its successors should expect.
struct Frame {
    const char* what;
    // Called twice per entry, for the running renderer and for a fresh one, each with its own
    // texture. It must make the same draws both times.
    std::function<void(engine::SdlRenderer&, engine::Texture2D*)> draw;
    bool repeats;              // the surface is left as the last frame made it
    // Fades of alpha 40 and then 90 over the same draws set this for the second frame; alpha 90
    // once more is a repeat instead, so no entry sets both. One all-black frame between two fades
    // keeps it true, but two black frames and an empty one make the next fade draw whole.
    bool fadedAlone = false;   // only its fade is drawn, over what the last frame's covered
};

// A picture over a fill, and a fade of the whole surface over both.
void fadeOver(engine::SdlRenderer& r, engine::Texture2D* t, float x, Color4B fade) {
    // The fill and the picture are what later frames must match for the fade to be drawn alone.
    // With x at 5 the picture lies inside the fill; at 9 it reaches one column past it, to 15.
    solid(r, 2, 2, 14, 12, {40, 160, 220, 255});
    r.drawQuad(t, quad(x, 4, x + 6, 8));
    solid(r, 0, 0, kWidth, kHeight, fade);
}

// The same with the fill cut by a scissor box, and the fade too when `fadeCut`.
void fadeOverScissoredFill(engine::SdlRenderer& r, engine::Texture2D* t, Color4B fade, bool fadeCut) {
    // Cuts the fill at column 12. The picture below lies where fadeOver puts it with x at 9, so
    // against such a frame the box is the one change beneath the fade.
    r.setScissorBox(0, 0, 12, 16);
    r.enableScissor();
    solid(r, 2, 2, 14, 12, {40, 160, 220, 255});
    r.disableScissor();
    r.drawQuad(t, quad(9, 4, 15, 8));
    // Turns the test on again with the box set above, so the fade reaches columns 0 to 11 and
    // leaves the rest as drawn.
    if (fadeCut) r.enableScissor();
    solid(r, 0, 0, kWidth, kHeight, fade);
    // Needed after a cut fade, or the box would clip the next frame's draws; otherwise the test is
    // off already.
    r.disableScissor();
}

// Replaces just the positions, so texture coordinates and colours stay those of an upright quad.
// With centre (12, 8) the corners are (8, 8), (12, 4), (12, 12) and (16, 8).
engine::Quad turned(float cx, float cy) {
    engine::Quad q = quad(0, 0, 0, 0);
    q.bottomLeft.position = {cx - 4, cy};
    q.bottomRight.position = {cx, cy - 4};
    q.topLeft.position = {cx, cy + 4};
    q.topRight.position = {cx + 4, cy};
    return q;
}

// A waiting screen's frames, and what breaks the wait.
const std::vector<Frame>& frames() {
    static const std::vector<Frame> table = {
        {"a picture on black", [](auto& r, auto* t) { r.drawQuad(t, quad(3, 2, 9, 6)); }, false},
        {"the same again", [](auto& r, auto* t) { r.drawQuad(t, quad(3, 2, 9, 6)); }, true},
        {"the picture moved", [](auto& r, auto* t) { r.drawQuad(t, quad(11, 8, 17, 12)); }, false},
        {"the picture faded", [](auto& r, auto* t) { r.drawQuad(t, quad(11, 8, 17, 12, {255, 255, 255, 140})); }, false},
        {"a translucent fill and a turned picture",
         [](auto& r, auto* t) {
             solid(r, 1.5f, 1.2f, 20.7f, 9.9f, {200, 30, 30, 100});
             r.drawQuad(t, turned(12, 8));
         },
         false},
        {"the same again",
         [](auto& r, auto* t) {
             // These numbers must stay equal to those of the entry before, or this is no longer a
             // repeat.
             solid(r, 1.5f, 1.2f, 20.7f, 9.9f, {200, 30, 30, 100});
             r.drawQuad(t, turned(12, 8));
         },
         true},
        {"a picture stretched past the edges", [](auto& r, auto* t) { r.drawQuad(t, quad(-5, -3, 30, 20)); }, false},
        {"nothing", [](auto&, auto*) {}, false},
        {"nothing again", [](auto&, auto*) {}, true},
        {"a picture under a scissor box",
         [](auto& r, auto* t) {
             r.setScissorBox(4, 4, 8, 6);
             r.enableScissor();
             r.drawQuad(t, quad(0, 0, 24, 16));
             r.disableScissor();
         },
         false},
        {"a fade to black over a picture on black",
         [](auto& r, auto* t) {
             r.drawQuad(t, quad(3, 2, 9, 6));
             solid(r, 0, 0, 24, 16, {0, 0, 0, 102});
         },
         false},
        {"the fade darker, over the picture moved",
         [](auto& r, auto* t) {
             r.drawQuad(t, quad(14, 9, 20, 13));
             solid(r, 0, 0, 24, 16, {0, 0, 0, 170});
         },
         false},
        {"black all over, then a fade over a fill",
         [](auto& r, auto*) {
             // Everything is black after this draw, yet the fill and the fade that follow still
             // have to be drawn.
             solid(r, 0, 0, 24, 16, {0, 0, 0, 255});
             solid(r, 2, 3, 12, 9, {30, 200, 90, 255});
             solid(r, 0, 0, 24, 16, {0, 0, 0, 60});
         },
         false},
        {"a fade over a picture", [](auto& r, auto* t) { fadeOver(r, t, 5, {0, 0, 0, 40}); }, false},
        {"the fade deeper over the same", [](auto& r, auto* t) { fadeOver(r, t, 5, {0, 0, 0, 90}); }, false, true},
        {"the same fade again", [](auto& r, auto* t) { fadeOver(r, t, 5, {0, 0, 0, 90}); }, true},
        {"the fade in another colour over the same",
         [](auto& r, auto* t) { fadeOver(r, t, 5, {250, 240, 200, 150}); },
         false, true},
        {"the fade back to black over the same", [](auto& r, auto* t) { fadeOver(r, t, 5, {0, 0, 0, 60}); }, false,
         true},
        {"black all over between a fade out and a fade in", [](auto& r, auto*) { solid(r, 0, 0, 24, 16, kBlack); },
         false},
        {"the fade in over the same as before the black", [](auto& r, auto* t) { fadeOver(r, t, 5, {0, 0, 0, 30}); },
         false, true},
        {"black all over, twice", [](auto& r, auto*) { solid(r, 0, 0, 24, 16, kBlack); }, false},
        {"twice, a repeat", [](auto& r, auto*) { solid(r, 0, 0, 24, 16, kBlack); }, true},
        {"nothing", [](auto&, auto*) {}, false},
        {"a fade over the same after two frames without one is drawn whole",
         [](auto& r, auto* t) { fadeOver(r, t, 5, {0, 0, 0, 30}); }, false},
        {"the fade over the picture moved", [](auto& r, auto* t) { fadeOver(r, t, 9, {0, 0, 0, 120}); }, false},
        {"the fade over the same picture, its pixels drawn again in other colours",
         [](auto& r, auto* t) {
             // Puts new pixels into the same texture object. The quads match the last frame's and
             // the fade alone differs, so a comparison blind to changed pixels would draw just the
             // fade and leave the old colours. The new pixels stay for the entries that follow.
             engine::RefPtr<engine::Texture2D> other(stripes(90));
             t->initWithImage(other->getImage());
             fadeOver(r, t, 9, {0, 0, 0, 150});
         },
         false},
        {"the fade over that, only its scissor box new",
         [](auto& r, auto* t) { fadeOverScissoredFill(r, t, {0, 0, 0, 180}, false); }, false},
        {"the same under a fade cut by a scissor box, which is no fade of the whole surface",
         [](auto& r, auto* t) { fadeOverScissoredFill(r, t, {0, 0, 0, 100}, true); }, false},
        {"an opaque cover of the whole surface", [](auto& r, auto*) { solid(r, 0, 0, 24, 16, {10, 90, 30, 255}); }, false},
        {"the cover faded to black",
         [](auto& r, auto*) {
             solid(r, 0, 0, 24, 16, {10, 90, 30, 255});
             solid(r, 0, 0, 24, 16, {0, 0, 0, 102});
         },
         false},
        {"a picture on black once more", [](auto& r, auto* t) { r.drawQuad(t, quad(3, 2, 9, 6)); }, false},
        {"the same picture, its pixels drawn again in other colours",
         [](auto& r, auto* t) {
             // The draw is the last frame's to the number; the changed pixels alone keep it from
             // being a repeat.
             engine::RefPtr<engine::Texture2D> other(stripes(30));
             t->initWithImage(other->getImage());
             r.drawQuad(t, quad(3, 2, 9, 6));
         },
         false},
        {"read before its end, then drawn on",
         [](auto& r, auto* t) {
             r.drawQuad(t, quad(3, 2, 9, 6));
             EXPECT_TRUE(r.readPixels());
             // The next entry draws this fill and nothing else. If the draws before the read were
             // forgotten, that frame would pass for a repeat and the picture would wrongly stay on
             // the surface.
             solid(r, 14, 3, 18, 7, {0, 0, 255, 255});
         },
         false},
        {"only what was drawn after the read", [](auto& r, auto*) { solid(r, 14, 3, 18, 7, {0, 0, 255, 255}); }, false},
        {"the same again", [](auto& r, auto*) { solid(r, 14, 3, 18, 7, {0, 0, 255, 255}); }, true},
    };
    return table;
}

// Compares all four channels exactly, with no tolerance. Both images must be at least kWidth x
// kHeight.
int differingPixels(const engine::Image& a, const engine::Image& b) {
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color4B p = pixels::at(a, x, y), q = pixels::at(b, x, y);
            differing += p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a ? 0 : 1;
        }
    }
    return differing;
}

// Plays the table on one renderer that lives through it and, entry by entry, on a new one with no
// last frame to build on. The flags show which shortcut was taken, the pixels that it left no
// trace.
TEST(SdlRendererRepeatedFrames, EachFrameOfARunIsTheFrameAFreshSurfaceShowsAndOnlyRepeatsAreLeftAsTheyAre) {
    auto running = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
    ASSERT_NE(running, nullptr);
    // Two textures, because some entries replace the pixels of the one they are given; each side
    // then sees the change once, in its own frame.
    engine::RefPtr<engine::Texture2D> kept(stripes(200));
    engine::RefPtr<engine::Texture2D> fresh(stripes(200));
    for (const Frame& frame : frames()) {
        SCOPED_TRACE(frame.what);
        running->beginFrame({kWidth, kHeight});
        frame.draw(*running, kept.get());
        running->endFrame();
        EXPECT_EQ(running->lastFrameRepeated(), frame.repeats);
        EXPECT_EQ(running->lastFrameFadedAlone(), frame.fadedAlone);
        // Read after every frame, so the repeats in the table must be recognised even with a read
        // between the two frames.
        auto shown = running->readPixels();

        auto alone = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
        ASSERT_NE(alone, nullptr);
        alone->beginFrame({kWidth, kHeight});
        frame.draw(*alone, fresh.get());
        alone->endFrame();
        auto expected = alone->readPixels();
        ASSERT_TRUE(shown && expected);
        EXPECT_EQ(differingPixels(*shown, *expected), 0);
        // The two textures outlive this, as the RefPtrs above hold them.
        engine::AutoreleasePool::current().drain();
    }
}

// Kept repeats off, every frame is drawn again: the switch the comparison above stands on.
TEST(SdlRendererRepeatedFrames, WithRepeatsDrawnAgainNoFrameIsLeftAsItWas) {
    auto renderer = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
    ASSERT_NE(renderer, nullptr);
    // Set before the first frame, so it holds for all three.
    renderer->setRepeatedFramesKept(false);
    engine::RefPtr<engine::Texture2D> picture(stripes(200));
    for (int i = 0; i < 3; ++i) {
        renderer->beginFrame({kWidth, kHeight});
        renderer->drawQuad(picture.get(), quad(3, 2, 9, 6));
        renderer->endFrame();
        // The first frame has none before it to repeat; the second and third make the same draw
        // again and would count as repeats with the switch on.
        EXPECT_FALSE(renderer->lastFrameRepeated());
    }
    engine::AutoreleasePool::current().drain();
}

}  // namespace
