/* The same mix in plain C: SDL_mixer with 8 looping chunks of a sound in
 * the mixer's format and a music hook that decodes the same sound with
 * Tremor, at volume 0.5 (the engine's calls for unconverted sound).
 * Prints the process's CPU time per mixing block in microseconds.
 *   plain FILE.ogg SECONDS        (SDL_AUDIODRIVER=disk) */
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <tremor/ivorbisfile.h>

static OggVorbis_File stream;
static char block[2048];
static int blockFill, blockOffset;

static void hook(void *unused, Uint8 *out, int length) {
    int filled = 0;
    (void)unused;
    while (filled < length) {
        if (blockOffset == blockFill) {
            int bitstream;
            long n = ov_read(&stream, block, sizeof block, &bitstream);
            if (n <= 0) {
                ov_pcm_seek(&stream, 0);
                continue;
            }
            blockFill = (int)n;
            blockOffset = 0;
        }
        int n = blockFill - blockOffset < length - filled ? blockFill - blockOffset : length - filled;
        memcpy(out + filled, block + blockOffset, n);
        blockOffset += n;
        filled += n;
    }
    for (int i = 0; i < length / 2; ++i) {
        Sint16 *v = (Sint16 *)out + i;
        *v = (Sint16)((*v * 32768) >> 16);
    }
}

static long blocks(void) {
    FILE *f = fopen(getenv("SDL_DISKAUDIOFILE"), "rb");
    fseek(f, 0, SEEK_END);
    long size = ftell(f);
    fclose(f);
    return size / 8192;
}

int main(int argc, char **argv) {
    double seconds = argc > 2 ? atof(argv[2]) : 2;
    if (SDL_Init(SDL_INIT_AUDIO) < 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) < 0)
        return 1;
    /* The whole sound for the chunks. */
    OggVorbis_File whole;
    FILE *file = fopen(argv[1], "rb");
    if (!file || ov_open(file, &whole, NULL, 0) != 0)
        return 1;
    size_t size = 0, capacity = 1 << 20;
    char *pcm = malloc(capacity);
    for (;;) {
        int bitstream;
        if (capacity - size < 4096)
            pcm = realloc(pcm, capacity *= 2);
        long n = ov_read(&whole, pcm + size, 4096, &bitstream);
        if (n <= 0)
            break;
        size += n;
    }
    ov_clear(&whole);
    if (ov_open(fopen(argv[1], "rb"), &stream, NULL, 0) != 0)
        return 1;
    Mix_Chunk *chunk = Mix_QuickLoad_RAW((Uint8 *)pcm, (Uint32)size);
    for (int i = 0; i < 8; ++i)
        Mix_Volume(Mix_PlayChannelTimed(-1, chunk, -1, -1), MIX_MAX_VOLUME / 2);
    Mix_HookMusic(hook, NULL);
    SDL_Delay(300);
    clock_t c0 = clock();
    long b0 = blocks();
    SDL_Delay((Uint32)(seconds * 1000));
    clock_t c1 = clock();
    long b1 = blocks();
    Mix_HookMusic(NULL, NULL);
    Mix_CloseAudio();
    printf("%.2f\n", (double)(c1 - c0) / CLOCKS_PER_SEC / (double)(b1 - b0) * 1e6);
    return 0;
}
