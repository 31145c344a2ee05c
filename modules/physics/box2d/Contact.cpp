#include "Contact.h"

#include <new>

namespace jarn {
namespace physics {
namespace box2d {

// A Contact of a batch reaches its world through the batch's reference.
Contact::Contact(World* world, const ContactPoint& point, ContactBatch* batch)
    : point_(point), world_(world), batch_(batch) {
    if (batch_)
        batch_->retain();
    else
        world_->retain();
}

Contact::~Contact() {
    if (!batch_)
        world_->release();
}

void Contact::release() {
    if (!batch_) {
        Object::release();
        return;
    }
    // The storage is the batch's: the Contact only lets go of it.
    if (dropReference() <= 0)
        batch_->release();
}

b2Vec2 Contact::getPosition() const { return world_->toPixels(point_.position); }
b2Vec2 Contact::getVelocity() const { return world_->toPixels(point_.velocity); }
b2Vec2 Contact::getNormal() const { return world_->toPixels(point_.normal); }
float Contact::getSeparation() const { return world_->toPixels(point_.separation); }

ContactBatch::~ContactBatch() {
    for (size_t i = 0; i < count_; ++i)
        reinterpret_cast<Contact*>(storage_[i])->~Contact();
    if (world_)
        world_->release();
}

Contact* ContactBatch::add(World* world, const ContactPoint& point) {
    if (isFull() || (world_ && world != world_))
        return nullptr;
    if (!world_) {
        world_ = world;
        world_->retain();
    }
    return new (storage_[count_++]) Contact(world, point, this);
}

void ContactBatch::releaseAll() {
    // The maker's own reference keeps the batch through the loop.
    for (size_t i = 0; i < count_; ++i)
        reinterpret_cast<Contact*>(storage_[i])->release();
    release();
}

} // namespace box2d
} // namespace physics
} // namespace jarn
