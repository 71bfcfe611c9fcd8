#pragma once
// The temple: a screen of two boards over the player's heroes.
// - AscendBoard: a base hero (picked in the base card select) and one material hero per slot of
//   its ascension recipe (picked in the material card select, or all at once, lowest level first);
//   the ascend button hands the set to the upgrade preview and the upgrade show.
// - ResetBoard: a grown hero outside the field parties goes back to level 1 for the diamond
//   cost "UNIT_RESET_COST_DIAMOND", after the confirmation lists what comes back.
// The two card selects pick one hero each; a locked hero is picked after the unlock popup.
// Switching boards forgets the choice.
#include <cstdint>
#include <memory>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"

namespace GameData::JsonObject {
class UnitAscend;
class UnitFilter;
}  // namespace GameData::JsonObject
namespace UI::UnitCard {
class UnitCard;
}

namespace UI::Temple {

// A board of the temple: its step each time it is shown (its enable hook runs it).
class ITempleBoard {
public:
    virtual ~ITempleBoard() = default;
    virtual void OnBoardShown() = 0;
};

class Temple final : public MenuUI {
public:
    static constexpr const char* kTemplate = "Temple/Temple";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Temple>(*this); }

    // Authored. The two board objects are what the tab events switch between.
    Engine::ObjectRef BackButton, ActivateAscendTabButton, ActivateResetTabButton, GuideButtonPanel, TEMPLE_SEVENTH_PHASE_HelpText,
        AscendBoardPanel, ResetBoardPanel;
    Engine::UIEvent<> ActivateAscendTabEvent, ActivateResetTabEvent;

    void Start() override;
    void OnAndroidBackButton() override { CloseMenu(); }
    // Shows or hides the screen; shown, the ascend board opens first.
    void Show(bool value);
    void ActivateAscendTab() { ActivateAscendTabEvent.Invoke(); }
    void ActivateResetTab() { ActivateResetTabEvent.Invoke(); }
    // The board shown now (0: ascend, 1: reset; -1 before the first).
    std::int32_t ShownBoard() const { return shownBoard_; }

private:
    void Bind();
    void ShowBoard(std::int32_t board);
    bool bound_ = false;
    std::int32_t shownBoard_ = -1;
};

class AscendBoard final : public Engine::Behaviour, public ITempleBoard, public IWorldUnitAnyAscendAvailListener {
public:
    AscendBoard() = default;
    AscendBoard(const AscendBoard& o);
    ~AscendBoard() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AscendBoard>(*this); }

    // Authored. BaseCardSlot and the slots' touch objects take the presses.
    Engine::ObjectRef BaseUnitCard, BaseCardSlot, AscendButton, AutoSelectMaterialButton, MaterialUnitDescText, AscendableAlarm;
    std::vector<Engine::ObjectRef> MaterialUnitCardSlots, MaterialUnitCardSamples, MaterialUnitCards;
    // The grey image material of the samples, by its name.
    std::string GrayscaleMaterial = "UI/Grayscale";

    void Start() override;
    void OnBoardShown() override;
    void OnEnable() override { OnBoardShown(); }
    void OnWorldUnitAnyAscendAvail(WorldEntity* entity, bool dirty, bool avail) override;

    void OnClickBaseCardSlot();
    void OnClickMaterialCardSlot(std::int32_t index);
    void OnClickAutoSelectMaterialButton();
    void OnClickAscendButton();
    void CleanUp();

    std::vector<std::int32_t> GetSelectableBaseUnitEids() const;
    // The candidates of a slot's filter, lowest level first.
    std::vector<std::int32_t> GetSelectableUnitEntities(const GameData::JsonObject::UnitFilter& filter) const;
    const GameData::JsonObject::UnitAscend* GetAscendReceipe() const;
    bool IsMaterialReady() const;
    std::int32_t BaseUnitEid() const { return _baseUnitEid; }
    const std::vector<std::int32_t>& MaterialUnitEids() const { return *_materialUnitEids; }

private:
    void Listen(bool on);
    void SetBase(std::int32_t eid);
    void RefreshBaseCard();
    void RefreshSlots();
    void RefreshSamples();
    void RefreshMaterialCards();
    void RefreshAscendButton();
    void RefreshAlarm();
    void RefreshAutoSelectButton();
    void RefreshDescription();
    void RefreshAll();
    void OpenPreview();
    void RunShow();

    std::int32_t _baseUnitEid = -1;
    // Shared with the preview and the show; a clean-up replaces it.
    std::shared_ptr<std::vector<std::int32_t>> _materialUnitEids = std::make_shared<std::vector<std::int32_t>>();
    bool isInitialized = false, listening_ = false;
    WorldEntity* listenedUI_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ResetBoard final : public Engine::Behaviour, public ITempleBoard {
public:
    static constexpr const char* kCostConstant = "UNIT_RESET_COST_DIAMOND";
    static constexpr const char* kConfirmTemplate = "Temple/InitMaterialPopup";
    ResetBoard() = default;
    // A copy answers for itself: its replies never reach the original.
    ResetBoard(const ResetBoard& o)
        : Engine::Behaviour(o), ITempleBoard(), TargetUnitCard(o.TargetUnitCard), TargetCardSlot(o.TargetCardSlot), ResetCostText(o.ResetCostText),
          ResetButton(o.ResetButton) {}
    ~ResetBoard() override { *alive_ = false; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ResetBoard>(*this); }

    // Authored. TargetCardSlot takes the press that picks the hero.
    Engine::ObjectRef TargetUnitCard, TargetCardSlot, ResetCostText, ResetButton;

    void Start() override;
    void OnBoardShown() override;
    void OnEnable() override { OnBoardShown(); }
    void OnClickTargetUnitCardSlot();
    void OnClickResetButton();
    void CleanUp();
    void ResetUnit();
    std::int32_t TargetUnitEid() const { return _targetUnitEid; }
    // The heroes the target slot offers: level above 1, outside the field parties.
    std::vector<std::int32_t> Candidates() const;
    std::int64_t Cost() const;

private:
    void Refresh();
    std::int32_t _targetUnitEid = -1;
    bool _initialized = false, bound_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// What both card selects share: the OK and close buttons, the card grid and one chosen hero (a
// tap chooses it, a second tap lets it go; a locked hero asks to be unlocked first).
class TempleCardSelect : public ModalUI {
public:
    // Authored.
    Engine::ObjectRef OKButton, UnitCardSlotGrid, CloseButton;
    std::int32_t SelectedUnitEid = -1;

    void OnAndroidBackButton() override { CloseModal(); }
    void OnClickUnitCard(UI::UnitCard::UnitCard* card);
    virtual void OnClickOKButton() = 0;
    UI::CardSlots::UnitCardSlotGrid* Grid() const;

protected:
    TempleCardSelect() = default;
    // A copy takes the authored parts only: its choice starts empty and unbound.
    TempleCardSelect(const TempleCardSelect& o)
        : ModalUI(o), OKButton(o.OKButton), UnitCardSlotGrid(o.UnitCardSlotGrid), CloseButton(o.CloseButton) {}
    // Binds the buttons and the grid's card taps on the first call; false on the later ones.
    bool BindOnce();
    void Select(std::int32_t eid);
    void UpdateOKButton();
    std::vector<std::int32_t> selected_;

private:
    bool bound_ = false;
};

// Picks one hero of a list (the ascend board's bases, the reset board's targets).
class UpgradeBaseCardSelect final : public TempleCardSelect {
public:
    static constexpr const char* kTemplate = "Temple/UpgradeBaseCardSelect";
    UpgradeBaseCardSelect() = default;
    UpgradeBaseCardSelect(const UpgradeBaseCardSelect& o)
        : TempleCardSelect(o), ScrollRect(o.ScrollRect), SortMenu(o.SortMenu), FilterToggles(o.FilterToggles) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UpgradeBaseCardSelect>(*this); }

    // Authored. FilterToggles[i] applies the region of value i (8: every region).
    Engine::ObjectRef ScrollRect, SortMenu;
    std::vector<Engine::ObjectRef> FilterToggles;
    // Raised by the OK button (shared: its listeners outlive the popup).
    std::shared_ptr<Engine::UIEvent<UpgradeBaseCardSelect*>> BaseUnitSelectedEvent =
        std::make_shared<Engine::UIEvent<UpgradeBaseCardSelect*>>();

    void InitForAscend(std::vector<std::int32_t> selectableUnitEids);
    void InitForReset(std::vector<std::int32_t> selectableUnitEids);
    void OnClickFilterToggle(std::int32_t index);
    void OnSortTypeChangedEvent(UI::CardSlots::SortType type);
    void OnSortOrderTypeChangedEvent(UI::CardSlots::SortOrderType order);
    void OnClickOKButton() override;
    const std::vector<std::int32_t>& JoinedUnitEids() const { return joined_; }
    const std::vector<std::int32_t>& AscendableUnitEids() const { return ascendable_; }

private:
    void Init(std::vector<std::int32_t> selectableUnitEids, bool forAscend);
    void Bind();
    std::vector<std::int32_t> _selectableUnitEids, joined_, ascendable_;
};

// Picks one material hero for one recipe slot of a base.
class UpgradeMaterialCardSelect final : public TempleCardSelect {
public:
    static constexpr const char* kTemplate = "Temple/UpgradeMetrialCardSelect";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UpgradeMaterialCardSelect>(*this); }

    std::shared_ptr<Engine::UIEvent<UpgradeMaterialCardSelect*>> MaterialUnitSelectedEvent =
        std::make_shared<Engine::UIEvent<UpgradeMaterialCardSelect*>>();
    std::int32_t MaterialIndex = -1;

    void Init(std::int32_t materialIndex, std::int32_t baseUnitEid, std::vector<std::int32_t> materialUnitEids,
              std::vector<std::int32_t> candidates);
    void OnClickOKButton() override;

private:
    std::int32_t _baseUnitEid = -1;
    std::vector<std::int32_t> _materialUnitEids;
};

}  // namespace UI::Temple
