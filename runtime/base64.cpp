/*
 * Decodes base64 text by gathering four 6-bit table values at a time and packing them into three
 * bytes; a short last group is padded with zeros first.
 */
#include "base64.h"

namespace jarn {

namespace {
// Value of each byte, or -1 for bytes outside the alphabet.
struct Alphabet {
    signed char value[256];
    Alphabet() {
        for (int i = 0; i < 256; ++i)
            value[i] = -1;
        const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(chars[i])] = static_cast<signed char>(i);
    }
};
const Alphabet alphabet;
} // namespace

void base64_decode_block(const unsigned char in[4], unsigned char out[3]) {
    // The casts drop the high bits that the previous byte already took: 19, 22, 5, 46 give 77, 97,
    // 110.
    out[0] = static_cast<unsigned char>((in[0] << 2) | (in[1] >> 4));
    out[1] = static_cast<unsigned char>((in[1] << 4) | (in[2] >> 2));
    out[2] = static_cast<unsigned char>((in[2] << 6) | in[3]);
}

char* base64_decode(const char* text, int32_t length, int32_t& outSize) {
    if (length < 0)
        length = 0;
    // Rounds up to whole groups in 64 bits, so adding 3 cannot overflow: length 5 gives 8 / 4 * 3
    // = 6 bytes.
    int64_t capacity = (static_cast<int64_t>(length) + 3) / 4 * 3;
    char* out = new char[capacity > 0 ? capacity : 1];
    int32_t produced = 0;
    unsigned char group[4];
    int filled = 0;
    for (int32_t i = 0; i < length; ++i) {
        signed char v = alphabet.value[static_cast<unsigned char>(text[i])];
        if (v < 0)
            continue;
        group[filled++] = static_cast<unsigned char>(v);
        if (filled == 4) {
            base64_decode_block(group, reinterpret_cast<unsigned char*>(out + produced));
            produced += 3;
            filled = 0;
        }
    }
    if (filled > 0) {
        for (int k = filled; k < 4; ++k)
            group[k] = 0;
        unsigned char last[3];
        base64_decode_block(group, last);
        // Two leftover characters carry 12 bits and give one byte; a lone one carries 6 and gives
        // none.
        for (int k = 0; k < filled - 1; ++k)
            out[produced++] = static_cast<char>(last[k]);
    }
    outSize = produced;
    return out;
}

} // namespace jarn
