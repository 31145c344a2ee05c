#include "Shape.h"

namespace jarn {
namespace physics {
namespace box2d {

Shape::Shape(Body* body) : body_(body), fixture_(nullptr), data_(new ShapeUserData) { body_->retain(); }

Shape::~Shape() {
    // The engine reports the end of the shape's contacts while the fixture
    // goes; the data block must still be there for that.
    if (fixture_)
        body_->destroyFixture(fixture_);
    fixture_ = nullptr;
    delete data_;
    data_ = nullptr;
    body_->release();
}

void Shape::attach(const ShapeDef& def, const b2Shape& outline) {
    b2FixtureDef fd;
    fd.shape = &outline;
    fd.friction = def.friction;
    fd.restitution = def.restitution;
    fd.density = def.density;
    fd.isSensor = def.sensor;
    fd.filter.categoryBits = def.categoryBits;
    fd.filter.maskBits = def.maskBits;
    fd.filter.groupIndex = def.groupIndex;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(data_);
    fixture_ = body_->createFixture(fd);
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
    if (!fixture_->RayCast(&output, input, 0))
        return false;
    fraction = output.fraction;
    normal = world->toPixels(output.normal);
    return true;
}

void Shape::setFilterData(int32_t category, int32_t mask, int32_t group) {
    b2Filter filter;
    filter.categoryBits = static_cast<uint16_t>(category);
    filter.maskBits = static_cast<uint16_t>(mask);
    filter.groupIndex = static_cast<int16_t>(static_cast<uint16_t>(group));
    fixture_->SetFilterData(filter);
}

void Shape::getFilterData(int32_t& category, int32_t& mask, int32_t& group) const {
    const b2Filter& filter = fixture_->GetFilterData();
    category = filter.categoryBits;
    mask = filter.maskBits;
    group = filter.groupIndex;
}

void Shape::setCategoryBits(uint16_t bits) {
    b2Filter filter = fixture_->GetFilterData();
    filter.categoryBits = bits;
    fixture_->SetFilterData(filter);
}

void Shape::setMaskBits(uint16_t bits) {
    b2Filter filter = fixture_->GetFilterData();
    filter.maskBits = bits;
    fixture_->SetFilterData(filter);
}

void Shape::setGroupIndex(int32_t group) {
    b2Filter filter = fixture_->GetFilterData();
    filter.groupIndex = static_cast<int16_t>(static_cast<uint16_t>(group));
    fixture_->SetFilterData(filter);
}

void Shape::setData(Reference* value) { data_->ref.reset(value); }

void Shape::getBoundingBox(b2Vec2& lower, b2Vec2& upper) const {
    const b2Transform& xf = body_->engine()->GetTransform();
    const b2Shape* shape = fixture_->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        const b2CircleShape* circle = static_cast<const b2CircleShape*>(shape);
        b2Vec2 p = b2Mul(xf, circle->m_p);
        b2Vec2 r(circle->m_radius, circle->m_radius);
        lower = p - r;
        upper = p + r;
    } else {
        // The outline's own corners, without the engine's collision skin.
        const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(shape);
        lower = upper = b2Mul(xf, polygon->m_vertices[0]);
        for (int32 i = 1; i < polygon->m_count; ++i) {
            b2Vec2 v = b2Mul(xf, polygon->m_vertices[i]);
            lower = b2Min(lower, v);
            upper = b2Max(upper, v);
        }
    }
    World* world = body_->getWorld();
    lower = world->toPixels(lower);
    upper = world->toPixels(upper);
}

} // namespace box2d
} // namespace physics
} // namespace jarn
