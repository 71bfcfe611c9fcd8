// The account level and its stacked experience with the level-up call, the server-kept account
// states, best values, capacity limits, the VIP row, the area and the connection time.
#include <algorithm>
#include <limits>

#include "contexts/WorldEntityIndices.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGameLog.h"

namespace World {

namespace {

// Account growth lives in components on the world context, and the code here reads them, predicts
// their next values and tells the server. Experience piles up in a stack beside the level; the
// level-up call empties that stack, sends it with a predicted level and puts it back on a refusal.
// States, best values and capacity limits sit on one entity per key, made at the first lookup, so
// even a read can create one. Capacity is looked up by the entity's expansion count and then
// raised by the VIP row, which the idle stack uses for its bonuses too.
int32_t HeroLevelWxp(const GameData::JsonObject::IGameData* gameData, int32_t level) {
    const auto* row = gameData ? gameData->Get<GameData::JsonObject::HeroLevel>(level) : nullptr;
    if (row == nullptr) throw ZRException("no HeroLevel row for level " + std::to_string(level));
    return row->wxp;
}

}  // namespace

// Zero and negative amounts are ignored, so this can only raise the stack. The sum is made in 64
// bits before it is capped: 2147483600 plus 100 gives 2147483647.
void WorldFacade::AddHeroExpStacked(int32_t value) {
    if (value <= 0) return;
    const int32_t stacked = context_.hasWorldHeroGrowthExpStacked() ? context_.worldHeroGrowthExpStacked().Value : 0;
    // A server's wild grant holds at the top instead of wrapping to a negative stack.
    context_.ReplaceWorldHeroGrowthExpStacked(
        static_cast<int32_t>(std::min<int64_t>(int64_t{stacked} + value, std::numeric_limits<int32_t>::max())));
}

bool WorldFacade::HasHeroExpStacked() {
    return context_.hasWorldHeroGrowthExpStacked() && context_.worldHeroGrowthExpStacked().Value > 0;
}

// Walks up from the current level, paying each level's wxp out of the current and the stacked
// experience together. With level 5, 30 experience, 200 stacked and costs of 100 and 120 for
// levels 5 and 6, the pool goes 230, 130, 10 and the answer is 7 if level 7 costs more than 10.
// Nothing is written; this is only a forecast.
int32_t WorldFacade::GetHeroLevelUpMaxAvail() {
    const auto* gameData = GameData();
    int32_t level = context_.worldHeroGrowthLevel().Value;
    int64_t pool = int64_t{context_.worldHeroGrowthExp().Value} + context_.worldHeroGrowthExpStacked().Value;
    // The next level must have a row of its own, so the last row of the table is the top level
    // however much experience is left. The limit test comes first because level + 1 would overflow
    // at the maximum.
    while (gameData != nullptr && level < std::numeric_limits<int32_t>::max() &&
           gameData->Get<GameData::JsonObject::HeroLevel>(level + 1) != nullptr) {
        const int32_t need = HeroLevelWxp(gameData, level);
        if (pool < need) break;
        pool -= need;
        ++level;
    }
    return level;
}

// Returns whether the experience covers the current level's cost, judged locally before any reply;
// false also comes back when nothing is stacked, and then no request is sent and the callback is
// dropped.
bool WorldFacade::CallLevelUpHero(std::function<void(const ZR::Res::FieldLevelUpHero&)> callback) {
    if (!HasHeroExpStacked()) return false;
    const int32_t oldLv = context_.worldHeroGrowthLevel().Value;
    // The forecast and the amount to use both read the stack, so they must be taken before it is
    // set to 0 below.
    const int32_t newLv = GetHeroLevelUpMaxAvail();
    const int32_t expToUse = context_.worldHeroGrowthExpStacked().Value;
    // A missing level row throws here, while the stack is still untouched.
    const bool levelGained = HeroLevelWxp(GameData(), oldLv) <= int64_t{expToUse} + context_.worldHeroGrowthExp().Value;
    // Emptied ahead of the reply so that a second call finds nothing stacked and cannot send the
    // same experience again. Experience that arrives meanwhile starts a new stack.
    context_.ReplaceWorldHeroGrowthExpStacked(0);

    ZR::Param::FieldLevelUpHero prm;
    prm.oldLv = oldLv;
    prm.newLv = newLv;
    prm.expToUse = expToUse;
    ReplySteps<ZR::Endpoint::FieldLevelUpHero> steps;
    // The server kept the experience: put it back on the stack (added to what came since).
    steps.onNotOK = [this, expToUse](const auto&) { AddHeroExpStacked(expToUse); };
    steps.onSuccess = [callback = std::move(callback)](const ZR::Res::FieldLevelUpHero& reply) {
        if (callback) callback(reply);
    };
    steps.afterSuccess = [this](const ZR::Res::FieldLevelUpHero& reply) {
        // The log uses the levels from the reply, not the forecast, and a reply that only added
        // experience writes no record.
        if (reply.heroGrowth.oldLv != reply.heroGrowth.newLv) {
            WriteLog(GameLogRecord::FromCatalogue(
                ZR::GameLog::LogData::common_player_level(reply.heroGrowth.oldLv, reply.heroGrowth.newLv)));
        }
    };
    SendSeq<ZR::Endpoint::FieldLevelUpHero>(prm, std::move(steps));
    return levelGained;
}

// Takes the level and the rest of the experience as the server states them. The stack is left
// alone, since CallLevelUpHero has already emptied it and it may hold newer experience.
void WorldFacade::UpdateHeroGrowth(const ZR::Res::FieldLevelUpHero::HeroGrowth& heroGrowth) {
    context_.ReplaceWorldHeroGrowthLevel(heroGrowth.newLv);
    context_.ReplaceWorldHeroGrowthExp(heroGrowth.newExp);
}

// Changes nothing locally by itself; the callback may be empty and runs only when the reply
// succeeds.
void WorldFacade::CallTestAddHeroExpStacked(int32_t expToAdd,
                                            std::function<void(const ZR::Res::FuncResWithAddValuRes&)> callback) {
    ZR::Param::PlayerTestAddHeroExpStacked prm;
    prm.expToAdd = expToAdd;
    ReplySteps<ZR::Endpoint::PlayerTestAddHeroExpStacked> steps;
    steps.onSuccess = [callback = std::move(callback)](const ZR::Res::FuncResWithAddValuRes& reply) {
        if (callback) callback(reply);
    };
    SendSeq<ZR::Endpoint::PlayerTestAddHeroExpStacked>(prm, std::move(steps));
}

// Get-or-create: the result is not null, and an unknown key gets an entity holding false. Callers
// can therefore read the value without testing for the component.
WorldEntity* WorldFacade::GetHeroStateBoolEntity(const std::string& key) {
    if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldHeroStateBoolKey(context_, key)) return e;
    WorldEntity* e = context_.CreateEntity();
    e->AddWorldHeroStateBoolKey(key);
    e->AddWorldHeroStateBoolValue(false);
    return e;
}

// The integer twin of the lookup above, with 0 as the value of a key not seen before. The two
// kinds have separate indices, so one key can exist in both.
WorldEntity* WorldFacade::GetHeroStateIntEntity(const std::string& key) {
    if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldHeroStateIntKey(context_, key)) return e;
    WorldEntity* e = context_.CreateEntity();
    e->AddWorldHeroStateIntKey(key);
    e->AddWorldHeroStateIntValue(0);
    return e;
}

bool WorldFacade::GetHeroStateBoolValue(const std::string& key) {
    return GetHeroStateBoolEntity(key)->worldHeroStateBoolValue().Value;
}

int64_t WorldFacade::GetHeroStateIntValue(const std::string& key) {
    return GetHeroStateIntEntity(key)->worldHeroStateIntValue().Value;
}

// An unchanged value returns early, with no request and no call to cbFail. This includes setting a
// new key to false, because the lookup has just created it with that value.
void WorldFacade::SetHeroStateBool(const std::string& key, bool value, IWorldServer::L2CBFail cbFail) {
    WorldEntity* e = GetHeroStateBoolEntity(key);
    if (e->worldHeroStateBoolValue().Value == value) return;
    // Written before the request goes out, so readers see the new value without waiting for the
    // reply.
    e->ReplaceWorldHeroStateBoolValue(value);
    ZR::Param::PlayerSetHeroStateBool prm;
    prm.hstKey = key;
    prm.valBool = value;
    ReplySteps<ZR::Endpoint::PlayerSetHeroStateBool> steps;
    steps.use = ReplyUse::OnContext;
    SendSeq<ZR::Endpoint::PlayerSetHeroStateBool>(prm, std::move(steps), std::move(cbFail));
}

// Follows the same path as the bool setter: setting a new key to 0 sends nothing, and a real
// change shows locally before the server answers.
void WorldFacade::SetHeroStateInt(const std::string& key, int32_t value, IWorldServer::L2CBFail cbFail) {
    WorldEntity* e = GetHeroStateIntEntity(key);
    if (e->worldHeroStateIntValue().Value == value) return;
    e->ReplaceWorldHeroStateIntValue(value);
    ZR::Param::PlayerSetHeroStateInt prm;
    prm.hstKey = key;
    prm.valInt = value;
    ReplySteps<ZR::Endpoint::PlayerSetHeroStateInt> steps;
    steps.use = ReplyUse::OnContext;
    SendSeq<ZR::Endpoint::PlayerSetHeroStateInt>(prm, std::move(steps), std::move(cbFail));
}

// A key without a recorded best gets an entity with 0, so "no record" and "a best of 0" read the
// same.
WorldEntity* WorldFacade::GetHeroHighEntity(const std::string& key) {
    if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldHeroHighKey(context_, key)) return e;
    WorldEntity* e = context_.CreateEntity();
    e->AddWorldHeroHighKey(key);
    e->AddWorldHeroHighValue(0);
    return e;
}

int64_t WorldFacade::GetHeroHighValue(const std::string& key) { return GetHeroHighEntity(key)->worldHeroHighValue().Value; }

// The count is the number of expansions, not of slots; a new entity starts at 0, which selects the
// unexpanded row of the limit table.
WorldEntity* WorldFacade::GetSlotLimitEntity(const std::string& slotLimitID) {
    if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldHeroSlotExpandSlotLimitID(context_, slotLimitID)) return e;
    WorldEntity* e = context_.CreateEntity();
    e->AddWorldHeroSlotExpandSlotLimitID(slotLimitID);
    e->AddWorldHeroSlotExpandCount(0);
    return e;
}

// The table is keyed by limit id and expansion count together, and its slotCount is the whole
// capacity at that step, not an increase.
int32_t WorldFacade::GetCurrSlotLimitCount(WorldEntity& slotLimitE) {
    const auto* gameData = GameData();
    const auto* row = gameData ? gameData->Get<GameData::JsonObject::SlotLimitCount>(
                                     GameData::JsonObject::SlotLimitCount::RowID(
                                         slotLimitE.worldHeroSlotExpandSlotLimitID().Value,
                                         slotLimitE.worldHeroSlotExpandCount().Value))
                               : nullptr;
    return row ? row->slotCount : 0;
}

// The price of a step stands on the row it leads to, hence count + 1: after 2 expansions, row 3 is
// read. A result of 0 also means that there is no further row.
int32_t WorldFacade::GetNextSlotExpandCostDiamond(WorldEntity& slotLimitE) {
    const auto* gameData = GameData();
    const auto* row = gameData ? gameData->Get<GameData::JsonObject::SlotLimitCount>(
                                     GameData::JsonObject::SlotLimitCount::RowID(
                                         slotLimitE.worldHeroSlotExpandSlotLimitID().Value,
                                         slotLimitE.worldHeroSlotExpandCount().Value + 1))
                               : nullptr;
    return row ? row->costDiamond : 0;
}

// An unknown slot id gives 0 without the VIP bonus. Otherwise, a row of 50 slots and a bonus of 10
// give 60.
int32_t WorldFacade::GetHeroSlotLimitCurr(const std::string& slotID) {
    const auto* gameData = GameData();
    const auto* row = gameData ? gameData->Get<GameData::JsonObject::SlotLimit>(slotID) : nullptr;
    if (row == nullptr) return 0;
    int32_t limit = GetCurrSlotLimitCount(*GetSlotLimitEntity(row->id));
    if (const auto* vip = VipLevel()) limit += vip->f_UnitSlotBonus;
    return limit;
}

// Null when the game data, the level component or the row is absent; callers take that as no
// bonus.
const GameData::JsonObject::VipLevel* WorldFacade::VipLevel() {
    const auto* gameData = GameData();
    if (gameData == nullptr || !context_.hasWorldHeroShopVipLevel()) return nullptr;
    return gameData->Get<GameData::JsonObject::VipLevel>(context_.worldHeroShopVipLevel().Value);
}

// Falls back to 0 when the zone or its row is unknown. The idle stack's limits are looked up with
// this number.
int32_t WorldFacade::GetArea() {
    const auto* gameData = GameData();
    if (gameData == nullptr || !context_.hasWorldMainDungeonZone()) return 0;
    const auto* row = gameData->Get<GameData::JsonObject::FieldZoneV2>(context_.worldMainDungeonZone().Zone);
    return row ? row->area : 0;
}

// Moves the waiting time to the pending time and returns the part moved. With 12 waiting and 5
// pending, it returns 12 and leaves 0 and 17; a second call returns 0, so no time is counted
// twice.
double WorldFacade::TakeConnTimeToAdd() {
    if (!context_.hasWorldConnTimeToAdd()) return 0;
    const double t = context_.worldConnTimeToAdd().Value;
    context_.ReplaceWorldConnTimeToAdd(0);
    const double pend = context_.hasWorldConnTimeNetPend() ? context_.worldConnTimeNetPend().Value : 0;
    context_.ReplaceWorldConnTimeNetPend(pend + t);
    return t;
}

}  // namespace World
