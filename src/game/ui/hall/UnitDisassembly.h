#pragma once
// The disassembly screen the hero inventory opens: the player's low-grade heroes (at most
// Uncommon) outside the default party in a card grid, picked one by one or all unlocked ones at
// once, the coins the pick yields, and "unit/disassemV2" for the pick. The picked heroes leave
// the local account before the call (the reply's change list follows; a refusal puts them back);
// the screen stays open and shows the rewards.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"

namespace ZR::Res {
struct UnitDisassem;
}

namespace UI::CardSlots {
class UnitCardSlot;
class UnitCardSlotGrid;
}  // namespace UI::CardSlots

namespace UI::Boutique {

class UnitDisassembly : public UI::ModalUI, public IWorldAnyUnitWillBeDestroyedListener {
public:
    static constexpr const char* kCommand = "unit/disassemV2";

    UnitDisassembly();
    UnitDisassembly(const UnitDisassembly& o);
    ~UnitDisassembly() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitDisassembly>(*this); }

    Engine::ObjectRef CancelButton, OpenDisassemblyConfirmButton, SortMenu, SlotGrid, ExpectingUnitDisassemCoinText,
        SelectAllCommonGradeUnitButton, DisperseThirdPhaseFirstStep_HelpText, DisperseThirdPhaseSecondStep_HelpText,
        m_kEmptyDisassembleCardTextPanel;
    // Raised with the items a disassembly gave (item id to count); it closes the screen.
    Engine::UIEvent<const std::map<std::string, std::int32_t>&> UnitDisassembledEvent;

    void Start() override;
    void OnAndroidBackButton() override { OnCancelButton(); }
    void OnCancelButton() { CloseModal(); }

    // The player's heroes of grade Uncommon or lower outside the default party (locked ones
    // included: they show but cannot be picked).
    std::vector<WorldEntity*> GetSelectableUnitEntities() const;
    // The coins a pick yields: per hero, the first coin row of its rarity (none: 0).
    std::int64_t ExpectedCoins(const std::vector<std::int32_t>& unitEids) const;

    void OnUnitCardSlotClickEvent(CardSlots::UnitCardSlot* slot);
    void OnClickSelectAllCommonGradeUnitButton();
    void OnClickOpenDisassemblyConfirmButton();
    void Disassemble(std::function<void(const ZR::Res::UnitDisassem&)> callback);
    void Disassemble();

    const std::vector<std::int32_t>& Picked() const { return _selectedUnitEids; }
    CardSlots::UnitCardSlotGrid* Grid() const;

    void OnWorldAnyUnitWillBeDestroyed(WorldEntity* entity) override;

private:
    void OnUpdateSelectedUnits();
    void UpdateOpenDisassemblyButton();
    void UpdateExpectingUnitDisassemCoinText();
    void UpdateEmptyDisaseembleCardTextPanel();
    void OnDisassembled(const ZR::Res::UnitDisassem& res);
    void Listen(bool on);

    // The pick, in picking order, as unit entity ids (the grid shows its check marks from it).
    std::vector<std::int32_t> _selectedUnitEids;
    bool started_ = false;
    bool listening_ = false;
    WorldContext* listenedWorld_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Boutique
