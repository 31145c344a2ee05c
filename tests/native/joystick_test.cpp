/*
 * Pins two conversions of the SDL joystick code: raw axis values to floats, and hat positions to
 * and from both names and SDL's bit values. The functions are static and run on plain numbers, so
 * neither test starts SDL or opens a device.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "modules/joystick/sdl/Joystick.h"

using jarn::joystick::sdl::Joystick;

// Raw values are divided by 32768, then cut at both ends: 327 / 32768 is about 0.00998 and gives
// 0, while 328 gives 0.010009765625; 32440 stays at about 0.98999, but 32441 is about 0.99002 and
// gives 1.
TEST(Joystick, AxisScaling) {
    struct {
        int16_t raw;
        float value;
    } cases[] = {
        {0, 0.0f},          {1, 0.0f},           {327, 0.0f},           {-327, 0.0f},
        {328, 0.010009765625f}, {-328, -0.010009765625f}, {16384, 0.5f}, {-16384, -0.5f},
        {32440, 0.989990234375f}, {-32440, -0.989990234375f}, {32441, 1.0f}, {-32441, -1.0f},
        {32767, 1.0f},      {-32768, -1.0f},
    };
    for (auto& c : cases)
        EXPECT_EQ(Joystick::scaleAxis(c.raw), c.value) << c.raw;
}

// SDL's hat bits are up 1, right 2, down 4 and left 8, so right-up is 3, while 5 would be up and
// down at once.
TEST(Joystick, HatNamesBothWays) {
    struct {
        const char* name;
        Joystick::Hat hat;
        uint8_t sdl;
    } cases[] = {
        {"c", Joystick::HAT_CENTERED, SDL_HAT_CENTERED},    {"u", Joystick::HAT_UP, SDL_HAT_UP},
        {"r", Joystick::HAT_RIGHT, SDL_HAT_RIGHT},          {"d", Joystick::HAT_DOWN, SDL_HAT_DOWN},
        {"l", Joystick::HAT_LEFT, SDL_HAT_LEFT},            {"ru", Joystick::HAT_RIGHTUP, SDL_HAT_RIGHTUP},
        {"rd", Joystick::HAT_RIGHTDOWN, SDL_HAT_RIGHTDOWN}, {"lu", Joystick::HAT_LEFTUP, SDL_HAT_LEFTUP},
        {"ld", Joystick::HAT_LEFTDOWN, SDL_HAT_LEFTDOWN},
    };
    for (int i = 0; i < 9; ++i) {
        Joystick::Hat hat = Joystick::HAT_NONE;
        const char* name = nullptr;
        // Starts at a value that no row has: the centred hat is 0 in SDL, so a zero start would
        // hide a call that wrote nothing.
        uint8_t sdl = 255;
        EXPECT_EQ(static_cast<int>(cases[i].hat), i + 1);
        EXPECT_TRUE(Joystick::getConstant(cases[i].name, hat));
        EXPECT_EQ(hat, cases[i].hat);
        EXPECT_TRUE(Joystick::getConstant(cases[i].hat, name));
        EXPECT_STREQ(name, cases[i].name);
        EXPECT_TRUE(Joystick::hatToSdl(cases[i].hat, sdl));
        EXPECT_EQ(sdl, cases[i].sdl);
        EXPECT_EQ(Joystick::hatFromSdl(cases[i].sdl), cases[i].hat);
    }
    // Impossible combinations and values beyond the map give no hat.
    for (int v : {5, 7, 10, 11, 13, 14, 15, 16, 255})
        EXPECT_EQ(Joystick::hatFromSdl(static_cast<uint8_t>(v)), Joystick::HAT_NONE) << v;
    const char* name = nullptr;
    EXPECT_FALSE(Joystick::getConstant(Joystick::HAT_NONE, name));
    Joystick::Hat hat = Joystick::HAT_NONE;
    EXPECT_FALSE(Joystick::getConstant("", hat));
}
