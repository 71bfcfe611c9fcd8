// The unit card, its slot and the member state panel behind the party screens' interfaces: the
// card's events reach the screens' listeners, the slot's states and cards pass through both
// ways, the member panel answers for its join cover.
#include "game/ui/party/UnitCardLinks.h"

#include <gtest/gtest.h>

#include "game/ui/cards/BattleCovers.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/party/boards/MemberState.h"
#include "platform/engine/ParamAnimator.h"

namespace {

using UI::Party::SlotState;
using UI::Party::UnitCardLink;
using UI::Party::UnitCardSlotLink;

// Each link is driven from one side and checked on the other: events are raised on the real card
// and heard at the link, settings are made at the link and read from the card or slot.
TEST(PartyUnitCardLinks, TheCardsEventsAndTheSlotsStatesPassThrough) {
    Engine::SceneObject root("Root");
    Engine::SceneObject& cardObject = root.AddChild(std::make_unique<Engine::SceneObject>("UnitCard"));
    auto& card = cardObject.AddComponent<UI::UnitCard::UnitCard>();
    UnitCardLink& link = UnitCardLink::On(card);
    // The same link has to come back, because the slot checks below compare cards by address.
    EXPECT_EQ(&UnitCardLink::On(card), &link) << "one link per card";
    std::vector<std::string> seen;
    // Records "?" if the sender is anything but this link, which would fail the comparison below.
    link.Events().click.AddListener([&](UI::Party::IPartyUnitCard& c) { seen.push_back(&c == &link ? "click" : "?"); });
    link.Events().beginDrag.AddListener([&](UI::Party::IPartyUnitCard&, Engine::Vector2 p) { seen.push_back("begin " + std::to_string(int(p.x))); });
    card.ClickEvent.Invoke(&card);
    // The card reports a three-part position and the link's listener receives a two-part one; x =
    // 12 arrives as "begin 12".
    card.BeginDragEvent.Invoke(&card, Engine::Vector3{12, 3, 0});
    EXPECT_EQ(seen, (std::vector<std::string>{"click", "begin 12"}));
    link.SetHoldTime(0);
    link.SetDragThreshold(5, 6);
    EXPECT_EQ(card.HoldTime, 0.0f);
    EXPECT_EQ(card.Threshold.y, 6.0f);
    EXPECT_EQ(link.UnitEid(), card.UnitEid());

    Engine::SceneObject& slotObject = root.AddChild(std::make_unique<Engine::SceneObject>("Slot"));
    // Asked before the slot component is added, so the lookup has nothing to wrap. The link used
    // below is therefore fetched only after the component exists.
    EXPECT_EQ(UnitCardSlotLink::On(slotObject), nullptr) << "no card slot: no link";
    auto& slot = slotObject.AddComponent<UI::UnitCard::UnitCardSlot>();
    slot.IsInFieldSlot = true;
    slot.Index = 4;
    // The slot shows its state on its animator (and keeps it only with one).
    slotObject.AddChild(std::make_unique<Engine::SceneObject>("Anim")).AddComponent<Engine::ParamAnimator>();
    // Has to be set before the states are tried, or the slot would not keep them.
    slot.Animator = Engine::ObjectRef{"Anim", true};
    UnitCardSlotLink* slotLink = UnitCardSlotLink::On(slotObject);
    ASSERT_NE(slotLink, nullptr);
    EXPECT_TRUE(slotLink->IsInFieldSlot());
    EXPECT_EQ(slotLink->Index(), 4);
    // Going there and back for each value also shows that no two of these states are mapped onto
    // the same one.
    for (SlotState s : {SlotState::Empty, SlotState::Void, SlotState::Using, SlotState::Locked}) {
        slotLink->SetState(s);
        EXPECT_EQ(slotLink->State(), s);
    }
    // Null because the slot was empty. Afterwards the slot itself holds the card while the
    // interface hands out the card's link, so the link translates in both directions.
    EXPECT_EQ(slotLink->ReplaceUnitCard(&link, "MainBattle"), nullptr);
    EXPECT_EQ(slot.GetUnitCard(), &card);
    EXPECT_EQ(slotLink->GetUnitCard(), &link);
    // Emptying gives back the link of the card removed, not null.
    EXPECT_EQ(slotLink->ReplaceUnitCard(nullptr, ""), &link);
    EXPECT_EQ(slot.GetUnitCard(), nullptr);
}

// First a panel with no cover, then the same panel and link once a cover has been added.
TEST(PartyUnitCardLinks, TheMemberPanelAnswersForItsJoinCover) {
    Engine::SceneObject root("Root");
    Engine::SceneObject& panelObject = root.AddChild(std::make_unique<Engine::SceneObject>("MemberState"));
    EXPECT_EQ(UI::Party::MemberStatePanelLink::On(panelObject), nullptr) << "no member panel: no link";
    auto& panel = panelObject.AddComponent<UI::Party::MemberStatePanel>();
    UI::Party::MemberStatePanelLink* link = UI::Party::MemberStatePanelLink::On(panelObject);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(UI::Party::MemberStatePanelLink::On(panelObject), link) << "one link per panel";
    // Without a cover nothing holds the hero back; nothing is bound.
    EXPECT_TRUE(link->IsJoinAvail());
    // No result to check: without a cover the call just has to return.
    link->ForceSetMaxJoinCooltime();
    EXPECT_EQ(link->BoundUnitEid(), -1);
    // An id without a World entity unbinds (and hides) the panel.
    link->SetUnitEntity(3);
    EXPECT_FALSE(panelObject.activeSelf());

    // The link is older than this cover and must still reach it, so it cannot have settled on "no
    // cover" when it was made.
    Engine::SceneObject& coverObject = panelObject.AddChild(std::make_unique<Engine::SceneObject>("JoinCooltimeCover"));
    auto& cover = coverObject.AddComponent<UI::UnitCard::JoinCooltimeCover>();
    Engine::SceneObject& glow = coverObject.AddChild(std::make_unique<Engine::SceneObject>("Glow"));
    glow.AddComponent<Engine::ParamAnimator>();
    // Hidden first, so that being active later can only come from SetAnimationState. Both
    // references below name this one object, which is shown and also receives the trigger.
    glow.SetActive(false);
    cover.GlowEffect = Engine::ObjectRef{"Glow", true};
    cover.GlowAnimator = Engine::ObjectRef{"Glow", true};
    panel.JoinCooltimeCover = Engine::ObjectRef{"JoinCooltimeCover", true};
    EXPECT_TRUE(link->IsJoinAvail()) << "a cover that saw no cooldown lets the hero join";
    link->SetAnimationState("glow");
    EXPECT_TRUE(glow.activeSelf());
    // The last logged call is the trigger, carrying the state's name unchanged.
    EXPECT_EQ(glow.GetComponent<Engine::ParamAnimator>()->CallLog().back(), "trigger glow");
}

}  // namespace
