// The logic service object: construction, the two battle-name tables, the constants read
// once per activation, and the unit queries every other rule relies on.
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "contexts/MetaContext.h"

#include <cmath>
#include <utility>

#include "contexts/BattleEntityIndices.h"
#include "platform/ecs/EntityIndex.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntityIndices.h"
#include "game/backend/config/Build.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/encoding/Utils.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/BattleMath.h"
#include "game/battle/CombatQueries.h"
#include "game/battle/step/EntityIdTable.h"
#include "game/meta/GameDataService.h"
#include "game/root/Contexts.h"

namespace Battle {

using GameEnums::TeamType;

// Gathers what the service needs from the context root. The battle and manager contexts and the
// random service are required, and the LogicService constructor throws when one of them is null.
LogicServiceEnv LogicServiceEnv::FromContexts(Contexts& contexts, std::string_view battleName) {
    LogicServiceEnv env;
    env.battleName = std::string(battleName);
    env.battle = contexts.battle(battleName);
    env.manager = contexts.battleManager(battleName);
    env.world = &contexts.world();
    env.random = contexts.meta().RandomService();
    env.gameData = Contexts::GameData().GameData();
    // Held as a callable, so each key is looked up at the time of the call and not captured here.
    env.constant = [](std::string_view key) { return Contexts::GetConstant<float>(key); };
    env.isTestBuild = ZR::Build::IsTestBuild();
    env.sharedInt = [](std::int32_t min, std::int32_t max) { return Q407::Helper::Utils::RandIntIn(min, max); };
    env.sharedFloat = [](float min, float max) { return Q407::Helper::Utils::RandFloatIn(min, max); };
    // These three services are optional: the has-check comes first, and a service the meta context
    // does not hold is left as null for its users to test.
    env.entityService = contexts.meta().hasMetaEntityService() ? contexts.meta().EntityService() : nullptr;
    env.assets = contexts.meta().hasMetaAssetService() ? contexts.meta().AssetService() : nullptr;
    env.views = contexts.meta().hasMetaViewService() ? contexts.meta().ViewService() : nullptr;
    return env;
}

LogicService::LogicService(std::string_view battleName)
    : LogicService(LogicServiceEnv::FromContexts(Contexts::sharedInstance(), battleName)) {}

LogicService::LogicService(LogicServiceEnv env) : env_(std::move(env)) {
    // 1. The two tables, in their orders.
    _dicBattlePartyID = {{"MainBattle", "MainBattle"},
                         {"Room", "RoomBattle"},
                         {"Clash", "ClashBattle"},
                         {"Eclipse", "EclipseBattle"},
                         {"Arena", "ArenaBattle"},
                         {"Abyss", "AbyssBattle"},
                         {"Assault", "AssaultBattle"},
                         {"Nightmare", "NightmareBattle"},
                         {"Idle", "IdleBattle"},
                         {"IncidentDps", "IncidentGoldBattle"},
                         {"IncidentSlime", "IncidentCrystalBattle"},
                         {"IncidentDef", "IncidentEssenceBattle"},
                         {"TestBattle", "TestBattle"}};
    // The names here have to match the second column of the table above letter for letter, since
    // IsPartyIDOfBattle goes from one table to the other by name. The numbers do not follow that
    // table's order: Assault comes seventh there but has number 12.
    _dicBattleNameInt = {{"MainBattle", 1},           {"RoomBattle", 2},          {"ClashBattle", 3},
                         {"EclipseBattle", 4},        {"ArenaBattle", 5},         {"AbyssBattle", 6},
                         {"IdleBattle", 7},           {"IncidentGoldBattle", 8},  {"IncidentCrystalBattle", 9},
                         {"IncidentEssenceBattle", 10}, {"TestBattle", 11},       {"AssaultBattle", 12},
                         {"NightmareBattle", 13}};
    // 2. The contexts.
    if (env_.battle == nullptr || env_.manager == nullptr) {
        throw ZRException("No battle contexts for the battle name " + env_.battleName);
    }
    // Roll uses this service without a test of its own, so a missing one has to stop the
    // construction here.
    if (env_.random == nullptr) throw ZRException("The battle logic of " + env_.battleName + " needs a random service");
    _currentBattleContext = env_.battle;
    _currentBattleManagerContext = env_.manager;
    // 3. The unit group (and the other groups the rules walk).
    _units = &_currentBattleContext->GetGroup(BattleMatcher::BattleUnit());
    // The groups are kept as pointers into the battle context, which therefore has to outlive the
    // service. Walking one shows its members at that moment, so the queries below need no refresh.
    effectInsts_ = &_currentBattleContext->GetGroup(BattleMatcher::BattleActiveSkillEffectInst());
    inFieldUnits_ = &_currentBattleContext->GetGroup(BattleMatcher::BattleDeckInFieldUnits());
    outFieldUnits_ = &_currentBattleContext->GetGroup(BattleMatcher::BattleDeckOutFieldUnits());
    // 4. The cached constants, in field order (the other keys the rules read are read on use).
    auto read = [this](std::string_view key) { return env_.constant ? env_.constant(key) : 0.0f; };
    // These fields keep the value they get here for the life of the service, and are 0 when the
    // environment has no constant source. A rule that must follow later changes of the game data
    // goes through RuleConstant instead.
    CONST_MSPD_BTL_MAX_INC_PCT = read("MSPD_BTL_MAX_INC_PCT");
    CONST_MSPD_BTL_MAX_DEC_PCT = read("MSPD_BTL_MAX_DEC_PCT");
    CONST_CC_SHRINK_ATK_RATE = read("CC_SHRINK_ATK_RATE");
    CONST_CC_SHRINK_DEF_RATE = read("CC_SHRINK_DEF_RATE");
    CONST_CC_SHRINK_HP_RATE = read("CC_SHRINK_HP_RATE");
    CONST_CC_ENLARGE_ATK_RATE = read("CC_ENLARGE_ATK_RATE");
    CONST_CC_ENLARGE_DEF_RATE = read("CC_ENLARGE_DEF_RATE");
    CONST_CC_ENLARGE_HP_RATE = read("CC_ENLARGE_HP_RATE");
    CONST_HP_RESTORE_MAX_CAP = read("HP_RESTORE_MAX_CAP");
    CONST_HEAL_INC_MIN_CAP = read("HEAL_INC_MIN_CAP");
    CONST_CRIR_MAX_CAP = read("CRIR_MAX_CAP");
    CONST_CRIR_MIN_CAP = read("CRIR_MIN_CAP");
    CONST_CRID_MAX_CAP = read("CRID_MAX_CAP");
    CONST_CRID_MIN_CAP = read("CRID_MIN_CAP");
    CONST_ADLY_BTL_MAX_INC_PCT = read("ADLY_BTL_MAX_INC_PCT");
    CONST_ADLY_BTL_MAX_DEC_PCT = read("ADLY_BTL_MAX_DEC_PCT");
    CONST_AD_PENE_MAX_CAP = read("AD_PENE_MAX_CAP");
    CONST_AP_PENE_MAX_CAP = read("AP_PENE_MAX_CAP");
}

// Goes from party id to battle name to number, and compares that number with the one of this
// service's battle. For a service named "RoomBattle", the party "Room" gives "RoomBattle" and 2 on
// both sides, so it belongs. "RoomBattle" passed as a party id fails, because only the first
// column of the party table is searched.
bool LogicService::IsPartyIDOfBattle(std::string_view partyID) const {
    auto numberOf = [this](std::string_view battle) -> std::optional<std::int32_t> {
        for (const auto& [name, number] : _dicBattleNameInt) {
            if (name == battle) return number;
        }
        return std::nullopt;
    };
    for (const auto& [party, battle] : _dicBattlePartyID) {
        if (party != partyID) continue;
        const auto theirs = numberOf(battle);
        const auto ours = numberOf(env_.battleName);
        // Both names must have a number: two names missing from the table would otherwise compare
        // as equal empty values.
        return theirs && ours && *theirs == *ours;
    }
    return false;
}

bool LogicService::Roll(float chance) {
    // Drawn into a variable before `chance` is tested. Putting the test first in one `||`
    // expression would skip the draw for certain rolls and shift the results of every later roll
    // in this battle's stream.
    const bool drawn = env_.random->Bool(env_.battleName, chance);
    return drawn || chance >= 1.0f;
}

// The first call finds the id table and stores it in the mutable `idIndex_`, so this const method
// does write to the object once. Callers have to expect null for an id that no longer has an
// entity, as GetSplashTargetPos does.
BattleEntity* LogicService::EntityWithId(std::int32_t id) const {
    // A context keeps its indices for its life.
    if (idIndex_ == nullptr) idIndex_ = &Systems::EntityIdTable::Of(*_currentBattleContext);
    return idIndex_->GetEntity(id);
}

// Takes the component test as a member pointer, such as `&BattleEntity::hasPosition`, so one loop
// serves any component. The list's order decides between several matches, and null means there was
// none.
BattleEntity* LogicService::FirstInstanceWith(const std::vector<BattleEntity*>& instances,
                                              bool (BattleEntity::*has)() const) const {
    for (BattleEntity* e : instances) {
        if ((e->*has)()) return e;
    }
    return nullptr;
}

bool LogicService::IsTestLogOn() const {
    // The build is tested first, so the manager's suppress flag is read in test builds only.
    return env_.isTestBuild && !_currentBattleManagerContext->isBtlMgrDebugSuppressDamageLog();
}

// ---- unit queries ----

bool LogicService::IsBtlObjDead(const BattleEntity* e) const { return IsObjDead(e); }

bool LogicService::IsBtlUnitInCombat(const BattleEntity* unit) const { return IsUnitInCombat(unit); }

bool LogicService::IsAttackerAndTargetInCombat(const BattleEntity* attacker, const BattleEntity* target) const {
    return attacker != nullptr && target != nullptr && IsBtlUnitInCombat(attacker) && IsBtlUnitInCombat(target);
}

// A unit with either of these two statuses is still in combat but drops out of the candidate
// lists. GetTargetableUnitsOfTeam does not use this test and still returns such a unit.
bool LogicService::IsBtlUnitTargetable(const BattleEntity* unit) const {
    return IsBtlUnitInCombat(unit) && !unit->hasBattleUnitStatusNontargetable() &&
           !unit->hasBattleUnitStatusBreakaway();
}

std::vector<BattleEntity*> LogicService::GetTargetCandidateUnitsForTeam(TeamType team) const {
    std::vector<BattleEntity*> out;
    GetTargetCandidateUnitsForTeam(team, out);
    return out;
}

std::vector<BattleEntity*> LogicService::GetTargetCandidateUnitsForOppTeam(TeamType team) const {
    std::vector<BattleEntity*> out;
    GetTargetCandidateUnitsForOppTeam(team, out);
    return out;
}

// Returns `out` itself, so the result changes as soon as the caller fills the same buffer again.
// The units stand in group order, which the tie rules of the target choice rely on.
const std::vector<BattleEntity*>& LogicService::GetTargetCandidateUnitsForTeam(TeamType team,
                                                                               std::vector<BattleEntity*>& out) const {
    out.clear();
    for (BattleEntity* u : *_units) {
        if (u->battleTeam().Value == team && IsBtlUnitTargetable(u)) out.push_back(u);
    }
    return out;
}

const std::vector<BattleEntity*>& LogicService::GetTargetCandidateUnitsForOppTeam(TeamType team,
                                                                                  std::vector<BattleEntity*>& out) const {
    out.clear();
    for (BattleEntity* u : *_units) {
        // The test is "not this team" and does not go through GetOppositeTeam, so a unit of any
        // other team value counts as an opponent.
        if (u->battleTeam().Value != team && IsBtlUnitTargetable(u)) out.push_back(u);
    }
    return out;
}

// Differs from the candidate lists in two ways: portals are left out, and units that are
// non-targetable or breaking away are kept in.
std::vector<BattleEntity*> LogicService::GetTargetableUnitsOfTeam(TeamType team) const {
    std::vector<BattleEntity*> out;
    for (BattleEntity* u : *_units) {
        if (IsBtlUnitInCombat(u) && u->battleTeam().Value == team && !u->isBattlePortal()) out.push_back(u);
    }
    return out;
}

bool LogicService::IsTokenUnit(const BattleEntity& e) const { return e.hasBattleUnitTokenParentEid(); }

TeamType LogicService::GetOppositeTeam(const BattleEntity& unit) const {
    // Any team other than User, not just Enemy, gets User as its opposite.
    return unit.battleTeam().Value == TeamType::User ? TeamType::Enemy : TeamType::User;
}

// Widens a radius by a tenth plus a fixed 0.4. GetUnitDistance writes out the same formula, so the
// two have to change together or ranges and distances stop agreeing.
float LogicService::ApplyUnitDistCorrection(float radius) { return radius * 1.1f + 0.4f; }

// The gap between two units along x alone; y plays no part. With both radii 0.5 the correction is
// 1.0 * 1.1 + 0.4 = 1.5, so units 5 apart have a distance of 3.5, and units 1 apart give -0.5,
// which is raised to 0.
float LogicService::GetUnitDistance(const BattleEntity& a, const BattleEntity& b) const {
    const float dx = std::fabs(a.position().Value.x - b.position().Value.x);
    const float radii = a.battleUnitPropertyRadius().Value + b.battleUnitPropertyRadius().Value;
    // Applied once to the sum of the radii. Correcting each radius by itself would add the 0.4
    // twice.
    const float correction = radii * 1.1f + 0.4f;
    return Math::Max(0.0f, dx - correction);
}

bool LogicService::IsUnitFront(const BattleEntity& unit, const BattleEntity& target) const {
    const float ux = unit.position().Value.x;
    const float tx = target.position().Value.x;
    // A target at exactly the same x counts as in front, whichever way the unit faces.
    return unit.battleFaceDir().Value == GameEnums::DirX::Left ? tx <= ux : tx >= ux;
}

// Current over final HP as a fraction, so 250 of 1000 gives 0.25. The division is done in double
// and narrowed afterwards, which avoids an integer division and keeps large HP values exact for
// longer than float would. The result is not clamped to 1.
float LogicService::GetBattleUnitHPRate(const BattleEntity& unit) const {
    const double cur = static_cast<double>(unit.battleCurHP().Value);
    const double max = static_cast<double>(unit.battleFinalStatHP().Value);
    return static_cast<float>(cur / max);
}

// The same fraction for a deck unit, which carries its HP and maximum in deck components of its
// own and not in the field unit's.
float LogicService::GetDeckUnitHPRate(const BattleEntity& deckUnit) const {
    const double cur = static_cast<double>(deckUnit.battleDeckUnitHP().Value);
    const double max = static_cast<double>(deckUnit.battleDeckUnitMaxHP().Value);
    return static_cast<float>(cur / max);
}

BattleEntity* LogicService::GetInFieldUnitsEntity(TeamType team) const {
    for (BattleEntity* e : *inFieldUnits_) {
        // The group does not guarantee a team component, so its presence is tested before it is
        // read.
        if (e->hasBattleTeam() && e->battleTeam().Value == team) return e;
    }
    return nullptr;
}

BattleEntity* LogicService::GetOutFieldUnitsEntity(TeamType team) const {
    for (BattleEntity* e : *outFieldUnits_) {
        if (e->hasBattleTeam() && e->battleTeam().Value == team) return e;
    }
    return nullptr;
}

// Picks the best position still known: the target's current one while it can be found, then the
// last one recorded for it, and the attack's own position only when there is no target info at
// all. An attack with none of these gets a default Vector2.
Vector2 LogicService::GetSplashTargetPos(const BattleEntity& splashAttack) const {
    if (splashAttack.hasBattleTargetInfo()) {
        const auto& info = splashAttack.battleTargetInfo();
        const BattleEntity* target = EntityWithId(info.Eid);
        if (target != nullptr && target->hasPosition()) return target->position().Value;
        return info.LastPosition;
    }
    if (splashAttack.hasPosition()) return splashAttack.position().Value;
    return Vector2{};
}

// ---- status and readiness ----

bool LogicService::IsBtlUnitDisabled(const BattleEntity& u) const {
    // Any one of these six is enough. The stun set by HILL is a separate component from the
    // ordinary stun, so both have to be listed.
    return u.hasBattleUnitStatusStun() || u.hasBattleUnitStatusHILLStun() || u.hasBattleUnitStatusGrabbed() ||
           u.hasBattleUnitStatusBanish() || u.hasBattleUnitStatusAirborne() || u.hasBattleUnitStatusSleep();
}

// A wider list than the one for normal attacks below: disarm and fear are in both, while shrink,
// enlarge, charm, puppet, silence and taunt block skills only. The disabling statuses above are in
// neither, so a caller that cares about them has to ask IsBtlUnitDisabled too.
bool LogicService::IsBtlUnitHasAnySkillAttackForbiddenCC(const BattleEntity& u) const {
    return u.hasBattleUnitStatusDisarm() || u.hasBattleUnitStatusShrink() || u.hasBattleUnitStatusEnlarge() ||
           u.hasBattleUnitStatusCharm() || u.hasBattleUnitStatusPuppet() || u.hasBattleUnitStatusFear() ||
           u.hasBattleUnitStatusSilence() || u.hasBattleUnitStatusTaunt();
}

bool LogicService::IsBtlUnitHasAnyNormalAttackForbiddenCC(const BattleEntity& u) const {
    return u.hasBattleUnitStatusDisarm() || u.hasBattleUnitStatusFear();
}

bool LogicService::IsBtlUnitSkillAttackForbidden(const BattleEntity& u) const {
    // Having the component is not enough, its value must be true. A unit without it is not
    // forbidden.
    return u.hasBattleUnitSkillAttackForbidden() && u.battleUnitSkillAttackForbidden().Value;
}

// Needs a game-data unit with an available active skill and a cooltime component that has run out.
// A unit without the cooltime component counts as not ready, and `<=` also accepts a countdown
// that went below zero.
bool LogicService::IsCooltimeTypeSkillTriggered(const BattleEntity& u) const {
    const auto* gdUnit = u.hasBattleGDUnit() ? u.battleGDUnit().GDUnit : nullptr;
    if (gdUnit == nullptr || !gdUnit->ActiveSkillAvail()) return false;
    return u.hasBattleActiveSkillCooltime() && u.battleActiveSkillCooltime().Value <= 0.0f;
}

bool LogicService::IsActiveSkillTriggered(const BattleEntity& u) const {
    // Looks only at the forbidden flag, not at the crowd-control list above: a status such as
    // silence holds the skill back here only once it is reflected in that flag.
    return IsCooltimeTypeSkillTriggered(u) && !IsBtlUnitSkillAttackForbidden(u);
}

// ---- passive-effect instances ----

std::vector<BattleEntity*> LogicService::GetPsvEffInstEsForUnit(std::int32_t unitEid, TeamType team) const {
    // Taken into a list of this method's own, because the team's instances are appended to it
    // below. The result is a snapshot, and instances created afterwards are not in it.
    std::vector<BattleEntity*> out =
        ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerEid(*_currentBattleContext, unitEid);
    const auto& teamOwned =
        ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerPartyTeam(*_currentBattleContext, team);
    out.insert(out.end(), teamOwned.begin(), teamOwned.end());
    return out;
}

std::vector<BattleEntity*> LogicService::GetPsvEffInstEsForUnit(const BattleEntity& unit) const {
    return GetPsvEffInstEsForUnit(unit.id().Value, unit.battleTeam().Value);
}

// Decides whether a passive effect's target type admits a unit. S_ types test the specialty, R_
// types the region, RS_ types both, and M_ types the monster type. A PORT unit of specialty TNK
// passes R_PORT and RS_PORT_TNK but fails RS_PORT_SPT.
bool LogicService::IsPsvEffTargetUnitValid(GameEnums::PsvEffTargetType targetType,
                                           const GameData::JsonObject::Unit* gdUnit) {
    using T = GameEnums::PsvEffTargetType;
    using S = GameEnums::Specialty;
    using R = GameEnums::Region;
    using M = GameEnums::MonType;
    // Without a unit record nothing can be compared, so only the two unrestricted types pass. This
    // must come before the lambdas below are called, as they read the record.
    if (gdUnit == nullptr) return targetType == T::ANY || targetType == T::NULL_VAL;
    auto specialty = [&](S s) { return gdUnit->Specialty() == s; };
    auto region = [&](R r) { return gdUnit->Region() == r; };
    auto both = [&](R r, S s) { return region(r) && specialty(s); };
    switch (targetType) {
        case T::S_TNK: return specialty(S::TNK);
        case T::S_FLEX: return specialty(S::FLEX);
        case T::S_SPT: return specialty(S::SPT);
        case T::R_ROYAL: return region(R::ROYAL);
        case T::R_UNDERDOG: return region(R::UNDERDOG);
        case T::R_DEL: return region(R::DEL);
        case T::R_BAZ: return region(R::BAZ);
        case T::R_PORT: return region(R::PORT);
        // The short name R_GOLDEN stands for the region GOLDENDRAGON, which the combined types
        // spell out in full.
        case T::R_GOLDEN: return region(R::GOLDENDRAGON);
        case T::R_OUTLAW: return region(R::OUTLAW);
        case T::RS_ROYAL_TNK: return both(R::ROYAL, S::TNK);
        case T::RS_ROYAL_FLEX: return both(R::ROYAL, S::FLEX);
        case T::RS_ROYAL_SPT: return both(R::ROYAL, S::SPT);
        case T::RS_PORT_TNK: return both(R::PORT, S::TNK);
        case T::RS_PORT_FLEX: return both(R::PORT, S::FLEX);
        case T::RS_PORT_SPT: return both(R::PORT, S::SPT);
        case T::RS_BAZ_TNK: return both(R::BAZ, S::TNK);
        case T::RS_BAZ_FLEX: return both(R::BAZ, S::FLEX);
        case T::RS_BAZ_SPT: return both(R::BAZ, S::SPT);
        case T::RS_UNDERDOG_TNK: return both(R::UNDERDOG, S::TNK);
        case T::RS_UNDERDOG_FLEX: return both(R::UNDERDOG, S::FLEX);
        case T::RS_UNDERDOG_SPT: return both(R::UNDERDOG, S::SPT);
        case T::RS_GOLDENDRAGON_TNK: return both(R::GOLDENDRAGON, S::TNK);
        case T::RS_GOLDENDRAGON_FLEX: return both(R::GOLDENDRAGON, S::FLEX);
        case T::RS_GOLDENDRAGON_SPT: return both(R::GOLDENDRAGON, S::SPT);
        case T::RS_DEL_TNK: return both(R::DEL, S::TNK);
        case T::RS_DEL_FLEX: return both(R::DEL, S::FLEX);
        case T::RS_DEL_SPT: return both(R::DEL, S::SPT);
        case T::RS_OUTLAW_TNK: return both(R::OUTLAW, S::TNK);
        case T::RS_OUTLAW_FLEX: return both(R::OUTLAW, S::FLEX);
        case T::RS_OUTLAW_SPT: return both(R::OUTLAW, S::SPT);
        case T::M_BOSS: return gdUnit->MonType() == M::M_BOSS;
        case T::M_ELITE: return gdUnit->MonType() == M::M_ELITE;
        case T::M_NORMAL: return gdUnit->MonType() == M::M_NORMAL;
        // ANY and NULL_VAL end up here for a unit with a record. So does every type without a
        // case, which means a new restricting type admits all units until it gets a case of its
        // own.
        default: return true;
    }
}

}  // namespace Battle
