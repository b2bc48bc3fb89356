#pragma once

#include <optional>
#include <string>
#include <utility>

#include <SDL.h>

#include "engine/base/geometry.h"

namespace host {

// What a window event means to the game.
struct HostEvent {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, Back, Menu, EnterBackground, EnterForeground, Resized,
                      GraphicsReset, Quit, TextInput, DeleteBackward };
    HostEvent(Kind kind = Kind::Quit, engine::Point at = {}, std::string typed = {})
        : kind(kind), surfacePixel(at), text(std::move(typed)) {}

    Kind kind;
    engine::Point surfacePixel;  // touches: surface pixels, origin top left (as a phone reports)
    std::string text;            // TextInput: UTF-8 as the keyboard committed it ("\n" for Return)
};

// The window's sizes: SDL reports the mouse in window coordinates, which differ from the
// drawable's pixels on high-density screens.
struct WindowMetrics {
    engine::Size windowSize;    // window coordinates
    engine::Size drawableSize;  // pixels
};

// Translates one SDL event: the left mouse button presses, drags and releases as one finger,
// Escape (and the Android back key SDL knows as AC Back) is back, F1 or Menu is the menu key,
// focus loss and gain are background and foreground, a reset graphics device is the lost GL
// context of a phone. Typed text, Return (a line feed) and Backspace (held down, it repeats) are
// the phone keyboard's. Nothing for events the game ignores
// (moves without a pressed button, other key repeats, other keys and buttons).
std::optional<HostEvent> translateEvent(const SDL_Event& event, const WindowMetrics& metrics);

}  // namespace host
