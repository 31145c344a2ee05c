/* The bench scenes as plain C: the same SDL, SDL_gfx, SDL_image and
 * FreeType calls the engine makes, with nothing around them, on the same
 * 320 x 240 x 16 screen, from the same positions as bench/game/main.lua.
 * Prints the median processor time of a frame (or a decode) in
 * microseconds, or for "memory" and "empty" the resident memory in kB now
 * and at its peak.
 * Usage: plain SCENE COUNT [PICTURE.png | FONT.ttf] */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_image.h>
#include <SDL_rotozoom.h>
#include <ft2build.h>
#include FT_FREETYPE_H

static const char* LINE = "The quick brown fox jumps over the lazy ";

static SDL_Surface* screen;
static Uint32 background;
static int count;

static unsigned long long seed = 12345;
static int random_below(int n) {
    seed = seed * 16807 % 2147483647;
    return (int)(seed % (unsigned long long)n);
}

static double cpu_us(void) { return (double)clock() * 1e6 / CLOCKS_PER_SEC; }

static int by_value(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

/* The median time of `count` calls of step(), after untimed ones for a
 * fifth of a second (a processor that was resting needs a moment to come up
 * to speed); after() runs untimed after each call. */
static double timed(void (*step)(void), void (*after)(void)) {
    double warm = cpu_us() + 200000;
    do {
        step();
        after();
    } while (cpu_us() < warm);
    double* t = malloc(sizeof(double) * (size_t)count);
    for (int i = 0; i < count; ++i) {
        double t0 = cpu_us();
        step();
        t[i] = cpu_us() - t0;
        after();
    }
    qsort(t, (size_t)count, sizeof(double), by_value);
    double m = count % 2 ? t[count / 2] : (t[count / 2 - 1] + t[count / 2]) / 2;
    free(t);
    return m;
}

static void nothing(void) {}

/* A 32 x 32 sprite: a disc with a soft edge, transparent outside, in the
 * screen's alpha format; run-length encoded for plain blits (SDL's fastest
 * path for sprites, and the pixels the engine's whole sprite draws match),
 * or plain for rotozoom. */
static SDL_Surface* sprite(int encoded) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, 32, 32, 32, 0xff000000, 0xff0000, 0xff00, 0xff);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double dx = x - 15.5, dy = y - 15.5, r = sqrt(dx * dx + dy * dy);
            int a = r < 12 ? 255 : (r < 16 ? (int)floor((16 - r) * 64) : 0);
            Uint32 p = (Uint32)(255 - x * 4) << 24 | (Uint32)(128 + y * 2) << 16 | (Uint32)(x * 8) << 8 | (Uint32)a;
            ((Uint32*)s->pixels)[y * 32 + x] = p;
        }
    SDL_Surface* d = SDL_DisplayFormatAlpha(s);
    if (encoded)
        SDL_SetAlpha(d, SDL_SRCALPHA | SDL_RLEACCEL, SDL_ALPHA_OPAQUE);
    SDL_FreeSurface(s);
    return d;
}

static SDL_Surface* img;
static int n, f, xs[10000], ys[10000], v[5000][7];

static void sprites(void) {
    SDL_FillRect(screen, NULL, background);
    for (int i = 0; i < n; ++i) {
        SDL_Rect to = {(Sint16)xs[i], (Sint16)ys[i], 0, 0};
        SDL_BlitSurface(img, NULL, screen, &to);
    }
    SDL_Flip(screen);
}

static void rotated(void) {
    SDL_FillRect(screen, NULL, background);
    ++f;
    for (int i = 1; i <= n; ++i) {
        float angle = (float)((i + f) * 0.05);
        SDL_Surface* copy = rotozoomSurfaceXY(img, angle * -57.29578f, 1.5, 1.5, 0);
        SDL_Rect to = {(Sint16)floor(xs[i - 1] - copy->w / 2.0 + 0.5), (Sint16)floor(ys[i - 1] - copy->h / 2.0 + 0.5), 0, 0};
        SDL_BlitSurface(copy, NULL, screen, &to);
        SDL_FreeSurface(copy);
    }
    SDL_Flip(screen);
}

static void primitives(void) {
    SDL_FillRect(screen, NULL, background);
    for (int i = 0; i < 5000; i += 3) {
        int* a = v[i];
        boxRGBA(screen, a[0], a[1], a[0] + a[2], a[1] + a[3], a[4], a[5], a[6], 255);
        if (i + 1 < 5000) {
            int* b = v[i + 1];
            lineRGBA(screen, b[0], b[1], b[0] + b[2], b[1] + b[3], b[4], b[5], b[6], 255);
        }
        if (i + 2 < 5000) {
            int* c = v[i + 2];
            filledCircleRGBA(screen, c[0], c[1], c[2] / 2, c[4], c[5], c[6], 128);
        }
    }
    SDL_Flip(screen);
}

/* A w x h atlas of 32 x 32 cells, eight kinds of sprite in turn along its
 * rows and columns (the disc of sprite() in eight colours), converted once
 * to the screen's alpha format and not encoded. */
static SDL_Surface* atlas(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0xff000000, 0xff0000, 0xff00, 0xff);
    for (int Y = 0; Y < h; ++Y)
        for (int X = 0; X < w; ++X) {
            int x = X % 32, y = Y % 32, k = (X / 32 + Y / 32) % 8;
            double dx = x - 15.5, dy = y - 15.5, r = sqrt(dx * dx + dy * dy);
            int a = r < 12 ? 255 : (r < 16 ? (int)floor((16 - r) * 64) : 0);
            Uint32 p = (Uint32)((255 - x * 4 + k * 30) % 256) << 24 | (Uint32)(128 + y * 2) << 16 |
                       (Uint32)((x * 8 + k * 20) % 256) << 8 | (Uint32)a;
            ((Uint32*)((Uint8*)s->pixels + Y * s->pitch))[X] = p;
        }
    SDL_Surface* d = SDL_DisplayFormatAlpha(s);
    SDL_FreeSurface(s);
    return d;
}

/* n cells of a w x h atlas at random places. */
static void cells(int n, int w, int h, int shift, SDL_Rect* from, int* x, int* y) {
    for (int i = 0; i < n; ++i) {
        int cx = random_below(w / 32), cy = random_below(h / 32);
        SDL_Rect r = {(Sint16)(cx * 32), (Sint16)(cy * 32), 32, 32};
        from[i] = r;
        x[i] = random_below(320) - shift;
        y[i] = random_below(240) - shift;
    }
}

static SDL_Rect from[1000], turnedFrom[200];
static int txs[200], tys[200];

static void quad(int i) {
    SDL_Rect r = from[i], to = {(Sint16)xs[i], (Sint16)ys[i], 0, 0};
    SDL_BlitSurface(img, &r, screen, &to);
}

static void quads(void) {
    SDL_FillRect(screen, NULL, background);
    for (int i = 0; i < 1000; ++i)
        quad(i);
    SDL_Flip(screen);
}

/* A cell turned about its centre: the cell's pixels as a surface of their
 * own, turned by SDL_gfx and blitted. */
static void turned_quad(int j) {
    SDL_Rect r = turnedFrom[j];
    SDL_PixelFormat* fm = img->format;
    SDL_Surface* part = SDL_CreateRGBSurfaceFrom((Uint8*)img->pixels + r.y * img->pitch + r.x * 4, r.w, r.h, 32,
                                                 img->pitch, fm->Rmask, fm->Gmask, fm->Bmask, fm->Amask);
    float angle = (float)((j + 1 + f) * 0.05);
    SDL_Surface* copy = rotozoomSurfaceXY(part, angle * -57.29578f, 1, 1, 0);
    SDL_Rect to = {(Sint16)floor(txs[j] - copy->w / 2.0 + 0.5), (Sint16)floor(tys[j] - copy->h / 2.0 + 0.5), 0, 0};
    SDL_BlitSurface(copy, NULL, screen, &to);
    SDL_FreeSurface(copy);
    SDL_FreeSurface(part);
}

static void mixed(void) {
    SDL_FillRect(screen, NULL, background);
    ++f;
    for (int i = 0; i < 1000; ++i) {
        quad(i);
        if ((i + 1) % 5 == 0)
            turned_quad((i + 1) / 5 - 1);
    }
    SDL_Flip(screen);
}

/* The opaque pattern of the tile set and of the per-frame picture. */
static Uint32 opaque(int x, int y) {
    return (Uint32)(x * 7 % 256) << 24 | (Uint32)(y * 5 % 256) << 16 | (Uint32)((x + y) * 3 % 256) << 8 | 0xff;
}

static int map[300];

static void tiles(void) {
    SDL_FillRect(screen, NULL, background);
    for (int i = 0; i < 300; ++i) {
        SDL_Rect r = {(Sint16)(map[i] % 16 * 16), (Sint16)(map[i] / 16 * 16), 16, 16};
        SDL_Rect to = {(Sint16)(i % 20 * 16), (Sint16)(i / 20 * 16), 0, 0};
        SDL_BlitSurface(img, &r, screen, &to);
    }
    SDL_Flip(screen);
}

/* Each frame the pixels become a surface, converted to the screen's alpha
 * format, blitted and freed. */
static Uint32 frame[320 * 240];

static void perframe(void) {
    SDL_FillRect(screen, NULL, background);
    SDL_Surface* s = SDL_CreateRGBSurfaceFrom(frame, 320, 240, 32, 320 * 4, 0xff000000, 0xff0000, 0xff00, 0xff);
    SDL_Surface* d = SDL_DisplayFormatAlpha(s);
    SDL_Rect to = {0, 0, 0, 0};
    SDL_BlitSurface(d, NULL, screen, &to);
    SDL_FreeSurface(d);
    SDL_FreeSurface(s);
    SDL_Flip(screen);
}

/* The font: each glyph rendered once with FreeType (white, coverage as
 * alpha) into the screen's alpha format, with its metrics. */
static SDL_Surface* glyph[256];
static int advance[256], left[256], top[256], height;

static void load_font(const char* path) {
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, path, 0, &face) || FT_Set_Pixel_Sizes(face, 12, 12)) {
        fprintf(stderr, "plain: cannot load the font %s\n", path);
        exit(1);
    }
    height = (int)(face->size->metrics.height >> 6);
    for (int c = 0; c < 256; ++c) {
        FT_Load_Char(face, (FT_ULong)c, FT_LOAD_RENDER);
        FT_GlyphSlot slot = face->glyph;
        advance[c] = (int)(slot->metrics.horiAdvance >> 6);
        left[c] = (int)(slot->metrics.horiBearingX >> 6);
        top[c] = (int)(slot->metrics.horiBearingY >> 6);
        FT_Bitmap* b = &slot->bitmap;
        if (b->width == 0 || b->rows == 0)
            continue;
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SRCALPHA, b->width, b->rows, 32, 0xff, 0xff00, 0xff0000, 0xff000000);
        for (unsigned y = 0; y < b->rows; ++y)
            for (unsigned x = 0; x < b->width; ++x) {
                Uint8* p = (Uint8*)s->pixels + y * s->pitch + x * 4;
                p[0] = p[1] = p[2] = 255;
                p[3] = b->buffer[y * b->pitch + x];
            }
        glyph[c] = SDL_DisplayFormatAlpha(s);
        SDL_FreeSurface(s);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

static void print_line(const char* text, size_t length, int x, int y) {
    int pen = -left[(unsigned char)text[0]];
    for (size_t k = 0; k < length; ++k) {
        unsigned char c = (unsigned char)text[k];
        if (glyph[c]) {
            SDL_Rect to = {(Sint16)(x + pen + left[c]), (Sint16)(y + height - top[c]), 0, 0};
            SDL_BlitSurface(glyph[c], NULL, screen, &to);
        }
        pen += advance[c];
    }
}

static void print(void) {
    SDL_FillRect(screen, NULL, background);
    for (int i = 0; i < 50; ++i)
        print_line(LINE, strlen(LINE), (i * 37) % 80, (i * 13) % 220);
    SDL_Flip(screen);
}

/* Lines broken at the last space before the one that would make them wider
 * than `wrap`. */
static void print_wrapped(const char* text, int x, int y, int wrap) {
    size_t begin = 0, space = 0;
    int has_space = 0, w = 0, after_space = 0, line = 0;
    for (size_t i = 0; text[i]; ++i) {
        int a = advance[(unsigned char)text[i]];
        w += a;
        if (w > wrap && has_space) {
            print_line(text + begin, space - begin, x, y + line * height);
            ++line;
            begin = space + 1;
            has_space = 0;
            w = after_space + a;
        }
        if (text[i] == ' ') {
            has_space = 1;
            space = i;
            after_space = 0;
        } else {
            after_space += a;
        }
    }
    if (text[begin])
        print_line(text + begin, strlen(text + begin), x, y + line * height);
}

static void printf_scene(void) {
    SDL_FillRect(screen, NULL, background);
    for (int i = 0; i < 50; ++i)
        print_wrapped(LINE, (i * 37) % 80, (i * 13) % 220, 100);
    SDL_Flip(screen);
}

/* Decoding: the file read into memory, decoded by SDL_image and converted
 * to 32-bit words r << 24 | g << 16 | b << 8 | a, as the engine keeps it. */
static const char* picture;
static SDL_Surface* decoded;

static SDL_Surface* decode(void) {
    FILE* file = fopen(picture, "rb");
    if (!file) {
        fprintf(stderr, "plain: cannot open %s\n", picture);
        exit(1);
    }
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    void* bytes = malloc((size_t)size);
    if (fread(bytes, 1, (size_t)size, file) != (size_t)size)
        exit(1);
    fclose(file);
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes, (int)size), 1);
    free(bytes);
    if (!loaded) {
        fprintf(stderr, "plain: %s\n", IMG_GetError());
        exit(1);
    }
    return loaded;
}

static void decode_and_convert(void) {
    SDL_Surface* loaded = decode();
    SDL_PixelFormat format = {0};
    format.BitsPerPixel = 32;
    format.BytesPerPixel = 4;
    format.Rmask = 0xff000000;
    format.Gmask = 0xff0000;
    format.Bmask = 0xff00;
    format.Amask = 0xff;
    format.Rshift = 24;
    format.Gshift = 16;
    format.Bshift = 8;
    format.alpha = 255;
    decoded = SDL_ConvertSurface(loaded, &format, SDL_SWSURFACE | SDL_SRCALPHA);
    SDL_FreeSurface(loaded);
}

static void drop_decoded(void) {
    SDL_FreeSurface(decoded);
    decoded = NULL;
}

/* The resident memory now and at its peak, in kB. */
static void print_resident_kb(void) {
    FILE* file = fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1, peak = -1;
    while (file && fgets(line, sizeof line, file))
        if (sscanf(line, "VmRSS: %ld", &kb) != 1)
            sscanf(line, "VmHWM: %ld", &peak);
    if (file)
        fclose(file);
    printf("%ld %ld\n", kb, peak);
}

/* Ten frames drawing the picture's display copy (when loaded), then the
 * memory still held (the decoded surface and its display copy) and the
 * peak. */
static void memory(int loaded) {
    SDL_Surface* display = NULL;
    if (loaded) {
        decoded = decode();
        display = SDL_DisplayFormatAlpha(decoded);
    }
    for (int i = 0; i < 10; ++i) {
        SDL_FillRect(screen, NULL, background);
        if (display) {
            SDL_Rect to = {0, 0, 0, 0};
            SDL_BlitSurface(display, NULL, screen, &to);
        }
        SDL_Flip(screen);
    }
    print_resident_kb();
}

int main(int argc, char** argv) {
    const char* scene = argc > 1 ? argv[1] : "sprites1000";
    count = argc > 2 ? atoi(argv[2]) : 100;
    const char* file = argc > 3 ? argv[3] : "";
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || !(screen = SDL_SetVideoMode(320, 240, 16, 0))) {
        fprintf(stderr, "plain: %s\n", SDL_GetError());
        return 1;
    }
    background = SDL_MapRGB(screen->format, 20, 30, 40);
    if (strncmp(scene, "sprites", 7) == 0) {
        n = atoi(scene + 7);
        img = sprite(1);
        for (int i = 0; i < n; ++i) {
            xs[i] = random_below(320) - 16;
            ys[i] = random_below(240) - 16;
        }
        printf("%.1f\n", timed(sprites, nothing));
    } else if (strcmp(scene, "rotated") == 0) {
        n = 2000;
        img = sprite(0);
        for (int i = 0; i < n; ++i) {
            xs[i] = random_below(320);
            ys[i] = random_below(240);
        }
        printf("%.1f\n", timed(rotated, nothing));
    } else if (strncmp(scene, "atlas", 5) == 0) {
        int side = atoi(scene + 5);
        img = atlas(side, side > 1024 ? 1024 : side);
        cells(1000, img->w, img->h, 16, from, xs, ys);
        printf("%.1f\n", timed(quads, nothing));
    } else if (strcmp(scene, "mixed") == 0) {
        img = atlas(1024, 1024);
        cells(1000, 1024, 1024, 16, from, xs, ys);
        cells(200, 1024, 1024, 0, turnedFrom, txs, tys);
        printf("%.1f\n", timed(mixed, nothing));
    } else if (strcmp(scene, "tiles") == 0) {
        SDL_Surface* s =
            SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, 256, 256, 32, 0xff000000, 0xff0000, 0xff00, 0xff);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] = opaque(x, y);
        img = SDL_DisplayFormatAlpha(s);
        SDL_FreeSurface(s);
        for (int i = 0; i < 300; ++i)
            map[i] = random_below(256);
        printf("%.1f\n", timed(tiles, nothing));
    } else if (strcmp(scene, "perframe") == 0) {
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                frame[y * 320 + x] = opaque(x, y);
        printf("%.1f\n", timed(perframe, nothing));
    } else if (strcmp(scene, "primitives") == 0) {
        for (int i = 0; i < 5000; ++i) {
            v[i][0] = random_below(320); v[i][1] = random_below(240); v[i][2] = random_below(8) + 1;
            v[i][3] = random_below(8) + 1; v[i][4] = random_below(256); v[i][5] = random_below(256);
            v[i][6] = random_below(256);
        }
        printf("%.1f\n", timed(primitives, nothing));
    } else if (strcmp(scene, "print") == 0 || strcmp(scene, "printf") == 0) {
        load_font(file);
        printf("%.1f\n", timed(strcmp(scene, "print") == 0 ? print : printf_scene, nothing));
    } else if (strcmp(scene, "decode") == 0) {
        picture = file;
        printf("%.1f\n", timed(decode_and_convert, drop_decoded));
    } else if (strcmp(scene, "memory") == 0 || strcmp(scene, "empty") == 0) {
        picture = file;
        memory(strcmp(scene, "memory") == 0);
    } else {
        fprintf(stderr, "plain: no scene %s\n", scene);
        return 1;
    }
    SDL_Quit();
    return 0;
}
