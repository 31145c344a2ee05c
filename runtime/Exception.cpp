/*
 * Fills the fixed message buffer from a format or plain text, cutting what does not fit.
 */
#include "Exception.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace jarn {

Exception::Exception(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(message_, sizeof(message_), format, args);
    va_end(args);
    message_[sizeof(message_) - 1] = '\0';
}

Exception::Exception(Verbatim, const char* text) {
    if (!text)
        text = "";
    // strncpy adds no terminator when the text is cut.
    strncpy(message_, text, sizeof(message_) - 1);
    message_[sizeof(message_) - 1] = '\0';
}

} // namespace jarn
