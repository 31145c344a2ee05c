/*
 * Keeps a fixed table of named fuzz targets, which Registration's constructor fills and find
 * searches in order of registration.
 */
#include "fuzz.h"

#include <cstring>

namespace jarn {
namespace fuzz {

namespace {
struct Entry {
    const char* name;
    Target target;
};
Entry entries[64];
// Set before any constructor runs, so static Registration objects may be built in any order.
int count = 0;
} // namespace

Registration::Registration(const char* name, Target target) {
    if (count < 64)
        entries[count++] = Entry{name, target};
}

Target find(const char* name) {
    for (int i = 0; i < count; ++i)
        if (strcmp(entries[i].name, name) == 0)
            return entries[i].target;
    return nullptr;
}

} // namespace fuzz
} // namespace jarn
