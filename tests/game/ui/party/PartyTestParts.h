/*
 * Lets tests drive party cards with plain pointer calls and then read back what cards, slots and
 * panels were told. A pointer call on TestCard is passed on through its events with the card
 * itself as the sender, so listeners work with the interface alone. TestSlot points to one card at
 * a time and moves that card's object under its own. TestMemberPanel reacts to nothing and just
 * stores what it is given. A gesture has to begin with OnPointerDown, which clears the flags that
 * decide whether the end of a drag or a click is raised.
 */
#pragma once
// Stand-ins for the parts the party screens bind: a unit card that turns the event system's
// pointer calls into the card's events (release after the end of a drag, as the card does), a
// card slot and a member state panel that record what they are told; a rect helper.
#include <memory>
#include <string>
#include <vector>

#include "game/ui/party/PartyCards.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/UIControls.h"

namespace PartyTest {

using namespace UI::Party;

constexpr Engine::Vector2 kScreen{1280, 720};

// Two flags describe a gesture: dragging_ lasts from the begin to the end of a drag, dragged_
// until the next press. Down, begin, up, end, click therefore raises pointerDown, beginDrag,
// endDrag and pointerUp, with no second endDrag and no click.
class TestCard : public Engine::Behaviour,
                 public IPartyUnitCard,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerClickHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    TestCard(std::int32_t eid, std::string guid) : eid_(eid), guid_(std::move(guid)) {}
    // Only the identity is copied: a clone starts with no listeners and nothing recorded.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestCard>(eid_, guid_); }
    Engine::SceneObject& CardObject() override { return *gameObject(); }
    std::int32_t UnitEid() const override { return eid_; }
    std::string UnitGuid() const override { return guid_; }
    UnitCardEvents& Events() override { return events_; }
    void SetHoldTime(float s) override { holdTime = s; }
    // Ignored, since a drag here starts whenever OnBeginDrag is called, however short the
    // movement.
    void SetDragThreshold(float, float) override {}
    void SetAnimatorTrigger(const std::string& t) override { triggers.push_back(t); }
    void SetRegionIconEffectGrade(std::int32_t g) override { regionGrade = g; }
    void SetActivePowerPanel(bool a) override { powerPanel = a; }

    void OnPointerDown(Engine::PointerEventData&) override {
        dragging_ = false;
        dragged_ = false;
        events_.pointerDown.Invoke(*this);
    }
    void OnBeginDrag(Engine::PointerEventData& e) override {
        dragging_ = true;
        dragged_ = true;
        events_.beginDrag.Invoke(*this, e.position);
    }
    void OnDrag(Engine::PointerEventData& e) override { events_.drag.Invoke(*this, e.position); }
    void OnEndDrag(Engine::PointerEventData&) override { EndDrag(); }
    // Ends the drag itself instead of waiting for OnEndDrag, so the order of events holds even
    // when the release is delivered first.
    void OnPointerUp(Engine::PointerEventData&) override {
        EndDrag();
        events_.pointerUp.Invoke(*this);
    }
    // A tap only: no click after a drag.
    void OnPointerClick(Engine::PointerEventData&) override {
        // Tests dragged_ because dragging_ is already false once the pointer is up.
        if (!dragged_) events_.click.Invoke(*this);
    }

    std::vector<std::string> triggers;
    // The -1 means never set, which keeps a hold time of 0 distinguishable from no call.
    float holdTime = -1;
    std::int32_t regionGrade = -1;
    bool powerPanel = true;

private:
    // Does nothing outside a drag, so both release and end of drag may call it. The flag drops
    // before the event, so a listener that leads back here cannot raise it twice.
    void EndDrag() {
        if (!dragging_) return;
        dragging_ = false;
        events_.endDrag.Invoke(*this);
    }
    std::int32_t eid_;
    std::string guid_;
    UnitCardEvents events_;
    bool dragging_ = false;
    bool dragged_ = false;
};

class TestSlot : public Engine::Behaviour, public IPartyCardSlot {
public:
    TestSlot(bool field, std::int32_t index) : field_(field), index_(index) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestSlot>(field_, index_); }
    Engine::SceneObject& SlotObject() override { return *gameObject(); }
    bool IsInFieldSlot() const override { return field_; }
    std::int32_t Index() const override { return index_; }
    SlotState State() const override { return state_; }
    void SetState(SlotState s) override { state_ = s; }
    IPartyUnitCard* GetUnitCard() const override { return card_; }
    // Returns the card that was there, or null. That card's object is not moved away, so placing
    // it is up to the caller. The slot's state is left alone too: passing null empties the slot
    // without making it SlotState::Empty.
    IPartyUnitCard* ReplaceUnitCard(IPartyUnitCard* card, const std::string&) override {
        IPartyUnitCard* previous = card_;
        card_ = card;
        if (card) {
            Engine::SceneObject& o = card->CardObject();
            if (o.parent() != gameObject()) o.SetParent(*gameObject(), false);
            // Reset even when the parent is unchanged, so a card dragged about and put back in its
            // own slot returns to the middle.
            o.SetLocalPosition({0, 0, 0});
            if (auto* rt = o.GetComponent<Engine::RectTransform>()) rt->anchoredPosition = {0, 0};
        }
        return previous;
    }

private:
    bool field_;
    std::int32_t index_;
    SlotState state_ = SlotState::Empty;
    // Not owned; null while the slot holds no card.
    IPartyUnitCard* card_ = nullptr;
};

class TestMemberPanel : public Engine::Behaviour, public IMemberStatePanel {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TestMemberPanel>(); }
    // Joined for a single comparison, such as "MainBattle/Default".
    void Init(const std::string& battle, const std::string& party) override { init = battle + "/" + party; }
    void SetUnitEntity(std::int32_t eid) override { bound = eid; }
    void UnsetUnitEntity() override { bound = -1; }
    std::int32_t BoundUnitEid() const override { return bound; }
    bool IsJoinAvail() const override { return joinAvail; }
    void ForceSetMaxJoinCooltime() override { ++forcedFull; }
    void SetAnimationState(const std::string& name) override { animations.push_back(name); }
    std::string init;
    // The unit's eid, or -1 while unbound.
    std::int32_t bound = -1;
    bool joinAvail = true;
    // Counts calls only; joinAvail changes just when a test sets it.
    int forcedFull = 0;
    std::vector<std::string> animations;
};

// A rect of that size centred (x, y) pixels off its parent's centre.
inline Engine::SceneObject& Box(Engine::SceneObject& parent, const std::string& name, float x, float y, float w, float h,
                                bool image = false) {
    auto& o = parent.AddChild(std::make_unique<Engine::SceneObject>(name));
    auto& r = o.AddComponent<Engine::RectTransform>();
    r.anchoredPosition = {x, y};
    r.sizeDelta = {w, h};
    if (image) o.AddComponent<Engine::Image>();
    return o;
}

}  // namespace PartyTest
