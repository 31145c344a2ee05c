#pragma once

// Fuzz targets that drive the engine the way a game does: a fresh Lua state
// with the root module, the input handed over as the global `input`, and a
// script that feeds it to the engine. Lua errors are expected answers;
// crashes, sanitizer reports and leaks are the findings.

#include <cstddef>
#include <cstdint>

struct lua_State;

namespace jarn {
namespace fuzz {

// A new state with the standard libraries, the root module "jarn" and a
// global fault(message) that aborts: scripts call it when an invariant
// breaks.
lua_State* newState();

// Sets the global `input` to the bytes, runs `script` protected, closes the
// state.
void runScript(const uint8_t* data, size_t size, const char* script);

// Writes the bytes to a file of this process's own and returns its path.
const char* writeInputFile(const uint8_t* data, size_t size, const char* extension);

} // namespace fuzz
} // namespace jarn
