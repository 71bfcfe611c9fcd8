#pragma once
// The unit card, the party panel's card slot and the member state panel behind the party
// screens' interfaces: a link component beside the card (or the slot, or the panel) on the same
// object forwards the card's events and calls. `UnitCardLink::On` adds the link to a card once;
// the party panel links its slots and member panels when it starts.
#include <memory>
#include <string>

#include "game/ui/party/PartyCards.h"

namespace UI::UnitCard {
class UnitCard;
class UnitCardSlot;
class JoinCooltimeCover;
}  // namespace UI::UnitCard

class WorldEntity;
namespace Meta {
class IEngineAssetService;
}

namespace UI::Party {

// A unit card of the "UnitCard/UnitCard" template under a parent, hidden, showing a World unit,
// behind the party screens' card interface; none when the package has no such card.
IPartyUnitCard* CreatePartyUnitCard(Meta::IEngineAssetService& assets, Engine::SceneObject& parent, WorldEntity& unit);

class UnitCardLink : public Engine::Behaviour, public IPartyUnitCard {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitCardLink>(); }
    // The link of a card (made on the card's object the first time).
    static UnitCardLink& On(UnitCard::UnitCard& card);
    // The link of a card object, if it has one.
    static UnitCardLink* Of(UnitCard::UnitCard* card);

    UnitCard::UnitCard& Card() const { return *card_; }
    Engine::SceneObject& CardObject() override { return *gameObject(); }
    std::int32_t UnitEid() const override;
    std::string UnitGuid() const override;
    UnitCardEvents& Events() override { return events_; }
    void SetHoldTime(float seconds) override;
    void SetDragThreshold(float x, float y) override;
    void SetAnimatorTrigger(const std::string& trigger) override;
    void SetRegionIconEffectGrade(std::int32_t grade) override;
    void SetActivePowerPanel(bool active) override;

private:
    void Connect(UnitCard::UnitCard& card);
    UnitCard::UnitCard* card_ = nullptr;
    UnitCardEvents events_;
};

class UnitCardSlotLink : public Engine::Behaviour, public IPartyCardSlot {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitCardSlotLink>(); }
    // Links the slot on an object (none when the object has no card slot).
    static UnitCardSlotLink* On(Engine::SceneObject& slotObject);

    Engine::SceneObject& SlotObject() override { return *gameObject(); }
    bool IsInFieldSlot() const override;
    std::int32_t Index() const override;
    SlotState State() const override;
    void SetState(SlotState state) override;
    IPartyUnitCard* GetUnitCard() const override;
    IPartyUnitCard* ReplaceUnitCard(IPartyUnitCard* card, const std::string& partyID) override;

private:
    UnitCard::UnitCardSlot* slot_ = nullptr;
};

class MemberStatePanel;

class MemberStatePanelLink : public Engine::Behaviour, public IMemberStatePanel {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MemberStatePanelLink>(); }
    // Links the member state panel on an object (none when the object has none).
    static MemberStatePanelLink* On(Engine::SceneObject& panelObject);

    void Init(const std::string& battleName, const std::string& partyID) override;
    // A World id without an entity unbinds the panel.
    void SetUnitEntity(std::int32_t worldUnitEid) override;
    void UnsetUnitEntity() override;
    std::int32_t BoundUnitEid() const override;
    // A panel without a join cover never holds a hero back.
    bool IsJoinAvail() const override;
    void ForceSetMaxJoinCooltime() override;
    void SetAnimationState(const std::string& name) override;

private:
    UnitCard::JoinCooltimeCover* Cover() const;
    MemberStatePanel* panel_ = nullptr;
};

}  // namespace UI::Party
