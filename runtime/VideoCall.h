#pragma once

#include <mutex>

namespace jarn {

// Held for the length of every call into SDL 1.2's video state, which is one
// set of globals that SDL guards with no lock of its own: the screen and its
// mode, the window caption, the cursor and the mouse, the key repeat, the
// event pump (which updates the mouse, keyboard and joystick states), and
// the joysticks' opening and closing. A call from a thread then never meets
// a change of mode, or another thread's call, half done.
//
// One lock for the process, never held twice by one thread, and taken
// before the graphics module's screen hold by whoever needs both: a change
// of mode holds it while it waits for the drawings under way, and no
// drawing takes it while it holds the screen.
class VideoCall {
public:
    VideoCall() : guard_(lock()) {}
    VideoCall(const VideoCall&) = delete;
    VideoCall& operator=(const VideoCall&) = delete;

private:
    static std::mutex& lock() {
        static std::mutex videoLock;
        return videoLock;
    }
    std::lock_guard<std::mutex> guard_;
};

} // namespace jarn
