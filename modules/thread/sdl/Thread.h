#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include "runtime/Object.h"

#include "ThreadVariant.h"

struct SDL_mutex;
struct SDL_cond;
struct SDL_Thread;

namespace jarn {
namespace thread {
namespace sdl {

class ThreadModule;

// The named slots of one Thread, each holding one value. A slot exists only
// while it holds a value, and the mailbox owns one reference on each value.
// It takes no lock itself: its Thread's mutex guards it.
class ThreadMailbox {
public:
    ThreadMailbox() {}
    ~ThreadMailbox() { clear(); }

    // The stored value or null; no reference is taken.
    ThreadVariant* get(const std::string& name) const;
    // Stores `value`, taking over one reference the caller holds. Answers
    // the value it replaced, whose reference the caller now owns, or null.
    ThreadVariant* set(const std::string& name, ThreadVariant* value);
    // Removes the slot and hands its reference to the caller; null when
    // the slot is empty.
    ThreadVariant* take(const std::string& name);
    // Releases every value.
    void clear();

    ThreadMailbox(const ThreadMailbox&) = delete;
    ThreadMailbox& operator=(const ThreadMailbox&) = delete;

private:
    std::map<std::string, ThreadVariant*> values_;
};

// One named thread: its code, its mailbox with the mutex and condition that
// guard it, and the operating-system thread while the code runs. "main"
// stands for the main Lua state and runs no code.
//
// Stopping is cooperative: kill sets a stop flag that the running code
// notices (the Lua side turns it into an error that ends the code), then
// waits for the thread to end. While its code runs, a started Thread holds a
// reference on itself, so it lives at least until the code has ended; the
// thread is joined by wait, kill, or at the latest when the Thread or the
// module goes.
class Thread : public Object {
public:
    // What a started thread runs: the whole life of its Lua state.
    typedef void (*Runner)(Thread* thread);

    // A Thread that runs `code` (copied, followed by one zero byte).
    // Throws jarn::Exception when its mutex or condition cannot be made.
    Thread(ThreadModule* module, const std::string& name, const void* code, size_t size);
    // The Thread "main".
    Thread(ThreadModule* module, const std::string& name);
    ~Thread() override;

    // The last release removes the Thread from the registry under the
    // registry's lock, so a lookup never revives a dying Thread.
    void release() override;

    // Runs `runner` on a new thread unless one is running or has finished
    // without being joined, or this is "main". Throws jarn::Exception when
    // the thread cannot be created.
    void start(Runner runner);
    // Asks the running code to stop and waits until it has. On the
    // Thread's own thread it only sets the flag.
    void kill();
    // Waits until the code has ended and joins the thread. Returns at once
    // on the Thread's own thread, without a thread, and when the calling
    // thread is asked to stop.
    void wait();

    const std::string& getName() const { return name_; }
    // The code, zero-terminated; null for "main".
    const char* getCode() const { return code_; }

    // Stores `value` (the caller keeps its own reference) and wakes every
    // demand on this Thread.
    void send(const char* name, ThreadVariant* value);
    // The stored value with one reference for the caller, or null; `take`
    // empties the slot.
    ThreadVariant* getValue(const char* name, bool take);
    // Waits until the slot holds a value and takes it. Null when the slot
    // "error" holds a value instead, or when the calling thread is asked to
    // stop.
    ThreadVariant* demand(const char* name);
    // Stores a text under "error".
    void storeError(const char* text);

    // The Thread whose code runs on the calling thread, or null.
    static Thread* current();

private:
    static int entry(void* self);

    ThreadModule* module_;
    std::string name_;
    char* code_;
    bool isThread_;
    SDL_mutex* mutex_ = nullptr;
    SDL_cond* condition_ = nullptr;
    ThreadMailbox mailbox_;

    // The running thread: guarded by control_.
    std::mutex control_;
    std::condition_variable ended_;
    SDL_Thread* handle_ = nullptr;
    bool finished_ = false;
    Runner runner_ = nullptr;
    std::atomic<bool> stop_{false};
};

} // namespace sdl
} // namespace thread
} // namespace jarn
