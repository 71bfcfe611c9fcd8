// The standby-deck chapter's drag lesson over a party management menu of plain member slots: the
// slot it starts from, what ends it, and what it gives back (selectors, the hand's animation, the
// menu's own drag area) however it ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/chapters/Tut012Sections.h"
#include "game/tutorial/support/TutorialRig.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/PartyCards.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"

namespace {

using namespace ZR::Tutorial;
using TutorialTest::Child;
using TutorialTest::FakeToolkit;
using TutorialTest::Ref;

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

// Nine member slots; cards in slots 0 to 2; the drag lesson alone in a chapter with its hand,
// two selectors and its own drag area.
struct DragRig {
    DragRig() {
        Engine::SceneObject& menus = Child(Child(toolkit.uiRoot, "BattleSceneUI"), "MenuWinBase");
        Engine::SceneObject& menuObject = Child(menus, "ManageParty");
        menu = &menuObject.AddComponent<UI::Party::ManageParty>();
        Child(menuObject, "OwnDragArea");
        menu->CardDragArea = Ref("OwnDragArea");
        for (int i = 0; i < 9; ++i) {
            Engine::SceneObject& slotObject = Child(menuObject, "Slot" + std::to_string(i));
            slotObject.AddComponent<Engine::RectTransform>().anchoredPosition = {100.0f * i, 0};
            slots.push_back(&slotObject.AddComponent<UI::Party::ManagePartyUnitCardSlot>());
            menu->MemberUnitCardSlots.push_back(Ref("Slot" + std::to_string(i)));
        }
        for (int i = 0; i < 3; ++i) {
            Engine::SceneObject& cardObject = Child(menuObject, "Card" + std::to_string(i));
            cards.push_back(std::make_unique<FakeCard>(cardObject, 10 + i));
            slots[i]->ReplaceUnitCard(cards.back().get(), "Default");
        }
        Engine::SceneObject& root = Child(toolkit.uiRoot, "Chapter");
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
    void Start() {
        chapter->Init("TUT_012", toolkit);
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        chapter->Proceed();
    }
    void Move(int from, int to) { slots[to]->ReplaceUnitCard(slots[from]->ReplaceUnitCard(nullptr, "Default"), "Default"); }
    std::string DragAreaName() const { return menu->CardDragArea.Resolve(*menu->gameObject())->name(); }

    WorldTest::WorldRig world;
    FakeToolkit toolkit{world.facade};
    UI::Party::ManageParty* menu = nullptr;
    std::vector<UI::Party::ManagePartyUnitCardSlot*> slots;
    std::vector<std::unique_ptr<FakeCard>> cards;
    M2TutorialChapter* chapter = nullptr;
    Tut012::DragUnitCardSection* section = nullptr;
    std::vector<bool> finished;
};

TEST(Tut012DragLesson, FromSlotTwoToTheStandbyDeckEndingOnlyWithThatCardAndGivingEverythingBack) {
    DragRig rig;
    rig.Start();
    EXPECT_EQ(rig.slots[2]->gameObject()->parent()->name(), "TargetBoard");
    EXPECT_EQ(rig.slots[6]->gameObject()->parent()->name(), "TargetBoard");
    EXPECT_EQ(rig.slots[1]->gameObject()->parent()->name(), "ManageParty");
    EXPECT_TRUE(rig.section->IsAnimating());
    EXPECT_TRUE(rig.toolkit.uiRoot.Find("Chapter/Hand")->activeSelf());
    EXPECT_EQ(rig.DragAreaName(), "DragArea");  // the dragged card stays above the dimming layer

    rig.Move(0, 7);  // another card into the standby deck
    for (int i = 0; i < 3; ++i) rig.section->Update();
    EXPECT_TRUE(rig.finished.empty());
    rig.Move(2, 8);  // the source card, into another standby slot than the one shown
    rig.section->Update();
    EXPECT_TRUE(rig.finished.empty());  // it proceeds on the next frame
    rig.section->Update();
    EXPECT_EQ(rig.finished, std::vector<bool>{false});
    EXPECT_FALSE(rig.section->IsAnimating());
    EXPECT_EQ(rig.DragAreaName(), "OwnDragArea");
    EXPECT_EQ(rig.slots[2]->gameObject()->parent()->name(), "ManageParty");
    EXPECT_EQ(rig.slots[6]->gameObject()->parent()->name(), "ManageParty");
}

// The lesson before the drag lifts the standby slots and is still holding them when it hands
// over: the drag lesson finds its slots wherever they stand, and the source card moved into the
// lifted standby slot ends it.
TEST(Tut012DragLesson, AfterTheLiftedStandbySlotsItFindsThemAndEndsOnTheLiftedSlot) {
    DragRig rig;
    Engine::SceneObject& root = *rig.chapter->gameObject();
    Engine::SceneObject& o = Child(root, "Lift");
    auto& lift = o.AddComponent<Tut012::M2AboutStandbyDeckSection>();
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Selector" + std::to_string(i);
        Child(o, name).AddComponent<M2ManualTargetSelector>().TargetBoard = Ref("../../TargetBoard");
        lift.TargetSelectors.push_back(Ref(name));
    }
    auto& next = Child(o, "Next").AddComponent<Engine::Button>();
    lift.NextButton = Ref("Next");
    lift.NextTutorialSections.push_back(Ref("../Drag"));
    rig.chapter->TutorialSections.insert(rig.chapter->TutorialSections.begin(), Ref("Lift"));
    rig.Start();
    for (int i = 6; i < 9; ++i) EXPECT_EQ(rig.slots[i]->gameObject()->parent()->name(), "TargetBoard");
    Engine::PointerEventData e;
    next.OnPointerClick(e);
    EXPECT_TRUE(rig.finished.empty()) << "the drag lesson found the field card and the standby slot";
    EXPECT_TRUE(rig.section->IsAnimating());
    EXPECT_EQ(rig.slots[2]->gameObject()->parent()->name(), "TargetBoard");
    EXPECT_EQ(rig.slots[7]->gameObject()->parent()->name(), "ManageParty");  // the lifts before it went back
    EXPECT_EQ(rig.menu->MemberSlot(6), rig.slots[6]) << "the menu still finds its lifted slot";
    rig.Move(2, 6);
    rig.section->Update();
    rig.section->Update();
    EXPECT_EQ(rig.finished, std::vector<bool>{false});
    EXPECT_EQ(rig.slots[6]->gameObject()->parent()->name(), "ManageParty");
}

TEST(Tut012DragLesson, AnEarlyEndGivesBackAndAMissingMenuOrFieldCardAborts) {
    {
        DragRig rig;
        rig.Start();
        rig.chapter->TriggerChapterFinishedEvent(true);
        EXPECT_FALSE(rig.section->IsAnimating());
        EXPECT_EQ(rig.DragAreaName(), "OwnDragArea");
        EXPECT_EQ(rig.slots[6]->gameObject()->parent()->name(), "ManageParty");
    }
    {
        DragRig rig;
        rig.section->ManagePartyPath = "BattleSceneUI/MenuWinBase/Nothing";
        rig.Start();
        EXPECT_EQ(rig.finished, std::vector<bool>{true});
    }
    {
        DragRig rig;
        for (int i = 0; i < 3; ++i) rig.slots[i]->ReplaceUnitCard(nullptr, "Default");
        rig.Start();
        EXPECT_EQ(rig.finished, std::vector<bool>{true});
        EXPECT_EQ(rig.DragAreaName(), "OwnDragArea");
    }
}

}  // namespace
