/*
 * Runs code on SDL threads and gives each Thread a mailbox through which others exchange values
 * with it. start passes a shared Run to entry, which calls the runner, marks the run finished and
 * drops the reference start took; wait and kill watch for that mark and join the handle. control_
 * guards the current run, mutex_ guards the mailbox, and the module's registry lock covers the
 * release of a Thread. Stopping relies on the flag in the Run, which blocking waits poll in short
 * slices.
 */
#include "Thread.h"

#include <chrono>
#include <cstring>

#include <SDL.h>
#include <SDL_thread.h>

#include "runtime/Cancel.h"
#include "runtime/Exception.h"

#include "modules/thread/sdl/ThreadModule.h"

namespace jarn {
namespace thread {
namespace sdl {

namespace {

// Blocking waits look at the stop flag this often.
const Uint32 SLICE_MS = 10;

// Set by entry while a run lasts and null on threads not started here. kill, wait and the
// destructor compare it with this to avoid joining their own thread.
thread_local Thread* runningThread = nullptr;

} // namespace

ThreadVariant* ThreadMailbox::get(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : it->second;
}

ThreadMailbox::Entry::Entry(const std::string& name, ThreadVariant* value) {
    // The node a map of one makes is the node the mailbox keeps.
    Values one;
    one.emplace(name, value);
    node_ = one.extract(one.begin());
    // Retained last: if the emplace throws, ~Entry does not run and the count is still untouched.
    value->retain();
}

// Releases only a value that was never stored. After set, the node is either empty or maps to
// null, because the mailbox owns the reference.
ThreadMailbox::Entry::~Entry() {
    if (node_ && node_.mapped())
        node_.mapped()->release();
}

// An entry serves for one set: once its node has been inserted, key() may no longer be called on
// it.
ThreadVariant* ThreadMailbox::set(Entry& entry) {
    auto it = values_.find(entry.node_.key());
    if (it == values_.end()) {
        values_.insert(std::move(entry.node_));
        return nullptr;
    }
    ThreadVariant* replaced = it->second;
    it->second = entry.node_.mapped();
    entry.node_.mapped() = nullptr;
    return replaced;
}

ThreadVariant* ThreadMailbox::take(const std::string& name) {
    auto it = values_.find(name);
    if (it == values_.end())
        return nullptr;
    ThreadVariant* value = it->second;
    values_.erase(it);
    return value;
}

void ThreadMailbox::clear() {
    for (auto& entry : values_)
        entry.second->release();
    values_.clear();
}

Thread::Thread(ThreadModule* module, const std::string& name, const void* code, size_t size)
    : module_(module), name_(name), code_(nullptr), isThread_(true) {
    mutex_ = SDL_CreateMutex();
    condition_ = SDL_CreateCond();
    // A constructor that throws gets no destructor call, so whichever of the two was made is
    // destroyed here.
    if (!mutex_ || !condition_) {
        if (mutex_)
            SDL_DestroyMutex(mutex_);
        if (condition_)
            SDL_DestroyCond(condition_);
        throw Exception("Could not create the lock of thread %s.", name.c_str());
    }
    // The parentheses zero the buffer, which supplies the terminator: 5 bytes of code take 6.
    code_ = new char[size + 1]();
    if (size > 0)
        memcpy(code_, code, size);
    module_->retain();
}

Thread::Thread(ThreadModule* module, const std::string& name) : Thread(module, name, nullptr, 0) {
    delete[] code_;
    code_ = nullptr;
    isThread_ = false;
}

Thread::~Thread() {
    if (handle_) {
        // The code has ended (it held a reference until then); only the
        // join is left. A thread cannot join itself: the module does it.
        if (runningThread == this)
            module_->adoptFinished(handle_);
        else
            SDL_WaitThread(handle_, nullptr);
    }
    mailbox_.clear();
    SDL_DestroyCond(condition_);
    SDL_DestroyMutex(mutex_);
    delete[] code_;
    // Comes last because the module is used above and this may be its final reference.
    module_->release();
}

void Thread::release() {
    {
        // getThread retains under this same lock, so it sees the count before the last drop or no
        // entry at all. The lock is given up before the delete, since ~Thread may call
        // adoptFinished, which takes it again.
        std::lock_guard<std::mutex> guard(module_->registryLock());
        if (dropReference() > 0)
            return;
        // The pointer is passed too because, after an unregister, the name may belong to a newer
        // Thread whose entry must stay.
        module_->unregisterLocked(name_, this);
    }
    delete this;
}

Thread* Thread::current() { return runningThread; }

const char* const Thread::KILLED = "Thread killed.";

int Thread::entry(void* arg) {
    std::shared_ptr<Run>* handed = static_cast<std::shared_ptr<Run>*>(arg);
    // This share keeps the Run, and the stop flag in it, alive after kill has reset run_.
    std::shared_ptr<Run> run = std::move(*handed);
    delete handed;
    Thread* self = run->thread;
    runningThread = self;
    set_current_stop_flag(&run->stop);
    run->runner(self);
    set_current_stop_flag(nullptr);
    {
        // Under control_ a run ends either as the current one, leaving handle_ to be joined, or as
        // an abandoned one, giving up its own handle without touching the finished_ of a newer
        // run.
        std::lock_guard<std::mutex> guard(self->control_);
        if (self->run_ == run)
            self->finished_ = true;
        else if (run->abandoned)
            self->module_->adoptFinished(run->abandoned); // kill stopped waiting for it
    }
    self->ended_.notify_all();
    // The reference start() took; this may be the last one.
    self->release();
    // Cleared only after the release, since ~Thread needs it to see that it is on its own thread.
    runningThread = nullptr;
    return 0;
}

void Thread::start(Runner runner) {
    module_->joinFinished();
    std::lock_guard<std::mutex> guard(control_);
    if (!isThread_ || handle_)
        return;
    auto run = std::make_shared<Run>(this, runner);
    auto* handed = new std::shared_ptr<Run>(run);
    run_ = run;
    finished_ = false;
    // Taken before the thread exists, because the code may end before SDL_CreateThread returns.
    // entry then blocks on control_, so finished_ is not set until handle_ is known.
    retain();
    handle_ = SDL_CreateThread(entry, handed);
    if (!handle_) {
        delete handed;
        run_.reset();
        dropReference(); // the caller still holds one
        throw Exception("Could not create thread %s: %s", name_.c_str(), SDL_GetError());
    }
}

void Thread::kill() {
    // The error a stopped run leaves, made first: when memory is short,
    // kill fails before it has stopped anything.
    Hold<ThreadVariant> text(new ThreadVariant(KILLED));
    ThreadMailbox::Entry killed("error", text.get());
    SDL_Thread* joined = nullptr;
    bool wasRunning;
    {
        std::unique_lock<std::mutex> lock(control_);
        if (!handle_)
            return;
        std::shared_ptr<Run> victim = run_;
        // Code that had already ended gets no KILLED text under "error".
        wasRunning = !finished_;
        victim->stop.store(true, std::memory_order_release);
        if (runningThread != this) {
            auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(KILL_DEADLINE_MS);
            // wait_for gives up control_, so another wait or kill may take this run meanwhile;
            // hence the comparison with victim. If the caller itself is asked to stop, handle_
            // stays for a later join.
            while (run_ == victim && !finished_ && !stop_requested() && std::chrono::steady_clock::now() < deadline)
                ended_.wait_for(lock, std::chrono::milliseconds(SLICE_MS));
            if (run_ == victim && finished_) {
                joined = handle_;
                handle_ = nullptr;
                run_.reset();
            } else if (run_ == victim && !stop_requested()) {
                // Still inside a call that does not return: it ends by
                // itself, still asked to stop, and hands its handle on.
                victim->abandoned = handle_;
                handle_ = nullptr;
                run_.reset();
            }
        }
    }
    if (joined)
        SDL_WaitThread(joined, nullptr);
    // Wakes every demand on this Thread.
    if (wasRunning)
        store(killed);
}

void Thread::wait() {
    SDL_Thread* joined = nullptr;
    {
        std::unique_lock<std::mutex> lock(control_);
        if (runningThread == this || !handle_)
            return;
        std::shared_ptr<Run> awaited = run_;
        while (run_ == awaited && !finished_) {
            if (stop_requested())
                return;
            ended_.wait_for(lock, std::chrono::milliseconds(SLICE_MS));
        }
        // Whoever clears handle_ does the join, so two waiting callers never join the same thread.
        if (run_ == awaited) {
            joined = handle_;
            handle_ = nullptr;
            run_.reset();
        }
    }
    if (joined)
        SDL_WaitThread(joined, nullptr);
}

void Thread::send(const char* name, ThreadVariant* value) {
    ThreadMailbox::Entry entry(name, value);
    store(entry);
}

void Thread::store(ThreadMailbox::Entry& entry) {
    SDL_mutexP(mutex_);
    ThreadVariant* replaced = mailbox_.set(entry);
    SDL_mutexV(mutex_);
    // A broadcast, since the waiting demands may be for different names.
    SDL_CondBroadcast(condition_);
    // Released outside the lock: it may end an object whose destructor
    // does anything.
    if (replaced)
        replaced->release();
}

ThreadVariant* Thread::getValue(const char* name, bool take) {
    std::string key(name);
    SDL_mutexP(mutex_);
    ThreadVariant* value = take ? mailbox_.take(key) : mailbox_.get(key);
    // Retained under the mutex, or a store could replace and release the value first. A taken
    // value already carries the slot's reference.
    if (value && !take)
        value->retain();
    SDL_mutexV(mutex_);
    return value;
}

ThreadVariant* Thread::demand(const char* name) {
    std::string key(name);
    static const std::string error("error");
    SDL_mutexP(mutex_);
    ThreadVariant* value = mailbox_.take(key);
    // The wanted slot is tried before "error", so a value sent before a failure is still
    // delivered. The error is only looked at, not taken, and so ends later demands as well.
    while (!value && !mailbox_.get(error) && !stop_requested()) {
        SDL_CondWaitTimeout(condition_, mutex_, SLICE_MS);
        value = mailbox_.take(key);
    }
    SDL_mutexV(mutex_);
    return value;
}

void Thread::storeError(const char* text) {
    ThreadVariant* value = new ThreadVariant(text);
    send("error", value);
    // Drops the creation reference; the mailbox keeps the one send added.
    value->release();
}

} // namespace sdl
} // namespace thread
} // namespace jarn
