// The hero views of ZIRAZ to NKAHO: their rows, KING_LANG's counted effect and run effects,
// HILL's stopped attack, NKAHO's skill variants and the plants' fixed effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/views/battle/units/HeroViewFixture.h"
#include "game/views/battle/units/ZirazNkahoUnitViews.h"

namespace {

using namespace HeroViewsTest;
using Views::Battle::Units::BattleUnitViewKING_LANG;

class SkillEffectViewTest : public HeroViewFixture {};

// Both facings run through the same two events. The body effect keeps one id throughout, while the
// field effect's id ends in _L or _R after the facing.
TEST_F(SkillEffectViewTest, ZirazUsesItsLeftKeyForBothFacingsAndMirrorsItsSkillFieldEffect) {
    auto& unit = MakeUnit();
    BindHero(unit, "ZIRAZ", "ZIRAZ_CLASSIC");
    Take();
    Shown();
    // Collects the field effects over both facings. Each read of Shown() empties it, so the second
    // pass sees only the Right effect and the facing check inside the loop holds.
    std::vector<std::string> fields;
    for (DirX dir : {DirX::Left, DirX::Right}) {
        unit.ReplaceBattleFaceDir(dir);
        Raise(UnitSpineEvent::SE_Ziraz_NormalAtkEff);
        Raise(UnitSpineEvent::SE_Ziraz_SkillAtkEff);
        for (const auto& r : Shown()) {
            fields.push_back(r.effectID);
            EXPECT_EQ(r.faceDir, dir);
            EXPECT_EQ(r.localPosition, (Engine::Vector3{2, 1, 0})) << "where the unit stands";
        }
    }
    EXPECT_EQ(BodyEffects(), (std::vector<std::string>{"fx_ziraz_atk", "fx_ziraz_atk"}));
    EXPECT_EQ(fields, (std::vector<std::string>{"fx_ziraz_skill_L", "fx_ziraz_skill_R"}));
}

TEST_F(SkillEffectViewTest, KingLangShowsItsThirdSkillEffectOnlyAtTheSecondFiringOfEachSkill) {
    auto& unit = MakeUnit();
    BindHero(unit, "KING_LANG", "KING_LANG_CLASSIC");
    Take();
    // Three firings must give a single line: the first is too early, the second shows the effect
    // and the third is past it. An effect shown at each firing would give 3 lines, and one shown
    // from the second firing on would give 2.
    for (int i = 0; i < 3; ++i) Raise(UnitSpineEvent::SE_King_Lang_SkillEff3);
    auto lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "body+ fx_kl_eff3 fx_kl_eff3 3 5.000000"), 1) << "Manual, once";
    // BeginSkill starts the count afresh. Without that the next firings would be the fourth and
    // fifth, and neither would show anything.
    Command(unit, UnitAnimCommand::BeginSkill);
    Take();
    Raise(UnitSpineEvent::SE_King_Lang_SkillEff3);
    EXPECT_TRUE(BodyEffects().empty());
    Raise(UnitSpineEvent::SE_King_Lang_SkillEff3);
    EXPECT_EQ(BodyEffects(), std::vector<std::string>{"fx_kl_eff3"}) << "a new skill counts again";
    // The return has two results: the body effect is taken off, and the animator gets its
    // SKILL_return trigger.
    Command(unit, UnitAnimCommand::KING_LANG_SkillReturn);
    lines = Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "body- fx_kl_eff3"), lines.end());
    EXPECT_TRUE(view->bodyAnimator()->IsTriggerSet("SKILL_return"));
}

TEST_F(SkillEffectViewTest, KingLangRunEffectsRepeatBehindTheUnitUntilTheSkillReturns) {
    // Time moves only when the test steps this runner, so the sums of the steps below decide how
    // many effects are due.
    auto& runner = Engine::TweenRunner::Default();
    auto& unit = MakeUnit();
    // The cast is unchecked. It relies on the KING_LANG family being bound to this class, which is
    // needed to read runEffectRunning().
    auto& kingLang = static_cast<BattleUnitViewKING_LANG&>(BindHero(unit, "KING_LANG", "KING_LANG_CLASSIC"));
    unit.ReplaceBattleFaceDir(DirX::Right);
    Shown();
    Command(unit, UnitAnimCommand::KING_LANG_RunStart);
    runner.Step(0.2f);
    EXPECT_TRUE(Shown().empty()) << "the first after 0.25 s";
    // 0.2 + 0.1 = 0.3 s is past the first effect at 0.25 s but short of the next one, so exactly
    // one is shown.
    runner.Step(0.1f);
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].effectID, "fx_kl_run");
    EXPECT_EQ(shown[0].localPosition, (Engine::Vector3{2 - 1.5f, 1, 0})) << "behind a unit facing Right";
    // Turning in the middle of a run moves the later effects to the other side, from x = 0.5 to x
    // = 3.5. The facing is therefore read for each effect and not once at the start.
    unit.ReplaceBattleFaceDir(DirX::Left);
    // The three steps add 0.33 s, which holds three intervals of 0.1 s but not a fourth.
    for (int i = 0; i < 3; ++i) runner.Step(0.11f);
    shown = Shown();
    ASSERT_EQ(shown.size(), 3u) << "then every 0.1 s";
    EXPECT_EQ(shown[0].localPosition, (Engine::Vector3{2 + 1.5f, 1, 0}));
    EXPECT_EQ(shown[0].faceDir, DirX::Left);

    Command(unit, UnitAnimCommand::KING_LANG_SkillReturn);
    EXPECT_FALSE(kingLang.runEffectRunning());
    // A full second would be long enough for several more effects, so an empty list means that the
    // repetition has really ended.
    runner.Step(1.0f);
    EXPECT_TRUE(Shown().empty());

    // Death, victory, retreat and reset stop it too.
    Command(unit, UnitAnimCommand::KING_LANG_RunStart);
    kingLang.OnBattleUnitStateRetreat(unit);
    EXPECT_FALSE(kingLang.runEffectRunning());
    // The run is started again so that Reset() has something to stop; the retreat above had
    // already ended the previous one.
    Command(unit, UnitAnimCommand::KING_LANG_RunStart);
    view->Reset();
    runner.Step(1.0f);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SkillEffectViewTest, HillStopsItsSecondAttackPartOnAFailedStunUntilTheNextAttack) {
    BattleEventSystems events(battle);
    // The event systems carry a change on the entity to its listeners. Setting the flag below does
    // not reach the view by itself; Execute() delivers it.
    events.Initialize();
    auto& unit = MakeUnit();
    BindHero(unit, "HILL", "HILL_CLASSIC");
    auto* animator = view->bodyAnimator();
    unit.isBattleEventUnitHILLStunFailed(true);
    events.Execute();
    EXPECT_TRUE(animator->GetBool("attack_2_stop"));
    // The stop lasts until the next attack begins. If it stayed set, that attack would lose its
    // second part as well.
    Command(unit, UnitAnimCommand::BeginAttack);
    EXPECT_FALSE(animator->GetBool("attack_2_stop"));
    // Reset must also take the view's listener off the entity, or a later event would still call a
    // view that has been given back.
    view->Reset();
    EXPECT_FALSE(unit.hasBattleEventUnitHILLStunFailedListener());
}

TEST_F(SkillEffectViewTest, NkahoSkillCommandsPlayTheFirstSkillMotionThenPickTheVariant) {
    auto& unit = MakeUnit();
    BindHero(unit, "NKAHO", "NKAHO_CLASSIC");
    const struct {
        UnitAnimCommand command;
        int variant;
    } cases[] = {{UnitAnimCommand::NKAHO_SkillGrab, 0}, {UnitAnimCommand::NKAHO_SkillFire, 1}, {UnitAnimCommand::NKAHO_SkillSpore, 2}};
    for (const auto& c : cases) {
        // The log is cleared for each command, so the comparison covers exactly the three calls
        // made by that command, in their order: trigger, speed, then variant.
        view->bodyAnimator()->ClearCalls();
        Command(unit, c.command);
        // The fixture's first skill motion is Skill3.
        EXPECT_EQ(AnimatorLog(), (std::vector<std::string>{"trigger SKILL_skill_3", "speed 1", "int skill_rand " + std::to_string(c.variant)}));
    }
}

TEST_F(SkillEffectViewTest, PlantsShowTheirFixedPathsAndAFamilyWithoutATableShowsNoSkinEffect) {
    const struct {
        const char* family;
        UnitSpineEvent event;
        const char* path;
    } plants[] = {{"NKAHO_PLANTS_FIRE", UnitSpineEvent::SE_Fire_NormalAtkEff, "Attack/plants_fire_classic_eff"},
                  {"NKAHO_PLANTS_GRAB", UnitSpineEvent::SE_Grab_NormalAtkEff, "Attack/plants_grab_classic_eff"},
                  {"NKAHO_PLANTS_SPORE", UnitSpineEvent::SE_Spore_NormalAtkEff, "Attack/plants_spore_classic_eff"}};
    // The skin passed in is a SUMMER one, yet the expected paths all say classic: the path depends
    // on the plant's family and not on its skin.
    for (const auto& p : plants) {
        auto& unit = MakeUnit();
        BindHeroOnNewObject(unit, p.family, "NKAHO_SUMMER");  // no skin table for the plants' families
        Take();
        Raise(p.event);
        EXPECT_EQ(BodyEffects(), std::vector<std::string>{p.path}) << p.family;
        // The view lets go of its unit before the next plant is bound to a new object.
        view->Reset();
    }
    auto& heidi = MakeUnit();
    BindHeroOnNewObject(heidi, "HEIDI", "HEIDI_CLASSIC");
    Take();
    Shown();
    Raise(UnitSpineEvent::SE_Heidi_SkillAtkEff2);
    EXPECT_TRUE(BodyEffects().empty());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SkillEffectViewTest, KateShowsOnlyWhatTheBaseViewShows) {
    auto& kate = MakeUnit();
    BindHero(kate, "KATE", "KATE_CLASSIC");
    EXPECT_EQ(view->className(), "Views.Battle.Units.BattleUnitViewKATE");
    Take();
    Raise(UnitSpineEvent::SE_NormalAtkMeleeHit);
    const auto kateLines = Take();
    // Kate's lines are already saved, so her view can be reset before the view pointer moves to
    // the plain one.
    view->Reset();
    auto& wolf = MakeUnit();
    // Binds the base class by its registry name. Its lines for the same event are the reference
    // that Kate's must equal, so an effect added to Kate's view alone would fail here.
    view = &BindOn(wolf, &field.AddChild(ViewsTest::MakeUnitTemplate()), std::string(UnitViewRegistry::kBaseClassName));
    Take();
    Raise(UnitSpineEvent::SE_NormalAtkMeleeHit);
    EXPECT_EQ(Take(), kateLines);
}

}  // namespace
