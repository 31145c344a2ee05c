/*
 * Checks the type bits, the type names and the two lookup maps beneath them. The shared rule is
 * that looking up by name or key is exact, while the reverse goes through a table of fixed size,
 * so values outside it have no way back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "NameMap.h"
#include "types.h"

using namespace jarn;

TEST(TypeBits, ConstantsCarryTheirAncestors) {
    struct Case {
        TypeBits bits;
        // Each constant has its own bit plus those of its ancestors, with bits from 32 on in high.
        // CIRCLE_SHAPE_T is 0xc000002: bit 27 for itself, 26 for the shape and 1 for the object.
        uint32_t high, low;
    } cases[] = {
        {INVALID_T, 0, 0x1},           {OBJECT_T, 0, 0x2},          {DATA_T, 0, 0x6},
        {MODULE_T, 0, 0xa},            {FILE_T, 0, 0x12},           {FILE_DATA_T, 0, 0x26},
        {FONT_DATA_T, 0, 0x46},        {IMAGE_T, 0, 0x602},         {RESERVED_17_T, 0, 0x20202},
        {IMAGE_DATA_T, 0, 0x40006},    {DECODER_T, 0, 0x400002},    {CIRCLE_SHAPE_T, 0, 0xc000002},
        {POLYGON_SHAPE_T, 0, 0x14000002}, {DISTANCE_JOINT_T, 0, 0xa0000002}, {PRISMATIC_JOINT_T, 1, 0x20000002},
        {GEAR_JOINT_T, 8, 0x20000002}, {THREAD_T, 0x10, 0x2},       {FILESYSTEM_MODULE_T, 0x20, 0xa},
        {SOUND_MODULE_T, 0x80, 0xa},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bits.low, c.low);
        EXPECT_EQ(c.bits.high, c.high);
    }
    // Holds because each bit of the shape is also set in the polygon; the circle's own bit 27 is
    // not.
    EXPECT_TRUE(POLYGON_SHAPE_T.includes(SHAPE_T));
    EXPECT_FALSE(POLYGON_SHAPE_T.includes(CIRCLE_SHAPE_T));
}

TEST(TypeNames, BothDirections) {
    const TypeNameMapType& names = typeNames();
    TypeId id = THREAD_ID;
    EXPECT_TRUE(names.find("FontData", id));
    EXPECT_EQ(id, FONT_DATA_ID);
    EXPECT_TRUE(names.find("sound", id));
    EXPECT_EQ(id, SOUND_MODULE_ID);
    const char* name = nullptr;
    EXPECT_TRUE(names.find(GEAR_JOINT_ID, name));
    EXPECT_STREQ(name, "GearJoint");
    // Reserved numbers have bits but no name, and numbers outside the table, negative ones
    // included, must be refused.
    EXPECT_FALSE(names.find(RESERVED_17_ID, name));
    EXPECT_FALSE(names.find(static_cast<TypeId>(40), name));
    EXPECT_FALSE(names.find(static_cast<TypeId>(-1), name));
    // Set again because the hits above changed it; the check after the loop then shows that misses
    // write nothing. Names must match in full, in length and in case.
    id = THREAD_ID;
    for (const char* miss : {"", "Imag", "Images", "ImageDataXXXXXXXXXXXXXXXXXXXXXXX", "image "})
        EXPECT_FALSE(names.find(miss, id)) << miss;
    EXPECT_EQ(id, THREAD_ID);
}

namespace {
// OUT equals the capacity of the map below, whose slots run from 0 to 3, so it is the first value
// that does not fit.
enum Colour { NONE, RED, GREEN, BLUE, OUT = 4 };
}

TEST(NameMap, DuplicatesAndOutOfBoundsValues) {
    typedef NameMap<Colour, 4> Map;
    static const Map::Entry entries[] = {{"red", RED}, {"green", GREEN}, {"verde", GREEN}, {"blue", BLUE}, {"far", OUT}};
    // Capturing has to start before the map is built, because the constructor prints the warning.
    testing::internal::CaptureStdout();
    Map map(entries);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "\nConstant far out of bounds with 4!\n");
    Colour c = NONE;
    // The entry that did not fit is still found by name; just the way from value to name is
    // missing.
    EXPECT_TRUE(map.find("far", c));
    EXPECT_EQ(c, OUT);
    EXPECT_TRUE(map.find("green", c));
    EXPECT_EQ(c, GREEN);
    EXPECT_TRUE(map.find("verde", c));
    const char* name = nullptr;
    EXPECT_TRUE(map.find(GREEN, name));
    // Both names lead to GREEN, but the value has room for one name, and the later entry wins.
    EXPECT_STREQ(name, "verde");
    EXPECT_FALSE(map.find(OUT, name));
    EXPECT_FALSE(map.find(NONE, name));
}

TEST(ValueMap, ValuesAboveTheCapacityConvertOneWay) {
    enum Button { L = 1, X1 = 6 };
    typedef ValueMap<Button, uint8_t, 8> Map;
    static const Map::Entry entries[] = {{L, 1}, {X1, 26}};
    Map map(entries);
    uint8_t sdl = 0;
    EXPECT_TRUE(map.find(X1, sdl));
    EXPECT_EQ(sdl, 26);
    Button b = L;
    // 26 does not fit the capacity of 8, so it has no way back to X1, although X1 gives 26 above.
    EXPECT_FALSE(map.find(uint8_t(26), b));
    EXPECT_TRUE(map.find(uint8_t(1), b));
    EXPECT_EQ(b, L);
    EXPECT_FALSE(map.find(static_cast<Button>(-1), sdl));
}
