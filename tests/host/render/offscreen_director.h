#pragma once

#include <memory>

#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/render/sdl/sdl_renderer.h"

namespace pixels {

// Points the director at a new offscreen SDL2 renderer of width x height pixels showing the
// 960 x 640 design; null when SDL cannot make one. The caller keeps the renderer alive.
inline std::unique_ptr<engine::SdlRenderer> startOffscreenDirector(int width, int height) {
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(width, height);
    if (!renderer) return renderer;
    engine::Director* director = engine::Director::shared();
    director->setGLView(std::make_unique<engine::GLView>(engine::Size{static_cast<float>(width), static_cast<float>(height)},
                                                         engine::Size{960, 640}));
    director->setRenderer(renderer.get());
    return renderer;
}

}  // namespace pixels
