#pragma once

// Events over SDL 1.2's queue. The queue works only once SDL's video is
// running, which the graphics module starts.

#include <SDL.h>

#include "modules/event/Event.h"

namespace jarn {
namespace event {
namespace sdl {

class Event : public event::Event {
public:
    // Turns on SDL's key translation, so key presses carry a character.
    Event();
    const char* moduleName() const override { return "jarn.event.sdl"; }

    void pump();

    // The next event that converts to a message; events that do not are
    // dropped. False when the queue is empty.
    bool poll(Message& out);

    // Waits for one event; false when waiting fails or it does not convert.
    bool wait(Message& out);

    // Queues the message; false when it has no SDL form or SDL refused it.
    bool push(const Message& message);

    static bool sdlEventToMessage(const SDL_Event& in, Message& out);
    static bool messageToSdlEvent(const Message& in, SDL_Event& out);

    // Our key and mouse-button numbers and SDL's.
    static bool toSdl(Key key, int32_t& code);
    static bool fromSdl(int32_t code, Key& key);
    static bool toSdl(MouseButton button, int32_t& code);
    static bool fromSdl(int32_t code, MouseButton& button);
};

} // namespace sdl
} // namespace event
} // namespace jarn
