// The standby-deck chapter's drag lesson over a party management menu of plain member slots on
// the hub's menu stack, with the hub's own tutorial: the slot it starts from, what ends it, and
// what it gives back (selectors, the hand's animation, the menu's own drag area) however it ends.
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

struct FakeCard final : UI::Party::IPartyUnitCard {
    explicit FakeCard(Engine::SceneObject& o, std::int32_t eid) : object(o), eid(eid) {}
    Engine::SceneObject& CardObject() override { return object; }
    std::int32_t UnitEid() const override { return eid; }
    std::string UnitGuid() const override { return "u" + std::to_string(eid); }
    UI::Party::UnitCardEvents& Events() override { return events; }
    void SetHoldTime(float) override {}
    void SetDragThreshold(float, float) override {}
    void SetAnimatorTrigger(const std::string&) override {}
    void SetRegionIconEffectGrade(std::int32_t) override {}
    void SetActivePowerPanel(bool) override {}
    Engine::SceneObject& object;
    std::int32_t eid;
    UI::Party::UnitCardEvents events;
};

// Nine member slots of a party management menu pushed on the hub; cards in slots 0 to 2; the
// drag lesson alone in a chapter on the tutorial's board with its hand, two selectors and its
// own drag area.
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
        Engine::SceneObject& menus = *uiMainRoot->Find("BattleSceneUI/MenuWinBase");
        Engine::SceneObject& menuObject = Child(menus, "ManageParty");
        menu = &menuObject.AddComponent<UI::Party::ManageParty>();
        hub->PushMenu(menuObject);
        Child(menuObject, "OwnDragArea");
        menu->CardDragArea = Ref("OwnDragArea");
        for (int i = 0; i < 9; ++i) {
            Engine::SceneObject& slotObject = menuObject.AddChild(std::make_unique<Engine::SceneObject>("Slot" + std::to_string(i)));
            auto& rect = slotObject.AddComponent<Engine::RectTransform>();
            rect.sizeDelta = {90, 120};
            rect.anchoredPosition = {100.0f * static_cast<float>(i) - 400, 0};
            slots.push_back(&slotObject.AddComponent<UI::Party::ManagePartyUnitCardSlot>());
            menu->MemberUnitCardSlots.push_back(Ref("Slot" + std::to_string(i)));
        }
        for (int i = 0; i < 3; ++i) {
            Engine::SceneObject& cardObject = Child(menuObject, "Card" + std::to_string(i));
            cards.push_back(std::make_unique<FakeCard>(cardObject, 10 + i));
            slots[i]->ReplaceUnitCard(cards.back().get(), "Default");
        }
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
        slots.clear();
        cards.clear();
        finished.clear();
    }
    void Start() {
        chapter->Init("TUT_012", Toolkit());
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    // A card dragged from one slot into another (what the menu's drop does).
    void Move(int from, int to) { slots[to]->ReplaceUnitCard(slots[from]->ReplaceUnitCard(nullptr, "Default"), "Default"); }
    std::string DragAreaName() const { return menu->CardDragArea.Resolve(*menu->gameObject())->name(); }
    std::string SlotParent(int i) const { return slots[i]->gameObject()->parent()->name(); }

    UI::Party::ManageParty* menu = nullptr;
    std::vector<UI::Party::ManagePartyUnitCardSlot*> slots;
    std::vector<std::unique_ptr<FakeCard>> cards;
    M2TutorialChapter* chapter = nullptr;
    Tut012::DragUnitCardSection* section = nullptr;
    std::vector<bool> finished;
};

TEST_F(Tut012DragLesson, FromSlotTwoToTheStandbyDeckEndingOnlyWithThatCardAndGivingEverythingBack) {
    Start();
    EXPECT_EQ(SlotParent(2), "TargetBoard");
    EXPECT_EQ(SlotParent(6), "TargetBoard");
    EXPECT_EQ(SlotParent(1), "ManageParty");
    EXPECT_TRUE(section->IsAnimating());
    EXPECT_TRUE(ChapterBoard().Find("Chapter/Hand")->activeSelf());
    EXPECT_EQ(DragAreaName(), "DragArea");  // the dragged card stays above the dimming layer

    Move(0, 7);  // another card into the standby deck
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(finished.empty());
    Move(2, 8);  // the source card, into another standby slot than the one shown
    Frame();
    EXPECT_TRUE(finished.empty());  // it proceeds on the next frame
    Frame();
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_FALSE(section->IsAnimating());
    EXPECT_EQ(DragAreaName(), "OwnDragArea");
    EXPECT_EQ(SlotParent(2), "ManageParty");
    EXPECT_EQ(SlotParent(6), "ManageParty");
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
    next.gameObject()->GetComponent<Engine::RectTransform>()->anchoredPosition = {0, -250};  // below the slots
    lift.NextButton = Ref("Next");
    lift.NextTutorialSections.push_back(Ref("../Drag"));
    chapter->TutorialSections.insert(chapter->TutorialSections.begin(), Ref("Lift"));
    Start();
    for (int i = 6; i < 9; ++i) EXPECT_EQ(SlotParent(i), "TargetBoard");
    EXPECT_TRUE(Click(*next.gameObject()));
    EXPECT_TRUE(finished.empty()) << "the drag lesson found the field card and the standby slot";
    EXPECT_TRUE(section->IsAnimating());
    EXPECT_EQ(SlotParent(2), "TargetBoard");
    EXPECT_EQ(SlotParent(7), "ManageParty");  // the lifts before it went back
    EXPECT_EQ(menu->MemberSlot(6), slots[6]) << "the menu still finds its lifted slot";
    Move(2, 6);
    Frame();
    Frame();
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(SlotParent(6), "ManageParty");
}

TEST_F(Tut012DragLesson, AnEarlyEndGivesBackAndAMissingMenuOrFieldCardAborts) {
    Start();
    chapter->TriggerChapterFinishedEvent(true);
    EXPECT_FALSE(section->IsAnimating());
    EXPECT_EQ(DragAreaName(), "OwnDragArea");
    EXPECT_EQ(SlotParent(6), "ManageParty");

    Make();
    section->ManagePartyPath = "BattleSceneUI/MenuWinBase/Nothing";
    Start();
    EXPECT_EQ(finished, std::vector<bool>{true});

    Make();
    for (int i = 0; i < 3; ++i) slots[i]->ReplaceUnitCard(nullptr, "Default");
    Start();
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(DragAreaName(), "OwnDragArea");
}

}  // namespace
