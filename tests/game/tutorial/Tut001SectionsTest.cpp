// The first chapter's battle sections over the hub's field battle screen: when the skill gauge
// lesson freezes the battle, what it lifts of the screen's party panel, and that every way out
// (a click on the Finish button, an abort, a chapter that ends early) thaws and puts the gauge
// back.
#include <gtest/gtest.h>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/root/Contexts.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/chapters/Tut001Sections.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/boards/MemberState.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;
using Tut001A::AboutActiveSkillSection;

// The field battle screen open on the hub over a main battle whose party holds World units 10
// and 11 (and an empty slot), with their battle entities, its first member panel hidden; and a
// chapter of one skill-gauge section on the tutorial's board.
class Tut001ActiveSkill : public HubTutorialRig {
protected:
    void SetUp() override {
        HubTutorialRig::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(rig.f().GetUserParty(GameEnums::PartyType::MainBattle), nullptr) << "the fixture login sets no party";
        WorldEntity* party = rig.w().CreateEntity();
        party->AddWorldPartyID("MainBattle");
        party->AddWorldPartyUnitEids(std::vector<std::int32_t>{-1, 10, 11});
        BattleContext& battle = *rig.contexts.battle("MainBattle");
        for (std::int32_t id : {10, 11}) {
            BattleEntity* e = battle.CreateEntity();
            e->AddBattleUnitWorldEid(id);
            units.push_back(e);
        }

        screen = hub->PushMenu("Field/FieldBattle");
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen, uiMainRoot->Find("BattleSceneUI/MenuWinBase/FieldBattle"));
        Frame();
        panel = screen->Find("Party")->GetComponent<UI::Party::Party>();
        ASSERT_NE(panel, nullptr);
        for (const Engine::ObjectRef& ref : panel->MemberStatePanels) {
            auto* state = ref.ResolveComponent<UI::Party::MemberStatePanel>(*panel->gameObject());
            ASSERT_NE(state, nullptr);
            Engine::SceneObject* gauge = state->SkillGaugePanel.Resolve(*state->gameObject());
            ASSERT_NE(gauge, nullptr);
            gauges.push_back(gauge);
            states.push_back(state->gameObject());
            gauge->SetActive(true);
        }
        ASSERT_GE(gauges.size(), 3u);
        states[0]->SetActive(false);  // not shown: the next one is lifted

        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Child(root, "TargetBoard");
        Engine::SceneObject& sectionObject = Child(root, "AboutActiveSkill");
        section = &sectionObject.AddComponent<AboutActiveSkillSection>();
        pageA = &Child(sectionObject, "A");
        pageB = &Child(sectionObject, "B");
        finish = &ButtonChild(*pageB, "Finish");
        section->TargetBoard = Ref("../TargetBoard");
        section->SubsectionA = Ref("A");
        section->SubsectionB = Ref("B");
        section->FinishButton = Ref("B/Finish");
        chapter->TutorialSections.push_back(Ref("AboutActiveSkill"));
        speed = time.GetTimeRate();  // the battle speed the screen set
        ASSERT_GT(speed, 0.0f);
    }
    void Start() {
        chapter->Init("TUT_001_A", Toolkit());
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    void Cooltimes(float left10, float total10, float left11) {
        units[0]->ReplaceBattleActiveSkillCooltime(left10);
        units[0]->ReplaceBattleFinalStatCooltime(total10);
        units[1]->ReplaceBattleActiveSkillCooltime(left11);  // no final stat: never qualifies
    }
    std::string GaugeParent(std::size_t i) const { return gauges[i]->parent()->name(); }

    std::vector<BattleEntity*> units;
    float speed = 0;
    Engine::SceneObject* screen = nullptr;
    UI::Party::Party* panel = nullptr;
    std::vector<Engine::SceneObject*> gauges, states;
    M2TutorialChapter* chapter = nullptr;
    AboutActiveSkillSection* section = nullptr;
    Engine::SceneObject *pageA = nullptr, *pageB = nullptr;
    Engine::Button* finish = nullptr;
    std::vector<bool> finished;
};

TEST_F(Tut001ActiveSkill, FreezesBelowATenthLeftLiftsTheFirstShownGaugeAndThawsOnFinish) {
    time.SetTimeRate(2.0f);
    Cooltimes(1.0f, 10.0f, 0.0f);  // exactly a tenth left; the other has no final stat
    Start();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(time.GetTimeRate(), 2.0f);
    EXPECT_TRUE(pageA->activeSelf());
    EXPECT_FALSE(pageB->activeSelf());

    Cooltimes(0.99f, 10.0f, 0.0f);
    Frame();
    EXPECT_EQ(time.GetTimeRate(), 0.0f);
    EXPECT_FALSE(pageA->activeSelf());
    EXPECT_TRUE(pageB->activeSelf());
    EXPECT_EQ(GaugeParent(1), "TargetBoard");
    EXPECT_EQ(gauges[0]->parent(), states[0]);
    EXPECT_EQ(gauges[2]->parent(), states[2]);

    time.SetTimeRate(3.0f);  // the speed of the moment it froze comes back, not this one
    time.SetTimeRate(0.0f);
    EXPECT_TRUE(Click(*finish->gameObject()));
    EXPECT_EQ(time.GetTimeRate(), 2.0f);
    EXPECT_EQ(gauges[1]->parent(), states[1]);
    EXPECT_EQ(finished, std::vector<bool>{false});
}

TEST_F(Tut001ActiveSkill, WithoutAShownGaugeItStillFreezes) {
    for (Engine::SceneObject* g : gauges) g->SetActive(false);
    Cooltimes(0.0f, 10.0f, 0.0f);
    Start();  // qualifies in its first step
    EXPECT_EQ(time.GetTimeRate(), 0.0f);
    EXPECT_TRUE(ChapterBoard().Find("Chapter/TargetBoard")->children().empty());
    EXPECT_TRUE(Click(*finish->gameObject()));
    EXPECT_EQ(time.GetTimeRate(), speed);
}

TEST_F(Tut001ActiveSkill, AMissingPartyPanelAbortsThawedWithTheHostsErrorPopup) {
    panel->gameObject()->SetName("Other");
    Cooltimes(0.0f, 10.0f, 0.0f);
    Start();
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(time.GetTimeRate(), speed);
    const auto shown = ShownErrors();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Failed to find object. Check below path.\nBattleSceneUI/MenuWinBase/FieldBattle/Party");
    EXPECT_GT(shown[0].line, 0) << shown[0].file;
}

TEST_F(Tut001ActiveSkill, AChapterThatEndsWhileFrozenThawsAndGivesTheGaugeBack) {
    Cooltimes(0.0f, 10.0f, 0.0f);
    Start();
    ASSERT_EQ(GaugeParent(1), "TargetBoard");
    chapter->TriggerChapterFinishedEvent(true);
    EXPECT_EQ(time.GetTimeRate(), speed);
    EXPECT_EQ(gauges[1]->parent(), states[1]);
}

}  // namespace
