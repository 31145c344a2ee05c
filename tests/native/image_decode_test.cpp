/*
 * Feeds image files to jarn.image.newImageData as bytes and checks the pixels or the error that
 * comes back. The fixture saves one four-colour BMP in a temporary folder of its own, and convert
 * makes the other formats from it. read loads a file and give hands it to Lua as `bytes_in`, from
 * which the chunks build their image. Without ImageMagick only the BMP cases remain and the
 * transparency test is skipped.
 */
#include "graphics_harness.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

using jarn_test::LuaGraphics;

namespace {

const char* const CONVERT = "/usr/bin/convert";

// A 16 x 16 picture of four solid quarters, saved as BMP by SDL and turned
// into the other formats by ImageMagick.
struct Quarter {
    // (x, y) is the middle of an 8 x 8 quarter: (12, 4) stands for columns 8 to 15 and rows 0 to
    // 7. Sampling there keeps clear of the colour edges, which lossy formats blur.
    int x, y, r, g, b;
};
const Quarter QUARTERS[] = {{4, 4, 255, 0, 0}, {12, 4, 0, 255, 0}, {4, 12, 0, 0, 255}, {12, 12, 200, 100, 50}};

class ImageDecoding : public LuaGraphics {
protected:
    void SetUp() override {
        LuaGraphics::SetUp();
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/jarn-decode-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // The surface has no alpha mask, which is why the decoded pixels are expected to have
        // alpha 255.
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 24, 0xff0000, 0xff00, 0xff, 0);
        ASSERT_NE(s, nullptr);
        for (const Quarter& q : QUARTERS) {
            SDL_Rect r = {Sint16(q.x - 4), Sint16(q.y - 4), 8, 8};
            SDL_FillRect(s, &r, SDL_MapRGB(s->format, q.r, q.g, q.b));
        }
        ASSERT_EQ(SDL_SaveBMP(s, path("bmp").c_str()), 0);
        SDL_FreeSurface(s);
    }
    void TearDown() override {
        LuaGraphics::TearDown();
        std::string command = "rm -rf '" + folder + "'";
        (void)system(command.c_str());
    }
    std::string path(const std::string& extension) { return folder + "/picture." + extension; }

    // Makes picture.<extension> from the BMP; false when ImageMagick is missing.
    bool convert(const std::string& extension, const std::string& options = "") {
        if (access(CONVERT, X_OK) != 0)
            return false;
        std::string command = std::string(CONVERT) + " " + options + " '" + path("bmp") + "' '" +
                              path(extension) + "' 2>/dev/null";
        // A failing convert also gives false, for example when it cannot write the format, and the
        // caller then leaves that format out.
        return system(command.c_str()) == 0;
    }
    // A file that cannot be opened gives an empty string, not an error.
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Hands the bytes to the script as the global `bytes_in`.
    void give(const std::string& content) {
        // The explicit length keeps zero bytes inside the image data.
        lua_pushlstring(L, content.data(), content.size());
        lua_setglobal(L, "bytes_in");
    }

    std::string folder;
};

} // namespace

TEST_F(ImageDecoding, DecodesEachFormatFromItsContent) {
    struct Format {
        const char* extension;
        const char* options;
        int tolerance; // lossy formats come close
    };
    const Format formats[] = {
        {"bmp", "", 0},  {"png", "", 0},          {"gif", "", 0}, {"pcx", "", 0},
        {"ppm", "", 0},  {"xpm", "", 0},          {"tif", "", 0}, {"jpg", "-quality 95", 12},
        {"iff", "", 0},
    };
    int decoded = 0;
    for (const Format& f : formats) {
        std::string ext = f.extension;
        if (ext != "bmp" && !convert(ext, f.options))
            continue; // this format cannot be written here
        give(read(path(ext)));
        std::string e = run("d = jarn.image.newImageData(bytes(bytes_in))");
        if (ext == "iff" || ext == "tif") {
            // Optional readers: fine when SDL_image has them, no crash when not.
            if (!e.empty())
                continue;
        }
        ASSERT_EQ(e, "") << ext;
        ++decoded;
        // One number checks both sides: 16 * 100 + 16 = 1616.
        EXPECT_EQ(eval("d:getWidth() * 100 + d:getHeight()"), 1616) << ext;
        for (const Quarter& q : QUARTERS) {
            // The %d is filled in later with the channel, 1 to 4. For the second quarter, channel
            // 2 evaluates select(2, d:getPixel(12, 4)), whose first result is the green value 255.
            std::string at = "select(%d, d:getPixel(" + std::to_string(q.x) + ", " + std::to_string(q.y) + "))";
            auto channel = [&](int k) {
                char buffer[80];
                snprintf(buffer, sizeof buffer, at.c_str(), k);
                return eval(buffer);
            };
            EXPECT_NEAR(channel(1), q.r, f.tolerance) << ext;
            EXPECT_NEAR(channel(2), q.g, f.tolerance) << ext;
            EXPECT_NEAR(channel(3), q.b, f.tolerance) << ext;
            EXPECT_EQ(channel(4), 255) << ext;
        }
    }
    // The BMP is written by SDL, so at least this format must decode on a machine without
    // ImageMagick.
    EXPECT_GE(decoded, 1);
}

TEST_F(ImageDecoding, KeepsTransparency) {
    if (access(CONVERT, X_OK) != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    std::string command = std::string(CONVERT) + " -size 2x1 xc:none -fill 'rgba(10,20,30,0.5)' -draw 'point 1,0' '" +
                          path("png") + "'";
    ASSERT_EQ(system(command.c_str()), 0);
    give(read(path("png")));
    ASSERT_EQ(run("d = jarn.image.newImageData(bytes(bytes_in))"), "");
    EXPECT_EQ(eval("select(4, d:getPixel(0, 0))"), 0);
    // Half of 255 is 127.5, which may be stored as 127 or 128.
    EXPECT_NEAR(eval("select(4, d:getPixel(1, 0))"), 128, 1);
    // Blue comes back as the 30 that was drawn, not scaled by the alpha to about 15.
    EXPECT_EQ(eval("select(3, d:getPixel(1, 0))"), 30);
}

TEST_F(ImageDecoding, TruncatedOrCorruptFilesFailCleanly) {
    const char* extensions[] = {"bmp", "png", "gif", "jpg", "pcx", "ppm", "xpm"};
    for (const char* ext : extensions) {
        if (std::string(ext) != "bmp" && !convert(ext))
            continue;
        std::string whole = read(path(ext));
        std::vector<std::string> bad;
        // Lengths that do not shorten the file are dropped below, so each of these pieces really
        // lacks its end.
        for (size_t length : {size_t(0), size_t(1), size_t(8), size_t(30), whole.size() / 2, whole.size() - 1})
            if (length < whole.size())
                bad.push_back(whole.substr(0, length));
        // The damage depends only on the seed, so a failure can be repeated. Seed 1 starts at byte
        // 3 and changes every 6th byte with 0x5a + 17 = 0x6b; from seed 3 on the first 9 bytes
        // stay intact, so damage further in is tried too. For seeds 1 to 24 the low byte of the
        // mask is not zero, so each byte touched does change.
        for (unsigned seed = 1; seed <= 24; ++seed) {
            std::string broken = whole;
            for (size_t i = seed * 3; i < broken.size(); i += 5 + seed)
                broken[i] = char(broken[i] ^ (0x5a + seed * 17));
            bad.push_back(broken);
        }
        for (const std::string& b : bad) {
            give(b);
            // Either an error, or a well-formed image of the size it reports.
            EXPECT_EQ(run("local ok, d = pcall(jarn.image.newImageData, bytes(bytes_in)) "
                          "if ok then assert(d:getSize() == d:getWidth() * d:getHeight() * 4) "
                          "  assert(#d:getString() == d:getSize()) "
                          "else assert(type(d) == 'string') end"),
                      "")
                << ext << " of " << b.size() << " bytes";
        }
    }
}

// Formats outside the decoded set, some of whose SDL_image readers spin for
// ever on a damaged file, and data too short for any signature, are refused
// before SDL_image sees them.
TEST_F(ImageDecoding, RefusesOtherFormatsAndDataShorterThanAHeader) {
    // Writes the highest byte first, the order XCF uses: big32(1) is 0, 0, 0, 1.
    auto big32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // The length 14 takes in the 13 characters and the zero byte after them. The other literals
    // with zero bytes need their lengths too, or they would end at the first zero.
    const std::string xcf = std::string("gimp xcf file", 14) + big32(1) + big32(1) + big32(0);
    // A property claiming 2 GB.
    const std::string xcfHugeProperty = xcf + big32(1) + big32(0x7fffffff);
    // A 1000 x 1000 layer whose pixels are missing.
    std::string xcfEmptyLayer = xcf + big32(0) + big32(0) + big32(42) + big32(0) + big32(0);
    xcfEmptyLayer += big32(1000) + big32(1000) + big32(0) + big32(2) + std::string("L", 2) + big32(0) + big32(0);
    xcfEmptyLayer += big32(80) + big32(0);
    xcfEmptyLayer.resize(134, '\0');
    const std::string tga = std::string("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x18\0", 18) + "\xff\0\0";
    const std::string tiff = std::string("II*\0\x08\0\0\0\0\0", 10);
    const std::string ico = std::string("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0", 14);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"XCF with a huge property", xcfHugeProperty},
        {"XCF with an empty layer", xcfEmptyLayer},
        {"TGA", tga},
        {"TIFF", tiff},
        {"ICO", ico},
        {"no bytes", ""},
        {"one byte", "B"},
        {"half a PNG signature", "\x89PNG"},
        {"half a GIF signature", "GIF8"},
        {"a PNM letter alone", "P6"},
    };
    for (const Case& c : cases) {
        give(c.bytes);
        // The final `true` makes string.find search for the plain text and not for a pattern.
        // Requiring this prefix rules out an error raised for some other reason.
        EXPECT_EQ(run("local ok, e = pcall(jarn.image.newImageData, bytes(bytes_in)) assert(not ok) "
                      "assert(string.find(e, 'Could not decode image: ', 1, true), e)"),
                  "")
            << c.what;
    }
}
