#pragma once

#include <cstdint>
#include <string>

#include "runtime/Data.h"
#include "runtime/Object.h"

#include "modules/filesystem/FileData.h"

namespace jarn {
namespace filesystem {

// A file named by a path in the game's virtual filesystem: '/'-separated and
// relative to the game source and the save folder (reads) or to the save
// folder (writes). Opening, reading and closing go through the file layer;
// failures of that layer come back as false or -1, and the few misuses that
// cannot be answered that way throw jarn::Exception.
//
// Other modules use only read(-1), which hands them the whole file as a new
// FileData they own, and getExtension.
class File : public Object {
public:
    static constexpr TypeId typeId = FILE_ID;

    enum Mode {
        CLOSED = 0, // "c"
        READ,       // "r"
        WRITE,      // "w": create or truncate
        APPEND,     // "a"
    };

    // CLOSED answers true and changes nothing. READ throws
    // "Could not open file %s. Does not exist." for a missing name; WRITE and
    // APPEND throw "Could not set write directory." when no save folder can
    // be set up. An open File answers false and stays as it is.
    virtual bool open(Mode mode) = 0;
    virtual bool close() = 0;

    // Size in bytes; a closed File is opened for reading around the call.
    virtual int32_t getSize() = 0;

    // Reads up to `size` bytes (-1: the whole file) into a new FileData
    // holding exactly the bytes read. A closed File is opened for reading
    // around the call.
    virtual FileData* read(int32_t size = -1) = 0;

    // Reads up to `size` bytes (-1: the file's length) into `destination`,
    // which holds at least min(size, file length) bytes. Answers the count
    // read, -1 on failure.
    virtual int32_t read(void* destination, int32_t size) = 0;

    // Throws "Could not write to file. File not open." without a handle.
    virtual bool write(const void* bytes, int32_t size) = 0;
    // A size of -1 writes the whole Data.
    virtual bool write(const Data* data, int32_t size = -1) = 0;

    virtual bool eof() = 0;
    virtual int32_t tell() = 0;
    virtual bool seek(int32_t position) = 0;

    virtual Mode getMode() = 0;
    virtual std::string getFilename() = 0;
    virtual std::string getExtension() = 0;
};

} // namespace filesystem
} // namespace jarn
