#pragma once
// The grids of icons from the icon pool: people and units (unit, account, opponent, monster and
// gacha pick-up grids) and valuables (value grids, the centred one-row value grid, value grids
// with region points, the enchant material grid). They show their entries in the order the
// screen hands them over; only ValuIconGrid::Init drops entries (VIP points).
//
// What a click opens elsewhere (unit and monster tooltips, the info of a valuable, toasts) goes
// through IconGridHub, which the interface hub binds.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/base/types/Valu.h"
#include "game/protocol/BattleSpawn.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/ui/grids/IconGrid.h"
#include "platform/engine/Services.h"

namespace UI::Icons {
class Icon;
class UnitIcon;
}

namespace UI::IconGrids {

// The hub's services the grids call; unset ones do nothing.
struct IconGridHub {
    // The unit's (or monster's) text tooltip at a screen position, for a game-data unit id.
    std::function<void(Engine::Vector2 position, const std::string& unitID)> openTextTooltipByUnit;
    std::function<void(Engine::Vector2 position, const std::string& unitID)> openTextTooltipByMonster;
    // The tooltip or popup that explains a clicked valuable (unset: UIIconInfoHelper's).
    std::function<void(Engine::PointerEventData& e, const ZR::Types::Valu::ValuObj& valu)> openInfoTooltipOrPopup;
    // Unset: the hub's toast line.
    std::function<void(const std::string& textID)> openToastMessage;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const IconGridHub& Of(const Where& where) {
        return Engine::ServiceOf<IconGridHub>(where);
    }
};

// A grid whose icons come from the icon pool and go back to it.
class IconKindGrid : public IconGrid {
public:
    IconKindGrid() = default;
    IconKindGrid(const IconKindGrid& o) : IconGrid(o) {}
    void ReturnIcon(Engine::SceneObject& icon) override;
    void ApplyHoldEventTrigger(Engine::SceneObject& icon, bool on) override;
    // The icon of a built slot, or none.
    Icons::Icon* GetIcon(std::int32_t index) const;
    // The entry index of a built icon (looked up when asked), or -1.
    std::int32_t IndexOfIcon(const Icons::Icon* icon) const;

protected:
    // An icon of the key from the pool under the parent (fails with ZRException when the pool
    // cannot make one).
    Icons::Icon* TakeIcon(const std::string& iconType, Engine::SceneObject& parent);
    // The pool's icon for a valuable, initialised with it.
    Icons::Icon* TakeIcon(const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject& parent);
};

class UnitIconGrid : public IconKindGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitIconGrid>(*this); }
    IconGrids::IconClickEvent IconClickEvent;

    void Init() {}
    void Init(std::shared_ptr<std::vector<std::int32_t>> unitEids) { SetUnitEids(std::move(unitEids)); }
    // Keeps the very list (no copy), back to the top, refill.
    void SetUnitEids(std::shared_ptr<std::vector<std::int32_t>> unitEids);
    const std::vector<std::int32_t>& GetUnitEids() const;
    Icons::UnitIcon* GetUnitIcon(std::int32_t index) const;
    void SetBadgedUnitEids(const std::vector<std::int32_t>& ids);
    void SetInactiveUnitEids(const std::vector<std::int32_t>& ids);
    void SetSelectedUnitEids(const std::vector<std::int32_t>& ids);
    void SetSelectableUnitEids(const std::vector<std::int32_t>& ids);
    void SetMemberUnitEids(const std::vector<std::int32_t>& ids);

    // What the grid reads of a World unit: its game-data unit id, follow level and level sync.
    struct UnitRead {
        std::string unitID;
        std::int32_t level = 0;
        bool levelSynced = false;
    };
    // Reads the unit from the bound World (none: no such unit).
    std::optional<UnitRead> ReadUnit(std::int32_t eid) const;

    Engine::SceneObject* CreateIcon(std::int32_t index, Engine::SceneObject& parent) override;
    void UpdateIcon(std::int32_t index) override;
    bool IsValidIcon(std::int32_t index) override;
    std::int32_t GetTotalIconCount() const override;
    void CleanUp() override;

private:
    void RefreshAll();
    std::int32_t EidAt(std::int32_t index) const;
    std::shared_ptr<std::vector<std::int32_t>> _unitEids = std::make_shared<std::vector<std::int32_t>>();
    std::set<std::int32_t> _badgedUnitEids, _inactiveUnitEids, _selectableUnitEids, _selectedUnitEids, _memberUnitEids;
};

class AccountIconGrid : public IconKindGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AccountIconGrid>(*this); }
    IconGrids::IconClickEvent IconClickEvent;
    void Init(std::vector<std::string> portraitIDs);
    void SetSelectedPortraitIDs(const std::vector<std::string>& ids);
    const std::vector<std::string>& PortraitIDs() const { return _portraitIDs; }

    Engine::SceneObject* CreateIcon(std::int32_t index, Engine::SceneObject& parent) override;
    void UpdateIcon(std::int32_t index) override;
    bool IsValidIcon(std::int32_t index) override;
    std::int32_t GetTotalIconCount() const override { return static_cast<std::int32_t>(_portraitIDs.size()); }
    void CleanUp() override;

private:
    std::vector<std::string> _portraitIDs;
    std::set<std::string> _selectedPortraitIDs;
};

// Units (or monsters) of an enemy spawn group, with a tooltip on click.
class OpponentUnitIconGrid : public IconKindGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OpponentUnitIconGrid>(*this); }
    // None: no entries.
    std::optional<ZR::Res::GroupSpawnBase::UnitInfoList> UnitInfos;
    void Init(ZR::Res::GroupSpawnBase::UnitInfoList unitInfos);

    Engine::SceneObject* CreateIcon(std::int32_t index, Engine::SceneObject& parent) override;
    void UpdateIcon(std::int32_t index) override;
    bool IsValidIcon(std::int32_t index) override;
    std::int32_t GetTotalIconCount() const override;
    void CleanUp() override;

protected:
    const ZR::Res::GroupSpawnBase::UnitInfo& InfoAt(std::int32_t index) const;
};

// The monsters of a wave; the zone entry fills it from the wave's spawn list.
class MonsterIconGrid : public OpponentUnitIconGrid, public BattleScreens::IMonsterIconGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MonsterIconGrid>(*this); }
    using OpponentUnitIconGrid::Init;
    void Init(const std::vector<GameData::JsonObject::SpawnUnitInfo>& unitInfos) override;
    void CleanUp() override { OpponentUnitIconGrid::CleanUp(); }
    Engine::SceneObject* CreateIcon(std::int32_t index, Engine::SceneObject& parent) override;
    void UpdateIcon(std::int32_t index) override;
    bool IsValidIcon(std::int32_t index) override;
};

// Unit valuables of which the player picks one.
class GachaPickupUnitGrid : public IconKindGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GachaPickupUnitGrid>(*this); }
    IconGrids::IconClickEvent IconClickEvent;
    void Init(std::vector<ZR::Types::Valu::ValuObj> valuObjs, std::string selectedUnitID);
    void OnClickIcon(std::int32_t nIndex);
    const std::string& SelectedUnitID() const { return m_strSelectedUnitID; }
    const std::vector<ZR::Types::Valu::ValuObj>& ValuObjs() const { return _valuObjs; }

    Engine::SceneObject* CreateIcon(std::int32_t index, Engine::SceneObject& parent) override;
    void UpdateIcon(std::int32_t index) override;
    bool IsValidIcon(std::int32_t index) override;
    std::int32_t GetTotalIconCount() const override { return static_cast<std::int32_t>(_valuObjs.size()); }
    void CleanUp() override;

private:
    std::vector<ZR::Types::Valu::ValuObj> _valuObjs;
    std::string m_strSelectedUnitID;
};

// A grid of valuables; as a reward popup's grid, its slots are what the popup shows one by one
// (each slot's animator carrying the obtain animation).
class ValuIconGrid : public IconKindGrid, public BattleScreens::IValuIconGrid, public UI::IValuSlotGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ValuIconGrid>(*this); }
    // Keeps the valuables without VIP-point items, in order; refill (the scroll position stays).
    virtual void Init(const std::vector<ZR::Types::Valu::ValuObj>& valuObjs);
    // The same over shared valuables (empty entries skipped), as the battle screens and the
    // reward popup hand them.
    void Init(const ZR::Types::Valu::ValuList& valus) override;
    void CleanUp() override { IconKindGrid::CleanUp(); }
    // The objects of the built slots, in entry order.
    std::vector<Engine::SceneObject*> Slots() const override;
    const std::vector<ZR::Types::Valu::ValuObj>& ValuObjs() const { return _valuObjs; }
    // Whether a built icon shows exactly this valuable (its type key, then by category).
    static bool IsIconForValu(const Icons::Icon& icon, const ZR::Types::Valu::ValuObj& valu);

    Engine::SceneObject* CreateIcon(std::int32_t index, Engine::SceneObject& parent) override;
    void UpdateIcon(std::int32_t) override {}
    bool IsValidIcon(std::int32_t index) override;
    std::int32_t GetTotalIconCount() const override { return static_cast<std::int32_t>(_valuObjs.size()); }

protected:
    std::vector<ZR::Types::Valu::ValuObj> _valuObjs;
};

// A value grid that centres a single incomplete row.
class M1ValuIconGrid : public ValuIconGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1ValuIconGrid>(*this); }
    void UpdateContentSize() override;
    void PlaceIconSlot(std::int32_t iconIndex, IIconGridSlot& iconSlot) override;
};

class ValuIconGridWithRegionPoint : public ValuIconGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ValuIconGridWithRegionPoint>(*this); }
    void SetRegionPoints(std::vector<std::pair<GameEnums::Region, std::int32_t>> regionPoints);
    void UpdateIcon(std::int32_t index) override;
    void CleanUp() override;

private:
    std::vector<std::pair<GameEnums::Region, std::int32_t>> _regionPoints;
};

// The enchant materials: one item per id with the player's count.
class GearEnchantIconGrid : public ValuIconGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearEnchantIconGrid>(*this); }
    std::function<void(const std::string& itemID, std::int32_t index)> FuncOnClickIcon;

    using ValuIconGrid::Init;
    void Init(std::vector<std::string> listMonsterItemIDs);
    void SetIconCheckMark(std::int32_t index, bool active);
    void SetIconInactiveMark(std::int32_t index, bool active);
    void SetIconInactiveMark(const std::string& mcItemID, bool active);
    void SetInactiveMCItemID(std::string mcItemID);
    std::int32_t CheckedIndex() const { return _checkMCItemIndex; }

    Engine::SceneObject* CreateIcon(std::int32_t index, Engine::SceneObject& parent) override;
    void UpdateIcon(std::int32_t index) override;

    // The player's count of an item (the bound World's inventory; 0 without one).
    std::int32_t InventoryCount(const std::string& itemID) const;

private:
    std::vector<std::string> _listMonsterItemIDs;
    std::string _inactiveMCItemID;
    std::int32_t _checkMCItemIndex = -1;
};

}  // namespace UI::IconGrids
