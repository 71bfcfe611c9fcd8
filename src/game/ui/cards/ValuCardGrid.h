#pragma once
// The value card grid: one slot per card, every card built at once, each the card that fits its
// valuable (the first-fit card factory below); the card slot, the grade frame of a card, and the
// region filter panel (a row of region toggles raising one event when the filter changes).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/ui/cards/ValuCard.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace ZR::Res {
struct AddValuBase;
}

namespace UI {

class ValuCardSlot : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ValuCardSlot>(*this); }
    Engine::ObjectRef Slot;  // the card's parent (a rect transform)

    Engine::SceneObject* SlotObject() const;
    void SetSlotScale(float scale);
    void SetCard(ValuCard* card);
    ValuCard* GetCard() const;
    void UnsetCard() { card_.Reset(); cardPtr_ = nullptr; }
    void CleanUp() { UnsetCard(); }

private:
    CreatedObject card_;
    ValuCard* cardPtr_ = nullptr;
};

class ValuCardFrameColorGrade : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ValuCardFrameColorGrade>(*this); }
    Engine::ObjectRef cardFrameColorGradePanel;

    // "UnitCard/Frame/" (unit) or "Common/Valu/Frame/" + the grade's name under the panel, after
    // every child of the panel is destroyed; the created frame, or none when it does not load.
    Engine::SceneObject* Setup(GameEnums::GradeName grade, bool isUnit);
    // A grade name read ignoring case; not a name: none, and nothing changes.
    Engine::SceneObject* Setup(const std::string& colorGrade, bool isUnit);
};

class ValuCardGrid : public Engine::Behaviour {
public:
    ValuCardGrid() = default;
    ValuCardGrid(const ValuCardGrid& o) : Engine::Behaviour(o), _valuCardSlotScale(o._valuCardSlotScale), _pfValuCardSlot(o._pfValuCardSlot) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ValuCardGrid>(*this); }

    float _valuCardSlotScale = 1.0f;
    // The slot template: an interface template's sub path ("Common/Valu/ValuCardSlot").
    std::string _pfValuCardSlot;

    void Init();
    std::vector<Engine::SceneObject*> GetAllValuCard() const;
    ValuCardSlot* CreateValuCardSlot();
    void Add(const ZR::Types::Valu::ValuObj& valuObj);
    void Add(const std::vector<ZR::Types::Valu::ValuObj>& valuObjs);
    void Add(const ZR::Res::AddValuBase& addValuResult, bool fromCommonValuPopup);
    template <class Results>
    void AddByCommonValuPopup(const Results& results) {
        for (const auto& r : results) Add(r, true);
    }
    template <class Results>
    void AddByGacha(const Results& results) {
        for (const auto& r : results) Add(r, false);
    }

    // The card of a valuable under a parent; fails with std::out_of_range
    // ("no valu card defined for <category>") for a valuable no row fits.
    static Engine::SceneObject* CreateValuCard(const ZR::Types::Valu::ValuObj& valuObj, Engine::SceneObject& parent);
    // Only currencies and inventory items: the inventory card; anything else none.
    static Engine::SceneObject* CreateValuCardByInventory(const ZR::Types::Valu::ValuObj& valuObj, Engine::SceneObject& parent);

    // The factory's decision alone: the card template of a valuable (none: no card).
    static std::optional<std::string> CardTemplateFor(Engine::ServiceSet* services,
                                                      const ZR::Types::Valu::ValuObj& valuObj);

private:
    std::vector<CreatedObject> _allValuCardSlot;
    std::vector<CreatedObject> _allValuCard;
};

class RegionFilterPanel : public Engine::Behaviour {
public:
    RegionFilterPanel() = default;
    RegionFilterPanel(const RegionFilterPanel& o) : Engine::Behaviour(o), RegionToggles(o.RegionToggles) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RegionFilterPanel>(*this); }

    // Toggle 0: all regions; toggle j (from 1): the region of value j - 1.
    std::vector<Engine::ObjectRef> RegionToggles;
    Engine::UIEvent<GameEnums::Region> RegionChangedEvent;

    GameEnums::Region Region() const { return _region; }
    void SetRegionValue(GameEnums::Region region) { _region = region; }
    void SetRegionToggleOn(GameEnums::Region region);
    void SetRegion(GameEnums::Region region, bool isForce);

    void OnNoneToggleValueChanged(bool on);
    void OnRoyalToggleValueChanged(bool on);
    void OnUnderdogToggleValueChanged(bool on);
    void OnDelToggleValueChanged(bool on);
    void OnBazToggleValueChanged(bool on);
    void OnPortToggleValueChanged(bool on);
    void OnGoldenDragonToggleValueChanged(bool on);
    void OnOutlawToggleValueChanged(bool on);

    // Binds the toggles' handlers and shows the current filter, the first time.
    void Start() override;

private:
    Engine::Toggle* ToggleAt(std::size_t i) const;
    GameEnums::Region _region = GameEnums::Region::NULL_VAL;
    bool bound_ = false;
};

}  // namespace UI
