// The standby-deck chapter's drag lesson over the hub's party management, with the hub's own
// tutorial and the player's drags through the hub's event system: the slot it starts from, what
// ends it, and what it gives back (selectors, the hand's animation, the menu's own drag area)
// however it ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/chapters/Tut012Sections.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/PartyCards.h"
#include "contexts/WorldEntity.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;

TEST(Tut012DragSource, TheHighestFilledFieldSlotFromFourDown) {
    const std::vector<std::pair<std::vector<bool>, int>> cases = {
        {{true, true, true, false, false}, 2},
        {{true, false, false, false, true}, 4},
        {{false, true, false, false, false}, 1},
        {{true, true, true, true, true, true, true}, 4},  // slot 5 and the standby deck never count
        {{false, false, false, false, false, false, true}, -1},
        {{}, -1},
    };
    for (const auto& [holds, want] : cases) EXPECT_EQ(Tut012::DragSourceSlot(holds), want);
}

// The hub's party management of the "Default" party (the fixture login's three heroes in member
// slots 0 to 2; two standby slots open, 6 and 7), opened as the hub opens it; the drag lesson
// alone in a chapter on the tutorial's board with its hand, two selectors and its own drag area.
class Tut012DragLesson : public HubTutorialRig {
protected:
    void SetUp() override {
        HubTutorialRig::SetUp();
        if (HasFatalFailure()) return;
        Make();
    }
    void TearDown() override {
        Drop();
        HubTutorialRig::TearDown();
    }
    void Make() {
        Drop();
        Engine::SceneObject* menuObject = hub->PushMenu("Party/ManageParty");
        ASSERT_NE(menuObject, nullptr);
        menu = menuObject->GetComponent<UI::Party::ManageParty>();
        ASSERT_NE(menu, nullptr);
        menu->Open("Default");
        AdvanceUnscaled(1.0f);  // the menu's opening
        ASSERT_EQ(menuObject, uiMainRoot->Find("BattleSceneUI/MenuWinBase/ManageParty"));
        ownDragArea = menu->CardDragArea.Resolve(*menuObject);
        ASSERT_NE(ownDragArea, nullptr);
        for (std::size_t i = 0; i < menu->MemberUnitCardSlots.size(); ++i) {
            slots.push_back(menu->MemberSlot(i));
            parents.push_back(slots.back()->gameObject()->parent());
        }
        ASSERT_GE(slots.size(), 9u);
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Child(root, "TargetBoard");
        Child(root, "DragArea");
        Child(root, "Hand").SetActive(false);
        Engine::SceneObject& o = Child(root, "Drag");
        section = &o.AddComponent<Tut012::DragUnitCardSection>();
        for (const char* name : {"Source", "Destination"}) {
            Child(o, name).AddComponent<M2ManualTargetSelector>().TargetBoard = Ref("../../TargetBoard");
            section->TargetSelectors.push_back(Ref(name));
        }
        section->Pointer = Ref("../Hand");
        section->CardDragArea = Ref("../DragArea");
        chapter->TutorialSections.push_back(Ref("Drag"));
    }
    void Drop() {
        if (chapter) chapter->gameObject()->parent()->DestroyChild(*chapter->gameObject());
        hub->ForceCloseAllMenu();
        Frame();
        chapter = nullptr;
        section = nullptr;
        menu = nullptr;
        ownDragArea = nullptr;
        slots.clear();
        parents.clear();
        finished.clear();
    }
    void Start() {
        chapter->Init("TUT_012", Toolkit());
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    // The player drags the card of one member slot onto another.
    void Move(int from, int to) {
        UI::Party::IPartyUnitCard* card = slots[from]->GetUnitCard();
        ASSERT_NE(card, nullptr) << "no card in member slot " << from;
        Drag(card->CardObject(), *slots[to]->gameObject());
        ASSERT_EQ(slots[to]->GetUnitCard(), card) << "the card went into member slot " << to;
    }
    Engine::SceneObject* DragArea() const { return menu->CardDragArea.Resolve(*menu->gameObject()); }
    // Whether member slot i is lifted onto the chapter's board (else at its place in the menu).
    bool Lifted(int i) const {
        Engine::SceneObject* parent = slots[i]->gameObject()->parent();
        EXPECT_TRUE(parent == parents[i] || parent->name() == "TargetBoard") << i;
        return parent != parents[i];
    }

    UI::Party::ManageParty* menu = nullptr;
    Engine::SceneObject* ownDragArea = nullptr;
    std::vector<UI::Party::ManagePartyUnitCardSlot*> slots;
    std::vector<Engine::SceneObject*> parents;  // the slots' places in the menu
    M2TutorialChapter* chapter = nullptr;
    Tut012::DragUnitCardSection* section = nullptr;
    std::vector<bool> finished;
};

TEST_F(Tut012DragLesson, FromSlotTwoToTheStandbyDeckEndingOnlyWithThatCardAndGivingEverythingBack) {
    Start();
    EXPECT_TRUE(Lifted(2));
    EXPECT_TRUE(Lifted(6));
    EXPECT_FALSE(Lifted(1));
    EXPECT_TRUE(section->IsAnimating());
    EXPECT_TRUE(ChapterBoard().Find("Chapter/Hand")->activeSelf());
    EXPECT_EQ(DragArea()->name(), "DragArea");  // the dragged card stays above the dimming layer

    UI::Party::IPartyUnitCard* source = slots[2]->GetUnitCard();
    Move(0, 7);  // another card into the standby deck
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(finished.empty());
    Move(2, 7);  // the source card, into another standby slot than the one shown (a swap)
    EXPECT_EQ(slots[7]->GetUnitCard(), source);
    EXPECT_TRUE(finished.empty());  // it proceeds on the next frame
    Frame();
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_FALSE(section->IsAnimating());
    EXPECT_EQ(DragArea(), ownDragArea);
    EXPECT_FALSE(Lifted(2));
    EXPECT_FALSE(Lifted(6));
}

// The lesson before the drag lifts the standby slots and is still holding them when it hands
// over: the drag lesson finds its slots wherever they stand, and the source card moved into the
// lifted standby slot ends it.
TEST_F(Tut012DragLesson, AfterTheLiftedStandbySlotsItFindsThemAndEndsOnTheLiftedSlot) {
    Engine::SceneObject& root = *chapter->gameObject();
    Engine::SceneObject& o = Child(root, "Lift");
    auto& lift = o.AddComponent<Tut012::M2AboutStandbyDeckSection>();
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Selector" + std::to_string(i);
        Child(o, name).AddComponent<M2ManualTargetSelector>().TargetBoard = Ref("../../TargetBoard");
        lift.TargetSelectors.push_back(Ref(name));
    }
    Engine::Button& next = ButtonChild(o, "Next");
    next.gameObject()->GetComponent<Engine::RectTransform>()->anchoredPosition = {0, 300};  // clear of the slots
    lift.NextButton = Ref("Next");
    lift.NextTutorialSections.push_back(Ref("../Drag"));
    chapter->TutorialSections.insert(chapter->TutorialSections.begin(), Ref("Lift"));
    Start();
    for (int i = 6; i < 9; ++i) EXPECT_TRUE(Lifted(i)) << i;
    EXPECT_TRUE(Click(*next.gameObject()));
    EXPECT_TRUE(finished.empty()) << "the drag lesson found the field card and the standby slot";
    EXPECT_TRUE(section->IsAnimating());
    EXPECT_TRUE(Lifted(2));
    EXPECT_FALSE(Lifted(7));  // the lifts before it went back
    EXPECT_EQ(menu->MemberSlot(6), slots[6]) << "the menu still finds its lifted slot";
    Move(2, 6);
    Frame();
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_FALSE(Lifted(6));
}

TEST_F(Tut012DragLesson, AnEarlyEndGivesBackAndAMissingMenuOrFieldCardAborts) {
    Start();
    chapter->TriggerChapterFinishedEvent(true);
    EXPECT_FALSE(section->IsAnimating());
    EXPECT_EQ(DragArea(), ownDragArea);
    EXPECT_FALSE(Lifted(6));

    Make();
    section->ManagePartyPath = "BattleSceneUI/MenuWinBase/Nothing";
    Start();
    EXPECT_EQ(finished, std::vector<bool>{true});

    // A party without a field member: only the first standby slot holds a hero.
    WorldEntity* def = rig.f().GetUserParty("Default");
    std::vector<std::int32_t> members = def->worldPartyUnitEids().Value;
    ASSERT_GE(members.size(), 7u);
    std::vector<std::int32_t> standbyOnly(members.size(), -1);
    standbyOnly[6] = members[0];
    def->ReplaceWorldPartyUnitEids(standbyOnly);
    Make();
    for (int i = 0; i < 6; ++i) ASSERT_EQ(slots[i]->GetUnitCard(), nullptr) << i;
    Start();
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(DragArea(), ownDragArea);
}

}  // namespace
