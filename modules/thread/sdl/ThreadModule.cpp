#include "ThreadModule.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <SDL.h>
#include <SDL_thread.h>

namespace jarn {
namespace thread {
namespace sdl {

namespace {

// The module lives as long as the process ("main" holds it); what is left
// to join when the process ends is joined on the way out.
std::atomic<ThreadModule*> living{nullptr};

void joinAtExit() {
    if (ThreadModule* module = living.load())
        module->joinFinished();
}

} // namespace

ThreadModule::ThreadModule() {
    threads_["main"] = new Thread(this, "main");
    if (!living.exchange(this))
        std::atexit(joinAtExit);
}

ThreadModule::~ThreadModule() {
    // Every running thread holds its Thread, and every Thread holds the
    // module, so no code runs any more; only joins may be left.
    ThreadModule* self = this;
    living.compare_exchange_strong(self, nullptr);
    joinFinished();
}

void ThreadModule::unregister(const std::string& name) {
    std::lock_guard<std::mutex> guard(lock_);
    threads_.erase(name);
}

void ThreadModule::unregisterLocked(const std::string& name, Thread* thread) {
    auto it = threads_.find(name);
    if (it != threads_.end() && it->second == thread)
        threads_.erase(it);
}

Thread* ThreadModule::newThread(const std::string& name, const void* code, size_t size) {
    joinFinished();
    std::lock_guard<std::mutex> guard(lock_);
    if (threads_.count(name))
        return nullptr;
    Thread* thread = new Thread(this, name, code, size);
    threads_[name] = thread;
    return thread;
}

Thread* ThreadModule::getThread(const std::string& name) {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = threads_.find(name);
    if (it == threads_.end())
        return nullptr;
    it->second->retain();
    return it->second;
}

std::vector<Thread*> ThreadModule::getThreads() {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<Thread*> all;
    all.reserve(threads_.size());
    for (auto& entry : threads_) {
        entry.second->retain();
        all.push_back(entry.second);
    }
    return all;
}

size_t ThreadModule::getThreadCount() {
    std::lock_guard<std::mutex> guard(lock_);
    return threads_.size();
}

void ThreadModule::adoptFinished(SDL_Thread* handle) {
    std::lock_guard<std::mutex> guard(lock_);
    try {
        finished_.push_back(handle);
    } catch (const std::bad_alloc&) {
        // Called as a thread ends, where nothing may throw: with no memory
        // to keep the handle, the ended thread is never joined.
    }
}

void ThreadModule::joinFinished() {
    std::vector<SDL_Thread*> handles;
    {
        std::lock_guard<std::mutex> guard(lock_);
        handles.swap(finished_);
    }
    for (SDL_Thread* handle : handles)
        SDL_WaitThread(handle, nullptr);
}

} // namespace sdl
} // namespace thread
} // namespace jarn
