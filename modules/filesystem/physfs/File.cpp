#include "File.h"

#include <climits>

#include <physfs.h>

#include "modules/filesystem/physfs/Filesystem.h"
#include "modules/filesystem/physfs/SaveFolder.h"
#include "runtime/Exception.h"

namespace jarn {
namespace filesystem {
namespace physfs {

File::File(const std::string& filename, SaveFolder* saveFolder)
    : filename_(filename), saveFolder_(saveFolder), handle_(nullptr), mode_(CLOSED), generation_(0) {
    saveFolder->retain();
}

File::~File() {
    // Shutting the file layer down closes every handle it gave out, so a
    // handle from an earlier life of the layer is left alone.
    if (liveHandle())
        PHYSFS_close(handle_);
}

bool File::open(Mode mode) {
    if (mode == CLOSED)
        return true;
    // Before the file layer starts nothing exists and nothing can be written.
    if (mode == READ && (!PHYSFS_isInit() || !PHYSFS_exists(filename_.c_str())))
        throw Exception("Could not open file %s. Does not exist.", filename_.c_str());
    if ((mode == WRITE || mode == APPEND) && !saveFolder_->ensureWriteDirectory())
        throw Exception("Could not set write directory.");
    if (liveHandle())
        return false;

    mode_ = mode;
    generation_ = fileLayerGeneration();
    switch (mode) {
    case READ: {
        // A directory is no file: PhysFS would hand out a handle whose
        // reads all fail.
        PHYSFS_Stat st;
        if (PHYSFS_stat(filename_.c_str(), &st) && st.filetype == PHYSFS_FILETYPE_DIRECTORY)
            break;
        handle_ = PHYSFS_openRead(filename_.c_str());
        break;
    }
    case WRITE:
        handle_ = PHYSFS_openWrite(filename_.c_str());
        break;
    case APPEND:
        handle_ = PHYSFS_openAppend(filename_.c_str());
        break;
    default:
        break;
    }
    return handle_ != nullptr;
}

PHYSFS_File* File::liveHandle() {
    if (handle_ && generation_ != fileLayerGeneration()) {
        handle_ = nullptr;
        mode_ = CLOSED;
    }
    return handle_;
}

bool File::close() {
    if (!liveHandle() || !PHYSFS_close(handle_))
        return false;
    handle_ = nullptr;
    mode_ = CLOSED;
    return true;
}

bool File::openForCall() {
    if (liveHandle())
        return false;
    if (!open(READ)) {
        mode_ = CLOSED;
        throw Exception("Could not open file %s.", filename_.c_str());
    }
    return true;
}

int64_t File::length() { return PHYSFS_fileLength(handle_); }

int32_t File::clampedSize(int32_t size) {
    if (size < -1)
        throw Exception("Invalid read size: %d", static_cast<int>(size));
    int64_t whole = length();
    if (whole < 0)
        throw Exception("Could not get the length of file %s.", filename_.c_str());
    if (whole > INT32_MAX)
        whole = INT32_MAX;
    if (size == -1 || size > whole)
        return static_cast<int32_t>(whole);
    return size;
}

int32_t File::getSize() {
    bool opened = openForCall();
    int64_t whole = length();
    if (opened)
        close();
    return static_cast<int32_t>(whole);
}

int32_t File::read(void* destination, int32_t size) {
    bool opened = openForCall();
    int64_t count = -1;
    try {
        int32_t wanted = clampedSize(size);
        count = wanted > 0 ? PHYSFS_readBytes(handle_, destination, static_cast<PHYSFS_uint64>(wanted)) : 0;
    } catch (...) {
        if (opened)
            close();
        throw;
    }
    if (opened)
        close();
    return static_cast<int32_t>(count);
}

FileData* File::read(int32_t size) {
    bool opened = openForCall();
    FileData* data = nullptr;
    try {
        int32_t wanted = clampedSize(size);
        data = new FileData(wanted, filename_);
        int64_t count = wanted > 0 ? PHYSFS_readBytes(handle_, data->getPointer(), static_cast<PHYSFS_uint64>(wanted)) : 0;
        if (count < 0)
            throw Exception("Could not read file %s.", filename_.c_str());
        // Only the bytes that came in are handed on.
        data->shorten(static_cast<int32_t>(count));
    } catch (...) {
        if (data)
            data->release();
        if (opened)
            close();
        throw;
    }
    if (opened)
        close();
    return data;
}

bool File::write(const void* bytes, int32_t size) {
    if (!liveHandle())
        throw Exception("Could not write to file. File not open.");
    if (size < 0)
        throw Exception("Invalid write size: %d", static_cast<int>(size));
    return PHYSFS_writeBytes(handle_, bytes, static_cast<PHYSFS_uint64>(size)) == size;
}

bool File::write(const Data* data, int32_t size) {
    int64_t available = data->getSize();
    if (size == -1 || size > available)
        size = static_cast<int32_t>(available > INT32_MAX ? INT32_MAX : available);
    return write(data->getPointer(), size);
}

bool File::eof() { return !liveHandle() || PHYSFS_eof(handle_) != 0; }

int32_t File::tell() { return liveHandle() ? static_cast<int32_t>(PHYSFS_tell(handle_)) : -1; }

bool File::seek(int32_t position) {
    if (!liveHandle())
        return false;
    return PHYSFS_seek(handle_, static_cast<PHYSFS_uint64>(static_cast<int64_t>(position))) != 0;
}

File::Mode File::getMode() { return static_cast<Mode>(mode_); }

std::string File::getFilename() { return filename_; }

std::string File::getExtension() { return fileExtension(filename_); }

} // namespace physfs
} // namespace filesystem
} // namespace jarn
