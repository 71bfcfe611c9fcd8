// The first chapter's battle sections over a main battle of plain entities and a party panel of
// plain objects: when the skill gauge lesson freezes the battle, what it lifts, and that every way
// out (the Finish button, an abort, a chapter that ends early) thaws and puts the gauge back.
#include <gtest/gtest.h>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/root/Contexts.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/chapters/Tut001Sections.h"
#include "game/tutorial/support/TutorialRig.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/boards/MemberState.h"
#include "platform/engine/EventSystem.h"

namespace {

using namespace ZR::Tutorial;
using TutorialTest::Child;
using TutorialTest::FakeToolkit;
using TutorialTest::Ref;
using Tut001A::AboutActiveSkillSection;

// A chapter of one skill-gauge section, a "MainBattle" party of World units 10 and 11 (and an
// empty slot), their battle entities, and a party panel whose first member panel is hidden.
struct SkillRig {
    SkillRig() {
        toolkit.contexts = &contexts;
        toolkit.bus.SubscribeExceptionOccuredEvent([this](const void*, const ExceptionOccuredEventArgs& a) {
            toolkit.OpenErrorPopup(a.Message + "|" + std::to_string(a.LineNumber > 0));
        });
        WorldEntity* party = world.context.CreateEntity();
        party->AddWorldPartyID("MainBattle");
        party->AddWorldPartyUnitEids(std::vector<std::int32_t>{-1, 10, 11});
        BattleContext& battle = *contexts.battle("MainBattle");
        for (std::int32_t id : {10, 11}) {
            BattleEntity* e = battle.CreateEntity();
            e->AddBattleUnitWorldEid(id);
            units.push_back(e);
        }

        Engine::SceneObject& field = Child(Child(Child(toolkit.uiRoot, "BattleSceneUI"), "MenuWinBase"), "FieldBattle");
        Engine::SceneObject& panelObject = Child(field, "Party");
        panel = &panelObject.AddComponent<UI::Party::Party>();
        for (const char* name : {"MemberState0", "MemberState1", "MemberState2"}) {
            Engine::SceneObject& state = Child(panelObject, name);
            state.AddComponent<UI::Party::MemberStatePanel>().SkillGaugePanel = Ref("SkillGaugePanel");
            gauges.push_back(&Child(state, "SkillGaugePanel"));
            panel->MemberStatePanels.push_back(Ref(name));
        }
        panelObject.Find("MemberState0")->SetActive(false);  // not shown: the next one is lifted

        Engine::SceneObject& root = Child(toolkit.uiRoot, "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Child(root, "TargetBoard");
        Engine::SceneObject& sectionObject = Child(root, "AboutActiveSkill");
        section = &sectionObject.AddComponent<AboutActiveSkillSection>();
        pageA = &Child(sectionObject, "A");
        pageB = &Child(sectionObject, "B");
        finish = &Child(*pageB, "Finish").AddComponent<Engine::Button>();
        section->TargetBoard = Ref("../TargetBoard");
        section->SubsectionA = Ref("A");
        section->SubsectionB = Ref("B");
        section->FinishButton = Ref("B/Finish");
        chapter->TutorialSections.push_back(Ref("AboutActiveSkill"));
    }
    void Start() {
        chapter->Init("TUT_001_A", toolkit);
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    void Cooltimes(float left10, float total10, float left11) {
        units[0]->ReplaceBattleActiveSkillCooltime(left10);
        units[0]->ReplaceBattleFinalStatCooltime(total10);
        units[1]->ReplaceBattleActiveSkillCooltime(left11);  // no final stat: never qualifies
    }
    void Click(Engine::Button& b) {
        Engine::PointerEventData e;
        b.OnPointerClick(e);
    }
    Engine::SceneObject* Gauge1Parent() const { return gauges[1]->parent(); }

    WorldTest::WorldRig world;
    FakeToolkit toolkit{world.facade};
    Contexts contexts;
    std::vector<BattleEntity*> units;
    UI::Party::Party* panel = nullptr;
    std::vector<Engine::SceneObject*> gauges;
    M2TutorialChapter* chapter = nullptr;
    AboutActiveSkillSection* section = nullptr;
    Engine::SceneObject *pageA = nullptr, *pageB = nullptr;
    Engine::Button* finish = nullptr;
    std::vector<bool> finished;
};

TEST(Tut001ActiveSkill, FreezesBelowATenthLeftLiftsTheFirstShownGaugeAndThawsOnFinish) {
    SkillRig rig;
    rig.toolkit.time.rate = 2.0f;
    rig.Cooltimes(1.0f, 10.0f, 0.0f);  // exactly a tenth left; the other has no final stat
    rig.Start();
    for (int i = 0; i < 3; ++i) rig.section->Update();
    EXPECT_EQ(rig.toolkit.time.rate, 2.0f);
    EXPECT_TRUE(rig.pageA->activeSelf());
    EXPECT_FALSE(rig.pageB->activeSelf());

    rig.Cooltimes(0.99f, 10.0f, 0.0f);
    rig.section->Update();
    EXPECT_EQ(rig.toolkit.time.rate, 0.0f);
    EXPECT_FALSE(rig.pageA->activeSelf());
    EXPECT_TRUE(rig.pageB->activeSelf());
    EXPECT_EQ(rig.Gauge1Parent()->name(), "TargetBoard");
    EXPECT_EQ(rig.gauges[0]->parent()->name(), "MemberState0");
    EXPECT_EQ(rig.gauges[2]->parent()->name(), "MemberState2");

    rig.toolkit.time.rate = 3.0f;  // the speed of the moment it froze comes back, not this one
    rig.toolkit.time.SetTimeRate(0.0f);
    rig.Click(*rig.finish);
    EXPECT_EQ(rig.toolkit.time.rate, 2.0f);
    EXPECT_EQ(rig.Gauge1Parent()->name(), "MemberState1");
    EXPECT_EQ(rig.finished, std::vector<bool>{false});
}

TEST(Tut001ActiveSkill, WithoutAShownGaugeItStillFreezesAndAMissingPanelAbortsThawed) {
    {
        SkillRig rig;
        for (Engine::SceneObject* g : rig.gauges) g->SetActive(false);
        rig.Cooltimes(0.0f, 10.0f, 0.0f);
        rig.Start();  // qualifies in its first step
        EXPECT_EQ(rig.toolkit.time.rate, 0.0f);
        EXPECT_TRUE(rig.toolkit.uiRoot.Find("Chapter/TargetBoard")->children().empty());
        rig.Click(*rig.finish);
        EXPECT_EQ(rig.toolkit.time.rate, 1.0f);
    }
    {
        SkillRig rig;
        rig.panel->gameObject()->SetName("Other");
        rig.Cooltimes(0.0f, 10.0f, 0.0f);
        rig.Start();
        EXPECT_EQ(rig.finished, std::vector<bool>{true});
        EXPECT_EQ(rig.toolkit.time.rate, 1.0f);
        EXPECT_EQ(rig.toolkit.popups,
                  std::vector<std::string>{"Failed to find object. Check below path.\nBattleSceneUI/MenuWinBase/FieldBattle/Party|1"});
    }
}

TEST(Tut001ActiveSkill, AChapterThatEndsWhileFrozenThawsAndGivesTheGaugeBack) {
    SkillRig rig;
    rig.Cooltimes(0.0f, 10.0f, 0.0f);
    rig.Start();
    ASSERT_EQ(rig.Gauge1Parent()->name(), "TargetBoard");
    rig.chapter->TriggerChapterFinishedEvent(true);
    EXPECT_EQ(rig.toolkit.time.rate, 1.0f);
    EXPECT_EQ(rig.Gauge1Parent()->name(), "MemberState1");
}

}  // namespace
