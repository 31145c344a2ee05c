#include "World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "Body.h"
#include "DistanceJoint.h"
#include "Shape.h"
#include "runtime/Exception.h"

namespace jarn {
namespace physics {
namespace box2d {

namespace {

// Engine iterations per step, for velocities and for positions alike.
const int32 iterations = 10;

const char* badMeter = "Meter must be at least 1.";

const ShapeUserData* dataOf(b2Fixture* fixture) {
    static const ShapeUserData none;
    const ShapeUserData* data = reinterpret_cast<const ShapeUserData*>(fixture->GetUserData().pointer);
    return data ? data : &none;
}

bool isSensorContact(const b2Contact* contact) {
    return contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
}

} // namespace

Serial nextSerial() {
    static std::atomic<Serial> last(0);
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

World::World(float lx, float ly, float ux, float uy, float gx, float gy, bool sleep, int32_t meter)
    : world_(nullptr), ground_(nullptr), serial_(nextSerial()), meter_(meter) {
    if (meter < 1)
        throw Exception("%s", badMeter);
    box_.lowerBound = toMeters(b2Vec2(lx, ly));
    box_.upperBound = toMeters(b2Vec2(ux, uy));
    // A box without area holds nothing: every body would freeze at once.
    bool hasArea = box_.lowerBound.x < box_.upperBound.x && box_.lowerBound.y < box_.upperBound.y;
    if (!hasArea || !box_.IsValid() || !inReach(box_.lowerBound) || !inReach(box_.upperBound))
        throw Exception("Invalid world box.");
    world_ = new b2World(toMeters(b2Vec2(gx, gy)));
    try {
        world_->SetAllowSleeping(sleep);
        b2BodyDef ground;
        ground_ = world_->CreateBody(&ground);
    } catch (...) {
        delete world_;
        throw;
    }
}

namespace {

// The world whose lock this thread holds, innermost first.
thread_local const World* current = nullptr;

} // namespace

World::Hold::Hold(const World* world, bool change) : guard_(world->lock_), previous_(current) {
    if (change)
        world->checkUsable();
    current = world;
}
World::Hold::~Hold() { current = previous_; }

void World::spendCurrent() {
    if (current)
        current->spent_ = true;
}

void World::checkUsable() const {
    if (spent_)
        throw std::bad_alloc();
}

namespace {

std::mutex goneLock;
std::vector<Gone> goneList;
std::atomic<size_t> goneCount(0);

} // namespace

// Without the memory to note it, the values stay until their universe
// closes.
void noteGone(const Gone& gone) {
    std::lock_guard<std::mutex> hold(goneLock);
    try {
        goneList.push_back(gone);
    } catch (const std::bad_alloc&) {
    }
    goneCount.store(goneList.size(), std::memory_order_release);
}

std::vector<Gone> takeGone(uint32_t owner) {
    std::vector<Gone> taken;
    if (goneCount.load(std::memory_order_acquire) == 0)
        return taken;
    std::lock_guard<std::mutex> hold(goneLock);
    size_t kept = 0;
    for (const Gone& gone : goneList) {
        if (gone.owner == owner)
            taken.push_back(gone);
        else
            goneList[kept++] = gone;
    }
    goneList.resize(kept);
    goneCount.store(kept, std::memory_order_release);
    return taken;
}

World::~World() {
    if (!isHalted())
        delete world_;
    if (callbackOwner_)
        noteGone(Gone{callbackOwner_, serial_, 0});
}

void World::update(float dt) {
    if (delivering_)
        throw Exception("A world cannot be updated from its own contact callback.");
    Hold hold(this, true);
    // The engine divides by the step and scales the impulses it starts
    // from by the step's ratio to the last one: a step for which either
    // overflows is no step. A ratio far from 1 starts from no impulses,
    // which stand for another length of time.
    bool warm = true;
    if (dt > 0.0f) {
        float ratio = dt * lastInvDt_;
        if (!std::isfinite(1.0f / dt) || !std::isfinite(ratio))
            dt = 0.0f;
        else if (lastInvDt_ > 0.0f && !(ratio >= 1e-6f && ratio <= 1e6f))
            warm = false;
    }
    if (dt != dampingDt_)
        applyDamping(dt);
    if (springs_ > 0)
        applySprings();
    starts_.clear();
    // A speed whose step the engine cannot square without overflow stops
    // dead there: it is clipped first to a step of `reach` meters, which
    // the engine then clips to its own cap like any other.
    const float reach = 1e15f;
    float limit = dt > 0.0f ? reach / dt : 0.0f;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody || !b->IsEnabled())
            continue;
        starts_.push_back(Start{b, b->GetTransform()});
        if (dt > 0.0f) {
            b2Vec2 v = b->GetLinearVelocity();
            if (!(std::fabs(v.x) < limit && std::fabs(v.y) < limit))
                b->SetLinearVelocity(clipped(v, limit));
            float w = b->GetAngularVelocity();
            if (!(std::fabs(w) < limit))
                b->SetAngularVelocity(w > 0.0f ? limit : -limit);
        }
    }
    // So with gravity: what it adds in one step is held to the same reach.
    b2Vec2 gravity = world_->GetGravity();
    bool clipGravity = dt > 0.0f && !(std::fabs(gravity.x) * dt < limit && std::fabs(gravity.y) * dt < limit);
    if (clipGravity)
        world_->SetGravity(clipped(gravity, limit / dt));

    bool listening = anyListening();
    sensorsBegun_.clear();
    ++steps_;
    world_->SetWarmStarting(warm);
    try {
        world_->Step(dt, iterations, iterations);
    } catch (...) {
        halted_ = true;
        throw;
    }
    world_->SetWarmStarting(true);
    if (clipGravity)
        world_->SetGravity(gravity);
    lastDt_ = dt;
    invDt_ = dt > 0.0f ? 1.0f / dt : 0.0f;
    if (dt > 0.0f)
        lastInvDt_ = invDt_;

    // The engine reports sensors only when they start and stop touching;
    // touching that goes on is reported here, once per step.
    if (listening && sensors_ > 0) {
        for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching() || !isSensorContact(c) || sensorsBegun_.count(c))
                continue;
            if (c->GetFixtureA()->GetBody()->IsAwake() || c->GetFixtureB()->GetBody()->IsAwake())
                report(c);
        }
        sensorsBegun_.clear();
    }

    for (const Start& start : starts_)
        if (start.body->IsAwake())
            checkRange(start.body, start.from);
}

// The vector scaled down so that neither component exceeds limit; worked
// out in double, where the squares cannot overflow.
// An infinite component keeps its sign alone, NaN counts as 0.
b2Vec2 World::clipped(b2Vec2 v, float limit) {
    double x = std::isnan(v.x) ? 0.0 : v.x, y = std::isnan(v.y) ? 0.0 : v.y;
    if (std::isinf(x) || std::isinf(y)) {
        x = std::isinf(x) ? std::copysign(1.0, x) : 0.0;
        y = std::isinf(y) ? std::copysign(1.0, y) : 0.0;
    }
    double largest = std::max(std::fabs(x), std::fabs(y));
    double scale = largest > limit ? limit / largest : 1.0;
    return b2Vec2(static_cast<float>(x * scale), static_cast<float>(y * scale));
}

void World::applySprings() {
    for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext())
        if (j->GetType() == e_distanceJoint && j->GetUserData().pointer)
            reinterpret_cast<DistanceJoint*>(j->GetUserData().pointer)->applyStrength();
}

void World::applyDamping(float dt) {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (Body* body = reinterpret_cast<Body*>(b->GetUserData().pointer))
            body->applyDamping(dt);
    dampingDt_ = dt;
}

void World::setListening(const bool (&listening)[QUEUE_COUNT]) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (int q = 0; q < QUEUE_COUNT; ++q) {
        listening_[q] = listening[q];
        if (!listening[q])
            queues_[q].clear();
    }
    bool any = anyListening();
    if (!any) {
        // What was touching is forgotten: should a queue listen again, the
        // points touching then are new to it.
        touching_.clear();
        sensorsBegun_.clear();
    }
    world_->SetContactListener(any ? this : nullptr);
}

bool World::anyListening() const {
    for (bool listening : listening_)
        if (listening)
            return true;
    return false;
}

bool World::isQueued(Serial shape) const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (const std::vector<ContactPoint>& events : queues_)
        for (const ContactPoint& p : events)
            if (p.shape1 == shape || p.shape2 == shape)
                return true;
    return false;
}

void World::clearQueues() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (std::vector<ContactPoint>& events : queues_)
        events.clear();
}

// The engine wakes every body when sleeping is forbidden; they are put back.
void World::setAllowSleep(bool allow) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    std::vector<b2Body*> asleep;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && !b->IsAwake())
            asleep.push_back(b);
    world_->SetAllowSleeping(allow);
    for (b2Body* b : asleep)
        b->SetAwake(false);
}

void World::setGravity(float x, float y) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    world_->SetGravity(toMeters(b2Vec2(x, y)));
}
b2Vec2 World::getGravity() const { return toPixels(world_->GetGravity()); }

void World::setMeter(int32_t meter) {
    if (meter < 1)
        throw Exception("%s", badMeter);
    meter_ = meter;
}

bool World::checkRange(b2Body* body, const b2Transform& from) {
    if (!body->IsEnabled())
        return true;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // The engine's own box around the fixture holds its swept box: when
        // that lies inside the world box, so does the swept one.
        if (box_.Contains(f->GetAABB(0)))
            continue;
        b2AABB box;
        box.Combine(Shape::boxOf(f, from), Shape::boxOf(f, body->GetTransform()));
        b2Vec2 d = b2Max(box.lowerBound - box_.upperBound, box_.lowerBound - box.upperBound);
        if (!(b2Max(d.x, d.y) < 0.0f)) {
            body->SetLinearVelocity(b2Vec2_zero);
            body->SetAngularVelocity(0.0f);
            std::lock_guard<std::recursive_mutex> hold(lock_);
            body->SetEnabled(false);
            return true;
        }
    }
    return false;
}

void World::record(Queue queue, const ContactPoint& point) {
    if (listening_[queue])
        queues_[queue].push_back(point);
}

void World::collectPoints(b2Contact* contact, const b2Manifold& manifold, PointSet& out) const {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    b2Body* bodyA = fixtureA->GetBody();
    b2Body* bodyB = fixtureB->GetBody();
    const ShapeUserData* shapeA = dataOf(fixtureA);
    const ShapeUserData* shapeB = dataOf(fixtureB);
    out.count = manifold.pointCount;
    for (int32 i = 0; i < manifold.pointCount; ++i) {
        ContactPoint& p = out.points[i];
        p.shape1 = shapeA->serial;
        p.shape2 = shapeB->serial;
        p.owner1 = shapeA->dataOwner;
        p.owner2 = shapeB->dataOwner;
        p.id = manifold.points[i].id.key;
        ContactSnapshot& q = p.snapshot;
        q.friction = contact->GetFriction();
        q.restitution = contact->GetRestitution();
        q.type = manifold.type;
        q.localNormal = manifold.localNormal;
        q.localPoint = manifold.localPoint;
        q.pointLocal = manifold.points[i].localPoint;
        q.transform1 = bodyA->GetTransform();
        q.transform2 = bodyB->GetTransform();
        q.radius1 = fixtureA->GetShape()->m_radius;
        q.radius2 = fixtureB->GetShape()->m_radius;
        q.velocity1 = bodyA->GetLinearVelocity();
        q.velocity2 = bodyB->GetLinearVelocity();
        q.center1 = bodyA->GetWorldCenter();
        q.center2 = bodyB->GetWorldCenter();
        q.spin1 = bodyA->GetAngularVelocity();
        q.spin2 = bodyB->GetAngularVelocity();
    }
}

// The engine works out each point of a manifold on its own: a manifold of
// this point alone gives the same numbers. The velocity is the bodies' own
// velocity at that point (b2Body::GetLinearVelocityFromWorldPoint).
ContactPlace locate(const ContactSnapshot& p) {
    b2Manifold manifold;
    manifold.type = p.type;
    manifold.localNormal = p.localNormal;
    manifold.localPoint = p.localPoint;
    manifold.points[0].localPoint = p.pointLocal;
    manifold.pointCount = 1;
    b2WorldManifold world;
    world.Initialize(&manifold, p.transform1, p.radius1, p.transform2, p.radius2);
    ContactPlace place;
    place.position = world.points[0];
    place.velocity = (p.velocity2 + b2Cross(p.spin2, place.position - p.center2)) -
                     (p.velocity1 + b2Cross(p.spin1, place.position - p.center1));
    place.normal = world.normal;
    place.separation = world.separations[0];
    return place;
}

// The points are told apart by their feature keys, which the manifold has
// before any point is worked out: the points that stopped are recorded from
// the last snapshot, which the new one then overwrites in place.
void World::report(b2Contact* contact) {
    const b2Manifold* manifold = contact->GetManifold();
    // The engine keeps no points for sensors: work them out the same way.
    b2Manifold evaluated;
    if (isSensorContact(contact)) {
        contact->Evaluate(&evaluated, contact->GetFixtureA()->GetBody()->GetTransform(),
                          contact->GetFixtureB()->GetBody()->GetTransform());
        manifold = &evaluated;
    }
    PointSet& before = touching_.get(contact);
    bool seen[b2_maxManifoldPoints];
    for (int32 i = 0; i < manifold->pointCount; ++i) {
        seen[i] = false;
        for (int32 j = 0; j < before.count && !seen[i]; ++j)
            seen[i] = before.points[j].id == manifold->points[i].id.key;
    }
    for (int32 j = 0; j < before.count; ++j) {
        bool kept = false;
        for (int32 i = 0; i < manifold->pointCount && !kept; ++i)
            kept = before.points[j].id == manifold->points[i].id.key;
        if (!kept)
            record(REMOVE, before.points[j]);
    }
    bool persists = before.step != steps_;
    collectPoints(contact, *manifold, before);
    before.step = steps_;
    for (int32 i = 0; i < before.count; ++i) {
        if (!seen[i])
            record(ADD, before.points[i]);
        else if (persists)
            record(PERSIST, before.points[i]);
    }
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
    PointSet* found = touching_.find(contact);
    if (!found)
        return;
    for (int32 j = 0; j < found->count; ++j)
        record(REMOVE, found->points[j]);
    touching_.erase(contact);
}

size_t World::TouchingMap::home(const b2Contact* contact) const {
    uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(contact)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
}

World::PointSet* World::TouchingMap::find(const b2Contact* contact) {
    if (slots_.empty())
        return nullptr;
    for (size_t i = home(contact);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i].contact == contact)
            return &slots_[i].points;
        if (!slots_[i].contact)
            return nullptr;
    }
}

World::PointSet& World::TouchingMap::get(const b2Contact* contact) {
    if (PointSet* found = find(contact))
        return *found;
    if (2 * (count_ + 1) > slots_.size())
        grow();
    size_t i = home(contact);
    while (slots_[i].contact)
        i = (i + 1) & (slots_.size() - 1);
    slots_[i].contact = contact;
    slots_[i].points = PointSet();
    ++count_;
    return slots_[i].points;
}

// Backward-shift deletion: the slots after the hole that belong at or
// before it move up, so that every probe sequence stays unbroken.
void World::TouchingMap::erase(const b2Contact* contact) {
    if (slots_.empty())
        return;
    size_t mask = slots_.size() - 1;
    size_t hole = home(contact);
    while (slots_[hole].contact != contact) {
        if (!slots_[hole].contact)
            return;
        hole = (hole + 1) & mask;
    }
    for (size_t next = (hole + 1) & mask; slots_[next].contact; next = (next + 1) & mask) {
        size_t want = home(slots_[next].contact);
        // Moves when its home lies cyclically outside (hole, next].
        if (((next - want) & mask) >= ((next - hole) & mask)) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole].contact = nullptr;
    --count_;
}

void World::TouchingMap::clear() {
    for (Slot& slot : slots_)
        slot.contact = nullptr;
    count_ = 0;
}

void World::TouchingMap::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 256 : 2 * old.size());
    count_ = 0;
    for (const Slot& slot : old)
        if (slot.contact)
            get(slot.contact) = slot.points;
}

} // namespace box2d
} // namespace physics
} // namespace jarn

// The engine's allocator, in place of the library's own: it has no failure
// path of its own, so a failed allocation throws std::bad_alloc (which the
// bindings report as "Out of memory.") and marks the world being changed
// spent, since the engine may have begun the change.
void* b2Alloc_Default(int32 size) {
    if (void* memory = std::malloc(static_cast<size_t>(size)))
        return memory;
    jarn::physics::box2d::World::spendCurrent();
    throw std::bad_alloc();
}
