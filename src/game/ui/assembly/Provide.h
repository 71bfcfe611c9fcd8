#pragma once
// How the assembly hands an environment to the hub's service set, and takes it back.
#include <utility>

#include "platform/engine/Services.h"

namespace UI::Assembly {

// The environment goes to the hub's set.
template <class E>
void Provide(Engine::ServiceSet& services, E env) {
    services.Set<E>(std::move(env));
}

// The empty environment in its place (a reader holding a reference sees it emptied).
template <class E>
void Withdraw(Engine::ServiceSet& services) {
    services.Set<E>(E{});
}

// A copy of the environment the set holds (the empty one when it holds none), to change and
// provide again.
template <class E>
E Provided(const Engine::ServiceSet& services) {
    const E* env = services.Find<E>();
    return env ? *env : E{};
}

}  // namespace UI::Assembly
