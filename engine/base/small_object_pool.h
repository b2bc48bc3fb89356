#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Where nodes and actions live. A frame walks every running node and action, and a large scene
// no longer fits the cache: the walk is as fast as its data is dense and in the order it is read.
// Objects of one rounded size share slabs of equal slots with no allocator header between them,
// and a new object takes the lowest free slot of the lowest slab that has one. Objects made one
// after another (a layer's tiles, the parts of an action) so lie in the order they were made,
// which is the order the frame reaches them, and a scene built after another was torn down fills
// the slabs from the front again instead of scattering over old holes. A slab that empties goes to
// a small cache shared by every size, or back to the heap.
// Not thread-safe: like their reference counts, nodes and actions belong to the GL thread.
class SmallObjectPool {
public:
    static constexpr std::size_t kSlabBytes = 16 * 1024;
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 512;  // larger objects come from the heap
    static constexpr std::size_t kCachedSlabs = 8;  // 128 KB kept for the next scene

    SmallObjectPool() = default;
    // Frees every slab: only for pools whose objects are all gone.
    ~SmallObjectPool();
    SmallObjectPool(const SmallObjectPool&) = delete;
    SmallObjectPool& operator=(const SmallObjectPool&) = delete;

    // Aligned to 16 bytes; a slot whose size is a multiple of 64 starts a cache line.
    void* allocate(std::size_t size);
    // size as given to allocate.
    void deallocate(void* object, std::size_t size) noexcept;

    // Slabs holding objects, and empty ones kept for the next.
    std::size_t slabsInUse() const { return slabsInUse_; }
    std::size_t cachedSlabs() const { return emptySlabs_.size(); }

private:
    struct Slab;
    struct SizeClass {
        Slab* current = nullptr;   // where the next object goes while it has room
        std::vector<Slab*> open;   // slabs of this size with a free slot
    };

    Slab* takeSlab(std::size_t slotSize);
    void dropSlab(SizeClass& sizeClass, Slab* slab);

    SizeClass classes_[kLargest / kGranule];
    std::vector<Slab*> emptySlabs_;
    std::size_t slabsInUse_ = 0;
};

// The pool of nodes and actions. With AddressSanitizer they come from the heap instead, so that
// a node or action used after it was freed is still reported.
void* allocateSceneObject(std::size_t size);
void freeSceneObject(void* object, std::size_t size) noexcept;

}  // namespace engine
