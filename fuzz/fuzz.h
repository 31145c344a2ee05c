#pragma once

// Fuzz targets: each is a function over one input, registered under a name.
// The fuzzer build wraps one target in a libFuzzer entry point; the test
// build replays every saved input (seeds and past findings) through all of
// them.

#include <cstddef>
#include <cstdint>

namespace jarn {
namespace fuzz {

typedef int (*Target)(const uint8_t* data, size_t size);

struct Registration {
    Registration(const char* name, Target target);
};

// The registered target of that name, or null.
Target find(const char* name);

} // namespace fuzz
} // namespace jarn

#define JARN_FUZZ_TARGET(name)                                                         \
    static int fuzz_##name(const uint8_t* data, size_t size);                          \
    static const jarn::fuzz::Registration fuzz_registration_##name(#name, fuzz_##name); \
    static int fuzz_##name(const uint8_t* data, size_t size)
