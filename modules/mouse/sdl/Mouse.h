#pragma once

// The mouse over SDL 1.2's mouse state, which SDL updates while events are
// pumped. Cursor visibility, grab and position all live in SDL.

#include <cstdint>

#include "modules/event/Keys.h"
#include "modules/mouse/Mouse.h"

namespace jarn {
namespace mouse {
namespace sdl {

using event::MouseButton;

class Mouse : public mouse::Mouse {
public:
    const char* moduleName() const override { return "jarn.mouse.sdl"; }

    int32_t getX() const;
    int32_t getY() const;
    void getPosition(int32_t& x, int32_t& y) const;
    // SDL takes the position as unsigned 16-bit values.
    void setPosition(int32_t x, int32_t y);

    int setVisible(bool visible);
    bool isVisible() const;

    // SDL's button mask has 8 bits, so x1 and x2 are never down.
    bool isDown(MouseButton button) const;

    int setGrab(bool grab);
    bool isGrabbed() const;

    static bool getConstant(const char* name, MouseButton& out);
    static bool getConstant(MouseButton value, const char*& out);
    static bool toSdl(MouseButton button, int32_t& code);
    static bool fromSdl(int32_t code, MouseButton& button);
};

} // namespace sdl
} // namespace mouse
} // namespace jarn
