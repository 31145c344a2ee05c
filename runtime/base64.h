#pragma once

#include <cstdint>

namespace jarn {

// Lenient base64 decoding: every byte outside the alphabet ('=', line
// breaks, spaces, bytes over 127) is skipped wherever it stands. Reads
// exactly `length` bytes. Returns a new[] array the caller delete[]s and puts
// the number of bytes produced in `outSize`.
char* base64_decode(const char* text, int32_t length, int32_t& outSize);

// Three bytes from four 6-bit values.
void base64_decode_block(const unsigned char in[4], unsigned char out[3]);

} // namespace jarn
