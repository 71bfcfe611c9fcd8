#pragma once
// The finish call of an entry battle: a sequenced call through the World facade with a success
// callback only. The facade applies the reply's change lists only when it is OK; the reply is
// then recorded with `BattleFinish` as the mode's rule says: whatever its result (the room-type
// modes, whose teardown waits for any reply), only when OK (the main battle), or never (the
// arena). `afterRecord` runs last, for the mode's own steps.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/battle/manager/BattleStartFinish.h"
#include "game/world/WorldFacade.h"

namespace Battle::Manager {

enum class FinishRecord { Always, WhenOK, Never };

template <ZR::Proto::EndpointTag E>
void SendFinishCall(World::WorldFacade& facade, const typename E::Request& request, BattleManagerContext& manager,
                    StartFinishPorts ports, FinishRecord record,
                    std::function<void(const typename E::Reply&)> afterRecord = {}) {
    using Reply = typename E::Reply;
    auto handle = [&manager, ports = std::move(ports), record, afterRecord = std::move(afterRecord)](const Reply& reply) {
        if (record == FinishRecord::Always || (record == FinishRecord::WhenOK && reply.IsOK())) {
            BattleFinish(manager, ports, std::string(E::Command), FinishReply(std::make_shared<Reply>(reply)));
        }
        if (afterRecord) afterRecord(reply);
    };
    World::ReplySteps<E> steps;
    steps.onNotOK = handle;
    steps.onSuccess = std::move(handle);
    facade.SendSeq<E>(request, std::move(steps));
}

}  // namespace Battle::Manager
