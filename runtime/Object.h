#pragma once

#include <atomic>
#include <cstdint>

namespace jarn {

// Root of every native object a script can hold. The count starts at 1: the
// creator owns that reference. Counting is atomic because objects pass
// between the Lua states of different threads.
class Object {
public:
    Object() : count_(1) {}
    virtual ~Object() = 0;

    void retain() { count_.fetch_add(1, std::memory_order_relaxed); }

    // Drops one reference; the object deletes itself once none is left.
    // Virtual so that module singletons can clear their slot first.
    virtual void release();

    int32_t referenceCount() const { return count_.load(std::memory_order_acquire); }

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

protected:
    // Subtracts one and returns the count left, without deleting.
    int32_t dropReference() { return count_.fetch_sub(1, std::memory_order_acq_rel) - 1; }

private:
    std::atomic<int32_t> count_;
};

} // namespace jarn
