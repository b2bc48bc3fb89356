/*
 * Checks that Image decodes PNG and JPEG into packed bytes, refuses damaged data with a log line,
 * and saves PNGs without harming what a path held when the save fails. The fixture pushes an
 * autorelease pool for each test, and the images made there are released when it is popped. Most
 * tests load a small fixture picture and compare its bytes; the save tests also read back what was
 * written.
 */
#include "engine/resources/image.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Widens the bytes to int, so that a failed comparison prints plain numbers.
std::vector<int> pixels(const Image& image) {
    return {image.getData(), image.getData() + image.getDataLen()};
}

TEST_F(ImageTest, DecodesPngWithAndWithoutAlpha) {
    Image* rgba = Image::create();
    ASSERT_TRUE(rgba->initWithImageFile(kFixtures + "rgba_2x2.png"));
    EXPECT_EQ(rgba->getWidth(), 2);
    EXPECT_EQ(rgba->getHeight(), 2);
    EXPECT_TRUE(rgba->hasAlpha());
    // The last pixel keeps colour 255 beside alpha 128, so colours are not multiplied by alpha;
    // that would have given 128.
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
    // Three bytes a pixel and no row padding: 192 bytes in all.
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
        // A fresh capture for each case keeps one case's line from satisfying the next. The case's
        // name is passed as the data's name, which the log line must repeat.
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
    // The file's first byte is 255, so reading back 7 proves that the pixels in memory were saved.
    source->getData()[0] = 7;  // changed in place, as processed variants do
    const std::string path = (std::filesystem::temp_directory_path() / "image_test_roundtrip.png").string();
    ASSERT_TRUE(source->saveToPNG(path));
    Image* back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(path));
    EXPECT_EQ(pixels(*back), pixels(*source));
    std::filesystem::remove(path);
}

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Tries three saves that cannot succeed: over a file size limit, onto a folder and onto a full
// device. Each must return false and leave the target as it was; a normal save then has to work.
TEST_F(ImageTest, AFailedSaveLeavesWhatThePathHeld) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "image_test_failed_save";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<unsigned char> noise(64 * 64 * 3);
    // Scatters the values so that they compress badly: index 0 gives 0 and index 1 gives 187. The
    // 12288 bytes then cannot shrink below the 512 byte limit set further down.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<unsigned char>((i * 2654435761u) >> 13);
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithRawData(noise.data(), 64, 64, false));
    testing_support::LogCapture log;

    // A screenshot that does not fit under the file size limit: the old picture stays whole.
    const std::filesystem::path shot = folder / "shot.png";
    std::ofstream(shot) << "the picture before";
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit drops; with the hard limit kept, the process may raise it again.
    const rlimit small{512, limit.rlim_max};
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the save can report.
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is stored and checked only after the limit is lifted, so that no test output is
    // written under it.
    const bool savedUnderLimit = image->saveToPNG(shot.string());
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(savedUnderLimit);
    EXPECT_EQ(contentsOf(shot), "the picture before");
    EXPECT_TRUE(log.contains("image: cannot write " + shot.string()));

    // A folder, and a device that takes no bytes (the machine's full device, made here).
    const std::filesystem::path subfolder = folder / "shots";
    std::filesystem::create_directories(subfolder);
    EXPECT_FALSE(image->saveToPNG(subfolder.string()));
    EXPECT_TRUE(std::filesystem::is_directory(subfolder));
    const std::filesystem::path full = folder / "full";
    // Making a device node needs privileges, so this case is skipped where mknod fails.
    if (mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0) {
        EXPECT_FALSE(image->saveToPNG(full.string()));
        // A failed save that cleaned up by deleting its target, or put a plain file in its place,
        // would be caught here.
        EXPECT_TRUE(std::filesystem::is_character_file(full)) << "the device was removed";
    }

    // Nothing left beside the picture, and a save that can be written replaces it.
    ASSERT_TRUE(image->saveToPNG(shot.string()));
    Image* back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(shot.string()));
    EXPECT_EQ(pixels(*back), pixels(*image));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    // The device appears in the listing only if mknod succeeded; any further name would be a
    // leftover of a failed save.
    const std::vector<std::string> expected = std::filesystem::exists(full) ? std::vector<std::string>{"full", "shot.png", "shots"}
                                                                             : std::vector<std::string>{"shot.png", "shots"};
    EXPECT_EQ(names, expected);
    std::filesystem::remove_all(folder);
}

}  // namespace
