/*
 * Exercises the shared texture cache: one texture per file, replacement under a key, sweeping of
 * unheld textures and rebuilding on reload. Each test body runs with the asset root pointed at the
 * fixtures, so a bare name such as rgba_2x2.png resolves there. The cache and the file utilities
 * are singletons that outlast a test, so teardown empties the one and restores the other. An
 * autorelease pool is open for the same span and collects the images that the tests create.
 */
#include "engine/resources/texture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/file_utils.h"

namespace {

using namespace engine;

const std::string kFixtures = std::string(RQ_TEST_FIXTURES) + "/engine/resources/";

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        AutoreleasePool::push();
        previousRoot_ = FileUtils::getInstance().getAssetRoot();
        FileUtils::getInstance().setAssetRoot(kFixtures);
    }
    // Undoes the set-up backwards: the cache gives up its textures, the old root comes back, and
    // the pool pushed first is popped last.
    void TearDown() override {
        TextureCache::purge();
        FileUtils::getInstance().setAssetRoot(previousRoot_);
        AutoreleasePool::pop();
    }
    static TextureCache& cache() { return TextureCache::getInstance(); }
    std::string previousRoot_;
};

TEST_F(TextureCacheTest, OneTexturePerFileWhateverTheSpelling) {
    Texture2D* texture = cache().addImage("rgba_2x2.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_EQ(cache().addImage("rgba_2x2.png"), texture);
    EXPECT_EQ(cache().addImage(kFixtures + "rgba_2x2.png"), texture);
    EXPECT_EQ(cache().textureForKey(kFixtures + "rgba_2x2.png"), texture);
    // The key stays the spelling of the first load, although the absolute path was used later.
    EXPECT_EQ(cache().keyForTexture(texture), "rgba_2x2.png");
    EXPECT_EQ(cache().textureForKey("rgb_3x1.png"), nullptr);  // lookups load nothing
    EXPECT_EQ(cache().addImage("missing.png"), nullptr);
    // Four addImage calls leave one entry: three name the same file, and the failed load stores
    // nothing.
    EXPECT_EQ(cache().count(), 1u);
}

TEST_F(TextureCacheTest, AddedImagesLiveUnderAnyKeyAndReplace) {
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageFile("rgb_3x1.png"));
    Texture2D* first = cache().addImage(image, "rgb_3x1.png_gray");
    ASSERT_NE(first, nullptr);
    // Adding under a used key makes the cache drop the first texture. This reference keeps it
    // alive, so that comparing pointers and reading its pixels below stay valid.
    RefPtr<Texture2D> held(first);
    image->getData()[0] = 99;
    Texture2D* second = cache().addImage(image, "rgb_3x1.png_gray");
    EXPECT_NE(second, first);
    EXPECT_EQ(cache().textureForKey("rgb_3x1.png_gray"), second);
    EXPECT_EQ(second->getImage()->getData()[0], 99);
    EXPECT_EQ(first->getImage()->getData()[0], 10);  // the texture took its own copy
    // A replaced texture has lost its key, and the answer for an unknown texture is an empty
    // string.
    EXPECT_EQ(cache().keyForTexture(first), "");
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsWhatIsHeldElsewhere) {
    RefPtr<Texture2D> held(cache().addImage("rgba_2x2.png"));
    cache().addImage("rgb_3x1.png");
    RefPtr<Texture2D> pinned(cache().addImage("sheet.png"));
    pinned->retain();  // a pin that is never given back, as preloaders do
    // Gives back only the RefPtr's own reference; the one from retain() stays.
    pinned.reset();
    // References still waiting in the pool would count as holders and spare textures from the
    // sweep, so they are given up first.
    AutoreleasePool::current().drain();
    cache().removeUnusedTextures();
    EXPECT_NE(cache().textureForKey("rgba_2x2.png"), nullptr);
    EXPECT_EQ(cache().textureForKey("rgb_3x1.png"), nullptr);
    Texture2D* sheet = cache().textureForKey("sheet.png");
    ASSERT_NE(sheet, nullptr);
    // The cache lets go first and the pin is given back after, so the pointer is valid for both
    // calls. The one entry left is rgba_2x2.png.
    cache().removeTexture(sheet);
    sheet->release();
    EXPECT_EQ(cache().count(), 1u);
}

TEST_F(TextureCacheTest, ReloadRebuildsProcessedTexturesThroughTheirHooks) {
    int conversions = 0;
    // Runs once by hand below and once from the reload, which makes the expected count 2. It
    // refers to a local counter, so a reload may call it only while this test body is running.
    auto blacken = [&conversions](Image& image) {
        ++conversions;
        for (std::size_t i = 0; i < image.getDataLen(); ++i) image.getData()[i] = 0;
    };
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageFile("rgb_3x1.png"));
    blacken(*image);
    Texture2D* processed = cache().addImage(image, "rgb_3x1.png_black", PixelFormat::RGB565);
    // The key names a processed result, so the hook tells the cache which file to read again, how
    // to convert it and which pixel format to use.
    ASSERT_TRUE(cache().setRebuildHook(processed, "rgb_3x1.png", blacken, PixelFormat::RGB565));
    Texture2D* plain = cache().addImage("rgba_2x2.png");
    // A dummy value in the renderer's slot; the reload has to clear it, since it belongs to the
    // old pixels.
    plain->rendererData() = std::make_shared<int>(1);
    const auto processedGeneration = processed->getGeneration();
    const auto plainGeneration = plain->getGeneration();

    cache().reloadAllTextures();

    EXPECT_EQ(conversions, 2);
    EXPECT_GT(processed->getGeneration(), processedGeneration);
    EXPECT_EQ(processed->getPixelFormat(), PixelFormat::RGB565);
    // The first byte in the file is 10, so a 0 shows that the hook ran on the pixels read again.
    EXPECT_EQ(processed->getImage()->getData()[0], 0);
    EXPECT_GT(plain->getGeneration(), plainGeneration);
    EXPECT_EQ(plain->rendererData(), nullptr);
    EXPECT_EQ(plain->getImage()->getData()[0], 255);
    // This texture was made outside the cache, so there is no entry to attach a hook to and the
    // call is refused.
    EXPECT_FALSE(cache().setRebuildHook(Texture2D::createWithImage(image), "x.png", blacken, PixelFormat::A8));
}

TEST_F(TextureCacheTest, ReloadKeepsPixelsWhenTheFileHasGone) {
    // A copy in the temporary directory can be deleted without touching the fixtures; overwriting
    // lets the test start even if an earlier run left its copy behind.
    const auto copy = std::filesystem::temp_directory_path() / "texture_cache_gone.png";
    std::filesystem::copy_file(kFixtures + "rgb_3x1.png", copy, std::filesystem::copy_options::overwrite_existing);
    Texture2D* texture = cache().addImage(copy.string());
    ASSERT_NE(texture, nullptr);
    std::filesystem::remove(copy);
    cache().reloadAllTextures();
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getImage()->getData()[0], 10);
}

}  // namespace
