/*
 * Keeps one SDL handle for each joystick number and answers questions about axes, balls, buttons
 * and hats through it. The constructor sizes joysticks_ once and fills it; afterwards open and
 * close only change single slots, where null means not open. Queries about parts take the video
 * lock, fetch the slot through handle, check the part's number and only then ask SDL. Hat
 * positions pass through two constant tables, one for SDL's codes and one for script names.
 */
#include "Joystick.h"

#include <cmath>

#include "runtime/Exception.h"
#include "runtime/NameMap.h"
#include "runtime/VideoCall.h"

namespace jarn {
namespace joystick {
namespace sdl {

namespace {

const unsigned HAT_CAPACITY = 16;

// Diagonals name the horizontal direction first, so "ru" is found and "ur" is not. HAT_NONE has no
// row here or in HAT_CODES; a new hat position needs a row in both.
const NameMap<Joystick::Hat, HAT_CAPACITY>::Entry HAT_NAMES[] = {
    {"c", Joystick::HAT_CENTERED},    {"u", Joystick::HAT_UP},          {"r", Joystick::HAT_RIGHT},
    {"d", Joystick::HAT_DOWN},        {"l", Joystick::HAT_LEFT},        {"ru", Joystick::HAT_RIGHTUP},
    {"rd", Joystick::HAT_RIGHTDOWN},  {"lu", Joystick::HAT_LEFTUP},     {"ld", Joystick::HAT_LEFTDOWN},
};

const ValueMap<Joystick::Hat, uint8_t, HAT_CAPACITY>::Entry HAT_CODES[] = {
    {Joystick::HAT_CENTERED, SDL_HAT_CENTERED},   {Joystick::HAT_UP, SDL_HAT_UP},
    {Joystick::HAT_RIGHT, SDL_HAT_RIGHT},         {Joystick::HAT_DOWN, SDL_HAT_DOWN},
    {Joystick::HAT_LEFT, SDL_HAT_LEFT},           {Joystick::HAT_RIGHTUP, SDL_HAT_RIGHTUP},
    {Joystick::HAT_RIGHTDOWN, SDL_HAT_RIGHTDOWN}, {Joystick::HAT_LEFTUP, SDL_HAT_LEFTUP},
    {Joystick::HAT_LEFTDOWN, SDL_HAT_LEFTDOWN},
};

const NameMap<Joystick::Hat, HAT_CAPACITY> hats(HAT_NAMES);
const ValueMap<Joystick::Hat, uint8_t, HAT_CAPACITY> hatCodes(HAT_CODES);

// In raw units the dead zone covers -327 to 327, since 0.01 * 32768 is 327.68. The ends snap from
// 32441 on, since 0.99 * 32768 is about 32440.3.
const double DEAD_ZONE = 0.01;
const float NEAR_END = 0.99f;

} // namespace

// Each public operation holds the video lock: opening and closing change
// the list that pumping events walks, and pumping updates the states read.
Joystick::Joystick() {
    VideoCall call;
    // A throw here means the destructor never runs, so the subsystem is not quit for a start that
    // failed.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0)
        throw Exception(Exception::Verbatim{}, SDL_GetError());
    // With events enabled, SDL refreshes joystick states while it pumps events, with no separate
    // update call.
    SDL_JoystickEventState(SDL_ENABLE);
    int count = SDL_NumJoysticks();
    // A negative count, SDL's sign of an error, gives an empty list.
    joysticks_.assign(count > 0 ? count : 0, nullptr);
    // A joystick that fails to open leaves null in its slot and does not stop the module; open can
    // try it again later.
    for (int i = 0; i < count; ++i)
        joysticks_[i] = SDL_JoystickOpen(i);
}

Joystick::~Joystick() {
    VideoCall call;
    // Handles are closed before the subsystem that owns them is quit.
    for (SDL_Joystick*& j : joysticks_) {
        if (j)
            SDL_JoystickClose(j);
        j = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// Callers hold the video lock already. The index is checked against SDL's present count and
// against the list, whose size was fixed at the start, so neither can be overrun if the two
// differ.
SDL_Joystick* Joystick::handle(int index) const {
    if (index < 0 || index >= SDL_NumJoysticks() || static_cast<size_t>(index) >= joysticks_.size())
        return nullptr;
    return joysticks_[index];
}

int Joystick::getNumJoysticks() const {
    VideoCall call;
    return SDL_NumJoysticks();
}

// Needs no handle, so a joystick that is closed still has a name.
const char* Joystick::getName(int index) const {
    VideoCall call;
    return SDL_JoystickName(index);
}

bool Joystick::open(int index) {
    VideoCall call;
    // SDL counts repeated opens of one joystick, so opening it again would leave it open after a
    // single close.
    if (handle(index))
        return true;
    // A null handle means either a bad number or a closed joystick; this separates the two before
    // the slot is written.
    if (index < 0 || index >= SDL_NumJoysticks() || static_cast<size_t>(index) >= joysticks_.size())
        return false;
    joysticks_[index] = SDL_JoystickOpen(index);
    return joysticks_[index] != nullptr;
}

bool Joystick::isOpen(int index) const {
    VideoCall call;
    return handle(index) != nullptr;
}

void Joystick::close(int index) {
    VideoCall call;
    if (SDL_Joystick* j = handle(index)) {
        SDL_JoystickClose(j);
        // Clearing the slot makes a second close do nothing and lets open start afresh.
        joysticks_[index] = nullptr;
    }
}

int Joystick::count(int index, int (*query)(SDL_Joystick*)) const {
    VideoCall call;
    SDL_Joystick* j = handle(index);
    return j ? query(j) : 0;
}

int Joystick::getNumAxes(int index) const { return count(index, SDL_JoystickNumAxes); }

int Joystick::getNumBalls(int index) const { return count(index, SDL_JoystickNumBalls); }

int Joystick::getNumButtons(int index) const { return count(index, SDL_JoystickNumButtons); }

int Joystick::getNumHats(int index) const { return count(index, SDL_JoystickNumHats); }

// Raw 16384 gives 0.5 and 200 gives 0. The largest raw value, 32767, falls just short of 1 when
// divided by 32768, and the snap at the end brings it to exactly 1.
float Joystick::scaleAxis(int16_t raw) {
    float v = static_cast<float>(raw) * (1.0f / 32768.0f);
    if (std::fabs(static_cast<double>(v)) < DEAD_ZONE)
        return 0.0f;
    if (v < -NEAR_END)
        return -1.0f;
    if (v > NEAR_END)
        return 1.0f;
    return v;
}

float Joystick::getAxis(int index, int axis) const {
    VideoCall call;
    SDL_Joystick* j = handle(index);
    if (!j || axis < 0 || axis >= SDL_JoystickNumAxes(j))
        return 0.0f;
    return scaleAxis(SDL_JoystickGetAxis(j, axis));
}

bool Joystick::getBall(int index, int ball, int& dx, int& dy) const {
    VideoCall call;
    SDL_Joystick* j = handle(index);
    if (!j || ball < 0 || ball >= SDL_JoystickNumBalls(j))
        return false;
    // Cleared only once the numbers are valid: on false the caller's values stay untouched, and if
    // SDL's call fails the motion reads as 0.
    dx = dy = 0;
    SDL_JoystickGetBall(j, ball, &dx, &dy);
    return true;
}

bool Joystick::isDown(int index, int button) const {
    VideoCall call;
    SDL_Joystick* j = handle(index);
    if (!j || button < 0 || button >= SDL_JoystickNumButtons(j))
        return false;
    return SDL_JoystickGetButton(j, button) == 1;
}

// SDL sets one bit for each direction, so up (1) with right (2) is 3 and finds HAT_RIGHTUP, while
// up with down (4) is 5 and has no row.
Joystick::Hat Joystick::hatFromSdl(uint8_t value) {
    Hat hat = HAT_NONE;
    return hatCodes.find(value, hat) ? hat : HAT_NONE;
}

bool Joystick::hatToSdl(Hat hat, uint8_t& value) { return hatCodes.find(hat, value); }

Joystick::Hat Joystick::getHat(int index, int hat) const {
    VideoCall call;
    SDL_Joystick* j = handle(index);
    // A bad number gives HAT_NONE, which differs from HAT_CENTERED, the answer of a real hat at
    // rest.
    if (!j || hat < 0 || hat >= SDL_JoystickNumHats(j))
        return HAT_NONE;
    return hatFromSdl(SDL_JoystickGetHat(j, hat));
}

bool Joystick::getConstant(const char* name, Hat& out) { return hats.find(name, out); }
bool Joystick::getConstant(Hat value, const char*& out) { return hats.find(value, out); }

} // namespace sdl
} // namespace joystick
} // namespace jarn
