#pragma once

// A Lua state with the engine's root module, for tests of the graphics and
// image modules. The screen is read natively, beside the scripts: tests
// compare its 16-bit pixels with SDL_MapRGB of the colour they expect.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "Data.h"
#include "bind.h"
#include "openers.h"

namespace jarn_test {

// Bytes copied from a Lua string, handed to scripts as a plain Data.
class BytesData : public jarn::Data {
public:
    BytesData(const char* bytes, size_t size) : bytes_(bytes, size) {}
    void* getPointer() const override { return const_cast<char*>(bytes_.data()); }
    uint32_t getSize() const override { return static_cast<uint32_t>(bytes_.size()); }

private:
    std::string bytes_;
};

// bytes(s): a Data over a copy of the string s.
inline int lua_bytes(lua_State* L) {
    size_t size = 0;
    const char* s = luaL_checklstring(L, 1, &size);
    jarn::bind_push_object(L, "Data", jarn::DATA_T, new BytesData(s, size), true);
    return 1;
}

class LuaGraphics : public ::testing::Test {
protected:
    void SetUp() override {
        L = luaL_newstate();
        luaL_openlibs(L);
        jarn::open_root_module(L);
        jarn::open_data_type(L);
        lua_register(L, "bytes", lua_bytes);
        ASSERT_EQ(run("require('jarn.image') require('jarn.graphics')"), "");
    }
    void TearDown() override { lua_close(L); }

    // Runs a chunk; returns its error message, or "" when it succeeds.
    std::string run(const std::string& code) {
        std::string error;
        if (luaL_loadbuffer(L, code.data(), code.size(), "test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(non-string error)";
            lua_pop(L, 1);
        }
        return error;
    }

    // The error a chunk raises, without the position prefix Lua adds.
    std::string error_of(const std::string& code) {
        std::string e = run(code);
        const std::string prefix = "[string \"test\"]:1: ";
        if (e.compare(0, prefix.size(), prefix) == 0)
            return e.substr(prefix.size());
        return e;
    }

    // A number the chunk returns.
    double eval(const std::string& expression) {
        std::string code = "return " + expression;
        double value = -1e300;
        if (luaL_loadbuffer(L, code.data(), code.size(), "test") == 0 && lua_pcall(L, 0, 1, 0) == 0)
            value = lua_tonumber(L, -1);
        else
            ADD_FAILURE() << lua_tostring(L, -1);
        lua_pop(L, 1);
        return value;
    }

    void open_screen(int w = 320, int h = 240) {
        ASSERT_EQ(run("assert(jarn.graphics.setMode(" + std::to_string(w) + "," + std::to_string(h) + ") == true)"),
                  "");
    }

    static SDL_Surface* screen() { return SDL_GetVideoSurface(); }

    // The screen's raw 16-bit pixel at (x, y).
    static Uint32 pixel(int x, int y) {
        SDL_Surface* s = screen();
        return reinterpret_cast<Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    }
    static Uint32 rgb(int r, int g, int b) { return SDL_MapRGB(screen()->format, r, g, b); }

    // Every raw pixel of a 320 x 240 screen, row by row.
    static std::vector<Uint32> screenful() {
        std::vector<Uint32> all;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                all.push_back(pixel(x, y));
        return all;
    }

    // Counts the pixels of the rectangle whose value is `value`.
    static int count(Uint32 value, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
        if (x1 < 0)
            x1 = screen()->w;
        if (y1 < 0)
            y1 = screen()->h;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += pixel(x, y) == value;
        return n;
    }

    // The bounding box of the pixels of `value`: {x0, y0, x1, y1} (inclusive).
    struct Box {
        int x0, y0, x1, y1;
    };
    static Box box(Uint32 value) {
        Box b{1 << 30, 1 << 30, -1, -1};
        for (int y = 0; y < screen()->h; ++y)
            for (int x = 0; x < screen()->w; ++x)
                if (pixel(x, y) == value) {
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x);
                    b.y1 = std::max(b.y1, y);
                }
        return b;
    }

    lua_State* L = nullptr;
};

} // namespace jarn_test
