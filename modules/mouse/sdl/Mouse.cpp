/*
 * Answers pointer, button, cursor and grab queries by asking SDL anew on each call, so no copy
 * here can go stale. Every call into SDL is made with a VideoCall in scope. Two static tables
 * translate buttons to names for scripts and to SDL codes for isDown.
 */
#include "Mouse.h"

#include <SDL.h>

#include "runtime/VideoCall.h"

namespace jarn {
namespace mouse {
namespace sdl {

namespace {
const event::MouseButtonNames buttons(event::MOUSE_BUTTON_ENTRIES);
const event::MouseButtonCodes buttonCodes(event::MOUSE_BUTTON_CODES);
} // namespace

int32_t Mouse::getX() const {
    int32_t x = 0, y = 0;
    getPosition(x, y);
    return x;
}

int32_t Mouse::getY() const {
    int32_t x = 0, y = 0;
    getPosition(x, y);
    return y;
}

void Mouse::getPosition(int32_t& x, int32_t& y) const {
    VideoCall call;
    // SDL writes plain ints, so locals receive them before the copy to the int32_t references.
    int sx = 0, sy = 0;
    SDL_GetMouseState(&sx, &sy);
    x = sx;
    y = sy;
}

void Mouse::setPosition(int32_t x, int32_t y) {
    VideoCall call;
    SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
}

int Mouse::setVisible(bool visible) {
    VideoCall call;
    return SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool Mouse::isVisible() const {
    VideoCall call;
    // SDL_QUERY reads the cursor state without changing it.
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

bool Mouse::isDown(MouseButton button) const {
    int32_t code = 0;
    // The cast turns a negative value into a huge one, so one comparison refuses both ends before
    // the table lookup.
    if (static_cast<uint32_t>(button) > event::MOUSE_BUTTON_X2 || !toSdl(button, code))
        return false;
    VideoCall call;
    uint32_t mask = SDL_GetMouseState(nullptr, nullptr);
    // SDL numbers buttons from 1 but mask bits from 0: code 3 tests bit 2.
    return (mask >> (code - 1)) & 1u;
}

int Mouse::setGrab(bool grab) {
    VideoCall call;
    return SDL_WM_GrabInput(grab ? SDL_GRAB_ON : SDL_GRAB_OFF);
}

bool Mouse::isGrabbed() const {
    VideoCall call;
    return SDL_WM_GrabInput(SDL_GRAB_QUERY) == SDL_GRAB_ON;
}

bool Mouse::getConstant(const char* name, MouseButton& out) { return buttons.find(name, out); }
bool Mouse::getConstant(MouseButton value, const char*& out) { return buttons.find(value, out); }
bool Mouse::toSdl(MouseButton button, int32_t& code) { return buttonCodes.find(button, code); }
bool Mouse::fromSdl(int32_t code, MouseButton& button) { return buttonCodes.find(code, button); }

} // namespace sdl
} // namespace mouse
} // namespace jarn
