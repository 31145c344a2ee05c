#pragma once

#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "modules/font/FontModule.h"

namespace jarn {
namespace font {
namespace freetype {

// The font module over FreeType. It owns the process's one FreeType
// library; every TrueType rasterizer keeps the module alive, and FreeType
// is only ever entered under the module's lock, so Lua states on several
// threads can make fonts at once.
class FontModule : public font::FontModule {
public:
    // Throws Exception when FreeType cannot start.
    FontModule();
    ~FontModule() override;

    const char* moduleName() const override { return "jarn.font.freetype"; }

    Rasterizer* newRasterizer(Data* data, int32_t size) override;
    Rasterizer* newRasterizer(image::ImageData* image, const char* glyphs) override;
    Rasterizer* newRasterizer(image::ImageData* image, const uint16_t* codes, int32_t count) override;
    GlyphData* newGlyphData(Rasterizer* rasterizer, uint16_t code) override;
    FontData* newFontData(Rasterizer* rasterizer) override;

    FT_Library library() const { return library_; }
    // Held around every FreeType call.
    std::mutex& freetypeLock() { return lock_; }

private:
    FT_Library library_ = nullptr;
    std::mutex lock_;
};

} // namespace freetype
} // namespace font
} // namespace jarn
