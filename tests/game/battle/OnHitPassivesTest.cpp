// The passive chain of a landed normal-attack hit.
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/PassiveEffectRecords.h"

namespace BattleTest {
namespace {

using ::testing::ElementsAre;

// Each test hangs passive instances on the attacker or the target, calls ProcessOnHitPassives on a
// prepared normal attack, and then reads the request entities left in the battle together with the
// log of random calls. The script of random values has to be set before that call. Nothing here
// applies the damage; only the requests are checked.
class OnHitPassivesTest : public BattleFixture {
protected:
    OnHitPassivesTest() {
        battle.CreateEntity();
        constants["ATK_DELAY_BASE"] = 2;  // the TANK's attack delay: chances are not scaled
        target = MakeUnit({.team = TeamType::Enemy, .x = 1, .gdUnit = kMonster});
        attacker = MakeUnit();
        attack = MakeAttack(*attacker);
        attack->isBattleNormalAttack(true);
    }
    // A record that acts on the hit target (ATK kinds) or on the attacker (HIT kinds).
    template <class PE>
    const PE& Record(const char* apply) {
        auto r = std::make_unique<PE>();
        r->effApplyType = apply;
        r->effApplyCount = 5;
        r->rangeType = "CIRCLE";
        r->rangeValue = 100;
        records_.push_back(std::move(r));
        // The move above leaves r null, so the record is reached through the vector. The downcast
        // holds because the element just pushed is a PE.
        return static_cast<const PE&>(*records_.back());
    }
    // Links the instance to its owner by id and to its record by address. It carries no chance or
    // value yet; the caller adds those through the Add method of the matching kind.
    BattleEntity* Passive(BattleEntity& owner, const GameData::JsonObject::PassiveEffect& r) {
        BattleEntity* p = MakePassive(owner.id().Value);
        p->AddBattleUnitPassiveEffectData(&r);
        return p;
    }
    std::vector<BattleEntity*> Damages() { return battle.GetGroup(BattleMatcher::BattleProxyDamage()).GetEntities(); }

    BattleEntity* target = nullptr;
    BattleEntity* attacker = nullptr;
    BattleEntity* attack = nullptr;

private:
    // Owns the records that the passives point to. Holding them by pointer keeps their addresses
    // fixed while the vector grows, so references from earlier Record calls stay valid.
    std::vector<std::unique_ptr<GameData::JsonObject::PassiveEffect>> records_;
};

TEST_F(OnHitPassivesTest, ASecondHitIsOneRollOnTheSummedChance) {
    const auto& r = Record<GameData::JsonObject::PassiveEffect_ATK_TWICE>("TARGET");
    for (int i = 0; i < 3; ++i) Passive(*attacker, r)->AddBattleUnitPassiveEffectAtkTwice(10);
    // Kinds only a main attack runs draw nothing on this one.
    Passive(*attacker, Record<GameData::JsonObject::PassiveEffect_ATK_CC>("TARGET"))
        ->AddBattleUnitPassiveEffectAtkCC(GameEnums::CCType::STUN, 100, 1);
    // 0.29 lies under the summed 0.3 but above 0.1, so a roll on one instance's own 10 % would
    // fail here.
    random.Script({0.29f});
    Service().ProcessOnHitPassives(*attack, *target, true, 120, 30);
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(0.3)"));
    const auto damages = Damages();
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0]->battleProxyDamage().AttackDamage, 120);
    EXPECT_EQ(damages[0]->battleProxyDamage().AbilityPower, 30);
    EXPECT_TRUE(damages[0]->battleProxyDamage().IsCritical);
    EXPECT_TRUE(battle.GetGroup(BattleMatcher::BattleProxyCC()).GetEntities().empty());
    // Chances scale by the attacker's attack delay over the base.
    EXPECT_FLOAT_EQ(Service().GetAtkTypePassivePct(10, 1), 5.0f);
}

TEST_F(OnHitPassivesTest, ExtraDamageSumsPerUnitUnderItsCap) {
    constants["PSV_EFF_ATK_ADD_AD_MAX_VAL"] = 50;
    const auto& r = Record<GameData::JsonObject::PassiveEffect_ATK_ADD_AD>("TARGET");
    Passive(*attacker, r)->AddBattleUnitPassiveEffectAtkAddAD(100, 30);
    Passive(*attacker, r)->AddBattleUnitPassiveEffectAtkAddAD(100, 30);
    Service().ProcessOnHitPassives(*attack, *target, false, 1001, 0);
    // Unlike the second hit, every instance rolls for itself here; only the values of the
    // successful ones are summed, 30 + 30 = 60, before the cap.
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(1)", "Bool(1)"));
    const auto damages = Damages();
    ASSERT_EQ(damages.size(), 1u) << "one request per unit, not per instance";
    EXPECT_EQ(damages[0]->battleProxyDamage().AttackDamage, 500) << "min(50 %, 60 %) of 1001, floored";
    EXPECT_EQ(damages[0]->battleProxyDamage().TargetEID, target->id().Value);
    EXPECT_FALSE(damages[0]->battleProxyDamage().IsCritical);
}

TEST_F(OnHitPassivesTest, TheTargetReflectsAShareOfTheWholeHitAndHealsOnlyWhenARollSucceeds) {
    constants["PSV_EFF_HIT_THORN_MAX_VAL"] = 100;
    constants["PSV_EFF_HIT_HEAL_MAX_VAL"] = 100;
    Passive(*target, Record<GameData::JsonObject::PassiveEffect_HIT_THORN>("TARGET"))
        ->AddBattleUnitPassiveEffectHitThorn(100, 10);
    // The amounts are not zero, so only the failed roll at chance 0 can keep the heal away.
    Passive(*target, Record<GameData::JsonObject::PassiveEffect_HIT_HEAL>("SELF"))
        ->AddBattleUnitPassiveEffectHitHeal(0, 50, 50, 1, 1);
    Service().ProcessOnHitPassives(*attack, *target, false, 70, 30);
    EXPECT_THAT(random.Calls(), ElementsAre("Bool(0)", "Bool(1)")) << "heal first, then thorns";
    EXPECT_TRUE(battle.GetGroup(BattleMatcher::BattleProxyHeal()).GetEntities().empty()) << "nothing rolled: no heal";
    const auto damages = Damages();
    ASSERT_EQ(damages.size(), 1u);
    // A share of the AD alone would give 7, so this value also proves that AP is counted.
    EXPECT_EQ(damages[0]->battleProxyDamage().AttackDamage, 10) << "10 % of AD 70 + AP 30, as AD";
    EXPECT_EQ(damages[0]->battleProxyDamage().TargetEID, attacker->id().Value);
    EXPECT_EQ(damages[0]->battleProxyDamage().AttackerUnitID, "MONSTER");
}

}  // namespace
}  // namespace BattleTest
