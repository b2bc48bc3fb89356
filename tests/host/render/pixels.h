#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/renderer.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"
#include "tests/support/ci_environment.h"

// Pixel helpers for renderer tests: surfaces are read back as RGBA images, rows top to bottom.
namespace pixels {

// The pixel at (x, y) counted from the top-left corner.
inline engine::Color4B at(const engine::Image& image, int x, int y) {
    const unsigned char* p = image.getData() + (std::size_t(y) * image.getWidth() + x) * image.bytesPerPixel();
    return {p[0], p[1], p[2], image.hasAlpha() ? p[3] : (unsigned char)255};
}

inline testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance = 2) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return testing::AssertionFailure() << "rgb(" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                           << ") is not rgb(" << int(expected.r) << "," << int(expected.g) << ","
                                           << int(expected.b) << ")";
    }
    return testing::AssertionSuccess();
}

// An upright quad from (x0, y0) to (x1, y1) in surface pixels (origin bottom left), showing the
// whole texture the right way up.
inline engine::Quad quad(float x0, float y0, float x1, float y1, engine::Color4B colour = {255, 255, 255, 255}) {
    engine::Quad q;
    q.bottomLeft = {{x0, y0}, {0, 1}, colour};
    q.bottomRight = {{x1, y0}, {1, 1}, colour};
    q.topLeft = {{x0, y1}, {0, 0}, colour};
    q.topRight = {{x1, y1}, {1, 0}, colour};
    return q;
}

inline void solid(engine::Renderer& r, float x0, float y0, float x1, float y1, engine::Color4B colour) {
    const engine::Point corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    r.drawSolidRect(corners, colour);
}

// A texture of w x h RGBA pixels filled by colourAt(x, y), (0, 0) at the top left. Autoreleased.
template <class F>
engine::Texture2D* makeTexture(int w, int h, F colourAt) {
    std::string data(std::size_t(w) * h * 4, '\0');
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = colourAt(x, y);
            char* p = data.data() + (std::size_t(y) * w + x) * 4;
            p[0] = char(c.r), p[1] = char(c.g), p[2] = char(c.b), p[3] = char(c.a);
        }
    }
    engine::Image* image = engine::Image::create();
    image->initWithRawData(reinterpret_cast<const unsigned char*>(data.data()), w, h, true);
    return engine::Texture2D::createWithImage(image);
}

// Compares a frame with an expected PNG: every channel within `tolerance`, except at most
// `allowedOff` pixels (edges antialias a little differently from one SDL build to the next).
// With RQ_UPDATE_SCREENSHOTS set the frame becomes the expected image instead, except on CI,
// where a rewrite would pass whatever was drawn.
inline testing::AssertionResult matchesExpected(const engine::Image& frame, const std::string& expectedPath,
                                                int tolerance, double allowedOffShare) {
    if (std::getenv("RQ_UPDATE_SCREENSHOTS")) {
        if (rqtest::onCi()) {
            return testing::AssertionFailure() << "RQ_UPDATE_SCREENSHOTS is refused on CI: " << expectedPath
                                               << " stays as it is";
        }
        frame.saveToPNG(expectedPath);
        return testing::AssertionSuccess() << "written";
    }
    engine::RefPtr<engine::Image> expected(engine::Image::create());
    if (!expected->initWithImageFile(expectedPath)) {
        return testing::AssertionFailure() << "no expected image " << expectedPath;
    }
    if (expected->getWidth() != frame.getWidth() || expected->getHeight() != frame.getHeight()) {
        return testing::AssertionFailure() << "frame is " << frame.getWidth() << "x" << frame.getHeight()
                                           << ", expected " << expected->getWidth() << "x" << expected->getHeight();
    }
    int off = 0;
    for (int y = 0; y < frame.getHeight(); ++y) {
        for (int x = 0; x < frame.getWidth(); ++x) {
            if (!near(at(frame, x, y), at(*expected, x, y), tolerance)) ++off;
        }
    }
    const int allowed = int(allowedOffShare * frame.getWidth() * frame.getHeight());
    if (off > allowed) {
        const std::string actualPath = testing::TempDir() + "actual_" +
                                       expectedPath.substr(expectedPath.find_last_of('/') + 1);
        frame.saveToPNG(actualPath);
        return testing::AssertionFailure() << off << " pixels differ (at most " << allowed << " may); the frame is in "
                                           << actualPath;
    }
    return testing::AssertionSuccess();
}

}  // namespace pixels
