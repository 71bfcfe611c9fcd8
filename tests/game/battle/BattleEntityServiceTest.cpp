// The battle-entity factory over the logic service of its battle.
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/BattleEntityService.h"

namespace BattleTest {
namespace {

using GameEnums::ImmuneType;

class BattleEntityServiceTest : public BattleFixture {
protected:
    // The logic service is set on the battle before any unit is made, because the factory works
    // through it. The party type set here has the same name as the stat key used in WorldUnit.
    BattleEntityServiceTest() {
        manager.ReplaceBtlMgrPartyType(GameEnums::PartyType::MainBattle);
        battle.SetBattleLogicService(&Service());
        Meta::BattleEntityService::Env e;
        // The Env functions read the fixture when they are called, so game data or constants
        // changed later in a test reach the factory as well.
        e.gameData = [this]() -> const GameData::JsonObject::IGameData* { return gameData.get(); };
        e.constant = [this](const std::string& key) { return constants[key]; };
        e.world = [this]() -> WorldContext* { return &contexts.world(); };
        factory = std::make_unique<Meta::BattleEntityService>(std::move(e));
    }
    // A World unit with stats for "MainBattle" (HP 800, cooltime 6, everything else 0).
    WorldEntity* WorldUnit(const char* gdUnit) {
        WorldEntity* stats = contexts.world().CreateEntity();
// Pastes the stat name into the method name, so each use adds one stat component with the value 0.
// HP and cooltime are left out of the list because they get values of their own below.
#define ZR_UI(Name) stats->AddWorldUIStat##Name(0.0f);
        ZR_UI(AD) ZR_UI(ADDef) ZR_UI(ADDod) ZR_UI(ADRes) ZR_UI(AP) ZR_UI(APDef) ZR_UI(APDod) ZR_UI(APRes)
        ZR_UI(HPRestore) ZR_UI(HealInc) ZR_UI(ADHit) ZR_UI(APHit) ZR_UI(CriRate) ZR_UI(CriDmg) ZR_UI(ADAmp) ZR_UI(APAmp)
        ZR_UI(ADPene) ZR_UI(APPene) ZR_UI(ADDmgReduce) ZR_UI(APDmgReduce) ZR_UI(ADIgnoreDef) ZR_UI(APIgnoreDef)
        ZR_UI(CridRes) ZR_UI(MoveSpeed) ZR_UI(AtkDelay) ZR_UI(AtkRange)
#undef ZR_UI
        stats->AddWorldUIStatHP(800);
        stats->AddWorldUIStatCooltime(6);
        WorldEntity* unit = MakeWorldUnit(gdUnit);
        // The stats live on an entity of their own, and the unit refers to them by id under the
        // name of the party type. Another party type would need its own entry.
        unit->AddWorldUnitUIStatRef(std::unordered_map<std::string, std::int32_t>{{"MainBattle", stats->id().Value}});
        unit->AddWorldUnitActiveSkillCurrentID("A_WORLD");
        return unit;
    }
    std::unique_ptr<Meta::BattleEntityService> factory;
};

TEST_F(BattleEntityServiceTest, AUserUnitIsBuiltFromItsWorldUnitAndGetsItsPassiveEffects) {
    WorldEntity* hero = WorldUnit(kTank);
    // The gear passive belongs to the World unit and is in place before the battle unit is made.
    // Creation then gives the battle unit its instance, counted at the end.
    MakeWorldPassive(hero->id().Value, GameEnums::PassiveEffectParentType::GEAR, "PE_CC_10");
    BattleEntity* unit = factory->CreateUserUnit(battle, kTank, Battle::Vector2{1, 2}, hero);
    EXPECT_TRUE(unit->isBattleUnit());
    EXPECT_EQ(unit->battleUnitWorldEid().Value, hero->id().Value);
    EXPECT_EQ(unit->battleActiveSkillCurrentID().Value, "A_WORLD");
    EXPECT_EQ(unit->battleCurHP().Value, 800);
    EXPECT_EQ(unit->battleFinalStatHP().Value, 800);
    // The cooltime starts at its full final value, so a new unit has to wait before its first
    // skill.
    EXPECT_FLOAT_EQ(unit->battleActiveSkillCooltime().Value, unit->battleFinalStatCooltime().Value);
    EXPECT_EQ(unit->battleFaceDir().Value, GameEnums::DirX::Right);
    EXPECT_EQ(unit->battleUnitAIAggroChangeHitCount().Value, 3) << "a HIT search value of 3.7, truncated";
    // -1 means that the unit has no aggro target yet.
    EXPECT_EQ(unit->battleUnitAggroEid().Value, -1);
    EXPECT_FLOAT_EQ(unit->battleUnitPropertyRadius().Value, 0.1f);
    EXPECT_EQ(unit->battleAsset().name, "Battle/UnitInBattle");
    EXPECT_EQ(Service().GetPsvEffInstEsForUnit(*unit).size(), 1u);

    // Both failures throw instead of returning null, so a caller cannot detect them by testing the
    // pointer.
    EXPECT_THROW(factory->CreateUserUnit(battle, "NO_SUCH_UNIT", {}, hero), ZRException);
    EXPECT_THROW(factory->CreateUserUnit(battle, kMage, {}, hero), ZRException) << "a unit without its AI rows";
}

TEST_F(BattleEntityServiceTest, ElitesGetTheBossImmunitiesWithoutBeingTheBoss) {
    // Both enemies in this test are created with the same false for the boss flag, so the
    // difference in immunities comes from the unit id.
    BattleEntity* elite = factory->CreateEnemyUnit(battle, "ELITE", {}, false, WorldUnit("ELITE"));
    EXPECT_FALSE(elite->isBattleBoss());
    EXPECT_EQ(elite->battleFaceDir().Value, GameEnums::DirX::Left);
    const auto& immune = elite->battleUnitImmuneToHashSet().Value;
    // The exact size catches a type added or lost that the samples below do not name.
    EXPECT_EQ(immune.size(), 13u);
    EXPECT_TRUE(immune.count(ImmuneType::STUN) && immune.count(ImmuneType::PUSH) && immune.count(ImmuneType::GRAB));
    EXPECT_FALSE(immune.count(ImmuneType::DOT_POISON) || immune.count(ImmuneType::CURSE) || immune.count(ImmuneType::TAUNT));
    BattleEntity* normal = factory->CreateEnemyUnit(battle, "DOVI_SUBUNIT", {}, false, WorldUnit("DOVI_SUBUNIT"));
    // A normal enemy has no immunity component at all, not an empty set, so code has to check for
    // it before reading.
    EXPECT_FALSE(normal->hasBattleUnitImmuneToHashSet());
    EXPECT_FALSE(normal->hasBattleUnitAIAggroChangeHitCount()) << "a TIME search";
}

TEST_F(BattleEntityServiceTest, ADoviUnitBringsItsSubUnitHalfALaneBelow) {
    // One call makes two entities that hold each other's id: the parent knows its sub unit and the
    // sub unit its parent.
    BattleEntity* dovi = factory->CreateUserUnit(battle, "DOVI", Battle::Vector2{2, 1}, WorldUnit("DOVI"));
    EXPECT_TRUE(dovi->isBattleUnitFamilyDOVI());
    EXPECT_FLOAT_EQ(dovi->battleUnitPropertySkillDelay().Value, 0.75f) << "the unit's own skill delay";
    BattleEntity* sub = ContextsExtensions::GetEntityWithId(battle, dovi->battleSubUnitDOVIEid().Value);
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isBattleSubUnitDOVI());
    // The sub unit does not carry the BattleUnit flag, so a group over BattleUnit leaves it out.
    EXPECT_FALSE(sub->isBattleUnit());
    EXPECT_EQ(sub->battleGDUnit().GDUnit->id, "DOVI_SUBUNIT");
    EXPECT_FLOAT_EQ(sub->position().Value.x, 2.0f);
    // x is taken over from the parent, and y is 1 - 0.5 = 0.5.
    EXPECT_FLOAT_EQ(sub->position().Value.y, 0.5f);
    EXPECT_EQ(sub->battleTeam().Value, TeamType::User);
    EXPECT_EQ(sub->battleParentUnitDOVIEid().Value, dovi->id().Value);
    // The parent has 800 HP, so 400 means a token HP rate of 0.5.
    EXPECT_EQ(sub->battleCurHP().Value, 400) << "the parent's HP times its own token HP rate";
    // These two components are missing on a sub unit, so code shared with full units has to test
    // for them first.
    EXPECT_FALSE(sub->hasBattleActiveSkillCooltime());
    EXPECT_FALSE(sub->hasBattleUnitShieldEIDs());
}

TEST_F(BattleEntityServiceTest, PortalsTokensSpawnersAndDroppers) {
    // A portal is made without a World unit and so without stats to take HP from; it gets 1 HP.
    BattleEntity* portal = factory->CreatePortalUnit(battle, "DOVI_SUBUNIT", {}, TeamType::Enemy);
    EXPECT_TRUE(portal->isBattlePortal() && portal->isBattleUnitImmuneToAllCC() && portal->isBattleUnitScarecrowType());
    EXPECT_EQ(portal->battleCurHP().Value, 1);
    EXPECT_EQ(portal->battleActiveSkillCurrentID().Value, "") << "no World unit: the default skill (none here)";

    BattleEntity* parent = factory->CreateUserUnit(battle, kTank, {}, WorldUnit(kTank));
    // The token is given its parent's id and works out its HP from that unit, 800 x 2 = 1600, so
    // the parent has to exist first.
    BattleEntity* token = factory->CreateTokenUnit(battle, "TOKEN", {}, TeamType::User, parent->id().Value);
    EXPECT_EQ(token->battleCurHP().Value, 1600) << "twice the parent's HP";
    EXPECT_TRUE(Service().GetPsvEffInstEsForUnit(*token).empty());

    // A factor of 1.0 adds no boost component, so a missing one means normal speed. The 1.5 below
    // is stored as given.
    EXPECT_FALSE(factory->CreateSpawnPoint(battle, TeamType::User, {}, 1, 1.0f, true)->hasBattleUnitSpawnerSpeedBoost());
    BattleEntity* boosted = factory->CreateSpawnPoint(battle, TeamType::User, {}, 1, 1.5f, false);
    EXPECT_FLOAT_EQ(boosted->battleUnitSpawnerSpeedBoost().Value, 1.5f);
    EXPECT_FALSE(boosted->isBattleDefaultSpawner());
    EXPECT_TRUE(factory->CreateUnitDropper(battle, TeamType::Enemy)->battleUnitDropper().UnitDropList.empty());
}

// An enemy without a World unit gets one made for the party type's name, then its battle unit,
// then joins that enemy party.
TEST_F(BattleEntityServiceTest, AnEnemyWithoutAWorldUnitGetsOneAndJoinsTheEnemyParty) {
    // Both hooks write to this one list, so a single comparison checks their order as well as
    // their arguments.
    std::vector<std::string> calls;
    WorldEntity* made = nullptr;
    // This test builds its own service because the Env of the fixture leaves the two hooks for
    // World enemies unset.
    Meta::BattleEntityService::Env e;
    e.gameData = [this]() -> const GameData::JsonObject::IGameData* { return gameData.get(); };
    e.constant = [this](const std::string& key) { return constants[key]; };
    e.world = [this]() -> WorldContext* { return &contexts.world(); };
    // Returns a World unit with stats and keeps it in made, so the test can check that the same
    // unit is passed to the join hook and ends up as the battle unit's World id.
    e.createWorldEnemy = [&](const std::string& unitID, int level, const std::string& party) {
        calls.push_back("create " + unitID + " " + std::to_string(level) + " " + party);
        made = WorldUnit(unitID.c_str());
        return made;
    };
    e.joinEnemyParty = [&](WorldEntity* unit, const std::string& party) {
        EXPECT_EQ(unit, made);
        // Checked inside the hook because the order matters: after the whole call the count would
        // be 1 whichever step came first.
        EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleUnit()).count(), 1u) << "after its battle unit";
        calls.push_back("join " + party);
    };
    // The hooks have to be set before the Env is moved in here. They capture calls and made by
    // reference, and both are declared earlier, so they outlive the service.
    Meta::BattleEntityService enemies(std::move(e));
    BattleEntity* unit =
        enemies.CreateEnemyUnitWithoutWorldInst(battle, Battle::Vector2{3, 0}, kTank, 4, false, GameEnums::PartyType::MainBattle);
    // The level is passed through as 4, and the party type reaches both hooks as its name.
    EXPECT_EQ(calls, (std::vector<std::string>{"create " + std::string(kTank) + " 4 MainBattle", "join MainBattle"}));
    EXPECT_EQ(unit->battleUnitWorldEid().Value, made->id().Value);
    EXPECT_EQ(unit->battleTeam().Value, TeamType::Enemy);
}

}  // namespace
}  // namespace BattleTest
