/*
 * Holds the broadcast's non-template helpers: dropping expired listeners, testing whether a
 * component is enabled and logging a listener's exception.
 */
#include "game/ui/framework/EventManager.h"

#include <algorithm>
#include <exception>

#include "game/base/Log.h"

namespace UI {

void EventManager::Prune(std::vector<Listener>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Listener& l) { return l.handle.expired(); }), list.end());
}

bool EventManager::IsActiveAndEnabled(const Engine::Component& c) {
    if (const auto* b = dynamic_cast<const Engine::Behaviour*>(&c)) return b->enabled;
    return true;
}

void EventManager::ReportFailure(const Engine::SceneObject& object) {
    std::string what = "unknown failure";
    try {
        // Rethrows the exception being handled to learn its type, so this must run inside a catch
        // block; elsewhere it calls std::terminate.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    ZR::Log::Error("EventManager: a listener on " + object.Path() + " failed: " + what);
}

}  // namespace UI
