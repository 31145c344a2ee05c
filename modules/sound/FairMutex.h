#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace jarn {
namespace sound {

// A mutex handed out in the order it was asked for. A thread that decodes
// block after block releases and asks again between blocks; with an
// ordinary mutex it may win again and again while another thread (the
// mixer's) waits. Here a waiting thread gets the lock after at most the
// holder's current block. Not recursive. Usable with std::lock_guard.
class FairMutex {
public:
    void lock() {
        std::unique_lock<std::mutex> guard(mutex_);
        uint64_t ticket = next_++;
        turn_.wait(guard, [&] { return serving_ == ticket; });
    }

    void unlock() {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            ++serving_;
        }
        turn_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    uint64_t next_ = 0;
    uint64_t serving_ = 0;
};

} // namespace sound
} // namespace jarn
