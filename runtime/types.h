/*
 * Numbers the object types and gives each one a constant bit set made of its own bit and its
 * ancestors' bits, so that testing for a type is a mask comparison instead of a walk up a
 * hierarchy. typeBit turns an id into a single bit, the constants ending in _T join that bit to
 * the parent's set, and TYPE_BITS finds the set again from the id. The enum, the constants and
 * TYPE_BITS have to change together: a parent needs a smaller id than its children, and the rows
 * follow the ids. The static_asserts check samples of both rules.
 */
#pragma once

#include <cstdint>

#include "NameMap.h"

namespace jarn {

// The type identities of every object scripts can hold.
enum TypeId : int32_t {
    INVALID_ID = 0,
    OBJECT_ID,
    DATA_ID,
    MODULE_ID,
    FILE_ID,
    FILE_DATA_ID,
    FONT_DATA_ID,
    GLYPH_DATA_ID,
    RASTERIZER_ID,
    DRAWABLE_ID,
    IMAGE_ID,
    QUAD_ID,
    GLYPH_ID,
    FONT_ID,
    PARTICLE_SYSTEM_ID,
    SPRITE_BATCH_ID,
    VERTEX_BUFFER_ID,
    RESERVED_17_ID, // has no name, nothing carries it
    IMAGE_DATA_ID,
    ENCODED_IMAGE_DATA_ID,
    SOURCE_ID,
    SOUND_DATA_ID,
    DECODER_ID,
    WORLD_ID,
    CONTACT_ID,
    BODY_ID,
    SHAPE_ID,
    CIRCLE_SHAPE_ID,
    POLYGON_SHAPE_ID,
    JOINT_ID,
    MOUSE_JOINT_ID,
    DISTANCE_JOINT_ID,
    PRISMATIC_JOINT_ID,
    REVOLUTE_JOINT_ID,
    PULLEY_JOINT_ID,
    GEAR_JOINT_ID,
    THREAD_ID,
    FILESYSTEM_MODULE_ID,
    IMAGE_MODULE_ID,
    SOUND_MODULE_ID,
    // One past the last id, now 40; it sizes TYPE_BITS and the name map. The two words of TypeBits
    // have room for ids up to 63.
    TYPE_ID_COUNT
};

// A set of TypeIds in two words, ids 0-31 in `low`, 32-39 in `high`.
struct TypeBits {
    uint32_t low;
    uint32_t high;

    // True when every bit of `wanted` is set here.
    constexpr bool includes(TypeBits wanted) const {
        // Both words must match, as a type and its ancestors may lie in different ones:
        // GEAR_JOINT_T has bit 3 of high for id 35 and bits 29 and 1 of low, so it includes
        // JOINT_T, but not the other way round. An empty `wanted` is always included.
        return (low & wanted.low) == wanted.low && (high & wanted.high) == wanted.high;
    }
    constexpr bool has(TypeId id) const {
        // The id must lie in 0 to 63, since a shift by a negative count or by 32 or more is
        // undefined.
        return id < 32 ? (low >> id) & 1u : (high >> (id - 32)) & 1u;
    }
    constexpr bool operator==(TypeBits o) const { return low == o.low && high == o.high; }
    // The most derived type in the set. Every type's id is greater than
    // its ancestors' ids, so it is the highest bit set; INVALID_ID for none.
    constexpr TypeId mostDerived() const {
        // The zero tests come first because __builtin_clz(0) is undefined. In SOUND_MODULE_T the
        // highest bit of high is 7, so clz is 24 and 63 - 24 gives id 39.
        return high ? TypeId(63 - __builtin_clz(high)) : low ? TypeId(31 - __builtin_clz(low)) : TypeId(0);
    }
};

constexpr TypeBits typeBit(TypeId id) {
    // The 1 is unsigned so that id 31 can take the top bit of low; id 32 is the first in high, as
    // bit 0.
    return id < 32 ? TypeBits{1u << id, 0} : TypeBits{0, 1u << (id - 32)};
}
constexpr TypeBits operator|(TypeBits a, TypeBits b) { return {a.low | b.low, a.high | b.high}; }

// Each constant holds its own bit and all of its ancestors' bits.
constexpr TypeBits INVALID_T = typeBit(INVALID_ID);
constexpr TypeBits OBJECT_T = typeBit(OBJECT_ID);
// Naming the parent's constant brings in the whole chain: FILE_DATA_T takes DATA_T, which already
// holds OBJECT_T, giving bits 5, 2 and 1. A parent therefore has to be defined above its children.
constexpr TypeBits DATA_T = typeBit(DATA_ID) | OBJECT_T;
constexpr TypeBits MODULE_T = typeBit(MODULE_ID) | OBJECT_T;
constexpr TypeBits FILE_T = typeBit(FILE_ID) | OBJECT_T;
constexpr TypeBits FILE_DATA_T = typeBit(FILE_DATA_ID) | DATA_T;
constexpr TypeBits FONT_DATA_T = typeBit(FONT_DATA_ID) | DATA_T;
constexpr TypeBits GLYPH_DATA_T = typeBit(GLYPH_DATA_ID) | DATA_T;
constexpr TypeBits RASTERIZER_T = typeBit(RASTERIZER_ID) | OBJECT_T;
constexpr TypeBits DRAWABLE_T = typeBit(DRAWABLE_ID) | OBJECT_T;
constexpr TypeBits IMAGE_T = typeBit(IMAGE_ID) | DRAWABLE_T;
constexpr TypeBits QUAD_T = typeBit(QUAD_ID) | OBJECT_T;
constexpr TypeBits GLYPH_T = typeBit(GLYPH_ID) | DRAWABLE_T;
constexpr TypeBits FONT_T = typeBit(FONT_ID) | OBJECT_T;
constexpr TypeBits PARTICLE_SYSTEM_T = typeBit(PARTICLE_SYSTEM_ID) | DRAWABLE_T;
constexpr TypeBits SPRITE_BATCH_T = typeBit(SPRITE_BATCH_ID) | DRAWABLE_T;
constexpr TypeBits VERTEX_BUFFER_T = typeBit(VERTEX_BUFFER_ID) | DRAWABLE_T;
// TYPE_BITS needs a row at index 17 to keep the later rows on their ids.
constexpr TypeBits RESERVED_17_T = typeBit(RESERVED_17_ID) | DRAWABLE_T;
constexpr TypeBits IMAGE_DATA_T = typeBit(IMAGE_DATA_ID) | DATA_T;
constexpr TypeBits ENCODED_IMAGE_DATA_T = typeBit(ENCODED_IMAGE_DATA_ID) | DATA_T;
constexpr TypeBits SOURCE_T = typeBit(SOURCE_ID) | OBJECT_T;
constexpr TypeBits SOUND_DATA_T = typeBit(SOUND_DATA_ID) | DATA_T;
constexpr TypeBits DECODER_T = typeBit(DECODER_ID) | OBJECT_T;
constexpr TypeBits WORLD_T = typeBit(WORLD_ID) | OBJECT_T;
constexpr TypeBits CONTACT_T = typeBit(CONTACT_ID) | OBJECT_T;
constexpr TypeBits BODY_T = typeBit(BODY_ID) | OBJECT_T;
constexpr TypeBits SHAPE_T = typeBit(SHAPE_ID) | OBJECT_T;
constexpr TypeBits CIRCLE_SHAPE_T = typeBit(CIRCLE_SHAPE_ID) | SHAPE_T;
constexpr TypeBits POLYGON_SHAPE_T = typeBit(POLYGON_SHAPE_ID) | SHAPE_T;
constexpr TypeBits JOINT_T = typeBit(JOINT_ID) | OBJECT_T;
constexpr TypeBits MOUSE_JOINT_T = typeBit(MOUSE_JOINT_ID) | JOINT_T;
constexpr TypeBits DISTANCE_JOINT_T = typeBit(DISTANCE_JOINT_ID) | JOINT_T;
constexpr TypeBits PRISMATIC_JOINT_T = typeBit(PRISMATIC_JOINT_ID) | JOINT_T;
constexpr TypeBits REVOLUTE_JOINT_T = typeBit(REVOLUTE_JOINT_ID) | JOINT_T;
constexpr TypeBits PULLEY_JOINT_T = typeBit(PULLEY_JOINT_ID) | JOINT_T;
constexpr TypeBits GEAR_JOINT_T = typeBit(GEAR_JOINT_ID) | JOINT_T;
constexpr TypeBits THREAD_T = typeBit(THREAD_ID) | OBJECT_T;
constexpr TypeBits FILESYSTEM_MODULE_T = typeBit(FILESYSTEM_MODULE_ID) | MODULE_T;
constexpr TypeBits IMAGE_MODULE_T = typeBit(IMAGE_MODULE_ID) | MODULE_T;
constexpr TypeBits SOUND_MODULE_T = typeBit(SOUND_MODULE_ID) | MODULE_T;

// The bits of every type identity, in the order of the ids.
constexpr TypeBits TYPE_BITS[TYPE_ID_COUNT] = {
    INVALID_T, OBJECT_T, DATA_T, MODULE_T, FILE_T, FILE_DATA_T, FONT_DATA_T, GLYPH_DATA_T, RASTERIZER_T,
    DRAWABLE_T, IMAGE_T, QUAD_T, GLYPH_T, FONT_T, PARTICLE_SYSTEM_T, SPRITE_BATCH_T, VERTEX_BUFFER_T,
    RESERVED_17_T, IMAGE_DATA_T, ENCODED_IMAGE_DATA_T, SOURCE_T, SOUND_DATA_T, DECODER_T, WORLD_T,
    CONTACT_T, BODY_T, SHAPE_T, CIRCLE_SHAPE_T, POLYGON_SHAPE_T, JOINT_T, MOUSE_JOINT_T, DISTANCE_JOINT_T,
    PRISMATIC_JOINT_T, REVOLUTE_JOINT_T, PULLEY_JOINT_T, GEAR_JOINT_T, THREAD_T, FILESYSTEM_MODULE_T,
    IMAGE_MODULE_T, SOUND_MODULE_T,
};
// Indexes without a range check, so the id must be from 0 up to, but not including, TYPE_ID_COUNT.
constexpr TypeBits typeBitsOf(TypeId id) { return TYPE_BITS[id]; }

static_assert(FILE_DATA_T.mostDerived() == FILE_DATA_ID && IMAGE_T.mostDerived() == IMAGE_ID &&
                  POLYGON_SHAPE_T.mostDerived() == POLYGON_SHAPE_ID && GEAR_JOINT_T.mostDerived() == GEAR_JOINT_ID &&
                  SOUND_MODULE_T.mostDerived() == SOUND_MODULE_ID && OBJECT_T.mostDerived() == OBJECT_ID,
              "a type's id is greater than its ancestors' ids");
// These rows come after the reserved slot, so a row dropped ahead of them shifts them and stops
// the build, instead of giving objects another type's bits.
static_assert(TYPE_BITS[SOUND_MODULE_ID] == SOUND_MODULE_T && TYPE_BITS[THREAD_ID] == THREAD_T &&
                  TYPE_BITS[IMAGE_DATA_ID] == IMAGE_DATA_T,
              "TYPE_BITS is in the order of the ids");

// Type names, both ways; a name not in the map reads as INVALID_ID.
typedef NameMap<TypeId, TYPE_ID_COUNT> TypeNameMapType;
const TypeNameMapType& typeNames();

} // namespace jarn
