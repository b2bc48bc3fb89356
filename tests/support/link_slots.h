#pragma once

// Compares a links struct slot by slot with its defaults. A links struct holds only function
// pointers (src/core/links/links.h), so it is read as an array of them; a slot that is no plain
// function pointer would break the size check below.

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

namespace rqtest {

using AnySlot = void (*)();

// The positions (0-based, in declaration order) of the slots still at their defaults.
template <class Links>
std::vector<std::size_t> slotsAtDefault(const Links& links) {
    static_assert(std::is_trivially_copyable_v<Links> && std::is_standard_layout_v<Links>);
    static_assert(sizeof(Links) % sizeof(AnySlot) == 0, "a links struct holds only function pointers");
    const Links defaults{};
    std::vector<std::size_t> left;
    for (std::size_t i = 0; i < sizeof(Links) / sizeof(AnySlot); ++i) {
        AnySlot mine;
        AnySlot standIn;
        std::memcpy(&mine, reinterpret_cast<const char*>(&links) + i * sizeof(AnySlot), sizeof(AnySlot));
        std::memcpy(&standIn, reinterpret_cast<const char*>(&defaults) + i * sizeof(AnySlot), sizeof(AnySlot));
        if (mine == standIn) left.push_back(i);
    }
    return left;
}

// The number of slots of the struct.
template <class Links>
constexpr std::size_t slotCount() {
    return sizeof(Links) / sizeof(AnySlot);
}

}  // namespace rqtest
