/*
 * Checks how SDL events become engine input events. Each test fills an SDL_Event by hand and
 * passes it to Translate, which appends to the out list or leaves it as it was, so the list's size
 * shows whether an event was dropped. No window is needed.
 */
#include <gtest/gtest.h>

#include "engine/input/SdlInputSource.h"

namespace {

using eng::InputEventType;

TEST(SdlInputSourceTest, IgnoresTheCopiesSdlMakesBetweenMouseAndTouch) {
    eng::SdlInputSource source;
    std::vector<eng::InputEvent> out;

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL gives this id to mouse events it makes from touches. The finger reports the same press
    // itself, so passing both on would count it twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    source.Translate(e, out);
    EXPECT_TRUE(out.empty());

    e.button.which = 0;
    e.button.x = 12;
    e.button.y = 34;
    source.Translate(e, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEventType::MouseDown);
    EXPECT_EQ(out[0].id, 0);
    EXPECT_EQ(out[0].position, eng::Vec2(12, 34));

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // The reverse case: a touch that SDL made from the mouse. It must not count as a sign of a
    // touch screen either.
    f.tfinger.touchId = SDL_MOUSE_TOUCHID;
    source.Translate(f, out);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_FALSE(source.HasTouchScreen());

    // A real finger event is what makes the source report a touch screen.
    f.tfinger.touchId = 3;
    f.tfinger.fingerId = 1;
    source.setPointMapper([](eng::Vec2 p) { return p + eng::Vec2(100, 0); });
    source.Translate(f, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].type, InputEventType::FingerDown);
    EXPECT_EQ(out[1].position.x, 100.0f);  // no window: scaled by 0, then mapped
    EXPECT_TRUE(source.HasTouchScreen());
}

TEST(SdlInputSourceTest, TranslatesKeysButtonsAndLifecycle) {
    struct Case {
        SDL_Keycode code;
        eng::Key key;
    };
    for (Case c :
         {Case{SDLK_a, eng::Key::A}, Case{SDLK_z, eng::Key::Z}, Case{SDLK_5, eng::Key::Alpha5},
          Case{SDLK_F12, eng::Key::F12}, Case{SDLK_ESCAPE, eng::Key::Escape},
          Case{SDLK_AC_BACK, eng::Key::AcBack}, Case{SDLK_CAPSLOCK, eng::Key::Unknown}}) {
        EXPECT_EQ(eng::KeyFromSdl(c.code), c.key) << c.code;
    }

    eng::SdlInputSource source;
    std::vector<eng::InputEvent> out;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_RIGHT;
    source.Translate(e, out);
    // SDL_Event is a union, so the fields that belong to each new type are set again before it is
    // translated.
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_f;
    e.key.repeat = 1;  // auto-repeat is not a new press
    source.Translate(e, out);
    e.key.repeat = 0;
    source.Translate(e, out);
    e.type = SDL_APP_WILLENTERBACKGROUND;
    source.Translate(e, out);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    source.Translate(e, out);
    // Five events went in and four came out: the auto-repeat added nothing.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, InputEventType::MouseUp);
    EXPECT_EQ(out[0].id, 1);
    EXPECT_EQ(out[1].type, InputEventType::KeyDown);
    EXPECT_EQ(out[1].key, eng::Key::F);
    EXPECT_EQ(out[2].type, InputEventType::WillEnterBackground);
    EXPECT_EQ(out[3].type, InputEventType::WindowMinimized);
}

}  // namespace
