#include "PolygonShape.h"

#include <cmath>

namespace jarn {
namespace physics {
namespace box2d {

namespace {


// Vertices closer than this count as one (the engine's own tolerance).
const double weldDistance = 0.5 * b2_linearSlop;
// Outlines of less area (square meters) are refused as degenerate.
const double minimumArea = 1e-6;

double cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// The definition's vertices in meters, counter-clockwise (y up): a clockwise
// triangle is turned around, its first vertex kept first.
void outlineOf(const World* world, const PolygonDef& def, b2Vec2* v) {
    for (int32_t i = 0; i < def.count; ++i)
        v[i] = world->toMeters(def.vertices[i]);
    if (def.count == 3 && cross(v[0], v[1], v[2]) < 0)
        std::swap(v[1], v[2]);
}

} // namespace

const char* const PolygonShape::degenerate = "Polygon degenerated to less than three points.";

// The engine's collision code needs a convex counter-clockwise outline with
// no edge shorter than its tolerance and a real area; it checks none of it
// itself but stops the program when its own arithmetic goes wrong. The
// outline is therefore checked here and handed to the engine ready-made.
const char* PolygonShape::check(const World* world, const PolygonDef& def) {
    if (def.count < 3 || def.count > b2_maxPolygonVertices)
        return degenerate;
    b2Vec2 v[b2_maxPolygonVertices];
    outlineOf(world, def, v);
    for (int32_t i = 0; i < def.count; ++i)
        if (!World::inReach(v[i]))
            return tooLarge;
    double area = 0.0;
    for (int32_t i = 0; i < def.count; ++i) {
        for (int32_t j = i + 1; j < def.count; ++j) {
            double dx = static_cast<double>(v[i].x) - v[j].x, dy = static_cast<double>(v[i].y) - v[j].y;
            if (!(dx * dx + dy * dy >= weldDistance * weldDistance))
                return degenerate;
        }
        const b2Vec2& a = v[i];
        const b2Vec2& b = v[(i + 1) % def.count];
        const b2Vec2& c = v[(i + 2) % def.count];
        if (!(cross(a, b, c) > 0))
            return degenerate;
        area += 0.5 * cross(v[0], a, b);
    }
    return area > minimumArea ? nullptr : degenerate;
}

PolygonShape::PolygonShape(Body* body, const PolygonDef& def) : Shape(body) {
    b2PolygonShape outline;
    outline.m_count = def.count;
    outlineOf(body->getWorld(), def, outline.m_vertices);
    double cx = 0, cy = 0, area = 0;
    const b2Vec2& s = outline.m_vertices[0];
    for (int32_t i = 0; i < def.count; ++i) {
        const b2Vec2& a = outline.m_vertices[i];
        const b2Vec2& b = outline.m_vertices[(i + 1) % def.count];
        b2Vec2 edge = b - a;
        outline.m_normals[i] = b2Cross(edge, 1.0f);
        outline.m_normals[i].Normalize();
        double triangle = 0.5 * cross(s, a, b);
        area += triangle;
        cx += triangle * ((static_cast<double>(a.x) - s.x) + (static_cast<double>(b.x) - s.x)) / 3.0;
        cy += triangle * ((static_cast<double>(a.y) - s.y) + (static_cast<double>(b.y) - s.y)) / 3.0;
    }
    outline.m_centroid.Set(static_cast<float>(cx / area + s.x), static_cast<float>(cy / area + s.y));
    attach(def, outline);
}

int32_t PolygonShape::getPoints(b2Vec2* out) const {
    const b2PolygonShape* outline = static_cast<const b2PolygonShape*>(fixture_->GetShape());
    const b2Transform& xf = body_->engine()->GetTransform();
    World* world = body_->getWorld();
    for (int32_t i = 0; i < outline->m_count; ++i)
        out[i] = world->toPixels(b2Mul(xf, outline->m_vertices[i]));
    return outline->m_count;
}

} // namespace box2d
} // namespace physics
} // namespace jarn
