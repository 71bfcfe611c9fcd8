// Passive-effect instances: stacking kinds, owners, spawn activation (with the account-wide
// records), wave team instances and the trigger counters.
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/PassiveEffectRecords.h"

namespace BattleTest {
namespace {

using GameEnums::PassiveEffectParentType;
using GameEnums::PassiveEffectType;

// The tests build passive instances in two ways: directly through Create, or from World passives
// that a spawn or a wave start turns into battle instances. They then look the instances up by
// unit, by team or by trigger condition and check the merged values. World passives have to exist
// before the activating call, since that call is what reads them.
class PassiveInstancesTest : public BattleFixture {
protected:
    // The party type decides which World passives count: the spawn test expects a record bound to
    // the "Arena" party to be left out of this battle.
    PassiveInstancesTest() { manager.ReplaceBtlMgrPartyType(GameEnums::PartyType::MainBattle); }
    // The lookup result is dereferenced at once, so id must name a record that the fixture's
    // gameData holds.
    const GameData::JsonObject::PassiveEffect& PE(const char* id) { return *gameData->GetPE(id); }
    // Hands the record over under its own kind, so a refusal comes from the kind and not from a
    // mismatch. An empty activeID gives an ordinary instance that may merge; a filled one gives an
    // active-type instance whose timer starts at the 3 seconds passed here.
    void Create(const char* id, BattleEntity& unit, const std::string& activeID = {}) {
        const auto& r = PE(id);
        Service().CreatePassiveEffectEntity(r, r.PassiveEffectType(), unit, activeID, 3.0f, true, false, "fx");
    }
    // A spawned unit of a World unit.
    BattleEntity* Spawned(WorldEntity& wi, TeamType team = TeamType::User) {
        BattleEntity* u = MakeUnit({.team = team});
        // This id is the unit's only link to its World unit; activation gives nothing to a unit
        // that lacks it.
        u->AddBattleUnitWorldEid(wi.id().Value);
        return u;
    }
    // Finds only instances that carry an owner team. One owned by a single unit does not show up
    // here, which lets the tests tell the two kinds of ownership apart.
    std::vector<BattleEntity*> TeamOwned(TeamType team) {
        return ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerPartyTeam(battle, team);
    }
};

TEST_F(PassiveInstancesTest, StackingKindsSumIntoOneInstanceAndClampWhereTheyShould) {
    BattleEntity* unit = MakeUnit();
    Create("PE_CC_10", *unit);
    Create("PE_CC_15", *unit);
    Create("PE_CRIR_M5", *unit);
    Create("PE_ADD_AD_M3", *unit);
    Create("PE_VAMP_AP", *unit);
    const auto mine = Service().GetPsvEffInstEsForUnit(*unit);
    // Five records leave four instances, because the second CC record merged into the first. The
    // indices below follow creation order, so mine[1] comes from the third Create call.
    ASSERT_EQ(mine.size(), 4u);
    EXPECT_FLOAT_EQ(mine[0]->battleUnitPassiveEffectCCTime().Value, 25.0f);
    EXPECT_EQ(mine[0]->battleUnitPassiveEffectData().GDPsvEff, &PE("PE_CC_15")) << "the record added last";
    EXPECT_FLOAT_EQ(mine[1]->battleUnitPassiveEffectCrirDecrease().Value, 0.0f);
    EXPECT_FLOAT_EQ(mine[2]->battleUnitPassiveEffectAtkAddAD().Value, 0.0f);
    EXPECT_EQ(mine[2]->battleUnitPassiveEffectTargetType().Value, GameEnums::PsvEffTargetType::ANY);
    // The AD and AP shares are kept apart: this record feeds AP only and must leave AD at 0.
    EXPECT_FLOAT_EQ(mine[3]->battleUnitPassiveEffectAtkVamp().ADValue, 0.0f);
    EXPECT_FLOAT_EQ(mine[3]->battleUnitPassiveEffectAtkVamp().APValue, 30.0f);
}

TEST_F(PassiveInstancesTest, PushesStackPerTargetTypeAndActiveTypeInstancesNeverMerge) {
    BattleEntity* unit = MakeUnit();
    Create("PE_PUSH_ANY", *unit);
    Create("PE_PUSH_BOSS", *unit);
    Create("PE_PUSH_ANY", *unit);
    auto mine = Service().GetPsvEffInstEsForUnit(*unit);
    ASSERT_EQ(mine.size(), 2u);
    // Index 0 sums the two ANY records, while index 1 holds the BOSS record alone, so the equal
    // 20s are reached by different routes. Merging by kind without the target type would leave a
    // single instance.
    EXPECT_FLOAT_EQ(mine[0]->battleUnitPassiveEffectAtkPush().Chance, 20.0f);
    EXPECT_FLOAT_EQ(mine[1]->battleUnitPassiveEffectAtkPush().Chance, 20.0f);

    // Made before the plain record of the same kind, so that the plain one finds a possible
    // partner and has to pass it over. A merge would show as one instance of 25 instead of 10 and
    // 15.
    Create("PE_CC_10", *unit, "SKILL_EFF");
    Create("PE_CC_15", *unit);
    // The earlier list is a copy taken before these two calls, so it has to be fetched again.
    mine = Service().GetPsvEffInstEsForUnit(*unit);
    ASSERT_EQ(mine.size(), 4u) << "the active-type instance is neither merged into nor merged";
    EXPECT_FLOAT_EQ(mine[2]->battleUnitPassiveEffectCCTime().Value, 10.0f);
    EXPECT_EQ(mine[2]->battleUnitPassiveEffectActiveType().EffectID, "SKILL_EFF");
    EXPECT_FLOAT_EQ(mine[2]->timer().Value, 3.0f);
    EXPECT_TRUE(mine[2]->isBattleActiveSkillEffectInst());
    EXPECT_EQ(mine[2]->battleOwnerUnitEID().Value, unit->id().Value);
    EXPECT_FLOAT_EQ(mine[3]->battleUnitPassiveEffectCCTime().Value, 15.0f);
}

TEST_F(PassiveInstancesTest, AGlobalRecordIsOwnedByTheTeamThatEveryUnitFinds) {
    BattleEntity* unit = MakeUnit();
    BattleEntity* mate = MakeUnit();
    BattleEntity* foe = MakeUnit({.team = TeamType::Enemy});
    // The unit passed in only settles which team becomes the owner.
    Create("PE_CC_TEAM", *unit);
    ASSERT_EQ(TeamOwned(TeamType::User).size(), 1u);
    EXPECT_FALSE(TeamOwned(TeamType::User).front()->hasBattleUnitPassiveEffectOwnerEid());
    // The mate never had a record created for it; it finds the instance through its team.
    EXPECT_EQ(Service().GetPsvEffInstEsForUnit(*mate).size(), 1u);
    EXPECT_TRUE(Service().GetPsvEffInstEsForUnit(*foe).empty());
    EXPECT_TRUE(Service().IsPsvEffForTeam(*TeamOwned(TeamType::User).front(), TeamType::User));
    // The second argument is the side that asks, so an instance owned by User belongs to the
    // opponent when Enemy asks.
    EXPECT_TRUE(Service().IsPsvEffForOppTeam(*TeamOwned(TeamType::User).front(), TeamType::Enemy));
}

TEST_F(PassiveInstancesTest, KindsThatAreNoInstancesAreRefused) {
    BattleEntity* unit = MakeUnit();
    for (const char* id : {"PE_GSKILL", "PE_LEGEND", "PE_REWARD", "PE_OFD_HP"}) {
        EXPECT_THROW(Create(id, *unit), ZRException) << id;
    }
    // A record handed over as another kind than its own.
    EXPECT_THROW(Service().CreatePassiveEffectEntity(PE("PE_CC_10"), PassiveEffectType::ATK_PUSH, *unit, {}, -1, false,
                                                     false, {}),
                 ZRException);
}

TEST_F(PassiveInstancesTest, SpawningActivatesTheUnitsOwnAndTheAccountsRecords) {
    WorldEntity* hero = MakeWorldUnit(kTank);
    MakeWorldPassive(hero->id().Value, PassiveEffectParentType::GEAR, "PE_CC_10");
    MakeWorldPassive(hero->id().Value, PassiveEffectParentType::GEAR, "PE_GSKILL");  // never a unit instance
    MakeWorldPassive(hero->id().Value, PassiveEffectParentType::GEAR, "PE_OFD_HP");  // a bench effect
    // If the party restriction were ignored, this record would merge with PE_CC_10 and the value
    // checked below would be 25 instead of 10.
    WorldEntity* otherParty = MakeWorldPassive(hero->id().Value, PassiveEffectParentType::GEAR, "PE_CC_15");
    otherParty->AddWorldPassiveEffectPartyInfo("Arena", hero->id().Value);
    // An owner of -1 marks an account-wide record. This one is not global, so the spawned unit
    // receives it as an instance of its own.
    MakeWorldPassive(-1, PassiveEffectParentType::RELIC, "PE_PUSH_ANY");
    BattleEntity* unit = Spawned(*hero);
    Service().ActivatePassiveEffects(*unit);
    const auto mine = Service().GetPsvEffInstEsForUnit(*unit);
    // Five records are in place and two survive: the gear's PE_CC_10 and the relic's PE_PUSH_ANY.
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_FLOAT_EQ(mine[0]->battleUnitPassiveEffectCCTime().Value, 10.0f);
    EXPECT_TRUE(mine[1]->hasBattleUnitPassiveEffectAtkPush());

    // A unit not made from a World unit gets nothing.
    BattleEntity* token = MakeUnit();
    Service().ActivatePassiveEffects(*token);
    // Asked with the Enemy team, which owns nothing here, so only an instance owned by the token
    // itself could appear.
    EXPECT_TRUE(Service().GetPsvEffInstEsForUnit(token->id().Value, TeamType::Enemy).empty());
}

TEST_F(PassiveInstancesTest, AccountWideGlobalRecordsActOncePerTeamHoweverManyUnitsSpawn) {
    MakeWorldPassive(-1, PassiveEffectParentType::RELIC, "PE_CC_TEAM");
    MakeWorldPassive(-1, PassiveEffectParentType::EMBASSY_SKILL, "PE_PUSH_TEAM");
    // Account-wide kinds that work elsewhere no longer make every spawn fail.
    for (const char* id : {"PE_GSKILL", "PE_LEGEND", "PE_REWARD", "PE_OFD_HP"}) {
        MakeWorldPassive(-1, PassiveEffectParentType::RELIC, id);
    }
    for (int i = 0; i < 3; ++i) {
        BattleEntity* unit = Spawned(*MakeWorldUnit(kTank));
        // Creating an instance of the four kinds above throws, so activation has to pass over them
        // before it gets that far.
        EXPECT_NO_THROW(Service().ActivatePassiveEffects(*unit));
    }
    auto team = TeamOwned(TeamType::User);
    ASSERT_EQ(team.size(), 2u);
    // Three spawns that each added the record would stack to 15.
    EXPECT_FLOAT_EQ(team[0]->battleUnitPassiveEffectCCTime().Value, 5.0f) << "added once, not once per spawn";
    EXPECT_FLOAT_EQ(team[1]->battleUnitPassiveEffectAtkPush().Chance, 10.0f);

    // The other team gets its own; after a reset has destroyed them they are made again.
    Service().ActivatePassiveEffects(*Spawned(*MakeWorldUnit(kMonster), TeamType::Enemy));
    EXPECT_EQ(TeamOwned(TeamType::Enemy).size(), 2u);
    // The pointers in team must not be used after this loop; the vector is filled anew before it
    // is read again.
    for (BattleEntity* e : team) e->Destroy();
    // Whether a team already has its instances must follow from the living ones. A flag that
    // outlasted their destruction would leave the team empty here.
    Service().ActivatePassiveEffects(*Spawned(*MakeWorldUnit(kTank)));
    team = TeamOwned(TeamType::User);
    ASSERT_EQ(team.size(), 2u);
    EXPECT_FLOAT_EQ(team[0]->battleUnitPassiveEffectCCTime().Value, 5.0f);
}

TEST_F(PassiveInstancesTest, AWaveRebuildsItsTeamInstancesSummingBenchValues) {
    constants["OFD_INTERVAL_HP_RECOVER"] = 6;
    WorldEntity* hero = MakeWorldUnit(kTank);
    MakeWorldPassive(hero->id().Value, PassiveEffectParentType::GEAR, "PE_OFD_HP");
    // The same record a second time, now account-wide. The two are summed into one bench instance,
    // so the 6 below is twice the record's 3.
    MakeWorldPassive(-1, PassiveEffectParentType::RELIC, "PE_OFD_HP");
    MakeWorldPassive(-1, PassiveEffectParentType::RELIC, "TRG_PUSH_AND_HEAL");
    MakeWorldPassive(-1, PassiveEffectParentType::RELIC, "PE_CC_10");  // not a team kind: ignored
    // The -1 in the member list is no unit. Treating it as an owner would collect the account-wide
    // records a second time and raise the bench sum from 6 to 9.
    WorldEntity* party = MakeWorldParty("MainBattle", {-1, hero->id().Value});
    BattleEntity* stale = battle.CreateEntity();
    // This flag is all the entity has, so it alone marks an instance as one to destroy when the
    // wave rebuilds.
    stale->isBattleUnitPassiveEffectGlobalApplyType(true);

    Service().InitializeGlobalApplyTypePassiveEffects(*party, "MainBattle", TeamType::User);
    // Destruction sets a mark here, and the entity can still be read through the old pointer.
    EXPECT_TRUE(stale->isBattleDestroyed());
    const auto bench = battle.GetGroup(BattleMatcher::BattleDeckPassiveEffectOutFieldHPRecover()).GetEntities();
    ASSERT_EQ(bench.size(), 1u);
    EXPECT_FLOAT_EQ(bench[0]->battleDeckPassiveEffectOutFieldHPRecover().Pct, 6.0f);
    // This 6 comes from OFD_INTERVAL_HP_RECOVER and is not summed; it matches the percentage above
    // only by the choice of numbers.
    EXPECT_FLOAT_EQ(bench[0]->battleDeckPassiveEffectOutFieldHPRecoverGlobalInterval().Value, 6.0f);
    const auto triggers = ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectTrigger(
        battle, GameEnums::PsvEff_TRIGGER_ConditionType::ALLY_DEAD);
    ASSERT_EQ(triggers.size(), 1u);
    // The count has to be present from the start, at 0, because the counting calls increase an
    // existing value.
    EXPECT_EQ(triggers[0]->battleUnitPassiveEffectTriggerCount().Value, 0);
    EXPECT_FALSE(triggers[0]->hasBattleUnitPassiveEffectTriggerTimer());
}

TEST_F(PassiveInstancesTest, SkillUsesAndDeathsAreCountedBySide) {
    using C = GameEnums::PsvEff_TRIGGER_ConditionType;
    BattleEntity* user = MakeUnit();
    BattleEntity* foe = MakeUnit({.team = TeamType::Enemy});
    // Builds a bare counter. With an owner the team argument is ignored, so the side must then be
    // found through the owning unit. The trigger's record is null, which means that counting must
    // not read it.
    auto counter = [&](C condition, BattleEntity* owner, TeamType team) {
        BattleEntity* e = battle.CreateEntity();
        if (owner != nullptr) {
            e->AddBattleUnitPassiveEffectOwnerEid(owner->id().Value);
        } else {
            e->AddBattleUnitPassiveEffectOwnerPartyTeam(team);
        }
        e->AddBattleUnitPassiveEffectTrigger(condition, nullptr);
        e->AddBattleUnitPassiveEffectTriggerCount(0);
        return e;
    };
    BattleEntity* allySkill = counter(C::ALLY_SKILL, nullptr, TeamType::User);
    BattleEntity* enemySkill = counter(C::ENEMY_SKILL, foe, TeamType::Enemy);
    BattleEntity* selfSkill = counter(C::SELF_SKILL, user, TeamType::User);
    BattleEntity* otherSelf = counter(C::SELF_SKILL, foe, TeamType::Enemy);
    BattleEntity* allyDead = counter(C::ALLY_DEAD, user, TeamType::User);
    BattleEntity* enemyDead = counter(C::ENEMY_DEAD, nullptr, TeamType::Enemy);
    // One skill use by a User unit reaches three kinds of counter: ally counters on the User side,
    // enemy counters on the Enemy side, and self counters owned by that very unit.
    Service().IncreasePsvEffTriggerSkillUseCount(*user);
    // A death is reported by team alone, so no self kind takes part.
    Service().IncreasePsvEffTriggerUnitDeadCount(TeamType::User);
    EXPECT_EQ(allySkill->battleUnitPassiveEffectTriggerCount().Value, 1);
    EXPECT_EQ(enemySkill->battleUnitPassiveEffectTriggerCount().Value, 1);
    EXPECT_EQ(selfSkill->battleUnitPassiveEffectTriggerCount().Value, 1);
    // Self counters match on the unit, not on the side, so the foe's stays untouched.
    EXPECT_EQ(otherSelf->battleUnitPassiveEffectTriggerCount().Value, 0);
    EXPECT_EQ(allyDead->battleUnitPassiveEffectTriggerCount().Value, 1);
    EXPECT_EQ(enemyDead->battleUnitPassiveEffectTriggerCount().Value, 1);
}

}  // namespace
}  // namespace BattleTest
