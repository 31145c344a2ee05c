#include "Contact.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include "runtime/lasting.h"

namespace jarn {
namespace physics {
namespace box2d {

// A Contact of a batch reaches its world through the batch's reference.
Contact::Contact(World* world, const ContactSnapshot& point, ContactBatch* batch)
    : point_(point), world_(world), batch_(batch) {
    if (!batch_)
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

b2Vec2 Contact::getPosition() const { return world_->toPixels(locate(point_).position); }
b2Vec2 Contact::getVelocity() const { return world_->toPixels(locate(point_).velocity); }
b2Vec2 Contact::getNormal() const { return world_->toPixels(locate(point_).normal); }
float Contact::getSeparation() const { return world_->toPixels(locate(point_).separation); }

namespace {

// Blocks of batches gone, for the next batches. A batch is a few kilobytes:
// each one taken from the heap would make the allocator merge every small
// block freed since (the many proxies the collector frees), which costs
// more than the batch's own use. Batches may be let go on any thread, and
// after the program's statics are gone: the store itself is never freed.
class BatchBlocks {
public:
    void* take(size_t size) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (!free_.empty()) {
                void* block = free_.back();
                free_.pop_back();
                return block;
            }
        }
        void* block = std::malloc(size);
        if (!block)
            throw std::bad_alloc();
        return block;
    }
    void give(void* block) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (free_.size() < kept) {
                free_.push_back(block);
                return;
            }
        }
        std::free(block);
    }

private:
    // Enough for the batches of a few steps of many contacts, between two
    // rounds of the collector.
    static constexpr size_t kept = 256;
    std::mutex lock_;
    std::vector<void*> free_;
};

BatchBlocks& batchBlocks() { return lasting<BatchBlocks>(); }

} // namespace

void* ContactBatch::operator new(size_t size) { return batchBlocks().take(size); }
void ContactBatch::operator delete(void* block) { batchBlocks().give(block); }

ContactBatch::~ContactBatch() {
    for (size_t i = 0; i < count_; ++i)
        reinterpret_cast<Contact*>(storage_[i])->~Contact();
    if (world_)
        world_->release();
}

Contact* ContactBatch::add(World* world, const ContactSnapshot& point) {
    if (isFull() || (world_ && world != world_))
        return nullptr;
    if (!world_) {
        world_ = world;
        world_->retain();
    }
    return new (storage_[count_++]) Contact(world, point, this);
}

// Only the maker and those it handed a reference to hold a Contact: once
// the count is the maker's alone, nobody else can take one. A Contact held
// elsewhere retains the batch before the maker lets go of it, so that its
// last release lets go of the batch. The maker's own reference keeps the
// batch through the loop.
void ContactBatch::releaseAll() {
    for (size_t i = 0; i < count_; ++i) {
        Contact* contact = reinterpret_cast<Contact*>(storage_[i]);
        if (contact->referenceCount() == 1)
            continue;
        retain();
        contact->release();
    }
    release();
}

} // namespace box2d
} // namespace physics
} // namespace jarn
