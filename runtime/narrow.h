#pragma once

// Script numbers are doubles; the engine's integers are 32-bit and its reals
// single precision. These narrow with defined results, and need no Lua, so
// native code that takes script numbers (screen coordinates) uses them too.

#include <cmath>
#include <cstdint>

namespace jarn {

// Truncated toward zero and wrapped modulo 2^32; NaN and infinities give 0.
inline int32_t bind_number_to_int32(double d) {
    // Within 32 bits the conversion alone truncates, the common case.
    if (d > -2147483648.0 && d < 2147483648.0)
        return static_cast<int32_t>(d);
    if (!std::isfinite(d))
        return 0;
    double m = std::fmod(std::trunc(d), 4294967296.0);
    if (m < 0)
        m += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(m));
}

// Rounded to the nearest float, infinity beyond the largest.
inline float bind_number_to_float(double d) {
    // Beyond the largest float by half a step or more rounds to infinity;
    // closer than that, to the largest float, as the conversion rounds.
    const double largest = 3.4028234663852886e38, rounding = 3.4028235677973366e38;
    if (d > largest)
        return d >= rounding ? INFINITY : 3.4028234663852886e38f;
    if (d < -largest)
        return d <= -rounding ? -INFINITY : -3.4028234663852886e38f;
    return static_cast<float>(d);
}

} // namespace jarn
