#include "PrismaticJoint.h"

namespace jarn {
namespace physics {
namespace box2d {

PrismaticJoint::PrismaticJoint(Body* body1, Body* body2, float x, float y, float ax, float ay)
    : Joint(body1, body2) {
    b2PrismaticJointDef def;
    def.Initialize(body1->engine(), body2->engine(), world_->toMeters(b2Vec2(x, y)), b2Vec2(ax, ay));
    def.collideConnected = false;
    def.enableMotor = false;
    def.maxMotorForce = 0.0f;
    def.motorSpeed = 0.0f;
    def.enableLimit = true;
    def.lowerTranslation = 0.0f;
    def.upperTranslation = 100.0f;
    prismaticJoint_ = static_cast<b2PrismaticJoint*>(createJoint(def));
}

float PrismaticJoint::getJointTranslation() const { return world_->toPixels(prismaticJoint_->GetJointTranslation()); }
float PrismaticJoint::getJointSpeed() const { return world_->toPixels(prismaticJoint_->GetJointSpeed()); }

bool PrismaticJoint::setLimitsInMeters(float lower, float upper) {
    if (!(lower <= upper))
        return false;
    keepAsleep([&] { prismaticJoint_->SetLimits(lower, upper); });
    return true;
}

bool PrismaticJoint::setLowerLimit(float lower) {
    return setLimitsInMeters(world_->toMeters(lower), prismaticJoint_->GetUpperLimit());
}
bool PrismaticJoint::setUpperLimit(float upper) {
    return setLimitsInMeters(prismaticJoint_->GetLowerLimit(), world_->toMeters(upper));
}
bool PrismaticJoint::setLimits(float lower, float upper) {
    return setLimitsInMeters(world_->toMeters(lower), world_->toMeters(upper));
}
float PrismaticJoint::getLowerLimit() const { return world_->toPixels(prismaticJoint_->GetLowerLimit()); }
float PrismaticJoint::getUpperLimit() const { return world_->toPixels(prismaticJoint_->GetUpperLimit()); }

} // namespace box2d
} // namespace physics
} // namespace jarn
