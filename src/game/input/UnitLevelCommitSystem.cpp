/*
 * Waits for level-up markers to go quiet, then sends one call for each burst. Execute compares
 * each marker's last press with the game time, flags the due ones destroyed and adds up the level
 * costs through CostOf. The local level is already raised at that point, so an accepted reply only
 * adds a log line here, while a refused one restores the level and returns the costs. The reply
 * steps run later and look the unit up again by guid.
 */
#include "game/input/UnitLevelCommitSystem.h"

#include <string>
#include <utility>

#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/Log.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/input/CommandSystem.h"
#include "game/input/InputGameLogs.h"
#include "game/root/Contexts.h"
#include "game/world/WorldFacade.h"

namespace ZRInput {

using ZR::Types::Valu::ValuObj;

UnitLevelCommitSystem::UnitLevelCommitSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : _contexts(contexts), _ports(std::move(ports)), _entities(contexts.world().GetGroup(WorldMatcher::WorldUnitOldLevel())) {}

// The port, when set, replaces the game data completely. A level without a row gives a default
// cost, so it adds nothing to the sum. The braces fill the fields by position, so their order must
// match UnitLevelCost.
UnitLevelCost UnitLevelCommitSystem::CostOf(World::WorldFacade& f, int32_t level) const {
    if (_ports->unitLevelCost) return _ports->unitLevelCost(level);
    UnitLevelCost cost;
    const auto* gameData = f.GameData();
    if (const auto* row = gameData ? gameData->Get<GameData::JsonObject::UnitLevel>(level) : nullptr) {
        cost = {row->exp, row->essence, row->gold, row->holyBranch};
    }
    return cost;
}

void UnitLevelCommitSystem::Execute() {
    if (_entities.count() == 0) return;
    World::WorldFacade* f = _ports->world ? _ports->world() : nullptr;
    if (f == nullptr) return;  // markers wait until the account is there
    const double now = f->GameTime();
    // The loop runs over this copied list, not over the group itself, while it flags markers
    // destroyed.
    _entities.GetEntities(_buffer);
    for (WorldEntity* marker : _buffer) {
        if (marker->isWorldDestroyed()) continue;
        const auto oldLevelC = marker->worldUnitOldLevel();
        // With a last press at 12.0, the marker is due from 12.5 on. A new press that moves the
        // time forward starts the wait again.
        if (now < oldLevelC.LastChangedTime + COMMIT_DELAY) continue;
        // Flagged before the unit lookup, so a marker whose unit is gone is dropped too and does
        // not log its warning again in each frame.
        marker->isWorldDestroyed(true);

        WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(_contexts.world(), oldLevelC.UnitGuid);
        if (unit == nullptr || !unit->hasWorldUnitBodyLevel()) {
            // Another reply removed the unit within the burst: the server has nothing to level.
            ZR::Log::Warning("Level-up of unit " + oldLevelC.UnitGuid + " not sent: the unit is gone");
            continue;
        }
        const int32_t oldLv = oldLevelC.OldLevel;
        const int32_t newLv = unit->worldUnitBodyLevel().Value;
        UnitLevelCost sum;
        // A level's row holds the cost of leaving that level, so the new level is not counted:
        // going from 3 to 6 adds rows 3, 4 and 5.
        for (int32_t level = oldLv; level < newLv; ++level) {
            const UnitLevelCost cost = CostOf(*f, level);
            sum.crystal += cost.crystal;
            sum.essence += cost.essence;
            sum.gold += cost.gold;
            sum.holyBranch += cost.holyBranch;
        }
        ZR::Types::Valu::ValuList costs{ValuObj::CreateValuCRN(CrnType::crystal, sum.crystal, false),
                                        ValuObj::CreateValuCRN(CrnType::essence, sum.essence, false),
                                        ValuObj::CreateValuCRN(CrnType::gold, sum.gold, false),
                                        ValuObj::CreateValuITM(HolyBranchItemID, sum.holyBranch, false)};

        ZR::Param::UnitLevelUp prm;
        prm.unitGuid = oldLevelC.UnitGuid;
        prm.oldLv = oldLv;
        prm.newLv = newLv;
        prm.cliReqCrystal = sum.crystal;
        prm.cliReqEssence = sum.essence;
        prm.cliReqGold = sum.gold;
        prm.cliReqHolyBranch = sum.holyBranch;

        // Read now and captured for the log line, which then does not depend on the unit still
        // existing when the reply comes.
        const std::string unitID =
            unit->hasWorldGDUnit() && unit->worldGDUnit().GDUnit != nullptr ? unit->worldGDUnit().GDUnit->id : std::string();
        const std::string guid = oldLevelC.UnitGuid;
        World::ReplySteps<ZR::Endpoint::UnitLevelUp> steps;
        steps.afterApply = [f, unitID, costs](const ZR::Res::UnitLevelUp& reply) {
            f->WriteLog(char_levelup(f->LogAccountValues(), unitID, reply.unitGuid, reply.oldLv, reply.newLv, costs));
        };
        steps.onNotOK = [ctx = &_contexts, ports = _ports, f, guid, oldLv, newLv, sum](const ZR::Res::UnitLevelUp& reply) {
            const std::string cmd(ZR::Endpoint::UnitLevelUp::Command);
            WorldEntity* u = ContextsExtensions::GetEntityWithWorldUnitGuid(ctx->world(), guid);
            // The level is put back only if it is still the one this call sent. After a refused 3
            // to 6 with the unit already at 7, neither level nor costs are touched, and the
            // refusal is reported with an empty description.
            if (u == nullptr || !u->hasWorldUnitBodyLevel() || u->worldUnitBodyLevel().Value != newLv) {
                ReportRefusal(*ports, cmd, reply.fec, "");
                return;
            }
            u->ReplaceWorldUnitBodyLevel(oldLv);
            // Gives back the very sums that were sent, not a fresh calculation; zero amounts are
            // passed over.
            if (sum.crystal != 0) f->PreAddCurrency(CrnType::crystal, sum.crystal);
            if (sum.essence != 0) f->PreAddCurrency(CrnType::essence, sum.essence);
            if (sum.gold != 0) f->PreAddCurrency(CrnType::gold, sum.gold);
            if (sum.holyBranch != 0) f->PreAddItem(HolyBranchItemID, sum.holyBranch);
            ReportRefusal(*ports, cmd, reply.fec, "the level-up of unit " + guid + " and its costs");
        };
        f->SendSeq<ZR::Endpoint::UnitLevelUp>(prm, std::move(steps));
    }
    _buffer.clear();
}

}  // namespace ZRInput
