#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "types.h"

namespace jarn {

// Root of every native object a script can hold. The count starts at 1: the
// creator owns that reference. Counting is atomic because objects pass
// between the Lua states of different threads.
class Object {
public:
    // Its identity for scripts: the name, bits and metatable of its proxies.
    // Every class that scripts hold names its own the same way, and the
    // binding layer reads it from the class: bind_check<T>, bind_push.
    static constexpr TypeId typeId = OBJECT_ID;

    Object() : count_(1) {}
    virtual ~Object() = 0;

    void retain() { count_.fetch_add(1, std::memory_order_relaxed); }

    // Drops one reference; the object deletes itself once none is left.
    // Virtual so that module singletons can clear their slot first.
    virtual void release();

    int32_t referenceCount() const { return count_.load(std::memory_order_acquire); }

    // The bytes this object holds outside Lua's heap (pixels, samples, file
    // contents), which a proxy of a few bytes hides from the collector: the
    // binding layer steps a state's collector by them when the state comes
    // to hold the object. 0 for light objects. Any thread may ask.
    virtual size_t nativeSize() const { return 0; }

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

protected:
    // Subtracts one and returns the count left, without deleting.
    int32_t dropReference() { return count_.fetch_sub(1, std::memory_order_acq_rel) - 1; }

private:
    std::atomic<int32_t> count_;
};

// Holds one reference for the length of a native block and releases it when
// the block ends, also when an exception leaves it. Null holds nothing;
// take() hands the reference on instead.
template <typename T>
class Hold {
public:
    explicit Hold(T* object) : object_(object) {}
    ~Hold() {
        if (object_)
            object_->release();
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T* take() {
        T* object = object_;
        object_ = nullptr;
        return object;
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    T* object_;
};

} // namespace jarn
