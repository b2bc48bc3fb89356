/*
 * Turns one SDL event into at most one HostEvent and keeps no state between calls. The caller
 * passes the window's sizes in with each event, and mouse positions are scaled by them into
 * drawable pixels on the way out. An empty optional means that the event is dropped.
 */
#include "host/sdl_input.h"

namespace host {

namespace {

// Each axis has its own factor, drawable pixels per window unit: with an 800-wide window over a
// 1600-wide drawable, x = 100 becomes 200. A window size of 0 falls back to a factor of 1, which
// avoids a division by zero.
engine::Point toSurface(int x, int y, const WindowMetrics& m) {
    const float sx = m.windowSize.width > 0 ? m.drawableSize.width / m.windowSize.width : 1.0f;
    const float sy = m.windowSize.height > 0 ? m.drawableSize.height / m.windowSize.height : 1.0f;
    return {float(x) * sx, float(y) * sy};
}

HostEvent make(HostEvent::Kind kind, engine::Point at = {}) { return HostEvent(kind, at); }

HostEvent typed(std::string text) { return HostEvent(HostEvent::Kind::TextInput, {}, std::move(text)); }

}  // namespace

std::optional<HostEvent> translateEvent(const SDL_Event& event, const WindowMetrics& metrics) {
    using Kind = HostEvent::Kind;
    switch (event.type) {
    case SDL_QUIT:
        return make(Kind::Quit);
    case SDL_RENDER_DEVICE_RESET:
        return make(Kind::GraphicsReset);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touch screens also produce emulated mouse events; the real touch comes separately.
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return make(event.type == SDL_MOUSEBUTTONDOWN ? Kind::TouchBegan : Kind::TouchEnded,
                    toSurface(event.button.x, event.button.y, metrics));
    case SDL_MOUSEMOTION:
        // `state` is a mask of the held buttons, so a drag goes on while the left one is down,
        // whatever else is pressed.
        if (!(event.motion.state & SDL_BUTTON_LMASK) || event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return make(Kind::TouchMoved, toSurface(event.motion.x, event.motion.y, metrics));
    case SDL_TEXTINPUT:
        return typed(event.text.text);
    case SDL_KEYDOWN:
        // Tested before the repeat filter below, or a held Backspace would delete only one
        // character.
        if (event.key.keysym.sym == SDLK_BACKSPACE) return make(Kind::DeleteBackward);
        if (event.key.repeat) return std::nullopt;
        switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // SDL sends no text event for Return, so the key press supplies the line feed.
            return typed("\n");
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return make(Kind::Back);
        case SDLK_F1:
        case SDLK_MENU:
            return make(Kind::Menu);
        default:
            return std::nullopt;
        }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return make(Kind::EnterBackground);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return make(Kind::EnterForeground);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return make(Kind::Resized);
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

}  // namespace host
