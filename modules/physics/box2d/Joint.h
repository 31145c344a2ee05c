#pragma once

#include <box2d/box2d.h>

#include "Body.h"
#include "modules/physics/Joint.h"

namespace jarn {
namespace physics {
namespace box2d {

// A joint between bodies: one engine joint, which lives exactly as long as
// the joint object. A joint keeps its bodies (and through them its World)
// alive, never the reverse. Forces and torques are those of the last step.
class Joint : public physics::Joint {
public:
    ~Joint() override;

    Type getType() const override;
    // Both anchors in world coordinates, pixels.
    void getAnchors(b2Vec2& anchor1, b2Vec2& anchor2) const;
    b2Vec2 getReactionForce() const;
    float getReactionTorque() const;
    // Whether the two bodies collide with each other; contacts already made
    // are kept until they end.
    void setCollideConnected(bool collide);
    bool getCollideConnected() const { return joint_->GetCollideConnected(); }

    b2Joint* engine() const { return joint_; }
    Body* getBody1() const { return body1_; }
    Body* getBody2() const { return body2_; }

protected:
    // Two distinct bodies of one World (the factories check this).
    Joint(Body* body1, Body* body2);
    // One body, held against the World's ground.
    explicit Joint(Body* body);

    b2Joint* createJoint(const b2JointDef& def);
    void destroyJoint();

    // Makes a change to a motor or to limits, holding the World's lock. The
    // engine would wake both bodies as well; only the setting changes, and
    // a body asleep stays so.
    template <typename Change>
    void keepAsleep(Change change) {
        auto hold = world_->lock();
        b2Body* a = joint_->GetBodyA();
        b2Body* b = joint_->GetBodyB();
        bool asleepA = !a->IsAwake(), asleepB = !b->IsAwake();
        change();
        if (asleepA)
            a->SetAwake(false);
        if (asleepB)
            b->SetAwake(false);
    }

    World* world_;
    Body* body1_;
    Body* body2_;
    b2Joint* joint_;
};

} // namespace box2d
} // namespace physics
} // namespace jarn
