#include "PolygonShape.h"

#include <algorithm>

namespace jarn {
namespace physics {
namespace box2d {

namespace {

// Vertices closer than this are merged by the engine.
const float weldDistance = 0.5f * b2_linearSlop;
// Outlines of less area (square meters) are refused as degenerate.
const double minimumArea = 1e-6;

void toMeters(const World* world, const PolygonDef& def, b2Vec2* out) {
    for (int32_t i = 0; i < def.count; ++i)
        out[i] = world->toMeters(def.vertices[i]);
}

} // namespace

bool PolygonShape::isValid(const World* world, const PolygonDef& def) {
    if (def.count < 3 || def.count > b2_maxPolygonVertices)
        return false;
    b2Vec2 v[b2_maxPolygonVertices];
    toMeters(world, def, v);
    double area = 0.0;
    for (int32_t i = 0; i < def.count; ++i) {
        if (!v[i].IsValid())
            return false;
        for (int32_t j = i + 1; j < def.count; ++j)
            if (!(b2DistanceSquared(v[i], v[j]) >= weldDistance * weldDistance))
                return false;
        const b2Vec2& a = v[i];
        const b2Vec2& b = v[(i + 1) % def.count];
        area += 0.5 * (static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y);
    }
    return std::fabs(area) > minimumArea;
}

PolygonShape::PolygonShape(Body* body, const PolygonDef& def) : Shape(body) {
    b2Vec2 v[b2_maxPolygonVertices];
    toMeters(body->getWorld(), def, v);
    b2PolygonShape outline;
    outline.Set(v, def.count);
    // The engine orders the outline from a corner of its own choosing; turn
    // it so that it starts at the definition's first vertex again.
    int32_t n = outline.m_count;
    for (int32_t start = 0; start < n; ++start) {
        if (outline.m_vertices[start] == v[0]) {
            std::rotate(outline.m_vertices, outline.m_vertices + start, outline.m_vertices + n);
            std::rotate(outline.m_normals, outline.m_normals + start, outline.m_normals + n);
            break;
        }
    }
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
