#pragma once

#include <exception>

namespace jarn {

// The one exception type of the engine. It carries a formatted message of
// at most 255 characters and owns no heap memory, so it can be thrown when
// memory is short.
class Exception : public std::exception {
public:
    // printf-style; longer messages are cut.
    explicit Exception(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // A library's own error text, stored as it stands (never a format).
    struct Verbatim {};
    Exception(Verbatim, const char* text);

    const char* what() const noexcept override { return message_; }

private:
    char message_[256];
};

} // namespace jarn
