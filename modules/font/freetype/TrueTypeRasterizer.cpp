/*
 * Opens a FreeType face over the font bytes and renders codes into white RGBA glyphs whose alpha
 * is the coverage. The face reads the bytes in place, so the data object is retained until the
 * face is closed. Rendering loads a glyph into the face's shared slot, copies it out, checks its
 * box, turns it into a bitmap and converts that row by row, all under the module's lock because
 * the slot holds one glyph at a time.
 */
#include "TrueTypeRasterizer.h"

#include <mutex>

#include FT_GLYPH_H

#include "FontModule.h"
#include "runtime/Exception.h"

namespace jarn {
namespace font {
namespace freetype {

namespace {

// Frees a FreeType glyph however the rendering ends.
struct GlyphHolder {
    FT_Glyph glyph = nullptr;
    ~GlyphHolder() {
        if (glyph)
            FT_Done_Glyph(glyph);
    }
};

// Releases a half-made glyph when copying its pixels fails.
struct GlyphDataHolder {
    GlyphData* glyph;
    ~GlyphDataHolder() {
        if (glyph)
            glyph->release();
    }
    // Passes the reference to the caller and empties the holder, so its destructor leaves the
    // glyph alone.
    GlyphData* take() {
        GlyphData* g = glyph;
        glyph = nullptr;
        return g;
    }
};

// Coverage 0 to 255 of pixel x in one bitmap row.
uint8_t coverage(const FT_Bitmap& bitmap, const uint8_t* row, unsigned x) {
    // Packed modes keep the leftmost pixel in the highest bits. In mono, x = 10 tests mask 0x20 of
    // byte 1; in 2-bit gray, x = 5 shifts byte 1 right by 4, and a value of 2 scales to 170. For
    // 8-bit rows with 17 grays, a value of 8 scales to 127.
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
        return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    case FT_PIXEL_MODE_GRAY2:
        return uint8_t(((row[x >> 2] >> (6 - 2 * (x & 3))) & 3) * 255 / 3);
    case FT_PIXEL_MODE_GRAY4:
        return uint8_t(((row[x >> 1] >> (4 - 4 * (x & 1))) & 15) * 255 / 15);
    default: {
        unsigned grays = bitmap.num_grays > 1 ? bitmap.num_grays : 256;
        return grays == 256 ? row[x] : uint8_t(row[x] * 255u / (grays - 1));
    }
    }
}

// coverage() reads any mode it does not name as one byte per pixel, so other layouts, such as
// colour bitmaps, have to be turned away before it runs.
bool supportedMode(unsigned char mode) {
    return mode == FT_PIXEL_MODE_MONO || mode == FT_PIXEL_MODE_GRAY || mode == FT_PIXEL_MODE_GRAY2 ||
           mode == FT_PIXEL_MODE_GRAY4;
}

} // namespace

TrueTypeRasterizer::TrueTypeRasterizer(FontModule* module, Data* data, int32_t size)
    : module_(module), data_(data), size_(size) {
    if (size < 1 || size > MAX_SIZE)
        throw Exception("TrueTypeFont Loading error: font size %d is outside 1 to %d\n", size, MAX_SIZE);
    {
        std::lock_guard<std::mutex> guard(module_->freetypeLock());
        if (FT_New_Memory_Face(module_->library(), static_cast<const FT_Byte*>(data_->getPointer()),
                               FT_Long(data_->getSize()), 0, &face_) != 0)
            throw Exception(
                "TrueTypeFont Loading error: FT_New_Face failed (there is probably a problem with your font file)\n");
        if (FT_Set_Pixel_Sizes(face_, FT_UInt(size), FT_UInt(size)) != 0) {
            // The destructor does not run when the constructor throws, so the open face is closed
            // by hand.
            FT_Done_Face(face_);
            throw Exception("TrueTypeFont Loading error: FT_Set_Pixel_Sizes failed\n");
        }
        const FT_Size_Metrics& m = face_->size->metrics;
        // FreeType gives these in 64ths of a pixel. The shift rounds down, so 1000 becomes 15 and
        // a descender of -200 becomes -4.
        ascent_ = int32_t(m.ascender >> 6);
        descent_ = int32_t(m.descender >> 6);
        height_ = int32_t(m.height >> 6);
        advance_ = int32_t(m.max_advance >> 6);
    }
    // Taken last, once nothing more can throw, so the failures above have no references to give
    // back.
    data_->retain();
    module_->retain();
}

TrueTypeRasterizer::~TrueTypeRasterizer() {
    {
        // The inner scope unlocks before the module is released, since that release may destroy
        // the module together with this mutex.
        std::lock_guard<std::mutex> guard(module_->freetypeLock());
        FT_Done_Face(face_);
    }
    data_->release();
    module_->release();
}

// The fraction is dropped: a height of 17 gives 21.
int32_t TrueTypeRasterizer::getLineHeight() const { return int32_t(double(getHeight()) * 1.25); }

int32_t TrueTypeRasterizer::getNumGlyphs() const { return 256; }

GlyphData* TrueTypeRasterizer::getGlyphData(uint16_t code) const {
    std::lock_guard<std::mutex> guard(module_->freetypeLock());

    // A code the font lacks yields index 0, the font's missing-glyph shape, which is rendered like
    // any other.
    FT_UInt index = FT_Get_Char_Index(face_, code);
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) != 0)
        throw Exception("TrueTypeFont Loading vm->error: FT_Load_Glyph failed\n");
    GlyphHolder holder;
    if (FT_Get_Glyph(face_->glyph, &holder.glyph) != 0)
        throw Exception("TrueTypeFont Loading vm->error: FT_Get_Glyph failed\n");
    // A damaged font can give a glyph a box of thousands of pixels, which
    // would take gigabytes over a whole font; no real glyph comes close.
    FT_BBox box;
    FT_Glyph_Get_CBox(holder.glyph, FT_GLYPH_BBOX_PIXELS, &box);
    // The limit grows with the font size: at size 12 a box may measure up to 112 pixels each way.
    const FT_Pos most = FT_Pos(size_) * 4 + 64;
    if (box.xMax - box.xMin > most || box.yMax - box.yMin > most)
        throw Exception("TrueTypeFont Loading vm->error: glyph %d is too large\n", int(code));
    // On success the final 1 frees the source glyph and the holder's pointer is replaced by the
    // bitmap glyph; on failure the pointer is unchanged. Either way the holder frees the right
    // one.
    if (FT_Glyph_To_Bitmap(&holder.glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0)
        throw Exception("TrueTypeFont Loading vm->error: FT_Glyph_To_Bitmap failed\n");
    const FT_Bitmap& bitmap = reinterpret_cast<FT_BitmapGlyph>(holder.glyph)->bitmap;
    // An empty bitmap, as for a space, passes whatever its mode, because no pixel of it is read.
    if (bitmap.rows > 0 && bitmap.width > 0 && !supportedMode(bitmap.pixel_mode))
        throw Exception("TrueTypeFont Loading vm->error: unsupported bitmap pixel mode %d\n", bitmap.pixel_mode);

    // The slot still describes this glyph, as the lock keeps other threads from loading another
    // into the face.
    const FT_Glyph_Metrics& slot = face_->glyph->metrics;
    GlyphMetrics metrics{int32_t(bitmap.rows),       int32_t(bitmap.width),        int32_t(slot.horiAdvance >> 6),
                         int32_t(slot.horiBearingX >> 6), int32_t(slot.horiBearingY >> 6), 0};
    GlyphDataHolder made{new GlyphData(code, metrics, GlyphData::FORMAT_RGBA)};

    uint8_t* out = static_cast<uint8_t*>(made.glyph->getPointer());
    // A glyph without pixels skips the copy but still carries its advance.
    if (out) {
        // Rows are `pitch` bytes apart, padding included; a negative pitch
        // means the rows are stored bottom first.
        const uint8_t* top = bitmap.buffer;
        // With 3 rows and a pitch of -4, the top row starts at byte 8, and the loop then steps to
        // bytes 4 and 0.
        if (bitmap.pitch < 0)
            top -= ptrdiff_t(bitmap.pitch) * ptrdiff_t(bitmap.rows - 1);
        for (unsigned y = 0; y < bitmap.rows; ++y) {
            const uint8_t* row = top + ptrdiff_t(y) * bitmap.pitch;
            for (unsigned x = 0; x < bitmap.width; ++x) {
                *out++ = 255;
                *out++ = 255;
                *out++ = 255;
                *out++ = coverage(bitmap, row, x);
            }
        }
    }
    made.glyph->pad();
    return made.take();
}

} // namespace freetype
} // namespace font
} // namespace jarn
