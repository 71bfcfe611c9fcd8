// The member state strip follows its hero's deck HP in one battle; the result animators play
// their triggers, raise the reward-orb event and lay out reward cards; edition titles.
#include "game/ui/party/boards/MemberState.h"

#include <gtest/gtest.h>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleEventSystems.h"
#include "game/base/types/Valu.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/ui/party/boards/BoardsFixture.h"
#include "platform/engine/ParamAnimator.h"

namespace {

using namespace BoardsTest;
using UI::Party::MemberStatePanel;

// A gauge or cover that records what it follows.
struct RecordingPart final : Engine::Behaviour, UI::Party::IMemberStatePart {
    std::string battle;
    WorldEntity* unit = nullptr;
    // A non-null marker that is compared but never dereferenced. It tells a part that was given
    // null from one that was never called.
    WorldEntity* stat = reinterpret_cast<WorldEntity*>(1);  // untouched
    void SetBattleName(const std::string& name) override { battle = name; }
    void SetUnitEntity(WorldEntity* e) override { unit = e; }
    void SetUIStatEntity(WorldEntity* e) override { stat = e; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RecordingPart>(*this); }
};

// One battle with a deck entity per hero, and one panel whose parts record what they are handed.
// The tests change deck HP through SetHP and read the outcome through Alive or the recorded parts.
class PanelScreen : public BoardsHub {
protected:
    void SetUp() override {
        BoardsHub::SetUp();
        if (HasFatalFailure()) return;
        Heroes({{"K0", {"ROYAL"}, "KNIGHT"}, {"K1", {"ROYAL"}, "KNIGHT"}}, {});
        RegisterBattleEntityIndices(battle);
        // Provides the listener entity on which the tests later look for the panel's HP listener.
        battle.isBattleListenerUI(true);
        // The member panels read the battle by name, as the assembly's lookup gives it.
        UI::Party::SetBattleLookup([this](const std::string& name) { return name == "MainBattle" ? &battle : nullptr; });
        // Made in the order of the heroes, so decks[i] belongs to units[i]. The World id is what
        // ties a deck entity to its hero.
        for (WorldEntity* u : units) {
            BattleEntity* deck = battle.CreateEntity();
            deck->AddBattleDeckUnit(u->id().Value);
            deck->AddBattleDeckUnitHP(100);
            decks.push_back(deck);
        }
        Engine::SceneObject& root = Box(*canvas, "MemberStatePanel", 0, 0);
        panel = &root.AddComponent<MemberStatePanel>();
        // Creates a child for the panel and points the reference at it by name. Optional ones get
        // no RecordingPart and so no entry in parts; only their visibility can be checked.
        auto part = [&](const char* name, Engine::ObjectRef& ref, bool optional = false) {
            Engine::SceneObject& o = Box(root, name, 0, 0);
            if (!optional) parts[name] = &o.AddComponent<RecordingPart>();
            ref = {name, true};
        };
        part("HPGaugePanel", panel->HPGaugePanel, true);
        part("HPGauge", panel->HPGauge);
        part("SkillGaugePanel", panel->SkillGaugePanel, true);
        part("DeadCover", panel->DeadCover);
        part("SkillIconFrame", panel->SkillIconFrame);
        part("JoinCooltimeCover", panel->JoinCooltimeCover);  // no skill gauge: it is optional
        // Comes after the references are filled in, because Init hands the battle name on to the
        // parts.
        panel->Init("MainBattle", "Default");
    }
    void TearDown() override {
        // The panel leaves the battle's listeners before the battle goes.
        BoardsHub::TearDown();
    }
    // Replaces the HP and then runs the event systems, so listeners have been told by the time
    // this returns.
    void SetHP(int hero, int64_t hp) {
        decks[static_cast<std::size_t>(hero)]->ReplaceBattleDeckUnitHP(hp);
        battleEvents.Execute();
    }
    // Which of the four HP-driven objects are shown.
    std::string Alive() const {
        // One digit per object in the order listed: "1111" for a hero who is up, "0000" for one
        // who is down. It reads each object's own flag, so the answer still means something while
        // the panel itself is hidden.
        std::string out;
        for (const char* name : {"HPGaugePanel", "SkillGaugePanel", "SkillIconFrame", "JoinCooltimeCover"})
            out += panel->gameObject()->Find(name)->activeSelf() ? "1" : "0";
        return out;
    }
    // Declared before battleEvents, which is constructed from it. The deck pointers refer to
    // entities created by this battle.
    BattleContext battle;
    BattleEventSystems battleEvents{battle};
    std::vector<BattleEntity*> decks;
    MemberStatePanel* panel = nullptr;
    std::map<std::string, RecordingPart*> parts;
};

class MemberStatePanelTest : public PanelScreen {};
// The animator suites need no battle, so they build on the plain hub.
class StageClearAnimatorTest : public BoardsHub {};
class ResultAnimatorsTest : public BoardsHub {};

TEST_F(MemberStatePanelTest, FollowsOnlyItsHerosDeckHP) {
    EXPECT_EQ(parts["HPGauge"]->battle, "MainBattle");
    panel->SetUnitEntity(*units[0]);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(parts["DeadCover"]->unit, units[0]);
    EXPECT_EQ(parts["JoinCooltimeCover"]->unit, units[0]);
    // Null rather than the marker shows that the part really was told.
    EXPECT_EQ(parts["SkillIconFrame"]->stat, nullptr) << "no stat entity for the party";
    EXPECT_EQ(Alive(), "1111");
    // Also prepares the rebinding below, where hero 1 has to be found already at 0.
    SetHP(1, 0);
    EXPECT_EQ(Alive(), "1111") << "another hero's HP leaves the panel as it is";
    SetHP(0, 0);
    EXPECT_EQ(Alive(), "0000");
    // Any step up from 0 matters here, not full health: 5 of 100 brings all four objects back.
    SetHP(0, 5);
    EXPECT_EQ(Alive(), "1111");

    // Binding a hero already down; rebinding moves the one listener.
    panel->SetUnitEntity(*units[1]);
    // No HP event follows the binding, so the panel must have read the current value itself.
    EXPECT_EQ(Alive(), "0000");
    // Two binds without an unbind between them leave one listener, not two.
    EXPECT_EQ(battle.battleListenerUIEntity()->battleDeckAnyUnitHPListener().value.size(), 1u);
    panel->UnsetUnitEntity();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(parts["HPGauge"]->unit, nullptr);
    // The whole listener component goes once its last listener has left, not just the entry in its
    // list.
    EXPECT_FALSE(battle.battleListenerUIEntity()->hasBattleDeckAnyUnitHPListener());
    // The digits were left at "0000" by hero 1; a panel still listening would turn them to "1111"
    // at 50.
    SetHP(1, 50);
    EXPECT_EQ(Alive(), "0000") << "an unbound panel ignores the deck";

    // Bound again so that destroying the panel has a live listener to remove. The panel and parts
    // pointers must not be used after that.
    panel->SetUnitEntity(*units[0]);
    canvas->DestroyChild(*panel->gameObject());
    EXPECT_FALSE(battle.battleListenerUIEntity()->hasBattleDeckAnyUnitHPListener()) << "a destroyed panel leaves no listener";
    // Nothing is compared; the change merely has to pass without reaching the destroyed panel.
    SetHP(0, 1);
}

// Makes bare objects in place of real cards, each with a RectTransform because the animator's
// scaling is checked on it. Unit and relic cards play no part in this test, so those two return
// null.
class PlainCards final : public UI::IValuCardFactory {
public:
    Engine::SceneObject* CreateValuCard(const ZR::Types::Valu::ValuObj& v, Engine::SceneObject& container, bool) override {
        auto& o = container.AddChild(std::make_unique<Engine::SceneObject>("card " + v.GetTypeNameInCategory()));
        o.AddComponent<Engine::RectTransform>();
        return &o;
    }
    Engine::SceneObject* CreateUnitCard(WorldEntity&, WorldEntity*, Engine::SceneObject&, const bool*) override { return nullptr; }
    Engine::SceneObject* CreateRelicCard(int, Engine::SceneObject&) override { return nullptr; }
};

// Fills five slots twice, first with two rewards and then with one, to show that the second call
// starts afresh.
TEST_F(StageClearAnimatorTest, SlotsShowTheRewardCardsAtReducedScale) {
    PlainCards cards;
    Override<UI::Party::BoardsEnv>([&cards](UI::Party::BoardsEnv& env) { env.cards = &cards; });
    Engine::SceneObject& root = Box(*canvas, "StageClear", 0, 0);
    auto& anim = root.AddComponent<UI::Party::StageClearAnimator>();
    for (int i = 0; i < 5; ++i) {
        Box(root, "Slot" + std::to_string(i), 0, 0);
        anim.ValuCardSlots.push_back({"Slot" + std::to_string(i), true});
    }
    using ZR::Types::Valu::ValuObj;
    // Two rewards over five slots: the first two are shown and the other three hidden, hence
    // "11000".
    anim.SetValuObjs({ValuObj::CreateValuCRN(CrnType::gold, 5), ValuObj::CreateValuITM("POTION", 1)});
    std::string shown;
    for (int i = 0; i < 5; ++i) shown += root.Find("Slot" + std::to_string(i))->activeSelf() ? "1" : "0";
    EXPECT_EQ(shown, "11000");
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(anim.ValuCards().size(), 2u);
    // The reward at index 1 lands in the slot at index 1.
    EXPECT_EQ(anim.ValuCards()[1]->parent()->name(), "Slot1");
    EXPECT_EQ(anim.ValuCards()[0]->GetComponent<Engine::RectTransform>()->localScale, (Engine::Vector2{0.6f, 0.6f}));
    // One child in Slot0 rather than two proves the replacement, and Slot1 is both emptied and
    // hidden.
    anim.SetValuObjs({ValuObj::CreateValuCRN(CrnType::diamond, 1)});
    EXPECT_EQ(root.Find("Slot0")->childCount(), 1u) << "the earlier cards are destroyed first";
    EXPECT_EQ(root.Find("Slot1")->childCount(), 0u);
    EXPECT_FALSE(root.Find("Slot1")->activeSelf());
}

// Runs once per edition, with fresh objects each time.
TEST_F(ResultAnimatorsTest, PlayTheirTriggersAndTheOrbEventAndPickTheEditionTitles) {
    for (bool publisher : {false, true}) {
        // Set before the frame runs, as the titles are picked by then.
        UI::Party::SetPublisherEdition([publisher] { return publisher; });
        Engine::SceneObject& root = Box(*canvas, "Result", 0, 0);
        auto& anim = root.AddComponent<UI::Party::BattleResultAnimator>();
        for (const char* name : {"VictoryTitleOrg", "VictoryTitleChina", "DefeatTitleOrg", "DefeatTitleChina", "GoldText"}) Box(root, name, 0, 0);
        root.Find("GoldText")->AddComponent<Engine::Text>();
        anim.VictoryTitleOrg = {"VictoryTitleOrg", true};
        anim.VictoryTitleChina = {"VictoryTitleChina", true};
        anim.DefeatTitleOrg = {"DefeatTitleOrg", true};
        anim.DefeatTitleChina = {"DefeatTitleChina", true};
        anim.GoldText = {"GoldText", true};
        Engine::SceneObject& boss = Box(*canvas, "Boss", 0, 0);
        auto& noti = boss.AddComponent<UI::Party::BossNotiAnimator>();
        Box(boss, "titleOrg", 0, 0);
        noti.titleOrg = {"titleOrg", true};
        noti.titleChina = {"titleChina", true};  // missing: the boss notice keeps its titles
        // The references have to be in place before this frame, in which the result animator picks
        // its titles. The checks take one title of each edition, so exactly one of the two is
        // shown in either pass.
        Frame();
        EXPECT_EQ(root.Find("VictoryTitleChina")->activeSelf(), publisher);
        EXPECT_EQ(root.Find("DefeatTitleOrg")->activeSelf(), !publisher);
        // Holds in both passes: with the other title missing, hiding this one would leave no title
        // at all.
        EXPECT_TRUE(boss.Find("titleOrg")->activeSelf());

        EXPECT_EQ(anim.CreateRewardOrbEvent.Count(), 1u) << "one empty handler from the start";
        int orbs = 0;
        // Added next to the handler already there, so raising the event reaches both.
        anim.CreateRewardOrbEvent.Add([&] { ++orbs; });
        anim.PlayVictoryAnimation(true);
        EXPECT_TRUE(anim.IsPlayingAnimation);
        // The test adds no animator to the root, so finding one here means the result component
        // brought it along.
        auto* animator = root.GetComponent<Engine::ParamAnimator>();
        EXPECT_TRUE(animator->IsTriggerSet("victory"));
        EXPECT_TRUE(animator->GetBool("reward"));
        // Called directly, standing in for the animation that would raise it.
        anim.OnBattleRewardOrbCreationEvent();
        EXPECT_EQ(orbs, 1);
        anim.OnAnimationFinishedEvent();
        EXPECT_FALSE(anim.IsPlayingAnimation);
        // Written as plain digits, without grouping.
        anim.SetGoldText(1234567);
        EXPECT_EQ(root.Find("GoldText")->GetComponent<Engine::Text>()->text, "1234567");
        // Both go before the next pass, which creates boxes of the same names on this canvas.
        canvas->DestroyChild(root);
        canvas->DestroyChild(boss);
    }
    // One entry per pass, so nothing else in a pass plays a sound through the boards' environment.
    EXPECT_EQ(sounds, (std::vector<std::string>{"CMN_AETHER_GET", "CMN_AETHER_GET"}));
}

}  // namespace
