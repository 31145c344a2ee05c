/*
 * Drives the mouse module from one Lua script: pointer position, buttons, cursor visibility, grab
 * and argument errors. A native helper lets the script pump SDL events between setting a position
 * and reading it back.
 */
#include <gtest/gtest.h>

#include "input_harness.h"

namespace {
// Warping the pointer queues motion that SDL applies when events are pumped.
int sdlPump(lua_State*) {
    SDL_PumpEvents();
    return 0;
}
} // namespace

// Coordinates lose their fraction and keep 16 bits: 65536 + 30 becomes 30 and 40.7 becomes 40,
// both inside the 64 by 48 surface. Unknown button names give false, but a boolean raises.
TEST(Mouse, PositionCursorAndButtons) {
    input_test::Video video;
    input_test::LuaState lua({"mouse"});
    // Must be registered before the script runs, which calls it by this global name after each
    // setPosition.
    lua_register(lua.L, "SDL_PUMP", sdlPump);
    EXPECT_EQ(lua(R"lua(
        local m = jarn.mouse
        m.setPosition(10, 20)
        SDL_PUMP()
        local x, y = m.getPosition()
        eq(x, 10, "x") eq(y, 20, "y")
        eq(m.getX(), 10, "getX") eq(m.getY(), 20, "getY")
        m.setPosition(65536 + 30, 40.7)
        SDL_PUMP()
        x, y = m.getPosition()
        eq(x, 30, "x cut to 16 bits") eq(y, 40, "y truncated")

        for _, b in ipairs({"l", "m", "r", "wu", "wd", "x1", "x2", "", "left"}) do
            eq(m.isDown(b), false, "button " .. b)
        end

        m.setVisible()
        eq(m.isVisible(), false, "hidden by nil")
        m.setVisible(1)
        eq(m.isVisible(), true, "shown")
        m.setVisible(false)
        eq(m.isVisible(), false, "hidden")

        m.setGrab(false)
        eq(m.isGrabbed(), false, "not grabbed")

        local ok, err = pcall(m.setPosition, 1)
        eq(err, "bad argument #2 to '?' (number expected, got no value)", "missing y")
        ok, err = pcall(m.isDown, 1 == 1)
        eq(err, "bad argument #1 to '?' (string expected, got boolean)", "wrong type")
    )lua"),
              "");
}
