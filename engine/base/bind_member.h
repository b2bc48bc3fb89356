#pragma once

#include <functional>
#include <utility>

namespace engine {

// target->method(args...) as a std::function: the one adapter behind every "target, &T::method"
// overload. The target is not retained (callers that must keep it alive hold it themselves), and a
// null target or method gives an empty function, which every caller of such a callback skips.
template <class T, class R, class... Args>
std::function<R(Args...)> bindMember(T* target, R (T::*method)(Args...)) {
    if (!target || !method) return {};
    return [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
}

}  // namespace engine
