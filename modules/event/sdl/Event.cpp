/*
 * Carries events between SDL's queue and Message. Reading takes an SDL_Event off the queue by poll
 * or wait and turns it into a Message; push goes the other way. Both directions look up keys and
 * mouse buttons in two constant maps, and a value without a counterpart makes the conversion
 * answer false. Calls that touch SDL's queue are made under a VideoCall, whose scope is kept free
 * of sleeping.
 */
#include "Event.h"

#include <cstring>

#include "runtime/Process.h"
#include "runtime/VideoCall.h"

namespace jarn {
namespace event {
namespace sdl {

namespace {
const KeyCodes keyCodes = makeKeyCodes();
const MouseButtonCodes buttonCodes(MOUSE_BUTTON_CODES);
} // namespace

namespace {
// How long waiting for an event sleeps between looks at the queue.
const Uint32 WAIT_SLICE_MS = 10;
} // namespace

Event::Event() {
    VideoCall call;
    SDL_EnableUNICODE(1);
}

void Event::pump() {
    VideoCall call;
    SDL_PumpEvents();
}

bool Event::poll(Message& out) {
    VideoCall call;
    // Repeats the constructor's call before SDL_PollEvent pumps, so key presses gathered here are
    // translated even if translation was switched off in between.
    SDL_EnableUNICODE(1);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (sdlEventToMessage(e, out))
            return true;
    }
    return false;
}

// SDL_WaitEvent's own loop, holding the video lock only while it pumps and
// looks, never while it sleeps.
bool Event::wait(Message& out) {
    SDL_Event e;
    for (;;) {
        int taken;
        {
            VideoCall call;
            SDL_PumpEvents();
            taken = SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_ALLEVENTS);
        }
        // A negative count is SDL's error answer, given for instance when the queue is not
        // running; without this exit the loop would never end.
        if (taken < 0)
            return false;
        // The event is already off the queue, so one that does not convert is lost and ends the
        // wait with false, where poll would go on to the next.
        if (taken > 0)
            return sdlEventToMessage(e, out);
        SDL_Delay(WAIT_SLICE_MS);
    }
}

bool Event::push(const Message& message) {
    SDL_Event e;
    if (!messageToSdlEvent(message, e))
        return false;
    VideoCall call;
    return SDL_PushEvent(&e) == 0;
}

bool Event::toSdl(Key key, int32_t& code) { return keyCodes.find(key, code); }
bool Event::fromSdl(int32_t code, Key& key) { return keyCodes.find(code, key); }
bool Event::toSdl(MouseButton button, int32_t& code) { return buttonCodes.find(button, code); }
bool Event::fromSdl(int32_t code, MouseButton& button) { return buttonCodes.find(code, button); }

bool Event::sdlEventToMessage(const SDL_Event& in, Message& out) {
    Message m;
    switch (in.type) {
    case SDL_ACTIVEEVENT:
        // The state is a set of bits. A change of mouse focus or of visibility alone lacks this
        // bit and is no message.
        if (!(in.active.state & SDL_APPINPUTFOCUS))
            return false;
        m.type = TYPE_FOCUS;
        m.focus = in.active.gain != 0;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!fromSdl(static_cast<int32_t>(in.key.keysym.sym), m.key))
            return false;
        if (in.type == SDL_KEYDOWN) {
            m.type = TYPE_KEY_PRESSED;
            m.unicode = in.key.keysym.unicode;
        } else {
            m.type = TYPE_KEY_RELEASED;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (!fromSdl(in.button.button, m.button))
            return false;
        m.type = in.type == SDL_MOUSEBUTTONDOWN ? TYPE_MOUSE_PRESSED : TYPE_MOUSE_RELEASED;
        m.x = in.button.x;
        m.y = in.button.y;
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        m.type = in.type == SDL_JOYBUTTONDOWN ? TYPE_JOYSTICK_PRESSED : TYPE_JOYSTICK_RELEASED;
        m.joystick = in.jbutton.which;
        m.joystickButton = in.jbutton.button;
        break;
    case SDL_QUIT:
        m.type = TYPE_QUIT;
        // Converting a quit event also reports it outside the message, so convert an event taken
        // from the queue only once.
        quit_event_read();
        break;
    default:
        return false;
    }
    // Written only on success: after false the caller's message is as it was.
    out = m;
    return true;
}

bool Event::messageToSdlEvent(const Message& in, SDL_Event& out) {
    SDL_Event e;
    // Fields not set below, such as the key's modifiers and scancode, must reach the queue as zero
    // and not as stack garbage.
    memset(&e, 0, sizeof(e));
    int32_t code = 0;
    switch (in.type) {
    case TYPE_KEY_PRESSED:
    case TYPE_KEY_RELEASED:
        if (!toSdl(in.key, code))
            return false;
        if (in.type == TYPE_KEY_PRESSED) {
            e.type = SDL_KEYDOWN;
            e.key.keysym.unicode = in.unicode;
        } else {
            e.type = SDL_KEYUP;
        }
        // For example "a" is key 45, in the run that starts at key 39 with code 91, so its code is
        // 91 + 6 = 97.
        e.key.keysym.sym = static_cast<SDLKey>(code);
        break;
    case TYPE_MOUSE_PRESSED:
    case TYPE_MOUSE_RELEASED:
        if (!toSdl(in.button, code))
            return false;
        e.type = in.type == TYPE_MOUSE_PRESSED ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(code);
        // SDL keeps positions in 16 bits, so only 0 to 65535 come back unchanged: -1 is queued as
        // 65535. The joystick numbers below have 8 bits, so 256 becomes 0.
        e.button.x = static_cast<Uint16>(in.x);
        e.button.y = static_cast<Uint16>(in.y);
        break;
    case TYPE_JOYSTICK_PRESSED:
    case TYPE_JOYSTICK_RELEASED:
        e.type = in.type == TYPE_JOYSTICK_PRESSED ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.which = static_cast<Uint8>(in.joystick);
        e.jbutton.button = static_cast<Uint8>(in.joystickButton);
        break;
    case TYPE_FOCUS:
        e.type = SDL_ACTIVEEVENT;
        e.active.state = SDL_APPINPUTFOCUS;
        e.active.gain = in.focus ? 1 : 0;
        break;
    case TYPE_QUIT:
        e.type = SDL_QUIT;
        break;
    default:
        return false;
    }
    out = e;
    return true;
}

} // namespace sdl
} // namespace event
} // namespace jarn
