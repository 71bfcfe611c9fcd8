#pragma once
// The environments the hub's screens reach while it is open: the battle screens', the party
// boards', the cards' and the party screens' (their ports to the hub, the World and its services,
// the interface's bus and event system). Bound when the hub opens, unbound when it closes.
#include "game/ui/assembly/InterfaceAssembly.h"

#include <memory>

namespace Engine {
class EventSystem;
class ServiceSet;
struct InputState;
}  // namespace Engine
namespace UI {
class EventManager;
class UIBattle;
}

namespace UI::Assembly {

class ScreenBindings {
public:
    // The interface's parts the screens reach; they outlive the bindings.
    struct Parts {
        const InterfaceAssembly::Env* env = nullptr;
        UI::EventManager* bus = nullptr;
        Engine::EventSystem* events = nullptr;
        Engine::InputState* frameInput = nullptr;  // the frame's pointer input
        // The hub's service set: the environments go there, the hub is named there.
        Engine::ServiceSet* services = nullptr;
        UIBattle* Hub() const;
    };

    explicit ScreenBindings(Parts parts);
    ~ScreenBindings();
    ScreenBindings(const ScreenBindings&) = delete;
    ScreenBindings& operator=(const ScreenBindings&) = delete;

    void Bind();
    // After the hub's start-up: the parts it found get their services (the reward displays, the
    // idle-reward fly-in layer).
    void AttachHub(UIBattle& hub);
    void Unbind();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace UI::Assembly
