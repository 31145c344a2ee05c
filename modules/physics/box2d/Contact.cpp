#include "Contact.h"

namespace jarn {
namespace physics {
namespace box2d {

Contact::Contact(World* world, const ContactPoint& point) : point_(point), world_(world) { world_->retain(); }

Contact::~Contact() { world_->release(); }

b2Vec2 Contact::getPosition() const { return world_->toPixels(point_.position); }
b2Vec2 Contact::getVelocity() const { return world_->toPixels(point_.velocity); }
b2Vec2 Contact::getNormal() const { return world_->toPixels(point_.normal); }
float Contact::getSeparation() const { return world_->toPixels(point_.separation); }

} // namespace box2d
} // namespace physics
} // namespace jarn
