// ".sprite" files: clips and pieces in key order, the one-piece offset, flips, the missing-name
// log line and the first-wins cache.

#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "src/presentation/rq_sprite.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

// Checks how a ".sprite" file is read, turned into engine sprites and shared through the cache.
// Each test starts with a freshly loaded "deco.sprite"; the tests of bad names and of the cache
// load further files of their own. The offset is state of the RQSprite, not of the sprite it
// makes, so it always describes the latest creation and has to be read before the next one.
class SpriteFiles : public rqtest::PresentationTest {
protected:
    SpriteFiles() : file(new RQSprite("deco.sprite")) { file->release(); }  // the RefPtr keeps it
    engine::RefPtr<RQSprite> file;
};

TEST_F(SpriteFiles, ReadsClipsAndPiecesInKeyOrder) {
    EXPECT_EQ(file->getImagePath(), "ChessBoardRes/images/tiles.png");  // "art/maps/" dropped
    ASSERT_EQ(file->getClips().size(), 4u);
    // Keys sort as text, so "clip10" stands before "clip2"; a numeric order would put another clip
    // at index 2.
    EXPECT_EQ(file->getClips()[1].name, "clip1");
    EXPECT_EQ(file->getClips()[2].name, "clip10");
    EXPECT_EQ(RQSprite::getClipRect("clip2", file->getClips()), engine::Rect(32, 32, 32, 32));
    EXPECT_EQ(RQSprite::getClipRect("nope", file->getClips()), engine::Rect());

    const auto& sprites = file->getSprites();
    ASSERT_EQ(sprites.size(), 5u);
    EXPECT_EQ(sprites[0].name, "empty");
    const MapSprite& two = sprites[4];
    ASSERT_EQ(two.name, "two");
    ASSERT_EQ(two.pieces.size(), 2u);
    EXPECT_EQ(two.pieces[0].rect, engine::Rect(0, 0, 32, 32));  // "clip10" before "clip2"
    EXPECT_FLOAT_EQ(two.pieces[0].scale, 2);
    // A piece whose clip is unknown stays in the list with an empty rect and scale 0, so the piece
    // count still matches the file.
    const MapSprite& ghost = sprites[1];
    EXPECT_EQ(ghost.pieces[0].rect, engine::Rect());  // its clip is not in "clipData"
    EXPECT_FLOAT_EQ(ghost.pieces[0].scale, 0);

    auto* copy = new RQSprite("deco_copy.sprite");
    EXPECT_EQ(copy->getImagePath(), "ChessBoardRes/images/tiles.png");
    copy->release();
}

TEST_F(SpriteFiles, OnePieceSpritesStandAtTheOriginAndLeaveTheirPlaceAsOffset) {
    EXPECT_EQ(file->getSpriteOffset(), engine::Point());
    engine::Sprite* one = file->createSpriteWithName("one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getPositionInPixels(), engine::Point());
    // The piece's place goes here instead of into the sprite's position, so the caller has to add
    // it.
    EXPECT_EQ(file->getSpriteOffset(), engine::Point(30, 12));
    EXPECT_EQ(one->getTextureRect(), engine::Rect(64, 0, 64, 64));
    EXPECT_TRUE(one->isFlipX());
    EXPECT_TRUE(one->isFlipY());
    EXPECT_FLOAT_EQ(one->getRotation(), 45);
    EXPECT_EQ(one->getAnchorPoint(), engine::Point(0, 1));

    engine::Sprite* plain = file->createSpriteWithName("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isFlipX());
    EXPECT_TRUE(plain->isFlipY());  // "filp" 2
}

TEST_F(SpriteFiles, SeveralPiecesBecomeChildrenDrawnInKeyOrder) {
    // Leaves the offset at (30, 12), so the zero checked below proves a reset and not just an
    // untouched start value.
    file->createSpriteWithName("one");
    engine::Sprite* two = file->createSpriteWithName("two");
    ASSERT_NE(two, nullptr);
    // The parent is a bare container; only its children carry a texture.
    EXPECT_EQ(two->getTexture(), nullptr);
    ASSERT_EQ(two->getChildrenCount(), 2u);
    auto* first = static_cast<engine::Sprite*>(two->getChildren()[0]);
    auto* second = static_cast<engine::Sprite*>(two->getChildren()[1]);
    EXPECT_EQ(first->getTextureRect(), engine::Rect(0, 0, 32, 32));
    EXPECT_EQ(first->getPositionInPixels(), engine::Point(1, 2));
    EXPECT_FALSE(first->isFlipX() || first->isFlipY());  // "filp" 4 flips nothing
    EXPECT_EQ(second->getPositionInPixels(), engine::Point(3, 4));
    // A sprite of pieces in their own places takes no offset, whatever was made before it.
    EXPECT_EQ(file->getSpriteOffset(), engine::Point());

    // A known name without pieces still yields a sprite, of zero size; nullptr is kept for unknown
    // names.
    engine::Sprite* empty = file->createSpriteWithName("empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), engine::Size());
}

TEST_F(SpriteFiles, UnknownNamesAreLoggedOnce) {
    rqtest::LogCapture log;
    EXPECT_EQ(file->createSpriteWithName("clip99"), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"未找到 mapSpriteName = clip99"}));

    auto* none = new RQSprite("missing.sprite");
    // Starts after the constructor, so whatever loading the absent file logs is not captured here.
    rqtest::LogCapture quiet;
    EXPECT_EQ(none->createSpriteWithName("clip0"), nullptr);
    EXPECT_TRUE(quiet.contains("未找到 mapSpriteName = clip0"));
    EXPECT_TRUE(none->getSprites().empty());
    none->release();
}

TEST_F(SpriteFiles, TheCacheKeepsTheFirstFileUnderAName) {
    RQSpriteCache* cache = RQSpriteCache::sharedRQSpriteCache();
    cache->addRQSprite(file.get(), "deco");
    auto* other = new RQSprite("deco_copy.sprite");
    cache->addRQSprite(other, "deco");
    // The refused sprite gained no reference, so the test's own release is the last one.
    EXPECT_EQ(other->retainCount(), 1u);
    other->release();
    EXPECT_EQ(cache->RQSpriteByName("deco"), file.get());
    EXPECT_EQ(file->retainCount(), 2u);

    RQSpriteCache::purgesharedRQSpriteCache();
    // The count is read only after a step, so the test does not demand that the purge drops its
    // reference at once. The old cache pointer must not be used from here on.
    harness_.step(0);
    EXPECT_EQ(file->retainCount(), 1u);
    EXPECT_EQ(RQSpriteCache::sharedRQSpriteCache()->RQSpriteByName("deco"), nullptr);
}

}  // namespace
