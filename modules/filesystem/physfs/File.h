#pragma once

#include <cstdint>
#include <string>

#include "modules/filesystem/File.h"
#include "runtime/Object.h"

struct PHYSFS_File;

namespace jarn {
namespace filesystem {
namespace physfs {

class SaveFolder;

// A File over one PhysFS handle. Construction opens nothing and never fails;
// the name is kept exactly as given. Writing and appending go to the save
// folder it is given, which it keeps a reference to.
class File : public filesystem::File {
public:
    File(const std::string& filename, SaveFolder* saveFolder);
    // Closes a handle still open, unless the file layer was shut down since.
    ~File() override;

    bool open(Mode mode) override;
    bool close() override;
    int32_t getSize() override;
    FileData* read(int32_t size = -1) override;
    int32_t read(void* destination, int32_t size) override;
    bool write(const void* bytes, int32_t size) override;
    bool write(const Data* data, int32_t size = -1) override;
    bool eof() override;
    int32_t tell() override;
    bool seek(int32_t position) override;
    Mode getMode() override;
    std::string getFilename() override;
    std::string getExtension() override;

private:
    // The handle, or null: a handle from an earlier life of the file layer
    // (which closed it when it shut down) is dropped.
    PHYSFS_File* liveHandle();
    // Opens for reading when closed; answers whether this call opened it.
    // Throws when the file cannot be opened for reading.
    bool openForCall();
    // The whole length of the open file, -1 when it cannot be known.
    int64_t length();
    // `size` clamped to the file's length; throws for an invalid request.
    int32_t clampedSize(int32_t size);
    // The length of the open file, -1 when it cannot be known; throws when
    // it is more than a 32-bit size can hold.
    int32_t checkedLength();

    std::string filename_;
    Hold<SaveFolder> saveFolder_;
    PHYSFS_File* handle_;
    int32_t mode_;
    int generation_; // the file layer's life the handle belongs to
    bool fromSaveFolder_; // the file open for reading was found in a save folder
};

} // namespace physfs
} // namespace filesystem
} // namespace jarn
