/*
 * Builds the small battle that the deck tests run on and reads back what the systems did to it. A
 * deck unit, its slot in the lists and its unit on the field are tied together by the id of one
 * World unit, and -1 stands for an empty slot. The lists of a team must be made before they are
 * read or a system looks them up. Units made by the factory and warp effects are recorded in plain
 * vectors, while sounds and entered counts are read from the contexts.
 */
#include "DeckFixture.h"

#include <cmath>

#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"

namespace BattleTest {

using GameEnums::TeamType;

// Gives each unit the full 1000 HP whatever its deck unit has, so a landed unit with another HP
// shows that the drop carried the value over.
BattleEntity* DropUnitFactory::Make(TeamType team, const std::string& unitID, Battle::Vector2 pos, WorldEntity* wiUnitE) {
    made.push_back(unitID);
    BattleEntity* e = battle_.CreateEntity();
    e->isBattleUnit(true);
    e->AddBattleTeam(team);
    e->AddPosition(pos);
    e->AddBattleUnitPropertyRadius(0.1f);
    e->AddBattleCurHP(1000);
    e->AddBattleFinalStatHP(1000);
    e->AddBattleFinalStatAtkRange(atkRange);
    e->AddBattleActiveSkillCooltime(5.0f);
    e->AddBattleTimerUnitAtkDelay(1.0f);
    e->AddBattleUnitInitialMoveSpeedBoost(4.0f);
    // Without a World unit there is no link, and a lookup by World id will not find the unit.
    if (wiUnitE != nullptr) e->AddBattleUnitWorldEid(wiUnitE->id().Value);
    return e;
}

// The deck tests need none of the remaining creators. Throwing makes a test that reaches one stop
// there instead of going on with a null unit.
BattleEntity* DropUnitFactory::CreateTokenUnit(BattleContext&, const std::string&, Battle::Vector2, TeamType, int) {
    throw ZRException("not in these tests");
}
BattleEntity* DropUnitFactory::CreateSubUnit_DOVI(BattleContext&, const std::string&, Battle::Vector2, TeamType, int) {
    throw ZRException("not in these tests");
}
BattleEntity* DropUnitFactory::CreatePortalUnit(BattleContext&, const std::string&, Battle::Vector2, TeamType) {
    throw ZRException("not in these tests");
}
BattleEntity* DropUnitFactory::CreateEnemyUnitWithoutWorldInst(BattleContext&, Battle::Vector2, const std::string&, int,
                                                               bool, GameEnums::PartyType) {
    throw ZRException("not in these tests");
}
BattleEntity* DropUnitFactory::CreateBackground(BattleContext&, const std::string&) { throw ZRException("not in these tests"); }
BattleEntity* DropUnitFactory::CreateSpawnPoint(BattleContext&, TeamType, Battle::Vector2, float, float, bool) {
    throw ZRException("not in these tests");
}
BattleEntity* DropUnitFactory::CreateUnitDropper(BattleContext&, TeamType) { throw ZRException("not in these tests"); }

DeckFixture::DeckFixture() {
    // The join, retreat and swap tests expect a join cooltime of exactly 10 from these constants.
    constants["DECK_REJOIN_COOLTIME"] = 10.0f;
    constants["MIN_DECK_REJOIN_COOLTIME"] = 4.0f;
    constants["DECK_JOIN_SKILL_BONUS_RATE"] = 0.3f;
    manager.ReplaceBtlMgrPartyType(GameEnums::PartyType::MainBattle);
    // The factory is a member of the fixture, so this pointer stays valid for the whole test, and
    // the test can read `made` from it.
    env.entityService = &factory;
    battle.SetBattleLogicService(&Service());
    step_ = StepEnv("TestBattle");
    // World id 0 is taken by a unit of no party: party ids start at 1.
    contexts.world().CreateEntity();
}

// The lambdas capture the fixture, so a change to joinRow also reaches a system that was built
// earlier. A system holding this geometry must not outlive the fixture.
Battle::Deck::FieldGeometry DeckFixture::Geometry() {
    Battle::Deck::FieldGeometry g;
    g.slotToJoin = [this](const std::vector<BattleEntity*>&, const WorldEntity&) { return joinRow; };
    // Floor and not a bare cast, which would round -0.5 to row 0 instead of -1. A y of 3.5 lies in
    // row 3, and unitGenPos then gives y 13.
    g.ySlotIndex = [](float y) { return static_cast<std::int32_t>(std::floor(y)); };
    g.unitGenPos = [](std::int32_t row, Battle::Vector2 base) { return Battle::Vector2{base.x, 10.0f + static_cast<float>(row)}; };
    // Defence points for slots 0 to 2. A longer field list therefore has slots without a point.
    g.defUnitPosX = [] { return std::optional<std::vector<float>>(std::vector<float>{4.5f, 5.0f, 5.5f}); };
    g.warpEffect = [this](Battle::Vector2 pos) { warps.push_back(pos); };
    return g;
}

void DeckFixture::MakeLists(TeamType team, std::vector<std::int32_t> field, std::vector<std::int32_t> bench) {
    BattleEntity* in = battle.CreateEntity();
    in->AddBattleDeckInFieldUnits(std::move(field));
    in->AddBattleTeam(team);
    BattleEntity* out = battle.CreateEntity();
    out->AddBattleDeckOutFieldUnits(std::move(bench));
    out->AddBattleTeam(team);
}

// No skill timer is added, so a test that needs one adds it itself. HP is stored as given, and the
// result is the World unit's id, not the deck entity's.
std::int32_t DeckFixture::MakeDeckUnit(const char* gdUnit, std::int64_t hp, std::int64_t maxHP, bool onBench) {
    WorldEntity* w = MakeWorldUnit(gdUnit);
    BattleEntity* d = battle.CreateEntity();
    d->AddBattleDeckUnit(w->id().Value);
    d->AddBattleDeckUnitHP(hp);
    d->AddBattleDeckUnitMaxHP(maxHP);
    d->AddBattleDeckTimerJoinCooltime(0.0f);
    d->AddBattleDeckMaxJoinCooltime(0.0f);
    d->AddBattleDeckMaxSkillCooltime(8.0f);
    d->AddBattleDeckTimerOFDReviveCooltime(0.0f);
    d->isBattleDeckOutField(onBench);
    return w->id().Value;
}

BattleEntity* DeckFixture::Deck(std::int32_t worldEid) {
    return ContextsExtensions::GetEntityWithBattleDeckUnit(battle, worldEid);
}

// The HP in the setup is independent of the deck unit's HP: a fallen unit needs 0 in both places.
BattleEntity* DeckFixture::FieldUnit(std::int32_t worldEid, const UnitSetup& setup) {
    BattleEntity* u = MakeUnit(setup);
    u->AddBattleUnitWorldEid(worldEid);
    return u;
}

BattleEntity* DeckFixture::MakeSpawner(TeamType team, float x) {
    BattleEntity* s = battle.CreateEntity();
    s->AddBattleUnitSpawner(0.1f);
    s->AddBattleTeam(team);
    s->AddPosition(Battle::Vector2{x, 1.88f});
    return s;
}

BattleEntity* DeckFixture::MakeDropper(TeamType team) {
    BattleEntity* d = battle.CreateEntity();
    // Drops and their delays are two lists that run in parallel, one delay for each queued drop.
    d->AddBattleUnitDropper(std::vector<Battle::UnitDropData>{}, std::vector<float>{});
    d->AddBattleTeam(team);
    return d;
}

void DeckFixture::SetCombat(bool combat) {
    // The combat flag sits on the state entity, which must exist first. Later calls reuse it and
    // change just the flag.
    if (!manager.isBtlMgrState()) manager.isBtlMgrState(true);
    manager.btlMgrStateEntity()->isBtlMgrStateCombat(combat);
}

void DeckFixture::SetPaused(bool paused) { manager.isBtlMgrPaused(paused); }

// Returns a copy, so a list taken before a run keeps its old content.
std::vector<std::int32_t> DeckFixture::FieldList(TeamType team) {
    return Service().GetInFieldUnitsEntity(team)->battleDeckInFieldUnits().WorldEids;
}

std::vector<std::int32_t> DeckFixture::BenchList(TeamType team) {
    return Service().GetOutFieldUnitsEntity(team)->battleDeckOutFieldUnits().WorldEids;
}

// Neither a missing counter nor a team without an entry is an error: both read as 0.
std::int32_t DeckFixture::Entered(TeamType team) {
    if (!manager.hasBtlMgrUnitEnteredCount()) return 0;
    const auto& counts = manager.btlMgrUnitEnteredCount().Value;
    const auto it = counts.find(team);
    return it == counts.end() ? 0 : it->second;
}

std::vector<std::string> DeckFixture::Sounds() {
    std::vector<std::string> out;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleSoundEffect()).GetEntities()) {
        out.push_back(e->battleSoundEffect().SoundID);
    }
    return out;
}

// The flagged entities go after the pass, so the system can still work with them while it runs,
// and the next run no longer meets them.
void DeckFixture::Run(Ecs::IExecuteSystem& system) {
    system.Execute();
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleDestroyed()).GetEntities()) e->Destroy();
}

}  // namespace BattleTest
