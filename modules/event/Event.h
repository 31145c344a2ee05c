#pragma once

// The event module: the platform's event queue turned into short messages
// scripts can read, and back. It owns the names of event types, keys and
// mouse buttons.

#include <cstdint>

#include "modules/event/Keys.h"
#include "runtime/Module.h"

namespace jarn {
namespace event {

// "jr" is 5 and "jp" 6.
enum Type : int32_t {
    TYPE_NONE = 0,
    TYPE_KEY_PRESSED,
    TYPE_KEY_RELEASED,
    TYPE_MOUSE_PRESSED,
    TYPE_MOUSE_RELEASED,
    TYPE_JOYSTICK_RELEASED,
    TYPE_JOYSTICK_PRESSED,
    TYPE_FOCUS,
    TYPE_QUIT,
};

const unsigned TYPE_CAPACITY = 32;

// One event as scripts see it; which fields count depends on the type.
struct Message {
    Type type = TYPE_NONE;
    Key key = KEY_NONE;     // kp, kr
    uint16_t unicode = 0;   // kp: the character the key produced, 0 for none
    MouseButton button = MOUSE_BUTTON_NONE; // mp, mr
    int32_t x = 0, y = 0;   // mp, mr: screen pixels
    int32_t joystick = 0;   // jp, jr: numbered from 0
    int32_t joystickButton = 0;
    bool focus = false;     // f: true when input focus was gained
};

class Event : public Module {
public:
    ~Event() override = 0;

    static bool getConstant(const char* name, Type& out);
    static bool getConstant(Type value, const char*& out);
    static bool getConstant(const char* name, Key& out);
    static bool getConstant(Key value, const char*& out);
    static bool getConstant(const char* name, MouseButton& out);
    static bool getConstant(MouseButton value, const char*& out);
};

} // namespace event
} // namespace jarn
