#pragma once
// The interface's publish-and-subscribe channel. A publisher names an event interface (an
// abstract class whose methods are the events) and passes a function that calls one method of
// it; the bus calls that function on every active and enabled component implementing the
// interface on every object registered for it, in registration order.
//
// A broadcast works on a copy of the listener list: an object registered during the broadcast
// receives nothing from it, one removed during it still receives the current call while it is
// alive. An object listed twice receives each broadcast twice. Destroyed objects receive
// nothing (listeners are held by weak handles) and are dropped from the lists. A listener that
// throws is logged, and delivery goes on.
#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace UI {

class EventManager {
public:
    template <class T>
    void StartListening(Engine::SceneObject& listener) {
        auto& list = table_[std::type_index(typeid(T))];
        Prune(list);
        list.push_back({&listener, listener.Weak()});
    }
    // Removes one registration of the object (the first), if it has one.
    template <class T>
    void StopListening(Engine::SceneObject& listener) {
        auto found = table_.find(std::type_index(typeid(T)));
        if (found == table_.end()) return;
        Prune(found->second);
        auto& list = found->second;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->object == &listener) {
                list.erase(it);
                return;
            }
        }
    }
    template <class T>
    bool IsListening(const Engine::SceneObject& listener) const {
        auto found = table_.find(std::type_index(typeid(T)));
        if (found == table_.end()) return false;
        for (const auto& l : found->second)
            if (l.object == &listener && !l.handle.expired()) return true;
        return false;
    }

    template <class T>
    void TriggerEvent(const std::function<void(T&)>& functor) {
        auto found = table_.find(std::type_index(typeid(T)));
        if (found == table_.end()) return;
        const ListenerCopy copy(found->second);
        for (const auto& l : copy.list) {
            if (l.handle.expired()) continue;
            Dispatch<T>(*l.object, functor);
        }
    }

    // Empties every list of every interface.
    void Reset() { table_.clear(); }
    // The number of registrations of an interface (destroyed objects not counted).
    template <class T>
    std::size_t ListenerCount() const {
        auto found = table_.find(std::type_index(typeid(T)));
        if (found == table_.end()) return 0;
        std::size_t n = 0;
        for (const auto& l : found->second) n += l.handle.expired() ? 0 : 1;
        return n;
    }

private:
    struct Listener {
        Engine::SceneObject* object;
        std::weak_ptr<Engine::SceneObject> handle;
    };
    static void Prune(std::vector<Listener>& list);
    // The copy of a list a broadcast works on, in storage kept per nesting depth (a listener may
    // broadcast in turn), so that a broadcast every few frames allocates nothing once warm.
    struct ListenerCopy {
        explicit ListenerCopy(const std::vector<Listener>& from) : list(Take()) {
            try {
                list.assign(from.begin(), from.end());
            } catch (...) {
                --Depth();
                throw;
            }
        }
        ~ListenerCopy() {
            list.clear();
            --Depth();
        }
        ListenerCopy(const ListenerCopy&) = delete;
        ListenerCopy& operator=(const ListenerCopy&) = delete;
        std::vector<Listener>& list;

    private:
        static int& Depth() {
            thread_local int depth = 0;
            return depth;
        }
        static std::vector<Listener>& Take() {
            // A deque: the lists of the outer broadcasts stay where they are as it grows.
            thread_local std::deque<std::vector<Listener>> lists;
            const int depth = Depth()++;
            if (static_cast<std::size_t>(depth) >= lists.size()) lists.emplace_back();
            return lists[static_cast<std::size_t>(depth)];
        }
    };
    static bool IsActiveAndEnabled(const Engine::Component& c);
    static void ReportFailure(const Engine::SceneObject& object);

    template <class T>
    static void Dispatch(Engine::SceneObject& object, const std::function<void(T&)>& functor) {
        if (!object.activeInHierarchy()) return;
        // Components are collected first: a listener may add components while it runs. An
        // object rarely has more than a few: those stay on the stack.
        constexpr std::size_t kInline = 8;
        T* inlineTargets[kInline];
        std::size_t count = 0;
        std::vector<T*> more;
        for (const auto& c : object.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsActiveAndEnabled(*c)) {
                if (count < kInline) inlineTargets[count++] = t;
                else more.push_back(t);
            }
        const auto alive = object.Weak();
        for (std::size_t i = 0; i < count + more.size(); ++i) {
            T* t = i < kInline ? inlineTargets[i] : more[i - kInline];
            if (alive.expired()) return;
            try {
                functor(*t);
            } catch (...) {
                ReportFailure(object);
            }
        }
    }

    std::unordered_map<std::type_index, std::vector<Listener>> table_;
};

}  // namespace UI
