#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Base of every engine object: an intrusive reference count that starts at 1 for the creator.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: every frame retains and releases each running node and action several times.
    void retain() {
        assert(refCount_ > 0 && "retain on a freed object");
        ++refCount_;
    }
    // Deletes the object when the count reaches zero.
    void release() {
        assert(refCount_ > 0 && "release on a freed object");
        if (--refCount_ == 0) {
            delete this;
        }
    }
    // Hands the creator's reference to the current autorelease pool, which releases it at the end
    // of the frame. Returns this, for chaining.
    Ref* autorelease();
    unsigned retainCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    unsigned refCount_ = 1;
};

// The objects autoreleased since the last drain. The director drains the outermost pool at the
// end of every frame; a test may push an inner pool to drain a scope of its own.
class AutoreleasePool {
public:
    static AutoreleasePool& current();
    static void push();
    // Drains and removes the innermost pool; the outermost pool is never removed.
    static void pop();

    void add(Ref* object);
    // Releases every object added since the last drain, including those added while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// new T, then init(args...); on failure deletes the object and returns null, otherwise autoreleases it.
template <class T, class... Args>
T* createAutoreleased(Args&&... initArgs) {
    T* object = new T();
    if (!object->init(std::forward<Args>(initArgs)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Owning handle: retains what it holds and releases it when reset or destroyed.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { if (object_) object_->release(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    void reset(T* object = nullptr) { *this = RefPtr(object); }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }

private:
    T* object_ = nullptr;
};

// Takes over the one reference a new object starts with (`new T` counts 1), so that the RefPtr is
// its only holder: adopt(new RQHero(...)). Null stays null.
template <class T>
RefPtr<T> adopt(T* object) {
    RefPtr<T> held(object);
    if (object) object->release();
    return held;
}

}  // namespace engine
