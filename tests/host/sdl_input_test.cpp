/*
 * Hand-built SDL events go one at a time through host::translateEvent, and the tests check the
 * kind, pixel position or text of the HostEvent that comes back, or that none does. Small builders
 * set an event's type and just the fields a case depends on, so the tests open no window. They
 * share nothing but the constant metrics, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/sdl_input.h"

namespace {

using host::HostEvent;
using Kind = HostEvent::Kind;

// A window of 480 x 320 coordinates over 960 x 640 pixels, as on a high-density screen.
const host::WindowMetrics kMetrics{{480, 320}, {960, 640}};

// `which` is not set here; the test of dropped events sets it on the finished event to mark a
// touch's copy.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// `state` is a mask of the buttons held during the move, not a button number: SDL_BUTTON_LMASK
// makes a drag, 0 a hover.
SDL_Event motion(Uint32 state, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Window events share one SDL type, so what happened is told by the second code in `window.event`.
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(SdlInput, TheLeftButtonIsOneFingerInSurfacePixels) {
    auto began = host::translateEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50), kMetrics);
    ASSERT_TRUE(began);
    EXPECT_EQ(began->kind, Kind::TouchBegan);
    // The metrics give 960 / 480 = 2 pixels per window coordinate on both axes, so (100, 50)
    // becomes (200, 100).
    EXPECT_EQ(began->surfacePixel, (engine::Point{200, 100}));

    auto moved = host::translateEvent(motion(SDL_BUTTON_LMASK, 110, 60), kMetrics);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->kind, Kind::TouchMoved);
    EXPECT_EQ(moved->surfacePixel, (engine::Point{220, 120}));

    auto ended = host::translateEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 70), kMetrics);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->kind, Kind::TouchEnded);
    EXPECT_EQ(ended->surfacePixel, (engine::Point{240, 140}));
}

TEST(SdlInput, KeysAndFocusBecomeTheirGameEvents) {
    struct Case {
        const char* what;
        SDL_Event event;
        Kind kind;
    };
    const Case cases[] = {
        {"Escape", key(SDLK_ESCAPE), Kind::Back},
        {"AC Back", key(SDLK_AC_BACK), Kind::Back},
        {"F1", key(SDLK_F1), Kind::Menu},
        {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), Kind::EnterBackground},
        {"focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), Kind::EnterForeground},
        {"resized", window(SDL_WINDOWEVENT_SIZE_CHANGED), Kind::Resized},
    };
    for (const Case& c : cases) {
        auto translated = host::translateEvent(c.event, kMetrics);
        ASSERT_TRUE(translated) << c.what;
        EXPECT_EQ(translated->kind, c.kind) << c.what;
    }
    // Quit and device reset carry no further data here: the type alone decides the kind.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(host::translateEvent(quit, kMetrics)->kind, Kind::Quit);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    EXPECT_EQ(host::translateEvent(reset, kMetrics)->kind, Kind::GraphicsReset);
}

TEST(SdlInput, TypingIsTheKeyboardsTextReturnIsALineFeedAndBackspaceDeletesEvenHeld) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // A multi-byte character next to an ASCII one shows that the text arrives whole, byte for
    // byte.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "中a");
    struct Case {
        const char* what;
        SDL_Event event;
        Kind kind;
        std::string text;
    };
    // Backspace with repeat 1 must still delete, while Escape with repeat 1 is dropped in the next
    // test: the repeat rule depends on the key.
    const Case cases[] = {
        {"typed text", text, Kind::TextInput, "中a"},
        {"Return", key(SDLK_RETURN), Kind::TextInput, "\n"},
        {"keypad Enter", key(SDLK_KP_ENTER), Kind::TextInput, "\n"},
        {"Backspace", key(SDLK_BACKSPACE), Kind::DeleteBackward, ""},
        {"Backspace held", key(SDLK_BACKSPACE, 1), Kind::DeleteBackward, ""},
    };
    for (const Case& c : cases) {
        auto translated = host::translateEvent(c.event, kMetrics);
        ASSERT_TRUE(translated) << c.what;
        EXPECT_EQ(translated->kind, c.kind) << c.what;
        EXPECT_EQ(translated->text, c.text) << c.what;
    }
}

TEST(SdlInput, WhatTheGameDoesNotTakeIsDropped) {
    SDL_Event emulated = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1);
    // Without this mark the event is an ordinary left press, which is translated. SDL also sends
    // the touch itself, so taking both would count one finger twice.
    emulated.button.which = SDL_TOUCH_MOUSEID;
    const SDL_Event dropped[] = {
        motion(0, 10, 10),                                           // a hover
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10),  // another button
        key(SDLK_ESCAPE, 1),                                         // a held key repeating
        key(SDLK_a),
        window(SDL_WINDOWEVENT_MOVED),
        emulated,  // a touch screen's mouse copy of a touch
    };
    for (const SDL_Event& e : dropped) {
        EXPECT_FALSE(host::translateEvent(e, kMetrics)) << e.type;
    }
}

}  // namespace
