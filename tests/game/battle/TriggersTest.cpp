// Trigger execution, bench triggers and the selection of the units a passive effect acts on.
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/PassiveEffectRecords.h"

namespace BattleTest {
namespace {

using ::testing::ElementsAre;
using GameEnums::DirX;
using GameEnums::PassiveEffectParentType;
using C = GameEnums::PsvEff_TRIGGER_ConditionType;
using GameData::JsonObject::PassiveEffect;
using GameData::JsonObject::PassiveEffect_TRIGGER;

// Runs passive-effect triggers through Service() and reads the outcome from the battle groups,
// since nothing here consumes the heal, push or cooldown proxies a run leaves behind. A test first
// makes units, then a trigger entity that carries its record and its owner, then calls the
// service. The selection tests skip the trigger entity and hand a record built in memory straight
// to the range, apply-type and family checks. Proxies of earlier calls stay in their groups, so
// later counts in the same test include them.
class TriggersTest : public BattleFixture {
protected:
    TriggersTest() {
        // The bench and family tests name their world party "MainBattle" as well, so the party
        // type set here decides which party the service finds.
        manager.ReplaceBtlMgrPartyType(GameEnums::PartyType::MainBattle);
        battle.CreateEntity();  // unit ids start at 1: an owner id of 0 reads as no owner
    }
    // A trigger instance of the record owned by a unit (or its team when owner is null).
    BattleEntity* Trigger(const char* id, BattleEntity* owner, TeamType team = TeamType::User) {
        // The id has to name an existing TRIGGER record, because r is dereferenced below to copy
        // its condition onto the entity.
        const auto* r = gameData->GetPE<PassiveEffect_TRIGGER>(id);
        BattleEntity* e = battle.CreateEntity();
        // A trigger has either an owning unit or an owning team, never both. Without an owner only
        // the team is known, so an effect that needs a self finds none.
        if (owner != nullptr) {
            e->AddBattleUnitPassiveEffectOwnerEid(owner->id().Value);
        } else {
            e->AddBattleUnitPassiveEffectOwnerPartyTeam(team);
        }
        e->AddBattleUnitPassiveEffectData(r);
        e->AddBattleUnitPassiveEffectTrigger(r->ConditionType(), r);
        // A battle-start trigger needs its list of reached World units from the beginning, here
        // empty. The service fills it, and the list is what stops a second run from reaching the
        // same unit again.
        if (r->ConditionType() == C::START_BTL) e->AddBattleUnitPassiveEffectTriggerUnitWorldEid({});
        return e;
    }
    // Makes the battle unit and a World unit from the same game data and links them by the World
    // unit's id. MakeUnit alone leaves that link out, which battle-start triggers treat as a unit
    // they do not affect.
    BattleEntity* WorldUnit(UnitSetup setup = {}) {
        BattleEntity* u = MakeUnit(setup);
        u->AddBattleUnitWorldEid(MakeWorldUnit(setup.gdUnit)->id().Value);
        return u;
    }
    std::vector<BattleEntity*> Heals() { return battle.GetGroup(BattleMatcher::BattleProxyHeal()).GetEntities(); }
    std::vector<BattleEntity*> Pushes() { return battle.GetGroup(BattleMatcher::BattleProxyPush()).GetEntities(); }
    // A record for selection tests with the apply type, count and range.
    PassiveEffect_TRIGGER Record(const char* apply, int count, const char* range, float value) {
        // Only the four selection fields are set, so these records suit the selection calls but
        // not a full trigger run.
        PassiveEffect_TRIGGER r;
        r.effApplyType = apply;
        r.effApplyCount = count;
        r.rangeType = range;
        r.rangeValue = value;
        return r;
    }
};

TEST_F(TriggersTest, OnlyTheFirstEffectTheRecordNamesIsApplied) {
    BattleEntity* owner = WorldUnit();
    // Both an effect set and a crowd control: only the buffs.
    Service().ProcessPassiveEffect_TRIGGER(*Trigger("TRG_SET_AND_CC", owner), nullptr);
    // The record names two effects; one buff instance on the owner and an empty CC group show that
    // the second was skipped and not merely delayed.
    EXPECT_EQ(ContextsExtensions::GetEntitiesWithBattleActiveSkillBuffDebuffInst(battle, owner->id().Value).size(), 1u);
    EXPECT_TRUE(battle.GetGroup(BattleMatcher::BattleProxyCC()).GetEntities().empty());
    // A push radius and a heal: the push (nobody in reach here), no heal.
    Service().ProcessPassiveEffect_TRIGGER(*Trigger("TRG_PUSH_AND_HEAL", owner), nullptr);
    EXPECT_TRUE(Heals().empty());
    // Nothing named but resetCool 0: a cooldown request of 0, not an enemy effect.
    Service().ProcessPassiveEffect_TRIGGER(*Trigger("TRG_NOTHING", owner), nullptr);
    const auto resets = battle.GetGroup(BattleMatcher::BattleUnitCooltimeReset()).GetEntities();
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_FLOAT_EQ(resets[0]->battleUnitCooltimeReset().Value, 0.0f);
    EXPECT_FALSE(resets[0]->battleUnitCooltimeReset().IsEnemyEffect);
    EXPECT_TRUE(resets[0]->battleUnitCooltimeReset().WithEffect);
}

// The radius is 2 around the owner at x 5, so the distances are 1 for left, 2 for edge, 1 for
// sturdy and 4 for the last unit. Being in reach decides whether a draw is made, and the draw
// decides whether a push follows.
TEST_F(TriggersTest, ATriggerPushesEnemiesAroundItsTargetsAndDrawsForEach) {
    BattleEntity* owner = WorldUnit({.x = 5});
    BattleEntity* left = MakeUnit({.team = TeamType::Enemy, .x = 4});
    BattleEntity* edge = MakeUnit({.team = TeamType::Enemy, .x = 7});
    BattleEntity* sturdy = MakeUnit({.team = TeamType::Enemy, .x = 6});
    // The decrease of 100 takes the push chance from 1 to 0. The draw is still made, as Bool(0),
    // so a resistant unit uses up a random number like the others and the sequence does not shift.
    MakePassive(sturdy->id().Value)->AddBattleUnitPassiveEffectPushDecrease(100);
    MakeUnit({.team = TeamType::Enemy, .x = 9});  // beyond the radius: no draw
    Service().ProcessPassiveEffect_TRIGGER(*Trigger("TRG_PUSH_AND_HEAL", owner), nullptr);
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(1)", "Bool(1)", "Bool(0)")) << "in group order, one draw each";
    const auto pushes = Pushes();
    // Three draws but two pushes: the sturdy unit's draw fails. The edge unit does get a proxy,
    // although (2 - 2) x 0.5 gives it a speed of 0.
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0]->battleProxyPush().UnitEid, left->id().Value);
    EXPECT_FLOAT_EQ(pushes[0]->battleProxyPush().Speed, -5.0f) << "(2 - 1) x 0.5 to the left over 0.1 s";
    EXPECT_FLOAT_EQ(pushes[0]->battleProxyPush().Time, 0.1f);
    EXPECT_EQ(pushes[1]->battleProxyPush().UnitEid, edge->id().Value);
    EXPECT_FLOAT_EQ(pushes[1]->battleProxyPush().Speed, 0.0f) << "at exactly the radius: pushed by 0";
}

TEST_F(TriggersTest, ABattleStartTriggerReachesEachWorldUnitOnce) {
    BattleEntity* owner = WorldUnit({.maxHP = 12345});
    BattleEntity* token = MakeUnit();  // no World unit: never affected
    auto* teamTrigger = Trigger("TRG_HEAL", nullptr);
    // Apply type SELF of a team-owned trigger selects nobody; owned by the unit it heals it.
    BattleEntity* own = Trigger("TRG_HEAL", owner);
    Service().ProcessPassiveEffect_TRIGGER(*teamTrigger, nullptr);
    EXPECT_TRUE(Heals().empty());
    Service().ProcessPassiveEffect_TRIGGER(*own, token);
    ASSERT_EQ(Heals().size(), 1u);
    // A tenth of the owner's 12345 is 1234.5, and the fraction is dropped, not rounded up.
    EXPECT_EQ(Heals()[0]->battleProxyHeal().Heal, 1234);
    // The list holds World ids, not battle ids, so the comparison is with the unit's World link.
    EXPECT_THAT(own->battleUnitPassiveEffectTriggerUnitWorldEid().WorldEids,
                ElementsAre(owner->battleUnitWorldEid().Value));
    // The first heal is still in the group, so a count that stays at 1 means this second run added
    // nothing.
    Service().ProcessPassiveEffect_TRIGGER(*own, nullptr);
    EXPECT_EQ(Heals().size(), 1u) << "already reached";
    // An owner out of combat: nothing happens.
    owner->isBattleUnitStateCombat(false);
    // A new trigger is needed here: the list of the earlier one already holds this owner and would
    // block the heal by itself, whatever the combat state.
    BattleEntity* later = Trigger("TRG_HEAL", owner);
    Service().ProcessPassiveEffect_TRIGGER(*later, nullptr);
    // The unit is not noted as reached either, so a run that did nothing does not use up its one
    // turn.
    EXPECT_TRUE(later->battleUnitPassiveEffectTriggerUnitWorldEid().WorldEids.empty());
}

// A benched unit has no battle entity, so its triggers are tied to its World id and take their
// team from the party that lists it. Of its two passives only TRG_OFD becomes a battle entity.
TEST_F(TriggersTest, BenchTriggersBelongToTheUnitsSideAndLeaveWithIt) {
    WorldEntity* benched = MakeWorldUnit(kTank);
    MakeWorldParty("MainBattle", {benched->id().Value});
    MakeWorldPassive(benched->id().Value, PassiveEffectParentType::OFD_BASIC, "TRG_OFD");
    MakeWorldPassive(benched->id().Value, PassiveEffectParentType::OFD_BASIC, "TRG_SET_AND_CC");  // not a bench one
    Service().ActivatePassiveEffectsForTriggerOFD(benched->id().Value);
    // The search goes by the owner's World id, the same key that the removal below is given.
    const auto made = ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerWorldEid(battle, benched->id().Value);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->battleUnitPassiveEffectOwnerPartyTeam().Value, TeamType::User);
    EXPECT_FLOAT_EQ(made[0]->battleUnitPassiveEffectTriggerTimer().Value, 4.0f);
    Service().RemovePassiveEffectForTriggerOFD(benched->id().Value);
    // The pointer from before the removal is still readable because the entity is marked as
    // destroyed first.
    EXPECT_TRUE(made[0]->isBattleDestroyed());

    // A bench trigger on another condition is refused.
    MakeWorldPassive(benched->id().Value, PassiveEffectParentType::OFD_BASIC, "TRG_OFD_COUNT");
    // The same call succeeded above, so the refusal comes from the passive just added. One
    // unsuitable bench record makes the whole call throw instead of being passed over.
    EXPECT_THROW(Service().ActivatePassiveEffectsForTriggerOFD(benched->id().Value), ZRException);
}

// With centre 10 and value 3, FRONT covers 10 to 13 when facing Right and 7 to 10 when facing
// Left, while CIRCLE covers 7 to 13 whatever the facing. The unit at 13.5 is outside all of them.
// ElementsAre also checks the order, which stays that of the input list.
TEST_F(TriggersTest, RangesIncludeBothEndsAndFollowTheFacing) {
    BattleEntity* at10 = MakeUnit({.x = 10});
    BattleEntity* at7 = MakeUnit({.x = 7});
    BattleEntity* at13 = MakeUnit({.x = 13});
    MakeUnit({.x = 13.5f});
    const std::vector<BattleEntity*> all = Service().GetTargetableUnitsOfTeam(TeamType::User);
    const auto front = Record("SELF", 1, "FRONT", 3);
    EXPECT_THAT(Service().GetFilteredTargetUnitsByRange(front, all, 10, DirX::Right), ElementsAre(at10, at13));
    EXPECT_THAT(Service().GetFilteredTargetUnitsByRange(front, all, 10, DirX::Left), ElementsAre(at10, at7));
    EXPECT_THAT(Service().GetFilteredTargetUnitsByRange(Record("SELF", 1, "CIRCLE", 3), all, 10, DirX::Left),
                ElementsAre(at10, at7, at13));
    EXPECT_THROW(Service().GetFilteredTargetUnitsByRange(Record("SELF", 1, "NULL_VAL", 3), all, 10, DirX::Left),
                 ZRException);
}

TEST_F(TriggersTest, SelectionByApplyType) {
    BattleEntity* self = MakeUnit({.x = 5});
    std::vector<BattleEntity*> allies;
    // The allies stand at 4, 4.5, 5, 5.5 and 6. With a range of 10 no unit is too far away, so the
    // apply type and the count alone decide who is picked.
    for (int i = 0; i < 5; ++i) allies.push_back(MakeUnit({.x = 4.0f + static_cast<float>(i) * 0.5f}));
    BattleEntity* foe = MakeUnit({.team = TeamType::Enemy, .x = 8});
    auto pick = [&](const char* apply, int count, std::int32_t selfId, std::int32_t targetId) {
        const auto r = Record(apply, count, "CIRCLE", 10);
        return Service().GetFilteredTargetUnitsForPsvEff(r, TeamType::User, selfId, 0, DirX::Right, targetId, 0);
    };
    EXPECT_TRUE(pick("SELF", 1, 999, -1).empty()) << "a self that no longer exists";
    EXPECT_THAT(pick("SELF", 1, self->id().Value, -1), ElementsAre(self));
    // The count of 2 covers the random allies only; self comes on top, which makes three.
    const auto withSelf = pick("SELF_AND_ALLY_RANDOM", 2, self->id().Value, -1);
    ASSERT_EQ(withSelf.size(), 3u);
    EXPECT_EQ(withSelf.back(), self) << "self last";
    EXPECT_NE(withSelf[0], self);
    // TARGET goes by the given id and returns the foe although the call is made for the User team.
    EXPECT_THAT(pick("TARGET", 1, self->id().Value, foe->id().Value), ElementsAre(foe));
    // The random allies picked above have left draws in the log; without clearing it the check for
    // no draws would fail.
    random.Clear();
    EXPECT_TRUE(pick("SELF_ENEMY_TAUNT_SPECIAL", 3, self->id().Value, -1).empty());
    EXPECT_TRUE(random.draws.empty()) << "no enemy attacks anyone: no draw";
    EXPECT_TRUE(pick("ALLY_ALL", 0, self->id().Value, -1).empty()) << "a count below 1 selects nobody";
    EXPECT_THROW(pick("NULL_VAL", 1, self->id().Value, -1), ZRException);
}

TEST_F(TriggersTest, TheFamilyConditionLooksIntoThePartyOfItsSide) {
    WorldEntity* mage = MakeWorldUnit(kMage);
    // The -1 is an empty slot placed before the mage, so the search has to go past it to find her.
    MakeWorldParty("MainBattle", {-1, mage->id().Value});
    auto check = [&](const char* family, const char* side, TeamType team) {
        GameData::JsonObject::PassiveEffect_TRIGGER r;  // the record parses its side once
        r.familyType = family;
        r.familyTypeTeam = side;
        return Service().FamilyTypeCheckValid(r, team);
    };
    EXPECT_TRUE(check("", "ALLY", TeamType::User)) << "no family type";
    EXPECT_TRUE(check("MAGE", "ALLY", TeamType::User));
    EXPECT_FALSE(check("TANK", "ALLY", TeamType::User));
    EXPECT_FALSE(check("TANK", "ENEMY", TeamType::Enemy)) << "ENEMY for the enemy team: the user party";
    EXPECT_TRUE(check("TANK", "ALLY", TeamType::Enemy)) << "no enemy party: the condition holds";
    // The user party holds no TANK, so this passes only because ANY does not restrict the side.
    EXPECT_TRUE(check("TANK", "ANY", TeamType::User));
}

}  // namespace
}  // namespace BattleTest
