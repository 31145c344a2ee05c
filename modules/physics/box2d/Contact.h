#pragma once

#include <cstddef>

#include "World.h"
#include "runtime/Object.h"

namespace jarn {
namespace physics {
namespace box2d {

class ContactBatch;

// One contact point handed to a contact callback: a snapshot taken when the
// engine reported it, which never changes and stays readable for as long as
// a script keeps it.
class Contact : public Object {
public:
    static constexpr TypeId typeId = CONTACT_ID;

    // Retains the world until the Contact goes. A Contact of a batch lives
    // in the batch's storage and reaches its world through the batch, which
    // it holds once references other than its maker's outlive the maker's
    // (ContactBatch::releaseAll).
    Contact(World* world, const ContactSnapshot& point, ContactBatch* batch = nullptr);
    ~Contact() override;

    // The last reference to a Contact of a batch lets go of the batch,
    // which frees its contacts together.
    void release() override;

    b2Vec2 getPosition() const; // pixels
    b2Vec2 getVelocity() const; // pixels per second
    // The unit normal from shape 1 to shape 2 scaled like a position: its
    // length is the meter.
    b2Vec2 getNormal() const;
    float getSeparation() const; // pixels
    float getFriction() const { return point_.friction; }
    float getRestitution() const { return point_.restitution; }

private:
    ContactSnapshot point_;
    World* world_;
    ContactBatch* batch_;
};

// Contacts made one after another in one block, freed together once the
// last reference to any of them is gone: a step delivers many contacts, and
// one allocation serves a whole batch of them.
//
// Whoever makes the batch holds one reference to it and one to each
// Contact it adds; it lets go of both (releaseAll) when done with them.
class ContactBatch : public Object {
public:
    static constexpr size_t capacity = 64;

    ContactBatch() : world_(nullptr), count_(0) {}
    ~ContactBatch() override;

    // Batches come and go by the dozen each step: their blocks are kept
    // for reuse rather than handed back to the heap (see Contact.cpp).
    static void* operator new(size_t size);
    static void operator delete(void* block);

    bool isFull() const { return count_ == capacity; }
    size_t room() const { return capacity - count_; }
    // A new Contact in the batch, with one reference for the caller; null
    // when the batch is full. All the contacts of a batch are of one world,
    // which the batch retains.
    Contact* add(World* world, const ContactSnapshot& point);
    // Releases the maker's references: one to each Contact, then the one
    // to the batch. A Contact that someone else still holds keeps the
    // batch from then on; the others go with the batch.
    void releaseAll();

private:
    alignas(Contact) unsigned char storage_[capacity][sizeof(Contact)];
    World* world_;
    size_t count_;
};

} // namespace box2d
} // namespace physics
} // namespace jarn
