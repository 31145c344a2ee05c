#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "runtime/Object.h"

#include "modules/thread/sdl/ThreadVariant.h"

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
    typedef std::map<std::string, ThreadVariant*> Values;

    // A value on its way into a slot, with all the memory storing it takes:
    // made before the lock is held, so a store never fails under it. It
    // holds one reference on the value until it is stored.
    class Entry {
    public:
        // Retains `value`; throws std::bad_alloc (retaining nothing) when
        // memory is short.
        Entry(const std::string& name, ThreadVariant* value);
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        friend class ThreadMailbox;
        Values::node_type node_;
    };

    ThreadMailbox() {}
    ~ThreadMailbox() { clear(); }

    // The stored value or null; no reference is taken.
    ThreadVariant* get(const std::string& name) const;
    // Stores the entry's value, which takes over the entry's reference,
    // without allocating. Answers the value it replaced, whose reference
    // the caller now owns, or null.
    ThreadVariant* set(Entry& entry);
    // Removes the slot and hands its reference to the caller; null when
    // the slot is empty.
    ThreadVariant* take(const std::string& name);
    // Releases every value.
    void clear();

    ThreadMailbox(const ThreadMailbox&) = delete;
    ThreadMailbox& operator=(const ThreadMailbox&) = delete;

private:
    Values values_;
};

// One named thread: its code, its mailbox with the mutex and condition that
// guard it, and the operating-system thread while the code runs. "main"
// stands for the main Lua state and runs no code.
//
// Stopping is cooperative: kill sets the run's stop flag, which the running
// code notices (the Lua side turns it into an error that ends the code), and
// waits for the thread to end, but no longer than KILL_DEADLINE_MS: a thread
// that sits in a blocking library call is then left to end by itself, still
// asked to stop, and the Thread counts as killed at once. While its code
// runs, a started thread holds a reference on its Thread, so the Thread lives
// at least until the code has ended; the thread is joined by wait, kill, or
// at the latest when the Thread or the module goes (a thread left running by
// kill hands itself to the module when it ends).
class Thread : public Object {
public:
    static constexpr TypeId typeId = THREAD_ID;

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
    // Asks the running code to stop and waits until it has, or until the
    // deadline; stores KILLED under "error" when the code was still running.
    // On the Thread's own thread it only sets the flag and stores the text.
    // Throws std::bad_alloc, having stopped nothing, when memory is short.
    void kill();
    static const char* const KILLED;
    static constexpr unsigned KILL_DEADLINE_MS = 1000;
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
    // Stores the entry's value and wakes every demand on this Thread.
    void store(ThreadMailbox::Entry& entry);
    // Stores a text under "error".
    void storeError(const char* text);

    // The Thread whose code runs on the calling thread, or null.
    static Thread* current();

private:
    // One run of the code: the stop flag and, once kill has given up
    // waiting, the handle the run hands to the module when it ends.
    struct Run {
        Run(Thread* t, Runner r) : thread(t), runner(r) {}
        Thread* thread;
        Runner runner;
        std::atomic<bool> stop{false};
        SDL_Thread* abandoned = nullptr;
    };
    static int entry(void* run);

    ThreadModule* module_;
    std::string name_;
    char* code_;
    bool isThread_;
    SDL_mutex* mutex_ = nullptr;
    SDL_cond* condition_ = nullptr;
    ThreadMailbox mailbox_;

    // The current run: guarded by control_.
    std::mutex control_;
    std::condition_variable ended_;
    SDL_Thread* handle_ = nullptr;
    bool finished_ = false;
    std::shared_ptr<Run> run_;
};

} // namespace sdl
} // namespace thread
} // namespace jarn
