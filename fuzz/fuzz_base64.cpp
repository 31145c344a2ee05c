#include "fuzz.h"

#include <cstdlib>

#include "base64.h"

// Decoding never reads or writes outside its buffers, and the size it
// reports fits what it allocated.
JARN_FUZZ_TARGET(base64) {
    int32_t outSize = -1;
    int32_t length = size > 1 << 20 ? 1 << 20 : static_cast<int32_t>(size);
    char* out = jarn::base64_decode(reinterpret_cast<const char*>(data), length, outSize);
    if (outSize < 0 || outSize > (length + 3) / 4 * 3)
        abort();
    volatile char sink = 0;
    for (int32_t i = 0; i < outSize; ++i)
        sink = sink ^ out[i];
    delete[] out;
    return 0;
}
