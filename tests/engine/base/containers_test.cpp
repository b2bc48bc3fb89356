#include <gtest/gtest.h>

#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "engine/base/string_object.h"

namespace {

// Counts its own destruction so a test can see exactly when the last reference went.
class Probe : public engine::Ref {
public:
    explicit Probe(int* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }

private:
    int* destroyed_;
};

// Autoreleases a successor from its destructor, as a node's clean-up may; with its own pool the
// successor's pool is pushed and popped inside that destructor.
class ChainProbe : public engine::Ref {
public:
    ChainProbe(int* destroyed, int successors, bool ownPool)
        : destroyed_(destroyed), successors_(successors), ownPool_(ownPool) {}
    ~ChainProbe() override {
        ++*destroyed_;
        if (successors_ == 0) return;
        if (ownPool_) engine::AutoreleasePool::push();
        (new ChainProbe(destroyed_, successors_ - 1, ownPool_))->autorelease();
        if (ownPool_) engine::AutoreleasePool::pop();
    }

private:
    int* destroyed_;
    int successors_;
    bool ownPool_;
};

class FailingInit : public engine::Ref {
public:
    bool init(bool succeed) { return succeed; }
};

TEST(RefCounting, PoolReleasesAtDrainAndRetainKeepsAlive) {
    int destroyed = 0;
    engine::AutoreleasePool::push();
    auto* kept = new Probe(&destroyed);
    kept->autorelease();
    kept->retain();
    auto* dropped = new Probe(&destroyed);
    dropped->autorelease();
    EXPECT_EQ(kept->retainCount(), 2u);
    engine::AutoreleasePool::pop();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

// An inner pool releases what was autoreleased while it was current, and only that; the outer
// pool becomes current again and keeps its own objects until it drains.
TEST(RefCounting, AnInnerPoolReleasesOnlyItsOwnObjectsWhenItDrains) {
    int outerGone = 0;
    int innerGone = 0;
    int twiceGone = 0;
    int laterGone = 0;
    engine::AutoreleasePool::push();
    auto* outer = new Probe(&outerGone);
    outer->autorelease();
    auto* twice = new Probe(&twiceGone);  // one reference in each pool
    twice->retain();
    twice->autorelease();

    engine::AutoreleasePool::push();
    auto* inner = new Probe(&innerGone);
    inner->autorelease();
    twice->autorelease();
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(inner));
    EXPECT_FALSE(engine::AutoreleasePool::current().contains(outer));
    engine::AutoreleasePool::pop();

    EXPECT_EQ(innerGone, 1);
    EXPECT_EQ(outerGone, 0);
    EXPECT_EQ(twiceGone, 0);
    EXPECT_EQ(twice->retainCount(), 1u);
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(outer));
    auto* later = new Probe(&laterGone);  // after the inner pool: goes to the outer one
    later->autorelease();
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(later));
    engine::AutoreleasePool::pop();

    EXPECT_EQ(outerGone, 1);
    EXPECT_EQ(twiceGone, 1);
    EXPECT_EQ(laterGone, 1);
}

// What a destructor autoreleases while a pool drains goes into that pool and is released by the
// same drain, at any depth, and a destructor may run a pool of its own meanwhile.
TEST(RefCounting, AnObjectAutoreleasedWhileAPoolDrainsIsReleasedByThatDrain) {
    for (const bool ownPool : {false, true}) {
        SCOPED_TRACE(ownPool ? "each destructor with a pool of its own" : "into the draining pool");
        int outerGone = 0;
        int chainGone = 0;
        engine::AutoreleasePool::push();
        (new Probe(&outerGone))->autorelease();
        engine::AutoreleasePool::push();
        (new ChainProbe(&chainGone, 3, ownPool))->autorelease();
        engine::AutoreleasePool::pop();
        EXPECT_EQ(chainGone, 4);
        EXPECT_EQ(outerGone, 0);
        EXPECT_EQ(engine::AutoreleasePool::current().size(), 1u) << "nothing of the chain reached the outer pool";

        (new ChainProbe(&chainGone, 2, ownPool))->autorelease();  // now while the outer pool drains
        engine::AutoreleasePool::pop();
        EXPECT_EQ(outerGone, 1);
        EXPECT_EQ(chainGone, 7);
    }
}

TEST(RefCounting, FactoryDeletesOnFailedInitAndAutoreleasesOnSuccess) {
    engine::AutoreleasePool::push();
    EXPECT_EQ(engine::createAutoreleased<FailingInit>(false), nullptr);
    FailingInit* made = engine::createAutoreleased<FailingInit>(true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(made));
    engine::AutoreleasePool::pop();
}

TEST(Dictionary, KeysAscendInByteOrderAndAddKeepsFirstValue) {
    engine::AutoreleasePool::push();
    auto* dict = engine::Dictionary::create();
    for (const char* key : {"2", "10", "1", "b", "B", "\xe4\xb8\x80"}) {
        dict->setObject(key, engine::String::create(key));
    }
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"1", "10", "2", "B", "b", "\xe4\xb8\x80"}));

    EXPECT_FALSE(dict->addObjectIfAbsent("1", engine::String::create("second")));
    EXPECT_EQ(dict->textForKey("1"), "1");
    EXPECT_TRUE(dict->addObjectIfAbsent("new", engine::String::create("first")));
    dict->setObject("1", engine::String::create("replaced"));
    EXPECT_EQ(dict->textForKey("1"), "replaced");
    EXPECT_EQ(dict->textForKey("missing", "fallback"), "fallback");
    EXPECT_EQ(dict->dictionaryForKey("1"), nullptr);
    engine::AutoreleasePool::pop();
}

TEST(Containers, RetainWhatTheyHoldUntilRemoved) {
    int destroyed = 0;
    engine::AutoreleasePool::push();
    auto* array = engine::Array::create();
    auto* dict = engine::Dictionary::create();
    array->retain();
    dict->retain();
    auto* probe = new Probe(&destroyed);
    array->addObject(probe);
    dict->setObject("p", probe);
    probe->release();
    engine::AutoreleasePool::pop();
    EXPECT_EQ(destroyed, 0);
    array->removeObject(probe);
    EXPECT_EQ(destroyed, 0);
    dict->removeObjectForKey("p");
    EXPECT_EQ(destroyed, 1);
    array->release();
    dict->release();
}

TEST(StringObject, NumbersFollowCLibraryParsing) {
    engine::AutoreleasePool::push();
    struct Case { const char* text; int asInt; double asDouble; };
    for (const Case& c : {Case{"12abc", 12, 12}, Case{"true", 0, 0}, Case{"-3.75", -3, -3.75}, Case{"", 0, 0}}) {
        auto* s = engine::String::create(c.text);
        EXPECT_EQ(s->intValue(), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(s->doubleValue(), c.asDouble) << c.text;
    }
    engine::AutoreleasePool::pop();
}

}  // namespace
