// The SDL2 renderer drawing offscreen (no window, no video driver), read back pixel by pixel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/render/sdl/sdl_renderer.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"
#include "engine/resources/texture_cache.h"
#include "tests/host/render/pixels.h"

namespace {

using engine::Color4B;
using engine::Point;
using pixels::at;
using pixels::near;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

using pixels::quad;
using pixels::solid;

// A fresh folder as the asset root for the test's life; the previous root comes back after it.
struct TemporaryAssetRoot {
    explicit TemporaryAssetRoot(const std::string& prefix)
        : folder(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))),
          previousRoot(engine::FileUtils::getInstance().getAssetRoot()) {
        std::filesystem::create_directories(folder);
        engine::FileUtils::getInstance().setAssetRoot(folder.string() + "/");
    }
    ~TemporaryAssetRoot() {
        engine::FileUtils::getInstance().setAssetRoot(previousRoot);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::string previousRoot;
};

class SdlRendererOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = engine::SdlRenderer::createOffscreen(16, 8);
        ASSERT_NE(renderer, nullptr);
        renderer->beginFrame({16, 8});
    }
    void TearDown() override { engine::AutoreleasePool::current().drain(); }

    engine::RefPtr<engine::Image> frame() {
        renderer->endFrame();
        engine::RefPtr<engine::Image> image = renderer->readPixels();
        EXPECT_TRUE(image);
        return image;
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(SdlRendererOffscreen, SolidRectanglesLandWithTheOriginAtTheBottomLeft) {
    solid(*renderer, 0, 0, 4, 2, kRed);  // the bottom-left corner of the surface
    auto image = frame();
    EXPECT_EQ(image->getWidth(), 16);
    EXPECT_EQ(image->getHeight(), 8);
    EXPECT_TRUE(near(at(*image, 0, 7), kRed));
    EXPECT_TRUE(near(at(*image, 3, 6), kRed));
    EXPECT_TRUE(near(at(*image, 4, 7), kBlack)) << "right of the rectangle";
    EXPECT_TRUE(near(at(*image, 0, 5), kBlack)) << "above the rectangle";
    EXPECT_TRUE(near(at(*image, 0, 0), kBlack)) << "the top row is cleared";
}

TEST_F(SdlRendererOffscreen, AlphaBlendsOverWhatIsThere) {
    solid(*renderer, 0, 0, 16, 8, kBlue);
    solid(*renderer, 0, 0, 8, 8, {255, 0, 0, 128});  // half-transparent red on the left
    solid(*renderer, 8, 0, 16, 8, {255, 0, 0, 0});   // fully transparent: nothing
    auto image = frame();
    EXPECT_TRUE(near(at(*image, 2, 4), {128, 0, 127, 255}, 3));
    EXPECT_TRUE(near(at(*image, 12, 4), kBlue));
}

TEST_F(SdlRendererOffscreen, TexturesSampleWithFlipsAndVertexColoursMultiplyIn) {
    // 2 x 2: red, green on top; blue, white below. Nearest sampling keeps the cells sharp.
    engine::Texture2D* texture = pixels::makeTexture(2, 2, [](int x, int y) {
        return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kWhite);
    });
    texture->setAliasTexParameters();
    renderer->drawQuad(texture, quad(0, 0, 4, 4));  // upright, at the bottom left
    engine::Quad flipped = quad(4, 0, 8, 4);        // flipped in x: texture u runs backwards
    std::swap(flipped.bottomLeft.texCoord, flipped.bottomRight.texCoord);
    std::swap(flipped.topLeft.texCoord, flipped.topRight.texCoord);
    renderer->drawQuad(texture, flipped);
    renderer->drawQuad(texture, quad(8, 0, 12, 4, {255, 255, 255, 255}));
    renderer->drawQuad(texture, quad(12, 0, 16, 4, {255, 0, 0, 255}));  // tinted red
    auto image = frame();
    // Surface rows 4..7 from the top are the quads; the texture's top row shows at row 4 and 5.
    EXPECT_TRUE(near(at(*image, 0, 4), kRed));
    EXPECT_TRUE(near(at(*image, 3, 4), kGreen));
    EXPECT_TRUE(near(at(*image, 0, 7), kBlue));
    EXPECT_TRUE(near(at(*image, 3, 7), kWhite));
    EXPECT_TRUE(near(at(*image, 4, 4), kGreen)) << "flipped";
    EXPECT_TRUE(near(at(*image, 7, 4), kRed)) << "flipped";
    EXPECT_TRUE(near(at(*image, 15, 7), kRed)) << "white times the red tint";
    EXPECT_TRUE(near(at(*image, 12, 4), kRed)) << "red times red";
    EXPECT_TRUE(near(at(*image, 15, 4), kBlack)) << "green times the red tint";
}

TEST_F(SdlRendererOffscreen, ARotatedQuadKeepsItsCorners) {
    // A diamond: the quad's corners at the middle of each edge of an 8 x 8 square.
    engine::Quad diamond;
    diamond.bottomLeft = {{4, 0}, {0, 1}, kGreen};
    diamond.bottomRight = {{8, 4}, {1, 1}, kGreen};
    diamond.topLeft = {{0, 4}, {0, 0}, kGreen};
    diamond.topRight = {{4, 8}, {1, 0}, kGreen};
    renderer->drawQuad(nullptr, diamond);
    auto image = frame();
    EXPECT_TRUE(near(at(*image, 4, 4), kGreen)) << "centre";
    EXPECT_TRUE(near(at(*image, 0, 0), kBlack)) << "corner outside the diamond";
    EXPECT_TRUE(near(at(*image, 7, 7), kBlack)) << "corner outside the diamond";
}

TEST_F(SdlRendererOffscreen, TheScissorBoxClipsWhileEnabled) {
    renderer->setScissorBox(0, 0, 4, 4);
    renderer->enableScissor();
    solid(*renderer, 0, 0, 16, 8, kRed);
    renderer->disableScissor();
    solid(*renderer, 12, 0, 16, 8, kBlue);
    renderer->enableScissor();
    renderer->setScissorBox(8, 4, 0, 4);  // an empty box draws nothing
    solid(*renderer, 0, 0, 16, 8, kWhite);
    renderer->setScissorBox(8, 4, -1, 4);  // refused: the empty box stays
    solid(*renderer, 0, 0, 16, 8, kWhite);
    renderer->disableScissor();
    auto image = frame();
    EXPECT_TRUE(near(at(*image, 0, 7), kRed));
    EXPECT_TRUE(near(at(*image, 3, 4), kRed));
    EXPECT_TRUE(near(at(*image, 4, 7), kBlack)) << "right of the box";
    EXPECT_TRUE(near(at(*image, 0, 3), kBlack)) << "above the box";
    EXPECT_TRUE(near(at(*image, 13, 0), kBlue)) << "drawn after the test was turned off";
}

// Fades over frames whose pictures move. A fade of alpha 102 leaves 153 / 255 of each channel and
// adds 102 / 255 of its colour: drawn pixels are darkened (or tinted) so, and black ones stay black
// under a black fade, also where an earlier frame drew; a red fade reddens the black as well.
TEST_F(SdlRendererOffscreen, AFadeDarkensWhatIsDrawnAndLeavesTheRestBlack) {
    constexpr Color4B kBlackFade{0, 0, 0, 102}, kRedFade{255, 0, 0, 102};
    struct Frame {
        const char* what;
        float left, right;  // a white box across the surface's height, from left to right
        bool cover;         // a cover of the whole surface in (10, 90, 30) first
        int scissorLeft;    // the fade inside a scissor box from here to the right edge; -1: none
        Color4B fade;
        Color4B box, rest;  // what the fade leaves on the box and elsewhere
    };
    const Frame frames[] = {
        {"a box on the left", 1, 4, false, -1, kBlackFade, {153, 153, 153, 255}, kBlack},
        {"the box moved right", 10, 13, false, -1, kBlackFade, {153, 153, 153, 255}, kBlack},
        {"the box moved back", 1, 4, false, -1, kBlackFade, {153, 153, 153, 255}, kBlack},
        {"over a cover", 5, 8, true, -1, kBlackFade, {153, 153, 153, 255}, {6, 54, 18, 255}},
        {"on black again", 10, 13, false, -1, kBlackFade, {153, 153, 153, 255}, kBlack},
        {"the fade only right of x 11", 9, 13, false, 11, kBlackFade, {153, 153, 153, 255}, kBlack},
        {"a red fade", 1, 4, false, -1, kRedFade, {255, 153, 153, 255}, {102, 0, 0, 255}},
        {"black under a black fade after the red one", 10, 13, false, -1, kBlackFade, {153, 153, 153, 255}, kBlack},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        renderer->beginFrame({16, 8});
        if (f.cover) solid(*renderer, 0, 0, 16, 8, {10, 90, 30, 255});
        solid(*renderer, f.left, 0, f.right, 8, kWhite);
        if (f.scissorLeft >= 0) {
            renderer->setScissorBox(f.scissorLeft, 0, 16 - f.scissorLeft, 8);
            renderer->enableScissor();
        }
        solid(*renderer, 0, 0, 16, 8, f.fade);
        renderer->disableScissor();
        auto image = frame();
        for (int x = 0; x < 16; ++x) {
            const bool box = x >= int(f.left) && x < int(f.right);
            const bool faded = f.scissorLeft < 0 || x >= f.scissorLeft;
            const Color4B expected = box ? (faded ? f.box : kWhite) : f.rest;
            for (int y : {0, 7}) {
                const Color4B p = at(*image, x, y);
                EXPECT_TRUE(p.r == expected.r && p.g == expected.g && p.b == expected.b && p.a == expected.a)
                    << "at " << x << "," << y << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b) << ","
                    << int(p.a);
            }
        }
    }
}

TEST_F(SdlRendererOffscreen, ChangedPixelsAreUploadedAgain) {
    engine::RefPtr<engine::Texture2D> texture(pixels::makeTexture(1, 1, [](int, int) { return kRed; }));
    renderer->drawQuad(texture.get(), quad(0, 0, 8, 8));
    auto first = frame();
    EXPECT_TRUE(near(at(*first, 2, 2), kRed));

    auto* image = const_cast<engine::Image*>(texture->getImage());
    image->getData()[0] = 0;
    image->getData()[2] = 255;  // now blue
    texture->invalidateUpload();
    renderer->beginFrame({16, 8});
    renderer->drawQuad(texture.get(), quad(0, 0, 8, 8));
    auto second = frame();
    EXPECT_TRUE(near(at(*second, 2, 2), kBlue));
}

TEST_F(SdlRendererOffscreen, ADeviceResetUploadsEveryTextureAgain) {
    engine::RefPtr<engine::Texture2D> texture(pixels::makeTexture(1, 1, [](int, int) { return kRed; }));
    renderer->drawQuad(texture.get(), quad(0, 0, 8, 8));
    const void* before = texture->rendererData().get();
    renderer->drawQuad(texture.get(), quad(8, 0, 16, 8));
    EXPECT_EQ(texture->rendererData().get(), before) << "kept while nothing changed";
    renderer->deviceReset();
    renderer->drawQuad(texture.get(), quad(0, 0, 8, 8));
    EXPECT_NE(texture->rendererData().get(), before);
    auto image = frame();
    EXPECT_TRUE(near(at(*image, 2, 2), kRed));
}

// A picture of a file: once drawn, the renderer's copy is its only one; after a lost context it is
// decoded again from the file, and a file gone by then leaves the copy it had.
TEST_F(SdlRendererOffscreen, AFilePictureKeepsOneCopyAndIsDecodedAgainAfterALostContext) {
    const TemporaryAssetRoot assets("rq-one-copy-");
    const std::filesystem::path& folder = assets.folder;
    const unsigned char red[4 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    engine::RefPtr<engine::Image> picture(engine::Image::create());
    ASSERT_TRUE(picture->initWithRawData(red, 2, 2, true));
    ASSERT_TRUE(picture->saveToPNG((folder / "red.png").string()));

    engine::TextureCache& cache = engine::TextureCache::getInstance();
    engine::Texture2D* texture = cache.addImage("red.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->getImage(), nullptr) << "kept until a renderer has it";
    renderer->drawQuad(texture, quad(0, 0, 8, 8));
    EXPECT_EQ(texture->getImage(), nullptr) << "the renderer's copy is the only one";
    EXPECT_EQ(texture->getPixelsWide(), 2);

    renderer->deviceReset();
    renderer->drawQuad(texture, quad(8, 0, 16, 8));
    auto afterReset = frame();
    EXPECT_TRUE(near(at(*afterReset, 2, 2), kRed));
    EXPECT_TRUE(near(at(*afterReset, 12, 2), kRed)) << "decoded again from the file";
    EXPECT_EQ(texture->getImage(), nullptr);

    std::filesystem::remove(folder / "red.png");
    cache.reloadAllTextures();
    renderer->beginFrame({16, 8});
    renderer->drawQuad(texture, quad(0, 0, 16, 8));
    auto afterReload = frame();
    EXPECT_TRUE(near(at(*afterReload, 12, 2), kRed)) << "the file is gone: the old pixels stay";

    cache.removeTexture(texture);
}

// A file picture nothing else holds becomes the renderer's texels where it lies; one still held
// elsewhere is copied and stays as it was. Either way the texels are those of a plain copy.
TEST_F(SdlRendererOffscreen, PicturesHandedOverDrawAsCopiedOnes) {
    const TemporaryAssetRoot assets("rq-handed-over-");
    const std::filesystem::path& folder = assets.folder;
    // Every channel different, opaque, translucent and clear.
    const Color4B colours[4] = {{200, 100, 50, 255}, {10, 220, 130, 255}, {240, 20, 90, 128}, {90, 60, 30, 0}};
    auto colourAt = [&](int x, int) { return colours[x]; };
    engine::RefPtr<engine::Texture2D> copied(pixels::makeTexture(4, 1, colourAt));
    ASSERT_TRUE(copied->getImage()->saveToPNG((folder / "four.png").string()));
    engine::RefPtr<engine::Image> held = engine::adopt(new engine::Image());
    ASSERT_TRUE(held->initWithImageFile("four.png"));
    const std::string heldBytes(reinterpret_cast<const char*>(held->getData()), held->getDataLen());

    engine::TextureCache& cache = engine::TextureCache::getInstance();
    engine::RefPtr<engine::Texture2D> fromFile(cache.addImage("four.png"));
    engine::RefPtr<engine::Texture2D> shared(engine::Texture2D::createAdoptingImage(held));
    shared->setDecoder([held] { return held; });
    const struct {
        const char* what;
        engine::Texture2D* texture;
    } cases[] = {{"copied", copied.get()}, {"handed over", fromFile.get()}, {"still held elsewhere", shared.get()}};

    std::string expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->beginFrame({16, 8});
        solid(*renderer, 0, 0, 16, 8, {20, 40, 60, 255});
        renderer->drawQuad(c.texture, quad(0, 0, 4, 1));
        auto image = frame();
        const std::string row(reinterpret_cast<const char*>(image->getData()) + 7 * 16 * 4, 4 * 4);
        if (expected.empty()) {
            expected = row;
            EXPECT_TRUE(near(at(*image, 0, 7), colours[0]));
            EXPECT_TRUE(near(at(*image, 1, 7), colours[1]));
            EXPECT_TRUE(near(at(*image, 3, 7), {20, 40, 60, 255})) << "a clear texel leaves what was beneath";
        }
        EXPECT_EQ(row, expected);
    }
    EXPECT_EQ(fromFile->getImage(), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(held->getData()), held->getDataLen()), heldBytes)
        << "a picture still held elsewhere is not changed";

    cache.removeTexture(fromFile.get());
}

TEST_F(SdlRendererOffscreen, ATextureMayOutliveItsRendererAndMoveToAnother) {
    engine::RefPtr<engine::Texture2D> texture(pixels::makeTexture(1, 1, [](int, int) { return kGreen; }));
    renderer->drawQuad(texture.get(), quad(0, 0, 8, 8));
    renderer->endFrame();
    renderer.reset();  // the upload hanging on the texture must not free into the dead renderer

    auto other = engine::SdlRenderer::createOffscreen(4, 4);
    other->beginFrame({4, 4});
    other->drawQuad(texture.get(), quad(0, 0, 4, 4));
    other->endFrame();
    auto image = other->readPixels();
    EXPECT_TRUE(near(at(*image, 1, 1), kGreen));
    texture.reset();  // freed while its renderer lives
}

TEST_F(SdlRendererOffscreen, ACaptureIsTakenAtTheEndOfTheRequestedFrame) {
    EXPECT_FALSE(renderer->takeCapture());
    solid(*renderer, 0, 0, 16, 8, kRed);
    renderer->requestCapture();
    renderer->endFrame();
    renderer->beginFrame({16, 8});
    solid(*renderer, 0, 0, 16, 8, kBlue);
    renderer->endFrame();
    auto capture = renderer->takeCapture();
    ASSERT_TRUE(capture);
    EXPECT_TRUE(near(at(*capture, 5, 5), kRed));
    EXPECT_FALSE(renderer->takeCapture()) << "taken once";
}

// The same draws through the renderer's own pixel paths and through SDL's alone: upright fills
// (opaque, translucent, between pixels, partly off the surface), texels shown one to a pixel
// (tinted, faded, mirrored either way, partly off the surface, opaque), turned, skewed and scaled
// quads (upright ones smoothed or sharp, inside, across and beyond the edges), and the scissor box.
engine::RefPtr<engine::Image> drawMixedScene(bool direct) {
    auto renderer = engine::SdlRenderer::createOffscreen(40, 24);
    renderer->setDirectDrawing(direct);
    // 7 x 5 texels of every alpha from clear to opaque and a colour that changes along both axes.
    engine::Texture2D* texture = pixels::makeTexture(7, 5, [](int x, int y) {
        return Color4B{(unsigned char)(30 * x), (unsigned char)(200 - 40 * y), 90, (unsigned char)(x * 255 / 6)};
    });
    auto texels = [](float x, float y, bool mirrorX, bool mirrorY, Color4B tint) {
        engine::Quad q = quad(x, y, x + 7, y + 5, tint);
        if (mirrorX) {
            std::swap(q.bottomLeft.texCoord, q.bottomRight.texCoord);
            std::swap(q.topLeft.texCoord, q.topRight.texCoord);
        }
        if (mirrorY) {
            std::swap(q.bottomLeft.texCoord, q.topLeft.texCoord);
            std::swap(q.bottomRight.texCoord, q.topRight.texCoord);
        }
        return q;
    };
    renderer->beginFrame({40, 24});
    solid(*renderer, 2.5f, 1.2f, 30.7f, 20.9f, kBlue);
    solid(*renderer, -3.4f, -2, 12.6f, 10.5f, {255, 0, 0, 100});
    renderer->drawQuad(texture, texels(5.5f, 3, false, false, {200, 255, 100, 180}));
    renderer->drawQuad(texture, texels(20, 10, true, false, kWhite));
    renderer->drawQuad(texture, texels(25, 2, false, true, kWhite));
    renderer->drawQuad(texture, texels(36, 20.5f, true, true, {255, 255, 255, 90}));
    renderer->drawQuad(texture, texels(-3, -2, false, false, kWhite));
    // Turned, skewed and scaled: drawn as two triangles each.
    engine::Quad turned;
    turned.bottomLeft = {{14.3f, 0.6f}, {0, 1}, {255, 255, 255, 255}};
    turned.bottomRight = {{27.8f, 5.1f}, {1, 1}, {255, 255, 255, 255}};
    turned.topLeft = {{9.9f, 13.2f}, {0, 0}, {255, 255, 255, 255}};
    turned.topRight = {{23.4f, 17.7f}, {1, 0}, {255, 255, 255, 255}};
    renderer->drawQuad(texture, turned);
    engine::Quad skewed = turned;
    for (engine::QuadVertex* corner : {&skewed.bottomLeft, &skewed.bottomRight, &skewed.topLeft, &skewed.topRight}) {
        corner->position.x += corner->position.y * 0.7f - 6;
        corner->color = {120, 200, 255, 170};
    }
    renderer->drawQuad(texture, skewed);
    // Upright and scaled (down as the hub's banners are, and up, faded and tinted, partly off the
    // surface), smoothed and sharp; an opaque picture shown as it is, either way round.
    renderer->drawQuad(texture, quad(2.3f, 14.6f, 7.2f, 18.1f));
    renderer->drawQuad(texture, quad(9.5f, 15.2f, 20.7f, 23.2f, {255, 230, 200, 200}));
    renderer->drawQuad(texture, quad(34.6f, -2.2f, 43.7f, 4.2f));
    engine::Texture2D* sharp = pixels::makeTexture(4, 3, [](int x, int y) {
        return Color4B{(unsigned char)(60 * x), 120, (unsigned char)(100 * y), (unsigned char)(90 + 50 * x)};
    });
    sharp->setAliasTexParameters();
    renderer->drawQuad(sharp, quad(27.2f, 17.4f, 37.9f, 23.6f));
    engine::Texture2D* opaque = pixels::makeTexture(3, 3, [](int x, int y) {
        return Color4B{(unsigned char)(80 * x), (unsigned char)(70 * y), 200, 255};
    });
    renderer->drawQuad(opaque, quad(30, 12, 33, 15));
    renderer->drawQuad(opaque, texels(-1, 19, true, false, kWhite));  // 7 x 5 of its 3 x 3: scaled, mirrored
    engine::Quad backwards = quad(12, 1, 15, 4);
    std::swap(backwards.bottomLeft.texCoord, backwards.bottomRight.texCoord);
    std::swap(backwards.topLeft.texCoord, backwards.topRight.texCoord);
    renderer->drawQuad(opaque, backwards);
    const Point diamond[4] = {{33, 1}, {39.5f, 8}, {27, 7.5f}, {33.5f, 15}};
    renderer->drawSolidRect(diamond, {250, 250, 0, 255});
    const Point leaning[4] = {{1, 14}, {9, 15}, {-2, 23}, {6, 24}};
    renderer->drawSolidRect(leaning, {0, 250, 250, 255});
    renderer->setScissorBox(4, 4, 20, 12);
    renderer->enableScissor();
    renderer->drawQuad(texture, texels(1, 2, false, false, kWhite));
    renderer->drawQuad(texture, quad(6.4f, 5.3f, 11.3f, 8.8f));     // scaled, inside the box
    renderer->drawQuad(texture, quad(20.5f, 12.2f, 31.7f, 20.2f));  // scaled, across its edge
    solid(*renderer, 18, 6, 30, 30, {0, 255, 0, 140});
    renderer->drawQuad(texture, turned);
    renderer->disableScissor();
    renderer->endFrame();
    return renderer->readPixels();
}

TEST(SdlRendererDirectDrawing, DrawsWhatSdlsOwnPathsDraw) {
    auto direct = drawMixedScene(true);
    auto viaSdl = drawMixedScene(false);
    ASSERT_TRUE(direct && viaSdl);
    int differing = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            const testing::AssertionResult same = near(at(*direct, x, y), at(*viaSdl, x, y), 2);
            EXPECT_TRUE(same) << "at " << x << "," << y;
            differing += same ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(near(at(*direct, 28, 12), kBlue)) << "the scene was drawn";
    engine::AutoreleasePool::current().drain();  // the textures
}

// Wide draws through both paths: rows longer than the direct paths' vectors and chunks, which a
// small scene never reaches, over texels in runs of clear, opaque and translucent.
TEST(SdlRendererDirectDrawing, WideDrawsMatchSdlsOwnPaths) {
    struct Case {
        const char* name;
        int textureWidth, textureHeight;
        Point bottomLeft, bottomRight, topLeft, topRight;
        Color4B tint;
    };
    const Case cases[] = {
        {"a turned quad wider than a chunk of texels", 61, 7, {5.3f, 3.1f}, {630.2f, 14.6f}, {4.6f, 36.2f},
         {629.5f, 47.7f}, {255, 255, 255, 210}},
        {"a picture scaled up across the surface", 67, 9, {3.3f, 2.2f}, {631.7f, 2.2f}, {3.3f, 40.6f},
         {631.7f, 40.6f}, kWhite},
        {"a tinted picture scaled up", 67, 9, {1.5f, 6.7f}, {537.2f, 6.7f}, {1.5f, 30.1f}, {537.2f, 30.1f},
         {200, 230, 255, 160}},
        {"a picture scaled down", 301, 21, {10.4f, 5.5f}, {221.9f, 5.5f}, {10.4f, 20.3f}, {221.9f, 20.3f}, kWhite},
    };
    for (const Case& c : cases) {
        auto draw = [&](bool direct) {
            auto renderer = engine::SdlRenderer::createOffscreen(640, 48);
            renderer->setDirectDrawing(direct);
            engine::Texture2D* texture = pixels::makeTexture(c.textureWidth, c.textureHeight, [](int x, int y) {
                const int run = (x + 2 * y) % 9;
                const unsigned char alpha = run < 3 ? 0 : run < 6 ? 255 : (unsigned char)(40 * run - 150);
                return Color4B{(unsigned char)(7 * x), (unsigned char)(250 - 11 * y), (unsigned char)(3 * x + y), alpha};
            });
            engine::Quad q = quad(0, 0, 1, 1, c.tint);
            q.bottomLeft.position = c.bottomLeft;
            q.bottomRight.position = c.bottomRight;
            q.topLeft.position = c.topLeft;
            q.topRight.position = c.topRight;
            renderer->beginFrame({640, 48});
            solid(*renderer, 0, 0, 640, 48, {40, 90, 160, 255});
            renderer->drawQuad(texture, q);
            renderer->endFrame();
            return renderer->readPixels();
        };
        auto direct = draw(true);
        auto viaSdl = draw(false);
        ASSERT_TRUE(direct && viaSdl) << c.name;
        int differing = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 640; ++x) {
                const testing::AssertionResult same = near(at(*direct, x, y), at(*viaSdl, x, y), 2);
                if (!same && ++differing <= 3) ADD_FAILURE() << c.name << " at " << x << "," << y << ": " << same.message();
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
        engine::AutoreleasePool::current().drain();
    }
}

TEST_F(SdlRendererOffscreen, TheClearIsSkippedOnlyUnderAnOpaqueCoverOfTheWholeSurface) {
    solid(*renderer, 0, 0, 16, 8, kRed);
    auto first = frame();
    EXPECT_TRUE(near(at(*first, 8, 4), kRed));

    renderer->beginFrame({16, 8});
    solid(*renderer, 0, 0, 4, 4, {0, 0, 255, 255});  // covers a corner only: the rest is cleared
    auto corner = frame();
    EXPECT_TRUE(near(at(*corner, 1, 6), kBlue));
    EXPECT_TRUE(near(at(*corner, 8, 4), kBlack));

    renderer->beginFrame({16, 8});
    solid(*renderer, 0, 0, 16, 8, kGreen);
    renderer->beginFrame({16, 8});
    solid(*renderer, 0, 0, 16, 8, {255, 255, 255, 128});  // translucent: blends over the clear
    auto translucent = frame();
    EXPECT_TRUE(near(at(*translucent, 8, 4), {128, 128, 128, 255}, 3));

    renderer->beginFrame({16, 8});
    solid(*renderer, 0, 0, 16, 8, kGreen);
    renderer->beginFrame({16, 8});
    renderer->setScissorBox(0, 0, 8, 8);
    renderer->enableScissor();
    solid(*renderer, 0, 0, 16, 8, kRed);  // the whole surface, but only the box is drawn
    renderer->disableScissor();
    auto boxed = frame();
    EXPECT_TRUE(near(at(*boxed, 2, 4), kRed));
    EXPECT_TRUE(near(at(*boxed, 12, 4), kBlack)) << "outside the box the clear still happened";

    renderer->beginFrame({16, 8});
    EXPECT_TRUE(near(at(*renderer->readPixels(), 2, 4), kBlack)) << "a frame read before any draw is cleared";
}

TEST(SdlRendererCreation, AnEmptyOffscreenSurfaceIsRefused) {
    EXPECT_EQ(engine::SdlRenderer::createOffscreen(0, 10), nullptr);
    EXPECT_EQ(engine::SdlRenderer::createOffscreen(10, -1), nullptr);
}

}  // namespace

// A picture without alpha is held at three bytes a texel offscreen and widened as it is read; it
// must draw exactly as the same texels held with an opaque alpha do, through every path: copied
// (as it is, tinted, mirrored, partly off the surface, wider than a chunk), stretched (smoothed and
// sharp, up and down, tinted), turned, and scaled under a scissor box (SDL's own path).
TEST(SdlRendererDirectDrawing, APictureWithoutAlphaDrawsAsItsOpaqueTwinDoes) {
    struct Case {
        const char* name;
        int textureWidth, textureHeight;
        Point bottomLeft, topRight;
        Color4B tint;
        bool mirrorX = false, mirrorY = false, sharp = false, turned = false, scissored = false;
        float partLeft = 0, partTop = 0, partRight = 1, partBottom = 1;  // texture coordinates shown
    };
    const Case cases[] = {
        {"copied as it is", 61, 9, {5, 3}, {66, 12}, kWhite},
        {"copied partly off the surface", 61, 9, {-7, -4}, {54, 5}, kWhite},
        {"copied tinted", 61, 9, {5, 3}, {66, 12}, {200, 120, 255, 255}},
        {"copied faded and mirrored upside down", 61, 9, {5, 3}, {66, 12}, {255, 255, 255, 130}, false, true},
        {"copied mirrored", 301, 9, {11, 20}, {312, 29}, kWhite, true},
        {"copied mirrored and tinted, wider than a chunk", 301, 9, {11, 20}, {312, 29}, {90, 255, 200, 220}, true},
        {"stretched up, smoothed", 23, 5, {3.3f, 2.2f}, {631.7f, 40.6f}, kWhite},
        {"stretched down, smoothed and tinted", 301, 21, {10.4f, 5.5f}, {221.9f, 20.3f}, {255, 200, 230, 170}},
        {"stretched up, sharp", 23, 5, {1.5f, 6.7f}, {537.2f, 30.1f}, kWhite, false, false, true},
        {"turned", 61, 9, {5.3f, 3.1f}, {300.5f, 40.7f}, {255, 255, 255, 210}, false, false, false, true},
        {"scaled under a scissor box", 23, 5, {3.3f, 2.2f}, {400.7f, 40.6f}, kWhite, false, false, false, false, true},
        {"a part of an atlas, copied partly off the surface", 64, 8, {-5, 3}, {27, 7}, kWhite, false, false, false,
         false, false, 0.25f, 0.25f, 0.75f, 0.75f},
        {"a part of an atlas, copied mirrored and tinted", 64, 8, {5, 3}, {37, 7}, {255, 180, 90, 200}, true, false,
         false, false, false, 0.25f, 0.25f, 0.75f, 0.75f},
        {"a part of an atlas, stretched", 64, 8, {5.5f, 3.2f}, {160.3f, 30.7f}, kWhite, false, false, false, false,
         false, 0.25f, 0.25f, 0.75f, 0.75f},
    };
    auto colourAt = [](int x, int y) {
        return Color4B{(unsigned char)(7 * x + y), (unsigned char)(250 - 11 * y), (unsigned char)(3 * x * y), 255};
    };
    for (const Case& c : cases) {
        auto draw = [&](bool withAlpha) {
            auto renderer = engine::SdlRenderer::createOffscreen(640, 48);
            engine::Texture2D* texture = nullptr;
            if (withAlpha) {
                texture = pixels::makeTexture(c.textureWidth, c.textureHeight, colourAt);
            } else {
                std::vector<unsigned char> rgb;
                for (int y = 0; y < c.textureHeight; ++y) {
                    for (int x = 0; x < c.textureWidth; ++x) {
                        const Color4B colour = colourAt(x, y);
                        rgb.insert(rgb.end(), {colour.r, colour.g, colour.b});
                    }
                }
                engine::Image* image = engine::Image::create();
                EXPECT_TRUE(image->initWithRawData(rgb.data(), c.textureWidth, c.textureHeight, false));
                texture = engine::Texture2D::createWithImage(image);
            }
            if (c.sharp) texture->setAliasTexParameters();
            engine::Quad q = quad(c.bottomLeft.x, c.bottomLeft.y, c.topRight.x, c.topRight.y, c.tint);
            q.bottomLeft.texCoord = {c.partLeft, c.partBottom};
            q.bottomRight.texCoord = {c.partRight, c.partBottom};
            q.topLeft.texCoord = {c.partLeft, c.partTop};
            q.topRight.texCoord = {c.partRight, c.partTop};
            if (c.mirrorX) {
                std::swap(q.bottomLeft.texCoord, q.bottomRight.texCoord);
                std::swap(q.topLeft.texCoord, q.topRight.texCoord);
            }
            if (c.mirrorY) {
                std::swap(q.bottomLeft.texCoord, q.topLeft.texCoord);
                std::swap(q.bottomRight.texCoord, q.topRight.texCoord);
            }
            if (c.turned) {
                q.bottomRight.position.y += 9.4f;
                q.topLeft.position.x += 4.2f;
            }
            renderer->beginFrame({640, 48});
            solid(*renderer, 0, 0, 640, 48, {40, 90, 160, 255});
            if (c.scissored) {
                renderer->setScissorBox(20, 6, 300, 30);
                renderer->enableScissor();
            }
            renderer->drawQuad(texture, q);
            renderer->disableScissor();
            renderer->endFrame();
            // The next frame draws it again as it is, held as it is now (widened, for some).
            auto first = renderer->readPixels();
            renderer->beginFrame({640, 48});
            solid(*renderer, 0, 0, 640, 48, {40, 90, 160, 255});
            renderer->drawQuad(texture, quad(20, 30, 20 + float(c.textureWidth), 30 + float(c.textureHeight)));
            renderer->endFrame();
            return std::make_pair(first, renderer->readPixels());
        };
        auto [packed, packedAgain] = draw(false);
        auto [opaque, opaqueAgain] = draw(true);
        ASSERT_TRUE(packed && packedAgain && opaque && opaqueAgain) << c.name;
        auto differing = [](const engine::Image& a, const engine::Image& b) {
            int count = 0;
            for (std::size_t i = 0; i < a.getDataLen(); i += 4) {
                count += std::memcmp(a.getData() + i, b.getData() + i, 4) != 0 ? 1 : 0;
            }
            return count;
        };
        EXPECT_EQ(differing(*packed, *opaque), 0) << c.name;
        EXPECT_EQ(differing(*packedAgain, *opaqueAgain), 0) << c.name << ", drawn again";
        int drawn = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 640; ++x) drawn += near(at(*packed, x, y), {40, 90, 160, 255}, 0) ? 0 : 1;
        }
        EXPECT_GT(drawn, 100) << c.name << ": the picture was drawn";
        engine::AutoreleasePool::current().drain();
    }
}
