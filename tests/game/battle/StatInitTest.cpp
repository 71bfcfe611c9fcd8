// Stat initialisation of new units, the party match, statistics and the stash.
#include <gmock/gmock.h>

#include <unordered_map>

#include "BattleFixture.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/protocol/Requests.h"

namespace BattleTest {
namespace {

class StatInitTest : public BattleFixture {
protected:
    // The party type goes with the "MainBattle" key under which WorldUnitWithStats files its
    // stats.
    StatInitTest() { manager.ReplaceBtlMgrPartyType(GameEnums::PartyType::MainBattle); }
    // A World unit whose stats for "MainBattle" are all `value` except AD, CriRate and HP.
    WorldEntity* WorldUnitWithStats(float value) {
        WorldEntity* stats = contexts.world().CreateEntity();
// Adds one component for each pasted name. AD, CriRate and HP are missing from the list because
// they get their own values below, which makes them easy to tell apart from the shared value.
#define ZR_UI(Name) stats->AddWorldUIStat##Name(value);
        ZR_UI(ADDef) ZR_UI(ADDod) ZR_UI(ADRes) ZR_UI(AP) ZR_UI(APDef) ZR_UI(APDod) ZR_UI(APRes) ZR_UI(HPRestore)
        ZR_UI(HealInc) ZR_UI(ADHit) ZR_UI(APHit) ZR_UI(CriDmg) ZR_UI(ADAmp) ZR_UI(APAmp) ZR_UI(ADPene) ZR_UI(APPene)
        ZR_UI(ADDmgReduce) ZR_UI(APDmgReduce) ZR_UI(ADIgnoreDef) ZR_UI(APIgnoreDef) ZR_UI(CridRes) ZR_UI(MoveSpeed)
        ZR_UI(AtkDelay) ZR_UI(AtkRange) ZR_UI(Cooltime)
#undef ZR_UI
        stats->AddWorldUIStatAD(500);
        stats->AddWorldUIStatCriRate(20);
        stats->AddWorldUIStatHP(2000);
        WorldEntity* unit = MakeWorldUnit(kTank);
        // The unit does not hold its stats; it maps a battle name to the id of the entity that
        // does, so one unit can have different stats in different battles.
        unit->AddWorldUnitUIStatRef(std::unordered_map<std::string, std::int32_t>{{"MainBattle", stats->id().Value}});
        return unit;
    }
};

TEST_F(StatInitTest, AUnitTakesItsWorldStatsAndItsNineteenFinalsAtOnce) {
    WorldEntity* hero = WorldUnitWithStats(3);
    BattleEntity* unit = MakeUnit();
    // The world id marks this as a World unit, one of the three kinds the initialisation accepts.
    unit->AddBattleUnitWorldEid(hero->id().Value);
    // A marker that the World stats cannot produce, since they would give 3. Finding -1 afterwards
    // shows that this final stat is not among those computed at once.
    unit->ReplaceBattleFinalStatADAmp(-1);
    Service().InitializeBattleStats(*unit);
    EXPECT_FLOAT_EQ(unit->battleBaseStatAD().Value, 500.0f);
    EXPECT_FLOAT_EQ(unit->battleBaseStatHealInc().Value, 3.0f);
    EXPECT_FLOAT_EQ(unit->battleFinalStatAD().Value, 500.0f);
    EXPECT_EQ(unit->battleFinalStatHP().Value, 2000);
    EXPECT_FLOAT_EQ(unit->battleFinalStatADHit().Value, 3.0f);
    EXPECT_FLOAT_EQ(unit->battleFinalStatADAmp().Value, -1.0f) << "left to the next stat-pipeline run";
    EXPECT_EQ(unit->battleCurHP().Value, 1000) << "the current HP is not touched";

    // A token: its parent's stats scaled by its own row, its own speed, delay, range and cooltime.
    BattleEntity* token = MakeUnit({.gdUnit = "TOKEN"});
    // The parent was initialised above, and has to be, as its stats are the input. AD goes from
    // 500 to 250, AP from 3 to 0.75 and HP from 2000 to 4000, so each stat has a factor of its
    // own; CriRate is taken over unscaled at 20.
    token->AddBattleUnitTokenParentEid(unit->id().Value);
    Service().InitializeBattleStats(*token);
    EXPECT_FLOAT_EQ(token->battleBaseStatAD().Value, 250.0f);
    EXPECT_FLOAT_EQ(token->battleBaseStatAP().Value, 0.75f);
    EXPECT_FLOAT_EQ(token->battleBaseStatHP().Value, 4000.0f);
    EXPECT_FLOAT_EQ(token->battleBaseStatCriRate().Value, 20.0f);
    // The parent's move speed is 3, so 2.5 can only come from the token's own row.
    EXPECT_FLOAT_EQ(token->battleBaseStatMoveSpeed().Value, 2.5f);
    EXPECT_FLOAT_EQ(token->battleBaseStatAtkDelay().Value, 1.25f);
    EXPECT_FLOAT_EQ(token->battleBaseStatCooltime().Value, 9.0f);

    // A portal: zeros but its cooltime, so a final HP of 1.
    BattleEntity* portal = MakeUnit();
    portal->isBattlePortal(true);
    Service().InitializeBattleStats(*portal);
    EXPECT_FLOAT_EQ(portal->battleBaseStatAD().Value, 0.0f);
    EXPECT_FLOAT_EQ(portal->battleBaseStatCooltime().Value, 999999.0f);
    EXPECT_EQ(portal->battleFinalStatHP().Value, 1);

    // None of the three kinds: refused.
    EXPECT_THROW(Service().InitializeBattleStats(*MakeUnit()), ZRException);
}

TEST_F(StatInitTest, PartyIdsMatchOnlyTheirOwnBattle) {
    struct Case {
        const char* battleName;
        const char* partyID;
        bool matches;
    };
    // The table covers both directions. The gold incident pairs with "IncidentDps", so a match
    // cannot be found by cutting "Battle" off the name, and "MainBattle_M" shows that a shared
    // prefix is not enough.
    for (const Case c : {Case{"RoomBattle", "Room", true}, Case{"MainBattle", "Room", false},
                         Case{"MainBattle", "Default", false}, Case{"IdleBattle", "Idle", true},
                         Case{"IncidentGoldBattle", "IncidentDps", true}, Case{"MainBattle", "MainBattle_M", false}}) {
        // A copy of the environment with another battle name gives every case its own service and
        // leaves the fixture's env unchanged.
        Battle::Assembly::Env e = env;
        e.battleName = c.battleName;
        EXPECT_EQ(MakeService(e)->IsMatchingPartyIDForBattle(c.partyID), c.matches) << c.battleName << " " << c.partyID;
    }
}

TEST_F(StatInitTest, StatisticsAreKeptPerUnitIdAndTeamAndHandedOverOnce) {
    WorldEntity* a = MakeWorldUnit(kTank);
    a->AddWorldUnitGuid("g-a");
    WorldEntity* b = MakeWorldUnit(kMage);
    b->AddWorldUnitGuid("g-b");
    Service().ResetAndCreateUnitStatisticsEntities({a->id().Value, b->id().Value}, TeamType::User);
    auto stats = battle.GetGroup(BattleMatcher::BattleStatisticsUnitID()).GetEntities();
    ASSERT_EQ(stats.size(), 2u);
    // Five billion does not fit in 32 bits, so this value also guards the width of the counter.
    stats[0]->ReplaceBattleStatisticsDeal(5000000000LL);
    // Only a is reset. Its entity is found again by unit id and team and zeroed in place, which is
    // why the pointers in stats stay usable; b's entity is still there, making two.
    Service().ResetAndCreateUnitStatisticsEntities({a->id().Value}, TeamType::User);
    EXPECT_EQ(battle.GetGroup(BattleMatcher::BattleStatisticsUnitID()).GetEntities().size(), 2u) << "no second entity";
    EXPECT_EQ(stats[0]->battleStatisticsDeal().Value, 0);
    // This flag lets the statistics outlive a battle reset, so they can still be collected
    // afterwards.
    EXPECT_TRUE(stats[0]->isDontDestroyOnReset());
    // The value goes on b's entity and must come back in the record with b's guid, so deal and
    // identity are shown to stay together.
    stats[1]->ReplaceBattleStatisticsDeal(5000000000LL);
    const auto first = Service().GetUnitStatisticsAndRemoveEntity();
    const auto second = Service().GetUnitStatisticsAndRemoveEntity();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].unitID, "MAGE");
    EXPECT_EQ(first[1].guid, "g-b");
    EXPECT_EQ(first[1].deal, 5000000000LL);
    EXPECT_EQ(second.size(), 2u) << "only marked for destruction until the cleanup";
    EXPECT_TRUE(stats[0]->isBattleDestroyed());
}

TEST_F(StatInitTest, TheStashKeepsDeckHPAndTheCooldownsOfLivingUnits) {
    BattleEntity* field = battle.CreateEntity();
    field->AddBattleTeam(TeamType::User);
    // The stash draws its ids from both lists: those in the field and those on the bench.
    field->AddBattleDeckInFieldUnits(std::vector<std::int32_t>{11});
    BattleEntity* bench = battle.CreateEntity();
    bench->AddBattleTeam(TeamType::User);
    bench->AddBattleDeckOutFieldUnits(std::vector<std::int32_t>{12, 13});
    // 13 is on the bench but has no deck entry yet, so the first stash holds HP for 11 and 12
    // only.
    for (auto [id, hp] : {std::pair{11, 350LL}, std::pair{12, 0LL}}) {
        BattleEntity* d = battle.CreateEntity();
        d->AddBattleDeckUnit(id);
        d->AddBattleDeckUnitHP(hp);
    }
    BattleEntity* unit = MakeUnit();
    // The world id joins this unit to deck entry 11; its cooldown of 4.5 is stashed under that id.
    unit->AddBattleUnitWorldEid(11);
    unit->AddBattleActiveSkillCooltime(4.5f);
    Service().StashUnitStatsForNextBattle();
    const auto& stash = battle.battleUnitStatStash();
    EXPECT_EQ(stash.DicHP.size(), 2u);
    EXPECT_EQ(stash.DicHP.at(11), 350);
    // A dead unit stays in the stash with 0 HP, so the next battle knows it as dead and not as
    // unhurt. Only the cooldown map leaves it out.
    EXPECT_EQ(stash.DicHP.at(12), 0);
    EXPECT_EQ(stash.DicSkillCooltime.size(), 1u);
    EXPECT_FLOAT_EQ(stash.DicSkillCooltime.at(11), 4.5f);
    EXPECT_TRUE(battle.battleUnitStatStashEntity()->isDontDestroyOnReset());
    // Stashed again over the held stash: it ends as one made afresh. 12 left the bench, 13 came
    // with a deck entry, 11 fell to 0 HP (its cooldown goes), and an entry of no listed unit goes.
    battle.battleUnitStatStashEntity()->EditBattleUnitStatStash([](auto& held) {
        // Plants entries for an id that is in neither list. Merging new values into the held
        // stash, without dropping old ones, would let them through.
        held.DicHP[99] = 5;
        held.DicSkillCooltime[99] = 1.0f;
    });
    bench->ReplaceBattleDeckOutFieldUnits(std::vector<std::int32_t>{13});
    BattleEntity* thirteen = battle.CreateEntity();
    thirteen->AddBattleDeckUnit(13);
    thirteen->AddBattleDeckUnitHP(80);
    // With 0 HP the cooldown of 11 has to go, although the field unit still carries its cooltime
    // component.
    ContextsExtensions::GetEntityWithBattleDeckUnit(battle, 11)->ReplaceBattleDeckUnitHP(0);
    // The collector starts after the edit above, so it can only catch the change made by the
    // second stash.
    auto changes = battle.CreateCollector(BattleMatcher::BattleUnitStatStash());
    changes->Activate();
    Service().StashUnitStatsForNextBattle();
    const auto& again = battle.battleUnitStatStash();
    // Comparing the whole map also shows that 12 and 99 are gone, which looking up 11 and 13 would
    // not.
    EXPECT_EQ(again.DicHP, (std::unordered_map<std::int32_t, std::int64_t>{{11, 0}, {13, 80}}));
    EXPECT_TRUE(again.DicSkillCooltime.empty());
    EXPECT_EQ(changes->count(), 1u) << "the stash's listeners see it replaced";
}

}  // namespace
}  // namespace BattleTest
