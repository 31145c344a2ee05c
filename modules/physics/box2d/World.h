#pragma once

#include <cmath>
#include <cstdint>
#include <mutex>
#include <unordered_set>
#include <vector>

#include <box2d/box2d.h>

#include "runtime/Object.h"

namespace jarn {
namespace physics {
namespace box2d {

// An identity that no other world or shape of the process ever takes, also
// after the object is gone: the bindings find a script's values by it.
typedef uint64_t Serial;
Serial nextSerial();

// An object whose script values belong to one Lua universe (`owner`, the
// bindings' tag) and that is gone: a world, or a shape of the world
// `world`. The bindings keep such values while the object lives, whoever
// holds it, and learn here when to let them go.
struct Gone {
    uint32_t owner;
    Serial serial;
    Serial world; // 0 for a world
};
// Called by the destructors, on whichever thread lets the object go.
void noteGone(const Gone& gone);
// Hands over, and forgets, the objects gone whose values belong to owner.
std::vector<Gone> takeGone(uint32_t owner);

// What a contact point is worked out from: the engine's manifold for this
// point and the two bodies' places and motion when the engine reported it.
// Most points are never read, and working one out costs more than keeping
// its inputs; reading it (locate) works it out the way the engine would
// have then, to the bit.
struct ContactSnapshot {
    float friction, restitution;
    b2Manifold::Type type; // the manifold's, in the engine's local coordinates
    b2Vec2 localNormal, localPoint, pointLocal;
    b2Transform transform1, transform2;
    float radius1, radius2;
    b2Vec2 velocity1, velocity2, center1, center2; // linear velocity, centre of mass
    float spin1, spin2;                            // angular velocity
};

// One contact point as the engine reported it: a snapshot that stays valid
// after the shapes that made it are gone.
struct ContactPoint {
    Serial shape1, shape2; // the two shapes, which may be gone by delivery
    uint32_t owner1, owner2; // who had set each shape's value (Shape::setDataOwner)
    uint32_t id;           // the engine's contact feature key
    ContactSnapshot snapshot;
};

// Where a contact point is and how it moves, in engine units.
struct ContactPlace {
    b2Vec2 position; // world coordinates, meters
    b2Vec2 velocity; // of the point on body 2 relative to body 1, m/s
    b2Vec2 normal;   // unit normal from shape 1 to shape 2
    float separation; // negative when the shapes overlap, meters
};
ContactPlace locate(const ContactSnapshot& point);

// A physics world: one engine world, the conversion between the scripts'
// pixels and the engine's meters, and four queues of contact events.
//
// The engine reports contacts in the middle of a step; a queue that listens
// records them then, and whoever stepped the world delivers them once the
// step is over (the script bindings call the callbacks), so delivery may
// create and destroy bodies, shapes and joints. A queue that does not listen
// costs nothing: with no queue listening the engine reports nothing at all.
//
// The engine world may be stepped on one thread while the last holder of a
// shape, body or joint lets it go on another: the step, every creation and
// every destruction of an engine object, and the queues, are guarded by the
// world's own lock.
//
// The world box is the region bodies may occupy: a body whose shape's box,
// swept over the last step, lies wholly outside it is frozen (stopped, taken
// out of the simulation) for good.
class World : public Object, public b2ContactListener {
public:
    static constexpr TypeId typeId = WORLD_ID;

    enum Queue { ADD = 0, PERSIST, REMOVE, RESULT, QUEUE_COUNT };

    // The largest coordinate, meters, of the world box and of a shape's
    // outline: beyond it the engine's single-precision arithmetic
    // overflows.
    static constexpr float largest = 1e8f;
    static bool inReach(b2Vec2 meters) { return std::fabs(meters.x) <= largest && std::fabs(meters.y) <= largest; }

    // Box and gravity in pixels; meter is pixels per engine meter. Throws
    // jarn::Exception for a meter below 1, or a box without area, whose
    // upper corner does not lie above its lower one, or out of reach.
    World(float lx, float ly, float ux, float uy, float gx, float gy, bool sleep, int32_t meter);
    ~World() override;

    Serial serial() const { return serial_; }

    // One step of dt seconds; listening queues record what the engine
    // reports. Throws jarn::Exception while events are being delivered.
    void update(float dt);

    // Events are recorded only for queues that listen; one flag per queue.
    void setListening(const bool (&listening)[QUEUE_COUNT]);
    bool isListening(Queue queue) const { return listening_[queue]; }
    // Who the queues' callbacks belong to: a tag of the bindings' choosing,
    // 0 for nobody.
    void setCallbackOwner(uint32_t owner) { callbackOwner_ = owner; }
    uint32_t getCallbackOwner() const { return callbackOwner_; }
    // Hands up to max of the queue's events, from index on, to take (a
    // function of one const ContactPoint&, called under the world's lock)
    // and returns how many; 0 past the end. The queue may grow while it is
    // delivered (destroying a touching shape queues its remove events at
    // once).
    size_t queuedCount(Queue queue) const {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        return queues_[queue].size();
    }
    template <typename Take>
    size_t takeQueued(Queue queue, size_t index, size_t max, Take take) const {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        const std::vector<ContactPoint>& events = queues_[queue];
        size_t count = 0;
        for (; count < max && index + count < events.size(); ++count)
            take(events[index + count]);
        return count;
    }
    // True when an event queued on any queue names the shape.
    bool isQueued(Serial shape) const;
    void clearQueues();
    // While delivery runs, update refuses to step.
    void setDelivering(bool delivering) { delivering_ = delivering; }

    void setGravity(float x, float y);
    b2Vec2 getGravity() const; // pixels per second squared
    // Only the flag changes: bodies asleep stay asleep.
    void setAllowSleep(bool allow);
    bool isAllowSleep() const { return world_->GetAllowSleeping(); }
    int32_t getBodyCount() const { return world_->GetBodyCount(); }
    int32_t getJointCount() const { return world_->GetJointCount() - hiddenJoints_; }
    // Engine joints that only serve another joint, and are not counted.
    void countHiddenJoints(int32_t change) { hiddenJoints_ += change; }
    // Distance joints that are springs: each step works out their strength
    // from the bodies' masses then (engine joints whose user data is the
    // DistanceJoint).
    void countSprings(int32_t change) {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        springs_ += change;
    }
    // Shapes that are sensors: only with some does a step look for sensors
    // that go on touching.
    void countSensors(int32_t change) {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        sensors_ += change;
    }
    // Throws jarn::Exception for a meter below 1.
    void setMeter(int32_t meter);
    int32_t getMeter() const { return meter_; }

    float toMeters(float pixels) const { return pixels / static_cast<float>(meter_); }
    b2Vec2 toMeters(b2Vec2 pixels) const { return b2Vec2(toMeters(pixels.x), toMeters(pixels.y)); }
    float toPixels(float meters) const { return meters * static_cast<float>(meter_); }
    b2Vec2 toPixels(b2Vec2 meters) const { return b2Vec2(toPixels(meters.x), toPixels(meters.y)); }

    b2World* engine() const { return world_; }
    // The world's lock, held around every change to the engine world. While
    // a thread holds it, an allocation of the engine's that fails there
    // marks the world spent (see isSpent).
    class Hold {
    public:
        // With `change`, a spent world is refused (std::bad_alloc) first.
        Hold(const World* world, bool change);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        std::lock_guard<std::recursive_mutex> guard_;
        const World* previous_;
    };
    Hold lock() const { return Hold(this, false); }
    // The lock for a change that may make the engine allocate: refused
    // (std::bad_alloc) in a spent world.
    Hold change() const { return Hold(this, true); }
    // The engine has no way back from an allocation that failed halfway: a
    // world where one did makes nothing more and takes no more steps
    // (checkUsable throws std::bad_alloc, "Out of memory." to scripts).
    bool isSpent() const { return spent_; }
    void checkUsable() const;
    // Spent inside a step, the engine world may be midway through a change
    // that destroying its objects, or itself, checks for: it is left as it
    // is, and its objects go without it.
    bool isHalted() const { return spent_ && halted_; }
    // Marks spent the world whose lock this thread holds, if any.
    static void spendCurrent();
    // The static body that stands for the ground (mouse joints pull from it).
    b2Body* ground() const { return ground_; }
    // 1 / the last step's length, for the forces joints report.
    float invDt() const { return invDt_; }
    // The length of the last step, seconds (0 before the first).
    float lastDt() const { return lastDt_; }

    // Freezes the body when one of its shapes' boxes, swept from the
    // transform `from` to the current one, lies wholly outside the world
    // box; true when it is (or already was) frozen.
    bool checkRange(b2Body* body, const b2Transform& from);
    bool checkRange(b2Body* body) { return checkRange(body, body->GetTransform()); }

    // b2ContactListener: each point that starts, goes on or stops touching
    // becomes an add, persist or remove event. The engine calls them only
    // while the world's lock is held: in a step, or while an engine object
    // is made, destroyed, disabled or changes its body type.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

private:
    struct PointSet {
        uint32_t step = 0; // the step that last saw them
        int32_t count = 0;
        ContactPoint points[b2_maxManifoldPoints];
    };
    // The points last seen of each touching contact, looked up for every
    // touching contact on every step: open addressing, linear probing.
    class TouchingMap {
    public:
        PointSet* find(const b2Contact* contact);
        PointSet& get(const b2Contact* contact); // a new, empty set if none
        void erase(const b2Contact* contact);
        void clear();

    private:
        struct Slot {
            const b2Contact* contact = nullptr;
            PointSet points;
        };
        size_t home(const b2Contact* contact) const;
        void grow();

        std::vector<Slot> slots_; // a power of two in size, or empty
        size_t count_ = 0;
    };
    struct Start {
        b2Body* body;
        b2Transform from;
    };

    bool anyListening() const;
    void record(Queue queue, const ContactPoint& point);
    // The points of the contact's manifold, as the engine has them now.
    void collectPoints(b2Contact* contact, const b2Manifold& manifold, PointSet& out) const;
    // Compares the contact's points now with the ones last seen; a point
    // goes on touching at most once per step (the engine may look at a
    // contact twice in one step).
    void report(b2Contact* contact);
    // Hands every body's damping to the engine for steps of dt.
    void applyDamping(float dt);
    void applySprings();
    static b2Vec2 clipped(b2Vec2 v, float limit);

    b2World* world_;
    b2Body* ground_;
    Serial serial_;
    mutable std::recursive_mutex lock_;
    std::vector<ContactPoint> queues_[QUEUE_COUNT]; // recorded since the last delivery
    bool listening_[QUEUE_COUNT] = {false, false, false, false};
    uint32_t callbackOwner_ = 0;
    bool delivering_ = false;
    mutable bool spent_ = false;
    bool halted_ = false; // spent_ was set inside a step
    int32_t meter_;
    b2AABB box_;
    float invDt_ = 0.0f;
    float lastDt_ = 0.0f;
    float lastInvDt_ = 0.0f; // of the last step longer than 0
    int32_t springs_ = 0;
    float dampingDt_ = 0.0f; // the step length the engine's damping is set for
    int32_t hiddenJoints_ = 0;
    int32_t sensors_ = 0;
    uint32_t steps_ = 0;
    std::vector<Start> starts_; // where the moving bodies began the step
    TouchingMap touching_;
    std::unordered_set<b2Contact*> sensorsBegun_;
};

} // namespace box2d
} // namespace physics
} // namespace jarn
