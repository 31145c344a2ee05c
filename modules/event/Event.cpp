/*
 * Translates between the short names scripts use and the numbers of event types, keys and mouse
 * buttons, in both directions. The lookups share three constant maps built during static
 * initialisation, and they pass on the map's answer as to whether the entry was found.
 */
#include "Event.h"

namespace jarn {
namespace event {

namespace {

const NameMap<Type, TYPE_CAPACITY>::Entry TYPE_ENTRIES[] = {
    {"kp", TYPE_KEY_PRESSED},       {"kr", TYPE_KEY_RELEASED},      {"mp", TYPE_MOUSE_PRESSED},
    {"mr", TYPE_MOUSE_RELEASED},    {"jr", TYPE_JOYSTICK_RELEASED}, {"jp", TYPE_JOYSTICK_PRESSED},
    {"f", TYPE_FOCUS},              {"q", TYPE_QUIT},
};

const NameMap<Type, TYPE_CAPACITY> types(TYPE_ENTRIES);
const KeyNames keys = makeKeyNames();
const MouseButtonNames buttons(MOUSE_BUTTON_ENTRIES);

} // namespace

// Declared pure, yet it needs this body: the destructor of a derived class calls it.
Event::~Event() {}

bool Event::getConstant(const char* name, Type& out) { return types.find(name, out); }
bool Event::getConstant(Type value, const char*& out) { return types.find(value, out); }
bool Event::getConstant(const char* name, Key& out) { return keys.find(name, out); }
bool Event::getConstant(Key value, const char*& out) { return keys.find(value, out); }
bool Event::getConstant(const char* name, MouseButton& out) { return buttons.find(name, out); }
bool Event::getConstant(MouseButton value, const char*& out) { return buttons.find(value, out); }

} // namespace event
} // namespace jarn
