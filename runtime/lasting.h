#pragma once

namespace jarn {

// The one T of the process, built on first use and never destroyed, so
// that objects released while the process ends still find it.
template <typename T>
T& lasting() {
    static T* only = new T;
    return *only;
}

} // namespace jarn
