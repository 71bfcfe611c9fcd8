// The battle-entity factory: unit creation in its fixed component order, the family flags, the
// DOVI sub-unit, portals, tokens, bosses' immunities, and the background, spawner and dropper
// entities.
#include "game/battle/BattleEntityService.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/meta/GameDataService.h"
#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/root/Contexts.h"

namespace Meta {

using GameData::JsonObject::IGameData;
using GameEnums::TeamType;

namespace {

// The family flags: the first family that matches sets its flag (DOVI also makes the sub-unit).
using FamilyFlag = void (BattleEntity::*)(bool);
// Creates battle units and the other standing entities of a battle from game-data rows. The public
// unit factories check the rows, create the entity, attach whatever CreateUnit has to see
// beforehand, and then let it fill in the rest; AddUnitBody is the part shared with the DOVI
// sub-unit. Final stats come from the battle's logic service, so current HP and skill cooltime are
// set after it has run. Game data, constants and world access go through the functions held in
// env_.
struct FamilyRow {
    const char* family;
    FamilyFlag flag;
};
// Names are compared whole, so "NKAHO" does not catch "NKAHO_PLANTS_GRAB" and the order of the
// rows does not matter. A family not listed simply gets no flag.
const FamilyRow kFamilies[] = {
    {"REDEDED", &BattleEntity::isBattleUnitFamilyREDEDED},
    {"ROZUV", &BattleEntity::isBattleUnitFamilyYOUNG},
    {"HELENA", &BattleEntity::isBattleUnitFamilyHELENA},
    {"ORGEL", &BattleEntity::isBattleUnitFamilyORGEL},
    {"SALVADOR", &BattleEntity::isBattleUnitFamilySALVADOR},
    {"D9", &BattleEntity::isBattleUnitFamilyD9},
    {"ZIRAZ", &BattleEntity::isBattleUnitFamilyZIRAZ},
    {"ZIZUVADAZ", &BattleEntity::isBattleUnitFamilyZIZUVADAZ},
    {"CLING", &BattleEntity::isBattleUnitFamilyCLING},
    {"HEIDI", &BattleEntity::isBattleUnitFamilyHEIDI},
    {"DADIDUZA", &BattleEntity::isBattleUnitFamilyDADIDUZA},
    {"SMIRE", &BattleEntity::isBattleUnitFamilySMIRE},
    {"LEONIDAS", &BattleEntity::isBattleUnitFamilyLEONIDAS},
    {"NKAHO", &BattleEntity::isBattleUnitFamilyNKAHO},
    {"NKAHO_PLANTS_GRAB", &BattleEntity::isBattleUnitFamilyNKAHOPlantGrab},
    {"NKAHO_PLANTS_FIRE", &BattleEntity::isBattleUnitFamilyNKAHOPlantFire},
    {"NKAHO_PLANTS_SPORE", &BattleEntity::isBattleUnitFamilyNKAHOPlantSpore},
    {"CARTER", &BattleEntity::isBattleUnitFamilyCARTER},
    {"KING_LANG", &BattleEntity::isBattleUnitFamilyKING_LANG},
    {"VUZUVOZ", &BattleEntity::isBattleUnitFamilyVUZUVOZ},
    {"RIR_UDE", &BattleEntity::isBattleUnitFamilyRIR_UDE},
    {"OJ", &BattleEntity::isBattleUnitFamilyOJ},
    {"INGELS", &BattleEntity::isBattleUnitFamilyINGELS},
    {"DOVI", &BattleEntity::isBattleUnitFamilyDOVI},
    {"YUSNA", &BattleEntity::isBattleUnitFamilyYUSNA},
    {"HILL", &BattleEntity::isBattleUnitFamilyHILL},
    {"KATE", &BattleEntity::isBattleUnitFamilyKATE},
    {"ZURE", &BattleEntity::isBattleUnitFamilyZURE},
    {"KING_ONI", &BattleEntity::isBattleUnitFamilyKING_ONI},
    {"KING_SKULL", &BattleEntity::isBattleUnitFamilyKING_SKULL},
    {"BIG_BIRD", &BattleEntity::isBattleUnitFamilyBIG_BIRD},
    {"TUBA_MOB", &BattleEntity::isBattleUnitFamilyTUBA_MOB},
    {"DELIVERY_MOB", &BattleEntity::isBattleUnitFamilyDELIVERY_MOB},
    {"HUMAN_L_018", &BattleEntity::isBattleUnitFamilyHUMAN_L_018},
    {"GOLEM_9", &BattleEntity::isBattleUnitFamilyGOLEM_9},
    {"OGRE_10", &BattleEntity::isBattleUnitFamilyOGRE_10},
    {"KING_SKULL_2_EVOL", &BattleEntity::isBattleUnitFamilyKING_SKULL_2_EVOL},
    {"HUMAN_M_NEW_004", &BattleEntity::isBattleUnitFamilyHUMAN_M_NEW_004},
};

// Turns a missing logic service into an exception at the point of use, so callers can work with a
// reference.
Battle::LogicService& Logic(BattleContext& battle) {
    Battle::LogicService* logic = battle.LogicService();
    if (logic == nullptr) throw ZRException("The battle context has no logic service");
    return *logic;
}

}  // namespace

BattleEntityService::BattleEntityService(Env env) : env_(std::move(env)) {}

// Wires the service to the shared contexts. The functions look the data up at each call, so the
// service may be built before the game data is loaded. The hooks for making World enemies are left
// null, and CreateEnemyUnitWithoutWorldInst throws on a service built this way.
BattleEntityService::BattleEntityService()
    : BattleEntityService(Env{[]() -> const IGameData* { return Contexts::GameData().GameData(); },
                              [](const std::string& key) { return Contexts::GetConstant<float>(key); }, nullptr,
                              []() -> WorldContext* { return &Contexts::sharedInstance().world(); }, nullptr}) {}

// Returns three rows that are never null, or throws. A missing data source counts as a missing
// unit, since both leave the unit pointer null.
BattleEntityService::UnitRows BattleEntityService::RowsOf(const std::string& unitID) const {
    const IGameData* gd = env_.gameData ? env_.gameData() : nullptr;
    const GameData::JsonObject::Unit* unit = gd != nullptr ? gd->Get<GameData::JsonObject::Unit>(unitID) : nullptr;
    if (unit == nullptr) throw ZRException("No unit " + unitID + " in the game data");
    const auto* normalAI = gd->Get<GameData::JsonObject::UnitAI>(unit->aiTypeID_s());
    const auto* skillAI = gd->Get<GameData::JsonObject::UnitAI>(unit->aiSkillTypeID_s());
    // Both AI rows are required, even for a unit that might never use its skill, because
    // AddUnitBody stores the pair together.
    if (normalAI == nullptr || skillAI == nullptr) throw ZRException("The unit " + unitID + " names an AI row that does not exist");
    return {unit, normalAI, skillAI};
}

// Adds what a full unit and the DOVI sub-unit have in common. The rows must exist, and the unit
// record added here has to be in place before CreateUnit reads it back.
void BattleEntityService::AddUnitBody(BattleEntity& e, const std::string& unitID, Vector2 pos, TeamType team) {
    const auto [unit, normalAI, skillAI] = RowsOf(unitID);
    e.AddBattleGDUnit(unit);
    e.AddBattleUnitGDAI(normalAI, skillAI);
    // Units start on their normal AI; the skill AI is only stored beside it.
    e.AddBattleUnitSelectedGDAI(normalAI);
    // Only this search type uses searchValue as a number of hits, so other units get no hit-count
    // component. The value is a float in the data and loses its fraction: 3.0 becomes 3.
    if (normalAI->UnitAISearchType() == GameEnums::UnitAISearchType::HIT) {
        e.AddBattleUnitAIAggroChangeHitCount(Battle::Math::TruncToInt(normalAI->searchValue));
    }
    e.AddPosition(pos);
    e.AddBattleUnitMoveSpeedRate(1.0f);
    e.AddBattleUnitCameraPosition(pos);
    e.isBattleUnitSyncCameraPosition(true);
    e.AddBattleTeam(team);
    e.AddSpeed(0.0f);
    // The user's team looks right and any other team left, so the two sides face each other.
    e.AddBattleFaceDir(team == TeamType::User ? GameEnums::DirX::Right : GameEnums::DirX::Left);
    e.AddVisible(true);
}

// Fills an entity that already exists. Callers must attach the World id first, because it decides
// below where the active skill comes from. Passive effects are not started here;
// CreateUnitWithWorldUnit does that afterwards.
void BattleEntityService::CreateUnit(BattleContext& battle, BattleEntity& e, const std::string& unitID, Vector2 pos,
                                     TeamType team) {
    e.isBattleUnit(true);
    AddUnitBody(e, unitID, pos, team);
    const GameData::JsonObject::Unit* unit = e.battleGDUnit().GDUnit;
    e.AddBattleAsset("Battle/UnitInBattle", Battle::AssetType::Unit, unitID);
    // The unit record's skill delay (copied from its stat row when the game data loads, and
    // possibly replaced there by the skill motion length).
    e.AddBattleUnitPropertySkillDelay(unit->skillDelay_s);
    e.AddBattleUnitPropertyRadius(0.1f);
    e.AddBattleTimerUnitAtkDelay(0.0f);
    e.AddBattleTimerUnitSkillDelay(0.0f);
    e.AddBattleUnitShieldEIDs({});
    e.AddBattleUnitShieldTotalMaxHP(0);
    e.AddBattleUnitShieldTotalCurHP(0);
    e.AddBattleUnitAffectedAuraEids({});
    e.AddBattleUnitAggroEid(-1);
    Battle::LogicService& logic = Logic(battle);
    logic.InitializeBattleStats(e);
    // The final HP exists only after InitializeBattleStats, so the unit starts at full health only
    // if this line stays below that call.
    e.ReplaceBattleCurHP(e.battleFinalStatHP().Value);
    // The skill's id read where it is held (none: empty).
    std::string_view skillID;
    // A unit tied to a World unit takes its skill from there alone. If that unit cannot be found
    // or has no current skill, the id stays empty and the record's default skill is not used
    // instead.
    if (e.hasBattleUnitWorldEid()) {
        WorldContext* world = env_.world ? env_.world() : nullptr;
        WorldEntity* wi = world != nullptr ? ContextsExtensions::GetEntityWithId(*world, e.battleUnitWorldEid().Value) : nullptr;
        if (wi != nullptr && wi->hasWorldUnitActiveSkillCurrentID()) skillID = wi->worldUnitActiveSkillCurrentID().Value;
    } else if (const auto* skill = unit->GetDefaultActiveSkill()) {
        skillID = skill->id;
    }
    e.AddBattleActiveSkillCurrentID(skillID);
    // Starts from the final cooltime, another value that needs the stats to be initialized first.
    e.AddBattleActiveSkillCooltime(e.battleFinalStatCooltime().Value);
    e.AddBattleUnitSkillAttackForbidden(false);
    e.AddBattleUnitSkillCooltimeBonus(0.0f);
    e.AddBattleUnitHealBonusPct(0.0f);
    e.AddBattleUnitHPRestore(1.0f);
    if (unit->moveType() == GameEnums::UnitMoveType::ASSASSIN) {
        static const std::string kFirstWarpDelay = "ASSASSIN_FIRST_WARP_DELAY";
        // Without a constant source the delay is 0. The key is static so that it is built once and
        // not for every unit.
        e.AddBattleUnitTimerAssassinUnitFirstWarpDelay(env_.constant ? env_.constant(kFirstWarpDelay) : 0.0f);
    }
    for (const FamilyRow& row : kFamilies) {
        if (unit->family != row.family) continue;
        (e.*row.flag)(true);
        if (unit->family == "DOVI") {
            // The sub-unit's id is the parent's plus "_SUBUNIT" and must have rows of its own. It
            // stands half a unit lower: a parent at (3, 2) gets one at (3, 1.5). It is not built
            // through CreateUnit, so this branch cannot run again for it.
            BattleEntity* sub = CreateSubUnit_DOVI(battle, unitID + "_SUBUNIT", Vector2{pos.x, pos.y - 0.5f}, team, e.id().Value);
            e.AddBattleSubUnitDOVIEid(sub->id().Value);
        }
        break;
    }
}

// The path shared by user and enemy units. A null World unit is allowed and makes a unit with the
// default skill of its record.
BattleEntity* BattleEntityService::CreateUnitWithWorldUnit(BattleContext& battle, const std::string& unitID, Vector2 pos,
                                                           TeamType team, WorldEntity* wiUnitE) {
    RowsOf(unitID);  // a unit without its rows is refused before anything is made
    BattleEntity* e = battle.CreateEntity();
    // Must come before CreateUnit, which looks for this id when it picks the skill.
    if (wiUnitE != nullptr) e->AddBattleUnitWorldEid(wiUnitE->id().Value);
    CreateUnit(battle, *e, unitID, pos, team);
    // Runs last, when stats, current HP, skill and family flag are all in place for the effects to
    // work on.
    Logic(battle).ActivatePassiveEffects(*e);
    return e;
}

BattleEntity* BattleEntityService::CreateUserUnit(BattleContext& battle, const std::string& unitID, Vector2 pos,
                                                  WorldEntity* wiUnitE) {
    return CreateUnitWithWorldUnit(battle, unitID, pos, TeamType::User, wiUnitE);
}

BattleEntity* BattleEntityService::CreateEnemyUnit(BattleContext& battle, const std::string& unitID, Vector2 pos, bool isBoss,
                                                   WorldEntity* wiUnitE) {
    BattleEntity* e = CreateUnitWithWorldUnit(battle, unitID, pos, TeamType::Enemy, wiUnitE);
    e->isBattleBoss(isBoss);
    // Elite and boss records get the immunities even when the caller passes isBoss false; the boss
    // flag itself follows the argument alone.
    if (isBoss || e->battleGDUnit().GDUnit->IsMonTypeBossOrElite()) AddBossImmunes(*e);
    return e;
}

// A token remembers its parent's id, which is attached before the unit is filled in. It has no
// World unit, so it uses its record's default skill, and its passive effects are not activated
// here.
BattleEntity* BattleEntityService::CreateTokenUnit(BattleContext& battle, const std::string& unitID, Vector2 pos,
                                                   TeamType team, int parentUnitEid) {
    RowsOf(unitID);  // a unit without its rows is refused before anything is made
    BattleEntity* e = battle.CreateEntity();
    e->AddBattleUnitTokenParentEid(parentUnitEid);
    CreateUnit(battle, *e, unitID, pos, team);
    return e;
}

// A reduced unit: it shares the body and has its own stats, HP and delay timers, but no shields,
// auras, active skill or family flag. Parent and sub-unit hold each other's ids, this side here
// and the other in CreateUnit.
BattleEntity* BattleEntityService::CreateSubUnit_DOVI(BattleContext& battle, const std::string& unitID, Vector2 pos,
                                                      TeamType team, int parentUnitEid) {
    RowsOf(unitID);  // a unit without its rows is refused before anything is made
    BattleEntity* e = battle.CreateEntity();
    e->isBattleSubUnitDOVI(true);
    AddUnitBody(*e, unitID, pos, team);
    e->AddBattleAsset("Battle/UnitInBattle", Battle::AssetType::SubUnit, unitID);
    e->AddBattleUnitPropertySkillDelay(e->battleGDUnit().GDUnit->skillDelay_s);
    e->AddBattleUnitPropertyRadius(0.1f);
    e->AddBattleTimerUnitAtkDelay(0.0f);
    e->AddBattleTimerUnitSkillDelay(0.0f);
    e->AddBattleParentUnitDOVIEid(parentUnitEid);
    e->AddBattleUnitAggroEid(-1);
    Logic(battle).InitializeBattleStats(*e);
    e->ReplaceBattleCurHP(e->battleFinalStatHP().Value);
    return e;
}

// A portal is a full unit with extra marks, so it goes through CreateUnit as well. Its portal HP
// of 100 is kept apart from the current HP that comes from its stats.
BattleEntity* BattleEntityService::CreatePortalUnit(BattleContext& battle, const std::string& unitID, Vector2 pos,
                                                    TeamType team) {
    RowsOf(unitID);  // a unit without its rows is refused before anything is made
    BattleEntity* e = battle.CreateEntity();
    e->isBattlePortal(true);
    e->AddBattleUnitPortalHP(100.0f);
    e->AddBattleUnitPortalMaxHP(100.0f);
    e->isBattleUnitImmuneToAllCC(true);
    e->isBattleUnitImmuneToBuff(true);
    e->isBattleUnitImmuneToDebuff(true);
    e->isBattleUnitScarecrowType(true);
    CreateUnit(battle, *e, unitID, pos, team);
    return e;
}

// Makes the World enemy first, so that the battle unit can be linked to it and take its active
// skill from it.
BattleEntity* BattleEntityService::CreateEnemyUnitWithoutWorldInst(BattleContext& battle, Vector2 pos,
                                                                   const std::string& unitID, int level, bool isBoss,
                                                                   GameEnums::PartyType partyType) {
    // Creating the World enemy is essential and its absence throws, whereas joining the party is
    // optional and skipped when no function is set.
    if (!env_.createWorldEnemy) throw ZRException("No World enemy units can be made for " + unitID);
    const std::string party = ZR::EnumToString(partyType);
    WorldEntity* wi = env_.createWorldEnemy(unitID, level, party);
    BattleEntity* unit = CreateEnemyUnit(battle, unitID, pos, isBoss, wi);
    // The same party name is used for creating and for joining, so the two cannot disagree.
    if (env_.joinEnemyParty) env_.joinEnemyParty(wi, party);
    return unit;
}

// Placed at the origin. The row is looked up before the entity is created, so an unknown id throws
// without leaving an empty entity in the battle.
BattleEntity* BattleEntityService::CreateBackground(BattleContext& battle, const std::string& backgroundId) {
    const IGameData* gd = env_.gameData ? env_.gameData() : nullptr;
    const auto* row = gd != nullptr ? gd->Get<GameData::JsonObject::Background>(backgroundId) : nullptr;
    if (row == nullptr) throw ZRException("No background " + backgroundId + " in the game data");
    BattleEntity* e = battle.CreateEntity();
    e->isBattleBackground(true);
    e->AddPosition(Vector2{0, 0});
    e->AddVisible(true);
    e->AddBattleAsset(row->prefabPath, Battle::AssetType::Background, "");
    return e;
}

BattleEntity* BattleEntityService::CreateSpawnPoint(BattleContext& battle, TeamType team, Vector2 position,
                                                    float spawnCooltime, float spawnSpeedBoost, bool defaultSpawner) {
    BattleEntity* e = battle.CreateEntity();
    e->AddPosition(position);
    e->AddBattleTeam(team);
    e->AddVisible(true);
    e->AddBattleUnitSpawner(spawnCooltime);
    // Only a boost above 1 is recorded; 1 or less adds no component, and the spawner counts as
    // having no boost.
    if (spawnSpeedBoost > 1.0f) e->AddBattleUnitSpawnerSpeedBoost(spawnSpeedBoost);
    e->AddBattleUnitSpawnList({});
    e->isBattleDefaultSpawner(defaultSpawner);
    return e;
}

// Starts with both of its lists empty and has no position or visibility, only a team.
BattleEntity* BattleEntityService::CreateUnitDropper(BattleContext& battle, TeamType team) {
    BattleEntity* e = battle.CreateEntity();
    e->AddBattleUnitDropper({}, {});
    e->AddBattleTeam(team);
    return e;
}

void BattleEntityService::AddBossImmunes(BattleEntity& boss) {
    using I = GameEnums::ImmuneType;
    // Replaces the unit's whole immunity set with this one, so it also works when a set is already
    // there. Bosses and elites are immune to just the kinds listed; a new kind of control does not
    // affect them differently until it is added here.
    boss.ReplaceBattleUnitImmuneToHashSet({I::STUN, I::SHACKLE, I::DISARM, I::CHARM, I::BANISH, I::FEAR, I::AIRBORNE,
                                           I::SILENCE, I::PUPPET, I::SLEEP, I::SHRINK, I::GRAB, I::PUSH});
}

}  // namespace Meta
