/*
 * Drives the jarn.graphics screen functions through Lua chunks and checks the outcome on the SDL
 * surface itself. The first test calls them before a screen exists and again once open_screen has
 * made one; the second asks setMode for sizes it must refuse. eval brings back a number, so
 * booleans become 1 or 0, and run brings back an error text that is empty on success.
 */
#include "graphics_harness.h"

#include <cstdio>

using jarn_test::LuaGraphics;

typedef LuaGraphics GraphicsScreen;

TEST_F(GraphicsScreen, OpensClearsAndReportsTheScreen) {
    EXPECT_EQ(eval("jarn.graphics.isCreated() and 1 or 0"), 0);
    EXPECT_EQ(eval("jarn.graphics.getWidth()"), 0);
    // With no screen open these calls must do nothing and raise no error.
    EXPECT_EQ(run("jarn.graphics.clear() jarn.graphics.present() jarn.graphics.rectangle('fill', 0, 0, 5, 5)"), "");
    EXPECT_EQ(eval("jarn.graphics.checkMode(320, 240) and 1 or 0"), 1);
    open_screen();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->format->BitsPerPixel, 16);
    EXPECT_EQ(eval("jarn.graphics.isCreated() and 1 or 0"), 1);
    EXPECT_EQ(eval("jarn.graphics.getWidth()"), 320);
    EXPECT_EQ(eval("jarn.graphics.getHeight()"), 240);
    EXPECT_EQ(run("jarn.graphics.setBackgroundColor(10, 200, 300) jarn.graphics.clear() jarn.graphics.present()"), "");
    // The blue of 300 wraps modulo 256 to 44.
    EXPECT_EQ(count(rgb(10, 200, 44)), 320 * 240);
    EXPECT_EQ(run("jarn.graphics.setBackgroundColor({1, 2, 3}) jarn.graphics.clear()"), "");
    EXPECT_EQ(pixel(319, 239), rgb(1, 2, 3));
    EXPECT_EQ(run("jarn.graphics.setCaption('A game')"), "");
    EXPECT_EQ(run("assert(jarn.graphics.getCaption() == 'A game')"), "");
}

TEST_F(GraphicsScreen, RefusesImpossibleSizesBeforeAskingSdl) {
    open_screen();
    const char* bad[] = {"0, 240", "320, 0", "-5, 240", "320, -1", "16384, 240", "320, 70000"};
    for (const char* size : bad) {
        fflush(stderr);
        EXPECT_EQ(eval(std::string("jarn.graphics.setMode(") + size + ") and 1 or 0"), 0) << size;
        // The screen that existed is still there and unchanged in size.
        EXPECT_EQ(eval("jarn.graphics.getWidth()"), 320) << size;
        EXPECT_EQ(eval("jarn.graphics.isCreated() and 1 or 0"), 1) << size;
    }
    // A valid size must still take effect after the refusals.
    open_screen(200, 100);
    EXPECT_EQ(eval("jarn.graphics.getWidth()"), 200);
    EXPECT_EQ(eval("jarn.graphics.getHeight()"), 100);
}
