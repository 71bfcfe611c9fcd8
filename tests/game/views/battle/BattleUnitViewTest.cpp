/*
 * Binds unit views to battle entities and checks what they write back to the battle, what they
 * send to the animator and which services they call. Events arrive by direct handler calls, by
 * named spine events, or by BattleEventSystems, which delivers component changes on Execute. The
 * services write a line to a shared log, and Take() hands over the lines so far and empties it, so
 * most tests call it just before the step they check. Tweens move only when the default
 * TweenRunner is stepped, battle time only when Update runs. A view must be bound before it gets
 * events and reset before it takes another entity. The last test runs one battle with recording
 * and with silent services and compares the outcomes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/base/ZRException.h"
#include <gmock/gmock.h>

#include "game/viewdata/ViewInfo.h"
#include "game/views/SceneFind.h"
#include "game/views/battle/UnitViewFixture.h"
#include "contexts/BattleListeners.h"
#include "contexts/BattleManagerListeners.h"

namespace ViewsTest {
namespace {

using ::testing::ElementsAre;
using GameEnums::UnitSpineEvent;

Engine::SceneObject* FindChild(const Engine::SceneObject& root, const char* name) { return Views::FindChildDeep(root, name); }

bool Contains(const std::vector<std::string>& log, const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); }

// A line that is not in the log gives the log's size, which ranks after every line that was found.
std::size_t IndexOf(const std::vector<std::string>& log, const std::string& line) {
    return static_cast<std::size_t>(std::find(log.begin(), log.end(), line) - log.begin());
}

// The UnitStates and UnitCombatStates constants are plain integers while the handlers take enum
// types, so these two helpers convert them.
GameEnums::UnitState State(int v) { return static_cast<GameEnums::UnitState>(v); }
GameEnums::UnitCombatState Combat(int v) { return static_cast<GameEnums::UnitCombatState>(v); }

// A per-unit class: its handlers come after the base registration.
class SubclassView : public BattleUnitView {
public:
    // The base call comes first because handlers of one event run in the order they were added.
    // Were it last, the class's own handler would run ahead of the hit effect and the sound.
    void SetUnitSpineEventHandlers(Views::UnitSpineEventHandler& router) override {
        BattleUnitView::SetUnitSpineEventHandlers(router);
        router.AddEventHandler(UnitSpineEvent::SE_NormalAtkMeleeHit, [] { Log("subclass hit"); });
    }
};

using BindingTest = UnitViewFixture;

TEST_F(BindingTest, WritesArtSoundTimingAndTheDelaysOntoTheEntity) {
    // The delays are worked out during the binding, so the art and the unit record have to be
    // changed before Bind.
    auto& art = *unitObject->GetComponentInChildren<Views::UnitArtInfo>(true);
    art.SkillType = Views::UnitArtInfo::AttackMotionT::Skill1;     // frame 0: written as 1
    art.SkillType_2nd = Views::UnitArtInfo::AttackMotionT::Skill1;  // frame 0: written unchanged
    gdUnit.appearMotion = true;
    auto& unit = MakeUnit();
    Bind(unit);

    // The entity points at the component on the unit object, not at a copy, so later changes to
    // the art are seen through the entity too.
    EXPECT_EQ(unit.battleUnitArtInfo().Value, &art);
    ASSERT_NE(unit.battleUnitSoundInfo().Value, nullptr);
    EXPECT_EQ(unit.battleUnitSoundInfo().Value->GetSoundID(static_cast<int>(UnitSpineEvent::SE_NormalAtkMeleeHit)), "snd_wolf_bite");
    ASSERT_TRUE(unit.hasBattleUnitPropertySpineInfo());
    EXPECT_FLOAT_EQ(unit.battleUnitPropertyPreAtkDelay().Value, 0.5f);
    // Skill1 hits at frame 0, which gives 0 s. The first skill's delay is raised to 1, while the
    // second is stored as 0 in OptionalValue.
    EXPECT_EQ(unit.battleUnitPropertyPreSkillDelay().Value, 1.0f);
    EXPECT_EQ(unit.battleUnitPropertyPreSkillDelay().OptionalValue, 0.0f);
    EXPECT_EQ(unit.battleTimerUnitAppearDelay().Value, 1.0f);
    EXPECT_TRUE(view->bodyAnimator()->GetBool("entry_appear"));
    auto* shadow = unitObject->GetComponent<FakeShadow>();
    // With an appear motion the shadow stays hidden after the binding until the body reports
    // SE_Appear.
    EXPECT_TRUE(shadow->hidden);
    EXPECT_EQ(shadow->color.a, 0.5f);
    EXPECT_EQ(unitObject->name(), "UnitInBattle(Clone) U_WOLF");

    // The appear event shows the shadow again.
    view->unitSpineEventHandler()->Receive("SE_Appear");
    EXPECT_FALSE(shadow->hidden);
}

TEST_F(BindingTest, ASkeletonNameTooShortForTheSuffixGivesNoTimingAndDefaultDelays) {
    // The fixture's object is swapped before anything is bound to it. The new template's skeleton
    // is called just "wolf", from which no asset name can be cut.
    field.DestroyChild(*unitObject);
    unitObject = &field.AddChild(MakeUnitTemplate("wolf"));
    auto& unit = MakeUnit();
    ASSERT_NO_THROW(Bind(unit));
    // Missing timing is no failure: the spine component is left out, both delays become 1 s and no
    // appear timer is set.
    EXPECT_FALSE(unit.hasBattleUnitPropertySpineInfo());
    EXPECT_EQ(unit.battleUnitPropertyPreAtkDelay().Value, 1.0f);
    EXPECT_EQ(unit.battleUnitPropertyPreSkillDelay().Value, 1.0f);
    EXPECT_FALSE(unit.hasBattleTimerUnitAppearDelay());
}

TEST_F(BindingTest, ACustomAttackWithoutAMotionNameStopsTheBinding) {
    auto& art = *unitObject->GetComponentInChildren<Views::UnitArtInfo>(true);
    art.attackMotionType = Views::UnitArtInfo::AttackMotionT::Custom;
    auto& unit = MakeUnit();
    // The message is compared as well as the type, since it has to name the field and the unit
    // whose data is wrong. The binding lets the exception through and does not fall back to a
    // default delay.
    try {
        Bind(unit);
        FAIL() << "no failure";
    } catch (const ZRException& e) {
        EXPECT_STREQ(e.what(), "CustomAttackMotion for wolf not defined.");
    }
}

TEST_F(BindingTest, HpBarRules) {
    struct Case {
        const char* battleName;
        bool boss;
        bool enemy;
        std::vector<std::string> expected;
    };
    // The team picks the user or the mob bar. The bar is set up hidden, except in ArenaBattle
    // where it starts shown, and a boss or the IdleBattle gets one more hide at the end.
    const Case cases[] = {
        {"TestBattle", false, false, {"hp get user", "hp init", "hp max 1200 hide"}},
        {"TestBattle", true, true, {"hp get mob", "hp init", "hp max 1200 hide", "hp hide"}},
        {"ArenaBattle", false, false, {"hp get user", "hp init", "hp max 1200 show"}},
        {"IdleBattle", false, false, {"hp get user", "hp init", "hp max 1200 hide", "hp hide"}},
    };
    for (const auto& c : cases) {
        battle.ReplaceBattleName(c.battleName);
        auto& unit = MakeUnit(c.enemy ? GameEnums::TeamType::Enemy : GameEnums::TeamType::User);
        unit.isBattleBoss(c.boss);
        // Drops what making the unit or the previous pass logged, so the bar's lines come first.
        Take();
        // The first pass creates the view and the later ones reuse it. That is why each pass ends
        // with Reset: the view must be free before SetEntity gives it the next unit.
        if (view == nullptr) Bind(unit);
        else view->SetEntity(unit);
        auto got = Take();
        // Only as many lines as expected are compared, since the binding logs more after the bar.
        // The min keeps a log that is too short at its own length, where resize alone would pad it
        // with empty lines.
        got.resize(std::min(got.size(), c.expected.size()));
        EXPECT_EQ(got, c.expected) << c.battleName << " boss " << c.boss;
        view->Reset();
    }
}

TEST_F(BindingTest, ResetLeavesNoListenerBehindAndARebindRegistersEachHandlerOnce) {
    auto& unit = MakeUnit();
    Bind(unit);
    // Listeners for events of the whole battle sit on one entity of the battle and one of its
    // manager. They outlive the unit, so a listener left there would go on calling a view that has
    // been returned.
    auto* ui = battle.battleListenerUIEntity();
    auto* mgrUI = manager.btlMgrListenerUIEntity();
    EXPECT_TRUE(ui->hasBattleViewAnyUnitBodyEffectListener());
    EXPECT_TRUE(mgrUI->hasBtlMgrAnyPausedListener());
    // Kept to compare with the count after the second binding; any handler registered twice or
    // left out changes the total.
    const auto handlersAfterFirstBind = view->unitSpineEventHandler()->TotalHandlerCount();
    EXPECT_EQ(view->unitSpineEventHandler()->HandlerCount(UnitSpineEvent::SE_Appear), 2u);  // base, sound

    view->Reset();
    // Each listener component is expected to be gone altogether, not just empty, on the battle's
    // entity, the manager's and the unit's.
    EXPECT_FALSE(ui->hasBattleActiveSkillAnyBuffDebuffInstListener());
    EXPECT_FALSE(ui->hasBattleActiveSkillAnyDotDamageListener());
    EXPECT_FALSE(ui->hasBattleActiveSkillAnyDotHealListener());
    EXPECT_FALSE(ui->hasBattleActiveSkillAnyDotRemoveBuffListener());
    EXPECT_FALSE(ui->hasBattleActiveSkillAnyDotRemoveDebuffListener());
    EXPECT_FALSE(ui->hasBattleUnitPassiveEffectAnyActiveTypeListener());
    EXPECT_FALSE(ui->hasBattleViewAnyUnitBodyEffectListener());
    EXPECT_FALSE(mgrUI->hasBtlMgrAnyPausedListener());
    EXPECT_FALSE(mgrUI->hasBtlMgrAnyUnpausedListener());
    EXPECT_FALSE(unit.hasSpeedListener());
    EXPECT_FALSE(unit.hasBattleEventAnyDamageNumListener());
    EXPECT_FALSE(unit.hasBattleUnitStatusHILLStunRemovedListener());
    EXPECT_EQ(view->unitSpineEventHandler()->TotalHandlerCount(), 0u);
    EXPECT_EQ(view->entity(), nullptr);

    auto& other = MakeUnit();
    view->SetEntity(other);
    EXPECT_EQ(view->unitSpineEventHandler()->TotalHandlerCount(), handlersAfterFirstBind);
    // A single entry after the second binding shows that the first one left nothing behind. With a
    // leftover there would be two, and each body effect would be handled twice.
    EXPECT_EQ(ui->battleViewAnyUnitBodyEffectListener().value.size(), 1u);
    EXPECT_EQ(mgrUI->btlMgrAnyPausedListener().value.size(), 3u);  // the view and its two mark components
}

TEST_F(BindingTest, ABindingInAnotherBattleListensThereAndNothingStaysOnTheOldBattle) {
    auto& unit = MakeUnit();
    Bind(unit);
    view->Reset();

    BattleContext other("OtherBattle");
    // A battle made by hand needs its entity indices, its name and its listener entity before a
    // view is bound, because the binding registers on that entity.
    RegisterBattleEntityIndices(other);
    other.SetBattleName("OtherBattle");
    other.isBattleListenerUI(true);
    auto* e = other.CreateEntity();
    e->AddId(5);
    e->AddBattleGDUnit(&gdUnit);
    e->AddBattleTeam(GameEnums::TeamType::User);
    view->SetEntity(*e);
    EXPECT_TRUE(other.battleListenerUIEntity()->hasBattleViewAnyUnitBodyEffectListener());
    EXPECT_FALSE(battle.battleListenerUIEntity()->hasBattleViewAnyUnitBodyEffectListener());
    e->Destroy();  // nobody returns the view here: its destroyed event still comes once
    // The unit is gone but the view still listens on this battle, and Reset has to find it without
    // the unit. It must also come before the end of the test, since the battle is a local and the
    // view belongs to the fixture's object.
    view->Reset();
    EXPECT_FALSE(other.battleListenerUIEntity()->hasBattleViewAnyUnitBodyEffectListener());
}

TEST_F(BindingTest, DestroyingTheEntityRaisesTheDestroyedEventOnce) {
    auto& unit = MakeUnit();
    Bind(unit);
    int raised = 0;
    // The subscriber resets the view from inside the event, while the entity is still being
    // destroyed. That must neither raise the event a second time nor leave the view holding the
    // entity.
    view->SubscribeEntityDestroyed([&](BattleUnitView& sender, const EntityDestroyedEventArgs& args) {
        ++raised;
        EXPECT_EQ(args.gameObject, unitObject);
        sender.Reset();  // the pool's return
    });
    unit.Destroy();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(view->entity(), nullptr);
}

TEST_F(BindingTest, PerEventTheBaseHandlerRunsThenTheSoundThenTheClass) {
    auto& unit = MakeUnit();
    // The subclass is set up step by step: services first, then handed to the object, then
    // Initialize, and only then the entity. The raw pointer is taken before the move because the
    // object owns the component afterwards.
    auto made = std::make_unique<SubclassView>();
    made->SetServices(&services);
    view = made.get();
    unitObject->AdoptComponent(std::move(made));
    view->Initialize("Units/wolf", "", "", {});
    view->SetEntity(unit);
    Take();
    view->unitSpineEventHandler()->Receive("SE_NormalAtkMeleeHit");
    EXPECT_THAT(Take(), ElementsAre("effect Attack/wolf_hit", "sfx snd_wolf_bite", "subclass hit"));
}

TEST_F(BindingTest, FocusEventsReachTheCamerasThroughTheZoomNames) {
    auto& unit = MakeUnit();
    Bind(unit);
    Take();
    view->unitSpineEventHandler()->Receive("SE_ZoomIN");
    view->unitSpineEventHandler()->Receive("SE_ZoomOut");
    view->unitSpineEventHandler()->Receive("SE_FocusOn");
    // Three events leave two lines: one for each of the zoom names, while SE_FocusOn adds none.
    EXPECT_THAT(Take(), ElementsAre("focus on 101", "focus off 101"));
}

TEST_F(BindingTest, PauseDarkensAndStopsTheBodyUnlessTheUnitIsNonPausable) {
    auto& unit = MakeUnit();
    Bind(unit);
    // A speed other than 1 shows that unpausing restores the speed from before the pause and does
    // not simply set it to 1.
    view->bodyAnimator()->SetSpeed(1.25f);
    view->OnBtlMgrAnyPaused(nullptr);
    EXPECT_TRUE(view->bodyDarkened());
    EXPECT_EQ(view->bodyAnimator()->speed(), 0.0f);
    view->OnBtlMgrAnyUnpaused(nullptr);
    EXPECT_FALSE(view->bodyDarkened());
    EXPECT_EQ(view->bodyAnimator()->speed(), 1.25f);

    // With this flag the view ignores the pause: no darkening, the animator keeps 1.25, battle
    // time goes on and new body effects start running. The flag is read at each call, so clearing
    // it below turns the same calls into a delta time of 0 and an effect that starts paused.
    unit.isBattleUnitNonPausable(true);
    manager.isBtlMgrPaused(true);
    view->OnBtlMgrAnyPaused(nullptr);
    EXPECT_FALSE(view->bodyDarkened());
    EXPECT_EQ(view->bodyAnimator()->speed(), 1.25f);
    EXPECT_EQ(view->GetBattleDeltaTime(), services.dt);
    Take();
    view->AddBodyEffect("e", "e", BodyEffectClearType{0}, nullptr, 1);
    EXPECT_THAT(Take(), ElementsAre("body+ e e 0 1.000000"));

    unit.isBattleUnitNonPausable(false);
    EXPECT_EQ(view->GetBattleDeltaTime(), 0.0f);
    view->AddBodyEffect("e", "e", BodyEffectClearType{0}, nullptr, 1);
    EXPECT_THAT(Take(), ElementsAre("body+ e e 0 1.000000 paused"));
}

TEST_F(BindingTest, TheViewClassComesFromTheClosedTableByViewIdThenFamily) {
    // No class is listed for the view id or the family, so the base class name comes back.
    EXPECT_EQ(UnitViewRegistry::ClassNameFor("WOLF_1", "WOLF"), "Views.Battle.BattleUnitView");
    // A name that is not in the table creates nothing, whatever it contains; it is only looked up.
    EXPECT_EQ(UnitViewRegistry::Create("Views.Battle.Units.BattleUnitView../../evil"), nullptr);
    auto base = UnitViewRegistry::Create(UnitViewRegistry::kBaseClassName);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->className(), "Views.Battle.BattleUnitView");
}

// ---- states and motions ----

using MotionTest = UnitViewFixture;

TEST_F(MotionTest, RunningFromAnAbsoluteSpeedOf1Point3) {
    auto& unit = MakeUnit();
    Bind(unit);
    struct Case {
        float speed;
        bool moving, running;
    };
    // The limit is inclusive and ignores direction: 1.3 and -1.3 both run, 1.29 only moves, and 0
    // does neither.
    for (const Case c : {Case{1.29f, true, false}, Case{-1.3f, true, true}, Case{1.3f, true, true}, Case{0.0f, false, false}}) {
        unit.ReplaceSpeed(c.speed);
        view->OnSpeed(&unit, c.speed);
        EXPECT_EQ(view->bodyAnimator()->GetBool("moving"), c.moving) << c.speed;
        EXPECT_EQ(view->bodyAnimator()->GetBool("running"), c.running) << c.speed;
    }
}

TEST_F(MotionTest, AttackAndSkillCommandsSetTheMotionParameters) {
    auto& art = *unitObject->GetComponentInChildren<Views::UnitArtInfo>(true);
    art.attackMotionType = Views::UnitArtInfo::AttackMotionT::Attack2;
    auto& unit = MakeUnit();
    Bind(unit);
    auto* animator = view->bodyAnimator();
    // Clears what the binding itself set on the animator, so the log below holds only the four
    // commands.
    animator->ClearCalls();
    view->OnBattleEventUnitAnimCommand(&unit, GameEnums::UnitAnimCommand::BeginAttack);
    view->OnBattleEventUnitAnimCommand(&unit, GameEnums::UnitAnimCommand::BeginSkill);
    // The art is read at each command, so this change after the binding already counts for the
    // next one.
    art.SkillType = Views::UnitArtInfo::AttackMotionT::Attack2;  // a skill on an attack motion
    view->OnBattleEventUnitAnimCommand(&unit, GameEnums::UnitAnimCommand::BeginSkill_2nd);
    view->OnBattleEventUnitAnimCommand(&unit, GameEnums::UnitAnimCommand::CancelAttack);
    // Attack kinds are passed counting from 0, so Attack2 sets attack_type to 1. The normal attack
    // runs at 1.25, but a skill played on the same motion runs at 1, and a skill with its own
    // motion has a trigger named after it.
    EXPECT_THAT(animator->CallLog(), ElementsAre("int attack_type 1", "trigger attack", "speed 1.25", "trigger SKILL_skill_3", "speed 1",
                                                 "int attack_type 1", "trigger attack", "speed 1", "trigger stop_attack"));
}

TEST_F(MotionTest, LeavingDisabledComesFirstAndOnlyADisablingCrowdControlStunsTheBody) {
    auto& unit = MakeUnit();
    Bind(unit);
    auto* animator = view->bodyAnimator();
    animator->ClearCalls();
    view->OnBattleUnitCombatStateTransition(&unit, Combat(UnitCombatStates::Move), Combat(UnitCombatStates::Disabled));
    EXPECT_TRUE(animator->CallLog().empty());  // disabled, but neither stunned nor held
    // The same transition is repeated with the stun answer switched on, so the different outcome
    // comes from that alone.
    services.stunned = true;
    view->OnBattleUnitCombatStateTransition(&unit, Combat(UnitCombatStates::Move), Combat(UnitCombatStates::Disabled));
    view->OnBattleUnitCombatStateTransition(&unit, Combat(UnitCombatStates::Disabled), Combat(UnitCombatStates::Move));
    // Entering stops the movement, then starts the stun at speed 1. Leaving ends the stun before
    // the movement starts again; the other way round the body would be told to move while still
    // stunned.
    EXPECT_THAT(animator->CallLog(), ElementsAre("bool moving 0", "trigger stun", "speed 1", "trigger stop_stun", "bool moving 1", "speed 0.8"));
}

TEST_F(MotionTest, TheBattleEventsReachTheBoundViewOncePerStep) {
    BattleEventSystems events(battle);
    // The systems are initialised before the event components are written, and nothing reaches the
    // view until Execute.
    events.Initialize();
    auto& unit = MakeUnit();
    Bind(unit);
    Take();
    // Two transitions are written before one Execute, and the view gets only Combat to Retreat.
    // That is why the log holds no line from the appearing.
    unit.ReplaceBattleUnitStateTransition(State(UnitStates::Init), State(UnitStates::Appear));
    unit.ReplaceBattleUnitStateTransition(State(UnitStates::Combat), State(UnitStates::Retreat));  // the last value counts
    unit.AddBattleUnitStatusStun(1.0f);
    unit.isBattleEventUnitStun(true);
    events.Execute();
    EXPECT_TRUE(view->ccEffectComp()->MarkFor(GameEnums::CCType::STUN)->activeSelf());
    EXPECT_THAT(Take(), ElementsAre("focus off 101"));
    EXPECT_TRUE(view->bodyAnimator()->IsTriggerSet("stop_attack"));
    // Taking the status off is an event of its own, delivered by the next Execute: it switches the
    // mark off and clears the body's stun effects.
    unit.RemoveBattleUnitStatusStun();
    events.Execute();
    EXPECT_FALSE(view->ccEffectComp()->MarkFor(GameEnums::CCType::STUN)->activeSelf());
    EXPECT_THAT(Take(), ElementsAre("body stun finished"));
}

TEST_F(MotionTest, OnlyTheDisablingCrowdControlsPlayTheStun) {
    // A name for the failure text, a function that puts the status on the unit, and whether the
    // body should play the stun.
    struct Case {
        const char* name;
        void (*apply)(BattleEntity&);
        bool stuns;
    };
    const Case cases[] = {
        {"hill stun", [](BattleEntity& u) { u.AddBattleUnitStatusHILLStun(1.0f, 9); }, true},
        {"grabbed", [](BattleEntity& u) { u.AddBattleUnitStatusGrabbed(9, ::Battle::Vector2{}); }, true},
        {"banish", [](BattleEntity& u) { u.AddBattleUnitStatusBanish(1.0f); }, true},
        {"sleep", [](BattleEntity& u) { u.AddBattleUnitStatusSleep(1.0f); }, true},
        {"curse", [](BattleEntity& u) { u.AddBattleUnitStatusCurse(1.0f); }, false},
    };
    for (const auto& c : cases) {
        // Each case gets a new unit because the statuses stay on the entity and would add up. The
        // view is kept and bound again.
        auto& unit = MakeUnit();
        c.apply(unit);
        if (view == nullptr) Bind(unit);
        else view->SetEntity(unit);
        view->bodyAnimator()->ClearCalls();
        view->OnBattleUnitCombatStateTransition(&unit, Combat(UnitCombatStates::Attack), Combat(UnitCombatStates::Disabled));
        // All units go to Disabled in the same way, so an empty animator log means the status was
        // not taken as a stun, as with the curse.
        EXPECT_EQ(!view->bodyAnimator()->CallLog().empty(), c.stuns) << c.name;
        view->Reset();
    }
}

TEST_F(MotionTest, TheDefaultLogicQueriesReadTheUnitsComponents) {
    SilentServices plain;
    auto& unit = MakeUnit();
    EXPECT_FALSE(plain.IsBtlUnitCCStun(unit));
    unit.AddBattleUnitStatusSleep(1.0f);
    EXPECT_TRUE(plain.IsBtlUnitCCSleep(unit));
    // Being in combat needs the combat state and HP above 0. The state alone is not enough: a
    // missing HP component and an HP of 0 both answer no.
    unit.isBattleUnitStateCombat(true);
    EXPECT_FALSE(plain.IsBtlUnitInCombat(unit));  // no HP
    unit.AddBattleCurHP(1);
    EXPECT_TRUE(plain.IsBtlUnitInCombat(unit));
    unit.ReplaceBattleCurHP(0);
    EXPECT_FALSE(plain.IsBtlUnitInCombat(unit));

    // An active-type passive effect of the unit, or of its team.
    EXPECT_FALSE(plain.HasActiveTypePassiveEffect(unit));
    // The effect sits on an entity of its own that names only the team. It counts for the unit
    // once it also has the active type component, so the owner alone still answers no.
    auto* teamInst = battle.CreateEntity();
    teamInst->AddBattleUnitPassiveEffectOwnerPartyTeam(GameEnums::TeamType::User);
    EXPECT_FALSE(plain.HasActiveTypePassiveEffect(unit));
    teamInst->AddBattleUnitPassiveEffectActiveType("PE", 1.0f, "Buff/x");
    EXPECT_TRUE(plain.HasActiveTypePassiveEffect(unit));
}

TEST_F(MotionTest, AppearWritesTheRadiusAndAnEnemyGetsTheSpawnEffect) {
    auto& enemy = MakeUnit(GameEnums::TeamType::Enemy);
    Bind(enemy);
    Take();
    // The handler is called directly with the transition from Init to Appear. It writes the radius
    // to the entity, and for an enemy it also asks for the spawn effect.
    view->OnBattleUnitStateTransition(&enemy, State(UnitStates::Init), State(UnitStates::Appear));
    EXPECT_FLOAT_EQ(enemy.battleUnitPropertyRadius().Value, 0.5f);
    EXPECT_TRUE(Contains(Take(), "effect monster_spawn_fx_01"));
}

TEST_F(MotionTest, DeathOfAMonsterBodySlidesHidesAfter1Point27AndFades) {
    // MONANIM in the prefab path marks the body as a monster's. It is set before the binding,
    // together with the other unit data.
    gdUnit.prefabPath = "Units/MONANIM/wolf";
    auto& unit = MakeUnit();
    Bind(unit);
    Take();
    view->OnBattleUnitStateTransition(&unit, State(UnitStates::Combat), State(UnitStates::Dead));
    auto log = Take();
    EXPECT_TRUE(view->bodyAnimator()->IsTriggerSet("dead"));
    EXPECT_TRUE(Contains(log, "hp unshow"));
    // The bar has to be taken away before the camera lets go of the unit.
    EXPECT_LT(IndexOf(log, "hp unshow"), IndexOf(log, "focus off 101"));
    EXPECT_EQ(view->deadDelay(), 1.27f);
    // The slide and the fade run on the tween runner, the hiding on Update, so the two clocks are
    // moved separately. After 0.2 s the body has gone from x = 2 to 2.6.
    Engine::TweenRunner::Default().Step(0.2f);
    EXPECT_NEAR(unitObject->localPosition().x, 2 + 0.6f * 1.0f, 1e-5);
    Engine::TweenRunner::Default().Step(0.1f);  // 0.27 s passed: the monster fade and death effect
    EXPECT_TRUE(Contains(Take(), "body+ death death 0 5.000000"));
    // The hide delay of 1.27 s has to last through twelve updates and end with the thirteenth. A
    // battle step of 0.1 s fits: 1.2 s have passed after twelve and 1.3 s after thirteen.
    for (int i = 0; i < 12; ++i) view->Update();
    EXPECT_TRUE(unitObject->activeSelf());
    view->Update();
    EXPECT_FALSE(unitObject->activeSelf());
    // The default runner is shared by the tests, so the rest of the fade is run out here.
    Engine::TweenRunner::Default().Step(1.0f);
}

TEST_F(MotionTest, AResetCancelsTheDelayedDeathEffectAndTheFades) {
    gdUnit.prefabPath = "Units/MONANIM/wolf";
    auto& unit = MakeUnit();
    Bind(unit);
    view->OnBattleUnitStateTransition(&unit, State(UnitStates::Combat), State(UnitStates::Dead));
    // The reset comes before the 0.27 s after which the death effect would start. The full second
    // stepped below goes past that point, so a delayed call still waiting would show up in the
    // log.
    view->Reset();
    Take();
    Engine::TweenRunner::Default().Step(1.0f);
    EXPECT_FALSE(Contains(Take(), "body+ death death 0 5.000000"));
    // The fade must not leave its mark on a view that will be used again: the body is fully opaque
    // and the hide delay is back at 0.
    EXPECT_EQ(view->skeletonAnimator()->alpha, 1.0f);
    EXPECT_EQ(view->deadDelay(), 0.0f);
}

TEST_F(MotionTest, AnAirborneMonsterNeitherSlidesNorHidesButStillFades) {
    gdUnit.prefabPath = "Units/MONANIM/wolf";
    auto& unit = MakeUnit();
    Bind(unit);
    services.airborne = true;
    view->OnBattleUnitStateTransition(&unit, State(UnitStates::Combat), State(UnitStates::Dead));
    // A delay of 0 means Update will not hide the body.
    EXPECT_EQ(view->deadDelay(), 0.0f);
    // The first step passes the 0.27 s wait that starts the fade and the second gives the fade
    // time to reach 0. The body is still at x = 2 afterwards.
    Engine::TweenRunner::Default().Step(0.3f);
    Engine::TweenRunner::Default().Step(0.5f);
    EXPECT_EQ(unitObject->localPosition().x, 2.0f);
    EXPECT_EQ(view->skeletonAnimator()->alpha, 0.0f);
}

// ---- feedback ----

using FeedbackTest = UnitViewFixture;

TEST_F(FeedbackTest, ADamageNumberIsConsumedByEveryViewAndShownByItsOwnerOnly) {
    auto& owner = MakeUnit(GameEnums::TeamType::Enemy);
    auto& other = MakeUnit();
    Bind(owner);
    // The fixture's pointer refers to the owner's view. The second view is built by hand on its
    // own object with the same services, so both write to one log.
    BattleUnitView* ownerView = view;
    auto& secondObject = field.AddChild(MakeUnitTemplate());
    auto made = UnitViewRegistry::Create(UnitViewRegistry::kBaseClassName);
    made->SetServices(&services);
    BattleUnitView* otherView = made.get();
    secondObject.AdoptComponent(std::move(made));
    otherView->Initialize("Units/wolf", "", "", {});
    otherView->SetEntity(other);
    Take();

    BattleEventSystems events(battle);
    events.Initialize();
    auto* number = battle.CreateEntity();
    // The number names its unit by id, and both views are told about it. One set of four lines in
    // the log shows that the other view drew nothing, while the number is marked destroyed either
    // way.
    number->AddBattleEventDamageNum(owner.id().Value, false, "1234", true);
    events.Execute();
    EXPECT_TRUE(number->isBattleDestroyed());
    EXPECT_THAT(Take(), ElementsAre("effect BattleText/damage_num on canvas", "number 1234", "popup 0.200000 0.600000 2.500000", "colour"));
    ASSERT_EQ(services.effects.childCount(), 1u);
    const auto& shown = *services.effects.child(0);
    // The expected height is 1 + 0.4 + 0.4 = 1.8, the object's y plus the box centre plus half the
    // box height. The random scatter of a quarter of 0.4 allows 1.7 to 1.9.
    EXPECT_NEAR(shown.localPosition().y, 1 + 0.4f + 0.4f, 0.1f + 1e-5f);  // the box top, within a quarter extent

    // With battle effects off nothing shows, and the number is still consumed.
    services.showEffects = false;
    auto* hidden = battle.CreateEntity();
    hidden->AddBattleEventDamageNum(owner.id().Value, true, "5", false);
    events.Execute();
    EXPECT_TRUE(hidden->isBattleDestroyed());
    EXPECT_TRUE(Take().empty());
    // Both views give up their listeners before the local event systems go out of scope.
    otherView->Reset();
    ownerView->Reset();
}

TEST_F(FeedbackTest, AFrontHitLandsOnTheFacingSideAndABreakawayUnitShowsNone) {
    auto& unit = MakeUnit();
    Bind(unit);
    // The box centre in the field is (2, 1.4); its half width 0.5.
    for (const auto dir : {GameEnums::DirX::Left, GameEnums::DirX::Right}) {
        unitObject->GetComponent<FakeFaceDir>()->dir = dir;
        // The position is scattered at random, so each facing is tried twenty times and every
        // request is checked against the limits.
        for (int i = 0; i < 20; ++i) view->OnBattleEventUnitHitEffect(&unit, false, true, ::Battle::UnitHitEffectType::Front, "Attack/hit");
    }
    ASSERT_EQ(services.requests.size(), 40u);
    for (std::size_t i = 0; i < services.requests.size(); ++i) {
        const auto& r = services.requests[i];
        // The first twenty requests face left and the rest right. Multiplying the distance from
        // the centre by this sign lets both sides share one range: 0.9 to 1.1 of the half width,
        // or 0.45 to 0.55.
        const float side = i < 20 ? -1.0f : 1.0f;
        EXPECT_GE((r.localPosition.x - 2) * side, 0.9f * 0.5f - 1e-5f);
        EXPECT_LE((r.localPosition.x - 2) * side, 1.1f * 0.5f + 1e-5f);
        EXPECT_LE(std::abs(r.localPosition.y - 1.4f), 0.2f * 0.4f + 1e-5f);
        // The effect belongs to the field, not to the unit, so it stays where the hit landed and
        // its position is in field coordinates.
        EXPECT_EQ(r.parent, &field);
    }
    // Breakaway suppresses the request completely, so the count stays at 40.
    unit.AddBattleUnitStatusBreakaway(1.0f);
    view->OnBattleEventUnitHitEffect(&unit, false, true, ::Battle::UnitHitEffectType::Front, "Attack/hit");
    EXPECT_EQ(services.requests.size(), 40u);
}

TEST_F(FeedbackTest, GlowPushesTheBodyAwayFromItsFacingUnlessDarkened) {
    auto& unit = MakeUnit();
    Bind(unit);
    // The push goes against the facing: +0.15 while the unit faces left, -0.15 once it faces
    // right. After 0.12 s the body is back at 0 and the push tween has been let go.
    view->OnBattleEventGlow(&unit, ::Battle::Event::GlowColor::FireRed, false);
    EXPECT_EQ(view->bodyBase()->localPosition().x, 0.15f);
    EXPECT_TRUE(view->tintShader()->AnyChannelRunning());
    Engine::TweenRunner::Default().Step(0.12f);
    EXPECT_EQ(view->bodyBase()->localPosition().x, 0.0f);
    EXPECT_EQ(view->hitPush(), nullptr);

    unitObject->GetComponent<FakeFaceDir>()->dir = GameEnums::DirX::Right;
    view->OnBattleEventGlow(&unit, ::Battle::Event::GlowColor::Default, true);
    EXPECT_EQ(view->bodyBase()->localPosition().x, -0.15f);
    // Lets the second push finish, so that the 0 checked for the darkened body cannot be mixed up
    // with an offset still running back.
    Engine::TweenRunner::Default().Step(1.0f);

    view->SetBodyDarken(true);
    view->OnBattleEventGlow(&unit, ::Battle::Event::GlowColor::Default, true);
    EXPECT_EQ(view->bodyBase()->localPosition().x, 0.0f);
}

TEST_F(FeedbackTest, TextsFollowTheTeamAndTheIdleBattleRules) {
    battle.ReplaceBattleName("IdleBattle");
    auto& enemy = MakeUnit(GameEnums::TeamType::Enemy);
    Bind(enemy);
    Take();
    // Of these three calls only the immunity text shows, because the IdleBattle leaves out dodge
    // and miss. In TestBattle the same dodge does show, and the enemy team picks the Enemy folder.
    view->OnBattleEventUnitDodge(&enemy);
    view->OnBattleEventUnitMiss(&enemy);
    view->OnBattleEventUnitImmuneCC(&enemy, GameEnums::CCType::STUN);
    EXPECT_THAT(Take(), ElementsAre("effect BattleText/Enemy/ImmuneCC_STUN on canvas"));
    view->Reset();
    battle.ReplaceBattleName("TestBattle");
    view->SetEntity(enemy);
    Take();
    view->OnBattleEventUnitDodge(&enemy);
    EXPECT_THAT(Take(), ElementsAre("effect BattleText/Enemy/Dodge on canvas"));
}

TEST_F(FeedbackTest, DispelAndRecoveryAreOneShotAndRejectUnknownKinds) {
    auto& unit = MakeUnit();
    Bind(unit);
    // Puts a buff mark on first, so the check below can see that the dispel takes it off.
    view->buffDebuffEffectComp()->ShowBuffEff(3);
    unit.AddBattleViewDispelHappened(GameEnums::DispelType::DISPEL_ONE);
    Take();
    view->OnBattleViewDispelHappened(&unit, GameEnums::DispelType::DISPEL_ONE);
    EXPECT_THAT(Take(), ElementsAre("body+ BE/DISPEL_ONE BE/DISPEL_ONE 0 5.000000"));
    // The handler removes the component it was called for, so one dispel is shown once. A later
    // one has to write the component again.
    EXPECT_FALSE(unit.hasBattleViewDispelHappened());
    EXPECT_FALSE(view->buffDebuffEffectComp()->BuffShown());
    // A kind that is not in the table throws instead of building an effect name from it.
    EXPECT_THROW(view->OnBattleViewDispelHappened(&unit, static_cast<GameEnums::DispelType>(7)), std::out_of_range);
    view->OnBattleViewRecoveryHappened(&unit, GameEnums::RecoveryType::RECOVERY_ONE);
    // The name comes from a table and not from the enum's spelling: RECOVERY_ONE plays
    // BE/RECOVERY_1.
    EXPECT_THAT(Take(), ElementsAre("body+ BE/RECOVERY_1 BE/RECOVERY_1 0 5.000000"));

    // Not valid: nothing shows and the component stays.
    battle.isReadyToDeactivate(true);
    unit.ReplaceBattleViewDispelHappened(GameEnums::DispelType::DISPEL_ALL);
    view->OnBattleViewDispelHappened(&unit, GameEnums::DispelType::DISPEL_ALL);
    EXPECT_TRUE(unit.hasBattleViewDispelHappened());
    EXPECT_TRUE(Take().empty());
    battle.isReadyToDeactivate(false);
}

TEST_F(FeedbackTest, SynergyEffectsCycleEveryTwoSecondsOfBattleTime) {
    services.synergy = {"Buff/syn_a", "Buff/syn_b"};
    auto& unit = MakeUnit();
    unit.AddBattleUnitWorldEid(7);
    Bind(unit);
    Take();
    view->OnBattleUnitStateAppear(unit);
    // The first effect plays when the unit appears, at 0 s. With a step of 1 s the four updates
    // end at 1, 2, 3 and 4 s, so the second effect plays at 2 s and the first comes round again at
    // 4 s.
    services.dt = 1.0f;
    view->Update();
    view->Update();
    view->Update();
    view->Update();
    EXPECT_THAT(Take(), ElementsAre("body+ Buff/syn_a Buff/syn_a 0 2.000000", "body+ Buff/syn_b Buff/syn_b 0 2.000000",
                                    "body+ Buff/syn_a Buff/syn_a 0 2.000000"));
}

TEST_F(FeedbackTest, TheSkillTriggerGlowsTheHaloAndScalesItUpAndBack) {
    auto& unit = MakeUnit();
    Bind(unit);
    Take();
    view->unitSpineEventHandler()->Receive("SE_SkillTrigger");
    EXPECT_TRUE(Contains(Take(), "hp icon disappear"));
    auto& halo = *view->bodyHalo()->GetComponent<Engine::LocalTransform>();
    // The halo has grown to 1.5 after 0.1 s and is back at 1 after another 1.2 s. By then the glow
    // timer has to be gone as well.
    Engine::TweenRunner::Default().Step(0.1f);
    EXPECT_FLOAT_EQ(halo.localScale.x, 1.5f);
    Engine::TweenRunner::Default().Step(1.2f);
    EXPECT_FLOAT_EQ(halo.localScale.x, 1.0f);
    EXPECT_EQ(view->glowSkillTimer(), nullptr);
}

// ---- marks ----

using MarksTest = UnitViewFixture;

TEST_F(MarksTest, StunInIdleBattleShowsNoMarkButItsEndStillClearsTheStunEffects) {
    battle.ReplaceBattleName("IdleBattle");
    auto& unit = MakeUnit();
    Bind(unit);
    // The two kinds of stun have separate marks, and the IdleBattle holds back only the plain one;
    // the hill stun's mark still shows.
    auto* stun = view->ccEffectComp()->MarkFor(GameEnums::CCType::STUN);
    auto* hill = view->ccEffectComp()->MarkFor(GameEnums::CCType::HILL_STUN);
    view->OnBattleEventUnitStun(&unit);
    EXPECT_FALSE(stun->activeSelf());
    Take();
    view->OnBattleUnitStatusStunRemoved(&unit);
    EXPECT_THAT(Take(), ElementsAre("body stun finished"));
    view->OnBattleEventUnitHILLStun(&unit);
    EXPECT_TRUE(hill->activeSelf());
    // A grabbed unit has no mark. Asking for one throws instead of doing nothing, so an event
    // wired to the wrong kind is noticed.
    EXPECT_THROW(view->ccEffectComp()->ToggleEff(GameEnums::CCType::GRABBED, true), std::out_of_range);
}

TEST_F(MarksTest, CrowdControlMarksPauseOnlyWhatTheStunMarkRanAtBinding) {
    auto& stunMark = *FindChild(*unitObject, "stun");
    auto& particles = stunMark.AddComponent<Engine::ParticleEffect>();
    // The particles are already playing before the binding, so the mark being switched off is the
    // only reason they are not listed for pausing.
    particles.Play();
    auto& unit = MakeUnit();
    Bind(unit);  // the stun mark is off: nothing of it is listed
    view->ccEffectComp()->ToggleEff(GameEnums::CCType::STUN, true);
    view->ccEffectComp()->OnBtlMgrAnyPaused(nullptr);
    EXPECT_FALSE(particles.isPaused());
    view->Reset();
    EXPECT_FALSE(stunMark.activeSelf());  // marks are off after a reset
}

TEST_F(MarksTest, ShrinkAndEnlargeKeepTheScaleOfTheStateStillOnAndAMissingRateKeepsTheSize) {
    auto& unit = MakeUnit();
    Bind(unit);
    auto scale = [&] { return unitObject->GetComponent<Engine::LocalTransform>()->localScale.x; };
    // The status component is written first, then the handler is called, as the handlers for a
    // removed status look at which one is still on the unit.
    unit.AddBattleUnitStatusShrink(5.0f);
    view->OnBattleEventUnitShrink(&unit);
    EXPECT_FLOAT_EQ(scale(), 0.7f);
    unit.AddBattleUnitStatusEnlarge(5.0f);
    view->OnBattleEventUnitEnlarge(&unit);
    // The scale is set, not multiplied onto the shrink. That is why it stays 1.4 when the shrink
    // ends, and goes back to 1 only with the enlarge.
    EXPECT_FLOAT_EQ(scale(), 1.4f);
    unit.RemoveBattleUnitStatusShrink();
    view->OnBattleUnitStatusShrinkRemoved(&unit);
    EXPECT_FLOAT_EQ(scale(), 1.4f);  // still enlarged
    unit.RemoveBattleUnitStatusEnlarge();
    view->OnBattleUnitStatusEnlargeRemoved(&unit);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    view->Reset();
    // Without the rate the shrink must leave the size at 1; taking a missing rate as 0 would make
    // the unit vanish.
    services.constants.clear();
    view->SetEntity(unit);
    view->OnBattleEventUnitShrink(&unit);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(MarksTest, TheLastDebuffInstanceHidesTheDebuffMarkAndAnActivePassiveKeepsTheBuffMark) {
    auto& unit = MakeUnit();
    Bind(unit);
    battle.SetBattleLogicService(nullptr);
    // Creates the instance entity and then calls the handler with the same values. Both are
    // needed: the handler shows the mark, and the entity is what the mark later checks when an
    // instance ends.
    auto makeInst = [&](GameEnums::ActiveSkillEffectType type, const char* prefab, float duration) {
        auto* inst = battle.CreateEntity();
        inst->AddBattleActiveSkillBuffDebuffInst(unit.id().Value, "E", type, GameEnums::StatTypeEnum{}, GameEnums::StatApplyTypeEnum{}, duration, 1.0f,
                                                 false, prefab);
        view->OnBattleActiveSkillAnyBuffDebuffInst(inst, unit.id().Value, "E", type, GameEnums::StatTypeEnum{}, GameEnums::StatApplyTypeEnum{},
                                                   duration, 1.0f, false, prefab);
        return inst;
    };
    auto* marks = view->buffDebuffEffectComp();
    Take();
    auto* d1 = makeInst(GameEnums::ActiveSkillEffectType::DEBUFF, "Debuff/slow", 3);
    auto* d2 = makeInst(GameEnums::ActiveSkillEffectType::DEBUFF, "Debuff/weak", 5);
    // There is one debuff effect at a time. The second instance first takes "slow" off the body
    // and then puts "weak" on, and its 5 s become the mark's duration.
    EXPECT_THAT(Take(), ElementsAre("body+ Debuff/slow Debuff/slow 0 3.000000", "body- Debuff/slow", "body+ Debuff/weak Debuff/weak 0 5.000000"));
    EXPECT_EQ(marks->debuffDuration(), 5.0f);
    d1->isBattleDestroyed(true);
    d1->Destroy();
    // The mark stays because d2 is still on the unit, even though the instance that first showed
    // it has gone.
    EXPECT_TRUE(marks->DebuffShown());
    d2->isBattleDestroyed(true);
    d2->Destroy();
    EXPECT_FALSE(marks->DebuffShown());

    auto* b = makeInst(GameEnums::ActiveSkillEffectType::BUFF, "Buff/buff_attack", 2);
    EXPECT_TRUE(Contains(Take(), "sfx BUFF_ATK"));
    // The last buff instance ends here, but the active passive effect alone is enough to keep the
    // mark.
    services.activePassive = true;
    b->isBattleDestroyed(true);
    b->Destroy();
    EXPECT_TRUE(marks->BuffShown());

    // Durations count in battle time and stand still while paused.
    manager.isBtlMgrPaused(true);
    // One step of 5 s is longer than the buff's 2 s. While paused the update must not count it,
    // and the same update after the pause is enough to hide the mark, passive effect or not.
    services.dt = 5.0f;
    marks->Update();
    EXPECT_TRUE(marks->BuffShown());
    manager.isBtlMgrPaused(false);
    marks->Update();
    EXPECT_FALSE(marks->BuffShown());
}

}  // namespace
}  // namespace ViewsTest

namespace ViewsTest {
namespace {

// The services that draw nothing: only data, the battle manager and the constants.
struct HeadlessServices : SilentServices {
    // Set by RunAndTrace for the length of one run and null outside it.
    BattleManagerContext* btlMgr = nullptr;
    // Both runs read the same fixture assets, so a difference between them cannot come from the
    // data.
    Meta::IEngineAssetService* Assets() const override { return &SharedFixtureAssets(); }
    BattleManagerContext* BattleManagerFor(const std::string&) const override { return btlMgr; }
    // The shrink rate has to match the one given to the recording services, or the two runs would
    // start from different constants. Other keys read as 0.
    float GetConstant(const std::string& key) const override { return key == "CC_SHRINK_SCALE_RATE" ? 0.7f : 0.0f; }
};

// What a bound view leaves in the battle after a fixed run of events: the values the logic
// reads and the event entities it consumed.
std::vector<std::string> RunAndTrace(UnitViewServices& services, BattleManagerContext*& btlMgrSlot) {
    BattleContext battle("TraceBattle");
    BattleManagerContext manager("TraceBattle");
    RegisterBattleEntityIndices(battle);
    battle.SetBattleName("TraceBattle");
    battle.isBattleListenerUI(true);
    manager.isBtlMgrListenerUI(true);
    btlMgrSlot = &manager;
    BattleEventSystems events(battle);
    events.Initialize();

    GameData::JsonObject::Unit gdUnit;
    gdUnit.id = "U_WOLF";
    gdUnit.family = "WOLF";
    gdUnit.prefabPath = "Units/wolf";
    gdUnit.appearMotion = true;
    // Declared after the battle and the manager, so it is destroyed before them. It owns the unit
    // object, which owns the view, and so the view never outlives the battle it was bound to.
    Engine::SceneObject field("field");
    auto& object = field.AddChild(MakeUnitTemplate());
    auto made = UnitViewRegistry::Create(UnitViewRegistry::kBaseClassName);
    made->SetServices(&services);
    auto* view = made.get();
    object.AdoptComponent(std::move(made));
    view->Initialize("Units/wolf", "", "", {});

    auto* unit = battle.CreateEntity();
    unit->AddId(1);
    unit->AddBattleGDUnit(&gdUnit);
    unit->AddBattleTeam(GameEnums::TeamType::Enemy);
    unit->AddBattleFaceDir(GameEnums::DirX::Left);
    view->SetEntity(*unit);

    // The transition, the damage number, the body effect and the dispel are all written before one
    // Execute, so both kinds of services see the same events in the same step.
    unit->ReplaceBattleUnitStateTransition(static_cast<GameEnums::UnitState>(UnitStates::Init), static_cast<GameEnums::UnitState>(UnitStates::Appear));
    auto* number = battle.CreateEntity();
    number->AddBattleEventDamageNum(1, false, "10", false);
    auto* bodyEffect = battle.CreateEntity();
    bodyEffect->AddBattleViewUnitBodyEffect(1, "E", "E", BodyEffectClearType{0}, 1.0f);
    unit->AddBattleViewDispelHappened(GameEnums::DispelType::DISPEL_ALL);
    events.Execute();

    // The values are turned into text while the view is still bound, because the reset takes
    // things off the entity and the entity dies with this function. A radius that was never
    // written shows as -1 and so cannot pass for a real one.
    std::vector<std::string> trace = {
        "preAtk " + std::to_string(unit->battleUnitPropertyPreAtkDelay().Value),
        "preSkill " + std::to_string(unit->battleUnitPropertyPreSkillDelay().Value) + " " +
            std::to_string(unit->battleUnitPropertyPreSkillDelay().OptionalValue),
        "appear " + std::to_string(unit->battleTimerUnitAppearDelay().Value),
        "radius " + std::to_string(unit->hasBattleUnitPropertyRadius() ? unit->battleUnitPropertyRadius().Value : -1.0f),
        std::string("number consumed ") + (number->isBattleDestroyed() ? "yes" : "no"),
        std::string("body effect consumed ") + (bodyEffect->isBattleDestroyed() ? "yes" : "no"),
        std::string("dispel left ") + (unit->hasBattleViewDispelHappened() ? "yes" : "no"),
    };
    view->Reset();
    // The manager is a local, so the caller's services must not keep its address after the return.
    btlMgrSlot = nullptr;
    return trace;
}

TEST(UnitViewParityTest, DrawingOrNotTheViewsLeaveTheSameValuesInTheBattle) {
    std::vector<std::string> trace;
    // The log points at a local vector, so it is set back to null before the second run.
    gLog = &trace;  // the recording services write their calls here
    FakeServices recording;
    recording.assets = &SharedFixtureAssets();
    recording.constants = {{"CC_SHRINK_SCALE_RATE", 0.7f}};
    const auto drawn = RunAndTrace(recording, recording.btlMgr);
    gLog = nullptr;
    // Shows that the first run really went through the drawing calls; without them the comparison
    // would be of two silent runs.
    EXPECT_FALSE(trace.empty());

    HeadlessServices headless;
    const auto notDrawn = RunAndTrace(headless, headless.btlMgr);
    // Drawing must not change what the battle logic reads, so both runs have to agree on every
    // value. The fixed list below also rules out that both are wrong in the same way.
    EXPECT_EQ(drawn, notDrawn);
    EXPECT_THAT(notDrawn, ElementsAre("preAtk 0.500000", "preSkill 1.500000 0.000000", "appear 1.000000", "radius 0.500000",
                                      "number consumed yes", "body effect consumed yes", "dispel left no"));
}

}  // namespace
}  // namespace ViewsTest
