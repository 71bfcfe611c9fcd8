// DADIDUZA's chain, ZIZUVADAZ's gait and the monsters on his view, CARTER's speakers and
// CLING's hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/views/BodyAssetContract.h"
#include "game/views/battle/units/ChainGaitSpeakerUnitViews.h"
#include "game/views/battle/units/HeroViewFixture.h"
#include "platform/engine/Random.h"

namespace {

using namespace HeroViewsTest;
using Views::Battle::Units::BattleUnitViewCARTER;
using Views::Battle::Units::BattleUnitViewCLING;
using Views::Battle::Units::BattleUnitViewDADIDUZA;
using Views::Battle::Units::ZizuvadazTargetView;

// Fixture for the DADIDUZA tests. It supplies what the view looks up by name, the chain template
// and two bones, and can place an anchor missile for the far end of the chain.
class ChainViewTest : public HeroViewFixture {
protected:
    // Template and bones must exist before BindHero, because the view already has its chain object
    // once the binding returns. The bone offsets are relative to the unit object and reappear in
    // the expected positions below: 0.5 and 1.0 for the chain, 0.25 and 0.75 for the last hit
    // effect.
    ChainViewTest() {
        assets.AddTemplate("DadiduzaChain", MakeChainTemplate());
        unitObject->AddComponent<FakeBones>().bones = {{"chain_eff", {0.5f, 1.0f, 0}}, {"shot_eff_2", {0.25f, 0.75f, 0}}};
    }

    // An anchor missile of the unit with a view object at (9, 3) whose chain bone stands 1 right
    // and 1 up of it.
    void Anchor(BattleEntity& owner) {
        // The missile entity and its object are separate things. The view gets from one to the
        // other through the lookup entry made at the end, so without that entry the chain would
        // have no far end.
        BattleEntity& anchor = MainAttack(owner, 0);
        auto& object = field.AddChild(std::make_unique<Engine::SceneObject>("anchor"));
        object.SetLocalPosition({9, 3, 0});
        auto& bone = object.AddChild(std::make_unique<Engine::SceneObject>("chain_eff"));
        bone.SetLocalPosition({1, 1, 0});
        // The follower sits on a child called "chain_eff", the same bone name as on the unit. Its
        // world place is (9, 3) + (1, 1) = (10, 4), as long as the field itself stands at the
        // origin.
        bone.AddComponent<Engine::BoneFollower>();
        object.AddComponent<Views::Battle::Missiles::DADIDUZAAnchorView>();
        lookup.SetLookup(anchor.id().Value, &object);
    }

    // The cast is unchecked, so call this only while a DADIDUZA view is bound. It fetches the
    // renderer anew on each call and so also serves after a rebind.
    Engine::LineRenderer& Chain() {
        return *static_cast<BattleUnitViewDADIDUZA*>(view)->chainViewObj()->GetComponent<Engine::LineRenderer>();
    }
};

TEST_F(ChainViewTest, DadiduzaChainShowsExactlyInAttackAndJoinsTheChainBoneToTheAnchor) {
    auto& unit = MakeUnit();
    auto& dadiduza = static_cast<BattleUnitViewDADIDUZA&>(BindHero(unit, "DADIDUZA", "DADIDUZA_BEACH"));
    Engine::SceneObject* chain = dadiduza.chainViewObj();
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->parent()->name(), "bodyCont");
    EXPECT_FALSE(chain->activeSelf()) << "a binding starts with the chain hidden";
    EXPECT_EQ(Chain().sharedMaterial, "dadiduza_mat:DADIDUZA_BEACH");
    EXPECT_EQ(Chain().materialTextureScales["_MainTex"], (Engine::TextureScale{5, 1}));

    // In Attack without an anchor view: shown, both points at the origin.
    unit.isBattleUnitCombatStateAttack(true);
    // The view polls the Attack flag in Update. Setting the flag alone changes nothing on screen,
    // which is why each state change in this test is followed by an Update.
    dadiduza.Update();
    EXPECT_TRUE(chain->activeSelf());
    EXPECT_EQ(Chain().positions[1], (Engine::Vector3{0, 0, 0}));

    // With the anchor: from the chain bone to the anchor's chain bone, in body-container space.
    Anchor(unit);
    dadiduza.Update();
    // The line's points are local to the body container, so its world position is taken off both
    // ends. The unit end is then unit position + (0.5, 1.0) - container, and the anchor end is
    // (10, 4) - container.
    const Engine::Vector3 bodyCont = chain->parent()->position();
    EXPECT_EQ(Chain().positions[0], (Engine::Vector3{unitObject->position().x + 0.5f - bodyCont.x, unitObject->position().y + 1.0f - bodyCont.y, 0}));
    EXPECT_EQ(Chain().positions[1], (Engine::Vector3{10, 4, 0} - bodyCont));

    // A cancel hides it at once; the next frame in Attack shows it again; out of Attack it hides.
    Command(unit, UnitAnimCommand::CancelAttack);
    // This is checked before the next Update because the Attack flag is still set, and that Update
    // brings the chain back.
    EXPECT_FALSE(chain->activeSelf());
    dadiduza.Update();
    EXPECT_TRUE(chain->activeSelf());
    unit.isBattleUnitCombatStateAttack(false);
    dadiduza.Update();
    EXPECT_FALSE(chain->activeSelf());

    // A rebind keeps the one chain object and gives it the new skin's material.
    dadiduza.Reset();
    // The skin comes from the shared unit data, so it has to change before SetEntity, which picks
    // the material for the new binding.
    gdUnit.viewID = "DADIDUZA_CLASSIC";
    auto& next = MakeUnit();
    dadiduza.SetEntity(next);
    EXPECT_EQ(dadiduza.chainViewObj(), chain);
    EXPECT_EQ(Chain().sharedMaterial, "dadiduza_mat:DADIDUZA_CLASSIC");
    // The load list covers both bindings, so a count of 1 proves that the second one reused the
    // object instead of loading the prefab again.
    EXPECT_EQ(std::count(assets.prefabLoads.begin(), assets.prefabLoads.end(), "effects/DadiduzaChain"), 1);
}

TEST_F(ChainViewTest, DadiduzaCommandsAndItsLastHitEffectFacingLeft) {
    auto& unit = MakeUnit();
    BindHero(unit, "DADIDUZA", "DADIDUZA_CLASSIC");
    unit.ReplaceBattleFaceDir(DirX::Right);
    // Reading the shown effects also empties the list. This call drops whatever the binding
    // produced, so that the next read holds only what the raised event caused.
    Shown();
    Raise(UnitSpineEvent::SE_Dadiduza_SkillLastHitEff);
    const auto shown = Shown();
    // The effect is searched by id, so the event may show other effects too without breaking the
    // test.
    const auto last = std::find_if(shown.begin(), shown.end(), [](const auto& r) { return r.effectID == "fx_dad_last"; });
    ASSERT_NE(last, shown.end());
    EXPECT_EQ(last->faceDir, DirX::Left) << "for both facings";
    EXPECT_EQ(last->parent->name(), "hitEffCont");
    const Engine::Vector3 hit = last->parent->position();
    // The effect stands on the "shot_eff_2" bone, expressed relative to the hit container: unit
    // position + (0.25, 0.75) - container position.
    EXPECT_EQ(last->localPosition, (Engine::Vector3{unitObject->position().x + 0.25f - hit.x, unitObject->position().y + 0.75f - hit.y, 0}));

    view->bodyAnimator()->ClearCalls();
    // Four commands go in and three triggers come out: KING_LANG_RunStart belongs to another hero
    // and must leave no call in the animator log.
    for (auto c : {UnitAnimCommand::DADIDUZA_Reclaim, UnitAnimCommand::DADIDUZA_Skill2ndCancel, UnitAnimCommand::DADIDUZA_Skill2ndProceed,
                   UnitAnimCommand::KING_LANG_RunStart})
        Command(unit, c);
    EXPECT_EQ(AnimatorLog(), (std::vector<std::string>{"trigger reclaim", "trigger skill_2nd_cancel", "trigger skill_2nd_proceed"}));
    Command(unit, UnitAnimCommand::BeginSkill);
    // BeginSkill shows the chain by itself, without an Update and without the Attack flag having
    // been set in this test.
    EXPECT_TRUE(static_cast<BattleUnitViewDADIDUZA*>(view)->chainViewObj()->activeSelf());
}

// Adds nothing to the base fixture; it groups the tests of the ZIZUVADAZ view and the monster
// views built on it.
class GaitViewTest : public HeroViewFixture {};

TEST_F(GaitViewTest, ZizuvadazRunsWheneverItMovesUnlessFeared) {
    auto& unit = MakeUnit();
    BindHero(unit, "ZIZUVADAZ", "ZIZUVADAZ_CLASSIC");
    auto* animator = view->bodyAnimator();
    view->OnSpeed(&unit, 0.2f);
    EXPECT_TRUE(animator->GetBool("moving"));
    EXPECT_TRUE(animator->GetBool("running")) << "a slow walk still runs";

    // Fear is asked from the services at the time of the call. Even 2.0, ten times the earlier
    // speed, then gives moving without running.
    heroServices.feared = true;
    view->OnSpeed(&unit, 2.0f);
    EXPECT_TRUE(animator->GetBool("moving"));
    EXPECT_FALSE(animator->GetBool("running"));
    // Entering Move goes through the same fear check as OnSpeed, and it also applies the move
    // speed rate to the animator.
    view->OnBattleUnitCombatStateToMove(unit);
    EXPECT_FALSE(animator->GetBool("running"));
    EXPECT_EQ(animator->speed(), 0.8f) << "the move speed rate";

    view->OnBattleEventUnitFear(&unit);
    EXPECT_FALSE(animator->GetBool("running"));
    // The services' feared flag is still true here, so this handler must turn running back on
    // without depending on that flag.
    view->OnBattleUnitStatusFearRemoved(&unit);
    EXPECT_TRUE(animator->GetBool("running"));

    view->OnSpeed(&unit, 0);
    EXPECT_FALSE(animator->GetBool("moving"));
    EXPECT_FALSE(animator->GetBool("running"));
}

TEST_F(GaitViewTest, HumanMonstersShowTargetEffectsFromTheirOwnTableOnTheTarget) {
    // A fixed seed makes the random choice between effect variants repeat from run to run. The
    // checks accept either variant, so they don't depend on this particular seed.
    Engine::Random::General().Seed(7);
    auto& human = MakeUnit(GameEnums::TeamType::Enemy);
    auto& target = MakeUnit();
    BindHero(human, "ZIZUVADAZ", "HUMAN_S_009");
    EXPECT_EQ(view->className(), "Views.Battle.Units.BattleUnitViewHUMAN_S_009");
    // The order matters: the target gets its view first, then the skill is recorded on the entity,
    // and OnUBASkillTriggered makes the view remember the target's id. Skill effects on the target
    // need that remembered id.
    Target(target);
    TriggerSkill(human, &target);
    view->OnUBASkillTriggered(human, false);
    Take();
    human.ReplaceBattleFaceDir(DirX::Right);
    // Several raises give the random draw a chance to produce both the A and the B variant.
    for (int i = 0; i < 6; ++i) Raise(UnitSpineEvent::SE_Zizuvadaz_SkillAtkEff2_2);
    for (const std::string& id : BodyEffects()) EXPECT_TRUE(id == "fx_ziz_LA" || id == "fx_ziz_LB") << "facing Right takes the _L keys: " << id;
    human.ReplaceBattleFaceDir(DirX::Left);
    Raise(UnitSpineEvent::SE_Zizuvadaz_SkillAtkEff2_2);
    const auto left = BodyEffects();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0] == "fx_ziz_RA" || left[0] == "fx_ziz_RB");

    // A reset forgets the target: the next binding shows nothing before its own skill start.
    auto* targetView = static_cast<ZizuvadazTargetView*>(view);
    // The id is checked before the reset as well, so that the empty value afterwards is known to
    // come from the reset.
    EXPECT_EQ(targetView->targetEid(), target.id().Value);
    view->Reset();
    EXPECT_FALSE(targetView->targetEid().has_value());
    auto& next = MakeUnit(GameEnums::TeamType::Enemy);
    view->SetEntity(next);
    Take();
    Raise(UnitSpineEvent::SE_Zizuvadaz_SkillAtkEff2_2);
    EXPECT_TRUE(BodyEffects().empty());
    view->Reset();

    // NM_ALIETTE: one of ATK_EFF_1 to _4 (5 only for a draw of exactly 4) on the target.
    auto& aliette = MakeUnit(GameEnums::TeamType::Enemy);
    // A new object is used because this skin needs a different view class. The target made earlier
    // keeps its own view and serves again here.
    BindHeroOnNewObject(aliette, "ZIZUVADAZ", "NM_ALIETTE");
    TriggerSkill(aliette, &target);
    view->OnUBASkillTriggered(aliette, false);
    Take();
    for (int i = 0; i < 8; ++i) Raise(UnitSpineEvent::SE_Human_M_SkillAtkEff7_2);
    const auto shots = BodyEffects();
    // Each of the eight raises must show exactly one effect, whichever variant is drawn.
    EXPECT_EQ(shots.size(), 8u);
    // Comparing strings works as a range check here because the ids share a prefix and differ in
    // the last digit.
    for (const std::string& id : shots) EXPECT_TRUE(id >= "fx_al_1" && id <= "fx_al_5") << id;
}

TEST_F(GaitViewTest, TheFourMonsterViewsKeepZizuvadazsGaitAndNormalAttack) {
    for (const char* viewID : {"HUMAN_S_009", "HUMAN_S_011", "HUMAN_S_013", "NM_ALIETTE"}) {
        auto& unit = MakeUnit(GameEnums::TeamType::Enemy);
        // The skin decides the view class, so every pass binds on a fresh object, and the Reset at
        // the end releases the unit before the next pass.
        BindHeroOnNewObject(unit, "ZIZUVADAZ", viewID);
        Take();
        Raise(UnitSpineEvent::SE_Zizuvadaz_NormalAtkEff);
        EXPECT_EQ(BodyEffects(), std::vector<std::string>{"fx_ziz_atk"}) << viewID;
        EXPECT_EQ(view->className(), std::string("Views.Battle.Units.BattleUnitView") + viewID);
        // The cast proves that the monster view derives from the ZIZUVADAZ view, which is where
        // the shared gait and normal attack come from.
        EXPECT_NE(dynamic_cast<Views::Battle::Units::BattleUnitViewZIZUVADAZ*>(view), nullptr) << viewID;
        view->OnSpeed(&unit, 0.1f);
        EXPECT_TRUE(view->bodyAnimator()->GetBool("running")) << viewID;
        view->Reset();
    }
}

class SpeakerViewTest : public HeroViewFixture {
protected:
    // Builds the five speaker templates, 001 to 005, before any binding. Each has a different
    // horizontal anchor, so a mixed up order would show in the positions, and a skeleton on a
    // child, so that pausing has to reach below the speaker's root.
    SpeakerViewTest() {
        unitObject->AddChild(std::make_unique<Engine::SceneObject>("bodyEffCont"));
        for (int n = 1; n <= 5; ++n) {
            auto speaker = std::make_unique<Engine::SceneObject>("speaker_" + std::to_string(n));
            speaker->AddComponent<Views::UnitEffectArtInfo>().Anchor = {0.1f * static_cast<float>(n), 0.5f};
            speaker->AddComponent<Engine::ParticleEffect>().Play();
            speaker->AddChild(std::make_unique<Engine::SceneObject>("wave")).AddComponent<Engine::SkeletonAnimation>();
            assets.AddTemplate("Attack/carter_classic_speaker_eff_00" + std::to_string(n), std::move(speaker));
        }
    }
    BattleUnitViewCARTER& Carter() { return *static_cast<BattleUnitViewCARTER*>(view); }
    // Returns speaker numbers counted from 1, so the object at index 0 is reported as 1. An empty
    // list means that no speaker is active.
    std::vector<int> ShownSpeakers() {
        std::vector<int> out;
        for (std::size_t i = 0; i < Carter().volumeObjs().size(); ++i)
            if (Carter().volumeObjs()[i]->activeSelf()) out.push_back(static_cast<int>(i) + 1);
        return out;
    }
};

TEST_F(SpeakerViewTest, OneSpeakerShowsTheStackClampedToTheFifthAndAResetShowsNone) {
    // Stack changes reach the view only when these systems execute. They are initialized before
    // the unit exists so that its changes are collected.
    BattleEventSystems events(battle);
    events.Initialize();
    auto& unit = MakeUnit();
    BindHero(unit, "CARTER", "CARTER_CLASSIC");
    ASSERT_EQ(Carter().volumeObjs().size(), 5u);
    // Placed at their anchors in the body's box (FakeBox: 1 wide, 0.8 high), under "bodyEffCont".
    EXPECT_EQ(Carter().volumeObjs()[1]->parent()->name(), "bodyEffCont");
    // The second speaker has anchor (0.2, 0.5); scaled by the box this is 0.2 * 1 = 0.2 and 0.5 *
    // 0.8 = 0.4.
    EXPECT_EQ(Carter().volumeObjs()[1]->localPosition(), (Engine::Vector3{0.2f, 0.4f, 0}));
    EXPECT_TRUE(ShownSpeakers().empty());

    std::vector<std::vector<int>> seen;
    // The values cover the edges: 0 and -4 leave speaker 3 as it was, 9 is clamped to 5, and the
    // final 5 changes nothing. Executing after each value lets every step be seen separately.
    for (int value : {1, 2, 3, 0, -4, 9, 5}) {
        unit.ReplaceBattleUnitCARTERVolumeStack(value);
        events.Execute();
        seen.push_back(ShownSpeakers());
    }
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1}, {2}, {3}, {3}, {3}, {5}, {5}})) << "through the entity's stack listener";

    view->Reset();
    EXPECT_TRUE(ShownSpeakers().empty());
    EXPECT_FALSE(unit.hasBattleUnitCARTERVolumeStackListener()) << "no listener left behind";
    auto& next = MakeUnit();
    view->SetEntity(next);
    EXPECT_TRUE(ShownSpeakers().empty());
    next.ReplaceBattleUnitCARTERVolumeStack(2);
    events.Execute();
    EXPECT_EQ(ShownSpeakers(), std::vector<int>{2});
    // The old entity changes after the view has moved on. Had its listener survived the reset,
    // speaker 4 would appear here.
    unit.ReplaceBattleUnitCARTERVolumeStack(4);
    events.Execute();
    EXPECT_EQ(ShownSpeakers(), std::vector<int>{2}) << "the earlier entity reaches the view no more";

    Command(next, UnitAnimCommand::CARTER_SkillEffectFinish);
    EXPECT_EQ(AnimatorLog().back(), "trigger skill_effect_finish");
}

TEST_F(SpeakerViewTest, TheShownSpeakerStandsStillWhileTheBattleIsPaused) {
    auto& unit = MakeUnit();
    BindHero(unit, "CARTER", "CARTER_CLASSIC");
    // The handler is called directly, so this test needs no event systems. Stack 3 shows the
    // object at index 2, while index 0 stays hidden for comparison.
    Carter().OnBattleUnitCARTERVolumeStack(&unit, 3);
    Engine::SceneObject* shown = Carter().volumeObjs()[2];
    auto* particles = shown->GetComponent<Engine::ParticleEffect>();
    auto* skeleton = shown->child(0)->GetComponent<Engine::SkeletonAnimation>();
    auto* hiddenSkeleton = Carter().volumeObjs()[0]->child(0)->GetComponent<Engine::SkeletonAnimation>();
    // The pause handlers are given null, so they must work without their argument.
    view->OnBtlMgrAnyPaused(nullptr);
    EXPECT_TRUE(particles->isPaused());
    EXPECT_EQ(skeleton->timeScale, 0.0f);
    EXPECT_EQ(hiddenSkeleton->timeScale, 1.0f) << "hidden speakers are not touched";
    view->OnBtlMgrAnyUnpaused(nullptr);
    EXPECT_FALSE(particles->isPaused());
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(skeleton->timeScale, 1.0f);
}

// Adds nothing to the base fixture; it groups the CLING tests.
class HandViewTest : public HeroViewFixture {};

TEST_F(HandViewTest, ClingSpinsItsHandsByStateOnlyForTheClingFamily) {
    auto& unit = MakeUnit();
    // The hand handlers act only for units with this family flag. The last part of the test binds
    // a unit that was not given it.
    unit.isBattleUnitFamilyCLING(true);
    auto& cling = static_cast<BattleUnitViewCLING&>(BindHero(unit, "CLING", "CLING_CLASSIC"));
    auto* animator = view->bodyAnimator();
    cling.OnBattleUnitStateAppear(unit);
    EXPECT_TRUE(animator->GetBool("spin_hand"));
    // Layers 1 and 2 carry the hand motion's weight and move together with the bool: both 1 while
    // spinning, both 0 otherwise.
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(2), 1.0f);
    cling.OnBattleUnitCombatStateToAttack(unit);
    EXPECT_FALSE(animator->GetBool("spin_hand"));
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    EXPECT_EQ(animator->GetLayerWeight(2), 0.0f);
    cling.OnBattleUnitCombatStateToMove(unit);
    EXPECT_TRUE(animator->GetBool("spin_hand"));
    cling.OnBattleUnitStateDead(unit);
    EXPECT_FALSE(animator->GetBool("spin_hand"));

    // Another family's unit on the view is not touched.
    view->Reset();
    auto& other = MakeUnit();
    view->SetEntity(other);
    // The same animator has logged spin_hand calls above, so the log is cleared to leave only
    // those made for the other unit.
    animator->ClearCalls();
    cling.OnBattleUnitStateAppear(other);
    for (const std::string& call : AnimatorLog()) EXPECT_EQ(call.find("spin_hand"), std::string::npos) << call;
}

TEST_F(HandViewTest, ClingSkillBeginFollowsTheBaseChargeAndItsAimLandsOnTheTarget) {
    auto& unit = MakeUnit();
    auto& target = MakeUnit(GameEnums::TeamType::Enemy);
    BindHero(unit, "CLING", "CLING_CLASSIC");
    Target(target);
    Take();
    Raise(UnitSpineEvent::SE_SkillBegin);
    // The order of the list is part of the check: the base view's charge effect comes first, then
    // the hero's own.
    EXPECT_EQ(BodyEffects(), (std::vector<std::string>{std::string(Views::BodyAssetContract::kSkillChargeEffect), "fx_cling_begin"}));
    Raise(UnitSpineEvent::SE_Cling_SkillAtkAim);
    EXPECT_TRUE(BodyEffects().empty()) << "no skill target yet";
    TriggerSkill(unit, &target);
    // TriggerSkill alone only prepares the entity; this call lets the view take the target over,
    // after which the same aim event shows its effect.
    view->OnUBASkillTriggered(unit, false);
    Raise(UnitSpineEvent::SE_Cling_SkillAtkAim);
    EXPECT_EQ(BodyEffects(), std::vector<std::string>{"fx_cling_aim"});
    view->Reset();
    EXPECT_FALSE(static_cast<BattleUnitViewCLING*>(view)->targetEid().has_value());
}

}  // namespace
