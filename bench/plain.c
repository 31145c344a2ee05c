/* The bench scenes as plain SDL and SDL_gfx calls, with no engine around
 * them: what the engine's draws cost at least. Usage: plain SCENE FRAMES */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>

#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <SDL_rotozoom.h>

static unsigned long seed = 12345;
static int random_below(int n) {
    seed = (seed * 1103515245ul + 12345ul) % 2147483648ul;
    return (int)(seed % (unsigned long)n);
}

static double now(void) {
    struct timeval tv;
    gettimeofday(&tv, NULL);
    return tv.tv_sec + tv.tv_usec / 1e6;
}

/* The sprite in the screen's alpha format; run-length encoded for plain
 * blits, as the engine keeps it, or plain for rotozoom. */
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

int main(int argc, char** argv) {
    const char* scene = argc > 1 ? argv[1] : "sprites";
    int frames = argc > 2 ? atoi(argv[2]) : 300;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* screen = SDL_SetVideoMode(320, 240, 16, 0);
    SDL_Surface* img = sprite(strcmp(scene, "sprites") == 0);
    int xs[1000], ys[1000], v[400][7];
    double t = now();
    if (strcmp(scene, "sprites") == 0) {
        for (int i = 0; i < 1000; ++i) { xs[i] = random_below(320) - 16; ys[i] = random_below(240) - 16; }
        for (int f = 1; f <= frames; ++f) {
            boxRGBA(screen, 0, 0, 320, 240, 20, 30, 40, 255);
            for (int i = 0; i < 1000; ++i) {
                SDL_Rect to = {(Sint16)xs[i], (Sint16)ys[i], 0, 0};
                SDL_BlitSurface(img, NULL, screen, &to);
            }
            SDL_Flip(screen);
        }
    } else if (strcmp(scene, "rotated") == 0) {
        for (int i = 0; i < 300; ++i) { xs[i] = random_below(320); ys[i] = random_below(240); }
        for (int f = 1; f <= frames; ++f) {
            boxRGBA(screen, 0, 0, 320, 240, 20, 30, 40, 255);
            for (int i = 1; i <= 300; ++i) {
                float angle = (i + f) * 0.05f;
                SDL_Surface* copy = rotozoomSurfaceXY(img, angle * -57.29578f, 1.5, 1.5, 0);
                SDL_Rect to = {(Sint16)(xs[i - 1] - copy->w / 2), (Sint16)(ys[i - 1] - copy->h / 2), 0, 0};
                SDL_BlitSurface(copy, NULL, screen, &to);
                SDL_FreeSurface(copy);
            }
            SDL_Flip(screen);
        }
    } else {
        for (int i = 0; i < 400; ++i) {
            v[i][0] = random_below(320); v[i][1] = random_below(240); v[i][2] = random_below(40) + 1;
            v[i][3] = random_below(30) + 1; v[i][4] = random_below(256); v[i][5] = random_below(256);
            v[i][6] = random_below(256);
        }
        for (int f = 1; f <= frames; ++f) {
            boxRGBA(screen, 0, 0, 320, 240, 20, 30, 40, 255);
            for (int i = 0; i < 400; i += 4) {
                int *a = v[i], *b = v[i + 1], *c = v[i + 2], *d = v[i + 3];
                boxRGBA(screen, a[0], a[1], a[0] + a[2], a[1] + a[3], a[4], a[5], a[6], 255);
                filledCircleRGBA(screen, b[0], b[1], b[3], b[4], b[5], b[6], 128);
                lineRGBA(screen, c[0], c[1], d[0], d[1], c[4], c[5], c[6], 255);
                Sint16 vx[3] = {(Sint16)d[0], (Sint16)(d[0] + d[2]), (Sint16)d[0]};
                Sint16 vy[3] = {(Sint16)d[1], (Sint16)d[1], (Sint16)(d[1] + d[3])};
                int* ints = NULL;
                int allocated = 0;
                filledPolygonRGBAMT(screen, vx, vy, 3, d[4], d[5], d[6], 255, &ints, &allocated);
                free(ints);
            }
            SDL_Flip(screen);
        }
    }
    t = now() - t;
    printf("%.1f\n", frames / t);
    SDL_Quit();
    return 0;
}
