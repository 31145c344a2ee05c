/*
 * Runs Lua scripts against the keyboard module with SDL video up. Each script's error text is
 * compared with an empty string, so a failed eq shows its message in the test output.
 */
#include <gtest/gtest.h>

#include "input_harness.h"

// The rows run in order on one state, as the refused row expects the 100 and 7 set before it. The
// field n makes unpack pass nil arguments too: no arguments give 0 and 0, but a nil delay gives
// 500.
TEST(Keyboard, KeyRepeatSettings) {
    // Declared before the Lua state so that it is destroyed after it: lua_close runs while SDL is
    // still up.
    input_test::Video video;
    input_test::LuaState lua({"keyboard"});
    // Each row: the arguments of setKeyRepeat, then what getKeyRepeat answers.
    EXPECT_EQ(lua(R"lua(
        local kb = jarn.keyboard
        local cases = {
            {{n = 2, 100, 7}, 100, 7},
            {{n = 2, -5, 10}, 100, 7}, -- refused: the last setting stays
            {{n = 0}, 0, 0},
            {{n = 1, nil}, 500, 30},
            {{n = 1, 200}, 200, 30},
            {{n = 2, nil, 45}, 500, 45},
            {{n = 2, 0, 0}, 0, 0},
            {{n = 2, -1, -1}, 500, 30},
            {{n = 2, 250.9, 20}, 250, 20},
        }
        for i, c in ipairs(cases) do
            kb.setKeyRepeat(unpack(c[1], 1, c[1].n))
            local delay, interval = kb.getKeyRepeat()
            eq(delay, c[2], "delay of row " .. i)
            eq(interval, c[3], "interval of row " .. i)
        end
        local ok, err = pcall(kb.setKeyRepeat, "x")
        eq(err, "bad argument #1 to '?' (number expected, got string)", "wrong type")
    )lua"),
              "");
}

// No key is held, so each name gives false, whether or not it names a key; a call without an
// argument raises.
TEST(Keyboard, IsDown) {
    input_test::Video video;
    input_test::LuaState lua({"keyboard"});
    EXPECT_EQ(lua(R"lua(
        local kb = jarn.keyboard
        for _, name in ipairs({"a", "escape", "undo", "", "%", "nokey"}) do
            eq(kb.isDown(name), false, name)
        end
        local ok, err = pcall(kb.isDown)
        eq(err, "bad argument #1 to '?' (string expected, got no value)", "no key")
    )lua"),
              "");
}
