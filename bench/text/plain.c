/* The same 2000 glyphs a frame as bench/text/main.lua, drawn by a plain C
 * program: each glyph rendered once with FreeType (white, coverage as
 * alpha), converted to the screen's alpha format and blitted with SDL.
 * Usage: plain FONT.ttf [FRAMES] */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

static double now(void) {
    struct timeval tv;
    gettimeofday(&tv, NULL);
    /* Wall-clock seconds, so waiting counts as well as processor time. */
    return tv.tv_sec + tv.tv_usec / 1e6;
}

int main(int argc, char** argv) {
    const char* line = "The quick brown fox jumps over the lazy ";
    int frames = argc > 2 ? atoi(argv[2]) : 2000;
    FT_Library lib;
    FT_Face face;
    /* The argument count is tested first, so argv[1] is read only when present; a font that fails
       to load ends in the same usage message. */
    if (argc < 2 || FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[1], 0, &face) ||
        FT_Set_Pixel_Sizes(face, 12, 12)) {
        fprintf(stderr, "usage: plain FONT.ttf [FRAMES]\n");
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    SDL_Surface* screen = SDL_SetVideoMode(320, 240, 16, 0);
    if (!screen)
        return 1;
    /* FreeType's metrics are in 64ths of a pixel; the shift keeps whole pixels, so 896 becomes 14. */
    int height = (int)(face->size->metrics.height >> 6);

    /* A null entry marks a character without pixels, which the drawing loop skips. */
    SDL_Surface* glyph[256] = {0};
    int advance[256], left[256], top[256];
    for (int c = 0; c < 256; ++c) {
        FT_Load_Char(face, (FT_ULong)c, FT_LOAD_RENDER);
        FT_GlyphSlot slot = face->glyph;
        advance[c] = (int)(slot->metrics.horiAdvance >> 6);
        left[c] = (int)(slot->metrics.horiBearingX >> 6);
        top[c] = (int)(slot->metrics.horiBearingY >> 6);
        FT_Bitmap* b = &slot->bitmap;
        /* The metrics are already stored, so a space still moves the pen. */
        if (b->width == 0 || b->rows == 0)
            continue;
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SRCALPHA, b->width, b->rows, 32, 0xff, 0xff00, 0xff0000, 0xff000000);
        for (unsigned y = 0; y < b->rows; ++y)
            for (unsigned x = 0; x < b->width; ++x) {
                Uint8* p = (Uint8*)s->pixels + y * s->pitch + x * 4;
                p[0] = p[1] = p[2] = 255;
                /* Rows are pitch bytes apart, which may be more than the width. */
                p[3] = b->buffer[y * b->pitch + x];
            }
        /* Needs the video mode set above, whose format it converts to. */
        glyph[c] = SDL_DisplayFormatAlpha(s);
        SDL_FreeSurface(s);
    }

    size_t length = strlen(line);
    double t0 = 0;
    /* Frames -50 to -1 run untimed; the clock starts at frame 0. */
    for (int f = -50; f < frames; ++f) {
        if (f == 0)
            t0 = now();
        SDL_FillRect(screen, NULL, 0);
        for (int i = 0; i < 50; ++i) {
            int x = (i * 37) % 80, y = (i * 13) % 220;
            /* Cancels the first glyph's left bearing, so its pixels begin exactly at x. */
            int pen = -left[(unsigned char)line[0]];
            for (size_t k = 0; k < length; ++k) {
                unsigned char c = (unsigned char)line[k];
                if (glyph[c]) {
                    /* The baseline lies at y + height, and top[c] is the rise above it. */
                    SDL_Rect to = {(Sint16)(x + pen + left[c]), (Sint16)(y + height - top[c]), 0, 0};
                    SDL_BlitSurface(glyph[c], NULL, screen, &to);
                }
                pen += advance[c];
            }
        }
        SDL_Flip(screen);
    }
    double ms = (now() - t0) * 1000 / frames;
    /* 50 lines of 40 characters make 2000, spaces included. */
    printf("plain C (FreeType+SDL) %7.3f ms a frame (%d glyphs)\n", ms, (int)(50 * length));
    SDL_Quit();
    return 0;
}
