#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <box2d/box2d.h>

#include "LuaValues.h"
#include "runtime/Object.h"

struct lua_State;

namespace jarn {
namespace physics {
namespace box2d {

// One contact point as the engine reported it, in engine units: a snapshot
// that stays valid after the shapes that made it are gone, because it holds
// the two shapes' script values itself.
struct ContactPoint {
    SharedValue data1, data2; // the shapes' values when the point was reported
    b2Vec2 position;          // world coordinates, meters
    b2Vec2 velocity;          // of the point on body 2 relative to body 1, m/s
    b2Vec2 normal;            // unit normal from shape 1 to shape 2
    float separation;         // negative when the shapes overlap, meters
    float friction, restitution;
    uint32_t id;              // the engine's contact feature key
};

// A physics world: one engine world, the conversion between the scripts'
// pixels and the engine's meters, and four queues of contact events that
// are handed to Lua callbacks after each step.
//
// The engine reports contacts in the middle of a step; they are only
// recorded then, and the callbacks run once the step is over, so a callback
// may create and destroy bodies, shapes and joints.
//
// The world box is the region bodies may occupy: a body with a shape wholly
// outside it is frozen (stopped, taken out of the simulation) for good.
class World : public Object, public b2ContactListener {
public:
    enum Queue { ADD = 0, PERSIST, REMOVE, RESULT, QUEUE_COUNT };

    // The largest coordinate, meters, of the world box and of a shape's
    // outline: beyond it the engine's single-precision arithmetic
    // overflows.
    static constexpr float largest = 1e8f;
    static bool inReach(b2Vec2 meters) { return std::fabs(meters.x) <= largest && std::fabs(meters.y) <= largest; }

    // Box and gravity in pixels; meter is pixels per engine meter. Throws
    // jarn::Exception for a meter below 1, or a box whose upper corner lies
    // below its lower one or out of reach.
    World(float lx, float ly, float ux, float uy, float gx, float gy, bool sleep, int32_t meter);
    ~World() override;

    // One step of dt seconds, then the add, persist, remove and result
    // queues are flushed on L. Returns false when a callback raised an
    // error: its value is then on top of L's stack, and every queued event
    // has been dropped. Throws jarn::Exception when called from a contact
    // callback of this world.
    bool update(lua_State* L, float dt);

    // Callbacks: a function kept as the queue's callback, or null for none.
    void setCallback(Queue queue, SharedValue callback) { queues_[queue].callback = std::move(callback); }
    const Value* getCallback(Queue queue) const { return queues_[queue].callback.get(); }

    void setGravity(float x, float y);
    b2Vec2 getGravity() const; // pixels per second squared
    // Only the flag changes: bodies asleep stay asleep.
    void setAllowSleep(bool allow);
    bool isAllowSleep() const { return world_->GetAllowSleeping(); }
    int32_t getBodyCount() const { return world_->GetBodyCount(); }
    int32_t getJointCount() const { return world_->GetJointCount() - hiddenJoints_; }
    // Engine joints that only serve another joint, and are not counted.
    void countHiddenJoints(int32_t change) { hiddenJoints_ += change; }
    // Throws jarn::Exception for a meter below 1.
    void setMeter(int32_t meter);
    int32_t getMeter() const { return meter_; }

    float toMeters(float pixels) const { return pixels / static_cast<float>(meter_); }
    b2Vec2 toMeters(b2Vec2 pixels) const { return b2Vec2(toMeters(pixels.x), toMeters(pixels.y)); }
    float toPixels(float meters) const { return meters * static_cast<float>(meter_); }
    b2Vec2 toPixels(b2Vec2 meters) const { return b2Vec2(toPixels(meters.x), toPixels(meters.y)); }

    b2World* engine() const { return world_; }
    // The static body that stands for the ground (mouse joints pull from it).
    b2Body* ground() const { return ground_; }
    // 1 / the last step's length, for the forces joints report.
    float invDt() const { return invDt_; }
    bool isUpdating() const { return updating_; }

    // Freezes the body when one of its shapes lies wholly outside the box;
    // true when it is (or already was) frozen.
    bool checkRange(b2Body* body);

    // b2ContactListener: each point that starts, goes on or stops touching
    // becomes an add, persist or remove event.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

private:
    struct ContactEventQueue {
        SharedValue callback;
        std::vector<ContactPoint> points; // recorded since the last flush
    };
    struct PointSet {
        uint32_t step = 0; // the step that last saw them
        int32_t count = 0;
        ContactPoint points[b2_maxManifoldPoints];
    };

    void record(Queue queue, const ContactPoint& point);
    void collectPoints(b2Contact* contact, PointSet& out) const;
    // Compares the contact's points now with the ones last seen; a point
    // goes on touching at most once per step (the engine may look at a
    // contact twice in one step).
    void report(b2Contact* contact);
    bool flush(lua_State* L, Queue queue);
    void dropEvents();

    b2World* world_;
    b2Body* ground_;
    ContactEventQueue queues_[QUEUE_COUNT];
    int32_t meter_;
    b2AABB box_;
    float invDt_ = 0.0f;
    int32_t hiddenJoints_ = 0;
    uint32_t steps_ = 0;
    bool updating_ = false;
    std::unordered_map<b2Contact*, PointSet> touching_;
    std::unordered_set<b2Contact*> sensorsBegun_;
};

} // namespace box2d
} // namespace physics
} // namespace jarn
