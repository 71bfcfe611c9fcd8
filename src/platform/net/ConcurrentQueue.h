#pragma once
// A first-in-first-out queue that one thread fills and another drains.
#include <deque>
#include <mutex>
#include <optional>

namespace Net {

template <class T>
class ConcurrentQueue {
public:
    void Push(T value) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(value));
    }
    // Pushes, first dropping the oldest items while the queue holds `limit` or more; gives
    // the number dropped.
    size_t PushBounded(T value, size_t limit) {
        std::lock_guard lock(mutex_);
        size_t dropped = 0;
        while (!items_.empty() && items_.size() >= limit) {
            items_.pop_front();
            ++dropped;
        }
        items_.push_back(std::move(value));
        return dropped;
    }
    std::optional<T> TryPop() {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return std::nullopt;
        T value = std::move(items_.front());
        items_.pop_front();
        return value;
    }
    size_t Size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<T> items_;
};

}  // namespace Net
