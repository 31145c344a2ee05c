/*
 * Ties a body to the World's ground with a soft engine joint whose target can be moved. The ground
 * is the engine's first body, while the base class retains just the pulled one.
 */
#include "MouseJoint.h"

namespace jarn {
namespace physics {
namespace box2d {

MouseJoint::MouseJoint(Body* body, float x, float y) : Joint(body) {
    b2MouseJointDef def;
    def.bodyA = world_->ground();
    def.bodyB = body->engine();
    // The first target also fixes the point of the body that is pulled.
    def.target = world_->toMeters(b2Vec2(x, y));
    def.maxForce = 1000.0f * body->getMass();
    b2LinearStiffness(def.stiffness, def.damping, 5.0f, 0.7f, def.bodyA, def.bodyB);
    mouseJoint_ = static_cast<b2MouseJoint*>(createJoint(def));
}

void MouseJoint::setTarget(float x, float y) {
    auto hold = world_->lock();
    mouseJoint_->SetTarget(world_->toMeters(b2Vec2(x, y)));
}
b2Vec2 MouseJoint::getTarget() const { return world_->toPixels(mouseJoint_->GetTarget()); }

} // namespace box2d
} // namespace physics
} // namespace jarn
