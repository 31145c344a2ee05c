#include "Process.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include <SDL.h>

namespace jarn {

namespace {

const unsigned QUIT_DEADLINE_SECONDS = 3;

volatile sig_atomic_t firstStopSignal = 0;

void endAtOnce(int signal) { _exit(128 + signal); }

// The quit was not read in time: the main thread is stuck.
void onDeadline(int) { endAtOnce(firstStopSignal); }

// The deadline is armed before the quit is pushed: should the push block
// (the signal came while this thread held SDL's queue), the alarm still
// ends the process.
void onStopSignal(int signal) {
    if (firstStopSignal != 0)
        endAtOnce(signal);
    firstStopSignal = signal;
    alarm(QUIT_DEADLINE_SECONDS);
    SDL_Event quit;
    memset(&quit, 0, sizeof(quit));
    quit.type = SDL_QUIT;
    // Without SDL's video nothing reads events.
    if (SDL_PushEvent(&quit) != 0)
        endAtOnce(signal);
}

// A write to a pipe whose reader has gone then fails as an error. A handler
// rather than SIG_IGN, so that programs the game starts get the usual
// SIGPIPE.
void onBrokenPipe(int) {}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action;
    memset(&action, 0, sizeof(action));
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

} // namespace

void prepare_process() {
    // The C library loads the unwinder (libgcc_s) at its first backtrace and
    // keeps it for thread exit.
    void* frame[1];
    backtrace(frame, 1);

    // SDL installs its own quit handlers only where none is set.
    handle(SIGTERM, onStopSignal);
    handle(SIGINT, onStopSignal);
    handle(SIGHUP, onStopSignal);
    handle(SIGPIPE, onBrokenPipe);
    handle(SIGALRM, onDeadline);
}

void quit_event_read() {
    if (firstStopSignal != 0)
        alarm(0);
}

} // namespace jarn
