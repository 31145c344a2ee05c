#pragma once

#include "Object.h"

namespace jarn {

// Base of every module singleton. One instance per implementation lives in
// the whole process, shared by every Lua state that opened it; `slot` is the
// static pointer the opener finds it through.
//
// Creating, reviving and dropping the last reference happen under one
// process-wide lock, so two states never make two instances and an opener
// never retains an instance that is being destroyed.
class Module : public Object {
public:
    static constexpr TypeId typeId = MODULE_ID;

    // The implementation name, "jarn.graphics.sdl".
    virtual const char* moduleName() const = 0;

    // Clears the slot before the last reference goes.
    void release() override;

    // Returns the instance in `slot`, retained, or makes one with `create`
    // and stores it there. Exceptions from `create` pass through; the slot
    // then stays empty.
    static Module* acquire(Module*& slot, Module* (*create)());

private:
    Module** slot_ = nullptr;
};

} // namespace jarn
