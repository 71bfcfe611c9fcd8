#pragma once
// A signal: a list of handlers called in the order they were added.
//
// Handlers are stored in place: a callable of up to kInlineBytes (a lambda that captures a
// few pointers or references, a std::function) costs no allocation of its own; only a
// larger one is kept on the heap. The list itself grows like a vector and keeps its storage,
// so adding and removing handlers in a steady state allocates nothing.
//
// Dispatch is re-entrant: a handler may add or remove handlers (itself included) and raise
// the same signal again while it runs. Handlers added during a dispatch are first called by
// the next dispatch; handlers removed during a dispatch are not called by it any more once
// removed.
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace Ecs {

using HandlerToken = std::uint64_t;

template <class... Args>
class Event {
public:
    static constexpr std::size_t kInlineBytes = 48;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class F>
    HandlerToken Add(F&& handler) {
        Entry entry;
        entry.token = ++lastToken_;
        if (countHandlers_) IdleChanged();
        entry.Bind(std::forward<F>(handler));
        // While a dispatch runs the list must not move (a running handler lives in it):
        // new handlers wait beside it until the dispatch ends.
        if (depth_ > 0) {
            pending_.push_back(std::move(entry));
            dirty_ = true;  // the dispatch settles when it ends
        } else {
            entries_.push_back(std::move(entry));
            if (entries_.size() == 1) IdleChanged();
        }
        return lastToken_;
    }

    // `counter` is counted up whenever idle() changes (null: nothing is told).
    void WatchIdle(std::uint32_t* counter) { idleCounter_ = counter; }
    // With `alsoHandlers`, also whenever a handler is added or removed, so that the watcher
    // may keep what it worked out from the handlers (see ContextBase::Relist).
    void WatchIdle(std::uint32_t* counter, bool alsoHandlers) {
        idleCounter_ = counter;
        countHandlers_ = alsoHandlers;
    }
    // Keeps `bit` of `*flags` set exactly while idle() is false, so that an owner that tests
    // several such conditions at once reads one byte (null: nothing is kept).
    void MirrorBusy(std::uint8_t* flags, std::uint8_t bit) {
        busyFlags_ = flags;
        busyBit_ = bit;
        if (busyFlags_ != nullptr) MirrorNow();
    }

    // Removing an unknown token does nothing.
    void Remove(HandlerToken token) {
        if (Kill(entries_, token) || Kill(pending_, token)) Compact();
    }

    void Clear() {
        if (countHandlers_) IdleChanged();
        for (Entry& entry : entries_) entry.alive = false;
        for (Entry& entry : pending_) entry.alive = false;
        dirty_ = true;
        Compact();
    }

    std::size_t size() const { return Alive(entries_) + Alive(pending_); }
    // True when a dispatch now would call nobody (cheaper than empty(): it counts nothing).
    bool idle() const { return entries_.empty(); }
    bool empty() const { return size() == 0; }

    void operator()(Args... args) {
        if (entries_.empty()) return;
        Dispatching guard(*this);
        // The list does not move while a dispatch runs (see Add), so its end is read once.
        for (auto it = entries_.begin(), end = entries_.end(); it != end; ++it) {
            Entry& entry = *it;
            if (entry.alive) entry.invoke(entry.target(), args...);
        }
    }
    // The same dispatch, for a caller that is out of line itself and whose signal usually has
    // one handler: that one is called without the loop (and so without the registers the loop
    // keeps across its calls).
    void RaiseMostlyOne(Args... args) {
        if (entries_.empty()) return;
        if (entries_.begin() + 1 != entries_.end()) {
            DispatchAll(args...);
            return;
        }
        Dispatching guard(*this);
        Entry& entry = entries_.front();
        if (entry.alive) entry.invoke(entry.target(), args...);
    }

private:
    [[gnu::noinline]] void DispatchAll(Args... args) { (*this)(args...); }

    struct Entry {
        enum class Op { Move, Destroy };

        HandlerToken token = 0;
        bool alive = true;
        bool onHeap = false;
        void (*invoke)(void*, Args...) = nullptr;
        // Moves the callable from the first storage into the second, or destroys it.
        void (*manage)(Op, Entry*, Entry*) = nullptr;
        alignas(std::max_align_t) unsigned char storage[kInlineBytes];

        Entry() = default;
        Entry(Entry&& other) noexcept { TakeFrom(other); }
        Entry& operator=(Entry&& other) noexcept {
            if (this != &other) {
                Reset();
                TakeFrom(other);
            }
            return *this;
        }
        ~Entry() { Reset(); }

        void* target() { return onHeap ? *reinterpret_cast<void**>(storage) : static_cast<void*>(storage); }

        template <class F>
        void Bind(F&& f) {
            using T = std::decay_t<F>;
            static_assert(std::is_invocable_v<T&, Args...>, "a handler must take the signal's arguments");
            invoke = [](void* p, Args... args) { (*static_cast<T*>(p))(args...); };
            if constexpr (sizeof(T) <= kInlineBytes && alignof(T) <= alignof(std::max_align_t) &&
                          std::is_nothrow_move_constructible_v<T>) {
                ::new (static_cast<void*>(storage)) T(std::forward<F>(f));
                manage = [](Op op, Entry* from, Entry* to) {
                    T* self = std::launder(reinterpret_cast<T*>(from->storage));
                    if (op == Op::Move) ::new (static_cast<void*>(to->storage)) T(std::move(*self));
                    self->~T();
                };
            } else {
                *reinterpret_cast<void**>(storage) = new T(std::forward<F>(f));
                onHeap = true;
                manage = [](Op op, Entry* from, Entry* to) {
                    void*& p = *reinterpret_cast<void**>(from->storage);
                    if (op == Op::Move) {
                        *reinterpret_cast<void**>(to->storage) = p;
                    } else {
                        delete static_cast<T*>(p);
                    }
                    p = nullptr;
                };
            }
        }

    private:
        void TakeFrom(Entry& other) {
            token = other.token;
            alive = other.alive;
            onHeap = other.onHeap;
            invoke = other.invoke;
            manage = other.manage;
            if (manage != nullptr) manage(Op::Move, &other, this);
            other.manage = nullptr;
            other.invoke = nullptr;
        }
        void Reset() {
            if (manage != nullptr) manage(Op::Destroy, this, nullptr);
            manage = nullptr;
            invoke = nullptr;
        }
    };

    struct Dispatching {
        explicit Dispatching(Event& e) : event(e) { ++event.depth_; }
        ~Dispatching() {
            if (--event.depth_ == 0 && event.dirty_) event.Settle();
        }
        Event& event;
    };

    bool Kill(std::vector<Entry>& list, HandlerToken token) {
        for (Entry& entry : list) {
            if (entry.alive && entry.token == token) {
                entry.alive = false;
                dirty_ = true;
                if (countHandlers_) IdleChanged();
                return true;
            }
        }
        return false;
    }

    static std::size_t Alive(const std::vector<Entry>& list) {
        std::size_t n = 0;
        for (const Entry& entry : list) n += entry.alive ? 1 : 0;
        return n;
    }

    // After the outermost dispatch: handlers added meanwhile join the list, removed ones go.
    [[gnu::noinline]] void Settle() {
        const bool wasIdle = entries_.empty();
        for (Entry& entry : pending_) entries_.push_back(std::move(entry));
        pending_.clear();
        if (wasIdle != entries_.empty()) IdleChanged();
        Compact();
    }

    // Called after every change of whether entries_ is empty (and, for countHandlers_, at
    // every change of the handlers).
    void IdleChanged() {
        if (idleCounter_ != nullptr) ++*idleCounter_;
        if (busyFlags_ != nullptr) MirrorNow();
    }
    void MirrorNow() {
        *busyFlags_ = static_cast<std::uint8_t>(entries_.empty() ? *busyFlags_ & ~busyBit_ : *busyFlags_ | busyBit_);
    }

    void Compact() {
        if (depth_ > 0 || !dirty_) return;
        CompactNow();
    }
    [[gnu::noinline]] void CompactNow() {
        const bool wasIdle = entries_.empty();
        std::size_t out = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].alive) continue;
            if (out != i) entries_[out] = std::move(entries_[i]);
            ++out;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(out), entries_.end());
        dirty_ = false;
        if (wasIdle != entries_.empty()) IdleChanged();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    HandlerToken lastToken_ = 0;
    std::uint32_t* idleCounter_ = nullptr;
    std::uint8_t* busyFlags_ = nullptr;
    std::uint8_t busyBit_ = 0;
    bool countHandlers_ = false;
    int depth_ = 0;
    // Entries were killed, or wait in pending_, since the list was last settled.
    bool dirty_ = false;
};

}  // namespace Ecs
