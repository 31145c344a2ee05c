#pragma once

// What the executable sets up for the whole process before any script runs.

namespace jarn {

// Readies the process for its start: stop signals are handled as below, and
// the unwinder that ending a thread needs is loaded now, while memory is
// there to load it (once memory runs out, a thread that ends would abort
// the process instead).
//
// SIGTERM, SIGINT and SIGHUP (the terminal closed): the first becomes a quit
// event, which the main loop reads; when it has not been read 3 seconds
// later, or when a second of them arrives, the process ends at once with
// status 128 + signal. SIGPIPE does not end the process: the write to the
// pipe whose reader has gone fails instead.
void prepare_process();

// Tells the stop-signal watch that the quit event has been read.
void quit_event_read();

} // namespace jarn
