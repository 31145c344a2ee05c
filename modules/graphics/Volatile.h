#pragma once

namespace jarn {
namespace graphics {

// Mixed into every object that owns a surface. Every live Volatile is in
// one registry, in order of construction, so that all surfaces can be made
// again or dropped together. The registry is locked: objects are made and
// destroyed on whichever thread runs the Lua state that holds them.
class Volatile {
public:
    Volatile();
    virtual ~Volatile();

    virtual bool load() = 0;
    virtual void unload() = 0;

    // load on each object in order while every call succeeds; true when
    // all did (also when there is none).
    static bool loadAll();
    static void unloadAll();
};

} // namespace graphics
} // namespace jarn
