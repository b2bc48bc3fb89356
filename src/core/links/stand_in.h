#pragma once

// The default every link slot starts at: StandIn<"Struct.slot">{} converts to any slot's function
// pointer type and gives the plain fallback (nothing, 0, null, "", false). In debug builds its first
// call logs that no provider was installed, so a missing installer shows at once instead of silently
// turning a feature off. A slot whose fallback is anything else gets a hand-written default beside
// its struct, which reports through linkStandIn the same way.

#include <algorithm>
#include <cstddef>
#include <type_traits>

// Logs "link stand-in: NAME has no provider" the first time it is called for a NAME (debug builds only).
void linkStandIn(const char* slotName);

// A slot's name as a template argument.
template <std::size_t N>
struct LinkSlotName {
    constexpr LinkSlotName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

template <class R, class... Args>
using LinkFunction = R (*)(Args...);

template <LinkSlotName Name>
struct StandIn {
    template <class R, class... Args>
    static R call(Args...) {
        linkStandIn(Name.text);
        if constexpr (!std::is_void_v<R>) return R{};
    }
    template <class R, class... Args>
    constexpr operator LinkFunction<R, Args...>() const { return &call<R, Args...>; }
};
