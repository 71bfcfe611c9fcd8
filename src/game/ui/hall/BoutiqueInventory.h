#pragma once
// The hero inventory, the manage tab of the main tab bar: every hero of the player in the card
// grid with a region filter, a sort menu and a power toggle, the hero count over the hero slot
// limit, the slot-expansion button, and the buttons to the party editor and to the disassembly
// screen. A tap on a card opens the unit detail with the grid's order as its browsing order.
// Every enabling of the tab resets the filter, the scroll and the sort.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "contexts/WorldFwd.h"
#include "game/base/GameEnums.h"
#include "game/ui/controls/MainTabs.h"
#include "platform/engine/ObjectRef.h"

namespace UI::UnitCard {
class UnitCard;
}

namespace UI::CardSlots {
class UnitCardSlotGrid;
enum class SortType : std::int32_t;
enum class SortOrderType : std::int32_t;
}  // namespace UI::CardSlots

namespace UI::Boutique {

class BoutiqueInventory : public UI::MainTab,
                          public UI::IManageTab,
                          public IWorldUnitAnyGuidListener,
                          public IWorldHeroAnySlotExpandCountListener,
                          public IWorldHeroShopAnyVipLevelListener,
                          public IWorldMainDungeonAnyZoneListener,
                          public IWorldPartyUnitEidsListener,
                          public IWorldAnyUnitWillBeDestroyedListener,
                          public IBtlMgrAnyStateReadyListener {
public:
    static constexpr const char* kPowerCheckMarkKey = "BoutiqueInventory#PowerCheckMark";
    static constexpr const char* kSlotLimitID = "SLOT_UNIT";
    static constexpr const char* kDisassemblyTemplate = "Boutique/BoutiqueDisassembly";
    // The toggle of this list index filters no region.
    static constexpr std::size_t kAllRegionsToggle = 8;

    BoutiqueInventory() = default;
    BoutiqueInventory(const BoutiqueInventory& o);
    ~BoutiqueInventory() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BoutiqueInventory>(*this); }

    // Authored parts. Toggle i of RegionFilterToggles filters the region of value i (0 to 7),
    // toggle 8 every region.
    Engine::ObjectRef ScrollRect, SlotGrid, SortMenu, PowerToggle, SlotCountText, OpenExpandInventoryPopupButtonPanel,
        OpenExpandInventoryPopupButton, ExpandedAnimation, EditPartyButton, OpenUnitDisassemblyButton,
        OpenBoutiqueInventoryGuideButton, BoutiqueInventoryGuideHelpText;
    std::vector<Engine::ObjectRef> RegionFilterToggles;

    void Initialize() override;
    void Start() override;
    void Update() override;
    void EnableTab(bool enabled) override;
    void Show(bool value);

    void UpdateSlotCountText() override;
    void UpdateOpenExpandInventoryPopupButtonPanelState();
    void UpdateUnitsDisassemButton();
    void UpdateSlotGrid();
    void ApplyRegionFilter(GameEnums::Region region);

    void OnClickFilterToggleEvent(std::int32_t value);
    void OnSortTypeChangedEvent(CardSlots::SortType type);
    void OnSortOrderTypeChangedEvent(CardSlots::SortOrderType order);
    void OnClickSetActivePowerToggle(bool value);
    void OnClickOpenExpandInventoryPopupButton();
    void OnExpandedAnimationFinishedEvent();
    void OnClickEditPartyButton();
    void OnClickOpenUnitDisassemblyButton();
    void OnSetShowPartyJoinedIcon();
    void OnUnitCardClickEvent(UI::UnitCard::UnitCard* card);

    GameEnums::Region Region() const { return _region; }
    CardSlots::UnitCardSlotGrid* Grid() const;
    bool IsDisassemButtonUnlocked() const { return m_bIsUnlockDisassemButton; }
    bool _showPartyJoinedIconCheckMark = true;

    void OnWorldUnitAnyGuid(WorldEntity* entity, const std::string& value) override;
    void OnWorldHeroAnySlotExpandCount(WorldEntity* entity, std::int32_t value) override;
    void OnWorldHeroShopAnyVipLevel(WorldEntity* entity, std::int32_t value) override;
    void OnWorldMainDungeonAnyZone(WorldEntity* entity, std::int32_t zone) override;
    void OnWorldPartyUnitEids(WorldEntity* entity, const std::vector<std::int32_t>& value) override;
    void OnWorldAnyUnitWillBeDestroyed(WorldEntity* entity) override;
    void OnBtlMgrAnyStateReady(BattleManagerEntity* entity) override;

private:
    void OnEnableCanvasEvent();
    void ResetSort();
    void SwitchOnlyToggle(std::size_t index);
    void Listen(bool on);
    void ListenIdleBattle(bool on);
    void ResumeIdleBattle();
    WorldEntity* DefaultParty() const;
    std::vector<std::int32_t> DefaultPartyEids() const;

    GameEnums::Region _region = GameEnums::Region::NULL_VAL;
    bool _unitRemoved = false;
    bool m_bIsUnlockDisassemButton = false;
    bool initialized_ = false;
    bool started_ = false;
    bool listening_ = false;
    bool zoneListening_ = false;
    bool idleListening_ = false;
    // The game time rate the idle battle had when the tab stopped it (0: not stopped).
    float pausedRate_ = 0;
    std::vector<std::int32_t> joined_;
    WorldEntity* partyListened_ = nullptr;
    WorldContext* listenedWorld_ = nullptr;
};

void RegisterBoutiqueInventoryTemplateTypes();

}  // namespace UI::Boutique
