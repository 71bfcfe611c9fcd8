#pragma once
// The quick ascend popup: every ascension the player can do at once with the heroes held, one
// selectable row each (base hero, its materials, the hero it becomes), all selected at first;
// the ascend button ascends the selected rows in one request. The quick sets (named copies) are
// shown when there are any, else the recommended sets (any hero of a region and grade).
//
// A refused ascension leaves the popup open with its rows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace World::Ascension {
class IAscensionService;
struct AscendableUnitSet;
}  // namespace World::Ascension
namespace UI::Icons {
class UnitIcon;
}
namespace UI::Asset {
class ObjectFromSPA;
}

namespace UI::QuickAscendPopupComponents {

// One ascension set of the popup; its toggle chooses whether the set takes part.
class QuickAscendRow final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Hall/EasyCombinationRow";
    QuickAscendRow() = default;
    QuickAscendRow(const QuickAscendRow& o);
    ~QuickAscendRow() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<QuickAscendRow>(*this); }

    // Authored.
    Engine::ObjectRef BaseUnitIconSlot, ResultUnitIconSlot, Toggle, Animator;
    std::vector<Engine::ObjectRef> MaterialUnitIconSlots;

    void Init(std::int32_t baseUnitEid, std::vector<std::int32_t> materialUnitEids, bool isSelected);
    // Gives every icon back to the icon pool.
    void CleanUp();
    void SetIsSelected(bool value);
    void OnToggleValuChanged(bool value);
    void UpdateState();
    // A row shown again takes its selected look back from IsSelected.
    void OnEnable() override;

    std::int32_t BaseUnitEid() const { return _baseUnitEid; }
    const std::vector<std::int32_t>& MaterialUnitEids() const { return _materialUnitEids; }
    bool IsSelected() const { return isSelected_; }
    // The icons shown (none where a slot is empty).
    Icons::UnitIcon* BaseIcon() const { return _baseUnitIcon; }
    const std::vector<Icons::UnitIcon*>& MaterialIcons() const { return _materialUnitIcons; }
    Icons::UnitIcon* ResultIcon() const { return _resultUnitIcon; }

private:
    Icons::UnitIcon* TakeIcon(const std::string& unitID, std::int32_t level, const Engine::ObjectRef& slot);
    void GiveBack(Icons::UnitIcon*& icon);

    Icons::UnitIcon* _baseUnitIcon = nullptr;
    std::vector<Icons::UnitIcon*> _materialUnitIcons;
    Icons::UnitIcon* _resultUnitIcon = nullptr;
    std::vector<std::weak_ptr<Engine::SceneObject>> iconAlive_;
    std::int32_t _baseUnitEid = -1;
    std::vector<std::int32_t> _materialUnitEids;
    bool _isInitialized = false, isSelected_ = false, listening_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::QuickAscendPopupComponents

namespace UI {

class QuickAscendPopup final : public ModalUI {
public:
    static constexpr const char* kTemplate = "Hall/HallEasyCombinationPopup";
    QuickAscendPopup() = default;
    QuickAscendPopup(const QuickAscendPopup& o);
    ~QuickAscendPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<QuickAscendPopup>(*this); }

    // Authored.
    Engine::ObjectRef AscendableUnitListPanel, AscendButton, CloseButton;

    // Raised once after a successful ascension; its listeners outlive the popup's close.
    std::shared_ptr<Engine::UIEvent<>> AscensionFinishedEvent = std::make_shared<Engine::UIEvent<>>();

    void Init(std::unique_ptr<World::Ascension::IAscensionService> service);
    void OnClickAscendButton();
    void OnAndroidBackButton() override { CloseModal(); }

    std::vector<QuickAscendPopupComponents::QuickAscendRow*> Rows() const;

private:
    void AddRows(const std::vector<World::Ascension::AscendableUnitSet>& sets);
    void ReturnRows();
    void Ascend(const std::vector<World::Ascension::AscendableUnitSet>& sets);

    std::shared_ptr<World::Ascension::IAscensionService> _ascensionService;
    std::vector<std::pair<Asset::ObjectFromSPA*, std::weak_ptr<Engine::SceneObject>>> _rows;
    bool bound_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI
