#pragma once
// How the entry battles send their finish call (used by the modes' sources only).
#include <functional>
#include <memory>
#include <string>

#include "game/base/Log.h"
#include "game/battle/manager/ModeSupport.h"
#include "game/battle/manager/RoomTypeModes.h"
#include "game/protocol/SharedReply.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"

namespace Battle::Manager {

// Sends a mode's finish call. `done` gets the reply and whether it is OK: after the change lists
// of an OK reply are applied, for a refused reply, and for a call that could not be completed
// (a failed reply of our own, so the battle still tears down).
template <class E>
void SendFinishCall(ManagerEnv& env, const typename E::Request& request,
                    std::function<void(std::shared_ptr<typename E::Reply>, bool ok)> done) {
    using Reply = typename E::Reply;
    World::WorldFacade& facade = UnitHelperOf(env).Facade();
    World::ReplySteps<E> steps;
    steps.afterApply = [done](const Reply& reply) { done(ZR::ShareReply(reply), true); };
    steps.onNotOK = [done](const Reply& reply) {
        ZR::Log::Warning(std::string(E::Command) + " was refused: " + reply.fec);
        done(ZR::ShareReply(reply), false);
    };
    auto onFail = [done] {
        ZR::Log::Warning(std::string(E::Command) + " could not be completed; the battle ends without its result");
        Reply reply;
        reply.fec = kFinishCallFailed;
        done(ZR::ShareReply(std::move(reply)), false);
    };
    facade.SendSeq<E>(request, std::move(steps), std::move(onFail));
}

}  // namespace Battle::Manager
