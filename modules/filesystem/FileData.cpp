/*
 * Allocates the byte block that file reads fill, trims it to what arrived, and screens save-folder
 * bytes before Lua loads them.
 */
#include "FileData.h"

#include <new>

#include "runtime/Exception.h"

namespace jarn {
namespace filesystem {

std::string fileExtension(const std::string& name) {
    std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    // "a.tar.gz" gives "gz", "a." gives "", and "a.b/c" gives "b/c".
    return name.substr(dot + 1);
}

FileData::FileData(int32_t size, const std::string& filename)
    : data_(nullptr), size_(0), filename_(filename), extension_(fileExtension(filename)) {
    if (size < 0)
        throw Exception("Invalid file data size: %d", static_cast<int>(size));
    // An empty block still gets one byte, so null here means only failure.
    data_ = new (std::nothrow) char[size > 0 ? size : 1];
    if (!data_)
        throw Exception("Out of memory.");
    size_ = size;
}

FileData::~FileData() { delete[] data_; }

void FileData::shorten(int32_t size) {
    // The buffer is not reallocated, so pointers already handed out stay valid.
    if (size >= 0 && size < size_)
        size_ = size;
}

void checkLoadable(const FileData& code) {
    // Size is tested first: an empty block's one byte is uninitialised.
    if (code.isFromSaveFolder() && code.getSize() > 0 && static_cast<const char*>(code.getPointer())[0] == '\x1b')
        throw Exception("Could not load %s: precompiled code is not loaded from the save folder.",
                        code.getFilename().c_str());
}

} // namespace filesystem
} // namespace jarn
