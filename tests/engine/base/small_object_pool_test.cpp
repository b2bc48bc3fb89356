// The pool nodes and actions live in: objects made in a row lie side by side within their slab,
// each new one takes the lowest free slot, a rebuilt scene fills emptied slabs from the front, and
// empty slabs serve every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/base/small_object_pool.h"
#include "engine/scene/layer_color.h"

namespace {

using engine::SmallObjectPool;

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
std::uintptr_t slabOf(const void* p) { return address(p) & ~(SmallObjectPool::kSlabBytes - 1); }
std::size_t rounded(std::size_t size) { return (size + 15) / 16 * 16; }

// count objects of size, each filled to its last byte (so that AddressSanitizer sees one that
// overruns its slab).
std::vector<void*> make(SmallObjectPool& pool, std::size_t size, std::size_t count) {
    std::vector<void*> made;
    for (std::size_t i = 0; i < count; ++i) {
        made.push_back(pool.allocate(size));
        std::memset(made.back(), 0xab, size);
    }
    return made;
}

void freeAll(SmallObjectPool& pool, const std::vector<void*>& objects, std::size_t size) {
    for (void* object : objects) {
        pool.deallocate(object, size);
    }
}

TEST(SmallObjectPool, ObjectsMadeInARowLieSideBySideInsideTheirSlabs) {
    for (std::size_t size : {1u, 16u, 40u, 88u, 136u, 192u, 512u}) {
        SmallObjectPool pool;
        // Enough for several slabs of every size.
        const std::vector<void*> made = make(pool, size, 3 * SmallObjectPool::kSlabBytes / rounded(size));
        std::size_t slabChanges = 0;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const char* object = static_cast<const char*>(made[i]);
            EXPECT_EQ(address(object) % 16, 0u) << size;
            EXPECT_EQ(slabOf(object), slabOf(object + size - 1)) << "object " << i << " of " << size << " leaves its slab";
            if (i > 0 && slabOf(made[i - 1]) == slabOf(object)) {
                EXPECT_EQ(address(object) - address(made[i - 1]), rounded(size)) << "object " << i << " of " << size;
            } else if (i > 0) {
                ++slabChanges;
            }
        }
        EXPECT_EQ(slabChanges + 1, pool.slabsInUse()) << size;
        EXPECT_GE(pool.slabsInUse(), 3u) << size;
        freeAll(pool, made, size);
        EXPECT_EQ(pool.slabsInUse(), 0u) << size;
    }
}

TEST(SmallObjectPool, ObjectsOfWholeCacheLinesStartOnALine) {
    SmallObjectPool pool;
    const std::vector<void*> made = make(pool, 192, 200);
    for (void* object : made) {
        EXPECT_EQ(address(object) % 64, 0u);
    }
    freeAll(pool, made, 192);
}

TEST(SmallObjectPool, TheLowestFreeSlotIsTakenFirst) {
    SmallObjectPool pool;
    // More than 64 slots, so that the freed ones lie in different words of the slab's map.
    std::vector<void*> made = make(pool, 48, 200);
    pool.deallocate(made[150], 48);
    pool.deallocate(made[3], 48);
    EXPECT_EQ(pool.allocate(48), made[3]);
    EXPECT_EQ(pool.allocate(48), made[150]);
    void* next = pool.allocate(48);
    EXPECT_EQ(address(next), address(made[199]) + 48);
    made.push_back(next);
    freeAll(pool, made, 48);
}

TEST(SmallObjectPool, ASceneBuiltAfterATearDownFillsTheSlabsFromTheFront) {
    SmallObjectPool pool;
    constexpr std::size_t kSize = 40;
    const std::size_t count = 3 * SmallObjectPool::kSlabBytes / rounded(kSize);
    std::vector<void*> first = make(pool, kSize, count);
    const std::uintptr_t lowest = address(*std::min_element(first.begin(), first.end()));
    std::vector<void*> shuffled = first;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(52));
    freeAll(pool, shuffled, kSize);
    EXPECT_EQ(pool.slabsInUse(), 0u);

    const std::vector<void*> second = make(pool, kSize, count);
    EXPECT_EQ(address(second.front()), lowest);
    // In address order all the way: the emptied slabs are taken lowest first.
    for (std::size_t i = 1; i < second.size(); ++i) {
        EXPECT_GT(address(second[i]), address(second[i - 1])) << "object " << i;
    }
    std::sort(first.begin(), first.end());
    std::vector<void*> again = second;
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, first) << "the same slots, no new slab";
    freeAll(pool, second, kSize);
}

TEST(SmallObjectPool, AnEmptiedSlabServesAnotherSizeAndOnlyAFewAreKept) {
    SmallObjectPool pool;
    const std::vector<void*> small = make(pool, 32, 100);
    const std::uintptr_t slab = slabOf(small.front());
    freeAll(pool, small, 32);
    EXPECT_EQ(pool.slabsInUse(), 0u);
    EXPECT_EQ(pool.cachedSlabs(), 1u);
    void* large = pool.allocate(300);
    EXPECT_EQ(slabOf(large), slab);
    EXPECT_EQ(pool.cachedSlabs(), 0u);
    pool.deallocate(large, 300);

    const std::size_t many = SmallObjectPool::kCachedSlabs + 8;
    const std::vector<void*> big = make(pool, 512, many * (SmallObjectPool::kSlabBytes / 512));
    EXPECT_GE(pool.slabsInUse(), many);
    freeAll(pool, big, 512);
    EXPECT_EQ(pool.slabsInUse(), 0u);
    EXPECT_EQ(pool.cachedSlabs(), SmallObjectPool::kCachedSlabs) << "the rest went back to the heap";
}

TEST(SmallObjectPool, ObjectsPastTheLargestSizeComeFromTheHeap) {
    SmallObjectPool pool;
    for (std::size_t size : {SmallObjectPool::kLargest + 1, std::size_t{4000}}) {
        void* object = pool.allocate(size);
        std::memset(object, 0, size);
        EXPECT_EQ(pool.slabsInUse(), 0u) << size;
        pool.deallocate(object, size);
    }
}

// Built only without AddressSanitizer (the release preset's tests): under it nodes and actions come
// from the heap, and a skipped test would read as left out. Slots of one size sit a whole slot
// apart, and colour layers (three cache lines) start on a line; the heap's blocks do neither.
#if !defined(__SANITIZE_ADDRESS__)
TEST(SmallObjectPool, NodesAndActionsLiveInThePool) {
    static_assert(sizeof(engine::LayerColor) % 64 == 0, "a colour layer fills whole cache lines");
    std::vector<engine::RefPtr<engine::LayerColor>> layers;
    std::vector<engine::RefPtr<engine::Action>> moves;
    for (int i = 0; i < 8; ++i) {
        layers.emplace_back(engine::LayerColor::create({1, 2, 3, 255}, 4, 4));
        moves.emplace_back(engine::MoveBy::create(1, {1, 1}));
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(address(layers[i].get()) % 64, 0u) << i;
        const std::uintptr_t apart = std::max(address(moves[i].get()), address(moves[0].get())) -
                                     std::min(address(moves[i].get()), address(moves[0].get()));
        EXPECT_EQ(apart % rounded(sizeof(engine::MoveBy)), 0u) << i;
    }
}
#endif

}  // namespace
