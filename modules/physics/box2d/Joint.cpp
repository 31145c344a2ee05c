/*
 * Ties the life of an engine joint to its bodies and their World. The constructors retain the
 * bodies and leave joint_ null; a derived constructor then fills its definition and calls
 * createJoint, and the other methods need the joint that this sets. On destruction the engine
 * joint goes first, while the retained bodies still keep the World alive.
 */
#include "Joint.h"

namespace jarn {
namespace physics {
namespace box2d {

namespace {

// Reaches the engine joint's collide-connected flag, which the engine only
// lets its own joints write.
struct CollideFlag : b2Joint {
    // Naming the protected member through the derived struct is allowed and yields a plain b2Joint
    // member pointer, so no CollideFlag object is needed.
    static bool b2Joint::*member() { return &CollideFlag::m_collideConnected; }
};

} // namespace

Joint::Joint(Body* body1, Body* body2) : world_(body1->getWorld()), body1_(body1), body2_(body2), joint_(nullptr) {
    body1_->retain();
    body2_->retain();
}

Joint::Joint(Body* body) : world_(body->getWorld()), body1_(body), body2_(nullptr), joint_(nullptr) {
    body1_->retain();
}

Joint::~Joint() {
    destroyJoint();
    if (body1_)
        body1_->release();
    if (body2_)
        body2_->release();
}

b2Joint* Joint::createJoint(const b2JointDef& def) {
    auto hold = world_->change();
    joint_ = world_->engine()->CreateJoint(&def);
    return joint_;
}

void Joint::destroyJoint() {
    // A second call does nothing: GearJoint's destructor calls this early, and the base destructor
    // then finds joint_ null. A halted World gets no DestroyJoint call.
    if (joint_) {
        auto hold = world_->lock();
        if (!world_->isHalted())
            world_->engine()->DestroyJoint(joint_);
    }
    joint_ = nullptr;
}

Joint::Type Joint::getType() const {
    switch (joint_->GetType()) {
    case e_distanceJoint:
        return JOINT_DISTANCE;
    case e_revoluteJoint:
        return JOINT_REVOLUTE;
    case e_prismaticJoint:
        return JOINT_PRISMATIC;
    case e_mouseJoint:
        return JOINT_MOUSE;
    case e_pulleyJoint:
        return JOINT_PULLEY;
    case e_gearJoint:
        return JOINT_GEAR;
    default:
        return JOINT_INVALID;
    }
}

void Joint::getAnchors(b2Vec2& anchor1, b2Vec2& anchor2) const {
    anchor1 = world_->toPixels(joint_->GetAnchorA());
    anchor2 = world_->toPixels(joint_->GetAnchorB());
}

// The engine stores impulses and multiplies them by the inverse step time: an impulse of 0.5 at 60
// steps a second is a force of 30.
b2Vec2 Joint::getReactionForce() const { return joint_->GetReactionForce(world_->invDt()); }
float Joint::getReactionTorque() const { return joint_->GetReactionTorque(world_->invDt()); }

void Joint::setCollideConnected(bool collide) { joint_->*CollideFlag::member() = collide; }

} // namespace box2d
} // namespace physics
} // namespace jarn
