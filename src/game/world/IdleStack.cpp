// The idle reward stack: the currency a field zone drops per clear time with the reward buffs,
// the merge of newly stacked valuables, the stack's limits per area and the server's update.
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/RewardRecords.h"
#include "game/world/WorldFacade.h"

namespace World {

// Works out what the idle stack earns, how much it may hold and what the server has added to it.
// The drop rate starts from the zone's table row and is raised by percentages from the reward-buff
// hook and the VIP row. Limits go from the current area to a table row, then add the VIP bonus,
// and the time limit is built from that count. Server updates overwrite the counters but merge
// their new valuables into the entities already there.
double WorldFacade::GetIdleRewardDropCrnPerClearTime(CrnType crnT, int32_t zone, bool buffed) {
    const auto* gameData = GameData();
    const auto* row = gameData ? gameData->Get<GameData::JsonObject::FieldZoneV2>(zone) : nullptr;
    if (row == nullptr) return 0;
    const auto* drop = row->IdleRewardDrop();
    // The id lookup is a fallback for a row whose drop record is not linked; with neither, the
    // base is 0.
    if (drop == nullptr && !row->idleRewardDrop.empty()) drop = gameData->Get<GameData::JsonObject::RewardDrop>(row->idleRewardDrop);
    const double base = drop ? drop->GetCrnValue(crnT) : 0.0;
    if (!buffed) return base;

    DictRewardBuffsBySource buffs;
    if (hooks.calcRewardBuffs) buffs = hooks.calcRewardBuffs(GameEnums::PsvEffRewardFeature::IDLE);
    if (const auto* vip = VipLevel()) {
        std::map<std::string, float> vipBuffs;
        // A filled buff map replaces the three separate bonus fields entirely; the two are not
        // added together.
        if (!vip->IdleRewardBuff.empty()) {
            for (const auto& [key, value] : vip->IdleRewardBuff) vipBuffs[key] = value;
        } else {
            vipBuffs["gold"] = vip->f_IdleRewardBonus_Gold;
            vipBuffs["crystal"] = vip->f_IdleRewardBonus_Crystal;
            vipBuffs["essence"] = vip->f_IdleRewardBonus_Essence;
        }
        // Stored under its own source name, so an entry the hook returned under the same name is
        // overwritten rather than counted twice.
        buffs["VIP"] = std::move(vipBuffs);
    }
    double sum = 0;
    for (const auto& [source, map] : buffs) {
        for (const auto& [key, value] : map) {
            const auto type = ZR::TryParseEnum<GameEnums::PsvEffRewardType>(key);
            // Unknown type names and values of 0 or less are passed over, so a buff cannot lower
            // the drop.
            if (!type || value <= 0) continue;
            if (GameEnums::PsvEffRewardUtil::IsPsvEffIdleRewardForCrn(*type, crnT)) sum += value;
        }
    }
    // Percentages from all sources are added before they are applied: a base of 10 with buffs of
    // 20 and 30 gives 10 * 1.5 = 15, not 15.6.
    return base * (sum / 100.0 + 1.0);
}

// Stackable valuables join the first entry that accepts them; others get an entity each. The group
// is fetched again for each valuable, so two mergeable ones in the same list also end up in one
// entry.
void WorldFacade::AddValusIntoIdleStackMerging(const ZR::Types::Valu::ValuList& valuObjs) {
    for (const auto& valu : valuObjs) {
        if (!valu) continue;
        if (!valu->IsStackable()) {
            context_.CreateEntity()->AddWorldIdleStackValu(valu);
            continue;
        }
        bool merged = false;
        for (WorldEntity* e : context_.GetGroup(WorldMatcher::WorldIdleStackValu()).GetEntities()) {
            std::shared_ptr<ZR::Types::Valu::ValuObj> entry = e->worldIdleStackValu().Value;
            if (!entry || !entry->IsMergableWith(*valu)) continue;
            entry->AddInto(*valu);
            // The entry was changed in place through its pointer; replacing the component with the
            // same pointer is what tells the context about the change.
            e->ReplaceWorldIdleStackValu(entry);
            merged = true;
            break;
        }
        if (!merged) context_.CreateEntity()->AddWorldIdleStackValu(valu);
    }
}

// An area without a row uses the last row in the list. The result belongs to the game data, and an
// empty table throws because callers dereference the result directly.
const GameData::JsonObject::IdleRewardMaxStackTime* WorldFacade::GetIdleStackMaxCountForArea(
    const GameData::JsonObject::IGameData& gameData, int32_t area) {
    if (const auto* row = gameData.Get<GameData::JsonObject::IdleRewardMaxStackTime>(area)) return row;
    const auto& rows = gameData.GetList<GameData::JsonObject::IdleRewardMaxStackTime>();
    if (rows.empty()) throw ZRException("IdleRewardMaxStackTime has no rows");
    return rows.back();
}

int32_t WorldFacade::GetIdleStackMaxCountBaseForCurrArea() {
    const auto* gameData = GameData();
    if (gameData == nullptr) throw ZRException("GetIdleStackMaxCountBaseForCurrArea: no game data");
    return GetIdleStackMaxCountForArea(*gameData, GetArea())->maxStackCount;
}

// The VIP bonus is a number of extra stacks, not a percentage: a base of 100 and a bonus of 20
// give 120.
int32_t WorldFacade::GetIdleStackMaxCountForCurrArea() {
    const int32_t base = GetIdleStackMaxCountBaseForCurrArea();
    const auto* vip = VipLevel();
    return vip ? base + vip->f_IdleRewardBonus_StackCount : base;
}

// Time to fill the stack: at 10 per clear and a limit of 120, it is 1200. The VIP bonus therefore
// lengthens the time as well.
double WorldFacade::GetIdleStackMaxTimeForCurrArea() {
    return Constant<double>("IDLE_REW_CLEAR_TIME") * GetIdleStackMaxCountForCurrArea();
}

// A null update leaves everything as it is. The counters are totals and the valuables are
// additions, so each update must be applied once: a repeat would leave the counters alone but add
// the valuables again.
void WorldFacade::ApplyIdleStackUpdate(const ZR::Res::FieldUpdateIdleStack::IdleStackUpdate* update) {
    if (update == nullptr) return;
    context_.ReplaceWorldIdleStackLastStackTime(update->lastStackTime);
    context_.ReplaceWorldIdleStackStackSeconds(update->stackSeconds);
    context_.ReplaceWorldIdleStackStackCount(update->stackCount);
    context_.ReplaceWorldIdleStackHeroExp(update->heroExp);
    AddValusIntoIdleStackMerging(update->valusAdded);
}

}  // namespace World
