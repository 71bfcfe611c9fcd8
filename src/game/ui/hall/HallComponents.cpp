#include "game/ui/hall/HallComponents.h"

#include <string>
#include <vector>

#include "game/ui/hall/BoutiqueInventory.h"
#include "game/ui/hall/Hall.h"
#include "game/ui/hall/UnitDisassembly.h"
#include "game/ui/icons/TemplateFields.h"

namespace UI::Hall {

void RegisterHallTemplateTypes() {
    using Templates::Fields;
    using Boutique::BoutiqueInventory;
    using Boutique::UnitDisassembly;
    Fields<BoutiqueInventory>("UI.Boutique.BoutiqueInventory")
        .Ref("ScrollRect", &BoutiqueInventory::ScrollRect)
        .Ref("SlotGrid", &BoutiqueInventory::SlotGrid)
        .Ref("SortMenu", &BoutiqueInventory::SortMenu)
        .Ref("PowerToggle", &BoutiqueInventory::PowerToggle)
        .Ref("SlotCountText", &BoutiqueInventory::SlotCountText)
        .Ref("OpenExpandInventoryPopupButtonPanel", &BoutiqueInventory::OpenExpandInventoryPopupButtonPanel)
        .Ref("OpenExpandInventoryPopupButton", &BoutiqueInventory::OpenExpandInventoryPopupButton)
        .Ref("ExpandedAnimation", &BoutiqueInventory::ExpandedAnimation)
        .Ref("EditPartyButton", &BoutiqueInventory::EditPartyButton)
        .Ref("OpenUnitDisassemblyButton", &BoutiqueInventory::OpenUnitDisassemblyButton)
        .Ref("OpenBoutiqueInventoryGuideButton", &BoutiqueInventory::OpenBoutiqueInventoryGuideButton)
        .Ref("BoutiqueInventoryGuideHelpText", &BoutiqueInventory::BoutiqueInventoryGuideHelpText)
        .Refs("RegionFilterToggles", &BoutiqueInventory::RegionFilterToggles)
        .Bool("_showPartyJoinedIconCheckMark", &BoutiqueInventory::_showPartyJoinedIconCheckMark)
        .Register();
    Fields<UnitDisassembly>("UI.Boutique.UnitDisassembly")
        .Ref("CancelButton", &UnitDisassembly::CancelButton)
        .Ref("OpenDisassemblyConfirmButton", &UnitDisassembly::OpenDisassemblyConfirmButton)
        .Ref("SortMenu", &UnitDisassembly::SortMenu)
        .Ref("SlotGrid", &UnitDisassembly::SlotGrid)
        .Ref("ExpectingUnitDisassemCoinText", &UnitDisassembly::ExpectingUnitDisassemCoinText)
        .Ref("SelectAllCommonGradeUnitButton", &UnitDisassembly::SelectAllCommonGradeUnitButton)
        .Ref("DisperseThirdPhaseFirstStep_HelpText", &UnitDisassembly::DisperseThirdPhaseFirstStep_HelpText)
        .Ref("DisperseThirdPhaseSecondStep_HelpText", &UnitDisassembly::DisperseThirdPhaseSecondStep_HelpText)
        .Ref("m_kEmptyDisassembleCardTextPanel", &UnitDisassembly::m_kEmptyDisassembleCardTextPanel)
        .Register();
    Fields<Hall>("UI.Hall")
        .Ref("SubTitleText", &Hall::SubTitleText)
        .Ref("AscensionTabPanel", &Hall::AscensionTabPanel)
        .Ref("ResetTabPanel", &Hall::ResetTabPanel)
        .Ref("DecompositionTabPanel", &Hall::DecompositionTabPanel)
        .Ref("SoulExtractionTabPanel", &Hall::SoulExtractionTabPanel)
        .Ref("AscensionTabToggle", &Hall::AscensionTabToggle)
        .Ref("ResetTabToggle", &Hall::ResetTabToggle)
        .Ref("DecompositionTabToggle", &Hall::DecompositionTabToggle)
        .Ref("SoulExtractionTabToggle", &Hall::SoulExtractionTabToggle)
        .Register();

    std::vector<Meta::Binding> inven = {{"", "UI.Boutique.BoutiqueInventory"},
                                        {"", "Canvas"},
                                        {"ScrollRect", "ScrollRect"},
                                        {"ScrollRect/Viewport/UnitCardSlotGrid", "UI.Boutique.UnitCardSlotGrid"},
                                        {"ListControls/SortMenu", "UI.Boutique.SortMenu"},
                                        {"ListControls/PowerToggle", "Toggle"},
                                        {"Header/SlotCountText", "Text"},
                                        {"Header/ExpandButtonPanel/ExpandButton", "Button"},
                                        {"Buttons/EditPartyButton", "Button"},
                                        {"Buttons/DisassemblyButton", "Button"}};
    for (int i = 0; i <= 8; ++i) inven.push_back({"ListControls/RegionFilter/Toggle" + std::to_string(i), "Toggle"});
    Templates::RegisterUIContract("UI.Boutique.BoutiqueInventory", "Boutique/BoutiqueInven", std::move(inven));
    Templates::RegisterUIContract("UI.Boutique.UnitDisassembly", "Boutique/BoutiqueDisassembly",
                                  {{"", "UI.Boutique.UnitDisassembly"},
                                   {"Box/CancelButton", "Button"},
                                   {"Box/ConfirmButton", "Button"},
                                   {"Box/SelectAllButton", "Button"},
                                   {"Box/SortMenu", "UI.Boutique.SortMenu"},
                                   {"Box/ScrollRect/Viewport/UnitCardSlotGrid", "UI.Boutique.UnitCardSlotGrid"},
                                   {"Box/CoinPanel/CoinText", "Text"},
                                   {"Box/EmptyPanel", "RectTransform"}});
    std::vector<Meta::Binding> hall = {{"", "UI.Hall"}, {"", "Canvas"}, {"Header/SubTitleText", "UI.LocalizedText"}};
    for (const char* tab : {"Ascension", "Reset", "Decomposition", "SoulExtraction"}) {
        hall.push_back({std::string("Tabs/") + tab + "TabToggle", "UI.ButtonComponents.BaseToggle"});
        hall.push_back({std::string("Panels/") + tab + "TabPanel", "RectTransform"});
    }
    Templates::RegisterUIContract("UI.Hall", "Hall/Hall", std::move(hall));
}

}  // namespace UI::Hall
