/*
 * Checks the pixel conversions, grey and inverted, and the cached texture variants made from them.
 * The conversion tests work on tiny images one pixel high, whose bytes can be compared directly.
 * The variant tests write a two-pixel PNG, one red and one blue, to a temporary folder and request
 * textures by path. Log lines show how often a variant was built, and cache keys show under which
 * name it is kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/resources/image.h"
#include "engine/resources/texture_cache.h"
#include "src/core/image_tools.h"
#include "temp_folder.h"

namespace {

// The width must match the data: three bytes per pixel, or four with alpha.
engine::RefPtr<engine::Image> rawImage(std::vector<unsigned char> pixels, int width, bool alpha) {
    engine::RefPtr<engine::Image> image(engine::Image::create());
    const int height = 1;
    EXPECT_TRUE(image->initWithRawData(pixels.data(), width, height, alpha));
    return image;
}

std::vector<unsigned char> pixelsOf(const engine::Image& image) {
    return {image.getData(), image.getData() + image.getDataLen()};
}

class ImageConversions : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::current().drain(); }
};

TEST_F(ImageConversions, GreyWeightsRedLeastAndSumsRedLast) {
    engine::RefPtr<engine::Image> image = rawImage({255, 0, 0, 0, 0, 255, 255, 255, 255, 128, 128, 128, 0, 255, 0}, 5, false);
    ImageTools::convertToGray(image.get());
    // Pure red gives 28, blue 76 and green 150, so red and blue are weighted the other way round
    // from the usual luma formula. White stays at 255 but 128 drops to 127, so the expected bytes
    // depend on the exact arithmetic.
    EXPECT_EQ(pixelsOf(*image), (std::vector<unsigned char>{28, 28, 28, 76, 76, 76, 255, 255, 255, 127, 127, 127, 150, 150, 150}));
}

TEST_F(ImageConversions, InversionUsesAlphaAsTheTop) {
    engine::RefPtr<engine::Image> rgba = rawImage({10, 20, 30, 255, 0, 0, 0, 0, 100, 50, 10, 128}, 3, true);
    ImageTools::convertToOpposition(rgba.get());
    // Each colour is subtracted from the pixel's alpha, and alpha stays: with alpha 128, (100, 50,
    // 10) becomes (28, 78, 118). A fully transparent black pixel stays 0 instead of turning 255.
    EXPECT_EQ(pixelsOf(*rgba), (std::vector<unsigned char>{245, 235, 225, 255, 0, 0, 0, 0, 28, 78, 118, 128}));
    engine::RefPtr<engine::Image> rgb = rawImage({10, 20, 30}, 1, false);
    ImageTools::convertToOpposition(rgb.get());
    // Without an alpha channel, 255 is the top.
    EXPECT_EQ(pixelsOf(*rgb), (std::vector<unsigned char>{245, 235, 225}));
    // A null image is accepted and ignored.
    ImageTools::convertToOpposition(nullptr);
}

TEST_F(ImageConversions, BasePathCutsAtTheFirstSuffixFound) {
    EXPECT_EQ(ImageTools::basePathOf("a.png"), "a.png");
    EXPECT_EQ(ImageTools::basePathOf("a.png_gray"), "a.png");
    EXPECT_EQ(ImageTools::basePathOf("a.png_opposition"), "a.png");
    EXPECT_EQ(ImageTools::basePathOf("a.png_color1_2_3"), "a.png");
    // One suffix is cut, and "_opposition" is looked for before "_gray", so the earlier "_gray"
    // remains.
    EXPECT_EQ(ImageTools::basePathOf("a.png_gray_opposition"), "a.png_gray");
}

class ImageVariants : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache is shared by the whole process, so it is emptied before and after each test to
        // make every variant start unbuilt.
        engine::TextureCache::purge();
        file_ = folder_.file("flag.png");
        ASSERT_TRUE(rawImage({255, 0, 0, 255, 0, 0, 255, 255}, 2, true)->saveToPNG(file_));
        engine::setLogSink([](const std::string& line, void* lines) { static_cast<std::vector<std::string>*>(lines)->push_back(line); }, &log_);
    }
    void TearDown() override {
        // The sink holds a pointer to log_, so it has to be removed before the fixture is
        // destroyed.
        engine::setLogSink(nullptr, nullptr);
        engine::TextureCache::purge();
        engine::AutoreleasePool::current().drain();
    }
    int logLinesStartingWith(const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can match nowhere but at the start, which makes this
        // a prefix test.
        for (const std::string& line : log_) n += line.rfind(prefix, 0) == 0;
        return n;
    }

    TempFolder folder_;
    std::string file_;
    std::vector<std::string> log_;
};

TEST_F(ImageVariants, AVariantIsMadeOnceWhateverNameAsksForIt) {
    engine::Texture2D* grey = ImageTools::getGrayTexture(file_);
    ASSERT_NE(grey, nullptr);
    // The name is first reduced to its base path, so asking with another variant's suffix finds
    // the same cached grey texture.
    EXPECT_EQ(ImageTools::getGrayTexture(file_ + "_opposition"), grey);
    EXPECT_EQ(engine::TextureCache::getInstance().keyForTexture(grey), file_ + "_gray");
    // One log line after two requests shows that the second came from the cache.
    EXPECT_EQ(logLinesStartingWith("grayTexture:" + file_), 1);
    EXPECT_EQ(pixelsOf(*grey->getImage()), (std::vector<unsigned char>{28, 28, 28, 255, 76, 76, 76, 255}));

    engine::Texture2D* inverted = ImageTools::getOppositionTexture(file_ + "_gray");
    ASSERT_NE(inverted, nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance().keyForTexture(inverted), file_ + "_opposition");
    EXPECT_EQ(logLinesStartingWith("Opposition:" + file_), 1);
    EXPECT_EQ(ImageTools::getTexture(file_ + "_gray"), nullptr);  // the plain image was never loaded
}

TEST_F(ImageVariants, ColourVariantsAreInvertedCopiesKeptApartByTheirNumbers) {
    engine::Texture2D* a = ImageTools::getColorTexture(file_, 1, 2, 3);
    engine::Texture2D* b = ImageTools::getColorTexture(file_, 4, 5, 6);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The three numbers are appended without separators to form the key.
    EXPECT_EQ(engine::TextureCache::getInstance().keyForTexture(a), file_ + "_color123");
    // The numbers affect the key and not the pixels: both variants are the plain inversion, red to
    // cyan and blue to yellow.
    EXPECT_EQ(pixelsOf(*a->getImage()), pixelsOf(*b->getImage()));
    EXPECT_EQ(pixelsOf(*a->getImage()), (std::vector<unsigned char>{0, 255, 255, 255, 255, 255, 0, 255}));
}

TEST_F(ImageVariants, GreyVariantsAreRebuiltFromTheirFileAfterAContextLoss) {
    engine::Texture2D* keyed = ImageTools::getGrayTexture(file_, "custom-key");
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance().textureForKey("custom-key"), keyed);
    // The file is overwritten with two blue pixels, so the first one must change from 28 to 76.
    // Unchanged pixels would mean that the reload had reused old data.
    ASSERT_TRUE(rawImage({0, 0, 255, 255, 0, 0, 255, 255}, 2, true)->saveToPNG(file_));
    engine::TextureCache::getInstance().reloadAllTextures();
    // The same texture object is still valid after the reload, with new contents and grey applied
    // again, even under a custom key.
    EXPECT_EQ(pixelsOf(*keyed->getImage()), (std::vector<unsigned char>{76, 76, 76, 255, 76, 76, 76, 255}));
}

TEST_F(ImageVariants, AMissingFileGivesNull) {
    EXPECT_EQ(ImageTools::getGrayTexture(folder_.file("none.png")), nullptr);
    EXPECT_EQ(ImageTools::getColorTexture(folder_.file("none.png"), 0, 0, 0), nullptr);
}

}  // namespace
