// The battle-speed lessons (the pause, the press that ends them, the rate given back on every way
// out) and the member-selection family: the 050/051/052 differences as one table of cases, and
// the suggestion that ends the chapter when a suggested hero plays already.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/chapters/SpeedMemberSections.h"
#include "game/tutorial/support/TutorialRig.h"
#include "platform/engine/Controls.h"

namespace {

using namespace ZR::Tutorial;
using TutorialTest::Child;
using TutorialTest::FakeToolkit;
using TutorialTest::Ref;
using G = GameEnums::GradeName;

TEST(ChooseMember, TheThreeVariantsDifferInTargetEmptySlotAndContinuation) {
    const std::vector<GridUnit> grid = {
        {1, "KNIGHT_R1", "Knight", G::Rare},   // a member
        {2, "KNIGHT_R2", "Knight", G::Epic},   // another skin of a member's family
        {3, "MAGE_R1", "Mage", G::Common},
        {4, "KNIGHT_R2", "Knight", G::Epic},
    };
    const MemberFacts withSlot{{1}, {"Knight"}, true};
    const MemberFacts full{{1}, {"Knight"}, false};
    struct Case {
        const char* what;
        MemberSelection variant;
        const MemberFacts* members;
        std::string unitID;
        G grade;
        std::int32_t eid;
        bool familyIn;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"050 skips heroes whose family plays", MemberSelection::Tut050, &withSlot, "KNIGHT_R2", G::Poor, -1, false, "There is no KNIGHT_R2."},
        {"050 takes another family", MemberSelection::Tut050, &withSlot, "MAGE_R1", G::Poor, 3, false, ""},
        {"050 with a full party stops before looking", MemberSelection::Tut050, &full, "MAGE_R1", G::Poor, -1, false, "There is no empty slot."},
        {"051 takes the first non-member of the id", MemberSelection::Tut051, &withSlot, "KNIGHT_R2", G::Poor, 2, true, ""},
        {"051 full party, family already in: goes on", MemberSelection::Tut051, &full, "KNIGHT_R2", G::Poor, 2, true, ""},
        {"051 full party, new family: no slot", MemberSelection::Tut051, &full, "MAGE_R1", G::Poor, -1, false, "There is no empty slot."},
        {"051 a member is no target", MemberSelection::Tut051, &withSlot, "KNIGHT_R1", G::Poor, -1, false, "There is no KNIGHT_R1."},
        {"052 by grade", MemberSelection::Tut052, &withSlot, "", G::Epic, 2, true, ""},
        {"052 no such grade", MemberSelection::Tut052, &withSlot, "", G::Legendary, -1, false, "There is no target grade(Legendary)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MemberChoice got = ChooseMember(c.variant, *c.members, grid, c.unitID, c.grade);
        EXPECT_EQ(got.eid, c.eid);
        EXPECT_EQ(got.abortReason, c.reason);
        if (c.eid >= 0) {
            EXPECT_EQ(got.familyInParty, c.familyIn);
        }
    }
}

// A speed lesson over a speed button that cycles the speed mode 0, 1, 2, 0 like the party panel's.
struct SpeedRig {
    SpeedRig() {
        world.context.SetWorldHeroBuffSpeedMode(0);
        toolkit.time.rate = 1.5f;
        Engine::SceneObject& speed = Child(Child(toolkit.uiRoot, "Panel"), "SpeedButton");
        button = &speed.AddComponent<Engine::Button>();
        button->onClick.AddListener([this] {
            world.context.ReplaceWorldHeroBuffSpeedMode((world.context.worldHeroBuffSpeedMode().Value + 1) % 3);
        });
        Engine::SceneObject& root = Child(toolkit.uiRoot, "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Child(root, "TargetBoard");
        Engine::SceneObject& section = Child(root, "Section");
        Engine::SceneObject& pointerObject = Child(section, "Pointer");
        auto& pointer = pointerObject.AddComponent<BaseButtonPointer>();
        pointer.TargetPath = "Panel/SpeedButton";
        pointer.TargetBoard = Ref("../../TargetBoard");
        sectionObject = &section;
        chapter->TutorialSections.push_back(Ref("Section"));
    }
    template <class S>
    S& Add() {
        auto& s = sectionObject->AddComponent<S>();
        s.ClickableTargetPointer = Ref("Pointer");
        return s;
    }
    void Start() {
        chapter->Init("TUT_040", toolkit);
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    void Press() {
        Engine::PointerEventData e;
        button->OnPointerClick(e);
    }
    WorldTest::WorldRig world;
    FakeToolkit toolkit{world.facade};
    Engine::Button* button = nullptr;
    M2TutorialChapter* chapter = nullptr;
    Engine::SceneObject* sectionObject = nullptr;
    std::vector<bool> finished;
};

TEST(SpeedLessons, TheTripleSpeedLessonWaitsForAFasterModeAndGivesTheRateBack) {
    SpeedRig rig;
    rig.Add<Tut040::AboutTripleSpeedButtonSection>();
    rig.world.context.ReplaceWorldHeroBuffSpeedMode(2);
    rig.Start();
    EXPECT_EQ(rig.toolkit.time.rate, 0.0f);
    EXPECT_EQ(rig.button->gameObject()->parent()->name(), "TargetBoard");
    rig.Press();  // 2 wraps to 0: the pointer comes up again
    EXPECT_TRUE(rig.finished.empty());
    EXPECT_EQ(rig.button->gameObject()->parent()->name(), "TargetBoard");
    EXPECT_EQ(rig.toolkit.time.rate, 0.0f);
    rig.Press();  // mode 1
    EXPECT_EQ(rig.finished, std::vector<bool>{false});
    EXPECT_EQ(rig.button->gameObject()->parent()->name(), "Panel");
    EXPECT_EQ(rig.toolkit.time.rate, 1.5f);
}

TEST(SpeedLessons, ThePauseIsLiftedByThePressByAnEarlyEndAndNeverLeftAfterAFailedPointer) {
    {
        SpeedRig rig;
        rig.Add<Tut039::AboutSpeedButtonSection>();
        rig.Start();
        EXPECT_EQ(rig.toolkit.time.rate, 0.0f);
        rig.Press();
        EXPECT_EQ(rig.finished, std::vector<bool>{false});
        EXPECT_EQ(rig.toolkit.time.rate, 1.5f);
    }
    {
        SpeedRig rig;
        rig.Add<Tut039::AboutSpeedButtonSection>();
        rig.Start();
        rig.chapter->TriggerChapterFinishedEvent(true);
        EXPECT_EQ(rig.toolkit.time.rate, 1.5f);
        EXPECT_EQ(rig.button->gameObject()->parent()->name(), "Panel");
    }
    for (bool triple : {false, true}) {
        SCOPED_TRACE(triple);
        SpeedRig rig;
        rig.sectionObject->Find("Pointer")->GetComponent<BaseButtonPointer>()->TargetPath = "Panel/NoButton";
        if (triple)
            rig.Add<Tut040::AboutTripleSpeedButtonSection>();
        else
            rig.Add<Tut039::AboutSpeedButtonSection>();
        rig.Start();
        EXPECT_EQ(rig.finished, std::vector<bool>{true});
        EXPECT_EQ(rig.toolkit.time.rate, 1.5f);
    }
}

TEST(SuggestMember, EndsTheChapterWhenASuggestedHeroPlaysElsePointsAndGoesOnWithTheFirstSuccessor) {
    struct Case {
        bool epicVariant;
        const char* memberID;
        G memberGrade;
        bool endsAtOnce;
    };
    for (const Case& c : std::vector<Case>{{false, "ARCHER_R1", G::Rare, true},
                                           {false, "MAGE_R1", G::Epic, false},
                                           {true, "MAGE_R1", G::Epic, true},  // any Epic counts
                                           {true, "ARCHER_R1", G::Rare, false}}) {
        SCOPED_TRACE(c.memberID);
        SpeedRig rig;
        GameData::JsonObject::Unit record;
        record.id = c.memberID;
        record.rarity = GameEnums::GradeConvert::NameToUnitRarity(c.memberGrade);
        WorldEntity* unit = rig.world.context.CreateEntity();
        unit->AddId(7);
        unit->AddWorldGDUnit(&record);
        unit->AddWorldUnitGuid("u7");
        WorldEntity* party = rig.world.context.CreateEntity();
        party->AddWorldPartyID("Default");
        party->AddWorldPartyUnitEids(std::vector<std::int32_t>{7, -1});
        Engine::SceneObject& nextObject = Child(*rig.chapter->gameObject(), "Next");
        nextObject.AddComponent<M4TutorialSection>();
        rig.chapter->TutorialSections.push_back(Ref("Next"));
        SuggestMemberSectionBase* s = nullptr;
        if (c.epicVariant) {
            s = &rig.sectionObject->AddComponent<Tut052::SuggestMemberSection>();
        } else {
            auto& t = rig.sectionObject->AddComponent<Tut051::SuggestMemberSection>();
            t.TargetUnitID = "ARCHER_R1";
            s = &t;
        }
        s->TargetPointer = Ref("Pointer");
        s->NextTutorialSections = {Ref("../Next")};
        rig.Start();
        if (c.endsAtOnce) {
            EXPECT_EQ(rig.finished, std::vector<bool>{false});
            EXPECT_EQ(rig.button->gameObject()->parent()->name(), "Panel");
            continue;
        }
        EXPECT_TRUE(rig.finished.empty());
        rig.Press();
        EXPECT_TRUE(nextObject.activeSelf());
        EXPECT_TRUE(rig.finished.empty());
    }
}

}  // namespace
