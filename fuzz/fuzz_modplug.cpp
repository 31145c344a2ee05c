#include "decoder_drive.h"
#include "fuzz.h"

#include "modules/sound/lullaby/ModPlugDecoder.h"

// Arbitrary bytes as a tracker module; the first byte picks the buffer size
// and rate, as scripts may.
JARN_FUZZ_TARGET(modplug) {
    if (size < 1)
        return 0;
    static const int32_t sizes[] = {2048, 4, 6, 4096};
    static const int32_t rates[] = {44100, 22050, 11025, 8000};
    int32_t bufferSize = sizes[data[0] & 3];
    int32_t rate = rates[(data[0] >> 2) & 3];
    jarn::fuzz::driveDecoder(data + 1, size - 1, [&](jarn::Data* input) {
        return new jarn::sound::lullaby::ModPlugDecoder(input, "mod", bufferSize, rate);
    });
    return 0;
}
