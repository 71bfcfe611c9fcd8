/*
 * Supplies the building blocks with which the battle modes prepare a wave and report a finished
 * run. A mode picks the wave number, rebuilds its party from the Default one, and splits the
 * line-up into field and bench entities, which the deck set-up then reads; so the line-up and the
 * deck entries must exist before that step. HP stashed from an earlier wave is consumed there. The
 * service getters throw when something required is absent, so the steps need no null checks of
 * their own. The background follows by itself from a change of the wave component.
 */
#include "game/battle/manager/ModeSupport.h"

#include <algorithm>

#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/BattleEnums.h"
#include "game/viewdata/FieldConfig.h"
#include "game/battle/LogicService.h"
#include "game/battle/StashNodes.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/meta/EntityService.h"
#include "game/meta/StageQueries.h"
#include "game/protocol/BattleSpawn.h"
#include "game/world/StageGameLog.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldEffectSources.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldServices.h"
#include "game/world/WorldGameLog.h"

namespace Battle::Manager {

namespace GD = GameData::JsonObject;
using GameEnums::BattleState;
using GameEnums::TeamType;

World::IWorldInstService& WorldInstOf(ManagerEnv& env) {
    if (env.worldInst == nullptr) throw ZRException("The battle " + env.battleName + " has no world-instance service");
    return *env.worldInst;
}

// Reads the service from the World context on each call, not from env.unitHelper, and checks
// context, component and instance in that order, so a missing one ends in the exception and not in
// a null dereference.
World::UnitHelperService& UnitHelperOf(ManagerEnv& env) {
    if (env.world == nullptr || !env.world->hasWorldUnitHelperService() ||
        env.world->worldUnitHelperService().instance == nullptr) {
        throw ZRException("The battle " + env.battleName + " has no unit helper service");
    }
    return *env.world->worldUnitHelperService().instance;
}

Meta::IEntityService& EntitiesOf(ManagerEnv& env) {
    if (env.entityService == nullptr) throw ZRException("The battle " + env.battleName + " has no entity service");
    return *env.entityService;
}

const GameData::JsonObject::IGameData& GameDataOf(ManagerEnv& env) {
    if (env.gameData == nullptr) throw ZRException("The battle " + env.battleName + " has no game data");
    return *env.gameData;
}

WorldEntity& DefaultPartyOf(ManagerEnv& env) {
    WorldEntity* party = WorldInstOf(env).GetUserParty("Default");
    if (party == nullptr) throw ZRException("The battle " + env.battleName + " finds no Default party");
    return *party;
}

// The static empty list gives a party without places something valid to refer to. Otherwise the
// reference points into the party's component, so it must not be kept after the party is destroyed
// or its places are replaced.
const std::vector<int32_t>& PlacesOf(const WorldEntity& party) {
    static const std::vector<int32_t> none;
    return party.hasWorldPartyUnitEids() ? party.worldPartyUnitEids().Value : none;
}

// The party ID must differ from the one defaultParty is held under, because the old party is
// destroyed before the places of defaultParty are read. The new party holds the same units in the
// same order.
WorldEntity* RebuildUserPartyFromDefault(ManagerEnv& env, const WorldEntity& defaultParty, const std::string& partyID) {
    World::IWorldInstService& inst = WorldInstOf(env);
    if (WorldEntity* old = inst.GetUserParty(partyID)) old->Destroy();
    std::vector<std::string> guids;
    for (int32_t id : PlacesOf(defaultParty)) {
        // Empty places are dropped, not passed on: places 12, -1, 15 give two guids, so an index
        // in the new party need not match the place in the Default one.
        if (id <= 0) continue;
        WorldEntity* unit = ContextsExtensions::GetEntityWithId(*env.world, id);
        if (unit == nullptr || !unit->hasWorldUnitGuid()) {
            throw ZRException("The Default party holds " + std::to_string(id) + ", which is no unit of the account");
        }
        guids.push_back(unit->worldUnitGuid().Value);
    }
    WorldEntity* party = inst.CreateWorldInstUserParty(partyID, guids, false);
    World::UnitHelperService& helper = UnitHelperOf(env);
    // The effects follow the new membership first, so the stats below are calculated for the party
    // as it now stands.
    if (party != nullptr) helper.UpdatePassiveEffectByUserPartyMemberChange(*party);
    helper.CalcAndReplaceAllUIStatsInParty(partyID, TeamType::User);
    return party;
}

// Finds the party's global skill through the passive effects owned by its units. An effect counts
// only if its party info names partyID, so the party's effects must be in place before this runs.
void RefreshUserGlobalSkill(ManagerEnv& env, const WorldEntity& defaultParty, const std::string& partyID) {
    BattleContext& battle = *env.battle;
    // Instances made below survive a field reset, so the old one has to be marked destroyed by
    // hand or a second would join it.
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleGlobalSkillInst()).GetEntities()) e->isBattleDestroyed(true);
    std::vector<std::string> ids;
    for (int32_t unitEid : PlacesOf(defaultParty)) {
        if (unitEid < 0) continue;
        for (WorldEntity* inst : ContextsExtensions::GetEntitiesWithWorldPassiveEffectInstOwnerEid(*env.world, unitEid)) {
            if (inst->isWorldDestroyed() || !inst->hasWorldPassiveEffectData() || !inst->hasWorldPassiveEffectPartyInfo()) continue;
            const auto& data = inst->worldPassiveEffectData();
            if (data.Type != GameEnums::PassiveEffectType::GLOBAL_SKILL || data.Data == nullptr) continue;
            if (inst->worldPassiveEffectPartyInfo().PartyID != partyID) continue;
            const auto* record = dynamic_cast<const GameData::JsonObject::PassiveEffect_GLOBAL_SKILL*>(data.Data);
            if (record == nullptr) continue;
            if (std::find(ids.begin(), ids.end(), record->globalSkillID) == ids.end()) ids.push_back(record->globalSkillID);
        }
    }
    // A party without such an effect ends up with no global skill, since the old instances are
    // already marked.
    if (ids.empty()) return;
    // One skill is used per party: if the units bring A and then B, A is created and B is ignored.
    // The order is that of the places.
    const auto* skill = GameDataOf(env).Get<GameData::JsonObject::GlobalSkill>(ids.front());
    if (skill == nullptr) throw ZRException("No GlobalSkill row " + ids.front());
    BattleEntity* e = battle.CreateEntity();
    e->AddBattleGlobalSkillInst(skill, TeamType::User);
    // Entry type skills get no interval timer; the others start with their full trigger interval.
    if (!skill->IsEntryTypeSkill()) e->AddBattleGlobalSkillTimer(skill->triggerInterval);
    e->isDontDestroyOnReset(true);
}

// Gives 0 when the transition comes from another state, meaning there is no wave to prepare. After
// a won wave 3 it gives 4, without comparing that with the zone's length; the caller must know
// that a next wave exists.
int32_t WaveToPrepare(ManagerEnv& env, const BattleManagerEntity& state) {
    const BattleState from = state.btlMgrStateTransition().TransitFrom;
    if (from == BattleState::Boot || from == BattleState::Restart) return 1;
    if (from == BattleState::Victory) return env.manager->btlMgrWave().Wave + 1;
    return 0;
}

// The caller shares ownership of the plan, so it stays valid even if the room info is replaced
// meanwhile.
std::shared_ptr<ZR::Res::BattleSpawn> SpawnPlanOf(ManagerEnv& env) {
    BattleManagerContext& m = *env.manager;
    if (!m.hasBtlMgrRoomInfo() || m.btlMgrRoomInfo().BattleSpawn == nullptr) {
        throw ZRException("The battle " + env.battleName + " has no spawn plan from its start reply");
    }
    return m.btlMgrRoomInfo().BattleSpawn;
}

BattleEntity* DeckEntityOf(BattleContext& battle, int32_t worldEid) {
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleDeckUnit()).GetEntities()) {
        // Entities already marked destroyed can still be in the group, so they are passed over to
        // avoid handing out a dying deck entry for the same unit.
        if (e->isEnabled() && !e->isBattleDestroyed() && e->battleDeckUnit().WorldEid == worldEid) return e;
    }
    return nullptr;
}

// Both points share the centre height and differ in x. Only the enemy point is returned; the
// user's is created but has to be looked up if needed.
BattleEntity* CreateTeamSpawnPoints(ManagerEnv& env, float userSpawnCooltime, float enemySpawnCooltime,
                                    float userSpawnSpeedBoost, float enemySpawnSpeedBoost) {
    BattleContext& battle = *env.battle;
    const BattlePositionConfig pos = BattlePositionConfig::ForBattleName(env.assets, env.battleName);
    Meta::IEntityService& entities = EntitiesOf(env);
    entities.CreateSpawnPoint(battle, TeamType::User, {pos.SpawnLocXUser, pos.SpawnCenterY}, userSpawnCooltime,
                              userSpawnSpeedBoost, true);
    return entities.CreateSpawnPoint(battle, TeamType::Enemy, {pos.SpawnLocXEnemy, pos.SpawnCenterY}, enemySpawnCooltime,
                                     enemySpawnSpeedBoost, true);
}

// The field always has six places, filled up with -1, and the rest goes to the bench in order.
// Places 5, 7 give the field 5, 7, -1, -1, -1, -1 and an empty bench; eight places give six on the
// field and two on the bench.
FieldAndBench SplitLineUp(const std::vector<int32_t>& places) {
    FieldAndBench out;
    const std::size_t onField = std::min<std::size_t>(places.size(), 6);
    out.field.assign(6, -1);
    std::copy(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(onField), out.field.begin());
    out.bench.assign(places.begin() + static_cast<std::ptrdiff_t>(onField), places.end());
    return out;
}

// Takes over the old line-up: its entities are destroyed here, so the caller must replace its
// pointers with the returned ones. Null pointers are accepted, as on the first call. Field and
// bench get the same keepOverReset, so a reset treats them alike.
LineUp MakeLineUp(BattleContext& battle, TeamType team, const std::vector<int32_t>& places, bool keepOverReset, LineUp old) {
    if (old.field != nullptr) old.field->Destroy();
    if (old.bench != nullptr) old.bench->Destroy();
    FieldAndBench split = SplitLineUp(places);
    LineUp made;
    made.field = battle.CreateEntity();
    made.field->AddBattleDeckInFieldUnits(std::move(split.field));
    made.field->AddBattleTeam(team);
    made.field->isDontDestroyOnReset(keepOverReset);
    made.bench = battle.CreateEntity();
    made.bench->AddBattleDeckOutFieldUnits(std::move(split.bench));
    made.bench->AddBattleTeam(team);
    made.bench->isDontDestroyOnReset(keepOverReset);
    return made;
}

// Writes join and skill cooldowns and carried-over HP to the deck entry of each unit in the
// line-up. Bench units also get the out-of-field flag, their trigger effects and, where it
// applies, a running skill timer.
void SetUpDeckForWave(ManagerEnv& env, const LineUp& lineUp, const std::string& partyID, bool resetSkillTimer) {
    BattleContext& battle = *env.battle;
    World::UnitHelperService& helper = UnitHelperOf(env);
    const float joinCooltime = GameData::JsonObject::GetConstant<float>(GameDataOf(env), "DECK_INITIAL_JOIN_COOLTIME");
    auto deckOf = [&](int32_t id) -> BattleEntity& {
        BattleEntity* deck = DeckEntityOf(battle, id);
        if (deck == nullptr) throw ZRException("The line-up unit " + std::to_string(id) + " has no deck entry");
        return *deck;
    };
    auto skillCooltimeOf = [&](int32_t id) {
        // A unit without a calculated cooldown stat in this party gets 0, so the party's stats
        // should be calculated before the deck is set up.
        WorldEntity* stat = helper.GetUnitStatEntity(id, partyID);
        return stat != nullptr && stat->hasWorldUIStatCooltime() ? stat->worldUIStatCooltime().Value : 0.0f;
    };
    auto common = [&](BattleEntity& deck, int32_t id, float skillCooltime) {
        deck.ReplaceBattleDeckTimerJoinCooltime(joinCooltime);
        deck.ReplaceBattleDeckMaxJoinCooltime(joinCooltime);
        deck.ReplaceBattleDeckMaxSkillCooltime(skillCooltime);
        if (!battle.hasBattleUnitStatStash()) return;
        // Read in place; the entry is taken out of the held stash, whose maps are not copied.
        const auto& held = battle.battleUnitStatStash().DicHP;
        const auto it = held.find(id);
        if (it == held.end()) return;
        // Copied out before the entry is taken from the stash, since the iterator must not be used
        // after that.
        const std::int64_t hp = it->second;
        deck.ReplaceBattleDeckUnitHP(hp);
        deck.ReplaceBattleDeckUnitRemainHP(hp);
        // Each stashed HP is used once. A unit with 350 HP left starts this wave with 350, and a
        // later set-up without a new stash leaves its deck HP alone.
        battle.battleUnitStatStashEntity()->EditBattleUnitStatStash(
            [&](auto& stash) { StashNodes::Take(stash.DicHP, id); });
    };
    // Loops over a copy of the ids, so changes to the component during the set-up cannot
    // invalidate the iteration. Ids below 1 are empty places.
    for (int32_t id : std::vector<int32_t>(lineUp.field->battleDeckInFieldUnits().WorldEids)) {
        if (id < 1) continue;
        common(deckOf(id), id, skillCooltimeOf(id));
    }
    LogicService& logic = *battle.LogicService();
    for (int32_t id : std::vector<int32_t>(lineUp.bench->battleDeckOutFieldUnits().WorldEids)) {
        if (id < 1) continue;
        BattleEntity& deck = deckOf(id);
        const float cooltime = skillCooltimeOf(id);
        WorldEntity* unit = ContextsExtensions::GetEntityWithId(*env.world, id);
        const bool active = unit != nullptr && unit->hasWorldGDUnit() && unit->worldGDUnit().GDUnit != nullptr &&
                            unit->worldGDUnit().GDUnit->ActiveSkillAvail();
        // With resetSkillTimer false, a running timer is carried over: 4 s left of 10 stay 4 s,
        // while true sets it back to 10. Units without an active skill get no timer from here.
        if (active && (!deck.hasBattleDeckTimerSkillCooltime() || resetSkillTimer)) deck.ReplaceBattleDeckTimerSkillCooltime(cooltime);
        common(deck, id, cooltime);
        deck.isBattleDeckOutField(true);
        // Removed before being activated again, so a bench unit set up for several waves does not
        // gather the same effects repeatedly.
        logic.RemovePassiveEffectForTriggerOFD(id);
        logic.ActivatePassiveEffectsForTriggerOFD(id);
    }
}

const std::string* BackgroundOfWave(const std::vector<std::string>& backgrounds, int32_t wave) {
    if (backgrounds.empty()) return nullptr;
    const auto n = static_cast<int32_t>(backgrounds.size());
    // The wave number itself is the index, wrapped round the list: with three backgrounds wave 1
    // takes index 1 and wave 3 takes index 0. Adding n keeps a negative number in range: -1 gives
    // index 2.
    return &backgrounds[static_cast<std::size_t>(((wave % n) + n) % n)];
}

FieldBackgroundSettingSystem::FieldBackgroundSettingSystem(ManagerEnv& env, std::string battleName)
    : Ecs::ReactiveSystem<BattleManagerEntity>(env.manager->CreateCollector(BattleManagerMatcher::BtlMgrWave())),
      env_(env),
      battleName_(std::move(battleName)) {}

// Checked again at execution time, because the entity may have been disabled or lost its wave
// since it was collected. The name check keeps the system quiet in a battle of another mode.
bool FieldBackgroundSettingSystem::Filter(BattleManagerEntity* e) {
    return e->isEnabled() && e->hasBtlMgrWave() && env_.battle->hasBattleName() &&
           env_.battle->battleName().Value == battleName_;
}

// Looking at the first entity is enough, as the manager context holds a single wave. A zone and
// wave without a game data row, or a row without backgrounds, throws before anything is changed.
void FieldBackgroundSettingSystem::ExecuteEntities(std::vector<BattleManagerEntity*>& entities) {
    BattleManagerEntity& e = *entities.front();
    const auto& wave = e.btlMgrWave();
    const auto* row = Meta::StageQueries::GetFieldWaveInfoByZoneAndWave(GameDataOf(env_), wave.Zone, wave.Wave);
    if (row == nullptr) {
        throw ZRException("The game data has no field stage " + std::to_string(wave.Wave) + " of zone " +
                          std::to_string(wave.Zone));
    }
    const std::string* id = BackgroundOfWave(row->arrBackgrounds, wave.Wave);
    if (id == nullptr) {
        throw ZRException("The field stage " + std::to_string(wave.Wave) + " of zone " + std::to_string(wave.Zone) +
                          " has no background");
    }
    e.ReplaceBtlMgrBackgroundID(*id);
    EntitiesOf(env_).CreateBackground(*env_.battle, *id);
}

// The ports hold env by reference and the facade by pointer, so both must outlive them. Manager
// and battle contexts are given only for this battle's own name; another name gets null.
StartFinishPorts FinishPortsOf(ManagerEnv& env) {
    StartFinishPorts ports;
    ports.manager = [&env](std::string_view name) { return name == env.battleName ? env.manager : nullptr; };
    ports.battle = [&env](std::string_view name) { return name == env.battleName ? env.battle : nullptr; };
    ports.world = env.world;
    ports.gameData = env.gameData;
    ports.intConstant = [&env](std::string_view key) {
        // Without game data a constant reads as 0 here, where GameDataOf would throw.
        return env.gameData != nullptr ? GD::GetConstant<int32_t>(*env.gameData, key) : 0;
    };
    ports.time = env.time;
    World::WorldFacade* facade = &UnitHelperOf(env).Facade();
    // The finish records carry what the screens' start records carry: the account's zone and
    // level, the battle's party and the nightmare stage's effects, all read from the World.
    ports.account = [facade] { return facade->LogAccountValues(); };
    ports.party = [facade](GameEnums::PartyType type) { return World::GameLogRecord::StagePartyOf(*facade, type); };
    ports.nightmareDebuffs = [facade](int32_t stage) {
        std::vector<std::string> ids;
        for (const auto* effect : World::GetAllPassiveEffectsOnStage(*facade, stage))
            if (effect != nullptr) ids.push_back(effect->effectID);
        return ids;
    };
    ports.gameLog = [facade](const World::GameLogRecord::Record& r) { facade->WriteLog(r); };
    return ports;
}

}  // namespace Battle::Manager
