#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modules/filesystem/FileData.h"
#include "modules/filesystem/physfs/File.h"
#include "modules/filesystem/physfs/SaveFolder.h"
#include "runtime/Module.h"

namespace jarn {
namespace filesystem {
namespace physfs {

// The game's one read view of its files and its one place to write, over
// PhysFS. The search path holds the save folder in front and the game source
// behind it; the write directory is the save folder, and nothing else is
// ever made the write directory. Every name is a PhysFS path: '/'-separated,
// relative to those roots, never reaching outside them.
//
// The save folder is the user directory (as PhysFS reports it, ending in
// '/'), then ".jarn/" and the identity: "/home/player/.jarn/game".
// It is created only at the first write (SaveFolder).
class Filesystem : public Module {
public:
    static constexpr TypeId typeId = FILESYSTEM_MODULE_ID;

    Filesystem();
    ~Filesystem() override;

    const char* moduleName() const override { return "jarn.filesystem.physfs"; }

    // Starts PhysFS; throws its error text on failure.
    void init(const char* argv0);
    bool isInitialized() const { return initialized_; }

    // Sets the save identity and puts its folder in front of the search path
    // when it exists. False before init, or for a name that could lead out of
    // the save area (empty, ".", "..", or holding '/', '\', ':' or a control
    // character); a refused name changes nothing.
    bool setIdentity(const std::string& identity);
    // Appends a folder or archive (native path) to the search path, once.
    bool setSource(const char* path);
    // True when there is a write directory, which the first call after an
    // identity exists sets up (SaveFolder::ensureWriteDirectory); false
    // before init or when there is no usable identity.
    bool setupWriteDirectory();

    std::string getWorkingDirectory();
    std::string getUserDirectory();
    std::string getAppdataDirectory();
    std::string getSaveDirectory();

    // The names in a folder of the search path, without the temporary files
    // of replaceFile; none before init.
    std::vector<std::string> enumerate(const char* folder);

    bool exists(const char* name);
    bool isDirectory(const char* name);
    bool isFile(const char* name);
    bool mkdir(const char* name);
    // A file or an empty folder in the save folder; never the save folder.
    bool remove(const char* name);
    // Replaces a file of the save folder with `size` bytes in one step: the
    // bytes go to a temporary file in the same folder, reach the disk, and
    // only then take the file's place, so a write that fails or is cut short
    // leaves the old file exactly as it was. The name is read as PhysFS
    // reads it and refused where PhysFS would refuse it (a "." or ".."
    // component, ':' or '\', a symbolic link on the way, a folder). Throws
    // "Could not set write directory." when there is no save folder and
    // "Could not open file." for a name that cannot be written; answers
    // false when the bytes could not all be written.
    bool replaceFile(const char* name, const void* bytes, int32_t size);

    // A new, unopened File that writes to this module's save folder; the
    // caller owns its one reference.
    File* newFile(const char* name);
    FileData* newFileData(const void* bytes, int32_t size, const char* name);
    // Decodes base64 text, read up to its first NUL byte.
    FileData* newFileData(const char* base64, const char* name);

private:
    std::string workingDirectory_;
    std::string source_;
    bool initialized_;
    Hold<SaveFolder> saveFolder_; // shared with every File made here
};

// Counts the lives of the file layer: handles of an earlier life are gone.
int fileLayerGeneration();

} // namespace physfs
} // namespace filesystem
} // namespace jarn
