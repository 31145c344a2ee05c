#pragma once

// Joysticks over SDL 1.2. Every joystick SDL reports when the module starts
// is opened then; scripts may close and reopen them, and numbers outside the
// joysticks or their parts answer 0, false or nothing.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "modules/joystick/Joystick.h"

namespace jarn {
namespace joystick {
namespace sdl {

class Joystick : public joystick::Joystick {
public:
    // Hat positions; 0 stands for no position at all.
    enum Hat : int32_t {
        HAT_NONE = 0,
        HAT_CENTERED,
        HAT_UP,
        HAT_RIGHT,
        HAT_DOWN,
        HAT_LEFT,
        HAT_RIGHTUP,
        HAT_RIGHTDOWN,
        HAT_LEFTUP,
        HAT_LEFTDOWN,
    };

    // Starts SDL's joystick subsystem and opens every joystick; throws with
    // SDL's error text when the subsystem cannot start.
    Joystick();
    ~Joystick() override;
    const char* moduleName() const override { return "jarn.joystick.sdl"; }

    int getNumJoysticks() const;
    const char* getName(int index) const; // null for an invalid number
    bool open(int index);
    bool isOpen(int index) const;
    void close(int index);

    int getNumAxes(int index) const;
    int getNumBalls(int index) const;
    int getNumButtons(int index) const;
    int getNumHats(int index) const;

    float getAxis(int index, int axis) const;
    // The ball's motion since the last query; false when there is none.
    bool getBall(int index, int ball, int& dx, int& dy) const;
    bool isDown(int index, int button) const;
    Hat getHat(int index, int hat) const;

    // -1..1 from SDL's signed 16-bit axis value, with a dead zone around 0
    // and the last hundredth at each end snapped to the end.
    static float scaleAxis(int16_t raw);
    // Our hat from SDL's hat bits; impossible combinations give HAT_NONE.
    static Hat hatFromSdl(uint8_t value);
    static bool hatToSdl(Hat hat, uint8_t& value);

    static bool getConstant(const char* name, Hat& out);
    static bool getConstant(Hat value, const char*& out);

private:
    SDL_Joystick* handle(int index) const; // null unless valid and open
    // What `query` answers of an open joystick; 0 when it is not open.
    int count(int index, int (*query)(SDL_Joystick*)) const;

    std::vector<SDL_Joystick*> joysticks_;
};

} // namespace sdl
} // namespace joystick
} // namespace jarn
