#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace jarn {

// A fixed-size two-way map between short names and the values of an
// enumeration: every enumeration scripts see goes through one. Names are not
// copied; the map points into its constant table of entries.
template <typename T, unsigned N>
class NameMap {
public:
    struct Entry {
        const char* name;
        T value;
    };

    NameMap(const Entry* entries, unsigned count) {
        for (unsigned i = 0; i < 2 * N; ++i)
            slots_[i] = Slot{nullptr, T(), false};
        for (unsigned i = 0; i < N; ++i)
            reverse_[i] = nullptr;
        for (unsigned i = 0; i < count; ++i)
            add(entries[i]);
    }

    template <unsigned K>
    explicit NameMap(const Entry (&entries)[K]) : NameMap(entries, K) {}

    // Exact byte comparison over every slot; the hash is only for placing.
    bool find(const char* name, T& out) const {
        if (!name)
            return false;
        for (unsigned i = 0; i < 2 * N; ++i) {
            if (slots_[i].set && strcmp(slots_[i].key, name) == 0) {
                out = slots_[i].value;
                return true;
            }
        }
        return false;
    }

    bool find(T value, const char*& out) const {
        uint32_t index = static_cast<uint32_t>(value);
        if (index >= N || !reverse_[index])
            return false;
        out = reverse_[index];
        return true;
    }

private:
    struct Slot {
        const char* key;
        T value;
        bool set;
    };

    static uint32_t hash(const char* name) {
        uint32_t h = 5381;
        for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c; ++c)
            h = h * 33 + *c;
        return h;
    }

    void add(const Entry& e) {
        uint32_t h = hash(e.name);
        for (unsigned i = 0; i < 2 * N; ++i) {
            Slot& s = slots_[(h + i) % (2 * N)];
            if (!s.set) {
                s = Slot{e.name, e.value, true};
                break;
            }
        }
        uint32_t index = static_cast<uint32_t>(e.value);
        if (index < N)
            reverse_[index] = e.name;
        else
            printf("\nConstant %s out of bounds with %i!\n", e.name, static_cast<int>(e.value));
    }

    Slot slots_[2 * N];
    const char* reverse_[N];
};

// A fixed-size two-way map between one of our enumerations and the platform
// library's numbering of the same thing. Values of N or more are simply
// missing from that direction.
template <typename T, typename U, unsigned N>
class ValueMap {
public:
    struct Entry {
        T t;
        U u;
    };

    ValueMap(const Entry* entries, unsigned count) {
        for (unsigned i = 0; i < count; ++i) {
            put(byT_, entries[i].t, entries[i].u);
            put(byU_, entries[i].u, entries[i].t);
        }
    }

    template <unsigned K>
    explicit ValueMap(const Entry (&entries)[K]) : ValueMap(entries, K) {}

    bool find(T t, U& out) const { return get(byT_, t, out); }
    bool find(U u, T& out) const { return get(byU_, u, out); }

private:
    // One direction: the value of each key below N, and whether it is set.
    template <typename V>
    struct Slot {
        V value{};
        bool set = false;
    };

    template <typename K, typename V>
    static void put(Slot<V> (&slots)[N], K key, V value) {
        uint32_t index = static_cast<uint32_t>(key);
        if (index < N)
            slots[index] = Slot<V>{value, true};
    }

    template <typename K, typename V>
    static bool get(const Slot<V> (&slots)[N], K key, V& out) {
        uint32_t index = static_cast<uint32_t>(key);
        if (index >= N || !slots[index].set)
            return false;
        out = slots[index].value;
        return true;
    }

    Slot<U> byT_[N];
    Slot<T> byU_[N];
};

} // namespace jarn
