#include "Filesystem.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <physfs.h>

#include "runtime/Exception.h"
#include "runtime/base64.h"

namespace jarn {
namespace filesystem {
namespace physfs {

namespace {

std::atomic<int> generation{0};

// PhysFS's home directory, ending in '/'; the empty string before init.
std::string physfsUserDirectory() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const char* dir = PHYSFS_getUserDir();
#pragma GCC diagnostic pop
    return dir ? dir : "";
}

// True for "", "/", "//": names of the write directory's own root.
bool namesRoot(const char* name) {
    for (const char* c = name; *c; ++c)
        if (*c != '/')
            return false;
    return true;
}

// The components of a script-given name as PhysFS reads it: leading, doubled
// and trailing '/' are dropped. False for a name PhysFS refuses (a "." or
// ".." component, ':' or '\') and for one that names no file at all.
bool splitName(const char* name, std::vector<std::string>& parts) {
    std::string part;
    for (const char* c = name;; ++c) {
        if (*c == ':' || *c == '\\')
            return false;
        if (*c != '/' && *c != '\0') {
            part += *c;
            continue;
        }
        if (part == "." || part == "..")
            return false;
        if (!part.empty())
            parts.push_back(part);
        part.clear();
        if (!*c)
            return !parts.empty();
    }
}

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t count = ::write(fd, bytes, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        bytes += count;
        size -= static_cast<size_t>(count);
    }
    return true;
}

// Makes a rename in the folder reach the disk. A failure here changes
// nothing a reader sees, so it is not reported.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

int fileLayerGeneration() { return generation.load(); }

Filesystem::Filesystem() : initialized_(false), saveFolder_(new SaveFolder()) {}

Filesystem::~Filesystem() {
    if (initialized_) {
        initialized_ = false;
        saveFolder_->setRunning(false);
        ++generation;
        PHYSFS_deinit();
    }
}

void Filesystem::init(const char* argv0) {
    if (!PHYSFS_init(argv0))
        throw Exception(Exception::Verbatim{}, PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
    // Links inside the game or the save folder could point anywhere.
    PHYSFS_permitSymbolicLinks(0);
    ++generation;
    initialized_ = true;
    saveFolder_->setRunning(true);
}

bool Filesystem::setIdentity(const std::string& identity) {
    return saveFolder_->setIdentity(identity, physfsUserDirectory());
}

bool Filesystem::setSource(const char* path) {
    if (!initialized_ || !source_.empty())
        return false;
    if (!PHYSFS_mount(path, nullptr, 1))
        return false;
    source_ = path;
    return true;
}

bool Filesystem::setupWriteDirectory() { return saveFolder_->ensureWriteDirectory(); }

std::string Filesystem::getWorkingDirectory() {
    if (workingDirectory_.empty()) {
        char buffer[4096];
        if (!getcwd(buffer, sizeof(buffer)))
            return std::string();
        workingDirectory_ = buffer;
    }
    return workingDirectory_;
}

std::string Filesystem::getUserDirectory() { return initialized_ ? physfsUserDirectory() : std::string(); }

std::string Filesystem::getAppdataDirectory() { return getUserDirectory(); }

std::string Filesystem::getSaveDirectory() { return saveFolder_->path(); }

std::vector<std::string> Filesystem::enumerate(const char* folder) {
    std::vector<std::string> names;
    char** found = initialized_ ? PHYSFS_enumerateFiles(folder) : nullptr;
    if (found) {
        for (char** name = found; *name; ++name)
            if (!isTemporaryName(*name))
                names.push_back(*name);
        PHYSFS_freeList(found);
    }
    return names;
}

bool Filesystem::exists(const char* name) { return initialized_ && PHYSFS_exists(name) != 0; }

bool Filesystem::isDirectory(const char* name) {
    PHYSFS_Stat st;
    return initialized_ && PHYSFS_stat(name, &st) && st.filetype == PHYSFS_FILETYPE_DIRECTORY;
}

// Only a regular file is a file: a FIFO or a device cannot be read as one.
bool Filesystem::isFile(const char* name) {
    PHYSFS_Stat st;
    return initialized_ && PHYSFS_stat(name, &st) && st.filetype == PHYSFS_FILETYPE_REGULAR;
}

bool Filesystem::mkdir(const char* name) { return saveFolder_->ensureWriteDirectory() && PHYSFS_mkdir(name) != 0; }

bool Filesystem::remove(const char* name) {
    return !namesRoot(name) && saveFolder_->ensureWriteDirectory() && PHYSFS_delete(name) != 0;
}

bool Filesystem::replaceFile(const char* name, const void* bytes, int32_t size) {
    if (!saveFolder_->ensureWriteDirectory())
        throw Exception("Could not set write directory.");
    if (size < 0)
        throw Exception("Invalid write size: %d", static_cast<int>(size));
    std::vector<std::string> parts;
    if (!splitName(name, parts))
        throw Exception("Could not open file.");

    // Every folder on the way is a real folder, no link; the target is a
    // plain file or nothing yet.
    std::string folder = PHYSFS_getWriteDir();
    struct stat st;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        folder += "/" + parts[i];
        if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            throw Exception("Could not open file.");
    }
    std::string target = folder + "/" + parts.back();
    bool replacing = ::lstat(target.c_str(), &st) == 0;
    if (replacing ? !S_ISREG(st.st_mode) : errno != ENOENT)
        throw Exception("Could not open file.");

    std::string temporary = folder + "/" + temporaryFileName();
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Exception("Could not open file.");
    // The new file keeps the permissions of the one it replaces.
    bool written = (!replacing || ::fchmod(fd, st.st_mode & 07777) == 0) &&
                   writeAll(fd, static_cast<const char*>(bytes), static_cast<size_t>(size)) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

File* Filesystem::newFile(const char* name) { return new File(name, saveFolder_.get()); }

FileData* Filesystem::newFileData(const void* bytes, int32_t size, const char* name) {
    FileData* data = new FileData(size, name);
    if (size > 0)
        memcpy(data->getPointer(), bytes, static_cast<size_t>(size));
    return data;
}

FileData* Filesystem::newFileData(const char* base64, const char* name) {
    int32_t size = 0;
    std::unique_ptr<char[]> decoded(base64_decode(base64, static_cast<int32_t>(strlen(base64)), size));
    return newFileData(decoded.get(), size, name);
}

} // namespace physfs
} // namespace filesystem
} // namespace jarn
