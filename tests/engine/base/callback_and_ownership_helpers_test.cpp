// bindMember, the adapter behind the "target, &T::method" callbacks, and adopt, which takes over
// the reference a new object starts with.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/bind_member.h"
#include "engine/base/ref.h"

namespace {

struct Counter : engine::Ref {
    // The running total shows that calls through one bound function reach the same object: 2, then
    // 2 + 3 = 5.
    int add(int n) { return total += n; }
    void note(const std::string& text, int times) { notes += std::string(static_cast<std::size_t>(times), text[0]); }
    int total = 0;
    std::string notes;
};

TEST(BindMember, CallsTheMemberWithItsArgumentsAndGivesItsResult) {
    Counter counter;
    auto add = engine::bindMember(&counter, &Counter::add);
    EXPECT_EQ(add(2), 2);
    EXPECT_EQ(add(3), 5);
    engine::bindMember(&counter, &Counter::note)("x", 3);
    EXPECT_EQ(counter.notes, "xxx");
}

TEST(BindMember, ANullTargetOrMethodGivesAnEmptyFunction) {
    Counter counter;
    EXPECT_FALSE(static_cast<bool>(engine::bindMember(static_cast<Counter*>(nullptr), &Counter::add)));
    // Given its full type because a bare nullptr would not let the template deduce the method's
    // signature.
    int (Counter::*none)(int) = nullptr;
    EXPECT_FALSE(static_cast<bool>(engine::bindMember(&counter, none)));
}

TEST(Adopt, TheHandleIsTheNewObjectsOnlyHolder) {
    auto* counter = new Counter();
    engine::RefPtr<Counter> held = engine::adopt(counter);
    EXPECT_EQ(held.get(), counter);
    // A count of 1 shows that adopt took over the starting reference; had it retained as well, the
    // object would outlive its last handle.
    EXPECT_EQ(counter->retainCount(), 1u);
    // Copying a handle, unlike adopting, does retain.
    engine::RefPtr<Counter> second = held;
    EXPECT_EQ(counter->retainCount(), 2u);
    EXPECT_EQ(engine::adopt<Counter>(nullptr).get(), nullptr);
}

}  // namespace
