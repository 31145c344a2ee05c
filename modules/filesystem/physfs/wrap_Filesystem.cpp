// What scripts see of the filesystem: the table jarn.filesystem, the types
// File and FileData, the line iterators and the searcher that lets require
// find the game's own modules.

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <lua.hpp>

#include "modules/filesystem/physfs/Filesystem.h"
#include "runtime/Exception.h"
#include "runtime/NameMap.h"
#include "runtime/bind.h"
#include "runtime/openers.h"

namespace jarn {

using filesystem::File;
using filesystem::FileData;
using filesystem::physfs::Filesystem;

namespace {

ModuleSlot<Filesystem> instance;

const NameMap<File::Mode, 4>::Entry modeEntries[] = {
    {"c", File::CLOSED},
    {"r", File::READ},
    {"w", File::WRITE},
    {"a", File::APPEND},
};
const NameMap<File::Mode, 4> modes(modeEntries);

const NameMap<FileData::Decoder, 2>::Entry decoderEntries[] = {
    {"file", FileData::DECODE_FILE},
    {"base64", FileData::DECODE_BASE64},
};
const NameMap<FileData::Decoder, 2> decoders(decoderEntries);

// A string to scripts with its length, so that a NUL byte inside stays.
struct Text {
    static int push(lua_State* L, const std::string& text) {
        lua_pushlstring(L, text.data(), text.size());
        return 1;
    }
};

// Pushes the bytes of a FileData and their count, then lets the FileData go.
int push_contents(lua_State* L, FileData* data) {
    lua_pushlstring(L, static_cast<const char*>(data->getPointer()), data->getSize());
    lua_pushinteger(L, static_cast<lua_Integer>(data->getSize()));
    data->release();
    return 2;
}

// The bytes to write from a string or a Data at idx; false for anything else.
bool to_bytes(lua_State* L, int idx, const void*& bytes, size_t& length) {
    if (lua_isstring(L, idx)) {
        bytes = lua_tolstring(L, idx, &length);
        return true;
    }
    if (bind_is<Data>(L, idx)) {
        Data* data = bind_check<Data>(L, idx);
        bytes = data->getPointer();
        length = data->getSize();
        return true;
    }
    return false;
}

// A write size at idx: absent or -1 is the whole length, more than the data
// holds is cut to it, and anything below -1 is refused.
int32_t check_write_size(lua_State* L, int idx, size_t length) {
    int32_t whole = length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
    if (lua_isnoneornil(L, idx))
        return whole;
    int32_t size = bind_check_int(L, idx);
    if (size < -1)
        bind_raise(L, "Invalid write size: %d", static_cast<int>(size));
    return (size == -1 || size > whole) ? whole : size;
}

// The buffer form of File::read with every failure as -1.
int32_t read_block(File* file, void* destination, int32_t size) {
    try {
        return file->read(destination, size);
    } catch (const std::exception&) {
        return -1;
    }
}

// One line per call, read in blocks of BLOCK bytes, over the File and the
// close flag in the upvalues. A line ends at '\n'; one '\r' before it is
// dropped; a last line without a break is returned too.
template <int BLOCK>
int w_nextLine(lua_State* L) {
    File* file = bind_check<File>(L, lua_upvalueindex(1));
    bool closeAtEnd = bind_to_bool(L, lua_upvalueindex(2));

    char block[BLOCK];
    int64_t start = file->tell();
    int64_t end = -1;
    int64_t total = 0;
    while (end < 0) {
        if (file->eof())
            break;
        int64_t position = file->tell();
        int32_t count = read_block(file, block, BLOCK);
        if (count < 0)
            return bind_raise(L, "Readline failed!");
        if (count == 0)
            break;
        total += count;
        const void* lineEnd = memchr(block, '\n', static_cast<size_t>(count));
        if (lineEnd)
            end = position + (static_cast<const char*>(lineEnd) - block);
    }
    if (end < 0 && total > 0)
        end = start + total;

    if (end < 0) {
        // The File itself goes when the iterator is collected.
        if (closeAtEnd)
            file->close();
        return 0;
    }

    int32_t length = static_cast<int32_t>(end - start);
    char* line = static_cast<char*>(lua_newuserdata(L, length > 0 ? length : 1));
    file->seek(static_cast<int32_t>(start));
    int32_t count = length > 0 ? read_block(file, line, length) : 0;
    if (count < 0)
        return bind_raise(L, "Read error.");
    if (count > 0 && line[count - 1] == '\r')
        --count;
    lua_pushlstring(L, line, static_cast<size_t>(count));
    if (!file->eof())
        file->seek(static_cast<int32_t>(end + 1));
    return 1;
}

// ---- jarn.filesystem ----------------------------------------------------

int w_setIdentity(lua_State* L) {
    size_t length;
    const char* name = luaL_checklstring(L, 1, &length);
    if (!instance->isInitialized())
        return bind_raise(L, "Could not set write directory.");
    bool accepted = false;
    bind_try(L, [&] { accepted = instance->setIdentity(std::string(name, length)); });
    bind_push_bool(L, accepted);
    return 1;
}

int w_setSource(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    if (!instance->setSource(path))
        return bind_raise(L, "Could not set source.");
    return 0;
}

int w_read(lua_State* L) {
    if (!lua_isstring(L, 1))
        return bind_raise(L, "Expected filename.");
    const char* name = lua_tostring(L, 1);
    bool sized = !lua_isnoneornil(L, 2);
    // The file's size is taken first, so a missing file is reported before
    // a size of the wrong type.
    bool sizeValid = !sized || lua_isnumber(L, 2);
    int32_t size = sized && sizeValid ? bind_number_to_int32(lua_tonumber(L, 2)) : 0;
    FileData* data = nullptr;
    bind_try(L, [&] {
        Hold<File> file(instance->newFile(name));
        int32_t whole = file->getSize();
        if (sizeValid)
            data = file->read(sized ? size : whole);
    });
    if (!sizeValid)
        bind_check_int(L, 2);
    return push_contents(L, data);
}

int w_write(lua_State* L) {
    if (lua_isnoneornil(L, 2))
        return bind_raise(L, "Second argument needed.");
    if (!lua_isstring(L, 1))
        return bind_raise(L, "Expected filename.");
    const char* name = lua_tostring(L, 1);
    // The data is checked before the file is opened, so a refused call
    // never truncates the file.
    const void* bytes = nullptr;
    size_t length = 0;
    if (!to_bytes(L, 2, bytes, length))
        return bind_raise(L, "Expected string or data for argument #2.");
    int32_t size = check_write_size(L, 3, length);
    int32_t mode = bind_opt_int(L, 4, File::WRITE);

    bool written = false;
    bind_try(L, [&] {
        // A whole-file write replaces the old file only once every byte is
        // on disk; appending and the other modes go through a File.
        if (mode == File::WRITE) {
            written = instance->replaceFile(name, bytes, size);
            return;
        }
        Hold<File> file(instance->newFile(name));
        if (!file->open(static_cast<File::Mode>(mode)))
            throw Exception("Could not open file.");
        written = file->write(bytes, size);
        file->close();
    });
    if (!written)
        return bind_raise(L, "Data could not be written.");
    bind_push_bool(L, true);
    return 1;
}

int w_enumerate(lua_State* L) {
    if (lua_gettop(L) != 1)
        return bind_raise(L, "Function requires a single parameter.");
    if (lua_type(L, 1) != LUA_TSTRING)
        return bind_raise(L, "Function requires parameter of type string.");
    std::vector<std::string> names;
    bind_try(L, [&] { names = instance->enumerate(lua_tostring(L, 1)); });
    lua_newtable(L);
    for (size_t i = 0; i < names.size(); ++i) {
        lua_pushstring(L, names[i].c_str());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int w_lines(lua_State* L) {
    if (!lua_isstring(L, 1))
        return bind_raise(L, "Expected filename.");
    const char* name = lua_tostring(L, 1);
    File* file = nullptr;
    bind_try(L, [&] {
        Hold<File> opened(instance->newFile(name));
        if (opened->open(File::READ))
            file = opened.take();
    });
    if (!file)
        return bind_raise(L, "Could not open file %s.\n", name);
    // The iterator owns the File: it closes it at the end of the file, and
    // collecting the iterator frees it even when a loop is left early.
    bind_push(L, file);
    lua_pushboolean(L, 1);
    file->seek(0);
    lua_pushcclosure(L, w_nextLine<8>, 2);
    return 1;
}

int w_load(lua_State* L) {
    bind_check_arg_range(L, 1, 1);
    if (!lua_isstring(L, 1))
        return bind_raise(L, "The argument must be a string.");
    const char* name = lua_tostring(L, 1);
    if (!instance->exists(name))
        return bind_raise(L, "File %s does not exist.", name);
    FileData* data = nullptr;
    bind_try(L, [&] {
        Hold<File> file(instance->newFile(name));
        Hold<FileData> code(file->read(-1));
        filesystem::checkLoadable(*code.get());
        data = code.take();
    });
    int status = luaL_loadbuffer(L, static_cast<const char*>(data->getPointer()), data->getSize(), name);
    data->release();
    if (status == LUA_ERRSYNTAX)
        return bind_raise(L, "Syntax error: %s\n", lua_tostring(L, -1));
    if (status == LUA_ERRMEM)
        return bind_raise(L, "Memory allocation error: %s\n", lua_tostring(L, -1));
    return 1;
}

int w_newFileData(lua_State* L) {
    if (!lua_isstring(L, 1) || !lua_isstring(L, 2))
        return bind_raise(L, "String expected.");
    size_t length;
    const char* contents = lua_tolstring(L, 1, &length);
    const char* name = lua_tostring(L, 2);
    FileData::Decoder decoder = FileData::DECODE_FILE;
    if (lua_isstring(L, 3))
        decoder = bind_check_enum(L, 3, decoders, "Unrecognized FileData decoder: %s");
    FileData* data = nullptr;
    bind_try(L, [&] {
        if (decoder == FileData::DECODE_BASE64) {
            data = instance->newFileData(contents, name);
            return;
        }
        if (length > INT32_MAX)
            throw Exception("String too long for file data.");
        data = instance->newFileData(contents, static_cast<int32_t>(length), name);
    });
    bind_push(L, data);
    return 1;
}

// The loader require tries after its own: "states.menu" is states/menu.lua
// and "main.lua" stays main.lua, looked up in the game's search path.
int w_searchGameDirectories(lua_State* L) {
    size_t length;
    const char* name = luaL_checklstring(L, -1, &length);
    bool extended = length <= 4 || memcmp(name + length - 4, ".lua", 4) != 0;
    size_t pathLength = length + (extended ? 4 : 0);
    char* path = static_cast<char*>(lua_newuserdata(L, pathLength + 1));
    memcpy(path, name, length);
    if (extended)
        memcpy(path + length, ".lua", 4);
    path[pathLength] = '\0';
    for (size_t i = 0; i + 4 < pathLength; ++i)
        if (path[i] == '.')
            path[i] = '/';

    if (instance->exists(path)) {
        lua_pushlstring(L, path, pathLength);
        lua_replace(L, 1);
        lua_settop(L, 1);
        return w_load(L);
    }
    lua_pushfstring(L, "\n\tno file \"%s\" in JARN game directories.\n", path);
    return 1;
}

// ---- File ---------------------------------------------------------------

int w_File_getSize(lua_State* L) {
    File* file = bind_check<File>(L, 1);
    int32_t size = 0;
    bind_try(L, [&] { size = file->getSize(); });
    lua_pushinteger(L, size);
    return 1;
}

int w_File_open(lua_State* L) {
    File* file = bind_check<File>(L, 1);
    File::Mode mode = bind_check_enum(L, 2, modes, "Incorrect file open mode: %s");
    bool opened = false;
    bind_try(L, [&] { opened = file->open(mode); });
    bind_push_bool(L, opened);
    return 1;
}

int w_File_read(lua_State* L) {
    File* file = bind_check<File>(L, 1);
    int32_t whole = 0;
    bind_try(L, [&] { whole = file->getSize(); });
    int32_t size = bind_opt_int(L, 2, whole);
    FileData* data = nullptr;
    bind_try(L, [&] { data = file->read(size); });
    return push_contents(L, data);
}

int w_File_write(lua_State* L) {
    File* file = bind_check<File>(L, 1);
    if (file->getMode() == File::CLOSED)
        return bind_raise(L, "File is not open.");
    const void* bytes = nullptr;
    size_t length = 0;
    if (!to_bytes(L, 2, bytes, length))
        return bind_raise(L, "String or data expected.");
    int32_t size = check_write_size(L, 3, length);
    bool written = false;
    bind_try(L, [&] { written = file->write(bytes, size); });
    bind_push_bool(L, written);
    return 1;
}

int w_File_lines(lua_State* L) {
    if (!bind_is<File>(L, 1))
        return bind_raise(L, "Expected file handle.");
    File* file = bind_check<File>(L, 1);
    lua_settop(L, 1);
    lua_pushboolean(L, 0);
    if (!file->seek(0))
        return bind_raise(L, "File does not appear to be open.\n");
    lua_pushcclosure(L, w_nextLine<1024>, 2);
    return 1;
}

const luaL_Reg functions[] = {
    {"init", bind_try_function<&instance, &Filesystem::init>},
    {"setIdentity", w_setIdentity},
    {"setSource", w_setSource},
    {"newFile", bind_try_function<&instance, &Filesystem::newFile, NewObject>},
    {"getWorkingDirectory", bind_function<&instance, &Filesystem::getWorkingDirectory, Text>},
    {"getUserDirectory", bind_function<&instance, &Filesystem::getUserDirectory, Text>},
    {"getAppdataDirectory", bind_function<&instance, &Filesystem::getAppdataDirectory, Text>},
    {"getSaveDirectory", bind_function<&instance, &Filesystem::getSaveDirectory, Text>},
    {"exists", bind_try_function<&instance, &Filesystem::exists>},
    {"isDirectory", bind_try_function<&instance, &Filesystem::isDirectory>},
    {"isFile", bind_try_function<&instance, &Filesystem::isFile>},
    {"mkdir", bind_try_function<&instance, &Filesystem::mkdir>},
    {"remove", bind_try_function<&instance, &Filesystem::remove>},
    {"read", w_read},
    {"write", w_write},
    {"enumerate", w_enumerate},
    {"lines", w_lines},
    {"load", w_load},
    {"newFileData", w_newFileData},
    {nullptr, nullptr},
};

const luaL_Reg fileMethods[] = {
    {"getSize", w_File_getSize},
    {"open", w_File_open},
    {"close", bind_method<&File::close>},
    {"read", w_File_read},
    {"write", w_File_write},
    {"eof", bind_getter<&File::eof>},
    {"tell", bind_getter<&File::tell>},
    {"seek", bind_method<&File::seek>},
    {"lines", w_File_lines},
    {nullptr, nullptr},
};

const luaL_Reg fileDataMethods[] = {
    JARN_DATA_METHODS,
    {"getFilename", bind_getter<&FileData::getFilename, Text>},
    {"getExtension", bind_getter<&FileData::getExtension, Text>},
    {nullptr, nullptr},
};

const TypeRow types[] = {
    {FILE_ID, fileMethods},
    {FILE_DATA_ID, fileDataMethods},
    {INVALID_ID, nullptr},
};

} // namespace

int open_filesystem_module(lua_State* L) {
    int results = bind_open_module(L, instance, "filesystem", FILESYSTEM_MODULE_T, functions, types);
    // require finds the game's own modules after its own searchers.
    bind_add_searcher(L, w_searchGameDirectories);
    return results;
}

} // namespace jarn
