/*
 * Shares one instance per slot between openers, changing slots and dropping references under a
 * single mutex.
 */
#include "Module.h"

#include <mutex>

namespace jarn {

namespace {
std::mutex& singletonLock() {
    static std::mutex lock;
    return lock;
}
} // namespace

Module* Module::acquire(Module*& slot, Module* (*create)()) {
    std::lock_guard<std::mutex> guard(singletonLock());
    if (slot) {
        slot->retain();
        return slot;
    }
    Module* made = create();
    made->slot_ = &slot;
    slot = made;
    return made;
}

void Module::release() {
    bool last;
    {
        std::lock_guard<std::mutex> guard(singletonLock());
        last = dropReference() <= 0;
        if (last && slot_ && *slot_ == this)
            *slot_ = nullptr;
    }
    // Runs after the guard's block ends: the mutex is not recursive, so a destructor releasing
    // another module would deadlock under it.
    if (last)
        delete this;
}

} // namespace jarn
