/*
 * Registers the component types and template layouts of the hall, temple, boutique and probability
 * screens. A Templates::Fields chain ties string keys to C++ members, while RegisterUIContract()
 * ties a template's node paths to component type names; the two sides meet only through the type
 * name strings. RegisterHallTemplateTypes() runs the other registration functions and then adds
 * the boutique screens and the hall itself. Binding lists that contain numbered or repeated nodes
 * are built in a local vector, extended by loops and then moved into the call, so no state is
 * shared between the functions.
 */
#include "game/ui/hall/HallComponents.h"

#include <string>

#include <nlohmann/json.hpp>
#include <vector>

#include "game/ui/hall/AscensionTab.h"
#include "game/ui/hall/BoutiqueInventory.h"
#include "game/ui/hall/DecompositionTab.h"
#include "game/ui/hall/Hall.h"
#include "game/ui/hall/ProbabilityPopups.h"
#include "game/ui/hall/QuickAscendPopup.h"
#include "game/ui/hall/ResetTab.h"
#include "game/ui/hall/SoulExtractionTab.h"
#include "game/ui/hall/TempleBoards.h"
#include "game/ui/hall/TempleUpgrade.h"
#include "game/ui/hall/UnitDisassembly.h"
#include "game/ui/icons/TemplateFields.h"

namespace UI::Hall {

namespace {

// A stat column's six texts, authored as "<prefix>.MaxLevelText" ... "<prefix>.WisText".
template <class T>
Templates::Fields<T>& StatPanel(Templates::Fields<T>& fields, const std::string& prefix, Temple::StatPanelRefs T::*m) {
    // The six refs sit inside a nested StatPanelRefs, which a plain pointer to a member of T
    // cannot reach in one step. Custom() therefore takes a pair of lambdas, one reading the keys
    // into the component and one writing them back. Both capture the prefix and the member pointer
    // by value, so they hold nothing from this call's frame.
    return fields.Custom(
        [prefix, m](Meta::ComponentFields& f, T& c) {
            // The member pointer chooses the panel, so the same lambda serves several members:
            // with m = &UpgradeInfo::AfterStatPanel and the prefix "AfterStatPanel", the first key
            // is "AfterStatPanel.MaxLevelText".
            Temple::StatPanelRefs& p = c.*m;
            // The joined key is a temporary that lives until the end of this statement, so its
            // c_str() is valid during the Ref() call and no longer.
            p.MaxLevelText = f.Ref((prefix + ".MaxLevelText").c_str());
            p.StrText = f.Ref((prefix + ".StrText").c_str());
            p.AgiText = f.Ref((prefix + ".AgiText").c_str());
            p.StaText = f.Ref((prefix + ".StaText").c_str());
            p.IntText = f.Ref((prefix + ".IntText").c_str());
            p.WisText = f.Ref((prefix + ".WisText").c_str());
        },
        [prefix, m](const T& c, nlohmann::json& out) {
            const Temple::StatPanelRefs& p = c.*m;
            // An unset ref is written as JSON null instead of being left out, so the output
            // carries the same six keys whatever is set. Both branches build a json value because
            // the conditional needs one common type.
            auto ref = [](const Engine::ObjectRef& r) { return r.set ? nlohmann::json(r.path) : nlohmann::json(nullptr); };
            // These keys have to stay equal to the ones the reading lambda asks for; a key changed
            // on one side alone would no longer survive writing and reading back.
            out[prefix + ".MaxLevelText"] = ref(p.MaxLevelText);
            out[prefix + ".StrText"] = ref(p.StrText);
            out[prefix + ".AgiText"] = ref(p.AgiText);
            out[prefix + ".StaText"] = ref(p.StaText);
            out[prefix + ".IntText"] = ref(p.IntText);
            out[prefix + ".WisText"] = ref(p.WisText);
        });
}

// Covers the ascension tab and the three temple pieces that show an ascension: the preview, the
// animated show and the result. Field chains come first, followed by the contracts for the same
// types.
void RegisterAscensionTemplateTypes() {
    using HallComponent::AscensionTabPanel;
    // The compiler checks the member pointers but not the strings. Renaming a member leaves its
    // key as it was, and a key changed here must also change in the templates that author it.
    // Ref() ties a key to one ObjectRef and Refs() to a list of them.
    Templates::Fields<AscensionTabPanel>("UI.HallComponent.AscensionTabPanel")
        .Ref("BaseUnitNotExistMessagePanel", &AscensionTabPanel::BaseUnitNotExistMessagePanel)
        .Ref("SelectBaseUnitMessagePanel", &AscensionTabPanel::SelectBaseUnitMessagePanel)
        .Ref("AboutMaterialUnitMessagePanel", &AscensionTabPanel::AboutMaterialUnitMessagePanel)
        .Ref("AboutMaterialUnitMessageText", &AscensionTabPanel::AboutMaterialUnitMessageText)
        .Ref("AscensionPanel", &AscensionTabPanel::AscensionPanel)
        .Ref("RegionFilterPanel", &AscensionTabPanel::RegionFilterPanel)
        .Ref("AscensionButton", &AscensionTabPanel::AscensionButton)
        .Ref("UnitIconGridScrollRect", &AscensionTabPanel::UnitIconGridScrollRect)
        .Ref("UnitIconGrid", &AscensionTabPanel::UnitIconGrid)
        .Ref("BaseUnitIcon", &AscensionTabPanel::BaseUnitIcon)
        .Refs("MaterialUnitIconPanels", &AscensionTabPanel::MaterialUnitIconPanels)
        .Refs("MaterialUnitIcons", &AscensionTabPanel::MaterialUnitIcons)
        .Refs("MaterialUnitIconSamples", &AscensionTabPanel::MaterialUnitIconSamples)
        .Ref("AnimationLayer", &AscensionTabPanel::AnimationLayer)
        .Ref("QuickAscendButton", &AscensionTabPanel::QuickAscendButton)
        .Register();

    using Temple::UpgradeInfo;
    // Held in a named variable because StatPanel() is a free function that takes the builder by
    // reference, so the chain has to be interrupted to call it.
    Templates::Fields<UpgradeInfo> info("UI.Temple.UpgradeInfo");
    // AscendDirectly is a plain flag and goes through Bool(); the other entries of this chain are
    // node references.
    info.Ref("BeforeUnitCard", &UpgradeInfo::BeforeUnitCard)
        .Ref("AfterUnitCard", &UpgradeInfo::AfterUnitCard)
        .Ref("RandomAfterUnitCard", &UpgradeInfo::RandomAfterUnitCard)
        .Ref("StatBoard", &UpgradeInfo::StatBoard)
        .Ref("BeforeLevelText", &UpgradeInfo::BeforeLevelText)
        .Ref("AfterLevelText", &UpgradeInfo::AfterLevelText)
        .Ref("RandomResultBoard", &UpgradeInfo::RandomResultBoard)
        .Ref("RandomBeforeLevelText", &UpgradeInfo::RandomBeforeLevelText)
        .Ref("RandomAfterLevelText", &UpgradeInfo::RandomAfterLevelText)
        .Ref("BeforeMaxLevelText", &UpgradeInfo::BeforeMaxLevelText)
        .Ref("AfterMaxLevelText", &UpgradeInfo::AfterMaxLevelText)
        .Ref("BeforeGradeText", &UpgradeInfo::BeforeGradeText)
        .Ref("AfterGradeText", &UpgradeInfo::AfterGradeText)
        .Ref("AscendButton", &UpgradeInfo::AscendButton)
        .Ref("CloseButton", &UpgradeInfo::CloseButton)
        .Bool("AscendDirectly", &UpgradeInfo::AscendDirectly);
    // The prefix is the first half of the authored key and so must match the template, while the
    // member pointer decides where the values land. Swapping only one of the two between these
    // calls would show the old stats in the new column.
    StatPanel(info, "BeforeStatPanel", &UpgradeInfo::BeforeStatPanel);
    StatPanel(info, "AfterStatPanel", &UpgradeInfo::AfterStatPanel);
    // Register() comes after both StatPanel() calls, so the twelve stat keys, two prefixes of six,
    // belong to the builder by the time it is registered.
    info.Register();

    using Temple::UpgradeHost;
    // The two material cards are a Refs() list under a single key, while the contract below names
    // them as separate nodes, MaterialUnitCard0 and MaterialUnitCard1.
    Templates::Fields<UpgradeHost>("UI.Temple.UpgradeHost")
        .Ref("BaseUnitCard", &UpgradeHost::BaseUnitCard)
        .Refs("MaterialUnitCards", &UpgradeHost::MaterialUnitCards)
        .Ref("Animator", &UpgradeHost::Animator)
        .Register();

    using Temple::UpgradeCompleted;
    // Built in steps like the preview above, with one stat column instead of two; its keys start
    // with "Stats.", for example "Stats.StrText".
    Templates::Fields<UpgradeCompleted> done("UI.Temple.UpgradeCompleted");
    done.Ref("TitleText", &UpgradeCompleted::TitleText)
        .Ref("UnitCard", &UpgradeCompleted::UnitCard)
        .Ref("GradeText", &UpgradeCompleted::GradeText)
        .Ref("CloseButton", &UpgradeCompleted::CloseButton);
    StatPanel(done, "Stats", &UpgradeCompleted::Stats);
    done.Register();

    // Paths are written in full from the template's top, since the tab lives inside the hall's
    // template. Node names may differ from field keys: the key AscensionButton goes with a node
    // called AscendButton. The list starts with 11 bindings and the loop below brings it to 17.
    std::vector<Meta::Binding> tab = {
        {"MainPanel/TabList/AscensionTabPanel", "UI.HallComponent.AscensionTabPanel"},
        {"MainPanel/TabList/AscensionTabPanel/SelectBaseUnitMessagePanel", "RectTransform"},
        {"MainPanel/TabList/AscensionTabPanel/BaseUnitNotExistMessagePanel", "RectTransform"},
        {"MainPanel/TabList/AscensionTabPanel/AboutMaterialUnitMessagePanel/Text", "Text"},
        {"MainPanel/TabList/AscensionTabPanel/RegionFilterPanel", "UI.RegionFilterPanel"},
        {"MainPanel/TabList/AscensionTabPanel/UnitList", "ScrollRect"},
        {"MainPanel/TabList/AscensionTabPanel/UnitList/Viewport/UnitIconGrid", "UI.IconGrids.UnitIconGrid"},
        {"MainPanel/TabList/AscensionTabPanel/AscensionPanel/BaseUnitIcon", "UI.Icons.UnitIcon"},
        {"MainPanel/TabList/AscensionTabPanel/AscensionPanel/AscendButton", "UI.ButtonComponents.DarkableButton"},
        {"MainPanel/TabList/AscensionTabPanel/QuickAscendButton", "UI.ButtonComponents.DarkableButton"},
        {"MainPanel/TabList/AscensionTabPanel/AnimationLayer", "RectTransform"}};
    // One pass per material slot. For i = 0 it adds ".../AscensionPanel/MaterialSlot0" and beneath
    // it "/MaterialUnitIcon" and "/SampleUnitIcon"; a third slot would need a higher bound here as
    // well as a third node in the template.
    for (int i = 0; i < 2; ++i) {
        // The slot is a bare RectTransform, unlike the material slots of the temple's ascend
        // board, which are buttons themselves.
        const std::string slot = "MainPanel/TabList/AscensionTabPanel/AscensionPanel/MaterialSlot" + std::to_string(i);
        tab.push_back({slot, "RectTransform"});
        tab.push_back({slot + "/MaterialUnitIcon", "UI.Icons.UnitIcon"});
        tab.push_back({slot + "/SampleUnitIcon", "UI.Icons.UnitIcon"});
    }
    // "Hall/Hall" is the template of six contracts: the four tabs, the guide button and the hall
    // itself. The first argument tells them apart. The vector is moved from here and must not be
    // read afterwards.
    Templates::RegisterUIContract("UI.HallComponent.AscensionTabPanel", "Hall/Hall", std::move(tab));

    // Twelve fixed bindings; the loops below add twelve stat texts for a total of 24. The maximum
    // level texts named here belong to RandomResultBoard and are separate from the MaxLevelText of
    // each stat column.
    std::vector<Meta::Binding> preview = {{"", "UI.Temple.UpgradeInfo"},
                                          {"Box/BeforeUnitCard", "UI.UnitCard.UnitCard"},
                                          {"Box/AfterUnitCard", "UI.UnitCard.UnitCard"},
                                          {"Box/RandomAfterUnitCard", "UI.UnitCard.UnitCard"},
                                          {"Box/StatBoard/BeforeLevelText", "Text"},
                                          {"Box/StatBoard/AfterLevelText", "Text"},
                                          {"Box/RandomResultBoard/BeforeMaxLevelText", "Text"},
                                          {"Box/RandomResultBoard/AfterMaxLevelText", "Text"},
                                          {"Box/BeforeGradeText", "Text"},
                                          {"Box/AfterGradeText", "Text"},
                                          {"Box/AscendButton", "UI.ButtonComponents.BaseButton"},
                                          {"Box/CloseButton", "UI.ButtonComponents.BaseButton"}};
    // Node paths use slashes where the field keys use a dot: the key "BeforeStatPanel.StrText"
    // goes with the node "Box/StatBoard/BeforeStatPanel/StrText". The leading std::string is
    // needed because two char pointers cannot be joined with +.
    for (const char* side : {"Before", "After"})
        for (const char* stat : {"MaxLevelText", "StrText", "AgiText", "StaText", "IntText", "WisText"})
            preview.push_back({std::string("Box/StatBoard/") + side + "StatPanel/" + stat, "Text"});
    // The contract carries the type's name, while the template path is a separate string; for the
    // upgrade show below the two differ, with UpgradeHost living in "Temple/TempleUpgradeShowing".
    Templates::RegisterUIContract("UI.Temple.UpgradeInfo", "Temple/UpgradeInfo", std::move(preview));
    // The first two entries share one path and name different types, which is how a contract says
    // that a single node carries two components, here the host and its Animator.
    Templates::RegisterUIContract("UI.Temple.UpgradeHost", "Temple/TempleUpgradeShowing",
                                  {{"", "UI.Temple.UpgradeHost"},
                                   {"", "Animator"},
                                   {"Show/BaseUnitCard", "UI.UnitCard.UnitCard"},
                                   {"Show/MaterialUnitCard0", "UI.UnitCard.UnitCard"},
                                   {"Show/MaterialUnitCard1", "UI.UnitCard.UnitCard"}});
    // Five fixed bindings, then six stat texts from the loop, 11 in all.
    std::vector<Meta::Binding> result = {{"", "UI.Temple.UpgradeCompleted"},
                                         {"Box/TitleText", "Text"},
                                         {"Box/UnitCard", "UI.UnitCard.UnitCard"},
                                         {"Box/GradeText", "Text"},
                                         {"Box/CloseButton", "UI.ButtonComponents.BaseButton"}};
    // The stat names repeat the suffixes used by StatPanel(). A seventh stat would have to be
    // added there, in StatPanelRefs and in both of these loops.
    for (const char* stat : {"MaxLevelText", "StrText", "AgiText", "StaText", "IntText", "WisText"})
        result.push_back({std::string("Box/Stats/") + stat, "Text"});
    Templates::RegisterUIContract("UI.Temple.UpgradeCompleted", "Temple/UpgradeCompleted", std::move(result));
}

// The popup and its row are separate templates, so each gets its own field chain and its own
// contract. The row's paths are relative to the row's template, not to the popup's list.
void RegisterQuickAscendTemplateTypes() {
    using UI::QuickAscendPopup;
    using UI::QuickAscendPopupComponents::QuickAscendRow;
    // The key AscendableUnitListPanel goes with no node of that name; the contract's entry for the
    // list is "Box/List/Viewport/Content", which has to carry a VerticalLayoutGroup.
    Templates::Fields<QuickAscendPopup>("UI.QuickAscendPopup")
        .Ref("AscendableUnitListPanel", &QuickAscendPopup::AscendableUnitListPanel)
        .Ref("AscendButton", &QuickAscendPopup::AscendButton)
        .Ref("CloseButton", &QuickAscendPopup::CloseButton)
        .Register();
    // The icon places are slots, declared below as plain RectTransforms, so the contract does not
    // ask for a UnitIcon inside them.
    Templates::Fields<QuickAscendRow>("UI.QuickAscendPopupComponents.QuickAscendRow")
        .Ref("BaseUnitIconSlot", &QuickAscendRow::BaseUnitIconSlot)
        .Refs("MaterialUnitIconSlots", &QuickAscendRow::MaterialUnitIconSlots)
        .Ref("ResultUnitIconSlot", &QuickAscendRow::ResultUnitIconSlot)
        .Ref("Toggle", &QuickAscendRow::Toggle)
        .Ref("Animator", &QuickAscendRow::Animator)
        .Register();
    // The path comes from the class's kTemplate constant, so code that opens the popup through
    // that constant and this contract cannot drift apart.
    Templates::RegisterUIContract("UI.QuickAscendPopup", QuickAscendPopup::kTemplate,
                                  {{"", "UI.QuickAscendPopup"},
                                   {"Box/List/Viewport/Content", "VerticalLayoutGroup"},
                                   {"Box/AscendButton", "UI.ButtonComponents.BaseButton"},
                                   {"Box/CloseButton", "UI.ButtonComponents.BaseButton"}});
    // MaterialUnitIconSlot0 and MaterialUnitIconSlot1 are the nodes for the row's single
    // MaterialUnitIconSlots list; the Animator shares its path with the row component.
    Templates::RegisterUIContract("UI.QuickAscendPopupComponents.QuickAscendRow", QuickAscendRow::kTemplate,
                                  {{"", "UI.QuickAscendPopupComponents.QuickAscendRow"},
                                   {"", "Animator"},
                                   {"Toggle", "Toggle"},
                                   {"BaseUnitIconSlot", "RectTransform"},
                                   {"MaterialUnitIconSlot0", "RectTransform"},
                                   {"MaterialUnitIconSlot1", "RectTransform"},
                                   {"ResultUnitIconSlot", "RectTransform"}});
}

// Registers the reset tab, the animation played on its board and the InitMaterialPopup
// confirmation. The popup is a temple type that the hall also uses, so its fields are declared
// once, here, and serve both of its templates.
void RegisterResetTemplateTypes() {
    using HallComponent::ResetAnimation;
    using HallComponent::ResetAnimationBoard;
    using HallComponent::ResetTabPanel;
    using Temple::InitMaterialPopup;
    // ResetPanel has a field of its own and is also the parent node of the target icon, the cost
    // board and the reset button in the contract below, so moving that node changes three paths.
    Templates::Fields<ResetTabPanel>("UI.HallComponent.ResetTabPanel")
        .Ref("TargetUnitNotExistMessagePanel", &ResetTabPanel::TargetUnitNotExistMessagePanel)
        .Ref("SelectTargetUnitMessagePanel", &ResetTabPanel::SelectTargetUnitMessagePanel)
        .Ref("ResetPanel", &ResetTabPanel::ResetPanel)
        .Ref("TargetUnitIcon", &ResetTabPanel::TargetUnitIcon)
        .Ref("UnitIconGrid", &ResetTabPanel::UnitIconGrid)
        .Ref("RegionFilterPanel", &ResetTabPanel::RegionFilterPanel)
        .Ref("CostBoard", &ResetTabPanel::CostBoard)
        .Ref("ResetButton", &ResetTabPanel::ResetButton)
        .Register();
    // The animation component and the board that holds it are two types; the board reaches the
    // animation through a ref instead of owning the card and the Animator itself.
    Templates::Fields<ResetAnimation>("UI.HallComponent.ResetAnimation")
        .Ref("UnitCard", &ResetAnimation::UnitCard)
        .Ref("Animator", &ResetAnimation::Animator)
        .Register();
    // ResetAnimation is both a type name and a member name. The qualified
    // &ResetAnimationBoard::ResetAnimation picks the member, whatever the using declaration above
    // brings in.
    Templates::Fields<ResetAnimationBoard>("UI.HallComponent.ResetAnimationBoard")
        .Ref("ResetAnimation", &ResetAnimationBoard::ResetAnimation)
        .Ref("Button", &ResetAnimationBoard::Button)
        .Register();
    // The key m_kValuIconGrid is the member's exact spelling, prefix included, although the node
    // it goes with is named ValuIconGrid.
    Templates::Fields<InitMaterialPopup>("UI.Temple.InitMaterialPopup")
        .Ref("m_kValuIconGrid", &InitMaterialPopup::m_kValuIconGrid)
        .Ref("ResetButton", &InitMaterialPopup::ResetButton)
        .Ref("CloseButton", &InitMaterialPopup::CloseButton)
        .Register();
    // A short list with no numbered nodes, so it is passed inline instead of being built in a
    // vector first.
    Templates::RegisterUIContract(
        "UI.HallComponent.ResetTabPanel", "Hall/Hall",
        {{"MainPanel/TabList/ResetTabPanel", "UI.HallComponent.ResetTabPanel"},
         {"MainPanel/TabList/ResetTabPanel/SelectTargetUnitMessagePanel", "RectTransform"},
         {"MainPanel/TabList/ResetTabPanel/TargetUnitNotExistMessagePanel", "RectTransform"},
         {"MainPanel/TabList/ResetTabPanel/RegionFilterPanel", "UI.RegionFilterPanel"},
         {"MainPanel/TabList/ResetTabPanel/UnitList/Viewport/UnitIconGrid", "UI.IconGrids.UnitIconGrid"},
         {"MainPanel/TabList/ResetTabPanel/ResetPanel/TargetUnitIcon", "UI.Icons.UnitIcon"},
         {"MainPanel/TabList/ResetTabPanel/ResetPanel/CostBoard", "UI.CostBoard"},
         {"MainPanel/TabList/ResetTabPanel/ResetPanel/ResetButton", "UI.ButtonComponents.DarkableButton"}});
    // "Animation" is listed twice because that node needs both the ResetAnimation component and an
    // Animator. "Touch" is a plain Button, not the BaseButton that the popups use.
    Templates::RegisterUIContract("UI.HallComponent.ResetAnimationBoard", ResetAnimationBoard::kTemplate,
                                  {{"", "UI.HallComponent.ResetAnimationBoard"},
                                   {"Touch", "Button"},
                                   {"Animation", "UI.HallComponent.ResetAnimation"},
                                   {"Animation", "Animator"},
                                   {"Animation/UnitCard", "UI.UnitCard.UnitCard"}});
    // This contract describes the hall's template of the popup. RegisterTempleTemplateTypes()
    // declares a second one with the same nodes for the temple's template, under a different
    // contract name.
    Templates::RegisterUIContract("UI.Temple.InitMaterialPopup", InitMaterialPopup::kHallTemplate,
                                  {{"", "UI.Temple.InitMaterialPopup"},
                                   {"Box/GridPanel/ValuIconGrid", "UI.IconGrids.ValuIconGrid"},
                                   {"Box/ResetButton", "UI.ButtonComponents.BaseButton"},
                                   {"Box/CloseButton", "UI.ButtonComponents.BaseButton"}});
}

// Registers the decomposition tab and its confirmation popup. The tab is part of the hall's
// template, while the popup has a template of its own, so their paths start from different places.
void RegisterDecompositionTemplateTypes() {
    using HallComponent::DecompositionTabPanel;
    using UI::ConfirmUnitDecompositionPopup;
    // Toggles is an ordered list in which position stands for rarity, so the order in which the
    // template authors those references carries meaning.
    Templates::Fields<DecompositionTabPanel>("UI.HallComponent.DecompositionTabPanel")
        .Ref("UnitIconGrid", &DecompositionTabPanel::UnitIconGrid)
        .Ref("RegionFilterPanel", &DecompositionTabPanel::RegionFilterPanel)
        .Ref("DecomposeButton", &DecompositionTabPanel::DecomposeButton)
        .Ref("TargetUnitNotExistMessagePanel", &DecompositionTabPanel::TargetUnitNotExistMessagePanel)
        .Ref("TargetUnitCountText", &DecompositionTabPanel::TargetUnitCountText)
        .Refs("Toggles", &DecompositionTabPanel::Toggles)
        .Ref("AutoDecomposeToggle", &DecompositionTabPanel::AutoDecomposeToggle)
        .Ref("EasySelectButton", &DecompositionTabPanel::EasySelectButton)
        .Register();
    // The popup's DecomposedEvent is created in code and holds no authored data, so it has no
    // entry here; only the three node references do.
    Templates::Fields<ConfirmUnitDecompositionPopup>("UI.ConfirmUnitDecompositionPopup")
        .Ref("m_kValuIconGrid", &ConfirmUnitDecompositionPopup::m_kValuIconGrid)
        .Ref("DecomposeButton", &ConfirmUnitDecompositionPopup::DecomposeButton)
        .Ref("CloseButton", &ConfirmUnitDecompositionPopup::CloseButton)
        .Register();
    // Eight fixed bindings, to which the loop adds the two rarity toggles. The automatic switch is
    // a BaseToggle, while the rarity toggles are plain Toggle components, so the two kinds are not
    // interchangeable in the template.
    std::vector<Meta::Binding> tab = {
        {"MainPanel/TabList/DecompositionTabPanel", "UI.HallComponent.DecompositionTabPanel"},
        {"MainPanel/TabList/DecompositionTabPanel/RegionFilterPanel", "UI.RegionFilterPanel"},
        {"MainPanel/TabList/DecompositionTabPanel/UnitList/Viewport/UnitIconGrid", "UI.IconGrids.UnitIconGrid"},
        {"MainPanel/TabList/DecompositionTabPanel/TargetUnitNotExistMessagePanel", "RectTransform"},
        {"MainPanel/TabList/DecompositionTabPanel/DecomposePanel/TargetUnitCountText", "Text"},
        {"MainPanel/TabList/DecompositionTabPanel/DecomposePanel/DecomposeButton",
         "UI.ButtonComponents.DarkableButton"},
        {"MainPanel/TabList/DecompositionTabPanel/DecomposePanel/EasySelectButton", "UI.ButtonComponents.BaseButton"},
        {"MainPanel/TabList/DecompositionTabPanel/DecomposePanel/AutoDecomposeToggle",
         "UI.ButtonComponents.BaseToggle"}};
    // Yields RarityToggle0 and RarityToggle1, matching list positions 0 and 1 of Toggles. Offering
    // a further rarity means raising this bound and extending both the template and the authored
    // list.
    for (int i = 0; i < 2; ++i)
        tab.push_back(
            {"MainPanel/TabList/DecompositionTabPanel/DecomposePanel/RarityToggle" + std::to_string(i), "Toggle"});
    Templates::RegisterUIContract("UI.HallComponent.DecompositionTabPanel", "Hall/Hall", std::move(tab));
    // The resources are previewed in a ValuIconGrid, the same component type at the same path as
    // in the reset confirmation.
    Templates::RegisterUIContract("UI.ConfirmUnitDecompositionPopup", ConfirmUnitDecompositionPopup::kTemplate,
                                  {{"", "UI.ConfirmUnitDecompositionPopup"},
                                   {"Box/GridPanel/ValuIconGrid", "UI.IconGrids.ValuIconGrid"},
                                   {"Box/DecomposeButton", "UI.ButtonComponents.BaseButton"},
                                   {"Box/CloseButton", "UI.ButtonComponents.BaseButton"}});
}

// Same shape as the reset group: a tab, an animation, the board around it and a confirmation
// popup. The tab's node does not follow the type's name, as its contract below shows.
void RegisterSoulExtractionTemplateTypes() {
    using HallComponent::SoulExtractionAnimation;
    using HallComponent::SoulExtractionAnimationBoard;
    using HallComponent::SoulExtractionTabPanel;
    using UI::ConfirmSoulExtractionPopup;
    // The panel type keeps its own name here. Only the node paths use Necromantic, so a search for
    // the type name will not find the nodes.
    Templates::Fields<SoulExtractionTabPanel>("UI.HallComponent.SoulExtractionTabPanel")
        .Ref("UnitIconGrid", &SoulExtractionTabPanel::UnitIconGrid)
        .Ref("RegionFilterPanel", &SoulExtractionTabPanel::RegionFilterPanel)
        .Ref("ExtractButton", &SoulExtractionTabPanel::ExtractButton)
        .Ref("TargetUnitIcon", &SoulExtractionTabPanel::TargetUnitIcon)
        .Ref("ExtractPanel", &SoulExtractionTabPanel::ExtractPanel)
        .Ref("SelectTargetUnitMessagePanel", &SoulExtractionTabPanel::SelectTargetUnitMessagePanel)
        .Register();
    // The animation needs both a card and an item icon, where the reset animation has a card
    // alone.
    Templates::Fields<SoulExtractionAnimation>("UI.HallComponent.SoulExtractionAnimation")
        .Ref("UnitCard", &SoulExtractionAnimation::UnitCard)
        .Ref("ItemIcon", &SoulExtractionAnimation::ItemIcon)
        .Ref("Animator", &SoulExtractionAnimation::Animator)
        .Register();
    // Unlike the reset board, this one has no Button field, and its contract lists no touch node.
    Templates::Fields<SoulExtractionAnimationBoard>("UI.HallComponent.SoulExtractionAnimationBoard")
        .Ref("SoulExtractionAnimation", &SoulExtractionAnimationBoard::SoulExtractionAnimation)
        .Register();
    // StopShowingToggle is registered as a reference to the toggle's node; whether it is switched
    // on is not part of the authored fields.
    Templates::Fields<ConfirmSoulExtractionPopup>("UI.ConfirmSoulExtractionPopup")
        .Ref("StopShowingToggle", &ConfirmSoulExtractionPopup::StopShowingToggle)
        .Ref("ExtractButton", &ConfirmSoulExtractionPopup::ExtractButton)
        .Ref("CloseButton", &ConfirmSoulExtractionPopup::CloseButton)
        .Register();
    // The paths go through "Necromantic" because that is the node name the hall's step guide
    // points at. RegisterHallTemplateTypes() uses the same name for this tab's toggle and panel,
    // so a rename has to cover both functions.
    Templates::RegisterUIContract(
        "UI.HallComponent.SoulExtractionTabPanel", "Hall/Hall",
        {{"MainPanel/TabList/Necromantic", "UI.HallComponent.SoulExtractionTabPanel"},
         {"MainPanel/TabList/Necromantic/SelectTargetUnitMessagePanel", "RectTransform"},
         {"MainPanel/TabList/Necromantic/RegionFilterPanel", "UI.RegionFilterPanel"},
         {"MainPanel/TabList/Necromantic/UnitList/Viewport/UnitIconGrid", "UI.IconGrids.UnitIconGrid"},
         {"MainPanel/TabList/Necromantic/ExtractPanel/TargetUnitIcon", "UI.Icons.UnitIcon"},
         {"MainPanel/TabList/Necromantic/ExtractPanel/ExtractButton", "UI.ButtonComponents.DarkableButton"}});
    // The card here is a ValuUnitCard, not the UnitCard that the reset animation asks for, so the
    // two animation templates cannot simply trade their cards.
    Templates::RegisterUIContract("UI.HallComponent.SoulExtractionAnimationBoard", SoulExtractionAnimationBoard::kTemplate,
                                  {{"", "UI.HallComponent.SoulExtractionAnimationBoard"},
                                   {"Animation", "UI.HallComponent.SoulExtractionAnimation"},
                                   {"Animation", "Animator"},
                                   {"Animation/UnitCard", "UI.UnitCard.Valu.ValuUnitCard"},
                                   {"Animation/ItemIcon", "UI.Icons.ItemIcon"}});
    // The toggle is a BaseToggle, as the hall's tab toggles are, and not the plain Toggle that the
    // quick ascend row uses.
    Templates::RegisterUIContract("UI.ConfirmSoulExtractionPopup", ConfirmSoulExtractionPopup::kTemplate,
                                  {{"", "UI.ConfirmSoulExtractionPopup"},
                                   {"Box/StopShowingToggle", "UI.ButtonComponents.BaseToggle"},
                                   {"Box/ExtractButton", "UI.ButtonComponents.BaseButton"},
                                   {"Box/CloseButton", "UI.ButtonComponents.BaseButton"}});
}

// One body for the grade rows of two popups. Row must have GradeIconSlot, GradeText, ProbText and
// a kTemplate constant; a type without one of them fails to compile at its call in
// RegisterProbabilityTemplateTypes().
template <class Row>
void RegisterGradeRow(const char* name) {
    Templates::Fields<Row>(name)
        .Ref("GradeIconSlot", &Row::GradeIconSlot)
        .Ref("GradeText", &Row::GradeText)
        .Ref("ProbText", &Row::ProbText)
        .Register();
    // The same name serves as the field type, the contract name and the first binding's component,
    // so those three cannot disagree. GradeText is a LocalizedText, while the probability beside
    // it is plain Text.
    Templates::RegisterUIContract(name, Row::kTemplate,
                                  {{"", name}, {"GradeIconSlot", "RectTransform"}, {"GradeText", "UI.LocalizedText"}, {"ProbText", "Text"}});
}

// The same idea for the popups themselves: each must offer Contents, CloseButton, EmptyText and
// kTemplate. A popup that needs a further field has to leave this helper or extend it for all
// three users.
template <class Popup>
void RegisterProbabilityPopup(const char* name) {
    Templates::Fields<Popup>(name)
        .Ref("Contents", &Popup::Contents)
        .Ref("CloseButton", &Popup::CloseButton)
        .Ref("EmptyText", &Popup::EmptyText)
        .Register();
    // The rows are not listed because they are templates of their own with their own contracts;
    // this one only asks for the layout group at Contents.
    Templates::RegisterUIContract(name, Popup::kTemplate,
                                  {{"", name},
                                   {"Box/List/Viewport/Contents", "VerticalLayoutGroup"},
                                   {"Box/EmptyText", "UI.LocalizedText"},
                                   {"Box/CloseButton", "UI.ButtonComponents.BaseButton"}});
}

// Registers three popups and the row types for their lists. Types that share a set of fields go
// through the two helpers; the remaining rows differ from one another and are written out.
void RegisterProbabilityTemplateTypes() {
    // The type is given twice, as a template argument and as a string, and nothing ties the two
    // together at compile time. When copying a line, change both, or one class would be registered
    // under another's name.
    RegisterProbabilityPopup<UI::GachaProbabilityPopup>("UI.GachaProbabilityPopup");
    RegisterProbabilityPopup<UI::CombinationProbabilityPopup>("UI.CombinationProbabilityPopup");
    RegisterProbabilityPopup<UI::AscensionProbabilityPopup>("UI.AscensionProbabilityPopup");
    // Only the gacha and ascension popups have grade rows; the combination popup uses family, type
    // and unit rows instead.
    RegisterGradeRow<UI::GachaProbabilityPopupGradeRow>("UI.GachaProbabilityPopupGradeRow");
    RegisterGradeRow<UI::AscensionProbabilityPopupGradeRow>("UI.AscensionProbabilityPopupGradeRow");
    using UI::AscensionProbabilityPopupWillRow;
    using UI::CombinationProbabilityPopupFamilyRow;
    using UI::CombinationProbabilityPopupRow;
    using UI::CombinationProbabilityPopupTypeRow;
    using UI::GachaProbabilityPopupRow;
    // The row gives an icon slot and a text each for role and region. Discount is a reference to a
    // node, declared as a RectTransform in the contract, and not a number.
    Templates::Fields<GachaProbabilityPopupRow>("UI.GachaProbabilityPopupRow")
        .Ref("UnitIconSlot", &GachaProbabilityPopupRow::UnitIconSlot)
        .Ref("RoleIconSlot", &GachaProbabilityPopupRow::RoleIconSlot)
        .Ref("RoleText", &GachaProbabilityPopupRow::RoleText)
        .Ref("RegionIconSlot", &GachaProbabilityPopupRow::RegionIconSlot)
        .Ref("RegionText", &GachaProbabilityPopupRow::RegionText)
        .Ref("Discount", &GachaProbabilityPopupRow::Discount)
        .Ref("UnitNameText", &GachaProbabilityPopupRow::UnitNameText)
        .Ref("TypeText", &GachaProbabilityPopupRow::TypeText)
        .Ref("ProbText", &GachaProbabilityPopupRow::ProbText)
        .Register();
    // A row with a unit icon and a name but no probability; in the combination popup that text
    // belongs to the type row below.
    Templates::Fields<CombinationProbabilityPopupFamilyRow>("UI.CombinationProbabilityPopupFamilyRow")
        .Ref("UnitIconSlot", &CombinationProbabilityPopupFamilyRow::UnitIconSlot)
        .Ref("UnitNameText", &CombinationProbabilityPopupFamilyRow::UnitNameText)
        .Register();
    Templates::Fields<CombinationProbabilityPopupTypeRow>("UI.CombinationProbabilityPopupTypeRow")
        .Ref("TypeIconSlot", &CombinationProbabilityPopupTypeRow::TypeIconSlot)
        .Ref("TypeText", &CombinationProbabilityPopupTypeRow::TypeText)
        .Ref("ProbText", &CombinationProbabilityPopupTypeRow::ProbText)
        .Register();
    // Close to the gacha row, but with a family text and without the discount, type and
    // probability fields, so the two are not interchangeable.
    Templates::Fields<CombinationProbabilityPopupRow>("UI.CombinationProbabilityPopupRow")
        .Ref("UnitIconSlot", &CombinationProbabilityPopupRow::UnitIconSlot)
        .Ref("RoleIconSlot", &CombinationProbabilityPopupRow::RoleIconSlot)
        .Ref("RoleText", &CombinationProbabilityPopupRow::RoleText)
        .Ref("RegionIconSlot", &CombinationProbabilityPopupRow::RegionIconSlot)
        .Ref("RegionText", &CombinationProbabilityPopupRow::RegionText)
        .Ref("UnitFamilyText", &CombinationProbabilityPopupRow::UnitFamilyText)
        .Ref("UnitNameText", &CombinationProbabilityPopupRow::UnitNameText)
        .Register();
    // This row shows an item, hence ItemIconSlot and ItemNameText where the other rows refer to
    // units.
    Templates::Fields<AscensionProbabilityPopupWillRow>("UI.AscensionProbabilityPopupWillRow")
        .Ref("ItemIconSlot", &AscensionProbabilityPopupWillRow::ItemIconSlot)
        .Ref("ItemNameText", &AscensionProbabilityPopupWillRow::ItemNameText)
        .Ref("ProbText", &AscensionProbabilityPopupWillRow::ProbText)
        .Register();
    // Operation is authored as text through String(), so the template decides what each guide
    // button refers to and one component class serves several buttons.
    Templates::Fields<UI::GuideButton>("UI.Guide.GuideButton")
        .String("Operation", &UI::GuideButton::Operation)
        .Register();
    // One type may appear at more than one path. The two buttons, on the ascension and the soul
    // extraction tab, each need a GuideButton together with a BaseButton on the same node, which
    // makes four bindings.
    Templates::RegisterUIContract(
        "UI.Guide.GuideButton", "Hall/Hall",
        {{"MainPanel/TabList/AscensionTabPanel/GuideButton", "UI.Guide.GuideButton"},
         {"MainPanel/TabList/AscensionTabPanel/GuideButton", "UI.ButtonComponents.BaseButton"},
         {"MainPanel/TabList/Necromantic/GuideButton", "UI.Guide.GuideButton"},
         {"MainPanel/TabList/Necromantic/GuideButton", "UI.ButtonComponents.BaseButton"}});
    // Each of the row's nine references has a node of the same name, so the contract has ten
    // entries with the row component itself.
    Templates::RegisterUIContract("UI.GachaProbabilityPopupRow", GachaProbabilityPopupRow::kTemplate,
                                  {{"", "UI.GachaProbabilityPopupRow"},
                                   {"UnitIconSlot", "RectTransform"},
                                   {"RoleIconSlot", "RectTransform"},
                                   {"RoleText", "UI.LocalizedText"},
                                   {"RegionIconSlot", "RectTransform"},
                                   {"RegionText", "UI.LocalizedText"},
                                   {"Discount", "RectTransform"},
                                   {"UnitNameText", "UI.LocalizedText"},
                                   {"TypeText", "UI.LocalizedText"},
                                   {"ProbText", "Text"}});
    Templates::RegisterUIContract("UI.CombinationProbabilityPopupFamilyRow", CombinationProbabilityPopupFamilyRow::kTemplate,
                                  {{"", "UI.CombinationProbabilityPopupFamilyRow"}, {"UnitIconSlot", "RectTransform"}, {"UnitNameText", "UI.LocalizedText"}});
    // TypeText is localized while ProbText is plain Text, the same split as in the grade rows.
    Templates::RegisterUIContract("UI.CombinationProbabilityPopupTypeRow", CombinationProbabilityPopupTypeRow::kTemplate,
                                  {{"", "UI.CombinationProbabilityPopupTypeRow"},
                                   {"TypeIconSlot", "RectTransform"},
                                   {"TypeText", "UI.LocalizedText"},
                                   {"ProbText", "Text"}});
    Templates::RegisterUIContract("UI.CombinationProbabilityPopupRow", CombinationProbabilityPopupRow::kTemplate,
                                  {{"", "UI.CombinationProbabilityPopupRow"},
                                   {"UnitIconSlot", "RectTransform"},
                                   {"RoleIconSlot", "RectTransform"},
                                   {"RoleText", "UI.LocalizedText"},
                                   {"RegionIconSlot", "RectTransform"},
                                   {"RegionText", "UI.LocalizedText"},
                                   {"UnitFamilyText", "UI.LocalizedText"},
                                   {"UnitNameText", "UI.LocalizedText"}});
    // ItemNameText is plain Text here, whereas the unit names in the other rows are LocalizedText
    // components.
    Templates::RegisterUIContract("UI.AscensionProbabilityPopupWillRow", AscensionProbabilityPopupWillRow::kTemplate,
                                  {{"", "UI.AscensionProbabilityPopupWillRow"},
                                   {"ItemIconSlot", "RectTransform"},
                                   {"ItemNameText", "Text"},
                                   {"ProbText", "Text"}});
}

}  // namespace

// Defined outside the anonymous namespace, so it can be linked to from other source files.
// RegisterHallTemplateTypes() already calls it, so a caller that runs both would submit the temple
// types twice.
void RegisterTempleTemplateTypes() {
    using Templates::Fields;
    using Temple::AscendBoard;
    using Temple::ResetBoard;
    using Temple::UpgradeBaseCardSelect;
    using Temple::UpgradeMaterialCardSelect;
    // The first Temple is the namespace and the second the class. The tab button keys begin with
    // Activate, but their nodes are simply AscendTabButton and ResetTabButton.
    Fields<Temple::Temple>("UI.Temple.Temple")
        .Ref("BackButton", &Temple::Temple::BackButton)
        .Ref("ActivateAscendTabButton", &Temple::Temple::ActivateAscendTabButton)
        .Ref("ActivateResetTabButton", &Temple::Temple::ActivateResetTabButton)
        .Ref("GuideButtonPanel", &Temple::Temple::GuideButtonPanel)
        .Ref("TEMPLE_SEVENTH_PHASE_HelpText", &Temple::Temple::TEMPLE_SEVENTH_PHASE_HelpText)
        .Ref("AscendBoardPanel", &Temple::Temple::AscendBoardPanel)
        .Ref("ResetBoardPanel", &Temple::Temple::ResetBoardPanel)
        .Register();
    // Slots, samples and cards are three separate lists over the same material places. Entry i of
    // each is meant for the same slot, as the loop over MaterialSlot nodes below lays them out.
    // GrayscaleMaterial is authored as a string, not as a node reference.
    Fields<AscendBoard>("UI.Temple.AscendBoard")
        .Ref("BaseUnitCard", &AscendBoard::BaseUnitCard)
        .Ref("BaseCardSlot", &AscendBoard::BaseCardSlot)
        .Refs("MaterialUnitCardSlots", &AscendBoard::MaterialUnitCardSlots)
        .Refs("MaterialUnitCardSamples", &AscendBoard::MaterialUnitCardSamples)
        .Refs("MaterialUnitCards", &AscendBoard::MaterialUnitCards)
        .Ref("AscendButton", &AscendBoard::AscendButton)
        .Ref("AutoSelectMaterialButton", &AscendBoard::AutoSelectMaterialButton)
        .Ref("MaterialUnitDescText", &AscendBoard::MaterialUnitDescText)
        .Ref("AscendableAlarm", &AscendBoard::AscendableAlarm)
        .String("GrayscaleMaterial", &AscendBoard::GrayscaleMaterial)
        .Register();
    // The cost is a single text here, where the hall's reset tab refers to a CostBoard component.
    Fields<ResetBoard>("UI.Temple.ResetBoard")
        .Ref("TargetUnitCard", &ResetBoard::TargetUnitCard)
        .Ref("TargetCardSlot", &ResetBoard::TargetCardSlot)
        .Ref("ResetCostText", &ResetBoard::ResetCostText)
        .Ref("ResetButton", &ResetBoard::ResetButton)
        .Register();
    // FilterToggles is a list under one key; its nodes are the numbered ones that the contract
    // adds in a loop further down.
    Fields<UpgradeBaseCardSelect>("UI.Temple.UpgradeBaseCardSelect")
        .Ref("OKButton", &UpgradeBaseCardSelect::OKButton)
        .Ref("ScrollRect", &UpgradeBaseCardSelect::ScrollRect)
        .Ref("UnitCardSlotGrid", &UpgradeBaseCardSelect::UnitCardSlotGrid)
        .Ref("SortMenu", &UpgradeBaseCardSelect::SortMenu)
        .Ref("CloseButton", &UpgradeBaseCardSelect::CloseButton)
        .Refs("FilterToggles", &UpgradeBaseCardSelect::FilterToggles)
        .Register();
    // The material picker has neither a sort menu nor region filters, so its contract needs no
    // loop and is passed inline.
    Fields<UpgradeMaterialCardSelect>("UI.Temple.UpgradeMaterialCardSelect")
        .Ref("OKButton", &UpgradeMaterialCardSelect::OKButton)
        .Ref("UnitCardSlotGrid", &UpgradeMaterialCardSelect::UnitCardSlotGrid)
        .Ref("CloseButton", &UpgradeMaterialCardSelect::CloseButton)
        .Register();

    // One contract covers both boards because they live in the same template and are children of
    // "Boards". Seventeen fixed bindings plus three for each of the two material slots make 23.
    std::vector<Meta::Binding> temple = {{"", "UI.Temple.Temple"},
                                         {"", "Canvas"},
                                         {"Header/BackButton", "UI.ButtonComponents.BaseButton"},
                                         {"Tabs/AscendTabButton", "UI.ButtonComponents.BaseButton"},
                                         {"Tabs/ResetTabButton", "UI.ButtonComponents.BaseButton"},
                                         {"Boards/AscendBoard", "UI.Temple.AscendBoard"},
                                         {"Boards/AscendBoard/BaseCardSlot", "UI.ButtonComponents.BaseButton"},
                                         {"Boards/AscendBoard/BaseCardSlot/BaseUnitCard", "UI.UnitCard.UnitCard"},
                                         {"Boards/AscendBoard/AscendButton", "UI.ButtonComponents.DarkableButton"},
                                         {"Boards/AscendBoard/AutoSelectButton", "UI.ButtonComponents.DarkableButton"},
                                         {"Boards/AscendBoard/MaterialDescText", "Text"},
                                         {"Boards/AscendBoard/AscendableAlarm", "RectTransform"},
                                         {"Boards/ResetBoard", "UI.Temple.ResetBoard"},
                                         {"Boards/ResetBoard/TargetCardSlot", "UI.ButtonComponents.BaseButton"},
                                         {"Boards/ResetBoard/TargetCardSlot/TargetUnitCard", "UI.UnitCard.UnitCard"},
                                         {"Boards/ResetBoard/CostPanel/ResetCostText", "Text"},
                                         {"Boards/ResetBoard/ResetButton", "UI.ButtonComponents.DarkableButton"}};
    // For i = 1 this adds "Boards/AscendBoard/MaterialSlot1" as a button, with the sample card and
    // the real card as its children. Both cards must exist, since the board refers to them through
    // separate lists.
    for (int i = 0; i < 2; ++i) {
        const std::string slot = "Boards/AscendBoard/MaterialSlot" + std::to_string(i);
        temple.push_back({slot, "UI.ButtonComponents.BaseButton"});
        temple.push_back({slot + "/SampleUnitCard", "UI.UnitCard.UnitCard"});
        temple.push_back({slot + "/MaterialUnitCard", "UI.UnitCard.UnitCard"});
    }
    Templates::RegisterUIContract("UI.Temple.Temple", Temple::Temple::kTemplate, std::move(temple));
    // Starts with six bindings; the filter toggles bring the list to 15.
    std::vector<Meta::Binding> base = {{"", "UI.Temple.UpgradeBaseCardSelect"},
                                       {"Box/OKButton", "UI.ButtonComponents.DarkableButton"},
                                       {"Box/CloseButton", "UI.ButtonComponents.BaseButton"},
                                       {"Box/ScrollRect", "ScrollRect"},
                                       {"Box/ScrollRect/Viewport/UnitCardSlotGrid", "UI.Boutique.UnitCardSlotGrid"},
                                       {"Box/SortMenu", "UI.Boutique.SortMenu"}};
    // The bound is inclusive, so this makes nine toggles, Toggle0 to Toggle8. The boutique
    // inventory uses the same range for its own region filter.
    for (int i = 0; i <= 8; ++i) base.push_back({"Box/RegionFilter/Toggle" + std::to_string(i), "Toggle"});
    Templates::RegisterUIContract("UI.Temple.UpgradeBaseCardSelect", UpgradeBaseCardSelect::kTemplate, std::move(base));
    Templates::RegisterUIContract("UI.Temple.UpgradeMaterialCardSelect", UpgradeMaterialCardSelect::kTemplate,
                                  {{"", "UI.Temple.UpgradeMaterialCardSelect"},
                                   {"Box/OKButton", "UI.ButtonComponents.DarkableButton"},
                                   {"Box/CloseButton", "UI.ButtonComponents.BaseButton"},
                                   {"Box/ScrollRect/Viewport/UnitCardSlotGrid", "UI.Boutique.UnitCardSlotGrid"}});
    // The "@Temple" suffix belongs to the contract's name only and keeps it apart from the hall's
    // contract for the same popup. The binding below still uses the plain type name, because that
    // is the name the fields were registered under.
    Templates::RegisterUIContract("UI.Temple.InitMaterialPopup@Temple", ResetBoard::kConfirmTemplate,
                                  {{"", "UI.Temple.InitMaterialPopup"},
                                   {"Box/GridPanel/ValuIconGrid", "UI.IconGrids.ValuIconGrid"},
                                   {"Box/ResetButton", "UI.ButtonComponents.BaseButton"},
                                   {"Box/CloseButton", "UI.ButtonComponents.BaseButton"}});
}

// The entry point for the whole group. It runs the temple registration and the file-local
// functions and then handles the types that have no function of their own: the boutique inventory,
// the disassembly screen and the hall.
void RegisterHallTemplateTypes() {
    // The temple contracts name InitMaterialPopup, whose fields are registered only later by
    // RegisterResetTemplateTypes(). The contract refers to the type by string, so this order
    // compiles, but both calls are needed for the popup to be fully described.
    RegisterTempleTemplateTypes();
    RegisterAscensionTemplateTypes();
    RegisterQuickAscendTemplateTypes();
    RegisterResetTemplateTypes();
    RegisterDecompositionTemplateTypes();
    RegisterSoulExtractionTemplateTypes();
    RegisterProbabilityTemplateTypes();
    using Templates::Fields;
    using Boutique::BoutiqueInventory;
    using Boutique::UnitDisassembly;
    // The flag _showPartyJoinedIconCheckMark is authored under its member name, leading underscore
    // included, so tidying that name in the key would also mean changing the templates.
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
    // Several keys are longer than the nodes they go with: SelectAllCommonGradeUnitButton belongs
    // with "Box/SelectAllButton", and OpenDisassemblyConfirmButton with "Box/ConfirmButton".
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
    // Within this namespace the bare name Hall finds the class, not the namespace UI::Hall. The
    // four panels and four toggles are separate fields; Hall.cpp arranges them in arrays to pair
    // them with their tabs.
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
        .Ref("TempleButton", &Hall::TempleButton)
        .Ref("CloseButton", &Hall::CloseButton)
        .Register();

    // Ten fixed bindings and nine region toggles make 19. The buttons here are plain Button
    // components, in contrast to the BaseButton used across the hall's screens.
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
    // Toggle0 to Toggle8, with the inclusive bound again; the nodes go with the single
    // RegionFilterToggles list.
    for (int i = 0; i <= 8; ++i) inven.push_back({"ListControls/RegionFilter/Toggle" + std::to_string(i), "Toggle"});
    // The path is shortened to "BoutiqueInven" although the type is BoutiqueInventory, so one
    // cannot be derived from the other.
    Templates::RegisterUIContract("UI.Boutique.BoutiqueInventory", "Boutique/BoutiqueInven", std::move(inven));
    // The cancel button has its own component type, UI.CancelButton, while confirm and select all
    // are plain Buttons.
    Templates::RegisterUIContract("UI.Boutique.UnitDisassembly", "Boutique/BoutiqueDisassembly",
                                  {{"", "UI.Boutique.UnitDisassembly"},
                                   {"Box/CancelButton", "UI.CancelButton"},
                                   {"Box/ConfirmButton", "Button"},
                                   {"Box/SelectAllButton", "Button"},
                                   {"Box/SortMenu", "UI.Boutique.SortMenu"},
                                   {"Box/ScrollRect/Viewport/UnitCardSlotGrid", "UI.Boutique.UnitCardSlotGrid"},
                                   {"Box/CoinPanel/CoinText", "Text"},
                                   {"Box/EmptyPanel", "RectTransform"}});
    // SubTitleText has to be a LocalizedText because Hall::ShowTab() resolves exactly that type
    // and leaves the title unchanged when it finds none. Five fixed bindings and two for each of
    // the four tabs make 13.
    std::vector<Meta::Binding> hall = {{"", "UI.Hall"},
                                       {"", "Canvas"},
                                       {"Header/SubTitleText", "UI.LocalizedText"},
                                       {"Header/TempleButton", "UI.ButtonComponents.BaseButton"},
                                       {"Header/CloseButton", "UI.ButtonComponents.BaseButton"}};
    // The soul extraction tab's toggle and panel carry the name the hall's step guide points at.
    const std::pair<const char*, const char*> tabs[] = {{"AscensionTabToggle", "AscensionTabPanel"},
                                                        {"ResetTabToggle", "ResetTabPanel"},
                                                        {"DecompositionTabToggle", "DecompositionTabPanel"},
                                                        {"Necromantic", "Necromantic"}};
    // The first row gives "MainPanel/TabMenu/TabBtn/AscensionTabToggle" and
    // "MainPanel/TabList/AscensionTabPanel". The last row uses one name twice without a clash,
    // since toggle and panel have different parents. Toggles must be BaseToggle, the type
    // Hall::Start() subscribes to.
    for (const auto& [toggle, panel] : tabs) {
        hall.push_back({std::string("MainPanel/TabMenu/TabBtn/") + toggle, "UI.ButtonComponents.BaseToggle"});
        hall.push_back({std::string("MainPanel/TabList/") + panel, "RectTransform"});
    }
    // The panels appear here only as RectTransforms, which is enough for switching them on and
    // off; the component on each panel is named by that tab's own contract.
    Templates::RegisterUIContract("UI.Hall", "Hall/Hall", std::move(hall));
}

}  // namespace UI::Hall
