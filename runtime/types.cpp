/*
 * Pairs each type identity with its name, leaving out the reserved id 17, and hands the pairs out
 * as one shared map through typeNames(). The table is private to this file, so lookups elsewhere
 * go through that function.
 */
#include "types.h"

namespace jarn {

namespace {
// Case tells some names apart: "Image" is the drawable type IMAGE_ID, while "image" is the module
// IMAGE_MODULE_ID. A type added to TypeId needs its own row here to be found by name.
const TypeNameMapType::Entry typeEntries[] = {
    {"Invalid", INVALID_ID},
    {"Object", OBJECT_ID},
    {"Data", DATA_ID},
    {"Module", MODULE_ID},
    {"File", FILE_ID},
    {"FileData", FILE_DATA_ID},
    {"FontData", FONT_DATA_ID},
    {"GlyphData", GLYPH_DATA_ID},
    {"Rasterizer", RASTERIZER_ID},
    {"Drawable", DRAWABLE_ID},
    {"Image", IMAGE_ID},
    {"Quad", QUAD_ID},
    {"Glyph", GLYPH_ID},
    {"Font", FONT_ID},
    {"ParticleSystem", PARTICLE_SYSTEM_ID},
    {"SpriteBatch", SPRITE_BATCH_ID},
    {"VertexBuffer", VERTEX_BUFFER_ID},
    {"ImageData", IMAGE_DATA_ID},
    {"EncodedImageData", ENCODED_IMAGE_DATA_ID},
    {"Source", SOURCE_ID},
    {"SoundData", SOUND_DATA_ID},
    {"Decoder", DECODER_ID},
    {"World", WORLD_ID},
    {"Contact", CONTACT_ID},
    {"Body", BODY_ID},
    {"Shape", SHAPE_ID},
    {"CircleShape", CIRCLE_SHAPE_ID},
    {"PolygonShape", POLYGON_SHAPE_ID},
    {"Joint", JOINT_ID},
    {"MouseJoint", MOUSE_JOINT_ID},
    {"DistanceJoint", DISTANCE_JOINT_ID},
    {"PrismaticJoint", PRISMATIC_JOINT_ID},
    {"RevoluteJoint", REVOLUTE_JOINT_ID},
    {"PulleyJoint", PULLEY_JOINT_ID},
    {"GearJoint", GEAR_JOINT_ID},
    {"Thread", THREAD_ID},
    {"filesystem", FILESYSTEM_MODULE_ID},
    {"image", IMAGE_MODULE_ID},
    {"sound", SOUND_MODULE_ID},
};

} // namespace

// Built once on first use (thread-safe), read-only after.
const TypeNameMapType& typeNames() {
    // The map lives until the program exits, so callers may keep the reference.
    static const TypeNameMapType map(typeEntries);
    return map;
}

} // namespace jarn
