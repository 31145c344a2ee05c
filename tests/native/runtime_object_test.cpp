/*
 * Exercises the runtime's small native pieces one by one: reference counting, exception text,
 * borrowed memory, pinned Lua values, base64 decoding and the 2D matrix. The tests share no state;
 * the one that needs Lua opens and closes a state of its own. The decoding and matrix tests walk
 * tables of inputs with the results worked out by hand.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <string>

#include "Data.h"
#include "Exception.h"
#include "Matrix.h"
#include "Object.h"
#include "Reference.h"
#include "base64.h"

using namespace jarn;

namespace {
// Adds to a counter that belongs to the test and must outlive the object. A count, not a flag, so
// a destructor run twice would show as 2.
struct Counted : Object {
    int* destroyed;
    explicit Counted(int* d) : destroyed(d) {}
    ~Counted() override { ++*destroyed; }
};
} // namespace

TEST(Object, CountsAndDeletesOnce) {
    int destroyed = 0;
    Counted* o = new Counted(&destroyed);
    EXPECT_EQ(o->referenceCount(), 1);
    // The count goes 1, 2, 1 here, so the object must survive this first release.
    o->retain();
    o->release();
    EXPECT_EQ(o->referenceCount(), 1);
    EXPECT_EQ(destroyed, 0);
    o->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(Exception, CutsLongMessagesAndKeepsVerbatimText) {
    std::string longText(400, 'x');
    Exception e("%s", longText.c_str());
    // 400 characters go in and 255 come out: long text is cut, not refused.
    EXPECT_EQ(strlen(e.what()), 255u);
    Exception v(Exception::Verbatim{}, "100% broken %s");
    EXPECT_STREQ(v.what(), "100% broken %s");
    // The argument itself holds a %d, which must come out untouched: finished text is not
    // formatted a second time.
    Exception f("Could not open file %s. Does not exist.", "a%d.txt");
    EXPECT_STREQ(f.what(), "Could not open file a%d.txt. Does not exist.");
}

TEST(MemoryData, LeavesMemoryAlone) {
    char buffer[4] = {1, 2, 3, 4};
    MemoryData* d = new MemoryData(buffer, 4);
    EXPECT_EQ(d->getPointer(), buffer);
    EXPECT_EQ(d->getSize(), 4u);
    // The buffer lives on the stack, so the object must not free it when its own count reaches
    // zero.
    d->release();
    EXPECT_EQ(buffer[3], 4);
}

TEST(Reference, PinsPushesAndUnpins) {
    lua_State* L = luaL_newstate();
    Reference unset;
    lua_pushstring(L, "a");
    // Pinning takes the value off the stack, which is why the stack is empty right after.
    Reference r(L);
    EXPECT_EQ(lua_gettop(L), 0);
    r.push();
    EXPECT_STREQ(lua_tostring(L, -1), "a");
    lua_pushstring(L, "b");
    r.pin(L);
    r.push();
    EXPECT_STREQ(lua_tostring(L, -1), "b");
    lua_settop(L, 0);
    // The second unpin must do nothing, and a push after it must still put exactly one value, nil,
    // on the stack.
    r.unpin();
    r.unpin();
    r.push();
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pushnil(L);
    Reference nilRef(L);
    lua_settop(L, 0);
    nilRef.push();
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_close(L);
}

namespace {
std::string decode(const std::string& text) {
    // Starts at an impossible length: a decoder that left it unset would make the string
    // constructor throw instead of passing for an empty result.
    int32_t size = -1;
    char* bytes = base64_decode(text.data(), static_cast<int32_t>(text.size()), size);
    std::string out(bytes, size);
    delete[] bytes;
    return out;
}
} // namespace

TEST(Base64, DecodesLeniently) {
    // Characters outside the alphabet, '=' included, are skipped and do not end the text.
    // "TQ==TWFu" therefore reads as "TQTWFu": 36 bits, giving the four bytes 4d 04 d6 16 and four
    // bits that are dropped. A lone "T" has only 6 bits, too few for a byte.
    struct Case {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TWE", "Ma"},
        {"TQ==", "M"},
        {"TQ", "M"},
        {"T", ""},
        {"TWFuTQ", "ManM"},
        {"TW\r\nFu", "Man"},
        {"T W-F u", "Man"},
        {"TQ==TWFu", std::string("M\x04\xd6\x16", 4)},
        {"=-\r\n *", ""},
        {"\xc3\xa9TWFu\xff", "Man"},
        {"/+/+", "\xff\xef\xfe"},
        {"AAEC", std::string("\x00\x01\x02", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.text), c.bytes) << "text: " << c.text;
}

TEST(Base64, LineBreaksChangeNothing) {
    std::string plain, wrapped;
    for (int i = 0; i < 300; ++i) {
        char c = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[i % 64];
        plain += c;
        wrapped += c;
        if (i % 76 == 75)
            wrapped += "\r\n";
    }
    EXPECT_EQ(decode(plain), decode(wrapped));
    // 300 characters of 6 bits are 1800 bits, which is 225 bytes.
    EXPECT_EQ(decode(plain).size(), 225u);
}

TEST(Matrix, Transforms) {
    const float pi = 3.14159265358979f;
    // The origin is subtracted first, then come scale, rotation and translation. In the third row
    // (2, 0) becomes (1, 0), then (2, 0), then (0, 2), and ends at (10, 22).
    struct Case {
        float x, y, angle, sx, sy, ox, oy;
        float vx, vy;
        float ex, ey;
    } cases[] = {
        {10, 20, 0, 1, 1, 0, 0, 1, 1, 11, 21},
        {10, 20, pi / 2, 1, 1, 1, 0, 1, 0, 10, 20},
        {10, 20, pi / 2, 2, 2, 1, 0, 2, 0, 10, 22},
        {0, 0, 0, 2, 3, 0, 0, 5, 7, 10, 21},
    };
    for (const Case& c : cases) {
        Matrix m;
        m.setTransformation(c.x, c.y, c.angle, c.sx, c.sy, c.ox, c.oy);
        MatrixVertex v{0xdeadbeef, c.vx, c.vy, 0.25f, 0.5f};
        // Source and target are the same vertex, so the old x must still be at hand when y is
        // worked out.
        m.transform(&v, &v, 1);
        EXPECT_NEAR(v.x, c.ex, 1e-5);
        EXPECT_NEAR(v.y, c.ey, 1e-5);
        EXPECT_EQ(v.tag, 0xdeadbeefu);
        EXPECT_EQ(v.s, 0.25f);
        EXPECT_EQ(v.t, 0.5f);
    }
}

TEST(Matrix, ComposesInPostMultiplyOrder) {
    Matrix a, b;
    a.translate(3, 4);
    b.setTranslation(3, 4);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(a.elements()[i], b.elements()[i]);

    // Rotating first makes the later translation move along the rotated axes.
    Matrix r;
    r.rotate(3.14159265358979f / 2);
    r.translate(1, 0);
    MatrixVertex v{0, 0, 0, 0, 0};
    r.transform(&v, &v, 1);
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);

    Matrix s;
    s.setScale(2, 3);
    MatrixVertex w[2] = {{1, 1, 1, 9, 9}, {2, 4, 5, 8, 8}};
    MatrixVertex out[2] = {{7, 0, 0, 6, 6}, {7, 0, 0, 6, 6}};
    // Only x and y are written: the target keeps its own tag 7 and its 6s, whatever the source
    // holds.
    s.transform(out, w, 2);
    EXPECT_EQ(out[0].x, 2);
    EXPECT_EQ(out[0].y, 3);
    EXPECT_EQ(out[1].x, 8);
    EXPECT_EQ(out[1].y, 15);
    EXPECT_EQ(out[1].tag, 7u);
    EXPECT_EQ(out[1].s, 6);
    // Counts of zero and below must return without reading a vertex; -3 taken as unsigned would
    // run far past the arrays.
    s.transform(out, w, 0);
    s.transform(out, w, -3);
}
