/*
 * Runs the program without a game on a second thread while the test thread reads SDL's video
 * surface and pushes keys into SDL's queue. It checks that the picture changes, that more than a
 * third of it but not all is the dark background, and that escape ends run_main while another key
 * does not.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "openers.h"

namespace {

using Clock = std::chrono::steady_clock;

// Tests the condition about every 5 ms and returns false once `ms` have passed without it holding.
template <typename F>
bool waitFor(F condition, int ms) {
    auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (Clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<Uint16> snapshot() {
    SDL_Surface* s = SDL_GetVideoSurface();
    std::vector<Uint16> pixels;
    // Rows start pitch bytes apart, which may be more than w pixels take, so the row offset is
    // added in bytes before the cast to 16-bit pixels.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            pixels.push_back(reinterpret_cast<Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x]);
    return pixels;
}

void pushKey(SDLKey key) {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

} // namespace

// The executable started without a game, run in this process so that its
// screen can be read between frames.
TEST(NoGameScreen, AnimatesUntilEscape) {
    std::atomic<bool> ended{false};
    std::thread program([&] {
        char exe[] = "no-such-game-here";
        char* argv[] = {exe, nullptr};
        jarn::run_main(1, argv);
        ended = true;
    });
    ASSERT_TRUE(waitFor([] { return SDL_GetVideoSurface() != nullptr; }, 10000)) << "no screen opened";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<Uint16> first = snapshot();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<Uint16> second = snapshot();

    SDL_Surface* s = SDL_GetVideoSurface();
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 240);
    EXPECT_NE(first, second) << "successive frames are the same";
    size_t background = 0;
    const Uint16 dark = Uint16(SDL_MapRGB(s->format, 18, 18, 18));
    for (Uint16 p : second)
        background += p == dark;
    EXPECT_GT(background, second.size() / 3) << "the dark background";
    EXPECT_LT(background, second.size()) << "something drawn on it";

    // Other keys leave it running; escape ends the program.
    pushKey(SDLK_a);
    // This wait is meant to time out: the program gets 200 ms in which it could wrongly end.
    EXPECT_FALSE(waitFor([&] { return ended.load(); }, 200));
    pushKey(SDLK_ESCAPE);
    bool quit = waitFor([&] { return ended.load(); }, 10000);
    // Without this quit event a screen that ignores escape would leave join waiting forever; the
    // failure is reported after the thread has ended.
    if (!quit) {
        SDL_Event e = {};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
    program.join();
    EXPECT_TRUE(quit) << "escape did not end the screen";
}
