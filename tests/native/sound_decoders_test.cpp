/*
 * Follows sound from encoded bytes to samples: the memory reader under the Vorbis decoder, the two
 * decoders, and the SoundData that collects their blocks. A scripted decoder stands in where exact
 * block lengths matter; real files, generated once per run, serve the rest. Decoders hand out one
 * block per call until they answer 0, and the tests lean on that to measure whole sounds by
 * draining them. The last test needs a working SDL audio device, real or dummy.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include <SDL.h>
#include <unistd.h>

#include "Data.h"
#include "modules/sound/SoundData.h"
#include "modules/sound/lullaby/ModPlugDecoder.h"
#include "modules/sound/lullaby/VorbisDecoder.h"

using namespace jarn;
using jarn::sound::SoundData;
using jarn::sound::lullaby::ModPlugDecoder;
using jarn::sound::lullaby::VorbisDecoder;
using jarn::sound::lullaby::VorbisMemorySource;

namespace {

// A decoder that hands out a fixed list of block lengths, then 0.
class ScriptedDecoder : public sound::Decoder {
public:
    // No answer may be larger than size, since decode() fills that many bytes of the buffer
    // without a check.
    ScriptedDecoder(int32_t size, std::vector<int32_t> answers) : buffer_(size, 'x'), answers_(answers) {}
    Decoder* clone() override { return nullptr; }
    int32_t decode() override {
        if (next_ == answers_.size())
            return 0;
        // The index moves on before the fill, so each block holds its own number counted from 1. A
        // negative answer fills nothing and is handed out as it is.
        int32_t n = answers_[next_++];
        for (int32_t i = 0; i < n; ++i)
            buffer_[i] = static_cast<char>(next_);
        return n;
    }
    int32_t getSize() const override { return static_cast<int32_t>(buffer_.size()); }
    void* getBuffer() const override { return const_cast<char*>(buffer_.data()); }
    bool seek(float) override { return false; }
    bool rewind() override { return false; }
    bool isSeekable() override { return false; }
    bool isFinished() const override { return next_ == answers_.size(); }
    int32_t getChannels() const override { return 1; }
    int32_t getBits() const override { return 8; }
    int32_t getSampleRate() const override { return 8000; }

private:
    std::vector<char> buffer_;
    std::vector<int32_t> answers_;
    size_t next_ = 0;
};

// The sound fixtures, made once into a temporary folder.
class Fixtures {
public:
    // The static is built on the first call and shared by later ones, so the generator runs once,
    // and only if a test asks for a fixture. A file that cannot be opened reads as an empty
    // string.
    static std::string bytes(const char* name) {
        static Fixtures made;
        std::ifstream in(made.dir_ + "/" + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    Fixtures() {
        // An array rather than a pointer to a literal, because mkdtemp writes the chosen name over
        // the X's.
        char name[] = "/tmp/jarn_sound_XXXXXX";
        dir_ = mkdtemp(name);
        std::string command = "python3 '" JARN_TEST_DIR "/lib/make-sounds.py' '" + dir_ + "'";
        if (std::system(command.c_str()) != 0)
            ADD_FAILURE() << "could not make the sound fixtures";
    }
    // Runs at program exit, when the function's static instance is destroyed.
    ~Fixtures() { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string dir_;
};

// Encoded bytes a decoder can own.
class Bytes : public Data {
public:
    explicit Bytes(std::string s) : s_(std::move(s)) {}
    // Stays valid as long as the object lives, because the string is not changed after
    // construction.
    void* getPointer() const override { return const_cast<char*>(s_.data()); }
    uint32_t getSize() const override { return static_cast<uint32_t>(s_.size()); }

private:
    std::string s_;
};

// Decodes to the end; answers the bytes produced.
int64_t drain(sound::Decoder& d) {
    int64_t total = 0;
    // Stops at a negative answer as well as at 0, so a decoder that fails halfway gives a short
    // total, not an endless loop.
    for (int32_t n; (n = d.decode()) > 0;)
        total += n;
    return total;
}

} // namespace

TEST(SoundData, GathersEveryBlockOfADecoder) {
    struct Case {
        // What decode() answers, call by call. Only a positive answer goes on to the next block:
        // in {0, 2048} the second one is not asked for and the sound is empty.
        std::vector<int32_t> answers;
        uint32_t size;
    } cases[] = {
        {{2048, 2048, 904}, 5000},
        {{2048, -1, 2048}, 2048}, // an error ends the sound there
        {{0, 2048}, 0},
        {{-1}, 0},
    };
    for (const Case& c : cases) {
        ScriptedDecoder decoder(2048, c.answers);
        SoundData data(&decoder);
        EXPECT_EQ(data.getSize(), c.size);
        EXPECT_EQ(data.getChannels(), 1);
        EXPECT_EQ(data.getBits(), 8);
        EXPECT_EQ(data.getSampleRate(), 8000);
        // A sound without samples has a null pointer, so callers must look at the size before
        // reading.
        if (c.size == 0) {
            EXPECT_EQ(data.getPointer(), nullptr);
        }
        // The blocks start at 0, 2048 and 4096, and the last is 904 bytes long, so byte 4999 is
        // the final byte of block 3. The values show that the blocks are joined in order and
        // without gaps.
        if (c.size == 5000) {
            const char* p = static_cast<const char*>(data.getPointer());
            EXPECT_EQ(p[0], 1);
            EXPECT_EQ(p[2048], 2);
            EXPECT_EQ(p[4999], 3);
        }
    }
}

TEST(VorbisMemorySource, SeeksStayInsideTheData) {
    const unsigned char bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        int32_t position;
        int64_t offset;
        int whence;
        int32_t expected;
    } cases[] = {
        {4, 0, SEEK_END, 10},  {4, 3, SEEK_SET, 3},   {4, 20, SEEK_SET, 10},   {4, -3, SEEK_SET, 0},
        {4, 3, SEEK_CUR, 7},   {4, 30, SEEK_CUR, 10}, {4, -30, SEEK_CUR, 0},   {4, -4, SEEK_END, 6},
        {4, 5, SEEK_END, 10},  {4, INT64_MAX, SEEK_CUR, 10}, {4, INT64_MIN, SEEK_END, 0},
    };
    for (const Case& c : cases) {
        VorbisMemorySource s{bytes, 10, c.position};
        // A seek beyond either end still succeeds and stops at that end: from 4, +30 gives 10 and
        // -30 gives 0. The INT64 rows would overflow if the offset were simply added to the
        // position.
        EXPECT_EQ(sound::lullaby::vorbisSeek(&s, c.offset, c.whence), 0);
        EXPECT_EQ(sound::lullaby::vorbisTell(&s), c.expected) << c.offset << " " << c.whence;
    }
    VorbisMemorySource s{bytes, 10, 4};
    // An unknown whence is the one case refused, and it must leave the position where it was.
    EXPECT_EQ(sound::lullaby::vorbisSeek(&s, 1, 7), -1);
    EXPECT_EQ(s.position, 4);
    EXPECT_EQ(sound::lullaby::vorbisClose(&s), 1);
}

TEST(VorbisMemorySource, ReadsUpToTheEnd) {
    const unsigned char bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    VorbisMemorySource s{bytes, 10, 6};
    unsigned char out[16] = {};
    // Three bytes from position 6 leave a single one, so the next request for 16 gets 1, and the
    // one after it gets 0 with the position still at 10.
    EXPECT_EQ(sound::lullaby::vorbisRead(out, 1, 3, &s), 3u);
    EXPECT_EQ(out[0], 6);
    EXPECT_EQ(sound::lullaby::vorbisRead(out, 1, 16, &s), 1u);
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(sound::lullaby::vorbisRead(out, 1, 16, &s), 0u);
    EXPECT_EQ(s.position, 10);
}

// The match is on the whole extension and its case: "MOD", "mod " and "ogg2" are turned down. The
// caller has to lower the case and strip the dot first.
TEST(Decoders, ChosenByExactExtension) {
    for (const char* e : {"669", "abc", "amf", "ams", "dbm", "dmf", "dsm", "far", "it", "j2b", "mdl", "med", "mid",
                          "mod", "mt2", "mtm", "okt", "pat", "psm", "s3m", "stm", "ult", "umx", "wav", "xm"})
        EXPECT_TRUE(ModPlugDecoder::accepts(e)) << e;
    for (const char* e : {"", "MOD", "ogg", "mp3", "mod ", "x"})
        EXPECT_FALSE(ModPlugDecoder::accepts(e)) << e;
    EXPECT_TRUE(VorbisDecoder::accepts("ogg"));
    EXPECT_TRUE(VorbisDecoder::accepts("oga"));
    for (const char* e : {"", "OGG", "mod", "ogg2"})
        EXPECT_FALSE(VorbisDecoder::accepts(e)) << e;
}

TEST(Decoders, EndRewindAndClone) {
    Bytes* song = new Bytes(Fixtures::bytes("song.mod"));
    Bytes* tone = new Bytes(Fixtures::bytes("tone.ogg"));
    ModPlugDecoder tracker(song, "mod", 2048, 44100);
    VorbisDecoder vorbis(tone, "ogg", 2048, 22050);
    // Drops the test's own references. The decoders must have retained the bytes, since they go on
    // reading them from here.
    song->release();
    tone->release();
    for (sound::Decoder* d : {static_cast<sound::Decoder*>(&tracker), static_cast<sound::Decoder*>(&vorbis)}) {
        EXPECT_FALSE(d->isFinished());
        EXPECT_TRUE(d->isSeekable());
        int64_t whole = drain(*d);
        EXPECT_GT(whole, 0);
        EXPECT_TRUE(d->isFinished());
        // Decoding past the end must keep answering 0 rather than start over.
        EXPECT_EQ(d->decode(), 0);
        EXPECT_TRUE(d->rewind());
        EXPECT_FALSE(d->isFinished());
        EXPECT_EQ(drain(*d), whole);
        // Taken while the original stands at its end, yet it drains to the full length: a clone
        // starts from the beginning. It comes with one reference, which the release below gives
        // back.
        sound::Decoder* copy = d->clone();
        EXPECT_EQ(copy->getSampleRate(), d->getSampleRate());
        EXPECT_EQ(copy->getSize(), 2048);
        EXPECT_EQ(drain(*copy), whole);
        copy->release();
    }
    // Asked for 22050, the decoder reports 44100: the rate passed to it does not decide the rate
    // of its output.
    EXPECT_EQ(vorbis.getSampleRate(), 44100);
    // Half a second of tone: seeking to 0.25 s leaves half of it.
    EXPECT_TRUE(vorbis.seek(0.25f));
    EXPECT_FALSE(vorbis.isFinished());
    // Half a second at 44100 frames of 4 bytes is 88200 bytes. The tolerance of 8 allows the seek
    // to land two frames off.
    EXPECT_NEAR(static_cast<double>(drain(vorbis)), 88200 / 2, 8);
}

// Decoding into sound data takes only the decoder's and libmodplug's locks:
// it goes on while another thread holds SDL's audio lock (as a script's
// Source:play() does), so that thread never waits on the decode.
TEST(SoundData, DecodesWhileTheAudioLockIsHeld) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    SDL_AudioSpec wanted = {};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 2048;
    wanted.callback = [](void*, Uint8* stream, int length) { memset(stream, 0, static_cast<size_t>(length)); };
    ASSERT_EQ(SDL_OpenAudio(&wanted, nullptr), 0) << SDL_GetError();
    // Starts the callback, so SDL's audio thread is really running and taking the lock by the time
    // the test holds it.
    SDL_PauseAudio(0);
    Bytes* song = new Bytes(Fixtures::bytes("song.mod"));
    ModPlugDecoder decoder(song, "mod", 2048, 22050);
    song->release();
    SDL_LockAudio();
    // std::launch::async forces a real second thread. A deferred task would run only inside get(),
    // after the lock is gone, and would prove nothing.
    std::future<uint32_t> size =
        std::async(std::launch::async, [&] { return SoundData(static_cast<sound::Decoder*>(&decoder)).getSize(); });
    // A decode waiting on the lock would never finish; this one ends in
    // milliseconds.
    bool finished = size.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // Must come before get(): if the decode does wait on the lock, this lets it finish, and the
    // test fails instead of hanging.
    SDL_UnlockAudio();
    EXPECT_TRUE(finished);
    EXPECT_GT(size.get(), 40000u);
    SDL_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
