// The offscreen renderer leaves out what an opaque cover of the whole surface hides: the frame it
// draws is the frame drawn whole, pixel for pixel.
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
using engine::Point;

// The cases below write this size as literal 16 and 8, so changing it means changing their quads
// as well. The four numbers given to quad and solid are left, bottom, right and top edges, not a
// width and a height: 0, 0, 15, 8 leaves the last column bare.
constexpr int kWidth = 16, kHeight = 8;

using pixels::quad;
using pixels::solid;

// Pictures the cases draw, made once per frame drawn.
struct Pictures {
    engine::RefPtr<engine::Texture2D> opaque;        // 16 x 8, every texel opaque
    engine::RefPtr<engine::Texture2D> small;         // 4 x 2 opaque, to be stretched
    engine::RefPtr<engine::Texture2D> oneClear;      // 16 x 8 opaque but for one clear texel
    engine::RefPtr<engine::Texture2D> translucent;   // 5 x 3 of several alphas
    Pictures() {
        opaque.reset(pixels::makeTexture(kWidth, kHeight, [](int x, int y) {
            // The highest values are 15 * 15 = 225 and 30 * 7 = 210, so nothing wraps and each
            // texel has a colour of its own.
            return Color4B{(unsigned char)(15 * x), (unsigned char)(30 * y), 120, 255};
        }));
        small.reset(pixels::makeTexture(4, 2, [](int x, int y) {
            return Color4B{(unsigned char)(60 * x), 200, (unsigned char)(100 * y), 255};
        }));
        oneClear.reset(pixels::makeTexture(kWidth, kHeight, [](int x, int y) {
            // Texel (9, 3) alone has alpha 0, and what lies beneath must still show through it.
            return Color4B{90, (unsigned char)(20 * x), 40, (unsigned char)(x == 9 && y == 3 ? 0 : 255)};
        }));
        translucent.reset(pixels::makeTexture(5, 3, [](int x, int y) {
            // Alpha runs 30, 80, 130, 180, 230 from left to right, so no texel is opaque and none
            // is clear.
            return Color4B{200, (unsigned char)(40 * y), (unsigned char)(50 * x), (unsigned char)(50 * x + 30)};
        }));
    }
};

// What lies beneath the candidate: three draws that would show through anything but a cover.
constexpr int kDrawsBeneath = 3;
// Must make exactly kDrawsBeneath draws, as the test expects that number hidden. The red fill is
// itself an opaque cover, but nothing comes before it in the frame, so it adds nothing to the
// count.
void drawBeneath(engine::SdlRenderer& r, const Pictures& p) {
    solid(r, 0, 0, 16, 8, {255, 0, 0, 255});
    r.drawQuad(p.translucent.get(), quad(2, 1, 7, 4));
    r.drawQuad(p.small.get(), quad(9.5f, 2.2f, 15.1f, 7.3f));  // stretched
}

// What is drawn over it: a translucent dim and a small picture, as a popup's content is.
void drawAbove(engine::SdlRenderer& r, const Pictures& p) {
    // Alpha 150 keeps this from being a cover. An opaque fill here would hide the candidate as
    // well and upset the expected counts.
    solid(r, 0, 0, 16, 8, {0, 0, 0, 150});
    r.drawQuad(p.translucent.get(), quad(6, 3, 11, 6));
}

struct Case {
    const char* what;
    std::function<void(engine::SdlRenderer&, const Pictures&)> candidate;
    // Picks the expected count, kDrawsBeneath or 0; the pixels must match either way.
    bool hides;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"an opaque fill of the whole surface", [](auto& r, auto&) { solid(r, 0, 0, 16, 8, {20, 40, 60, 255}); }, true},
        {"an opaque fill past every edge", [](auto& r, auto&) { solid(r, -3, -2.5f, 19.5f, 11, {20, 40, 60, 255}); },
         true},
        {"an opaque picture one texel to a pixel", [](auto& r, auto& p) { r.drawQuad(p.opaque.get(), quad(0, 0, 16, 8)); },
         true},
        {"an opaque picture stretched past the edges",
         [](auto& r, auto& p) { r.drawQuad(p.small.get(), quad(-1.5f, -0.7f, 17.2f, 8.9f)); }, true},
        {"an opaque picture tinted but not faded",
         [](auto& r, auto& p) { r.drawQuad(p.opaque.get(), quad(0, 0, 16, 8, {200, 120, 60, 255})); }, true},
        {"an opaque picture under a scissor box as large as the surface",
         [](auto& r, auto& p) {
             r.setScissorBox(0, 0, 16, 8);
             r.enableScissor();
             r.drawQuad(p.opaque.get(), quad(0, 0, 16, 8));
             r.disableScissor();
         },
         true},
        {"a fill one shade short of opaque", [](auto& r, auto&) { solid(r, 0, 0, 16, 8, {20, 40, 60, 254}); }, false},
        {"an opaque fill a pixel short of the right edge", [](auto& r, auto&) { solid(r, 0, 0, 15, 8, {20, 40, 60, 255}); },
         false},
        {"an opaque fill under a smaller scissor box",
         [](auto& r, auto&) {
             // Columns 12 to 15 stay outside the box, so the draws beneath still show there
             // although the quad spans the whole surface.
             r.setScissorBox(0, 0, 12, 8);
             r.enableScissor();
             solid(r, 0, 0, 16, 8, {20, 40, 60, 255});
             // The scissor test stays on until it is turned off; left on, it would clip drawAbove
             // too.
             r.disableScissor();
         },
         false},
        {"an opaque picture faded", [](auto& r, auto& p) { r.drawQuad(p.opaque.get(), quad(0, 0, 16, 8, {255, 255, 255, 200})); },
         false},
        {"a picture with one clear texel", [](auto& r, auto& p) { r.drawQuad(p.oneClear.get(), quad(0, 0, 16, 8)); },
         false},
        {"an opaque picture stretched under a scissor box",
         [](auto& r, auto& p) {
             // The same box as in the unstretched case above, which does hide. Here the picture is
             // stretched from 4 x 2, and the draws beneath are expected to be kept.
             r.setScissorBox(0, 0, 16, 8);
             r.enableScissor();
             r.drawQuad(p.small.get(), quad(0, 0, 16, 8));
             r.disableScissor();
         },
         false},
        {"a quad in two colours", [](auto& r, auto&) {
             engine::Quad q = quad(0, 0, 16, 8, {20, 40, 60, 255});
             // Every corner is still opaque; it is the second colour that makes this quad count as
             // no cover.
             q.topRight.color = {200, 40, 60, 255};
             r.drawQuad(nullptr, q);
         },
         false},
    };
    return table;
}

// One frame: what lies beneath, the candidate, what lies above; read back.
engine::RefPtr<engine::Image> drawFrame(const Case& c, bool skipHidden, int* hidden) {
    // Each frame gets a renderer of its own, so nothing carries over between the two frames
    // compared. Without one, the result is empty and *hidden keeps the caller's value.
    auto renderer = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
    EXPECT_NE(renderer, nullptr);
    if (!renderer) return {};
    // Set before the frame begins, so that it holds for all of its draws.
    renderer->setHiddenDrawsSkipped(skipHidden);
    const Pictures pictures;
    renderer->beginFrame({kWidth, kHeight});
    drawBeneath(*renderer, pictures);
    c.candidate(*renderer, pictures);
    drawAbove(*renderer, pictures);
    renderer->endFrame();
    *hidden = renderer->hiddenDraws();
    return renderer->readPixels();
}

// Draws each case twice, with skipping on and off, and takes the frame drawn whole as the
// reference. The count shows whether draws were left out, the pixels whether that could be seen.
TEST(SdlRendererHiddenDraws, OnlyAnOpaqueCoverOfTheWholeSurfaceHidesAndThePictureStaysTheSame) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        int hidden = -1, hiddenWhole = -1;
        auto skipped = drawFrame(c, true, &hidden);
        auto whole = drawFrame(c, false, &hiddenWhole);
        ASSERT_TRUE(skipped && whole);
        EXPECT_EQ(hidden, c.hides ? kDrawsBeneath : 0);
        // With skipping off even a real cover must count nothing; otherwise the reference frame
        // would not be drawn whole.
        EXPECT_EQ(hiddenWhole, 0);
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Tolerance 0: a difference of one shade in a channel fails.
                differing += pixels::near(pixels::at(*skipped, x, y), pixels::at(*whole, x, y), 0) ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0);
        engine::AutoreleasePool::current().drain();
    }
}

// Held draws land before a frame is read, and the count starts again with each frame.
TEST(SdlRendererHiddenDraws, AFrameReadBeforeItsEndShowsItsDrawsAndEachFrameCountsAfresh) {
    auto renderer = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
    ASSERT_NE(renderer, nullptr);
    renderer->beginFrame({kWidth, kHeight});
    solid(*renderer, 0, 0, 4, 4, {0, 0, 255, 255});
    solid(*renderer, 0, 0, 16, 8, {0, 255, 0, 255});
    // The count is already up to date before endFrame: the green cover hides the one blue square
    // drawn before it.
    EXPECT_EQ(renderer->hiddenDraws(), 1);
    solid(*renderer, 0, 0, 2, 2, {255, 0, 0, 255});
    auto midFrame = renderer->readPixels();
    ASSERT_TRUE(midFrame);
    // Images are read from the top row down while quads count from the bottom, so row 7 is the
    // lowest and the red square fills rows 6 and 7.
    EXPECT_TRUE(pixels::near(pixels::at(*midFrame, 1, 7), {255, 0, 0, 255}));
    EXPECT_TRUE(pixels::near(pixels::at(*midFrame, 8, 4), {0, 255, 0, 255}));
    renderer->endFrame();

    renderer->beginFrame({kWidth, kHeight});
    EXPECT_EQ(renderer->hiddenDraws(), 0);
    solid(*renderer, 0, 0, 4, 4, {0, 0, 255, 255});
    renderer->endFrame();
    auto next = renderer->readPixels();
    ASSERT_TRUE(next);
    // Row 6 was red in the frame before; the blue square, on rows 4 to 7, must replace it.
    EXPECT_TRUE(pixels::near(pixels::at(*next, 1, 6), {0, 0, 255, 255}));
    EXPECT_TRUE(pixels::near(pixels::at(*next, 8, 4), {0, 0, 0, 255})) << "cleared where nothing covers";
}

}  // namespace
