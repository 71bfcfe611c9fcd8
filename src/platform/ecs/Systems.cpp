#include "platform/ecs/Systems.h"

#include "platform/ecs/Exceptions.h"

namespace Ecs {

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    if (!system) throw EcsException("Cannot add an empty system to a system tree.");
    ISystem* s = system.get();
    systems_.push_back(std::move(system));
    if (auto* i = dynamic_cast<IInitializeSystem*>(s)) initialize_.push_back(i);
    if (auto* e = dynamic_cast<IExecuteSystem*>(s)) execute_.push_back(e);
    if (auto* c = dynamic_cast<ICleanupSystem*>(s)) cleanup_.push_back(c);
    if (auto* t = dynamic_cast<ITearDownSystem*>(s)) tearDown_.push_back(t);
    return *this;
}

void Systems::Initialize() {
    for (auto* s : initialize_) s->Initialize();
}

void Systems::Execute() {
    for (auto* s : execute_) s->Execute();
}

void Systems::Cleanup() {
    for (auto* s : cleanup_) s->Cleanup();
}

void Systems::TearDown() {
    for (auto* s : tearDown_) s->TearDown();
}

void Systems::ActivateReactiveSystems() {
    for (auto& s : systems_) {
        if (auto* tree = dynamic_cast<Systems*>(s.get())) {
            tree->ActivateReactiveSystems();
        } else if (auto* r = dynamic_cast<IReactiveSystem*>(s.get())) {
            r->Activate();
        }
    }
}

void Systems::DeactivateReactiveSystems() {
    for (auto& s : systems_) {
        if (auto* tree = dynamic_cast<Systems*>(s.get())) {
            tree->DeactivateReactiveSystems();
        } else if (auto* r = dynamic_cast<IReactiveSystem*>(s.get())) {
            r->Deactivate();
        }
    }
}

void Systems::ClearReactiveSystems() {
    for (auto& s : systems_) {
        if (auto* tree = dynamic_cast<Systems*>(s.get())) {
            tree->ClearReactiveSystems();
        } else if (auto* r = dynamic_cast<IReactiveSystem*>(s.get())) {
            r->Clear();
        }
    }
}

}  // namespace Ecs
