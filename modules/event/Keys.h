#pragma once

// The key and mouse-button names scripts see, and their SDL 1.2 numbers.
// The event, keyboard and mouse modules each build their own maps from
// these constant tables.

#include <array>
#include <cstdint>

#include "runtime/NameMap.h"

namespace jarn {
namespace event {

// Keys are numbered 1 to KEY_COUNT in the order of KEY_NAMES; 0 is no key.
enum Key : int32_t { KEY_NONE = 0 };

// Mouse buttons; 0 is no button.
enum MouseButton : int32_t {
    MOUSE_BUTTON_NONE = 0,
    MOUSE_BUTTON_LEFT,
    MOUSE_BUTTON_MIDDLE,
    MOUSE_BUTTON_RIGHT,
    MOUSE_BUTTON_WHEEL_UP,
    MOUSE_BUTTON_WHEEL_DOWN,
    MOUSE_BUTTON_X1,
    MOUSE_BUTTON_X2,
};

const unsigned KEY_CAPACITY = 512;
const unsigned MOUSE_BUTTON_CAPACITY = 8;
const unsigned KEY_COUNT = 135;

using KeyNames = NameMap<Key, KEY_CAPACITY>;
using KeyCodes = ValueMap<Key, int32_t, KEY_CAPACITY>;
using MouseButtonNames = NameMap<MouseButton, MOUSE_BUTTON_CAPACITY>;
using MouseButtonCodes = ValueMap<MouseButton, int32_t, MOUSE_BUTTON_CAPACITY>;

// Key names in key order: key k is KEY_NAMES[k - 1].
constexpr const char* KEY_NAMES[KEY_COUNT] = {
    "backspace", "tab", "clear", "return", "pause", "escape",
    " ", "!", "\"", "#", "$",
    "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    ":", ";", "<", "=", ">", "?", "@",
    "[", "\\", "]", "^", "_", "`",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "delete",
    "kp0", "kp1", "kp2", "kp3", "kp4", "kp5", "kp6", "kp7", "kp8", "kp9",
    "kp.", "kp/", "kp*", "kp-", "kp+", "kpenter", "kp=",
    "up", "down", "right", "left", "insert", "home", "end", "pageup", "pagedown",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "f13", "f14", "f15",
    "numlock", "capslock", "scrollock", "rshift", "lshift", "rctrl", "lctrl", "ralt", "lalt",
    "rmeta", "lmeta", "lsuper", "rsuper", "mode", "compose", "help", "print", "sysreq",
    "break", "menu", "power", "euro", "undo",
};

// Runs of keys whose SDL codes go up by one from key to key.
struct KeyRun {
    int32_t firstKey;
    int32_t firstCode;
    int32_t count;
};
constexpr KeyRun KEY_RUNS[] = {
    {1, 8, 2},    {3, 12, 2},   {5, 19, 1},   {6, 27, 1},    {7, 32, 5},    {12, 38, 27},
    {39, 91, 32}, {71, 127, 1}, {72, 256, 41}, {113, 300, 23},
};

inline KeyNames makeKeyNames() {
    std::array<KeyNames::Entry, KEY_COUNT> entries{};
    for (unsigned i = 0; i < KEY_COUNT; ++i)
        entries[i] = KeyNames::Entry{KEY_NAMES[i], static_cast<Key>(i + 1)};
    return KeyNames(entries.data(), KEY_COUNT);
}

inline KeyCodes makeKeyCodes() {
    std::array<KeyCodes::Entry, KEY_COUNT> entries{};
    unsigned n = 0;
    for (const KeyRun& run : KEY_RUNS)
        for (int32_t i = 0; i < run.count; ++i)
            entries[n++] = KeyCodes::Entry{static_cast<Key>(run.firstKey + i), run.firstCode + i};
    return KeyCodes(entries.data(), n);
}

constexpr MouseButtonNames::Entry MOUSE_BUTTON_ENTRIES[] = {
    {"l", MOUSE_BUTTON_LEFT},       {"m", MOUSE_BUTTON_MIDDLE}, {"r", MOUSE_BUTTON_RIGHT},
    {"wu", MOUSE_BUTTON_WHEEL_UP},  {"wd", MOUSE_BUTTON_WHEEL_DOWN},
    {"x1", MOUSE_BUTTON_X1},        {"x2", MOUSE_BUTTON_X2},
};

// The extra buttons' SDL numbers do not fit the map, so SDL buttons 26 and
// 27 never convert back.
constexpr MouseButtonCodes::Entry MOUSE_BUTTON_CODES[] = {
    {MOUSE_BUTTON_LEFT, 1},      {MOUSE_BUTTON_MIDDLE, 2}, {MOUSE_BUTTON_RIGHT, 3}, {MOUSE_BUTTON_WHEEL_UP, 4},
    {MOUSE_BUTTON_WHEEL_DOWN, 5}, {MOUSE_BUTTON_X1, 26},   {MOUSE_BUTTON_X2, 27},
};

} // namespace event
} // namespace jarn
