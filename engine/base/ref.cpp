#include "engine/base/ref.h"

#include <algorithm>
#include <deque>

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

namespace {
// A deque: a destructor run by a drain may push a pool of its own, and growing a vector would
// move the pool that is draining.
std::deque<AutoreleasePool>& poolStack() {
    static std::deque<AutoreleasePool> pools(1);
    return pools;
}
}  // namespace

AutoreleasePool& AutoreleasePool::current() { return poolStack().back(); }

void AutoreleasePool::push() { poolStack().emplace_back(); }

void AutoreleasePool::pop() {
    auto& pools = poolStack();
    if (pools.size() <= 1) {
        return;
    }
    pools.back().drain();
    pools.pop_back();
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // A destructor run by a release may autorelease again; those objects go in this drain too.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
