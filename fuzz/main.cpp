/*
 * Runs the one target named at build time on each input, looking it up on the first call only.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz.h"

#ifndef JARN_FUZZ_NAME
#error "JARN_FUZZ_NAME names the target this fuzzer runs"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static jarn::fuzz::Target target = jarn::fuzz::find(JARN_FUZZ_NAME);
    if (!target) {
        fprintf(stderr, "no fuzz target %s\n", JARN_FUZZ_NAME);
        abort();
    }
    return target(data, size);
}
