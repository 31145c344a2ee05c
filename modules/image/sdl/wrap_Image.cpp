// The script functions of jarn.image and the methods of ImageData and
// EncodedImageData.

#include <lua.hpp>

#include "modules/filesystem/File.h"
#include "modules/image/EncodedImageData.h"
#include "modules/image/sdl/ImageModule.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using image::EncodedImageData;
using image::ImageData;
using image::Pixel;

namespace {

// open_image_module hands this slot to bind_open_module, and w_newImageData reaches the module
// through it. The ImageData methods work on their own argument and do not need it.
ModuleSlot<image::ImageModule, image::sdl::ImageModule> instance;

// Keeps the low eight bits, so a value out of range wraps and is not clamped: 300 becomes 44, 256
// becomes 0 and -1 becomes 255.
uint8_t channel(lua_State* L, int idx) { return static_cast<uint8_t>(bind_check_int(L, idx) & 255); }

void check_inside(lua_State* L, ImageData* image, int32_t x, int32_t y) {
    if (!image->inside(x, y))
        bind_raise(L, "Attempt to access pixel (%d, %d) outside the %dx%d image", x, y, image->getWidth(),
                   image->getHeight());
}

// ---- jarn.image --------------------------------------------------------

int w_newImageData(lua_State* L) {
    ImageData* made = nullptr;
    // Numbers are tried first. lua_isnumber also accepts a string that reads as a number, so a
    // first argument of "64" is taken as a width and not as a file name.
    if (lua_isnumber(L, 1)) {
        int32_t width = bind_check_int(L, 1);
        int32_t height = bind_check_int(L, 2);
        bind_try(L, [&] { made = instance->newImageData(width, height); });
    } else if (bind_is<Data>(L, 1)) {
        Data* data = bind_check<Data>(L, 1);
        bind_try(L, [&] { made = instance->newImageData(data); });
    } else {
        // A string is turned into a file at index 1 first, because the check below reads that same
        // index.
        if (lua_isstring(L, 1))
            bind_string_to_file(L, 1);
        filesystem::File* file = bind_check<filesystem::File>(L, 1);
        // The whole file is read and decoded; its bytes go once decoded.
        bind_try(L, [&] {
            Hold<filesystem::FileData> bytes(file->read(-1));
            made = instance->newImageData(bytes.get());
        });
    }
    // Every branch ends here with its result in made, which is why it is declared outside the
    // lambdas.
    bind_push(L, made);
    return 1;
}

// ---- ImageData ---------------------------------------------------------

int w_ImageData_getPixel(lua_State* L) {
    ImageData* image = bind_check<ImageData>(L, 1);
    int32_t x = bind_check_int(L, 2);
    int32_t y = bind_check_int(L, 3);
    check_inside(L, image, x, y);
    Pixel p = image->getPixel(x, y);
    lua_pushinteger(L, p.r);
    lua_pushinteger(L, p.g);
    lua_pushinteger(L, p.b);
    lua_pushinteger(L, p.a);
    return 4;
}

int w_ImageData_setPixel(lua_State* L) {
    ImageData* image = bind_check<ImageData>(L, 1);
    int32_t x = bind_check_int(L, 2);
    int32_t y = bind_check_int(L, 3);
    // All four channels are required here, while mapPixel takes a missing one as 0. They are read
    // before the position is checked, so a bad channel argument is met before a bad position.
    Pixel p{channel(L, 4), channel(L, 5), channel(L, 6), channel(L, 7)};
    check_inside(L, image, x, y);
    image->setPixel(x, y, p);
    return 0;
}

// Goes down each column in turn: a 2x2 image is visited as (0,0), (0,1), (1,0), (1,1). Each result
// is stored before the next call, so a callback that reads the image sees the new values of
// earlier pixels, and an error raised in the callback leaves those pixels changed.
int w_ImageData_mapPixel(lua_State* L) {
    ImageData* image = bind_check<ImageData>(L, 1);
    if (!lua_isfunction(L, 2))
        return bind_raise(L, "Function expected");
    for (int32_t x = 0; x < image->getWidth(); ++x) {
        for (int32_t y = 0; y < image->getHeight(); ++y) {
            Pixel p = image->getPixel(x, y);
            // lua_call removes the function it runs, so a copy is pushed for each pixel and the
            // original stays at index 2.
            lua_pushvalue(L, 2);
            lua_pushinteger(L, x);
            lua_pushinteger(L, y);
            lua_pushinteger(L, p.r);
            lua_pushinteger(L, p.g);
            lua_pushinteger(L, p.b);
            lua_pushinteger(L, p.a);
            // Asking for exactly four results makes Lua fill missing ones with nil and drop extra
            // ones. A callback that returns only r, g, b therefore stores alpha 0.
            lua_call(L, 6, 4);
            // Index of the first result. With just the image and the function below them, the
            // results sit at 3 to 6, so the top is 6 and first is 3.
            int first = lua_gettop(L) - 3;
            Pixel q;
            q.r = static_cast<uint8_t>(bind_opt_int(L, first, 0) & 255);
            q.g = static_cast<uint8_t>(bind_opt_int(L, first + 1, 0) & 255);
            q.b = static_cast<uint8_t>(bind_opt_int(L, first + 2, 0) & 255);
            q.a = static_cast<uint8_t>(bind_opt_int(L, first + 3, 0) & 255);
            image->setPixel(x, y, q);
            // Takes the results off again; without this the stack would grow by four values with
            // every pixel.
            lua_pop(L, 4);
        }
    }
    return 0;
}

// The length is passed explicitly, so zero bytes among the pixels do not cut the string short.
int w_ImageData_getString(lua_State* L) {
    ImageData* image = bind_check<ImageData>(L, 1);
    lua_pushlstring(L, static_cast<const char*>(image->getPointer()), image->getSize());
    return 1;
}

int w_ImageData_paste(lua_State* L) {
    ImageData* image = bind_check<ImageData>(L, 1);
    ImageData* source = bind_check<ImageData>(L, 2);
    int32_t dx = bind_check_int(L, 3);
    int32_t dy = bind_check_int(L, 4);
    int32_t sx = bind_opt_int(L, 5, 0);
    int32_t sy = bind_opt_int(L, 6, 0);
    // The size defaults to the whole source whatever sx and sy are: with a source 64 wide and sx
    // 10, sw is still 64. The rectangle goes to paste as given, with no range check here.
    int32_t sw = bind_opt_int(L, 7, source->getWidth());
    int32_t sh = bind_opt_int(L, 8, source->getHeight());
    image->paste(source, dx, dy, sx, sy, sw, sh);
    return 0;
}

// image:encode(format) and jarn.image.newEncodedImageData(image, format):
// the image at argument 1 in the format named at argument 2.
int w_ImageData_encode(lua_State* L) {
    ImageData* image = bind_check<ImageData>(L, 1);
    // The same formats table is searched the other way by w_EncodedImageData_getFormat, so a name
    // accepted here is one from the table that names are reported from.
    EncodedImageData::Format format = bind_check_enum(L, 2, EncodedImageData::formats, "Invalid image format: %s");
    EncodedImageData* encoded = nullptr;
    bind_try(L, [&] { encoded = image->encode(format); });
    bind_push(L, encoded);
    return 1;
}

// ---- EncodedImageData --------------------------------------------------

int w_EncodedImageData_getFormat(lua_State* L) {
    EncodedImageData* encoded = bind_check<EncodedImageData>(L, 1);
    const char* name = nullptr;
    // A format without a name gives the script no value at all.
    if (!EncodedImageData::formats.find(encoded->getFormat(), name))
        return 0;
    lua_pushstring(L, name);
    return 1;
}

const luaL_Reg imageDataMethods[] = {
    JARN_DATA_METHODS,
    {"getWidth", bind_getter<&ImageData::getWidth>},
    {"getHeight", bind_getter<&ImageData::getHeight>},
    {"getPixel", w_ImageData_getPixel},
    {"setPixel", w_ImageData_setPixel},
    {"mapPixel", w_ImageData_mapPixel},
    {"getString", w_ImageData_getString},
    {"paste", w_ImageData_paste},
    {"encode", w_ImageData_encode},
    {nullptr, nullptr},
};

const luaL_Reg encodedImageDataMethods[] = {
    JARN_DATA_METHODS,
    {"getFormat", w_EncodedImageData_getFormat},
    {nullptr, nullptr},
};

const luaL_Reg functions[] = {
    {"newImageData", w_newImageData},
    {"newEncodedImageData", w_ImageData_encode},
    {nullptr, nullptr},
};

// Pairs each type id with its method table; the INVALID_ID row closes the list.
const TypeRow types[] = {
    {IMAGE_DATA_ID, imageDataMethods},
    {ENCODED_IMAGE_DATA_ID, encodedImageDataMethods},
    {INVALID_ID, nullptr},
};

} // namespace

int open_image_module(lua_State* L) {
    return bind_open_module(L, instance, "image", IMAGE_MODULE_T, functions, types);
}

} // namespace jarn
