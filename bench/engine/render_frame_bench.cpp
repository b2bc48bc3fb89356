// Whole frames drawn offscreen by the SDL software renderer at 960 x 640: the visit, every draw
// and SDL's flush of the frame. The busy frame is what a game screen looks like at its fullest:
// an opaque full-screen background, a few hundred sprites (some turned, some faded), panels and
// labels.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

using namespace engine;

constexpr int kWidth = 960;
constexpr int kHeight = 640;

// A 48 x 48 token: an opaque disc with a soft rim on a transparent square, so that sprites blend.
Texture2D* tokenTexture() {
    constexpr int kSide = 48;
    std::string data(std::size_t(kSide) * kSide * 4, '\0');
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = float(x) - kSide / 2.0f + 0.5f, dy = float(y) - kSide / 2.0f + 0.5f;
            const float r2 = dx * dx + dy * dy;
            char* p = data.data() + (std::size_t(y) * kSide + std::size_t(x)) * 4;
            p[0] = char(120 + x * 2), p[1] = char(80 + y * 3), p[2] = char(200);
            p[3] = char(r2 < 400 ? 255 : r2 < 576 ? 128 : 0);
        }
    }
    Image* image = Image::create();
    image->initWithRawData(reinterpret_cast<const unsigned char*>(data.data()), kSide, kSide, true);
    return Texture2D::createWithImage(image);
}

Scene* busyScene(int& sprites, int& labels) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({28, 36, 60, 255}, kWidth, kHeight), -1);
    Texture2D* token = tokenTexture();
    sprites = 0;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 25; ++column) {
            Sprite* sprite = Sprite::createWithTexture(token);
            sprite->setPosition({20.0f + 38.0f * float(column), 30.0f + 50.0f * float(row)});
            const int i = row * 25 + column;
            if (i % 10 == 3) sprite->setRotation(float(i % 90));
            if (i % 7 == 2) sprite->setOpacity(160);
            if (i % 5 == 1) sprite->setColor({255, 200, 160});
            scene->addChild(sprite, 0);
            ++sprites;
        }
    }
    for (int i = 0; i < 8; ++i) {
        LayerColor* panel = LayerColor::create({10, 10, 20, 150}, 220, 90);
        panel->setPosition({20.0f + 235.0f * float(i % 4), 120.0f + 300.0f * float(i / 4)});
        scene->addChild(panel, 1);
    }
    labels = 0;
    for (int i = 0; i < 24; ++i) {
        LabelTTF* label = LabelTTF::create("Gold " + std::to_string(100 * i + 7), i % 2 ? "Helvetica-Bold" : "Helvetica",
                                           20.0f + float(i % 3) * 6);
        label->setPosition({130.0f + 235.0f * float(i % 4), 60.0f + 100.0f * float(i / 4)});
        label->setColor({237, 212, 136});
        scene->addChild(label, 2);
        ++labels;
    }
    return scene;
}

Scene* fullScreenLayerScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({28, 36, 60, 255}, kWidth, kHeight), -1);
    return scene;
}

// The argument: 1 draws with the renderer's own pixel paths, 0 through SDL's alone.
void drawFrames(benchmark::State& state, Scene* (*build)()) {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    renderer->setDirectDrawing(state.range(0) != 0);
    Director* director = Director::shared();
    director->reset();
    director->setGLView(std::make_unique<GLView>(Size{kWidth, kHeight}, Size{kWidth, kHeight}));
    director->setRenderer(renderer.get());
    director->runWithScene(build());
    director->step(0);  // uploads the textures and renders the labels once
    for (auto _ : state) {
        director->step(1.0f / 60.0f);
    }
    director->reset();  // back to the null renderer before this one goes
}

void BM_RenderFullScreenLayer(benchmark::State& state) { drawFrames(state, fullScreenLayerScene); }
BENCHMARK(BM_RenderFullScreenLayer)->ArgName("direct")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

int g_sprites = 0;
int g_labels = 0;

void BM_RenderBusyFrame(benchmark::State& state) {
    drawFrames(state, [] { return busyScene(g_sprites, g_labels); });
    state.counters["sprites"] = g_sprites;
    state.counters["labels"] = g_labels;
}
BENCHMARK(BM_RenderBusyFrame)->ArgName("direct")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
