#include "engine/resources/image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "tests/engine/resources/log_capture.h"

namespace {

using engine::Image;

const std::string kFixtures = std::string(RQ_TEST_FIXTURES) + "/engine/resources/";

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override { engine::AutoreleasePool::push(); }
    void TearDown() override { engine::AutoreleasePool::pop(); }
};

std::vector<int> pixels(const Image& image) {
    return {image.getData(), image.getData() + image.getDataLen()};
}

TEST_F(ImageTest, DecodesPngWithAndWithoutAlpha) {
    Image* rgba = Image::create();
    ASSERT_TRUE(rgba->initWithImageFile(kFixtures + "rgba_2x2.png"));
    EXPECT_EQ(rgba->getWidth(), 2);
    EXPECT_EQ(rgba->getHeight(), 2);
    EXPECT_TRUE(rgba->hasAlpha());
    EXPECT_EQ(pixels(*rgba), (std::vector<int>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}));

    Image* rgb = Image::create();
    ASSERT_TRUE(rgb->initWithImageFile(kFixtures + "rgb_3x1.png"));
    EXPECT_FALSE(rgb->hasAlpha());
    EXPECT_EQ(rgb->bytesPerPixel(), 3);
    EXPECT_EQ(pixels(*rgb), (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
}

TEST_F(ImageTest, DecodesJpegToRgb) {
    Image* jpeg = Image::create();
    ASSERT_TRUE(jpeg->initWithImageFile(kFixtures + "solid_8x8.jpg"));
    EXPECT_EQ(jpeg->getWidth(), 8);
    EXPECT_FALSE(jpeg->hasAlpha());
    ASSERT_EQ(jpeg->getDataLen(), 8u * 8u * 3u);
    for (int channel = 0; channel < 3; ++channel) {
        const int expected[] = {200, 100, 50};
        EXPECT_NEAR(jpeg->getData()[channel], expected[channel], 2);  // JPEG is lossy even at quality 100
    }
}

TEST_F(ImageTest, RefusesDamagedOrForeignDataWithALogLine) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "hello"},
        {"png signature only", std::string("\x89PNG\r\n\x1a\n", 8)},
        {"jpeg signature only", std::string("\xFF\xD8\xFF\xE0", 4)},
    };
    for (const auto& c : cases) {
        testing_support::LogCapture log;
        EXPECT_FALSE(Image::create()->initWithImageData(c.bytes, c.what)) << c.what;
        EXPECT_TRUE(log.contains(c.what)) << c.what;
    }
    testing_support::LogCapture log;
    EXPECT_FALSE(Image::create()->initWithImageFile(kFixtures + "damaged.png"));
    EXPECT_TRUE(log.contains("damaged.png"));
}

TEST_F(ImageTest, SavedPngReadsBackTheSamePixels) {
    Image* source = Image::create();
    ASSERT_TRUE(source->initWithImageFile(kFixtures + "rgba_2x2.png"));
    source->getData()[0] = 7;  // changed in place, as processed variants do
    const std::string path = (std::filesystem::temp_directory_path() / "image_test_roundtrip.png").string();
    ASSERT_TRUE(source->saveToPNG(path));
    Image* back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(path));
    EXPECT_EQ(pixels(*back), pixels(*source));
    std::filesystem::remove(path);
}

}  // namespace
