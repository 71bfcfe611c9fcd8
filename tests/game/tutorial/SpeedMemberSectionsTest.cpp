// The battle-speed lessons over the hub's own tutorial (the pause, the press through the hub's
// event system that ends them, the rate given back on every way out) and the member-selection
// family: the 050/051/052 differences as one table of cases, and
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
#include "game/tutorial/support/HubTutorialRig.h"
#include "platform/engine/Controls.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;
using G = GameEnums::GradeName;

// Each row runs ChooseMember over the same grid and compares the chosen eid and the abort reason.
// An eid of -1 goes with a reason, and a found hero with an empty one.
TEST(ChooseMember, TheThreeVariantsDifferInTargetEmptySlotAndContinuation) {
    // Entries 2 and 4 share id and grade, so the rows that expect eid 2 also prove that the first
    // match in grid order wins.
    const std::vector<GridUnit> grid = {
        {1, "KNIGHT_R1", "Knight", G::Rare},   // a member
        {2, "KNIGHT_R2", "Knight", G::Epic},   // another skin of a member's family
        {3, "MAGE_R1", "Mage", G::Common},
        {4, "KNIGHT_R2", "Knight", G::Epic},
    };
    // Both facts have hero 1 and the Knight family in the party and differ only in the last flag,
    // whether a slot is empty.
    const MemberFacts withSlot{{1}, {"Knight"}, true};
    const MemberFacts full{{1}, {"Knight"}, false};
    struct Case {
        const char* what;
        MemberSelection variant;
        const MemberFacts* members;
        std::string unitID;
        // The rows that look up by id pass Poor, a grade no grid entry has, so a lookup by grade
        // there would find nothing and the rows expecting a hero would fail.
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
        // familyInParty is compared only when a hero was chosen, so the false in the -1 rows is
        // never checked.
        if (c.eid >= 0) {
            EXPECT_EQ(got.familyInParty, c.familyIn);
        }
    }
}

// A speed lesson over a speed button on the hub's canvas that cycles the World's speed mode 0, 1,
// 2, 0 like the party panel's, at a battle rate of 1.5.
class SpeedLessons : public HubTutorialRig {
protected:
    void SetUp() override {
        HubTutorialRig::SetUp();
        if (HasFatalFailure()) return;
        // The component is added only when absent. The Replace after it and the button's listener,
        // which reads the mode, both count on it being there.
        if (!rig.w().hasWorldHeroBuffSpeedMode()) rig.w().SetWorldHeroBuffSpeedMode(0);
        rig.w().ReplaceWorldHeroBuffSpeedMode(0);
        // 1.5 is neither the paused rate 0 nor a plain 1, so the tests can tell the earlier rate
        // given back from a reset to normal speed.
        time.SetTimeRate(1.5f);
        panel = &Child(Canvas(), "Panel");
        button = &ButtonChild(*panel, "SpeedButton");
        button->onClick.AddListener([this] {
            rig.w().ReplaceWorldHeroBuffSpeedMode((rig.w().worldHeroBuffSpeedMode().Value + 1) % 3);
        });
        Make();
    }
    void TearDown() override {
        // The chapter and popups go first, because Drop still works through the hub that the base
        // TearDown takes down.
        Drop();
        HubTutorialRig::TearDown();
    }
    // A fresh chapter of one section whose pointer shows the speed button.
    void Make() {
        // Dropping first lets a test call Make repeatedly: each new chapter starts with an empty
        // finished list, while the panel and button stay.
        Drop();
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Child(root, "TargetBoard");
        Engine::SceneObject& section = Child(root, "Section");
        Engine::SceneObject& pointerObject = Child(section, "Pointer");
        auto& pointer = pointerObject.AddComponent<BaseButtonPointer>();
        pointer.TargetPath = "BattleSceneUI/Panel/SpeedButton";
        // The path is relative to the pointer's own object: up to Section, up to Chapter, then
        // down to TargetBoard.
        pointer.TargetBoard = Ref("../../TargetBoard");
        // The section object has no section component yet. The test adds the type it wants,
        // through Add or by hand, before Start.
        sectionObject = &section;
        chapter->TutorialSections.push_back(Ref("Section"));
    }
    // Leaves sectionObject as it was, so after a Drop it may be used again only once Make has set
    // it.
    void Drop() {
        if (chapter) chapter->gameObject()->parent()->DestroyChild(*chapter->gameObject());
        chapter = nullptr;
        finished.clear();
        // Back is pressed at most four times, so a popup that doesn't close can't hang the test.
        for (int i = 0; i < 4 && !Popups().empty(); ++i) PressBack();
    }
    template <class S>
    S& Add() {
        // Fits section types with a ClickableTargetPointer. The suggestion sections below use
        // TargetPointer and are set up by hand.
        auto& s = sectionObject->AddComponent<S>();
        s.ClickableTargetPointer = Ref("Pointer");
        return s;
    }
    void Start() {
        chapter->Init("TUT_040", Toolkit());
        // The listener has to be in place before Proceed, since a section can end the chapter
        // inside that call, as the failed pointer and the suggested hero do.
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    // The player taps the speed button wherever it stands.
    void Press() { EXPECT_TRUE(Click(*button->gameObject())); }
    // Shows whether the button is lifted: its parent is TargetBoard while it is pointed at and
    // Panel once it is put back.
    std::string ButtonParent() const { return button->gameObject()->parent()->name(); }

    Engine::SceneObject* panel = nullptr;
    Engine::Button* button = nullptr;
    M2TutorialChapter* chapter = nullptr;
    Engine::SceneObject* sectionObject = nullptr;
    // One entry per finish event, holding its aborted flag: {false} means completed exactly once,
    // {true} aborted exactly once.
    std::vector<bool> finished;
};

TEST_F(SpeedLessons, TheTripleSpeedLessonWaitsForAFasterModeAndGivesTheRateBack) {
    Add<Tut040::AboutTripleSpeedButtonSection>();
    // Starting at 2 makes the first press give (2 + 1) % 3 = 0, which must not end the lesson; the
    // second gives 1, which does.
    rig.w().ReplaceWorldHeroBuffSpeedMode(2);
    Start();
    EXPECT_EQ(time.GetTimeRate(), 0.0f);
    EXPECT_EQ(ButtonParent(), "TargetBoard");
    Press();  // 2 wraps to 0: the pointer comes up again
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(ButtonParent(), "TargetBoard");
    EXPECT_EQ(time.GetTimeRate(), 0.0f);
    Press();  // mode 1
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(ButtonParent(), "Panel");
    EXPECT_EQ(time.GetTimeRate(), 1.5f);
}

TEST_F(SpeedLessons, ThePauseIsLiftedByThePressByAnEarlyEndAndNeverLeftAfterAFailedPointer) {
    Add<Tut039::AboutSpeedButtonSection>();
    Start();
    EXPECT_EQ(time.GetTimeRate(), 0.0f);
    Press();
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(time.GetTimeRate(), 1.5f);

    Make();
    Add<Tut039::AboutSpeedButtonSection>();
    Start();
    // Ends the chapter from outside with no press; the rate and the button must both come back all
    // the same.
    chapter->TriggerChapterFinishedEvent(true);
    EXPECT_EQ(time.GetTimeRate(), 1.5f);
    EXPECT_EQ(ButtonParent(), "Panel");

    for (bool triple : {false, true}) {
        SCOPED_TRACE(triple);
        Make();
        // No object has this path, so the pointer can't find its target. It is set before Start,
        // which must then abort the chapter at once.
        sectionObject->Find("Pointer")->GetComponent<BaseButtonPointer>()->TargetPath = "BattleSceneUI/Panel/NoButton";
        if (triple)
            Add<Tut040::AboutTripleSpeedButtonSection>();
        else
            Add<Tut039::AboutSpeedButtonSection>();
        Start();
        EXPECT_EQ(finished, std::vector<bool>{true});
        // Holds whether the section never paused or paused and undid it; only a rate left at 0 is
        // ruled out.
        EXPECT_EQ(time.GetTimeRate(), 1.5f);
    }
}

// Reuses the speed button merely as something to point at; the speed mode isn't checked here.
class SuggestMember : public SpeedLessons {};

TEST_F(SuggestMember, EndsTheChapterWhenASuggestedHeroPlaysElsePointsAndGoesOnWithTheFirstSuccessor) {
    struct Case {
        bool epicVariant;
        const char* memberID;
        G memberGrade;
        bool endsAtOnce;
    };
    // Entities keep raw pointers to these records and stay in the World after their round, so the
    // list outlives the loop. Holding them by unique_ptr keeps their addresses fixed as the vector
    // grows.
    std::vector<std::unique_ptr<GameData::JsonObject::Unit>> records;
    // The two false rows cross the criteria: an Epic mage doesn't satisfy the variant that looks
    // for ARCHER_R1, and that archer, being Rare, doesn't satisfy the Epic one.
    for (const Case& c : std::vector<Case>{{false, "ARCHER_R1", G::Rare, true},
                                           {false, "MAGE_R1", G::Epic, false},
                                           {true, "MAGE_R1", G::Epic, true},  // any Epic counts
                                           {true, "ARCHER_R1", G::Rare, false}}) {
        SCOPED_TRACE(c.memberID);
        Make();
        auto& record = *records.emplace_back(std::make_unique<GameData::JsonObject::Unit>());
        record.id = c.memberID;
        record.rarity = GameEnums::GradeConvert::NameToUnitRarity(c.memberGrade);
        WorldEntity* unit = rig.w().CreateEntity();  // the World gives it its id
        unit->AddWorldGDUnit(&record);
        // The count keeps guids apart when a hero id comes up again: MAGE_R1 ends in 2 in the
        // second round and 3 in the third.
        unit->AddWorldUnitGuid(std::string("tutorial-test-") + c.memberID + std::to_string(records.size()));
        // The main party holds that hero alone.
        const std::vector<std::int32_t> members{unit->id().Value, -1};
        // Later rounds overwrite the one Default party, so a hero from an earlier round is no
        // longer a member.
        if (WorldEntity* party = rig.f().GetUserParty("Default")) {
            party->ReplaceWorldPartyUnitEids(members);
        } else {
            WorldEntity* p = rig.w().CreateEntity();
            p->AddWorldPartyID("Default");
            p->AddWorldPartyUnitEids(members);
        }
        Engine::SceneObject& nextObject = Child(*chapter->gameObject(), "Next");
        nextObject.AddComponent<M4TutorialSection>();
        chapter->TutorialSections.push_back(Ref("Next"));
        SuggestMemberSectionBase* s = nullptr;
        if (c.epicVariant) {
            s = &sectionObject->AddComponent<Tut052::SuggestMemberSection>();
        } else {
            auto& t = sectionObject->AddComponent<Tut051::SuggestMemberSection>();
            t.TargetUnitID = "ARCHER_R1";
            s = &t;
        }
        s->TargetPointer = Ref("Pointer");
        // Resolved from the section's object, hence the step up, while the chapter's own list
        // names the same object as plain Next.
        s->NextTutorialSections = {Ref("../Next")};
        Start();
        if (c.endsAtOnce) {
            // Having the hero already counts as completion, not as an abort, and the button is
            // never left lifted.
            EXPECT_EQ(finished, std::vector<bool>{false});
            EXPECT_EQ(ButtonParent(), "Panel");
            continue;
        }
        EXPECT_TRUE(finished.empty());
        Press();
        EXPECT_TRUE(nextObject.activeSelf());
        // The press only hands over to Next, so the chapter must still be running; the next Make
        // or TearDown removes it.
        EXPECT_TRUE(finished.empty());
    }
}

}  // namespace
