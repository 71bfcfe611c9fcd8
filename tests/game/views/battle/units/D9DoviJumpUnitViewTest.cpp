// D9's dig effects and requests, DOVI's shadow strikes and its sub-unit's chain, the jump dash.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "contexts/BattleMatcher.h"
#include "game/views/battle/units/D9DoviJumpUnitViews.h"
#include "game/views/battle/units/HeroViewFixture.h"

namespace {

using namespace HeroViewsTest;
using Views::Battle::Units::BattleUnitViewBaseDOVI_SUBUNIT;
using Views::Battle::Units::BattleUnitViewDOVI;

// Adds nothing to the base fixture; it groups the D9 tests.
class DigViewTest : public HeroViewFixture {};

TEST_F(DigViewTest, D9MirrorsItsAttackEffectsByFacingAndKeepsTheTwoDigOutKeysApart) {
    auto& d9 = MakeUnit();
    BindHero(d9, "D9", "D9_CLASSIC");
    Take();
    // No facing has been set by the test yet, and the _L keys are expected. The same two events
    // are raised again after turning Right and must give the _R keys.
    Raise(UnitSpineEvent::SE_D9_NormalAtkEff1);
    Raise(UnitSpineEvent::SE_D9_SkillAtkEff9);
    d9.ReplaceBattleFaceDir(DirX::Right);
    Raise(UnitSpineEvent::SE_D9_NormalAtkEff1);
    Raise(UnitSpineEvent::SE_D9_SkillAtkEff9);
    Raise(UnitSpineEvent::SE_D9_DigOutEffect_Normal);
    Command(d9, UnitAnimCommand::D9_DigOutUp);
    Command(d9, UnitAnimCommand::D9_DigInUp);
    // The two dig out keys differ only in letter case: the spine event gives "Normal", the
    // DigOutUp command "NORMAL". A lookup that ignores case would merge them. DigInUp uses the
    // third key, "skill".
    EXPECT_EQ(BodyEffects(), (std::vector<std::string>{"fx_d9_n1_L", "fx_d9_s9_L", "fx_d9_n1_R", "fx_d9_s9_R", "fx_d9_out_Normal",
                                                       "fx_d9_out_NORMAL", "fx_d9_out_skill"}));
    view->bodyAnimator()->ClearCalls();
    Command(d9, UnitAnimCommand::D9_DigDown);
    Command(d9, UnitAnimCommand::D9_DigDown_Skill);
    // DigOutUp does two things: it showed an effect in the list above, and here it also fires the
    // dig_up trigger.
    Command(d9, UnitAnimCommand::D9_DigOutUp);
    EXPECT_EQ(AnimatorLog(), (std::vector<std::string>{"trigger dig_down", "trigger dig_skill_down", "trigger dig_up"}));
}

TEST_F(DigViewTest, D9DigInRequestsTheEffectForItsOwnReturningUnitsOnly) {
    auto& d9 = MakeUnit();
    auto& otherD9 = MakeUnit();
    auto& a = MakeUnit();
    auto& b = MakeUnit();
    auto& c = MakeUnit();
    BindHero(d9, "D9", "D9_CLASSIC");
    // Each mark is an entity of its own that pairs the id of the digging unit with the id of the
    // unit that returns.
    auto mark = [&](BattleEntity& digger, BattleEntity& owner) {
        battle.CreateEntity()->AddBattleUnitD9ReturnPosition(digger.id().Value, owner.id().Value);
    };
    mark(d9, a);
    mark(otherD9, b);
    mark(d9, c);
    mark(d9, d9);  // D9 itself returning: skipped
    Take();
    Raise(UnitSpineEvent::SE_D9_DigInEffect);
    // Only the first two effects are shown directly on D9. The third goes out as request entities,
    // one for each returning unit, which are read from the battle below.
    EXPECT_EQ(BodyEffects(), (std::vector<std::string>{"fx_d9_in1", "fx_d9_in2"}));
    std::vector<std::int32_t> owners;
    // Of the four marks two qualify: b belongs to the other D9 and D9's own mark is skipped, which
    // leaves a and c.
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleViewUnitBodyEffect()).GetEntities()) {
        EXPECT_EQ(e->battleViewUnitBodyEffect().EffID, "fx_d9_in3");
        EXPECT_EQ(e->battleViewUnitBodyEffect().Duration, 5.0f);
        owners.push_back(e->battleViewUnitBodyEffect().OwnerEid);
    }
    // Sorting makes the check independent of the group's order. The expected list then relies on
    // a, made first, having the lower id.
    std::sort(owners.begin(), owners.end());
    EXPECT_EQ(owners, (std::vector<std::int32_t>{a.id().Value, c.id().Value}));
}

TEST_F(DigViewTest, D9FollowsTheAttackSpeedWhileDiggingButNotDuringASkill) {
    auto& d9 = MakeUnit();
    BindHero(d9, "D9", "D9_CLASSIC");
    auto* animator = view->bodyAnimator();
    d9.isBattleUnitCombatStateD9Digging(true);
    view->OnBattleUnitAtkSpeedRate(&d9, 1.7f);
    EXPECT_EQ(animator->speed(), 1.7f);
    // The digging flag stays set, so this shows that a running skill takes precedence: the rate
    // 2.5 is ignored and the animator keeps 1.7.
    d9.isBattleUnitUsingSkill(true);
    view->OnBattleUnitAtkSpeedRate(&d9, 2.5f);
    EXPECT_EQ(animator->speed(), 1.7f);
}

// Adds nothing to the base fixture; it groups the tests of the DOVI view itself.
class ShadowViewTest : public HeroViewFixture {};

TEST_F(ShadowViewTest, DoviStrikesAtItsTargetOrWhereTheTargetWasLastSeen) {
    auto& dovi = MakeUnit();
    auto& target = MakeUnit(GameEnums::TeamType::Enemy);
    // The target stands at (7, 3) while the attack below records (4, 1). The two differ so that
    // the strike's place tells which one was used.
    target.AddPosition(::Battle::Vector2{7, 3});
    BindHero(dovi, "DOVI", "DOVI_CLASSIC");
    Shown();
    Raise(UnitSpineEvent::SE_shadow_NormalAtkEff1);
    EXPECT_TRUE(Shown().empty()) << "no target recorded yet";

    MainAttack(dovi, target.id().Value, {4, 1});
    // The view takes the target and its recorded position from the attack at this call. Before it,
    // the strike event has nowhere to go and shows nothing.
    view->OnUBABeginAttack(dovi);
    Take();
    Raise(UnitSpineEvent::SE_shadow_NormalAtkEff1);
    EXPECT_EQ(BodyEffects(), std::vector<std::string>{"fx_dovi_own"});
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].effectID, "fx_dovi_strike");
    EXPECT_EQ(shown[0].localPosition, (Engine::Vector3{7, 3, 0})) << "the target's current position";
    EXPECT_EQ(shown[0].parent, &field);

    // Once the entity is gone there is no current position to read, so the same event must fall
    // back from (7, 3) to the recorded (4, 1).
    target.Destroy();
    Raise(UnitSpineEvent::SE_shadow_NormalAtkEff1);
    shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].localPosition, (Engine::Vector3{4, 1, 0})) << "the last recorded position";

    view->Reset();
    EXPECT_FALSE(static_cast<BattleUnitViewDOVI*>(view)->target().has_value());
}

TEST_F(ShadowViewTest, DoviSkillPlaysItsSelectedMotionAndItsThirdEffectIgnoresFacing) {
    auto& dovi = MakeUnit();
    auto& target = MakeUnit(GameEnums::TeamType::Enemy);
    // The selected index becomes part of the trigger name: 3 gives "SKILL_skill_3". It has to be
    // on the entity before the skill starts.
    dovi.AddBattleUnitDOVISelectedSkillIndex(3);
    BindHero(dovi, "DOVI", "DOVI_CLASSIC");
    TriggerSkill(dovi, &target, {2, 2});
    view->bodyAnimator()->ClearCalls();
    view->OnUBASkillTriggered(dovi, true);
    EXPECT_EQ(AnimatorLog(), (std::vector<std::string>{"trigger SKILL_skill_3", "speed 1"}));
    // A skill start records the target just as a normal attack does, so both feed the same field.
    EXPECT_EQ(static_cast<BattleUnitViewDOVI*>(view)->target()->eid, target.id().Value);
    Take();
    for (DirX dir : {DirX::Left, DirX::Right}) {
        dovi.ReplaceBattleFaceDir(dir);
        Raise(UnitSpineEvent::SE_shadow_SkillAtkEff2);
        Raise(UnitSpineEvent::SE_shadow_SkillAtkEff3);
    }
    // The second effect follows the facing, _L then _R, while the third stays with its _L key in
    // both passes.
    EXPECT_EQ(BodyEffects(), (std::vector<std::string>{"fx_dovi_s2_L", "fx_dovi_s3_L", "fx_dovi_s2_R", "fx_dovi_s3_L"}));
}

// Fixture for DOVI's sub-units. It registers the same chain template that the DADIDUZA tests use,
// but the chain hangs on the "chain_shadow" bone.
class SubUnitViewTest : public HeroViewFixture {
protected:
    SubUnitViewTest() {
        assets.AddTemplate("DadiduzaChain", MakeChainTemplate());
        unitObject->AddComponent<FakeBones>().bones = {{"chain_shadow", {0.1f, 0.2f, 0}}};
    }
    // The cast is unchecked, so a sub-unit view must be bound before this is called.
    Engine::LineRenderer& Chain() {
        return *static_cast<BattleUnitViewBaseDOVI_SUBUNIT*>(view)->chainViewObj()->GetComponent<Engine::LineRenderer>();
    }
};

TEST_F(SubUnitViewTest, TheShadowChainJoinsTheSubUnitToItsDovi) {
    auto& dovi = MakeUnit();
    auto& sub = MakeUnit();
    // The parent id is the sub-unit's only link to its DOVI. The chain's far end and the skill
    // motion are both found through it.
    sub.AddBattleParentUnitDOVIEid(dovi.id().Value);
    BindHero(sub, "DOVI_SUBUNIT", "DOVI_SWAMP_SUBUNIT");
    EXPECT_EQ(view->className(), "Views.Battle.Units.BattleUnitViewDOVI_SWAMP_SUBUNIT");
    auto* subView = static_cast<BattleUnitViewBaseDOVI_SUBUNIT*>(view);
    ASSERT_NE(subView->chainViewObj(), nullptr);
    // This chain is visible straight after binding, without an attack or an Update.
    EXPECT_TRUE(subView->chainViewObj()->activeSelf());
    EXPECT_EQ(Chain().sortingLayerName, "World - Shadow");
    EXPECT_EQ(Chain().sharedMaterial, "dovi_mat:DOVI_SWAMP_SUBUNIT");

    // No DOVI view yet: the near end follows, the far end stays.
    subView->Update();
    const Engine::Vector3 bodyCont = subView->chainViewObj()->parent()->position();
    EXPECT_EQ(Chain().positions[0], (Engine::Vector3{unitObject->position().x + 0.1f - bodyCont.x, unitObject->position().y + 0.2f - bodyCont.y, 0}));
    EXPECT_EQ(Chain().positions[1], (Engine::Vector3{}));

    // DOVI's view at (6, 2) with its shadow bone 0.5 above its feet.
    BattleUnitView& doviView = Target(dovi, {6, 2, 6}, {{"chain_shadow", {0, 0.5f, 0}}});
    subView->Update();
    EXPECT_EQ(Chain().positions[1], (Engine::Vector3{6, 2.5f, 0} + field.position() - bodyCont));
    const Engine::Vector3 drawn = Chain().positions[1];

    doviView.Reset();  // DOVI's view gone: the far end keeps its place
    subView->Update();
    EXPECT_EQ(Chain().positions[1], drawn);

    // Death hides the chain at once, without waiting for an Update.
    view->OnBattleUnitStateDead(sub);
    EXPECT_FALSE(subView->chainViewObj()->activeSelf());
}

TEST_F(SubUnitViewTest, TheSubUnitPlaysItsDovisSkillMotionAndEverySkinShowsTheSameFixedEffects) {
    auto& dovi = MakeUnit();
    dovi.AddBattleUnitDOVISelectedSkillIndex(2);
    auto& sub = MakeUnit();
    // The two indices differ on purpose: the log must show skill_2 from the parent, and skill_5
    // would mean that the sub-unit's own value was used.
    sub.AddBattleUnitDOVISelectedSkillIndex(5);  // the sub-unit's own value is not read
    sub.AddBattleParentUnitDOVIEid(dovi.id().Value);
    for (const char* skin : {"DOVI_ABYSS_MASTER_SUBUNIT", "DOVI_CLASSIC_SUBUNIT", "DOVI_OBLIVIOUSSCENT_TR0_SUBUNIT"}) {
        BindHeroOnNewObject(sub, "DOVI_SUBUNIT", skin);
        EXPECT_EQ(view->className(), std::string("Views.Battle.Units.BattleUnitView") + skin);
        view->bodyAnimator()->ClearCalls();
        view->OnUBASkillTriggered(sub, false);
        EXPECT_EQ(AnimatorLog(), (std::vector<std::string>{"trigger SKILL_skill_2", "speed 1"})) << skin;
        Take();
        Raise(UnitSpineEvent::SE_dovi_NormalAtkEff2);
        Raise(UnitSpineEvent::SE_dovi_SkillAtkEff3_C);
        // The effects are the same full names for every skin, with no skin specific part.
        EXPECT_EQ(BodyEffects(), (std::vector<std::string>{"Attack/dovi_weapon_eff_1", "Skill/dovi_skill_eff_3_2"})) << skin;
        view->Reset();
    }
}

// Adds nothing to the base fixture; it groups the tests of views with the jump dash.
class JumpViewTest : public HeroViewFixture {};

TEST_F(JumpViewTest, EnteringJumpDashesAndTheMoveRateCountsInMoveAndJumpOnly) {
    BattleEventSystems events(battle);
    events.Initialize();
    auto& unit = MakeUnit();
    BindHero(unit, "LEONIDAS", "LEONIDAS_CLASSIC");
    // Without this flush, events from creating the unit would arrive together with the jump and
    // could add calls to the exact log checked below.
    events.Execute();  // the events of the unit's first components
    auto* animator = view->bodyAnimator();
    animator->ClearCalls();
    unit.isBattleUnitCombatStateJump(true);
    events.Execute();
    // The order is fixed: the gait is stopped first, then the dash is triggered, then the speed is
    // set to the move rate of 0.8.
    EXPECT_EQ(AnimatorLog(), (std::vector<std::string>{"bool moving 0", "bool running 0", "trigger dash", "speed 0.8"}));

    view->OnBattleUnitMoveSpeedRate(unit, 1.5f);
    EXPECT_EQ(animator->speed(), 1.5f) << "in Jump";
    // The flags are switched without executing the events, because the rate handler reads the
    // current state itself. In SlotPointMove it ignores 0.5 and the speed stays at 1.5.
    unit.isBattleUnitCombatStateJump(false);
    unit.isBattleUnitCombatStateSlotPointMove(true);
    view->OnBattleUnitMoveSpeedRate(unit, 0.5f);
    EXPECT_EQ(animator->speed(), 1.5f) << "not in SlotPointMove";

    Command(unit, UnitAnimCommand::LEONIDAS_StatueFinish);
    EXPECT_EQ(AnimatorLog().back(), "trigger stop_attack");

    // A reset leaves no jump listener: the next jump of the old entity reaches nothing.
    view->Reset();
    EXPECT_FALSE(unit.hasBattleUnitCombatStateJumpListener());
}

TEST_F(JumpViewTest, RedededIsAJumpViewWithNothingElse) {
    auto& unit = MakeUnit();
    BindHero(unit, "REDEDED", "REDEDED_CLASSIC");
    auto* jump = dynamic_cast<Views::Battle::Units::BattleJumpUnitView*>(view);
    ASSERT_NE(jump, nullptr);
    // Calling the listener method directly is enough to set the dash trigger, so no event systems
    // are needed here.
    jump->OnBattleUnitCombatStateJump(&unit);
    EXPECT_TRUE(view->bodyAnimator()->IsTriggerSet("dash"));
}

}  // namespace
