/*
 * Wraps one engine body, converting lengths between pixels and meters on the way in and out. The
 * mass, centre and inertia kept here are the authority: whenever shapes come or go or a mass
 * setter runs, applyMass writes them over what the engine worked out. Damping is likewise kept as
 * the script gave it and translated for the step length. Changes are made under a hold on the
 * World, and the World is retained from the end of construction until the destructor has let go of
 * the engine body.
 */
#include "Body.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Shape.h"
#include "runtime/Exception.h"

namespace jarn {
namespace physics {
namespace box2d {

const char* const tooHeavy = "Mass is too large.";

Body::Body(World* world, float x, float y, float mass, float inertia)
    : world_(world), body_(nullptr), mass_(mass), center_(0.0f, 0.0f), inertia_(inertia) {
    b2BodyDef def;
    def.type = mass > 0.0f ? b2_dynamicBody : b2_staticBody;
    def.position = world_->toMeters(b2Vec2(x, y));
    // The World finds the Body from its engine body to set its damping.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    auto hold = world_->change();
    body_ = world_->engine()->CreateBody(&def);
    // A constructor that throws never runs its destructor, so the engine body, which points back
    // to this object, has to be destroyed here.
    try {
        applyMass();
        world_->checkRange(body_);
    } catch (...) {
        world_->engine()->DestroyBody(body_);
        throw;
    }
    // Retained last, so a failed construction leaves no reference behind.
    world_->retain();
}

Body::~Body() {
    {
        // The inner scope drops the lock before release below, which may let go of the last
        // reference to the World.
        auto hold = world_->lock();
        if (!world_->isHalted())
            world_->engine()->DestroyBody(body_);
    }
    body_ = nullptr;
    world_->release();
}

float Body::getX() const { return world_->toPixels(body_->GetPosition().x); }
float Body::getY() const { return world_->toPixels(body_->GetPosition().y); }
b2Vec2 Body::getPosition() const { return world_->toPixels(body_->GetPosition()); }
b2Vec2 Body::getLinearVelocity() const { return world_->toPixels(body_->GetLinearVelocity()); }
// Uses the stored centre, not the engine's: applyMass returns early for a static body, so the
// engine never receives center_ then.
b2Vec2 Body::getWorldCenter() const { return world_->toPixels(body_->GetWorldPoint(center_)); }
b2Vec2 Body::getLocalCenter() const { return world_->toPixels(center_); }

bool Body::isSleeping() const { return body_->GetType() != b2_staticBody && !body_->IsAwake(); }

b2Vec2 Body::convert(b2Vec2 (b2Body::*engine)(const b2Vec2&) const, b2Vec2 pixels) const {
    // Points and vectors share the same scale, so one path serves both; the engine member passed
    // in decides whether the body's position counts.
    return world_->toPixels((body_->*engine)(world_->toMeters(pixels)));
}

b2Vec2 Body::getWorldPoint(b2Vec2 local) const { return convert(&b2Body::GetWorldPoint, local); }
b2Vec2 Body::getWorldVector(b2Vec2 local) const { return convert(&b2Body::GetWorldVector, local); }
b2Vec2 Body::getLocalPoint(b2Vec2 world) const { return convert(&b2Body::GetLocalPoint, world); }
b2Vec2 Body::getLocalVector(b2Vec2 world) const { return convert(&b2Body::GetLocalVector, world); }
b2Vec2 Body::getLinearVelocityFromWorldPoint(b2Vec2 world) const {
    return convert(&b2Body::GetLinearVelocityFromWorldPoint, world);
}
b2Vec2 Body::getLinearVelocityFromLocalPoint(b2Vec2 local) const {
    return convert(&b2Body::GetLinearVelocityFromLocalPoint, local);
}

void Body::moveTo(b2Vec2 meters, float angle) {
    auto hold = world_->change();
    // Checked under the hold, so the body cannot be frozen by another holder between the test and
    // the move.
    if (isFrozen())
        return;
    body_->SetTransform(meters, angle);
    world_->checkRange(body_);
}

// The untouched coordinate goes to pixels and back, like the new one.
void Body::setX(float x) { moveTo(world_->toMeters(b2Vec2(x, getY())), body_->GetAngle()); }
void Body::setY(float y) { moveTo(world_->toMeters(b2Vec2(getX(), y)), body_->GetAngle()); }
void Body::setPosition(float x, float y) { moveTo(world_->toMeters(b2Vec2(x, y)), body_->GetAngle()); }
// The position stays in meters here, with no trip through pixels.
void Body::setAngle(float angle) { moveTo(body_->GetPosition(), angle); }

void Body::setLinearVelocity(float x, float y) {
    auto hold = world_->lock();
    body_->SetLinearVelocity(world_->toMeters(b2Vec2(x, y)));
}

void Body::setAngularVelocity(float w) {
    auto hold = world_->lock();
    body_->SetAngularVelocity(w);
}

// Sums the fixtures' masses, weights their centres by mass and adds their inertias about the body
// origin. Masses 1 at x = 0 and 3 at x = 4 give mass 4 and a centre at 12 / 4 = 3. Without mass
// the body becomes static in applyMass.
void Body::setMassFromShapes() {
    auto hold = world_->change();
    float mass = 0.0f;
    float inertia = 0.0f;
    b2Vec2 center(0.0f, 0.0f);
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData data = Shape::massOf(f);
        mass += data.mass;
        center += data.mass * data.center;
        inertia += data.I;
    }
    if (mass > 0.0f)
        center *= 1.0f / mass;
    if (inertia > 0.0f && !fixedRotation_) {
        // About the centre of mass rather than the body origin.
        inertia -= mass * b2Dot(center, center);
        // Written as a negation so that NaN becomes 0 along with zero and negative results.
        if (!(inertia > 0.0f))
            inertia = 0.0f;
    } else {
        inertia = 0.0f;
    }
    // An infinite mass or inertia would spread NaN to whatever the body
    // touches.
    if (!std::isfinite(mass) || !std::isfinite(inertia) || !center.IsValid())
        throw Exception("%s", tooHeavy);
    // The fields change only after the checks, so a refusal leaves the previous mass, centre and
    // inertia in place.
    mass_ = mass;
    center_ = center;
    inertia_ = inertia;
    applyMass();
}

void Body::setMass(float x, float y, float mass, float inertia) {
    auto hold = world_->change();
    // The values are kept even when the mass makes the body static; only the centre is converted,
    // and the inertia is taken about that centre.
    mass_ = mass;
    center_ = world_->toMeters(b2Vec2(x, y));
    inertia_ = fixedRotation_ ? 0.0f : inertia;
    applyMass();
}

void Body::setInertia(float inertia) {
    auto hold = world_->change();
    inertia_ = fixedRotation_ ? 0.0f : inertia;
    applyMass();
}

void Body::applyMass() {
    // createFixture and destroyFixture already hold this lock when they call here, so it must nest
    // within a thread.
    auto hold = world_->lock();
    bool dynamic = mass_ > 0.0f;
    b2BodyType type = dynamic ? b2_dynamicBody : b2_staticBody;
    // The engine ends the body's contacts here.
    if (body_->GetType() != type)
        body_->SetType(type);
    if (!dynamic)
        return;
    b2MassData data;
    data.mass = mass_;
    data.center = center_;
    // Zero inertia is what stops the body from turning: fixedRotation_ itself is never handed to
    // the engine.
    data.I = 0.0f;
    if (inertia_ > 0.0f && !fixedRotation_) {
        // The engine takes the inertia about the body origin and shifts it
        // back to the centre; a result that rounds to nothing means none.
        data.I = inertia_ + mass_ * b2Dot(center_, center_);
        // Repeats the engine's own subtraction, which must leave a positive value. With inertia 1,
        // mass 1000000 and a centre 10 meters out, the float sum rounds to 100000000 and the
        // subtraction gives 0.
        if (!(data.I - data.mass * b2Dot(data.center, data.center) > 0.0f))
            data.I = 0.0f;
    }
    // Must follow SetType, which makes the engine recompute the mass from the fixtures.
    body_->SetMassData(&data);
}

void Body::applyForce(float fx, float fy) {
    auto hold = world_->lock();
    body_->ApplyForceToCenter(b2Vec2(fx, fy), true);
}
void Body::applyForce(float fx, float fy, float x, float y) {
    auto hold = world_->lock();
    body_->ApplyForce(b2Vec2(fx, fy), world_->toMeters(b2Vec2(x, y)), true);
}
void Body::applyImpulse(float jx, float jy) {
    auto hold = world_->lock();
    body_->ApplyLinearImpulseToCenter(b2Vec2(jx, jy), true);
}
void Body::applyImpulse(float jx, float jy, float x, float y) {
    auto hold = world_->lock();
    body_->ApplyLinearImpulse(b2Vec2(jx, jy), world_->toMeters(b2Vec2(x, y)), true);
}
void Body::applyTorque(float t) {
    auto hold = world_->lock();
    body_->ApplyTorque(t, true);
}
void Body::setBullet(bool bullet) {
    auto hold = world_->lock();
    body_->SetBullet(bullet);
}
void Body::setAllowSleeping(bool allow) {
    auto hold = world_->lock();
    body_->SetSleepingAllowed(allow);
}
void Body::putToSleep() {
    auto hold = world_->lock();
    body_->SetAwake(false);
}
void Body::wakeUp() {
    auto hold = world_->lock();
    body_->SetAwake(true);
}

namespace {

// The engine damping d' whose rule, v / (1 + dt x d'), scales like
// 1 - dt x d held between 0 and 1.
float engineDamping(float d, float dt) {
    // No step length yet, or a damping that is zero, negative or NaN, means no damping; the test
    // also keeps NaN from the engine.
    if (!(dt > 0.0f) || !(d > 0.0f))
        return 0.0f;
    // (1 / scale - 1) / dt, without the cancellation.
    float scale = std::max(0.0f, 1.0f - dt * d);
    // For d = 2 and dt = 0.1 the scale is 0.8 and the result 2.5, and the engine's 1 / (1 + 0.1 x
    // 2.5) is 0.8 again. Once dt x d reaches 1, infinity makes the engine's factor 0 and stops the
    // motion.
    return scale > 0.0f ? d / scale : INFINITY;
}

} // namespace

void Body::setLinearDamping(float d) {
    auto hold = world_->lock();
    // The script's value is kept because the engine's depends on dt: the getter answers it, and
    // applyDamping translates it again for another step length.
    linearDamping_ = d;
    body_->SetLinearDamping(engineDamping(d, world_->lastDt()));
}

void Body::setAngularDamping(float d) {
    auto hold = world_->lock();
    angularDamping_ = d;
    body_->SetAngularDamping(engineDamping(d, world_->lastDt()));
}

// Takes no lock of its own, so the caller must hold the World's.
void Body::applyDamping(float dt) {
    body_->SetLinearDamping(engineDamping(linearDamping_, dt));
    body_->SetAngularDamping(engineDamping(angularDamping_, dt));
}

b2Fixture* Body::createFixture(const b2FixtureDef& def) {
    auto hold = world_->lock();
    b2Fixture* fixture = body_->CreateFixture(&def);
    // Creating a fixture with density makes the engine recompute the body's mass, so the set one
    // is put back.
    applyMass();
    world_->checkRange(body_);
    return fixture;
}

void Body::destroyFixture(b2Fixture* fixture) {
    auto hold = world_->lock();
    if (world_->isHalted())
        return;
    body_->DestroyFixture(fixture);
    // A spent world takes no more steps: its bodies' masses no longer matter.
    if (world_->isSpent())
        return;
    try {
        // Destroying a fixture also resets the engine's mass, hence the same repair as in
        // createFixture.
        applyMass();
    } catch (const std::bad_alloc&) {
        // The world is spent now; a shape goes all the same.
    }
}

} // namespace box2d
} // namespace physics
} // namespace jarn
