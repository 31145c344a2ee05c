#pragma once

#include <cstdint>

#include "modules/sound/FairMutex.h"
#include "runtime/Object.h"

namespace jarn {
namespace sound {

// A streaming decoder over an encoded sound held in memory. Each decode
// fills the decoder's own buffer with the next block of PCM bytes: signed
// 16-bit values in host order, channels interleaved.
//
// A decoder is not safe to use from two threads at once. One that feeds a
// streaming source is decoded on SDL's audio thread, and a script's thread
// may decode the same decoder into sound data: whoever decodes, rewinds or
// seeks a decoder another thread may use holds its mutex() meanwhile,
// together with whatever it does with the buffer the decode filled.
class Decoder : public Object {
public:
    static constexpr TypeId typeId = DECODER_ID;

    ~Decoder() override {}

    // A new decoder of the same kind over the same encoded data, with the
    // same buffer size and requested rate, at the beginning.
    virtual Decoder* clone() = 0;

    // Fills the buffer; answers the bytes produced: 0 at the end, -1 on a
    // decoding error.
    virtual int32_t decode() = 0;

    // The buffer's size in bytes and the buffer itself.
    virtual int32_t getSize() const = 0;
    virtual void* getBuffer() const = 0;

    virtual bool seek(float seconds) = 0;
    virtual bool rewind() = 0;
    virtual bool isSeekable() = 0;

    // True once the whole sound has been decoded; cleared by a successful
    // rewind or seek.
    virtual bool isFinished() const = 0;

    virtual int32_t getChannels() const = 0;
    virtual int32_t getBits() const = 0;
    virtual int32_t getSampleRate() const = 0;

    FairMutex& mutex() const { return mutex_; }

private:
    mutable FairMutex mutex_;
};

} // namespace sound
} // namespace jarn
