#pragma once
// The hall's decomposition tab: the player picks low-grade heroes (below Rare) by taps, by a
// rarity's toggle or by the easy-select button, and decomposes them through the confirmation,
// which previews the returned resources and sends "unit/disassemV2"; the automatic
// decomposition switch is a server-kept hero state. A locked hero is never picked by a toggle
// or the easy select (a tap offers the unlock popup, which only unlocks), and neither is a hero
// of the default party.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/protocol/UnitReplies.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/hall/AscensionTab.h"
#include "platform/engine/ObjectRef.h"

namespace UI::HallComponent {

class DecompositionTabPanel final : public Engine::Behaviour, public IHallTabPanel, public IWorldUnitAnyGuidListener {
public:
    DecompositionTabPanel() = default;
    DecompositionTabPanel(const DecompositionTabPanel& o);
    ~DecompositionTabPanel() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DecompositionTabPanel>(*this); }

    static constexpr const char* kAutoDecomposeKey = "hst#b#auto_unit_disassem";

    // Authored.
    Engine::ObjectRef UnitIconGrid, RegionFilterPanel, DecomposeButton, TargetUnitNotExistMessagePanel, TargetUnitCountText,
        AutoDecomposeToggle, EasySelectButton;
    // One toggle per rarity: the toggle at index i stands for rarity i.
    std::vector<Engine::ObjectRef> Toggles;

    void OnTabShown() override;
    void OnTabHidden() override;
    void OnEnable() override { OnTabShown(); }
    void OnDisable() override { OnTabHidden(); }
    void OnWorldUnitAnyGuid(WorldEntity* entity, const std::string& value) override;

    void OnClickIcon(std::int32_t index);
    void OnClickSelectUnitsToggle(std::int32_t rarity);
    void OnClickEasySelectButton();
    void OnClickDecomposeButton();
    void OnAutoDecomposeToggleChanged(bool selected);

    const std::vector<std::int32_t>& TargetUnitEids() const { return _targetUnitEids; }
    std::vector<std::int32_t> ListedUnitEids() const;
    IconGrids::UnitIconGrid* Grid() const;

private:
    void FirstShown();
    void Listen(bool on);
    bool IsDecomposable(WorldEntity& unit) const;
    std::vector<std::int32_t> GetSelectableUnitEids() const;
    void ResetUnitIconGrid();
    void SetTargets(std::vector<std::int32_t> targets);
    void OnTargetsChanged();
    void UpdateToggles();
    void OnDecomposeButton();

    std::vector<std::int32_t> _targetUnitEids;
    bool firstShown_ = false, shown_ = false, listening_ = false;
    WorldContext* listenedWorld_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::HallComponent

namespace UI {

// The decomposition's confirmation: the resources the heroes return, a second question for a
// hero of grade Epic or higher, then "unit/disassemV2". The heroes leave the local account ahead
// of the reply; an OK reply's changes are applied, DecomposedEvent is raised (its listeners
// outlive the close), the popup closes and the returned resources show, the worn gears last.
// A refused reply leaves the popup open.
class ConfirmUnitDecompositionPopup final : public ModalUI {
public:
    static constexpr const char* kTemplate = "Hall/ConfirmUnitDecompositionPopup";
    ConfirmUnitDecompositionPopup() = default;
    ConfirmUnitDecompositionPopup(const ConfirmUnitDecompositionPopup& o)
        : ModalUI(o), m_kValuIconGrid(o.m_kValuIconGrid), DecomposeButton(o.DecomposeButton), CloseButton(o.CloseButton) {}
    ~ConfirmUnitDecompositionPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ConfirmUnitDecompositionPopup>(*this); }

    // Authored.
    Engine::ObjectRef m_kValuIconGrid, DecomposeButton, CloseButton;
    std::shared_ptr<Engine::UIEvent<>> DecomposedEvent = std::make_shared<Engine::UIEvent<>>();

    void Init(std::vector<std::int32_t> unitEids);
    void OnClickDecomposeButton();
    void Decompose();
    void Decompose(std::function<void(const ZR::Res::UnitDisassem&)> callback);
    void OnAndroidBackButton() override { CloseModal(); }

private:
    std::vector<std::int32_t> _unitEids;
    bool bound_ = false, sending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI
