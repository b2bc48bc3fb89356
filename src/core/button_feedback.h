#pragma once

// Utility: press feedback of buttons. The feedback runs on the button sprite as one sequence
// tagged kPressLockTag; the screen's handler is called from inside it, so it runs after this
// function returns, and a second press on the sprite is refused while the sequence runs. The
// handler may remove the button: the target is kept alive by the sequence.

#include <functional>
#include <string>

#include "engine/base/bind_member.h"
#include "engine/base/geometry.h"

namespace engine {
class Node;
class Ref;
class Sprite;
}  // namespace engine

namespace Utility {

inline constexpr int kPressLockTag = 123456789;
// The anchor that leaves the sprite's anchor as it is.
inline constexpr engine::Point kKeepAnchor{-1, -1};

using PressHandler = std::function<void()>;
using PressNodeHandler = std::function<void(engine::Node*, void*)>;

// Grey flash: tint to (128, 128, 128), 0.1 s, handler, tint back, end. 0 when handled, -1 when
// refused (the sprite's feedback still runs, or isButtonActing). Without a sprite the handler runs
// at once. A non-empty sound is played from "sound/sys_sound_effect/". target (may be null) is
// retained until the feedback ends.
int handleBtnCallBack(engine::Sprite* sprite, engine::Ref* target, PressHandler handler, engine::Point anchor,
                      const std::string& sound);
// The same, calling handler(sprite, data) (handler(null, data) without a sprite).
int handleBtnCallBack(engine::Sprite* sprite, engine::Ref* target, PressNodeHandler handler, void* data,
                      engine::Point anchor, const std::string& sound);
// The action of the action file, then the handler, then the end. A file without an action leaves
// only the handler and the end, still under the press lock.
int handleBtnCallBack(const std::string& actionFile, engine::Sprite* sprite, engine::Ref* target, PressHandler handler,
                      engine::Point anchor, const std::string& sound);
// The action of the action file, handler(sprite, data), 1 s, the end.
int handleBtnCallBack(const std::string& actionFile, engine::Sprite* sprite, engine::Ref* target,
                      PressNodeHandler handler, void* data, engine::Point anchor, const std::string& sound);

// Member-function forms: the target is the object whose member is called.
template <class T>
int handleBtnCallBack(engine::Sprite* sprite, T* target, void (T::*handler)(), engine::Point anchor,
                      const std::string& sound) {
    return handleBtnCallBack(sprite, target, PressHandler(engine::bindMember(target, handler)), anchor, sound);
}
template <class T>
int handleBtnCallBack(engine::Sprite* sprite, T* target, void (T::*handler)(engine::Node*, void*), void* data,
                      engine::Point anchor, const std::string& sound) {
    return handleBtnCallBack(sprite, target, PressNodeHandler(engine::bindMember(target, handler)), data, anchor, sound);
}
template <class T>
int handleBtnCallBack(const std::string& actionFile, engine::Sprite* sprite, T* target, void (T::*handler)(),
                      engine::Point anchor, const std::string& sound) {
    return handleBtnCallBack(actionFile, sprite, target, PressHandler(engine::bindMember(target, handler)), anchor,
                             sound);
}
template <class T>
int handleBtnCallBack(const std::string& actionFile, engine::Sprite* sprite, T* target,
                      void (T::*handler)(engine::Node*, void*), void* data, engine::Point anchor,
                      const std::string& sound) {
    return handleBtnCallBack(actionFile, sprite, target, PressNodeHandler(engine::bindMember(target, handler)), data,
                             anchor, sound);
}

}  // namespace Utility
