#pragma once
// The inventory-side grids: the inventory itself (icon infos of items, currencies and stacked
// gear and relics, with "new" badges, following inventory counts), the stacked relics of a relic
// picker, and the material picker of the gear upgrade screen over its material container.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/IconInfos.h"

class WorldEntity;

namespace UI::IconGrids {

class InvenIconGrid : public IconKindGrid {
public:
    InvenIconGrid();
    InvenIconGrid(const InvenIconGrid& o);
    ~InvenIconGrid() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<InvenIconGrid>(*this); }

    std::function<void(Engine::PointerEventData&, std::int32_t)> IconClickEventHandler;

    // Keeps the list, refills, and starts following inventory counts of every World entity.
    void Init(std::vector<std::shared_ptr<const IconInfos::IconInfo>> iconInfos);
    void SetIconInfos(std::vector<std::shared_ptr<const IconInfos::IconInfo>> iconInfos);
    void UpdateIconOne(std::int32_t index) { UpdateIcon(index); }
    void UpdateIconAll();
    // Turns "new" off for every id collected from the icons, then empties the sets.
    void RemoveBadge();
    const IconInfos::BadgeIDsToTurnOff& BadgeIDs() const { return _badgeIDsToTurnOff; }

    Engine::SceneObject* CreateIcon(std::int32_t index, Engine::SceneObject& parent) override;
    void UpdateIcon(std::int32_t index) override;
    bool IsValidIcon(std::int32_t index) override;
    std::int32_t GetTotalIconCount() const override { return static_cast<std::int32_t>(_iconInfos.size()); }

    // Any inventory count change of any World entity refreshes every built icon at once.
    void OnInventoryCountChanged();

private:
    class CountListener;
    const IconInfos::IconInfo& InfoAt(std::int32_t index) const;
    void StopListening();
    std::vector<std::shared_ptr<const IconInfos::IconInfo>> _iconInfos;
    IconInfos::BadgeIDsToTurnOff _badgeIDsToTurnOff;
    std::unique_ptr<CountListener> listener_;
    WorldEntity* _addListenerE = nullptr;
    // The World and the creation index the listener entity was made in: a World built anew
    // (another login) or an entity reused since is left alone.
    const void* listenerWorld_ = nullptr;
    int listenerCreationIndex_ = -1;
};

class ColdRelicIconGrid : public IconKindGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ColdRelicIconGrid>(*this); }
    std::function<void(Engine::PointerEventData&, std::int32_t)> IconClickEventHandler;

    void Init(std::vector<std::string> coldRelicIDs);
    void SetSelectedColdRelicIDs(std::vector<std::string> ids);
    const std::vector<std::string>& GetColdRelicIDs() const { return _coldRelicIDs; }

    Engine::SceneObject* CreateIcon(std::int32_t index, Engine::SceneObject& parent) override;
    void UpdateIcon(std::int32_t index) override;
    bool IsValidIcon(std::int32_t index) override;
    std::int32_t GetTotalIconCount() const override { return static_cast<std::int32_t>(_coldRelicIDs.size()); }
    void CleanUp() override;

    // The depot count of a cold relic id in the bound World (0 when there is none).
    std::int32_t DepotCount(const std::string& coldRelicID) const;

private:
    std::vector<std::string> _coldRelicIDs;
    std::vector<std::string> _selectedColdRelicIDs;
};

// What the gear upgrade screen's material container tells the material picker.
class IGearUpgradeMaterials {
public:
    virtual ~IGearUpgradeMaterials() = default;
    virtual bool HasMaterials() const = 0;
    // Rebuilds the sorted material list.
    virtual void UpdateMaterialList() = 0;
    // Applies the automatic selection.
    virtual void UpdateAutoSelectColdGear() = 0;
    virtual std::int32_t MaterialCount() const = 0;
    struct Material {
        // A cold gear stack (its id) or a gear-point item (its item id).
        bool isColdGear = true;
        std::string id;
        std::int32_t owned = 0;
        WorldEntity* entity = nullptr;
    };
    virtual Material MaterialAt(std::int32_t index) const = 0;
    virtual std::int32_t SelectedCount(std::int32_t index) const = 0;
    virtual void SetSelectedCount(std::int32_t index, std::int32_t count) = 0;
    virtual bool IsGearMaxUpgrade() const = 0;
    // Whether the previewed stacked upgrade points already reach the upgrade limit step.
    virtual bool IsPossibleStackMaterial() const = 0;
};

class ColdGearIconGrid : public IconKindGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ColdGearIconGrid>(*this); }
    // Shown when there are no materials (relative to the grid's object).
    Engine::ObjectRef m_kEmptyTextObject;

    void Init(IGearUpgradeMaterials* container, std::function<void(WorldEntity*)> funcUpdateSelectMaterial,
              std::function<void(WorldEntity*)> funcUpdateUnselectMaterial);
    void UpdateGrid();
    void ManualUpdateGridByAutoSelect();
    void OnClickIconIncreaseButton(std::int32_t i);
    void OnClickIconDecreaseButton(std::int32_t i);

    Engine::SceneObject* CreateIcon(std::int32_t index, Engine::SceneObject& parent) override;
    void UpdateIcon(std::int32_t index) override;
    bool IsValidIcon(std::int32_t index) override;
    std::int32_t GetTotalIconCount() const override;
    ~ColdGearIconGrid() override;

private:
    void ShowEmptyText(bool on);
    IGearUpgradeMaterials* m_kMaterialContiner = nullptr;
    std::function<void(WorldEntity*)> m_funcUpdateSelectMaterial, m_funcUpdateUnselectMaterial;
};

}  // namespace UI::IconGrids
