#pragma once
// The start and finish calls of an entry battle.
//
// The start call: a sequenced call through the World facade with a success callback only. For
// an OK reply the facade applies its change lists, then the battle's random stream is seeded
// with the reply's seed and `BattleStart` runs on the battle's manager context; a refused reply
// does nothing here (the facade's failure handling reports it).
//
// The finish call: a sequenced call through the World facade with a success
// callback only. The facade applies the reply's change lists only when it is OK; the reply is
// then recorded with `BattleFinish` as the mode's rule says: whatever its result (the room-type
// modes, whose teardown waits for any reply), only when OK (the main battle), or never (the
// arena). `afterRecord` runs last, for the mode's own steps.
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "game/battle/manager/BattleStartFinish.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/spawn/SpawnPlan.h"
#include "game/base/meta/RandomService.h"
#include "game/world/WorldFacade.h"

namespace Battle::Manager {

/// Why the main battle's start reply cannot be fought (its spawn plan against the game data and
/// the enemy formation), or nothing; other modes' replies are not checked here.
template <class Reply>
std::optional<std::string> WhyStartCannotBeFought(const Reply& reply, const StartFinishPorts& ports) {
    if constexpr (std::is_same_v<Reply, ZR::Res::FieldStartBattle>) {
        return Spawn::WhyPlanCannotBeFought(reply.btlSpawn, ports.gameData,
                                            EnemyGroupPositionConfig::Get(ports.assets)->SpawnPos.size());
    } else {
        return std::nullopt;
    }
}

/// `beforeStart` runs on an accepted reply after its seed is taken and before the battle starts;
/// `afterStart` after the start. `onRefused` hears why a start did not happen: the server refused it (its error code),
/// or its reply cannot be fought (the reason, also logged as an error); the battle is then not started and the idle
/// battle fights on.
template <ZR::Proto::EndpointTag E>
void SendStartCall(World::WorldFacade& facade, const typename E::Request& request, std::string battleName,
                   std::string openId, IBtlMgrEventAnyIdleBattleTeardownedListener* listener, StartFinishPorts ports,
                   Meta::IRandomService* random, std::function<void(const typename E::Reply&)> afterStart = {},
                   std::function<void(const std::string& reason)> onRefused = {},
                   std::function<void(const typename E::Reply&)> beforeStart = {}) {
    using Reply = typename E::Reply;
    static_assert(std::is_constructible_v<StartReply, const Reply*>, "not the start call of an entry battle");
    World::ReplySteps<E> steps;
    steps.onNotOK = [onRefused](const Reply& reply) {
        const std::string reason = "the server refused the start (" + reply.fec + ")";
        ZR::Log::Warning(std::string(E::Command) + ": " + reason);
        if (onRefused) onRefused(reason);
    };
    steps.onSuccess = [battleName = std::move(battleName), openId = std::move(openId), listener,
                       ports = std::move(ports), random, afterStart = std::move(afterStart), onRefused,
                       beforeStart = std::move(beforeStart)](const Reply& reply) {
        if (auto why = WhyStartCannotBeFought(reply, ports)) {
            const std::string reason = "the start reply cannot be fought: " + *why;
            ZR::Log::Error(battleName + ": " + reason);
            if (onRefused) onRefused(reason);
            return;
        }
        if (random != nullptr) random->SetSeed(battleName, reply.seed);
        BattleManagerContext* manager = ports.manager ? ports.manager(battleName) : nullptr;
        if (manager == nullptr) throw ZRException("No battle is named " + battleName);
        if (beforeStart) beforeStart(reply);
        BattleStart(*manager, ports, battleName, StartReply(&reply), openId, listener);
        if (afterStart) afterStart(reply);
    };
    facade.SendSeq<E>(request, std::move(steps));
}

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
