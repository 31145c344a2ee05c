#include "SaveFolder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <ftw.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <physfs.h>

namespace jarn {
namespace filesystem {
namespace physfs {

namespace {

// A save identity names one folder under ~/.jarn and nothing else.
bool validIdentity(const std::string& identity) {
    if (identity.empty() || identity == "." || identity == "..")
        return false;
    for (unsigned char c : identity)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':')
            return false;
    return true;
}

// Creates a native folder and every missing parent; true when it is a
// folder afterwards.
bool makeFolders(const std::string& path) {
    for (std::string::size_type i = 1; i < path.size(); ++i)
        if (path[i] == '/' && path[i - 1] != '/')
            ::mkdir(path.substr(0, i).c_str(), 0755);
    ::mkdir(path.c_str(), 0755);
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Temporary files are named ".jarn:<pid>:<count>". No name a script gives
// can hold ':', so they never meet a game's own files; the process number
// and a count keep writers apart.
const char temporaryPrefix[] = ".jarn:";
std::atomic<unsigned> temporaryCount{0};

// Removes a temporary file no running process owns: its writer died before
// the rename, or was an earlier process with this process's number.
int removeStaleTemporary(const char* path, const struct stat*, int type, struct FTW* position) {
    const char* name = path + position->base;
    if (type != FTW_F || !isTemporaryName(name))
        return 0;
    long owner = strtol(name + strlen(temporaryPrefix), nullptr, 10);
    if (owner <= 0 || owner == getpid() || (kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH))
        ::unlink(path);
    return 0;
}

} // namespace

std::string temporaryFileName() {
    return temporaryPrefix + std::to_string(getpid()) + ":" + std::to_string(++temporaryCount);
}

bool isTemporaryName(const char* name) { return strncmp(name, temporaryPrefix, strlen(temporaryPrefix)) == 0; }

void SaveFolder::setRunning(bool running) {
    std::lock_guard<std::mutex> guard(lock_);
    running_ = running;
    // Starting or stopping the file layer empties its search path.
    mounted_.clear();
}

bool SaveFolder::setIdentity(const std::string& identity, const std::string& userDirectory) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!running_ || !validIdentity(identity))
        return false;
    identity_ = identity;
    relativeSavePath_ = ".jarn/" + identity_;
    // PhysFS ends the user directory with '/': joined without doubling it.
    fullSavePath_ = userDirectory;
    if (fullSavePath_.empty() || fullSavePath_.back() != '/')
        fullSavePath_ += '/';
    fullSavePath_ += relativeSavePath_;
    // A save folder that does not exist yet is mounted at the first write.
    if (PHYSFS_mount(fullSavePath_.c_str(), nullptr, 0))
        mounted(fullSavePath_);
    return true;
}

std::string SaveFolder::path() {
    std::lock_guard<std::mutex> guard(lock_);
    return fullSavePath_;
}

bool SaveFolder::ensureWriteDirectory() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!running_)
        return false;
    if (PHYSFS_getWriteDir())
        return true;
    if (identity_.empty() || relativeSavePath_.empty() || fullSavePath_.empty())
        return false;
    if (!makeFolders(fullSavePath_))
        return false;
    if (!PHYSFS_setWriteDir(fullSavePath_.c_str()))
        return false;
    if (!PHYSFS_mount(fullSavePath_.c_str(), nullptr, 0)) {
        PHYSFS_setWriteDir(nullptr);
        return false;
    }
    mounted(fullSavePath_);
    // Nothing of this process is being written yet.
    nftw(fullSavePath_.c_str(), removeStaleTemporary, 16, FTW_PHYS);
    return true;
}

bool SaveFolder::holds(const char* folder) {
    if (!folder)
        return true;
    std::lock_guard<std::mutex> guard(lock_);
    return std::find(mounted_.begin(), mounted_.end(), folder) != mounted_.end();
}

void SaveFolder::mounted(const std::string& folder) {
    if (std::find(mounted_.begin(), mounted_.end(), folder) == mounted_.end())
        mounted_.push_back(folder);
}

} // namespace physfs
} // namespace filesystem
} // namespace jarn
