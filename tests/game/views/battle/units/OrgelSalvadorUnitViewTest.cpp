// The hero views of OJ, the ORGEL skins, SALVADOR to YUSNA, and the closed class table's
// lookups of the hero classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/views/BodyAssetContract.h"
#include "game/views/battle/units/HeroViewFixture.h"
#include "game/views/battle/units/ChainGaitSpeakerUnitViews.h"
#include "game/views/battle/units/D9DoviJumpUnitViews.h"
#include "game/views/battle/units/OrgelSalvadorUnitViews.h"

namespace {

using namespace HeroViewsTest;
using Views::Battle::Units::BattleUnitViewSALVADOR;

// Registry names of the hero and monster classes are this prefix plus a suffix; the base view's
// name lies outside it.
constexpr std::string_view kPrefix = "Views.Battle.Units.BattleUnitView";

TEST(HeroViewRegistryTest, HeroClassesAreFoundByViewIdThenFamilyAndOrgelSkinsFallBackToTheFamily) {
    const char* families[] = {"DADIDUZA", "ZIZUVADAZ", "CARTER", "CLING", "D9", "DOVI", "LEONIDAS", "REDEDED", "ZIRAZ", "HEIDI",
                              "HELENA", "HILL", "INGELS", "KATE", "KING_LANG", "VUZUVOZ", "NKAHO", "NKAHO_PLANTS_FIRE",
                              "NKAHO_PLANTS_GRAB", "NKAHO_PLANTS_SPORE", "OJ", "ORGEL", "SALVADOR", "RIR_UDE", "SMIRE", "SMIRE_MOB",
                              "ZURE", "ROZUV", "YOUNG", "YUSNA"};
    // No class exists for the made-up skin of any family here, so the lookup by view id fails and
    // the family decides.
    for (const char* family : families)
        EXPECT_EQ(UnitViewRegistry::ClassNameFor(std::string(family) + "_SOME_SKIN", family), std::string(kPrefix) + family) << family;
    // By view id first: the skin classes of ORGEL and of DOVI's sub-unit, the monsters on ZIZUVADAZ's view.
    const char* viewIDs[] = {"ORGEL_ANGEL", "ORGEL_WARSONG_TR0", "ORGEL_JAZZ_V2", "DOVI_POP_ART_SUBUNIT", "HUMAN_S_013", "NM_ALIETTE"};
    // The family is ORGEL throughout, even for the ids of DOVI's sub-unit and the monsters, so a
    // lookup that tried the family first would return ORGEL's class for all of them.
    for (const char* viewID : viewIDs) EXPECT_EQ(UnitViewRegistry::ClassNameFor(viewID, "ORGEL"), std::string(kPrefix) + viewID);
    EXPECT_EQ(UnitViewRegistry::ClassNameFor("ORGEL_NEW_SKIN", "ORGEL"), std::string(kPrefix) + "ORGEL");
    // Base classes are not reachable by a unit's names.
    EXPECT_FALSE(UnitViewRegistry::Has("Views.Battle.Units.BattleUnitViewBaseDOVI_SUBUNIT"));
    EXPECT_EQ(UnitViewRegistry::ClassNameFor("", "SOMEONE"), UnitViewRegistry::kBaseClassName);
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class OrgelViewTest : public HeroViewFixture {};

TEST_F(OrgelViewTest, EveryHeroClassBindsAndItsResetLeavesNoListenerOnTheEntity) {
// Turns each entry of the class lists into a quoted name and a comma, so the four lists expand
// into one array initializer. A class added to a list is thereby tested here with no further
// change.
#define ZR_SUFFIX(suffix) #suffix,
    const char* suffixes[] = {ZR_CHAIN_GAIT_SPEAKER_UNIT_VIEWS(ZR_SUFFIX) ZR_D9_DOVI_JUMP_UNIT_VIEWS(ZR_SUFFIX)
                                  ZR_ZIRAZ_NKAHO_UNIT_VIEWS(ZR_SUFFIX) ZR_ORGEL_SALVADOR_UNIT_VIEWS(ZR_SUFFIX)};
#undef ZR_SUFFIX
    for (const char* suffix : suffixes) {
        auto& unit = MakeUnit();
        // Each class gets a new unit and a new object, so nothing left by one can hide a fault of
        // the next. BindOn takes the class by name and leaves the unit record alone, so a class
        // must also bind when family and view id are not its own.
        BattleUnitView& v = BindOn(unit, &field.AddChild(ViewsTest::MakeUnitTemplate()), std::string(kPrefix) + suffix);
        EXPECT_EQ(v.className(), std::string(kPrefix) + suffix);
        v.Reset();
        EXPECT_FALSE(unit.hasBattleEventUnitAnimCommandListener()) << suffix;
        EXPECT_FALSE(unit.hasBattleUnitCARTERVolumeStackListener()) << suffix;
        EXPECT_FALSE(unit.hasBattleUnitCombatStateJumpListener()) << suffix;
        EXPECT_FALSE(unit.hasBattleEventUnitHILLStunFailedListener()) << suffix;
        // Binding had entered the object under this unit's id; a leftover entry would let others
        // find a view that is no longer bound.
        EXPECT_EQ(lookup.GetGameObject(unit.id().Value), nullptr) << suffix;
    }
}

TEST_F(OrgelViewTest, AngelShowsTheClassicEffectsThenItsFixedWavesAndTheWarSetHasNoSkillBegin) {
    auto& angel = MakeUnit();
    BindHero(angel, "ORGEL", "ORGEL_ANGEL");
    Take();
    Raise(UnitSpineEvent::SE_Orgel_SkillFire1);
    EXPECT_EQ(BodyEffects(), (std::vector<std::string>{"fx_orgel_s1_1", "fx_orgel_s1_2", "Skill/orgel_angel_sound_wave_1",
                                                       "Skill/orgel_angel_sound_wave_3"}));
    view->Reset();

    // The base view shows this effect at every skill begin, so it comes first in each expected
    // list, and a skin's own effect follows it.
    const std::string charge(Views::BodyAssetContract::kSkillChargeEffect);
    const struct {
        const char* viewID;
        std::vector<std::string> skillBegin, skillFire1;
    } cases[] = {
        {"ORGEL_CLASSIC", {charge, "fx_orgel_begin"}, {"fx_orgel_s1_1", "fx_orgel_s1_2"}},
        {"ORGEL_OCEAN_V2", {charge, "fx_orgel_begin"}, {"fx_orgel_s1_1", "fx_orgel_s1_2"}},
        {"ORGEL_VALENTINE", {charge, "fx_orgel_begin"}, {"fx_orgel_s1_1", "fx_orgel_s1_2"}},
        {"ORGEL_HUMMING_TR0", {charge}, {"fx_orgel_war_L", "fx_orgel_s1_2"}},
        {"ORGEL_NEW_SKIN", {charge}, {}},  // the family class: only the base view's effects
    };
    for (const auto& c : cases) {
        auto& unit = MakeUnit();
        // view is moved to the new object's view, so the events and the Reset below reach this
        // case's class.
        BindHeroOnNewObject(unit, "ORGEL", c.viewID);
        Take();
        Raise(UnitSpineEvent::SE_SkillBegin);
        // Reading the effects also empties the log, so the next comparison sees only those of
        // SE_Orgel_SkillFire1.
        EXPECT_EQ(BodyEffects(), c.skillBegin) << c.viewID;
        Raise(UnitSpineEvent::SE_Orgel_SkillFire1);
        EXPECT_EQ(BodyEffects(), c.skillFire1) << c.viewID;
        view->Reset();
    }
}

class SalvadorViewTest : public HeroViewFixture {
protected:
    // Valid only after BindHero with the family SALVADOR, which makes view an object of this
    // class.
    BattleUnitViewSALVADOR& Salvador() { return *static_cast<BattleUnitViewSALVADOR*>(view); }
};

TEST_F(SalvadorViewTest, BindingSetsThePreSkillDelayOfTheFirstSkillPart) {
    auto& unit = MakeUnit();
    BindHero(unit, "SALVADOR", "SALVADOR_CLASSIC");
    EXPECT_EQ(unit.battleUnitPropertyPreSkillDelay().Value, 0.44444445f);
    EXPECT_EQ(unit.battleUnitPropertyPreSkillDelay().OptionalValue, 0.0f);
    // The sixth place is kept although its action is missing. Index and variant number stay in
    // step that way, and the draw range stays 0..6 for both sides.
    EXPECT_EQ(Salvador().leftShotEffs(), (std::vector<std::string>{"L1", "L2", "L3", "L4", "L5", ""})) << "a missing variant stays empty";
    EXPECT_EQ(Salvador().rightShotEffs().size(), 6u);
}

TEST_F(SalvadorViewTest, SkillShotsAlternateFromTheFacingSideWithOneStreamDrawEach) {
    auto& unit = MakeUnit();
    auto& target = MakeUnit(GameEnums::TeamType::Enemy);
    BindHero(unit, "SALVADOR", "SALVADOR_CLASSIC");
    Target(target);
    // Has to come before OnUBASkillTriggered, which takes the skill's target from this entity.
    TriggerSkill(unit, &target);
    view->OnUBASkillTriggered(unit, false);
    const auto triggers = AnimatorLog();
    // Any of the three motions is accepted. The choice must not be a ranged draw from the battle's
    // stream, since the count of draws below allows for the six shots alone.
    EXPECT_TRUE(std::any_of(triggers.begin(), triggers.end(), [](const std::string& c) {
        return c == "trigger SKILL_skill_1" || c == "trigger SKILL_skill_2" || c == "trigger SKILL_skill_3";
    }));
    Take();
    // Odd shots read the left set at 0, 2 and 4 (L1, L3, L5), even shots the right set at 1, 3 and
    // 5 (R2, R4, R6). Index 5 of the left set is the empty place and is not picked here.
    heroServices.random.picks = {0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i) Raise(UnitSpineEvent::SE_Salvador_SkillAtkMove);
    EXPECT_EQ(BodyEffects(), (std::vector<std::string>{"L1", "R2", "L3", "R4", "L5", "R6"})) << "facing Left: left set first";
    ASSERT_EQ(heroServices.random.draws.size(), 6u);
    EXPECT_EQ(heroServices.random.draws[0], "TestBattle 0..6");

    // A new skill start begins again on the facing side; facing Right that is the right set.
    unit.ReplaceBattleFaceDir(DirX::Right);
    view->OnUBASkillTriggered(unit, false);
    heroServices.random.picks = {0, 0};
    Raise(UnitSpineEvent::SE_Salvador_SkillAtkMove);
    Raise(UnitSpineEvent::SE_Salvador_SkillAtkMove);
    EXPECT_EQ(BodyEffects(), (std::vector<std::string>{"R1", "L1"}));

    // Effects off: nothing shows, the stream still gives one value per shot.
    heroServices.showEffects = false;
    Raise(UnitSpineEvent::SE_Salvador_SkillAtkMove);
    EXPECT_TRUE(BodyEffects().empty());
    // Six shots at first, two after the new start and this hidden one make nine.
    EXPECT_EQ(heroServices.random.draws.size(), 9u);

    // Without the target's view: neither counted nor drawn.
    heroServices.showEffects = true;
    const int count = Salvador().firstPartAtkEffectCount();
    // Target was the last to bind a view, so the back of the list is the target's view, not
    // SALVADOR's.
    bound.back()->Reset();
    Raise(UnitSpineEvent::SE_Salvador_SkillAtkMove);
    EXPECT_EQ(heroServices.random.draws.size(), 9u);
    EXPECT_EQ(Salvador().firstPartAtkEffectCount(), count);
}

TEST_F(SalvadorViewTest, NormalAttackPlaysMotionThreeAndItsBackEffectLandsOnTheMainTarget) {
    auto& unit = MakeUnit();
    auto& target = MakeUnit(GameEnums::TeamType::Enemy);
    BindHero(unit, "SALVADOR", "SALVADOR_CLASSIC");
    Target(target);
    // The attack entity must exist before OnUBABeginAttack, where the view reads the main target
    // from it.
    MainAttack(unit, target.id().Value);
    // Drops the calls made while binding, so the whole log can be compared below.
    view->bodyAnimator()->ClearCalls();
    view->OnUBABeginAttack(unit);
    EXPECT_EQ(AnimatorLog(), (std::vector<std::string>{"int attack_type 3", "trigger attack", "speed 1.25"}));
    EXPECT_EQ(Salvador().targetEid(), target.id().Value);
    Take();
    // Turned after the attack began: the side of the effect follows the facing at the event, not
    // at the start of the attack.
    unit.ReplaceBattleFaceDir(DirX::Right);
    Raise(UnitSpineEvent::SE_Salvador_NormalAtkBack);
    EXPECT_EQ(BodyEffects(), std::vector<std::string>{"fx_sal_back_R"});
    view->Reset();
    EXPECT_FALSE(Salvador().targetEid().has_value()) << "forgotten at reset";
}

class SmallHeroViewTest : public HeroViewFixture {};

TEST_F(SmallHeroViewTest, OjSkillFieldEffectFacesLeftAndItsSoundFollowsTheTargetSide) {
    auto& unit = MakeUnit();
    BindHero(unit, "OJ", "OJ_CLASSIC");
    // Facing Right makes the check meaningful: the field effect has to face Left whatever the
    // entity does.
    unit.ReplaceBattleFaceDir(DirX::Right);
    Shown();
    Take();
    Raise(UnitSpineEvent::SE_OJ_SkillEff1);
    // Read anew at each event, so the same view shows the ally effect first and the enemy effect
    // after the change.
    unit.isBattleUnitOJUsingSkillToEnemy(true);
    Raise(UnitSpineEvent::SE_OJ_SkillEff1);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].effectID, "fx_oj_ally");
    EXPECT_EQ(shown[1].effectID, "fx_oj_enemy");
    EXPECT_EQ(shown[0].faceDir, DirX::Left);
    EXPECT_EQ(shown[1].faceDir, DirX::Left);
    Take();
    Raise(UnitSpineEvent::SE_OJ_SkillAtkFire1);
    unit.isBattleUnitOJUsingSkillToEnemy(false);
    Raise(UnitSpineEvent::SE_OJ_SkillAtkFire1);
    std::vector<std::string> heard;
    // Keeps only OJ's sounds and body effects and cuts each line at the first space from position
    // 6 on, which is the end of the id in both kinds of line. A line with no such space is kept
    // whole.
    for (const std::string& line : Take())
        if (line.rfind("sfx OJ_", 0) == 0 || line.rfind("body+ fx_oj", 0) == 0) heard.push_back(line.substr(0, line.find(' ', 6)));
    EXPECT_EQ(heard, (std::vector<std::string>{"body+ fx_oj_fire", "sfx OJ_SKILL_ENEMY_EXPLOSION", "body+ fx_oj_fire",
                                               "sfx OJ_SKILL_ALLY_EXPLOSION"}));
}

TEST_F(SmallHeroViewTest, SmireNormalAttackEffectFollowsTheAnimationSet) {
    auto& unit = MakeUnit();
    gdUnit.prefabPath = "Units/MONANIM/smire";
    ASSERT_TRUE(gdUnit.IsMonsterTypeAnim());
    BindHero(unit, "SMIRE", "SMIRE_CLASSIC");
    Shown();
    Raise(UnitSpineEvent::SE_Smire_NormalAtkEff);
    // Changed while the view stays bound: the animation set is taken from the unit record at each
    // event, so the second event gives the user effect without a new binding.
    gdUnit.prefabPath = "Units/smire";
    Raise(UnitSpineEvent::SE_Smire_NormalAtkEff);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].effectID, "fx_smire_mon");
    EXPECT_EQ(shown[1].effectID, "fx_smire_user");
}

TEST_F(SmallHeroViewTest, YusnaEnhanceBuffShowsFromItsStartToItsFinishOrDeath) {
    auto& unit = MakeUnit();
    BindHero(unit, "YUSNA", "YUSNA_CLASSIC");
    Take();
    // A finish with no start before it still logs a removal, and the second start adds the effect
    // again without a removal between. The four commands therefore give four lines, in the same
    // order.
    Command(unit, UnitAnimCommand::YUSNA_EnhanceBuffFinish);
    Command(unit, UnitAnimCommand::YUSNA_EnhanceBuffStart);
    Command(unit, UnitAnimCommand::YUSNA_EnhanceBuffStart);
    Command(unit, UnitAnimCommand::YUSNA_EnhanceBuffFinish);
    std::vector<std::string> lines;
    for (const std::string& line : Take())
        if (line.find("fx_yusna_buff") != std::string::npos) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"body- fx_yusna_buff", "body+ fx_yusna_buff fx_yusna_buff 3 5.000000",
                                               "body+ fx_yusna_buff fx_yusna_buff 3 5.000000", "body- fx_yusna_buff"}));
    // The buff was already finished above, yet death logs its removal again: it does not depend on
    // the buff being shown.
    view->OnBattleUnitStateDead(unit);
    const auto dead = Take();
    EXPECT_NE(std::find(dead.begin(), dead.end(), "body- fx_yusna_buff"), dead.end());

    view->bodyAnimator()->ClearCalls();
    view->OnUBABeginAttack(unit);
    const auto calls = AnimatorLog();
    ASSERT_EQ(calls.size(), 3u);
    // Either of the two attack motions is accepted, so the test does not depend on which one is
    // chosen.
    EXPECT_TRUE(calls[0] == "int attack_type 0" || calls[0] == "int attack_type 1") << calls[0];
    EXPECT_EQ(calls[1], "trigger attack");
}

}  // namespace
