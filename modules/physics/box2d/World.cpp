#include "World.h"

#include <cmath>
#include <vector>

#include <lua.hpp>

#include "Contact.h"
#include "Shape.h"
#include "runtime/Exception.h"
#include "runtime/bind.h"

namespace jarn {
namespace physics {
namespace box2d {

namespace {

// Engine iterations per step, for velocities and for positions alike.
const int32 iterations = 10;

const char* badMeter = "Meter must be at least 1.";

SharedValue dataOf(b2Fixture* fixture) {
    ShapeUserData* data = reinterpret_cast<ShapeUserData*>(fixture->GetUserData().pointer);
    return data ? data->ref : SharedValue();
}

bool isSensorContact(const b2Contact* contact) {
    return contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
}

} // namespace

World::World(float lx, float ly, float ux, float uy, float gx, float gy, bool sleep, int32_t meter)
    : world_(nullptr), ground_(nullptr), meter_(meter) {
    if (meter < 1)
        throw Exception("%s", badMeter);
    box_.lowerBound = toMeters(b2Vec2(lx, ly));
    box_.upperBound = toMeters(b2Vec2(ux, uy));
    if (!box_.IsValid() || !inReach(box_.lowerBound) || !inReach(box_.upperBound))
        throw Exception("Invalid world box.");
    world_ = new b2World(toMeters(b2Vec2(gx, gy)));
    world_->SetAllowSleeping(sleep);
    world_->SetContactListener(this);
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
}

World::~World() {
    if (world_) {
        world_->SetContactListener(nullptr);
        delete world_;
    }
    for (int q = QUEUE_COUNT - 1; q >= 0; --q)
        queues_[q].callback.reset();
}

bool World::update(lua_State* L, float dt) {
    if (updating_)
        throw Exception("A world cannot be updated from its own contact callback.");
    updating_ = true;
    sensorsBegun_.clear();
    ++steps_;
    world_->Step(dt, iterations, iterations);
    invDt_ = dt > 0.0f ? 1.0f / dt : 0.0f;

    // The engine reports sensors only when they start and stop touching;
    // touching that goes on is reported here, once per step.
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !isSensorContact(c) || sensorsBegun_.count(c))
            continue;
        if (c->GetFixtureA()->GetBody()->IsAwake() || c->GetFixtureB()->GetBody()->IsAwake())
            report(c);
    }
    sensorsBegun_.clear();

    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && b->IsAwake())
            checkRange(b);

    bool ok = true;
    for (int q = ADD; q < QUEUE_COUNT && ok; ++q)
        ok = flush(L, static_cast<Queue>(q));
    if (!ok)
        dropEvents();
    updating_ = false;
    return ok;
}

bool World::flush(lua_State* L, Queue queue) {
    ContactEventQueue& events = queues_[queue];
    // A callback may queue more events here (by destroying a shape); they
    // are delivered in this same flush. The callback is read anew for each.
    for (size_t i = 0; i < events.points.size() && events.callback; ++i) {
        Contact* contact = new Contact(this, events.points[i]);
        pushValue(L, events.callback.get());
        pushValue(L, contact->getData1());
        pushValue(L, contact->getData2());
        bind_push_object(L, "Contact", CONTACT_T, contact, true);
        if (lua_pcall(L, 3, 0, 0) != 0)
            return false;
    }
    events.points.clear();
    return true;
}

void World::dropEvents() {
    for (ContactEventQueue& events : queues_)
        events.points.clear();
}

// The engine wakes every body when sleeping is forbidden; they are put back.
void World::setAllowSleep(bool allow) {
    std::vector<b2Body*> asleep;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && !b->IsAwake())
            asleep.push_back(b);
    world_->SetAllowSleeping(allow);
    for (b2Body* b : asleep)
        b->SetAwake(false);
}

void World::setGravity(float x, float y) { world_->SetGravity(toMeters(b2Vec2(x, y))); }
b2Vec2 World::getGravity() const { return toPixels(world_->GetGravity()); }

void World::setMeter(int32_t meter) {
    if (meter < 1)
        throw Exception("%s", badMeter);
    meter_ = meter;
}

bool World::checkRange(b2Body* body) {
    if (!body->IsEnabled())
        return true;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        b2Vec2 d = b2Max(box.lowerBound - box_.upperBound, box_.lowerBound - box.upperBound);
        if (!(b2Max(d.x, d.y) < 0.0f)) {
            body->SetLinearVelocity(b2Vec2_zero);
            body->SetAngularVelocity(0.0f);
            body->SetEnabled(false);
            return true;
        }
    }
    return false;
}

void World::record(Queue queue, const ContactPoint& point) {
    if (queues_[queue].callback)
        queues_[queue].points.push_back(point);
}

void World::collectPoints(b2Contact* contact, PointSet& out) const {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    b2Body* bodyA = fixtureA->GetBody();
    b2Body* bodyB = fixtureB->GetBody();
    const b2Transform& xfA = bodyA->GetTransform();
    const b2Transform& xfB = bodyB->GetTransform();
    // The engine keeps no points for sensors: work them out the same way.
    b2Manifold manifold;
    if (isSensorContact(contact))
        contact->Evaluate(&manifold, xfA, xfB);
    else
        manifold = *contact->GetManifold();
    b2WorldManifold world;
    world.Initialize(&manifold, xfA, fixtureA->GetShape()->m_radius, xfB, fixtureB->GetShape()->m_radius);

    SharedValue dataA = dataOf(fixtureA);
    SharedValue dataB = dataOf(fixtureB);
    out.count = manifold.pointCount;
    for (int32 i = 0; i < manifold.pointCount; ++i) {
        ContactPoint& p = out.points[i];
        p.data1 = dataA;
        p.data2 = dataB;
        p.position = world.points[i];
        p.velocity =
            bodyB->GetLinearVelocityFromWorldPoint(p.position) - bodyA->GetLinearVelocityFromWorldPoint(p.position);
        p.normal = world.normal;
        p.separation = world.separations[i];
        p.friction = contact->GetFriction();
        p.restitution = contact->GetRestitution();
        p.id = manifold.points[i].id.key;
    }
}

void World::report(b2Contact* contact) {
    PointSet now;
    collectPoints(contact, now);
    PointSet& before = touching_[contact];
    for (int32 i = 0; i < now.count; ++i) {
        bool seen = false;
        for (int32 j = 0; j < before.count && !seen; ++j)
            seen = before.points[j].id == now.points[i].id;
        if (!seen)
            record(ADD, now.points[i]);
        else if (before.step != steps_)
            record(PERSIST, now.points[i]);
    }
    for (int32 j = 0; j < before.count; ++j) {
        bool kept = false;
        for (int32 i = 0; i < now.count && !kept; ++i)
            kept = before.points[j].id == now.points[i].id;
        if (!kept)
            record(REMOVE, before.points[j]);
    }
    before = now;
    before.step = steps_;
}

void World::BeginContact(b2Contact* contact) {
    // Other contacts report their points from PreSolve, right after this.
    if (isSensorContact(contact)) {
        sensorsBegun_.insert(contact);
        report(contact);
    }
}

void World::PreSolve(b2Contact* contact, const b2Manifold*) { report(contact); }

void World::EndContact(b2Contact* contact) {
    auto found = touching_.find(contact);
    if (found == touching_.end())
        return;
    for (int32 j = 0; j < found->second.count; ++j)
        record(REMOVE, found->second.points[j]);
    touching_.erase(found);
}

} // namespace box2d
} // namespace physics
} // namespace jarn
