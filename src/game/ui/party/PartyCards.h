#pragma once
// What the party screens need of the unit cards, their slots and the member state panels under
// them. The screens talk to these small interfaces; the unit card, its slot and the member
// state panel implement them (a test gives its own), so a screen never depends on how a card
// draws itself.
#include <cstdint>
#include <string>

#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI::Party {

class IPartyUnitCard;

// The card's pointer events, in the order press, (begin drag, drag ..., end drag), release,
// (click); hold once when pressed for the hold time without dragging. Positions are screen
// pixels.
struct UnitCardEvents {
    Engine::UIEvent<IPartyUnitCard&> pointerDown, pointerUp, click, endDrag;
    Engine::UIEvent<IPartyUnitCard&, Engine::Vector2> beginDrag, drag, hold;
    void RemoveAllListeners() {
        pointerDown.RemoveAllListeners();
        pointerUp.RemoveAllListeners();
        click.RemoveAllListeners();
        endDrag.RemoveAllListeners();
        beginDrag.RemoveAllListeners();
        drag.RemoveAllListeners();
        hold.RemoveAllListeners();
    }
};

class IPartyUnitCard {
public:
    virtual ~IPartyUnitCard() = default;
    virtual Engine::SceneObject& CardObject() = 0;
    // The World unit shown (-1: none) and its guid.
    virtual std::int32_t UnitEid() const = 0;
    virtual std::string UnitGuid() const = 0;
    virtual UnitCardEvents& Events() = 0;
    // Seconds of pressing before the hold event (0: never).
    virtual void SetHoldTime(float seconds) = 0;
    // Pixels the pointer must move on an axis before a drag begins.
    virtual void SetDragThreshold(float x, float y) = 0;
    virtual void SetAnimatorTrigger(const std::string& trigger) = 0;
    virtual void SetRegionIconEffectGrade(std::int32_t grade) = 0;
    virtual void SetActivePowerPanel(bool active) = 0;
};

// A card slot of the party panel: a field slot (index 0 to 5) or a bench slot (index 0 up).
enum class SlotState { Empty = 0, Void = 1, Using = 2, Locked = 3 };

class IPartyCardSlot {
public:
    virtual ~IPartyCardSlot() = default;
    virtual Engine::SceneObject& SlotObject() = 0;
    virtual bool IsInFieldSlot() const = 0;
    virtual std::int32_t Index() const = 0;
    virtual SlotState State() const = 0;
    virtual void SetState(SlotState state) = 0;
    virtual IPartyUnitCard* GetUnitCard() const = 0;
    // Puts a card in (parented into the slot at its centre; none empties it); the previous card.
    virtual IPartyUnitCard* ReplaceUnitCard(IPartyUnitCard* card, const std::string& partyID) = 0;
};

// The member state panel under a slot (HP and skill gauges, join cooldown cover).
class IMemberStatePanel {
public:
    virtual ~IMemberStatePanel() = default;
    virtual void Init(const std::string& battleName, const std::string& partyID) = 0;
    virtual void SetUnitEntity(std::int32_t worldUnitEid) = 0;
    virtual void UnsetUnitEntity() = 0;
    // The unit bound (-1: none).
    virtual std::int32_t BoundUnitEid() const = 0;
    // The join cooldown cover: join is available when its own cooldown is 0 or less.
    virtual bool IsJoinAvail() const = 0;
    virtual void ForceSetMaxJoinCooltime() = 0;
    virtual void SetAnimationState(const std::string& name) = 0;
};

}  // namespace UI::Party
