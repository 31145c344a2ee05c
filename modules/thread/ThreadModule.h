#pragma once

#include <string>

#include "runtime/Module.h"

namespace jarn {
namespace thread {

// The thread module: runs Lua code on further threads, each in a Lua state
// of its own, and keeps the registry of Threads by name.
class ThreadModule : public Module {
public:
    ~ThreadModule() override {}

    // Removes the registry entry of that name, if there is one.
    virtual void unregister(const std::string& name) = 0;
};

} // namespace thread
} // namespace jarn
