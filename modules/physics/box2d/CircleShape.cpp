/*
 * Builds a circle fixture from a pixel definition and keeps its radius and centre in meters, so
 * the getters only convert back.
 */
#include "CircleShape.h"

namespace jarn {
namespace physics {
namespace box2d {

CircleShape::CircleShape(Body* body, const CircleDef& def) : Shape(body) {
    World* world = body->getWorld();
    local_ = world->toMeters(def.position);
    radius_ = world->toMeters(def.radius);
    b2CircleShape outline;
    outline.m_p = local_;
    outline.m_radius = radius_;
    // Last, once the outline is complete.
    attach(def, outline);
}

const char* CircleShape::check(const World* world, const CircleDef& def) {
    float radius = world->toMeters(def.radius);
    // The negated test refuses NaN as well as zero and negative radii.
    if (!(radius > 0.0f))
        return "Circle radius must be positive.";
    // Limits are compared in meters, after conversion.
    if (radius > World::largest || !World::inReach(world->toMeters(def.position)))
        return tooLarge;
    return nullptr;
}

float CircleShape::getRadius() const { return body_->getWorld()->toPixels(radius_); }
b2Vec2 CircleShape::getLocalCenter() const { return body_->getWorld()->toPixels(local_); }
b2Vec2 CircleShape::getWorldCenter() const {
    // The body's transform rotates the local centre, then adds the body's position.
    return body_->getWorld()->toPixels(b2Mul(body_->engine()->GetTransform(), local_));
}

} // namespace box2d
} // namespace physics
} // namespace jarn
