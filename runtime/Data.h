#pragma once

#include <cstdint>

#include "Object.h"

namespace jarn {

// An abstract block of bytes: file contents, pixels, glyphs, samples.
class Data : public Object {
public:
    static constexpr TypeId typeId = DATA_ID;

    virtual void* getPointer() const = 0;
    virtual uint32_t getSize() const = 0;
};

// A Data over memory someone else owns; destroying it frees nothing.
class MemoryData : public Data {
public:
    MemoryData(void* pointer, uint32_t size) : pointer_(pointer), size_(size) {}
    void* getPointer() const override { return pointer_; }
    uint32_t getSize() const override { return size_; }

private:
    void* pointer_;
    uint32_t size_;
};

} // namespace jarn
