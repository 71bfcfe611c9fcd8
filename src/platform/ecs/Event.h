#pragma once
// A list of handlers called in the order they were added.
//
// Dispatch is re-entrant: a handler may add or remove handlers (itself included) while the
// event runs. Handlers added during a dispatch are first called by the next dispatch;
// handlers removed during a dispatch are not called by it any more once removed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Ecs {

using HandlerToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    HandlerToken Add(Handler handler) {
        auto entry = std::make_unique<Entry>();
        entry->token = ++lastToken_;
        entry->handler = std::move(handler);
        entries_.push_back(std::move(entry));
        return lastToken_;
    }

    // Removing an unknown token does nothing.
    void Remove(HandlerToken token) {
        for (auto& entry : entries_) {
            if (entry->alive && entry->token == token) {
                entry->alive = false;
                dirty_ = true;
                break;
            }
        }
        Compact();
    }

    void Clear() {
        for (auto& entry : entries_) entry->alive = false;
        dirty_ = true;
        Compact();
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& entry : entries_) n += entry->alive ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

    void operator()(Args... args) {
        if (entries_.empty()) return;
        Dispatching guard(*this);
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Entry& entry = *entries_[i];
            if (entry.alive) entry.handler(args...);
        }
    }

private:
    struct Entry {
        HandlerToken token = 0;
        bool alive = true;
        Handler handler;
    };

    struct Dispatching {
        explicit Dispatching(Event& e) : event(e) { ++event.depth_; }
        ~Dispatching() {
            --event.depth_;
            event.Compact();
        }
        Event& event;
    };

    void Compact() {
        if (depth_ > 0 || !dirty_) return;
        std::size_t out = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->alive) entries_[out++] = std::move(entries_[i]);
        }
        entries_.resize(out);
        dirty_ = false;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    HandlerToken lastToken_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace Ecs
