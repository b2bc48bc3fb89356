#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace engine {

// A vector that keeps up to N items inside itself and moves them to the heap only past that. A
// node's one running action and a sequence's two members are read every frame; kept inline they
// share a cache line with what points at them instead of costing a trip of their own.
template <class T, std::size_t N>
class InlineVector {
public:
    InlineVector() = default;
    InlineVector(InlineVector&& other) noexcept { takeFrom(other); }
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this != &other) {
            destroyAll();
            takeFrom(other);
        }
        return *this;
    }
    InlineVector(const InlineVector&) = delete;
    InlineVector& operator=(const InlineVector&) = delete;
    ~InlineVector() { destroyAll(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == capacity_) {
            grow();
        }
        T* item = ::new (static_cast<void*>(data_ + size_)) T(std::forward<Args>(args)...);
        ++size_;
        return *item;
    }
    void push_back(T item) { emplace_back(std::move(item)); }

    // Drops the items pred accepts, keeping the order of the rest.
    template <class Pred>
    void eraseIf(Pred pred) {
        T* kept = std::remove_if(begin(), end(), pred);
        const std::size_t keptCount = static_cast<std::size_t>(kept - data_);
        std::destroy(kept, end());
        size_ = static_cast<std::uint32_t>(keptCount);
    }

    void swap(InlineVector& other) noexcept {
        InlineVector held(std::move(other));
        other = std::move(*this);
        *this = std::move(held);
    }

private:
    bool isInline() const { return data_ == inlineData(); }
    T* inlineData() { return std::launder(reinterpret_cast<T*>(inline_)); }
    const T* inlineData() const { return std::launder(reinterpret_cast<const T*>(inline_)); }

    void grow() {
        const std::uint32_t capacity = capacity_ * 2;
        T* heap = static_cast<T*>(::operator new(capacity * sizeof(T), std::align_val_t{alignof(T)}));
        std::uninitialized_move(begin(), end(), heap);
        std::destroy(begin(), end());
        freeHeap();
        data_ = heap;
        capacity_ = capacity;
    }

    void freeHeap() {
        if (!isInline()) {
            ::operator delete(data_, std::align_val_t{alignof(T)});
        }
    }

    void destroyAll() {
        std::destroy(begin(), end());
        freeHeap();
        data_ = inlineData();
        size_ = 0;
        capacity_ = N;
    }

    // Leaves other empty and inline.
    void takeFrom(InlineVector& other) {
        if (other.isInline()) {
            data_ = inlineData();
            std::uninitialized_move(other.begin(), other.end(), data_);
            std::destroy(other.begin(), other.end());
            size_ = other.size_;
            capacity_ = N;
        } else {
            data_ = other.data_;
            size_ = other.size_;
            capacity_ = other.capacity_;
        }
        other.data_ = other.inlineData();
        other.size_ = 0;
        other.capacity_ = N;
    }

    T* data_ = inlineData();
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
    alignas(T) unsigned char inline_[N * sizeof(T)];
};

}  // namespace engine
