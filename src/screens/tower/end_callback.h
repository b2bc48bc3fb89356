#pragma once

// The end callbacks of the tutorial overlay and the reward popup: a member function of the
// opener, bound to it (the opener is not retained: it outlives the popups it opens).

#include <functional>

template <class T>
std::function<void()> bindEndCallBack(T* target, void (T::*selector)()) {
    if (!target || !selector) return {};
    return [target, selector] { (target->*selector)(); };
}
