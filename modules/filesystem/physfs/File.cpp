#include "File.h"

#include <cerrno>
#include <climits>

#include <sys/stat.h>

#include <physfs.h>

#include "modules/filesystem/physfs/Filesystem.h"
#include "modules/filesystem/physfs/SaveFolder.h"
#include "runtime/Exception.h"

namespace jarn {
namespace filesystem {
namespace physfs {

namespace {

// Sizes, positions and data blocks are 32-bit: a longer file is refused
// rather than read in part.
[[noreturn]] void refuseLength(const std::string& name, int64_t length) {
    throw Exception("File %s is too large: %lld bytes, more than the %d that can be read.", name.c_str(),
                    static_cast<long long>(length), INT32_MAX);
}

// True when the name may be opened for writing in the write directory: it
// is a regular file there or nothing yet. Opening a FIFO to write would wait
// for a reader, perhaps for ever.
bool writableTarget(const std::string& name) {
    const char* folder = PHYSFS_getWriteDir();
    if (!folder)
        return false;
    struct stat st;
    std::string path = std::string(folder) + "/" + name;
    if (::lstat(path.c_str(), &st) == 0)
        return S_ISREG(st.st_mode);
    return errno == ENOENT;
}

} // namespace

File::File(const std::string& filename, SaveFolder* saveFolder)
    : filename_(filename), saveFolder_(saveFolder), handle_(nullptr), mode_(CLOSED), generation_(0),
      fromSaveFolder_(false) {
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
        // Only a regular file is read: PhysFS hands out a handle for a
        // directory whose reads all fail, and opening a FIFO or a device
        // waits for a writer, perhaps for ever.
        PHYSFS_Stat st;
        if (!PHYSFS_stat(filename_.c_str(), &st) || st.filetype != PHYSFS_FILETYPE_REGULAR)
            break;
        if (st.filesize > INT32_MAX) {
            mode_ = CLOSED;
            refuseLength(filename_, st.filesize);
        }
        // Asked before and after the open, so that a file appearing in or
        // leaving a save folder meanwhile still counts as the save folder's.
        fromSaveFolder_ = saveFolder_->holds(PHYSFS_getRealDir(filename_.c_str()));
        handle_ = PHYSFS_openRead(filename_.c_str());
        if (handle_ && !fromSaveFolder_)
            fromSaveFolder_ = saveFolder_->holds(PHYSFS_getRealDir(filename_.c_str()));
        break;
    }
    case WRITE:
        if (writableTarget(filename_))
            handle_ = PHYSFS_openWrite(filename_.c_str());
        break;
    case APPEND:
        if (writableTarget(filename_))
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

int32_t File::checkedLength() {
    int64_t whole = length();
    if (whole > INT32_MAX)
        refuseLength(filename_, whole);
    return static_cast<int32_t>(whole < 0 ? -1 : whole);
}

int32_t File::clampedSize(int32_t size) {
    if (size < -1)
        throw Exception("Invalid read size: %d", static_cast<int>(size));
    int32_t whole = checkedLength();
    if (whole < 0)
        throw Exception("Could not get the length of file %s.", filename_.c_str());
    if (size == -1 || size > whole)
        return whole;
    return size;
}

int32_t File::getSize() {
    bool opened = openForCall();
    int32_t whole = -1;
    try {
        whole = checkedLength();
    } catch (...) {
        if (opened)
            close();
        throw;
    }
    if (opened)
        close();
    return whole;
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
        data->setFromSaveFolder(fromSaveFolder_);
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
