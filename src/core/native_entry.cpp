/*
 * Tells a first start from a restored graphics context by whether the director already has a view.
 * On a first start the dev* globals are written and the view handed over before the application
 * starts, so its start code can rely on both.
 */
#include "src/core/native_entry.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/resources/texture_cache.h"
#include "src/core/configuration.h"
#include "src/core/game_application.h"
#include "src/core/shared_constants.h"

namespace {
GameApplication* application = nullptr;
}

void nativeInit(int width, int height) {
    engine::Director* director = engine::Director::shared();
    if (director->getGLView() != nullptr) {
        // A lost graphics context: textures and GL state come back, nothing else is made again.
        engine::TextureCache::getInstance().reloadAllTextures();
        director->setGLDefaultValues();
        return;
    }
    auto view = std::make_unique<engine::GLView>();
    view->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    engine::log("tobrenk Width:%d Height:%d", width, height);
    devHeight = height;
    devWidth = width;
    devScaleX = static_cast<float>(width * (1.0 / 960));
    devScaleY = static_cast<float>(height * (1.0 / 640));
    // The smaller ratio lets the whole design fit: 1920 x 1080 gives 2.0 and 1.6875, so devScale
    // is 1.6875.
    devScale = devScaleY <= devScaleX ? devScaleY : devScaleX;
    view->setDesignResolutionSize(sizeDesign);
    director->setGLView(std::move(view));

    if (application == nullptr) {
        application = new GameApplication();
        // The pointer is set before start() runs, so code called from there already gets the
        // object from sharedGameApplication().
        application->start();
    }
}

GameApplication* sharedGameApplication() { return application; }

void destroyGameApplication() {
    delete application;
    application = nullptr;
}
