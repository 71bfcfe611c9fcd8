#pragma once
// The shape every command system of the input tree shares: a reactive system of the Input
// context whose collector takes an entity when its command component is added, whose filter
// keeps the entities that still hold the command, and whose execute step gets the commands
// that passed, in collection order. Each system says itself how many of them it handles.
#include <memory>
#include <string>
#include <vector>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "game/input/InputPorts.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/Systems.h"

class Contexts;
namespace ZR {
struct FuncResBase;
}

namespace ZRInput {

class CommandSystem : public Ecs::ReactiveSystem<InputEntity> {
public:
    using Has = bool (InputEntity::*)() const;

    CommandSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports, const Ecs::Matcher& matcher, Has has);

protected:
    bool Filter(InputEntity* entity) override { return (entity->*has_)(); }

    // The World facade, or none (logged once per call as a warning naming the command).
    World::WorldFacade* Facade(const char* command) const;

    Contexts& _contexts;
    std::shared_ptr<const InputPorts> _ports;

private:
    Has has_;
};

// A refused server command: a warning line and the refusal handed to the refusal port. The systems
// take back what they changed ahead of the reply first (mends a refusal that silently left the
// local account ahead of the server until the next full load).
void ReportRefusal(const InputPorts& ports, const std::string& apiCmd, const std::string& code,
                   const std::string& whatWasTakenBack);

// A new World entity telling the screens that a reply of apiCmd arrived.
void CreateServerResp(WorldContext& world, const std::string& apiCmd, std::shared_ptr<ZR::FuncResBase> reply);

}  // namespace ZRInput
