/*
 * Gives the command systems their collector, filter and ports, and the helpers for reaching the
 * server side and reporting its answers. Replies and refusals take separate paths: one becomes a
 * World entity, the other a log line and a port call.
 */
#include "game/input/CommandSystem.h"

#include <utility>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/Log.h"
#include "game/protocol/FuncRes.h"
#include "game/root/Contexts.h"

namespace ZRInput {

CommandSystem::CommandSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports, const Ecs::Matcher& matcher,
                             Has has)
    : Ecs::ReactiveSystem<InputEntity>(contexts.input().CreateCollector(matcher)),
      _contexts(contexts),
      _ports(std::move(ports)),
      has_(has) {}

World::WorldFacade* CommandSystem::Facade(const char* command) const {
    // Asked anew on each call, so a facade that appears later is picked up; an unset port and a
    // null result are treated alike.
    World::WorldFacade* facade = _ports->world ? _ports->world() : nullptr;
    if (facade == nullptr) ZR::Log::Warning(std::string("No World facade yet: the ") + command + " command is dropped");
    return facade;
}

void ReportRefusal(const InputPorts& ports, const std::string& apiCmd, const std::string& code,
                   const std::string& whatWasTakenBack) {
    std::string line = apiCmd + " refused with " + code;
    // With code "E1" and text "gold" the line ends in "refused with E1: gold taken back"; an empty
    // text leaves that ending off.
    if (!whatWasTakenBack.empty()) line += ": " + whatWasTakenBack + " taken back";
    ZR::Log::Warning(line);
    if (ports.showRefusal) ports.showRefusal(apiCmd, code);
}

void CreateServerResp(WorldContext& world, const std::string& apiCmd, std::shared_ptr<ZR::FuncResBase> reply) {
    world.CreateEntity()->AddWorldProxyServerResp(apiCmd, std::move(reply));
}

}  // namespace ZRInput
