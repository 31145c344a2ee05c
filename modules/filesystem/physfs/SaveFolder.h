#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace jarn {
namespace filesystem {
namespace physfs {

// The save folder, the game's one place to write: PhysFS's write directory
// is this folder and nothing else. The folder is the user directory (whose
// own '/' ends it), then ".jarn/" and the identity; it is made on disk only
// at the first write.
//
// The Filesystem and every File it made share one SaveFolder, each holding a
// reference, so a File opened for writing sets the folder up here instead of
// asking the module for it. A File that outlives its file layer finds the
// folder shut and writes nothing.
class SaveFolder : public Object {
public:
    // The file layer has started (true) or shut down (false): the folder is
    // set up only in between.
    void setRunning(bool running);

    // Takes the identity and puts its folder in front of the search path
    // when it exists. False while the file layer is not running, or for a
    // name that could lead out of the save area (empty, ".", "..", or
    // holding '/', '\', ':' or a control character); a refused name changes
    // nothing. `userDirectory` is PhysFS's, ending in '/'.
    bool setIdentity(const std::string& identity, const std::string& userDirectory);

    // The folder's native path; empty before an identity is set.
    std::string path();

    // True when PhysFS has a write directory, which the first call after an
    // identity exists sets up: it creates the folder, makes it the write
    // directory and puts it in front of the search path, once. Later
    // identities do not move it. False while the file layer is not running
    // or when there is no usable identity. The one place anything asks
    // whether there is a write directory yet.
    bool ensureWriteDirectory();

    // True when `folder`, the real folder PhysFS names for a file it found,
    // is one of the save folders mounted by this process, or is unknown
    // (null): what comes from there is data anything may have changed.
    bool holds(const char* folder);

private:
    // Notes a save folder now in the search path; the lock is held.
    void mounted(const std::string& folder);

    std::mutex lock_;
    bool running_ = false;
    std::string identity_;
    std::string relativeSavePath_;
    std::string fullSavePath_;
    std::vector<std::string> mounted_; // every save folder in the search path
};

// A fresh name for a temporary file in the save folder, unlike any name a
// script can give.
std::string temporaryFileName();

// True for the name (last component only) of a temporary file: such files
// are never listed, and one left behind by a process that died mid-write is
// removed when the save folder is next set up.
bool isTemporaryName(const char* name);

} // namespace physfs
} // namespace filesystem
} // namespace jarn
