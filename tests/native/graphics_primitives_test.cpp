/*
 * Draws points, lines, rectangles, circles, triangles and polygons from Lua and checks exact
 * pixels, colour handling and error texts. The fixture gives each test a cleared black screen and
 * a white drawing colour, so a drawn pixel is one whose value equals white(). The shape and
 * non-finite tests clear the screen before each call, which keeps their counts independent. The
 * last test opens no screen and uses a Lua state of its own.
 */
#include "graphics_harness.h"

using jarn_test::LuaGraphics;

namespace {

class GraphicsPrimitives : public LuaGraphics {
protected:
    void SetUp() override {
        LuaGraphics::SetUp();
        open_screen();
        ASSERT_EQ(run("jarn.graphics.setBackgroundColor(0, 0, 0) jarn.graphics.clear()"
                      "jarn.graphics.setColor(255, 255, 255)"),
                  "");
    }
    Uint32 white() { return rgb(255, 255, 255); }
};

// One call and its expectations. The outside pixel is checked for every row, the inside one only
// when inX is not negative, which lets a row expect nothing drawn.
struct Shape {
    const char* code;
    int whitePixels; // -1: not counted
    int inX, inY;    // a pixel that must be drawn
    int outX, outY;  // a pixel that must not
};

} // namespace

TEST_F(GraphicsPrimitives, DrawEachShapeInBothModes) {
    // Far edges are inclusive: a 9 x 4 rectangle fills 10 * 5 = 50 pixels and its outline has 2 *
    // 10 + 2 * 5 - 4 = 26. Fractions are cut off, so 10.9 starts at 10 and ends at 19. Line
    // segments share their corners, 11 + 11 - 1 = 21, and a coordinate of 65536 + 5 wraps to 5.
    // The two-vertex table at the end draws nothing and raises no error.
    const Shape shapes[] = {
        {"rectangle('fill', 10, 10, 0, 0)", 1, 10, 10, 11, 10},
        {"rectangle('fill', 10, 10, 1, 1)", 4, 11, 11, 12, 12},
        {"rectangle('fill', 10.9, 10, 9, 4)", 50, 19, 14, 20, 14},
        {"rectangle('line', 10, 10, 9, 4)", 26, 19, 14, 12, 12},
        {"circle('fill', 50, 50, 5, 10)", -1, 50, 50, 56, 50},
        {"circle('line', 50, 50, 5, 10)", -1, 55, 50, 50, 50},
        {"line(0, 0, 9, 0)", 10, 9, 0, 10, 0},
        {"line({0, 0, 10, 0, 10, 10})", 21, 10, 5, 5, 5},
        {"line(0, 0, 10, 0, 10, 10)", 21, 10, 5, 5, 5},
        {"line(0, 0, 10, 0, 10, 10, 0, 10)", 31, 5, 10, 5, 5},
        {"point(3.9, 4.2)", 1, 3, 4, 4, 4},
        {"point(65536 + 5, 7)", 1, 5, 7, 0, 0},
        {"triangle('fill', 0, 0, 20, 0, 0, 20)", -1, 3, 3, 15, 15},
        {"triangle('line', 0, 0, 20, 0, 0, 20)", -1, 10, 0, 3, 3},
        {"polygon('fill', 0, 0, 20, 0, 0, 20)", -1, 3, 3, 15, 15},
        {"polygon('fill', {0, 0, 20, 0, 20, 20, 0, 20})", 441, 19, 19, 21, 21},
        {"polygon('line', {0, 0, 20, 0, 0, 20})", -1, 10, 0, 3, 3},
        {"polygon('fill', {0, 0, 20, 0})", 0, -1, -1, 0, 0},
    };
    for (const Shape& s : shapes) {
        ASSERT_EQ(run("jarn.graphics.clear() jarn.graphics." + std::string(s.code)), "") << s.code;
        if (s.whitePixels >= 0) {
            EXPECT_EQ(count(white()), s.whitePixels) << s.code;
        }
        if (s.inX >= 0) {
            EXPECT_EQ(pixel(s.inX, s.inY), white()) << s.code;
        }
        EXPECT_NE(pixel(s.outX, s.outY), white()) << s.code;
    }
}

TEST_F(GraphicsPrimitives, NonFiniteCoordinatesDrawNothing) {
    const char* calls[] = {
        "point(0/0, 5)",
        "line(0, 0, 1/0, 5)",
        "line({0, 0, 10, 0, 0/0, 10})",
        "rectangle('fill', 0/0, 0, 5, 5)",
        "circle('fill', 10, -1/0, 5, 4)",
        "triangle('fill', 0, 0, 20, 0, 0, 0/0)",
        "polygon('fill', 0, 0, 20, 0, 0, 1/0)",
        "polygon('fill', {0, 0, 20, 0, 0/0, 20})",
    };
    for (const char* c : calls) {
        ASSERT_EQ(run("jarn.graphics.clear() jarn.graphics." + std::string(c)), "") << c;
        // The table form draws segment by segment, so the one from (0, 0) to (10, 0) still shows
        // its 11 pixels.
        if (std::string(c).find("line({") == 0)
            EXPECT_EQ(count(white()), 11) << c; // the finite segment alone
        else
            EXPECT_EQ(count(white()), 0) << c;
    }
}

TEST_F(GraphicsPrimitives, PolygonWithHolesDrawsTheVerticesItReads) {
    // Eight slots, one of them empty: seven values are read, three whole
    // vertices (0, 100), (0, 0), (100, 50).
    ASSERT_EQ(run("local t = {0, 0, 100, 0, 0, 100, 50, 50} t[1] = nil "
                  "assert(#t == 8) jarn.graphics.polygon('fill', t)"),
              "");
    // These two pixels tell the possible readings apart. The triangle covers y 5 to 95 at x = 10
    // and y 30 to 70 at x = 60. Had the empty slot counted as a 0, the shape would cover (60, 20)
    // and miss (10, 50).
    EXPECT_EQ(pixel(10, 50), white());
    EXPECT_NE(pixel(60, 20), white());
}

TEST_F(GraphicsPrimitives, ColoursWrapAndBlend) {
    ASSERT_EQ(run("jarn.graphics.setColor(256 + 200, -1, 300) jarn.graphics.point(1, 1)"), "");
    // Components are taken modulo 256: 456 gives 200, -1 gives 255 and 300 gives 44.
    EXPECT_EQ(pixel(1, 1), rgb(200, 255, 44));
    ASSERT_EQ(run("jarn.graphics.setColor({10, 20, 30}) jarn.graphics.point(2, 1)"), "");
    EXPECT_EQ(pixel(2, 1), rgb(10, 20, 30));
    ASSERT_EQ(run("jarn.graphics.setColor(255, 255, 255, 128) jarn.graphics.rectangle('fill', 0, 10, 9, 9)"
                  "jarn.graphics.setColor(255, 0, 0, 256 + 255) jarn.graphics.point(50, 50)"),
              "");
    Uint8 r, g, b;
    SDL_GetRGB(pixel(5, 15), screen()->format, &r, &g, &b);
    EXPECT_NEAR(r, 128, 9);
    EXPECT_NEAR(g, 128, 9);
    EXPECT_NEAR(b, 128, 9);
    EXPECT_EQ(pixel(50, 50), rgb(255, 0, 0));
    // The background ignores any alpha.
    ASSERT_EQ(run("jarn.graphics.setBackgroundColor(40, 80, 120) jarn.graphics.clear()"), "");
    EXPECT_EQ(pixel(100, 100), rgb(40, 80, 120));
}

TEST_F(GraphicsPrimitives, ArgumentErrorsAreExact) {
    ASSERT_EQ(run("img = jarn.graphics.newImage(jarn.image.newImageData(2, 2))"
                  "quad = jarn.graphics.newQuad(0, 0, 1, 1, 2, 2)"),
              "");
    // Each text is compared whole, after error_of has removed the position prefix. The rows also
    // fix the order of checks: five numbers to polygon fail on the vertex count before the odd
    // count is noticed, seven get as far as the odd count, and line(1, 2) passes the even check
    // and fails on the missing third number.
    const std::pair<const char*, const char*> cases[] = {
        {"rectangle('outline', 0, 0, 1, 1)", "Incorrect draw mode outline"},
        {"circle('outline', 0, 0, 1, 1)", "Incorrect draw mode outline"},
        {"triangle('outline', 0, 0, 1, 1, 2, 2)", "Incorrect draw mode outline"},
        {"polygon('outline', 0, 0, 1, 1, 2, 2)", "Invalid draw mode: outline"},
        {"polygon('fill')", "Error: function needs at least two parameters."},
        {"polygon('fill', 1, 2, 3, 4, 5)", "Error: function requires at least 3 vertices."},
        {"polygon('fill', 1, 2, 3, 4, 5, 6, 7)", "Error: number of vertices must be a multiple of two."},
        {"polygon('fill', {1, 2, 3})", "Error: number of vertices must be a multiple of two."},
        {"polygon('fill', true)", "Error: number type or table expected."},
        {"line(1)", "Function requires a table or series of numbers"},
        {"line(1, 2, 3, 4, 5)", "Number of vertices must be a multiple of two"},
        {"line({1, 2, 3})", "Number of vertices must be a multiple of two"},
        {"line(1, 2)", "bad argument #3 to 'line' (number expected, got no value)"},
        {"circle('fill', 1, 2, 3)", "bad argument #5 to 'circle' (number expected, got no value)"},
        {"setColor({1, 2})", "bad argument #3 to 'setColor' (number expected, got nil)"},
        {"draw(quad)", "Incorrect parameter type: expected Drawable"},
        {"draw()", "Incorrect parameter type: expected userdata."},
        {"drawq(img, quad)", "bad argument #3 to 'drawq' (number expected, got no value)"},
        {"drawq(quad, quad, 0, 0)", "Incorrect parameter type: expected Image"},
        {"drawq(img, img, 0, 0)", "Incorrect parameter type: expected Quad"},
        {"newImage({})", "Incorrect parameter type: expected userdata."},
        {"newImage(quad)", "Incorrect parameter type: expected ImageData"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(error_of("jarn.graphics." + std::string(c.first)), c.second) << c.first;
}

// With no screen, line does not complain about its arguments: five numbers or a single one raise
// errors in the test above but pass quietly here. polygon still counts its vertices, so its error
// must appear.
TEST(GraphicsWithoutScreen, DrawsNothingButStillChecksPolygons) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    jarn::open_root_module(L);
    const char* code =
        "require('jarn.graphics') local g = jarn.graphics "
        "g.line(1, 2, 3, 4, 5) g.line(7) g.rectangle('fill', 0, 0, 5, 5) g.point(1, 1) "
        "local ok, e = pcall(g.polygon, 'fill', 1, 2, 3) assert(e:find('at least 3 vertices'), e) "
        "assert(g.getWidth() == 0 and not g.isCreated())";
    ASSERT_EQ(luaL_dostring(L, code), 0) << lua_tostring(L, -1);
    lua_close(L);
}
