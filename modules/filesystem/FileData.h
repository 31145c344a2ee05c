#pragma once

#include <cstdint>
#include <string>

#include "runtime/Data.h"

namespace jarn {
namespace filesystem {

// The text after the last '.' of a name (directory parts included), or the
// empty string when the name holds no '.'. Letter case is kept.
std::string fileExtension(const std::string& name);

// A block of bytes in memory that remembers the name of the file it came
// from. It owns its buffer; the creator fills it and then hands it on
// unchanged.
class FileData : public Data {
public:
    static constexpr TypeId typeId = FILE_DATA_ID;

    // How jarn.filesystem.newFileData turns a script string into bytes.
    enum Decoder {
        DECODE_FILE,   // "file": the bytes unchanged
        DECODE_BASE64, // "base64": the bytes are base64 text
    };

    // Allocates `size` uninitialised bytes. Throws jarn::Exception when the
    // size is negative or the memory cannot be had.
    FileData(int32_t size, const std::string& filename);
    ~FileData() override;

    void* getPointer() const override { return data_; }
    uint32_t getSize() const override { return static_cast<uint32_t>(size_); }
    size_t nativeSize() const override { return size_t(size_); }

    const std::string& getFilename() const { return filename_; }
    const std::string& getExtension() const { return extension_; }

    // Lets the creator keep only the first `size` bytes, when fewer bytes
    // came in than were asked for. Never grows the block.
    void shorten(int32_t size);

    // Whether the bytes were read from a file of the save folder, which
    // anything may have changed; set by the File that read them.
    bool isFromSaveFolder() const { return fromSaveFolder_; }
    void setFromSaveFolder(bool fromSaveFolder) { fromSaveFolder_ = fromSaveFolder; }

private:
    char* data_;
    int32_t size_;
    std::string filename_;
    std::string extension_;
    bool fromSaveFolder_ = false;
};

// Throws jarn::Exception when the bytes are a precompiled Lua chunk (they
// start with the byte 27, ESC) read from the save folder: Lua's loader
// trusts such a chunk blindly, and one changed byte can crash it. Code of
// the game itself may be precompiled.
void checkLoadable(const FileData& code);

} // namespace filesystem
} // namespace jarn
