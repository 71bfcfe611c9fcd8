/*
 * Sends the account link request with one callback serving both outcomes, and merges a reward
 * named by the reply into the context's taken set in a step of its own.
 */
#include "game/world/WorldAccountLink.h"

#include <unordered_set>
#include <utility>

#include "contexts/WorldContext.h"
#include "game/base/ZRException.h"
#include "game/world/WorldFacade.h"

namespace World {

void CallAccountConnect(WorldFacade& f, const std::string& connType, const std::string& connToken,
                        std::function<void(const ZR::Res::AccountConnect&)> onReply) {
    if (!onReply) throw ZRException("CallAccountConnect needs a reply callback");
    ZR::Param::AccountConnect prm;
    prm.connType = connType;
    prm.connToken = connToken;
    ReplySteps<ZR::Endpoint::AccountConnect> steps;
    steps.afterApply = [&f](const ZR::Res::AccountConnect& reply) {
        if (reply.otrTaken.empty()) return;
        WorldContext& context = f.Context();
        std::unordered_set<std::string> taken;
        // The set is copied, extended and put back through Replace; with none stored yet it starts
        // empty, and an id already in it leaves the contents the same.
        if (context.hasWorldHeroOTRTaken()) taken = context.worldHeroOTRTaken().Value;
        taken.insert(reply.otrTaken);
        context.ReplaceWorldHeroOTRTaken(std::move(taken));
    };
    steps.onSuccess = onReply;
    steps.onNotOK = onReply;
    f.SendSeq<ZR::Endpoint::AccountConnect>(prm, std::move(steps));
}

}  // namespace World
