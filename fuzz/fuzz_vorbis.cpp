#include "decoder_drive.h"
#include "fuzz.h"

#include "modules/sound/lullaby/VorbisDecoder.h"

// Arbitrary bytes as an Ogg Vorbis file, with the default buffer size.
JARN_FUZZ_TARGET(vorbis) {
    jarn::fuzz::driveDecoder(data, size, [](jarn::Data* input) {
        return new jarn::sound::lullaby::VorbisDecoder(input, "ogg", 2048, 44100);
    });
    return 0;
}
