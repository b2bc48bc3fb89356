// InlineVector keeps its first items inside itself: growing past them, moving it (inline and on
// the heap) and erasing from it must keep every item, in order, held exactly once.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/base/inline_vector.h"
#include "engine/base/ref.h"

namespace {

using engine::InlineVector;
using engine::Ref;
using engine::RefPtr;

struct Item : Ref {
    explicit Item(int v) : value(v) {}
    int value;
};

using Items = InlineVector<RefPtr<Item>, 2>;

std::vector<int> valuesOf(const Items& items) {
    std::vector<int> values;
    for (const auto& item : items) {
        values.push_back(item->value);
    }
    return values;
}

// Filled with 1..count; the handles are the vector's only holds.
std::vector<Item*> fill(Items& items, int count) {
    std::vector<Item*> made;
    for (int v = 1; v <= count; ++v) {
        // Adopting takes over the item's first reference and the move below hands it on, so each
        // count stays at 1 and the raw pointers returned are valid only while some handle holds
        // the items.
        RefPtr<Item> item = engine::adopt(new Item(v));
        made.push_back(item.get());
        items.push_back(std::move(item));
    }
    return made;
}

TEST(InlineVector, KeepsItemsInOrderWithinAndPastItsInlineRoom) {
    // With room for 2 inline, 0 to 2 stay inside, 3 is the first to spill and 9 needs far more
    // than the inline room.
    for (int count : {0, 1, 2, 3, 9}) {
        Items items;
        const std::vector<Item*> made = fill(items, count);
        ASSERT_EQ(items.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(items.empty(), count == 0);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(items[static_cast<std::size_t>(i)].get(), made[static_cast<std::size_t>(i)]);
            // A higher count would mean that growing copied a handle and left the old one behind.
            EXPECT_EQ(made[static_cast<std::size_t>(i)]->retainCount(), 1u) << "count " << count;
        }
    }
}

TEST(InlineVector, MovingTakesEveryItemAndLeavesTheSourceEmpty) {
    // 1 and 2 are moved from inline storage, 5 from the heap.
    for (int count : {1, 2, 5}) {
        Items source;
        const std::vector<Item*> made = fill(source, count);
        Items moved(std::move(source));
        EXPECT_TRUE(source.empty());
        // Three items put the target on the heap, so the assignment has old heap contents to drop
        // even when it receives inline ones.
        Items assigned;
        fill(assigned, 3);  // released by the assignment
        assigned = std::move(moved);
        EXPECT_TRUE(moved.empty());
        std::vector<int> expected;
        for (int v = 1; v <= count; ++v) {
            expected.push_back(v);
        }
        EXPECT_EQ(valuesOf(assigned), expected) << "count " << count;
        for (Item* item : made) {
            EXPECT_EQ(item->retainCount(), 1u);
        }
        // The source stays usable.
        fill(source, 3);
        EXPECT_EQ(valuesOf(source), (std::vector<int>{1, 2, 3}));
    }
}

// One side is inline and the other on the heap, so the two cannot merely trade heap pointers.
TEST(InlineVector, SwapExchangesInlineAndHeapContents) {
    Items small;
    Items large;
    fill(small, 1);
    fill(large, 4);
    small.swap(large);
    EXPECT_EQ(valuesOf(small), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(valuesOf(large), (std::vector<int>{1}));
}

TEST(InlineVector, EraseIfDropsMatchesKeepsTheRestInOrderAndReleasesWhatItDrops) {
    Items items;
    const std::vector<Item*> made = fill(items, 5);
    // This second hold keeps item 2 alive after the erase, so its count can still be read: 2
    // before, 1 once the vector lets go.
    RefPtr<Item> watched(made[1]);  // value 2
    items.eraseIf([](const RefPtr<Item>& item) { return item->value % 2 == 0; });
    EXPECT_EQ(valuesOf(items), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(watched->retainCount(), 1u);
    // Pushing a copy raises the count to 2 again; erasing everything must bring it back to 1.
    items.push_back(watched);
    EXPECT_EQ(valuesOf(items), (std::vector<int>{1, 3, 5, 2}));
    items.eraseIf([](const RefPtr<Item>&) { return true; });
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(watched->retainCount(), 1u);
}

}  // namespace
