// The unit card's battle covers over the client's contexts of a battle: the HP gauge's low colour boundary,
// the death cover, the join-cooldown mask with its glow, a forced full mask, and the skill
// gauge and skill icon frame counting down, getting ready and emptying for a dead bench unit.
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleEventSystems.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEventSystems.h"
#include "game/ui/cards/BattleCovers.h"
#include "game/ui/cards/CardRig.h"
#include "platform/engine/ParamAnimator.h"

namespace {

using namespace UI::UnitCard;

// The covers over the client's own contexts of the test battle, as the interface assembly's card
// environment finds them by name; the battle's events are delivered by the test.
struct CoversTest : CardsTest::CardRig {
    void SetUp() override {
        CardRig::SetUp();
        if (HasFatalFailure()) return;
        battle = rig.contexts.battle("TestBattle");
        manager = rig.contexts.battleManager("TestBattle");
        ASSERT_EQ(UI::CardEnv::Of(&ui->Services()).battle("TestBattle"), battle)
            << "the cards do not reach the client's battle";
        ASSERT_EQ(UI::CardEnv::Of(&ui->Services()).battleManager("TestBattle"), manager);
        battle->isBattleListenerUI(true);
        manager->isBtlMgrListenerUI(true);
        battleEvents = std::make_unique<BattleEventSystems>(*battle);
        managerEvents = std::make_unique<BattleManagerEventSystems>(*manager);
        battleEvents->Initialize();
        managerEvents->Initialize();
        unit = &MakeUnit("KNIGHT_R1");
        deck = battle->CreateEntity();
        deck->AddBattleDeckUnit(unit->id().Value);
        deck->AddBattleDeckUnitHP(100);
        deck->AddBattleDeckUnitMaxHP(100);
        deck->AddBattleDeckMaxJoinCooltime(4.0f);
        holder = &canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Covers"));
    }
    void TearDown() override {
        // The covers leave the battle's listener entity before the battle's events go.
        if (holder) canvasRoot->DestroyChild(*holder);
        holder = nullptr;
        CardRig::TearDown();
        battleEvents.reset();
        managerEvents.reset();
    }
    Engine::SceneObject& Child(const char* name, bool withImage = false) {
        Engine::SceneObject& c = holder->AddChild(std::make_unique<Engine::SceneObject>(name));
        if (withImage) c.AddComponent<Engine::Image>();
        return c;
    }
    // The battle's and its manager's events go out to their listeners.
    void BattleFrame() { battleEvents->Execute(), managerEvents->Execute(); }
    BattleContext* battle = nullptr;
    BattleManagerContext* manager = nullptr;
    std::unique_ptr<BattleEventSystems> battleEvents;
    std::unique_ptr<BattleManagerEventSystems> managerEvents;
    WorldEntity* unit = nullptr;
    BattleEntity* deck = nullptr;
    Engine::SceneObject* holder = nullptr;
};

TEST_F(CoversTest, HPGaugeAndDeathCover) {
    Engine::SceneObject& bar = Child("Bar", true);
    auto& gauge = holder->AddComponent<HPGauge>();
    gauge.gaugeBar = {"Bar", true};
    gauge.useLowColor = true;
    gauge.SetBattleName("TestBattle");
    Engine::SceneObject& deathObject = Child("Death");
    Engine::SceneObject& panel = deathObject.AddChild(std::make_unique<Engine::SceneObject>("Inner")).AddChild(
        std::make_unique<Engine::SceneObject>("Panel"));
    auto& death = deathObject.AddComponent<DeadCover>();
    death.SetBattleName("TestBattle");
    gauge.OnSetUnitEntityEvent(unit);
    death.OnSetUnitEntityEvent(unit);
    auto* img = bar.GetComponent<Engine::Image>();
    EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);
    EXPECT_FALSE(panel.activeSelf());

    struct Row {
        std::int64_t hp;
        bool low, dead;
    } rows[] = {{31, false, false}, {30, true, false}, {1, true, false}, {0, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hp);
        deck->ReplaceBattleDeckUnitHP(r.hp);
        BattleFrame();
        EXPECT_FLOAT_EQ(img->fillAmount, static_cast<float>(r.hp) / 100.0f);
        EXPECT_EQ(img->color, r.low ? gauge.lowHPColor : gauge.normalHPColor);
        EXPECT_EQ(panel.activeSelf(), r.dead);
    }
    // Another deck unit changes nothing; a maximum of 0 empties the gauge instead of dividing.
    BattleEntity* other = battle->CreateEntity();
    other->AddBattleDeckUnit(unit->id().Value + 100);
    other->AddBattleDeckUnitHP(100);
    BattleFrame();
    EXPECT_TRUE(panel.activeSelf());
    deck->ReplaceBattleDeckUnitMaxHP(0);
    BattleFrame();
    EXPECT_FLOAT_EQ(img->fillAmount, 0.0f);
    // Unbinding: the death panel goes off and no more changes arrive.
    death.OnSetUnitEntityEvent(nullptr);
    gauge.OnSetUnitEntityEvent(nullptr);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(battle->battleListenerUIEntity()->hasBattleDeckAnyUnitHPListener());
}

TEST_F(CoversTest, JoinCooldownShrinksAndGlowsOnce) {
    Engine::SceneObject& mask = Child("Mask");
    Engine::SceneObject& maskImage = Child("MaskImage", true);
    Engine::SceneObject& glow = Child("Glow");
    glow.SetActive(false);
    Engine::SceneObject& glowAnim = Child("GlowAnim");
    auto& animator = glowAnim.AddComponent<Engine::ParamAnimator>();
    auto& cover = holder->AddComponent<JoinCooltimeCover>();
    cover.MaskPanel = {"Mask", true};
    cover.MaskImage = {"MaskImage", true};
    cover.GlowEffect = {"Glow", true};
    cover.GlowAnimator = {"GlowAnim", true};
    cover.SetBattleName("TestBattle");
    deck->AddBattleDeckTimerJoinCooltime(2.0f);
    cover.SetUnitEntity(unit);
    EXPECT_FLOAT_EQ(maskImage.GetComponent<Engine::Image>()->fillAmount, 0.5f);
    EXPECT_TRUE(mask.activeSelf());
    EXPECT_FALSE(cover.IsJoinAvail());
    deck->ReplaceBattleDeckTimerJoinCooltime(0.0f);
    BattleFrame();
    EXPECT_FLOAT_EQ(maskImage.GetComponent<Engine::Image>()->fillAmount, 0.0f);
    EXPECT_FALSE(mask.activeSelf());
    EXPECT_TRUE(cover.IsJoinAvail());
    EXPECT_TRUE(glow.activeSelf());
    deck->ReplaceBattleDeckTimerJoinCooltime(0.0f);
    BattleFrame();
    int glows = 0;
    for (const auto& call : animator.calls()) glows += call.kind == Engine::ParamAnimator::Call::Kind::Trigger && call.name == "glow";
    EXPECT_EQ(glows, 1) << "the glow fires once";
    cover.OnGlowAnimationFinishedEvent();
    EXPECT_FALSE(glow.activeSelf());

    // Forced: a full mask and the full cooldown, no refresh until the next change.
    cover.ForceSetMaxJoinCooltime();
    cover.SetUnitEntity(unit);
    EXPECT_FLOAT_EQ(maskImage.GetComponent<Engine::Image>()->fillAmount, 1.0f);
    EXPECT_FALSE(cover.IsJoinAvail());
    EXPECT_TRUE(mask.activeSelf());
    deck->ReplaceBattleDeckTimerJoinCooltime(1.0f);
    BattleFrame();
    EXPECT_FLOAT_EQ(maskImage.GetComponent<Engine::Image>()->fillAmount, 0.25f);
}

TEST_F(CoversTest, SkillCooldownOnTheBench) {
    Child("SkillBar", true);
    Engine::SceneObject& frameObject = Child("Frame");
    Engine::SceneObject& effect = frameObject.AddChild(std::make_unique<Engine::SceneObject>("Effect"));
    effect.SetActive(false);
    auto& highlight = frameObject.AddChild(std::make_unique<Engine::SceneObject>("Highlight")).AddComponent<Engine::ParamAnimator>();
    auto& frame = frameObject.AddComponent<SkillIconFrame>();
    frame.Effect = {"Effect", true};
    auto& gauge = holder->AddComponent<SkillGauge>();
    gauge.gaugeBar = {"SkillBar", true};
    Step();  // their start, before any unit
    WorldEntity& stat = MakeEntity();
    stat.AddWorldUIStatCooltime(10.0f);
    deck->isBattleDeckOutField(true);
    deck->AddBattleDeckTimerSkillCooltime(6.0f);
    for (SkillCooltimeCover* c : {static_cast<SkillCooltimeCover*>(&gauge), static_cast<SkillCooltimeCover*>(&frame)}) {
        c->SetBattleName("TestBattle");
        c->OnSetUnitEntityEvent(unit);
        c->OnSetUIStatEntityEvent(&stat);
    }
    EXPECT_FLOAT_EQ(gauge.Rate(), 0.4f);  // (10 - 6) / 10
    EXPECT_EQ(frame.State(), 0);
    deck->ReplaceBattleDeckTimerSkillCooltime(0.0f);
    BattleFrame();
    EXPECT_FLOAT_EQ(gauge.Rate(), 1.0f);
    EXPECT_TRUE(effect.activeSelf()) << "ready after counting down";
    EXPECT_EQ(frame.State(), 1);
    EXPECT_TRUE(highlight.IsTriggerSet("Play"));
    EXPECT_TRUE(highlight.GetBool("IsBenchMember"));
    // Hidden and shown again, the highlight gets its state's trigger again (its animator starts
    // over when it comes back).
    const auto showAgain = [&](const char* trigger) {
        highlight.ResetTrigger(trigger);
        frameObject.SetActive(false);
        EXPECT_FALSE(highlight.IsTriggerSet(trigger));
        frameObject.SetActive(true);
        EXPECT_TRUE(highlight.IsTriggerSet(trigger)) << trigger;
    };
    showAgain("Play");
    deck->ReplaceBattleDeckTimerSkillCooltime(3.0f);
    BattleFrame();
    EXPECT_EQ(frame.State(), 0);
    EXPECT_TRUE(highlight.IsTriggerSet("Stop"));
    showAgain("Stop");
    EXPECT_FLOAT_EQ(gauge.Rate(), 0.7f);
    // A dead bench unit's timer change empties the gauge.
    deck->ReplaceBattleDeckUnitHP(0);
    deck->ReplaceBattleDeckTimerSkillCooltime(2.0f);
    BattleFrame();
    EXPECT_FLOAT_EQ(gauge.Rate(), 0.0f);
    EXPECT_EQ(frame.State(), 0);
}

}  // namespace
