// The unit card and its slot behind the party screens' interfaces: the card's events reach the
// screens' listeners, the slot's states and cards pass through both ways.
#include "game/ui/party/UnitCardLinks.h"

#include <gtest/gtest.h>

#include "game/ui/cards/UnitCard.h"
#include "platform/engine/ParamAnimator.h"

namespace {

using UI::Party::SlotState;
using UI::Party::UnitCardLink;
using UI::Party::UnitCardSlotLink;

TEST(PartyUnitCardLinks, TheCardsEventsAndTheSlotsStatesPassThrough) {
    Engine::SceneObject root("Root");
    Engine::SceneObject& cardObject = root.AddChild(std::make_unique<Engine::SceneObject>("UnitCard"));
    auto& card = cardObject.AddComponent<UI::UnitCard::UnitCard>();
    UnitCardLink& link = UnitCardLink::On(card);
    EXPECT_EQ(&UnitCardLink::On(card), &link) << "one link per card";
    std::vector<std::string> seen;
    link.Events().click.AddListener([&](UI::Party::IPartyUnitCard& c) { seen.push_back(&c == &link ? "click" : "?"); });
    link.Events().beginDrag.AddListener([&](UI::Party::IPartyUnitCard&, Engine::Vector2 p) { seen.push_back("begin " + std::to_string(int(p.x))); });
    card.ClickEvent.Invoke(&card);
    card.BeginDragEvent.Invoke(&card, Engine::Vector3{12, 3, 0});
    EXPECT_EQ(seen, (std::vector<std::string>{"click", "begin 12"}));
    link.SetHoldTime(0);
    link.SetDragThreshold(5, 6);
    EXPECT_EQ(card.HoldTime, 0.0f);
    EXPECT_EQ(card.Threshold.y, 6.0f);
    EXPECT_EQ(link.UnitEid(), card.UnitEid());

    Engine::SceneObject& slotObject = root.AddChild(std::make_unique<Engine::SceneObject>("Slot"));
    EXPECT_EQ(UnitCardSlotLink::On(slotObject), nullptr) << "no card slot: no link";
    auto& slot = slotObject.AddComponent<UI::UnitCard::UnitCardSlot>();
    slot.IsInFieldSlot = true;
    slot.Index = 4;
    // The slot shows its state on its animator (and keeps it only with one).
    slotObject.AddChild(std::make_unique<Engine::SceneObject>("Anim")).AddComponent<Engine::ParamAnimator>();
    slot.Animator = Engine::ObjectRef{"Anim", true};
    UnitCardSlotLink* slotLink = UnitCardSlotLink::On(slotObject);
    ASSERT_NE(slotLink, nullptr);
    EXPECT_TRUE(slotLink->IsInFieldSlot());
    EXPECT_EQ(slotLink->Index(), 4);
    for (SlotState s : {SlotState::Empty, SlotState::Void, SlotState::Using, SlotState::Locked}) {
        slotLink->SetState(s);
        EXPECT_EQ(slotLink->State(), s);
    }
    EXPECT_EQ(slotLink->ReplaceUnitCard(&link, "MainBattle"), nullptr);
    EXPECT_EQ(slot.GetUnitCard(), &card);
    EXPECT_EQ(slotLink->GetUnitCard(), &link);
    EXPECT_EQ(slotLink->ReplaceUnitCard(nullptr, ""), &link);
    EXPECT_EQ(slot.GetUnitCard(), nullptr);
}

}  // namespace
