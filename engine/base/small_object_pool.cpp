/*
 * Serves small objects from 16 KB slabs that are each cut into slots of one size, and passes
 * requests above 512 bytes on to the heap. An allocation takes the first free slot of its size
 * class's current slab; a release finds the slab again from the object's address alone. Slabs that
 * empty go to a cache shared by the size classes, or to the heap once the cache is full. The size
 * given on release must match the one given on allocation, because it alone decides between heap
 * and pool and picks the class.
 */
#include "engine/base/small_object_pool.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <new>

namespace engine {

namespace {
// An upper bound of 16384 / 16 = 1024 slots, or 16 words of bits. It ignores the header, so even
// the smallest class has fewer real slots: (16384 - 192) / 16 = 1012.
constexpr std::size_t kMaxSlots = SmallObjectPool::kSlabBytes / SmallObjectPool::kGranule;
constexpr std::size_t kWords = kMaxSlots / 64;
// The header below, rounded up to a cache line.
constexpr std::size_t kHeaderBytes = 192;

// Size 0 counts as 1. Sizes 1 to 16 give class 0, 17 gives 1, and 512 gives 31, the last of the 32
// classes.
std::size_t classIndex(std::size_t size) { return (std::max<std::size_t>(size, 1) - 1) / SmallObjectPool::kGranule; }
}  // namespace

// Lives at the start of its slab, so an object finds its slab by rounding its address down.
struct SmallObjectPool::Slab {
    std::uint32_t slotSize;
    std::uint32_t slotCount;
    std::uint32_t used;
    std::uint32_t firstFreeWord;  // every word before it is full
    std::uint64_t usedBits[kWords];

    char* slots() { return reinterpret_cast<char*>(this) + kHeaderBytes; }
    bool full() const { return used == slotCount; }

    void reset(std::size_t size) {
        slotSize = static_cast<std::uint32_t>(size);
        slotCount = static_cast<std::uint32_t>((kSlabBytes - kHeaderBytes) / size);
        used = 0;
        firstFreeWord = 0;
        for (std::size_t w = 0; w < kWords; ++w) {
            // Bits past the last slot count as taken.
            const std::size_t first = w * 64;
            // With 48-byte slots there are 16192 / 48 = 337: words 0 to 4 start free, word 5 keeps
            // its low 17 bits free, and the rest are taken. The first test guards the unsigned
            // subtraction, and the second avoids a shift by 64, which is undefined.
            usedBits[w] = first >= slotCount ? ~0ULL : slotCount - first >= 64 ? 0 : ~0ULL << (slotCount - first);
        }
    }

    // Needs a slab that is not full: the search has no bound of its own and would run past the
    // last word.
    void* take() {
        std::uint32_t w = firstFreeWord;
        while (usedBits[w] == ~0ULL) {
            ++w;
        }
        firstFreeWord = w;
        // The count of trailing ones is the index of the lowest zero bit: 0b0111 gives 3.
        const int bit = std::countr_one(usedBits[w]);
        usedBits[w] |= 1ULL << bit;
        ++used;
        return slots() + (w * 64 + static_cast<std::size_t>(bit)) * slotSize;
    }

    void give(void* object) {
        const std::size_t slot = static_cast<std::size_t>(static_cast<char*>(object) - slots()) / slotSize;
        const std::uint32_t w = static_cast<std::uint32_t>(slot / 64);
        assert(usedBits[w] & (1ULL << (slot % 64)) && "freeing a free slot");
        usedBits[w] &= ~(1ULL << (slot % 64));
        // Moves the search start back when needed, so that every word before it is still full.
        firstFreeWord = std::min(firstFreeWord, w);
        --used;
    }
};

SmallObjectPool::~SmallObjectPool() {
    // With every object gone, each slab is cached or open (the current one among them).
    for (SizeClass& sizeClass : classes_) {
        for (Slab* slab : sizeClass.open) {
            ::operator delete(slab, std::align_val_t{kSlabBytes});
        }
    }
    for (Slab* slab : emptySlabs_) {
        ::operator delete(slab, std::align_val_t{kSlabBytes});
    }
}

SmallObjectPool::Slab* SmallObjectPool::takeSlab(std::size_t slotSize) {
    static_assert(sizeof(Slab) <= kHeaderBytes && kHeaderBytes % 64 == 0);
    Slab* slab;
    if (emptySlabs_.empty()) {
        // Aligned to its own size, which is what lets deallocate find the slab by masking an
        // address.
        slab = static_cast<Slab*>(::operator new(kSlabBytes, std::align_val_t{kSlabBytes}));
    } else {
        // The lowest first, so that what is built next lies in address order again.
        auto lowest = std::min_element(emptySlabs_.begin(), emptySlabs_.end());
        slab = *lowest;
        emptySlabs_.erase(lowest);
    }
    // A cached slab may have served another slot size, so its layout and bits are set anew each
    // time.
    slab->reset(slotSize);
    ++slabsInUse_;
    return slab;
}

void SmallObjectPool::dropSlab(SizeClass& sizeClass, Slab* slab) {
    // Without this the next allocate would take a slot from a slab that is cached for any size or
    // already freed.
    if (sizeClass.current == slab) {
        sizeClass.current = nullptr;
    }
    auto listed = std::find(sizeClass.open.begin(), sizeClass.open.end(), slab);
    if (listed != sizeClass.open.end()) {
        sizeClass.open.erase(listed);
    }
    --slabsInUse_;
    if (emptySlabs_.size() < kCachedSlabs) {
        emptySlabs_.push_back(slab);
    } else {
        ::operator delete(slab, std::align_val_t{kSlabBytes});
    }
}

void* SmallObjectPool::allocate(std::size_t size) {
    if (size > kLargest) {
        return ::operator new(size);
    }
    const std::size_t index = classIndex(size);
    SizeClass& sizeClass = classes_[index];
    Slab* slab = sizeClass.current;
    // The current slab serves until it is full, even if a lower one has gained a free slot
    // meanwhile; the lowest is chosen only when a change is due.
    if (!slab || slab->full()) {
        if (slab) {
            // A slab that has filled up stays listed while it is current and leaves the list here.
            sizeClass.open.erase(std::find(sizeClass.open.begin(), sizeClass.open.end(), slab));
        }
        if (sizeClass.open.empty()) {
            // Turns the class back into its slot size: index 2 gives 48 bytes, for sizes 33 to 48.
            sizeClass.open.push_back(takeSlab((index + 1) * kGranule));
        }
        slab = *std::min_element(sizeClass.open.begin(), sizeClass.open.end());
        sizeClass.current = slab;
    }
    return slab->take();
}

void SmallObjectPool::deallocate(void* object, std::size_t size) noexcept {
    if (!object) {
        return;
    }
    if (size > kLargest) {
        ::operator delete(object);
        return;
    }
    SizeClass& sizeClass = classes_[classIndex(size)];
    // Clears the low 14 bits: an object at 0x104C0 lies in the slab at 0x10000.
    Slab* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(object) & ~(kSlabBytes - 1));
    // Read before give, which lowers the used count.
    const bool wasFull = slab->full();
    slab->give(object);
    if (slab->used == 0) {
        dropSlab(sizeClass, slab);
    } else if (wasFull && slab != sizeClass.current) {
        // A full slab that is no longer current was taken off the open list by allocate, so it
        // returns now that it has room. The current slab is still listed, and adding it would
        // enter it twice.
        sizeClass.open.push_back(slab);
    }
}

#if defined(__SANITIZE_ADDRESS__)
void* allocateSceneObject(std::size_t size) { return ::operator new(size); }
void freeSceneObject(void* object, std::size_t) noexcept { ::operator delete(object); }
#else
namespace {
// Never destroyed: nodes freed by other statics' destructors at exit still find it.
SmallObjectPool& scenePool() {
    static SmallObjectPool* pool = new SmallObjectPool;
    return *pool;
}
}  // namespace

void* allocateSceneObject(std::size_t size) { return scenePool().allocate(size); }
void freeSceneObject(void* object, std::size_t size) noexcept { scenePool().deallocate(object, size); }
#endif

}  // namespace engine
