#include "checks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include <zlib.h>

namespace jarn {
namespace image {
namespace sdl {

namespace {

uint32_t big32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Reads GIF sub-blocks from `at` up to their terminator, appending their
// data to `out` when given; false when they run past the end.
bool sub_blocks(const uint8_t* bytes, size_t size, size_t& at, std::vector<uint8_t>* out) {
    while (true) {
        if (at >= size)
            return false;
        size_t length = bytes[at++];
        if (length == 0)
            return true;
        if (size - at < length)
            return false;
        if (out)
            out->insert(out->end(), bytes + at, bytes + at + length);
        at += length;
    }
}

// Walks the codes of one image as a GIF reader does: the first code after a
// clear must be a colour, every later one at most the next free code.
// `pixels` receives how many pixels the codes decode to.
bool valid_codes(const std::vector<uint8_t>& data, int minimumSize, int64_t& pixels) {
    const int clear = 1 << minimumSize, end = clear + 1;
    int codeSize = minimumSize + 1, next = clear + 2, limit = clear * 2;
    bool first = true;
    // The length of the string each table entry stands for.
    std::vector<int> lengths(4096, 1);
    int previous = 0;
    pixels = 0;
    size_t bit = 0, bits = data.size() * 8;
    while (bit + codeSize <= bits) {
        int code = 0;
        for (int k = 0; k < codeSize; ++k, ++bit)
            code |= ((data[bit / 8] >> (bit % 8)) & 1) << k;
        if (code == clear) {
            codeSize = minimumSize + 1;
            next = clear + 2;
            limit = clear * 2;
            first = true;
            continue;
        }
        if (code == end)
            return true;
        if (first) {
            if (code >= clear)
                return false;
            first = false;
            pixels += 1;
            previous = code;
            continue;
        }
        if (code > next)
            return false;
        pixels += code < next ? lengths[code] : lengths[previous] + 1;
        if (next < 4096) {
            lengths[next] = lengths[previous] + 1;
            ++next;
            if (next >= limit && limit < 4096) {
                limit *= 2;
                ++codeSize;
            }
        }
        previous = code;
    }
    return true; // the reader stops where the data does
}

// Whether a block of that many bytes can be had right now.
bool can_allocate(int64_t bytes) {
    // Volatile, so the compiler cannot drop the allocation and its free.
    void* volatile block = malloc(static_cast<size_t>(bytes));
    if (!block)
        return false;
    free(block);
    return true;
}

} // namespace

PictureFormat recognise_picture(const uint8_t* bytes, size_t size) {
    auto starts = [bytes, size](const char* signature, size_t length) {
        return size >= length && memcmp(bytes, signature, length) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n", 8))
        return PictureFormat::PNG;
    if (starts("GIF87a", 6) || starts("GIF89a", 6))
        return PictureFormat::GIF;
    if (starts("\xff\xd8\xff", 3))
        return PictureFormat::JPEG;
    if (starts("BM", 2))
        return PictureFormat::BMP;
    if (size >= 128 && bytes[0] == 0x0a && bytes[1] <= 5 && bytes[2] <= 1)
        return PictureFormat::PCX;
    if (size >= 12 && starts("FORM", 4) && (memcmp(bytes + 8, "ILBM", 4) == 0 || memcmp(bytes + 8, "PBM ", 4) == 0))
        return PictureFormat::LBM;
    if (size >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6')
        return PictureFormat::PNM;
    if (starts("/* XPM */", 9))
        return PictureFormat::XPM;
    return PictureFormat::Unknown;
}

const char* check_png(const uint8_t* bytes, size_t size) {
    size_t at = 8;
    while (true) {
        if (size - at < 12)
            return "truncated PNG data";
        uint32_t length = big32(bytes + at);
        if (length > size - at - 12)
            return "truncated PNG data";
        const uint8_t* type = bytes + at + 4;
        if (crc32_z(0, type, size_t(length) + 4) != big32(type + 4 + length))
            return "corrupt PNG data";
        if (memcmp(type, "IEND", 4) == 0)
            return nullptr;
        at += 12 + length;
    }
}

const char* check_bmp(const uint8_t* bytes, size_t size) {
    if (size < 26)
        return "truncated BMP data";
    auto little16 = [bytes](size_t at) { return uint32_t(bytes[at] | bytes[at + 1] << 8); };
    auto little32 = [bytes](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    uint32_t offset = little32(10), header = little32(14);
    int64_t width, height;
    uint32_t bits, compression = 0;
    if (header == 12) {
        width = little16(18);
        height = int16_t(little16(20));
        bits = size >= 26 ? little16(24) : 0;
    } else {
        if (size < 34)
            return "truncated BMP data";
        width = int32_t(little32(18));
        height = int32_t(little32(22));
        bits = little16(28);
        compression = little32(30);
    }
    if (height < 0)
        height = -height;
    if (width <= 0 || height <= 0 || width > 16383 || height > 65535)
        return "invalid BMP size";
    // Uncompressed, run-length or bit-field pixels of a depth BMP has.
    if ((bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) || compression > 3)
        return "unsupported BMP data";
    // Uncompressed rows must all be there: a short file cannot claim a
    // picture of gigabytes.
    if (compression == 0 || compression == 3) {
        int64_t rowBytes = (width * bits + 31) / 32 * 4;
        if (offset > size || rowBytes * height > int64_t(size - offset))
            return "truncated BMP data";
    }
    return nullptr;
}

const char* check_pcx(const uint8_t* bytes, size_t size) {
    if (size < 128)
        return "truncated PCX data";
    // The corners are signed 16-bit numbers, as the decoder reads them.
    auto little16 = [bytes](size_t at) { return int(int16_t(uint16_t(bytes[at] | bytes[at + 1] << 8))); };
    int width = little16(8) - little16(4) + 1, height = little16(10) - little16(6) + 1;
    if (width <= 0 || height <= 0 || width > 16383)
        return "invalid PCX size";
    // Bits per plane, planes and the signed bytes of a plane's line, from
    // which the decoder sizes its line buffer.
    int bits = bytes[3], planes = bytes[65], lineBytes = little16(66);
    if ((bits != 1 && bits != 2 && bits != 4 && bits != 8) || planes < 1 || planes > 4 || lineBytes <= 0 ||
        int64_t(lineBytes) * 8 < int64_t(width) * bits)
        return "invalid PCX data";
    return nullptr;
}

const char* check_gif(const uint8_t* bytes, size_t size) {
    if (size < 13)
        return "truncated GIF data";
    size_t at = 13;
    if (bytes[10] & 0x80)
        at += 3u << ((bytes[10] & 7) + 1);
    bool image = false;
    std::vector<uint8_t> codes;
    while (true) {
        if (at >= size)
            return image ? nullptr : "truncated GIF data";
        uint8_t kind = bytes[at++];
        if (kind == 0x3b)
            return image ? nullptr : "GIF data without an image";
        if (kind == 0x21) {
            if (at >= size)
                return "truncated GIF data";
            uint8_t label = bytes[at++];
            // The reader takes a graphic control's first block for granted:
            // when it is empty, it reads the next block as its end and loops.
            if (label == 0xf9 && (at >= size || bytes[at] == 0))
                return "corrupt GIF data";
            if (!sub_blocks(bytes, size, at, nullptr))
                return "truncated GIF data";
        } else if (kind == 0x2c) {
            if (size - at < 10)
                return "truncated GIF data";
            int width = bytes[at + 4] | bytes[at + 5] << 8, height = bytes[at + 6] | bytes[at + 7] << 8;
            uint8_t flags = bytes[at + 8];
            at += 9;
            if (width == 0 || height == 0)
                return "GIF image of no size";
            if (width > 16383)
                return "GIF image too wide";
            // The reader does not check the surface it allocates for the
            // first image: where memory is short, refuse before it runs.
            if (!image && !can_allocate(int64_t(width) * height))
                return "GIF image too large for the memory left";
            if (flags & 0x80)
                at += 3u << ((flags & 7) + 1);
            if (at >= size)
                return "truncated GIF data";
            int minimumSize = bytes[at++];
            if (minimumSize < 1 || minimumSize > 8)
                return "corrupt GIF data";
            codes.clear();
            if (!sub_blocks(bytes, size, at, &codes))
                return "truncated GIF data";
            int64_t pixels = 0;
            if (!valid_codes(codes, minimumSize, pixels))
                return "corrupt GIF data";
            // The reader would go on filling rows of a first image its codes
            // fall short of, for as long as the image claims to be.
            if (!image && pixels < int64_t(width) * height)
                return "truncated GIF data";
            image = true;
        } else {
            return "corrupt GIF data";
        }
    }
}

const char* split_xpm(const char* text, size_t size, std::vector<std::string>& strings) {
    // The quoted strings of the C text, outside comments.
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '/' && i + 1 < size && text[i + 1] == '*') {
            const void* close = nullptr;
            for (size_t k = i + 2; k + 1 < size && !close; ++k)
                if (text[k] == '*' && text[k + 1] == '/')
                    close = text + k;
            if (!close)
                return "truncated XPM data";
            i = static_cast<const char*>(close) - text + 1;
        } else if (text[i] == '"') {
            size_t k = i + 1;
            while (k < size && text[k] != '"' && text[k] != '\n' && text[k] != '\0')
                ++k;
            if (k >= size || text[k] != '"')
                return "corrupt XPM data";
            strings.emplace_back(text + i + 1, k - i - 1);
            i = k;
        }
    }
    if (strings.empty())
        return "XPM data without a header";
    long width = 0, height = 0, colours = 0, perPixel = 0;
    if (sscanf(strings[0].c_str(), "%ld %ld %ld %ld", &width, &height, &colours, &perPixel) != 4 || width <= 0 ||
        height <= 0 || colours <= 0 || perPixel <= 0 || perPixel > 8 || width > 16383 || height > 65535 ||
        width * height * 4 >= (1L << 31))
        return "corrupt XPM header";
    long count = long(strings.size());
    if (colours >= count || height >= count || count < 1 + colours + height)
        return "truncated XPM data";
    // Every pixel must name one of the colours: the reader does not check.
    std::set<std::string> keys;
    for (long c = 1; c <= colours; ++c) {
        if (long(strings[c].size()) < perPixel + 2)
            return "corrupt XPM colour";
        keys.insert(strings[c].substr(0, perPixel));
    }
    for (long row = 1 + colours; row < 1 + colours + height; ++row) {
        const std::string& pixels = strings[row];
        if (long(pixels.size()) < width * perPixel)
            return "truncated XPM row";
        for (long x = 0; x < width; ++x)
            if (!keys.count(pixels.substr(x * perPixel, perPixel)))
                return "corrupt XPM row";
    }
    return nullptr;
}

} // namespace sdl
} // namespace image
} // namespace jarn
