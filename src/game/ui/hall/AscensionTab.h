#pragma once
// The hall's ascension tab: the player picks a base hero that has an ascension recipe, then one
// material hero per slot of the recipe, always into the first empty slot; the ascend button hands
// the set to the upgrade preview and then to the upgrade show, which sends the ascension. The
// quick-ascend button is dark when the player has no quick or recommended set.
//
// Refusals end in a toast (or the unlock popup for a locked hero) and change nothing.
//
// A material put into a slot flies there from its grid icon (0.35 s, unscaled, above the grid on
// the animation layer); a chosen base scrolls the grid to its first usable material (out-back,
// 0.35 s, the scroll view off meanwhile) and then lights the candidates. Hiding the tab lands
// every flying icon in its frame; taking a material out of its slot lands its icon at once.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace GameData::JsonObject {
class UnitAscend;
class UnitFilter;
}  // namespace GameData::JsonObject
namespace World::Ascension {
class IAscensionService;
}
namespace UI::IconGrids {
class UnitIconGrid;
}
namespace UI::Icons {
class UnitIcon;
}

namespace UI::HallComponent {

// A tab panel of the hall: its steps each time it is shown and each time it is hidden (its
// enable hooks run them).
class IHallTabPanel {
public:
    virtual ~IHallTabPanel() = default;
    virtual void OnTabShown() = 0;
    virtual void OnTabHidden() = 0;
};

// What the hall's hero tabs share of their unit icon grid.
// Whether a unit is of the region the tab's region filter panel (`filterRef` below `self`)
// chooses; every unit passes while no region is chosen.
bool PassesRegionFilter(const Engine::ObjectRef& filterRef, const Engine::SceneObject* self, WorldEntity& unit);
// Starts the tab's region filter panel (`filterRef` below `self`) on every region and calls
// `onChanged` on each change of region while `alive` lasts.
void ListenRegionFilter(const Engine::ObjectRef& filterRef, Engine::SceneObject& self, const std::weak_ptr<bool>& alive,
                        std::function<void()> onChanged);
// The player's units (entity ids) that `unitOf` accepts and that pass the tab's region filter.
std::vector<std::int32_t> SelectableUnitEids(const Engine::ObjectRef& filterRef, const Engine::SceneObject* self,
                                             WorldEntity* (*unitOf)(Engine::ServiceSet* at, std::int32_t eid));
// Starts the tab's grid: a tap goes to `onClick` with the icon's index, a hold opens the held
// unit's detail (the units `listed` shows, in the grid's order); neither after `alive` ends.
// Adds (`on`) or removes `tab` as a listener of the units' guid changes on the interface listener
// entity of the World of the hub `at` was made under; `listening` and `listenedWorld` keep whether and where it
// listens.
void ListenUnitGuids(Engine::ServiceSet* at, IWorldUnitAnyGuidListener& tab, bool on, bool& listening,
                     WorldContext*& listenedWorld);
void BindUnitIconGrid(IconGrids::UnitIconGrid& grid, const std::weak_ptr<bool>& alive, std::function<void(std::int32_t index)> onClick,
                      std::function<std::vector<std::int32_t>()> listed);

class AscensionTabPanel final : public Engine::Behaviour, public IHallTabPanel, public IWorldUnitAnyGuidListener {
public:
    AscensionTabPanel() = default;
    AscensionTabPanel(const AscensionTabPanel& o);
    ~AscensionTabPanel() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AscensionTabPanel>(*this); }

    // Authored.
    Engine::ObjectRef BaseUnitNotExistMessagePanel, SelectBaseUnitMessagePanel, AboutMaterialUnitMessagePanel,
        AboutMaterialUnitMessageText, AscensionPanel, RegionFilterPanel, AscensionButton, UnitIconGridScrollRect, UnitIconGrid,
        BaseUnitIcon, AnimationLayer, QuickAscendButton;
    std::vector<Engine::ObjectRef> MaterialUnitIconPanels, MaterialUnitIcons, MaterialUnitIconSamples;

    void OnTabShown() override;
    void OnTabHidden() override;
    void OnEnable() override { OnTabShown(); }
    void OnDisable() override { OnTabHidden(); }
    void OnWorldUnitAnyGuid(WorldEntity* entity, const std::string& value) override;

    void SetBaseUnitEid(std::int32_t eid);
    std::int32_t GetBaseUnitEid() const { return _baseUnitEid; }
    const std::vector<std::int32_t>& GetMaterialUnitEids() const { return _materialUnitEids; }
    void OnClickBaseUnitIcon();
    void OnClickMaterialUnitIcon(std::int32_t index);
    void OnClickAscendButton();
    void OnClickQuickAscendButton();
    void OnAscensionFinishedEvent();
    // The unit of a grid position chosen by the player.
    void OnClickIcon(std::int32_t index);

    // The eids the grid lists, in its order.
    std::vector<std::int32_t> ListedUnitEids() const;
    IconGrids::UnitIconGrid* Grid() const;

    // Flies the slot's icon from the unit's grid icon into the slot frame; `callback` runs when
    // it lands at the end of its flight.
    void PlayPlacingMaterialUnitIconAnimation(std::int32_t materialIndex, std::int32_t unitEid, std::function<void()> callback);
    static std::string CreatePlacingMaterialUnitIconAnimationID(std::int32_t materialIndex);
    std::size_t PlacingAnimationCount() const { return _animationTweeners.size(); }
    bool IsFocusing() const { return _focusingMaterialUnitIconAnimationTweener != nullptr; }

private:
    using Recipe = GameData::JsonObject::UnitAscend;
    using Filter = GameData::JsonObject::UnitFilter;

    void FirstShown();
    void Listen(bool on);
    const Recipe* GetAscendReceipe() const;
    bool IsAscendable(WorldEntity& unit) const;
    bool IsReadyToAscend(WorldEntity& unit) const;
    bool IsReadyToAscend() const;
    std::int32_t GetEmptyMaterialUnitIndex() const;
    void SetMaterialEid(std::int32_t index, std::int32_t eid);
    std::vector<std::int32_t> GetSelectableUnitEids() const;
    std::vector<std::int32_t> GetSelectableMaterialUnitEids(std::int32_t baseUnitEid, const std::vector<std::int32_t>& materialUnitEids,
                                                            const Filter& filter) const;
    std::vector<std::int32_t> GetSelectableMaterialUnitEids(std::int32_t baseUnitEid) const;
    void SortUnitEids(std::vector<std::int32_t>& eids) const;
    void ResetUnitIconGrid();
    void UpdateUnitIconGrid();
    void OnSetBaseUnitEid();
    void OnMaterialUnitEidsChanged();
    void UpdateMaterialDescription();
    void UpdateButtons();
    bool IsQuickAscendButtonActive();
    void PlayFocusingMaterialUnitIconAnimation();
    // The unlock popup of a locked unit: OK unlocks it and runs the step.
    void AskUnlock(WorldEntity& unit, std::function<void()> then);
    void OpenAscendInfo();
    void RunAscendHost();
    std::vector<std::int32_t> DefaultPartyEids() const;

    // Lands a flying icon in its frame and forgets its flight (none: nothing).
    void LandPlacing(const std::string& id);
    void KillFocusing();

    struct Placing {
        Engine::TweenerHandle tween;
        std::function<void()> land;
    };

    std::int32_t _baseUnitEid = -1;
    std::vector<std::int32_t> _materialUnitEids;
    std::map<std::string, Placing> _animationTweeners;
    Engine::TweenerHandle _focusingMaterialUnitIconAnimationTweener;
    std::unique_ptr<World::Ascension::IAscensionService> _ascensionService;
    bool firstShown_ = false, shown_ = false, listening_ = false;
    WorldContext* listenedWorld_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::HallComponent
