/*
 * Ties an engine fixture to a body and to a separately allocated data block holding the shape's
 * serial, density and data owner. The constructor makes the block and retains the body; attach
 * then makes the fixture, which the setters, hit tests and measurements rely on. Fixture and shape
 * share the block through the fixture's user data pointer, so contact events and massOf can work
 * from a bare fixture. Lengths cross from pixels to meters here, while massOf and boxOf stay in
 * meters.
 */
#include "Shape.h"

#include "runtime/Exception.h"

namespace jarn {
namespace physics {
namespace box2d {

const char* const tooLarge = "Shape is too large.";

Shape::Shape(Body* body) : body_(body), fixture_(nullptr), data_(new ShapeUserData) {
    data_->serial = nextSerial();
    body_->retain();
}

Shape::~Shape() {
    // The engine reports the end of the shape's contacts while the fixture
    // goes; the data block must still be there for that.
    if (fixture_) {
        // World::update skips its pass over lasting sensor contacts while this count is 0, so it
        // must follow each sensor made, changed or destroyed.
        if (fixture_->IsSensor())
            body_->getWorld()->countSensors(-1);
        body_->destroyFixture(fixture_);
    }
    fixture_ = nullptr;
    // After the fixture: the events its end queued name the shape first.
    if (data_->dataOwner)
        noteGone(Gone{data_->dataOwner, data_->serial, body_->getWorld()->serial()});
    delete data_;
    data_ = nullptr;
    // Comes last because the steps above reach the world through the body, and this may drop the
    // final reference to it.
    body_->release();
}

void Shape::attach(const ShapeDef& def, const b2Shape& outline) {
    b2FixtureDef fd;
    fd.shape = &outline;
    fd.friction = def.friction;
    fd.restitution = def.restitution;
    fd.density = 0.0f;
    data_->density = def.density;
    fd.isSensor = def.sensor;
    fd.filter.categoryBits = def.categoryBits;
    fd.filter.maskBits = def.maskBits;
    fd.filter.groupIndex = def.groupIndex;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(data_);
    // The hold names this world as the one b2Alloc_Default marks spent if an allocation fails
    // inside the engine.
    auto hold = body_->getWorld()->change();
    fixture_ = body_->createFixture(fd);
    // Counted only once the fixture exists: if creating it throws, fixture_ stays null and the
    // destructor takes nothing off the count.
    if (def.sensor)
        body_->getWorld()->countSensors(1);
}

void Shape::setFriction(float f) {
    if (f < 0.0f)
        throw Exception("Friction must not be negative.");
    fixture_->SetFriction(f);
}

void Shape::setSensor(bool sensor) {
    auto hold = body_->getWorld()->lock();
    b2Body* body = body_->engine();
    // Read before SetSensor, which wakes the body when the flag changes.
    bool asleep = !body->IsAwake();
    // Compared with the old flag before it is overwritten, so setting the same value twice counts
    // once.
    if (sensor != fixture_->IsSensor())
        body_->getWorld()->countSensors(sensor ? 1 : -1);
    fixture_->SetSensor(sensor);
    if (asleep)
        body->SetAwake(false);
}

Shape::Type Shape::getType() const {
    switch (fixture_->GetType()) {
    case b2Shape::e_circle:
        return SHAPE_CIRCLE;
    case b2Shape::e_polygon:
        return SHAPE_POLYGON;
    default:
        return SHAPE_INVALID;
    }
}

bool Shape::testPoint(float x, float y) const {
    return fixture_->TestPoint(body_->getWorld()->toMeters(b2Vec2(x, y)));
}

bool Shape::testSegment(b2Vec2 p1, b2Vec2 p2, float& fraction, b2Vec2& normal) const {
    World* world = body_->getWorld();
    b2RayCastInput input;
    input.p1 = world->toMeters(p1);
    input.p2 = world->toMeters(p2);
    input.maxFraction = 1.0f;
    b2RayCastOutput output;
    // On a miss, fraction and normal keep whatever the caller had in them.
    if (!fixture_->RayCast(&output, input, 0))
        return false;
    fraction = output.fraction;
    normal = world->toPixels(output.normal);
    return true;
}

void Shape::setFilterData(int32_t category, int32_t mask, int32_t group) {
    auto hold = body_->getWorld()->change();
    b2Filter filter;
    filter.categoryBits = static_cast<uint16_t>(category);
    filter.maskBits = static_cast<uint16_t>(mask);
    // The unsigned step keeps the low 16 bits and the signed one reinterprets them: 65535 becomes
    // -1, 65537 becomes 1.
    filter.groupIndex = static_cast<int16_t>(static_cast<uint16_t>(group));
    fixture_->SetFilterData(filter);
}

void Shape::getFilterData(int32_t& category, int32_t& mask, int32_t& group) const {
    const b2Filter& filter = fixture_->GetFilterData();
    // The bits widen unsigned, so a mask set as -1 reads back as 65535; only the group can come
    // back negative.
    category = filter.categoryBits;
    mask = filter.maskBits;
    group = filter.groupIndex;
}

void Shape::setCategoryBits(uint16_t bits) {
    auto hold = body_->getWorld()->change();
    // SetFilterData replaces the whole filter, so the other two values are copied from the current
    // one first.
    b2Filter filter = fixture_->GetFilterData();
    filter.categoryBits = bits;
    fixture_->SetFilterData(filter);
}

void Shape::setMaskBits(uint16_t bits) {
    auto hold = body_->getWorld()->change();
    b2Filter filter = fixture_->GetFilterData();
    filter.maskBits = bits;
    fixture_->SetFilterData(filter);
}

void Shape::setGroupIndex(int32_t group) {
    auto hold = body_->getWorld()->change();
    b2Filter filter = fixture_->GetFilterData();
    filter.groupIndex = static_cast<int16_t>(static_cast<uint16_t>(group));
    fixture_->SetFilterData(filter);
}


// Sums in double and narrows only at the end. A fixture without a data block counts as density 0,
// giving no mass or inertia.
b2MassData Shape::massOf(b2Fixture* fixture) {
    const ShapeUserData* data = reinterpret_cast<const ShapeUserData*>(fixture->GetUserData().pointer);
    double density = data ? data->density : 0.0;
    double mass = 0, cx = 0, cy = 0, inertia = 0;
    const b2Shape* shape = fixture->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        const b2CircleShape* circle = static_cast<const b2CircleShape*>(shape);
        double r = circle->m_radius;
        cx = circle->m_p.x;
        cy = circle->m_p.y;
        mass = density * b2_pi * r * r;
        // The disc's own inertia plus the shift to the body origin: with r = 1 and centre (2, 0)
        // it is mass * (0.5 + 4).
        inertia = mass * (0.5 * r * r + cx * cx + cy * cy);
    } else if (shape->GetType() == b2Shape::e_polygon) {
        // Triangles fanned out from the first vertex.
        const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(shape);
        // Measuring from a vertex keeps the products small for an outline far from the body
        // origin, where large terms would cancel and lose digits.
        double sx = polygon->m_vertices[0].x, sy = polygon->m_vertices[0].y;
        double area = 0, i0 = 0;
        for (int32 i = 0; i < polygon->m_count; ++i) {
            const b2Vec2& a = polygon->m_vertices[i];
            const b2Vec2& b = polygon->m_vertices[(i + 1) % polygon->m_count];
            double ex1 = a.x - sx, ey1 = a.y - sy, ex2 = b.x - sx, ey2 = b.y - sy;
            // Twice the triangle's signed area. The first and last passes have an edge of zero
            // length, so they add nothing.
            double d = ex1 * ey2 - ey1 * ex2;
            area += 0.5 * d;
            // A triangle's centroid is the mean of its corners; the fan's corner is at zero here,
            // leaving two to add, weighted by area.
            cx += 0.5 * d * (ex1 + ex2) / 3.0;
            cy += 0.5 * d * (ey1 + ey2) / 3.0;
            double intx2 = ex1 * ex1 + ex2 * ex1 + ex2 * ex2;
            double inty2 = ey1 * ey1 + ey2 * ey1 + ey2 * ey2;
            i0 += (0.25 / 3.0 * d) * (intx2 + inty2);
        }
        mass = density * area;
        cx /= area;
        cy /= area;
        // About the first vertex, then the centre, then the body origin.
        inertia = density * i0 - mass * (cx * cx + cy * cy);
        cx += sx;
        cy += sy;
        inertia += mass * (cx * cx + cy * cy);
    }
    b2MassData out;
    out.mass = static_cast<float>(mass);
    out.center.Set(static_cast<float>(cx), static_cast<float>(cy));
    out.I = static_cast<float>(inertia);
    return out;
}

b2AABB Shape::boxOf(const b2Fixture* fixture, const b2Transform& xf) {
    b2AABB box;
    const b2Shape* shape = fixture->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        const b2CircleShape* circle = static_cast<const b2CircleShape*>(shape);
        b2Vec2 p = b2Mul(xf, circle->m_p);
        b2Vec2 r(circle->m_radius, circle->m_radius);
        box.lowerBound = p - r;
        box.upperBound = p + r;
    } else {
        const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(shape);
        // Starts from a real vertex, not from zero, so the box isn't stretched to the origin.
        box.lowerBound = box.upperBound = b2Mul(xf, polygon->m_vertices[0]);
        for (int32 i = 1; i < polygon->m_count; ++i) {
            b2Vec2 v = b2Mul(xf, polygon->m_vertices[i]);
            box.lowerBound = b2Min(box.lowerBound, v);
            box.upperBound = b2Max(box.upperBound, v);
        }
    }
    return box;
}

void Shape::getBoundingBox(b2Vec2& lower, b2Vec2& upper) const {
    b2AABB box = boxOf(fixture_, body_->engine()->GetTransform());
    World* world = body_->getWorld();
    lower = world->toPixels(box.lowerBound);
    upper = world->toPixels(box.upperBound);
}

} // namespace box2d
} // namespace physics
} // namespace jarn
