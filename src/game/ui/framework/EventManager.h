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
        const std::vector<Listener> copy = found->second;
        for (const auto& l : copy) {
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
    static bool IsActiveAndEnabled(const Engine::Component& c);
    static void ReportFailure(const Engine::SceneObject& object);

    template <class T>
    static void Dispatch(Engine::SceneObject& object, const std::function<void(T&)>& functor) {
        if (!object.activeInHierarchy()) return;
        // Components are collected first: a listener may add components while it runs.
        std::vector<T*> targets;
        for (const auto& c : object.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsActiveAndEnabled(*c)) targets.push_back(t);
        const auto alive = object.Weak();
        for (T* t : targets) {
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
