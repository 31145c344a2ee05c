/*
 * Keeps a mutex-guarded list that objects join on construction and leave on destruction, and walks
 * it to load or unload them together.
 */
#include "Volatile.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "runtime/lasting.h"

namespace jarn {
namespace graphics {

namespace {
// Every live volatile object, in order of construction.
struct Registry {
    std::mutex lock;
    std::vector<Volatile*> objects;
};

Registry& registry() { return lasting<Registry>(); }
} // namespace

Volatile::Volatile() {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.objects.push_back(this);
}

Volatile::~Volatile() {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    // Closes the gap and keeps the others in order.
    r.objects.erase(std::remove(r.objects.begin(), r.objects.end(), this), r.objects.end());
}

bool Volatile::loadAll() {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    // The lock is held and std::mutex is not recursive, so load must not construct or destroy a
    // Volatile. If the second of three fails, the third is not tried and the first is not
    // unloaded.
    for (Volatile* v : r.objects)
        if (!v->load())
            return false;
    return true;
}

void Volatile::unloadAll() {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (Volatile* v : r.objects)
        v->unload();
}

} // namespace graphics
} // namespace jarn
