#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "modules/thread/ThreadModule.h"

#include "modules/thread/sdl/Thread.h"

struct SDL_Thread;

namespace jarn {
namespace thread {
namespace sdl {

// The registry of Threads by name, shared by every Lua state. It holds no
// references: a Thread leaves it with its last release. One lock guards the
// registry, so a lookup only ever retains a Thread that is still alive.
class ThreadModule : public thread::ThreadModule {
public:
    // Creates the Thread "main", which lives as long as the process.
    ThreadModule();
    ~ThreadModule() override;

    const char* moduleName() const override { return "jarn.thread.sdl"; }
    void unregister(const std::string& name) override;

    // A new Thread with its creation reference for the caller, or null
    // when the name is taken.
    Thread* newThread(const std::string& name, const void* code, size_t size);
    // The named Thread, retained for the caller, or null.
    Thread* getThread(const std::string& name);
    // Every registered Thread in ascending name order, each retained.
    std::vector<Thread*> getThreads();
    size_t getThreadCount();

    // For Thread::release: the lock and the removal under it.
    std::mutex& registryLock() { return lock_; }
    void unregisterLocked(const std::string& name, Thread* thread);

    // A Thread destroyed on its own thread hands its handle over here; it
    // is joined by the next newThread or start, or when the process ends.
    // Never throws.
    void adoptFinished(SDL_Thread* handle);
    void joinFinished();

private:
    std::mutex lock_;
    std::map<std::string, Thread*> threads_;
    std::vector<SDL_Thread*> finished_;
};

} // namespace sdl
} // namespace thread
} // namespace jarn
