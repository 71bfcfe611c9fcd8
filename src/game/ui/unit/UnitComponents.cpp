/*
 * Describes the unit screens and popups to the template system in two ways: field chains tie a
 * stored key to a member of a component class, and contracts list which component types sit at
 * which paths of a prefab. RegisterUnitTemplateTypes does both, and the helpers before it build
 * the longer path lists and read colour lists. Plain strings hold the two halves together, so a
 * type name in a field chain has to be spelled the same in each binding that uses it, and a path
 * has to follow the object names in its prefab.
 */
#include "game/ui/unit/UnitComponents.h"

#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "game/ui/icons/TemplateFields.h"
#include "game/ui/unit/UnitBaseInfo.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/ui/unit/UnitHashtags.h"
#include "game/ui/unit/UnitSmallWidgets.h"
#include "game/ui/unit/UnitUpperPassive.h"
#include "game/ui/unit/UnitGrowthBanners.h"
#include "game/ui/unit/UnitStats.h"
#include "game/ui/unit/UnitViewWorld.h"
#include "platform/engine/Camera.h"

namespace UI::Unit {

namespace {

using Templates::Fields;

// The colours of a list field, each four numbers.
void ReadColors(Meta::ComponentFields& f, const char* key, std::vector<Engine::Color>& out) {
    // An absent key leaves the vector as it was, so colours set beforehand in the component stay
    // in force. A key that is present replaces them all.
    if (!f.Has(key)) return;
    const auto v = f.Floats(key);
    // Checks the length before any colour is built: 8 numbers give two colours, while 6 would
    // leave half a colour and are reported with the key's name. An empty list passes, since 0 % 4
    // is 0, and ends as an empty vector.
    if (v.size() % 4 != 0) f.Fail(std::string("field ") + key + " needs four numbers (r, g, b, a) per colour");
    // Clearing comes after the length check and before the loop, so the list from the template
    // replaces the earlier colours and isn't appended to them.
    out.clear();
    // The bound is written as i + 3 < size because size is unsigned: size - 3 would wrap to a huge
    // number for an empty list. With 8 numbers the loop runs at i = 0 and i = 4, then stops
    // because 11 is not below 8.
    for (std::size_t i = 0; i + 3 < v.size(); i += 4) out.push_back({v[i], v[i + 1], v[i + 2], v[i + 3]});
}

// The kept screen as the hub template holds it.
constexpr const char* kDetail = "KeptWindows/UnitDetailInfo/";

// Builds the path and type pairs of the unit detail screen. An object that carries several
// components is listed once for each of them, so a repeated path with another type is intended and
// must not be merged away.
std::vector<Meta::Binding> DetailBindings() {
    // The screen's own object is put in directly, because kDetail ends in a slash and add would
    // give a path with a trailing slash.
    std::vector<Meta::Binding> b = {{"KeptWindows/UnitDetailInfo", "UI.Unit.UnitDetailInfo"}};
    // Puts the screen's path in front, so "PrevButton" is stored as
    // "KeptWindows/UnitDetailInfo/PrevButton". The lambda holds b by reference and may only be
    // used while this function runs.
    auto add = [&b](const std::string& path, const char* type) { b.push_back({kDetail + path, type}); };
    add("Top/NameFieldZ/NameText", "UI.LocalizedText");
    add("Top/NameFieldZ/SkinText", "UI.LocalizedText");
    // This object has two components, the entity holder and the name panel. The previews of the
    // neighbouring units further down pair each of their widgets with a holder in the same way.
    add("Top/NameFieldZ", "UI.WorldEntityHolder");
    add("Top/NameFieldZ", "UI.Unit.UnitInfoNamePanel");
    add("Top/NameFieldZ/GradePanel", "UI.TouchPanel");
    add("Top/NameFieldZ/RarityStarPanel", "UI.Unit.RarityStarPanel");
    add("LevelPanel/LevelUpEffects/Plain", "Image");
    add("LevelPanel/LevelUpEffects/Essence", "Image");
    add("LevelPanel/CrystalPick", "UI.Unit.CrystalPick");
    add("LevelPanel/CrystalPick/CountPanel/CurCrystalText", "Text");
    add("LevelPanel/CrystalPick/CountPanel/ReqCrystalText", "Text");
    add("LevelPanel/CrystalPick/ValuDot", "ui.ValuDot");
    add("PowerPanel/PowerChange/PowerUpText", "Text");
    add("PowerPanel/PowerChange/PowerDownText", "Text");
    add("StatPanel/StatChangedEffectLayerStack", "RectTransform");
    // "Tab" and "Tabs" are two different objects: the first carries the tab component, the second
    // the toggle group, with the hero and gear toggles as its children. Mixing up the two paths
    // binds the wrong type.
    add("Tab", "UI.Unit.UnitDetailInfoTab");
    add("Tabs", "UI.ButtonComponents.BaseToggleGroup");
    add("Tabs/HeroTabButton", "UI.ButtonComponents.BaseToggle");
    add("Tabs/GearTabButton", "UI.ButtonComponents.BaseToggle");
    add("Tabs/GearTabButton/EquipableBadge", "UI.Badge.BadgeDot");
    add("EquipmentPanel/EquipableBadgeOnAuto", "UI.Badge.BadgeDot");
    add("EquipmentPanel/SpecialGearSlot", "Button");
    add("DebugButton", "Button");
    add("Top/NameFieldZ/GradePanel/GradeIconPanel", "RectTransform");
    // The subspecialty icon sits deep in the hero tab's skill frame, not in the name field at the
    // top with the specialty icon. The slot bound next is a child of this panel, so moving the
    // panel in the prefab changes both paths.
    add("Bottom/Hero/Basic/Skill/SkillFrame/BaseButton/Content/Specialty/SubspecialtyIconPanel", "RectTransform");
    add("Bottom/Hero/Basic/Skill/SkillFrame/BaseButton/Content/Specialty/SubspecialtyIconPanel/SubspecialtyIconSlot",
        "RectTransform");
    add("Top/NameFieldZ/FactionIcon", "RectTransform");
    // The faction's touch area is a sibling of its icon and not a child, so the two paths are
    // independent of each other.
    add("Top/NameFieldZ/FactionIconTouchPanel", "UI.TouchPanel");
    // Gives CombinationSynergyRow0 and CombinationSynergyRow1. The row object is its own button,
    // so it is listed with both types, and the icon panel and name text hang below it. A third row
    // in the prefab needs a higher bound here.
    for (int i = 0; i < 2; ++i) {
        const std::string row = "UnitViewPanel/CombinationSynergyRows/CombinationSynergyRow" + std::to_string(i);
        add(row, "UI.Unit.UnitDetailInfoCombinationSynergyRow");
        add(row, "Button");
        add(row + "/SynergyIconPanel", "RectTransform");
        add(row + "/SynergyNameText", "UI.LocalizedText");
    }
    // Both arrow buttons hold a preview of the same layout, so one pass per side lists the same
    // seven bindings, 14 in all. The first one is "PrevButton/UnitPreview/Thumbnail" under the
    // screen's path. The arrows themselves are bound as buttons further down.
    for (const char* side : {"PrevButton", "NextButton"}) {
        const std::string preview = std::string(side) + "/UnitPreview/";
        add(preview + "Thumbnail", "UI.Unit.Thumbnail");
        add(preview + "Thumbnail", "UI.WorldEntityHolder");
        add(preview + "LevelPanel", "UI.Unit.LevelPanel");
        add(preview + "LevelPanel", "UI.WorldEntityHolder");
        add(preview + "NamePanel", "UI.Unit.NamePanel");
        add(preview + "NamePanel", "UI.WorldEntityHolder");
        add(preview + "NamePanel/NameText", "UI.LocalizedText");
    }
    add("Top/NameFieldZ/GradePanel/gradeText", "UI.LocalizedText");
    add("LevelPanel/LevelText", "UI.LocalizedText");
    add("LevelPanel/MaxLevelText", "UI.LocalizedText");
    add("LevelPanel/MaxLevelPanel", "RectTransform");
    add("LevelPanel/LevelUpSyncButton", "Button");
    add("LevelPanel/CostBoard", "UI.CostBoard");
    // A darkable button comes with a touch panel at ButtonPanel/Touch below it, and both are
    // listed. The two buttons of the upper passive popup follow the same layout.
    add("LevelPanel/LevelUpButton", "UI.ButtonComponents.DarkableButton");
    add("LevelPanel/LevelUpButton/ButtonPanel/Touch", "UI.TouchPanel");
    add("LevelPanel/AscendButtonPanel", "RectTransform");
    add("LevelPanel/AscendAlarmTextPanel", "RectTransform");
    add("LevelPanel/LevelUpAvailableMark", "RectTransform");
    add("PowerPanel/PowerText", "Text");
    add("SkillPanel/SkillLevelText", "Text");
    add("LockingDevice", "UI.LockingDevice");
    add("PrevButton", "Button");
    add("NextButton", "Button");
    add("CloseButton", "Button");
    add("StatPanel/OpenUnitDetailStatInfoButton", "Button");
    // Covers StatRow0 to StatRow4. The rows have the same component type as those of the full stat
    // popup, so a change to that type's fields reaches both places.
    for (int i = 0; i < 5; ++i) {
        const std::string row = "StatPanel/StatRow" + std::to_string(i);
        add(row, "UI.Unit.UnitDetailInfoStatRow");
        add(row + "/StatTypeText", "UI.LocalizedText");
        add(row + "/StatValueText", "Text");
    }
    // Five stars, Star0 to Star4, each needing only its rectangle and no component of its own.
    for (int i = 0; i < 5; ++i) add("Top/NameFieldZ/TranscendStars/Star" + std::to_string(i), "RectTransform");
    // Here the specialty, synergy and skill icon panels are buttons, while the panels of the same
    // names in the base info popup are plain rectangles.
    add("Top/NameFieldZ/SpecialtyIconPanel", "Button");
    add("Top/NameFieldZ/SpecialtyText", "UI.LocalizedText");
    add("Top/NameFieldZ/SynergyIconPanel", "Button");
    add("Top/NameFieldZ/SynergyText", "UI.LocalizedText");
    add("SkillPanel/SkillIconPanel", "Button");
    add("UnitViewPanel/LookUnitRTRawImage", "RawImage");
    add("SkillPanel/SkillNameText", "UI.LocalizedText");
    add("ActiveSkillLevelUpAnimation", "UI.Unit.ActiveSkillLevelUpAnimation");
    add("ActiveSkillLevelUpAnimation/SkillNameText", "UI.LocalizedText");
    add("PassiveSkillGainAnimation", "UI.Unit.PassiveSkillGainAnimation");
    add("PassiveSkillGainAnimation/AlarmText", "UI.LocalizedText");
    add("PassiveSkillGainAnimation/SkillNameText", "UI.LocalizedText");
    // Covers the ordinary passive rows, PassiveSkillRow0 to PassiveSkillRow2. The row bound after
    // this loop is spelled PassiveSkillRow_03, lies under another parent and holds a different
    // component type, so it can't be folded in by raising the bound to 4.
    for (int i = 0; i < 3; ++i) {
        const std::string row = "Top/AdditionalAbilityPanel/PassiveSkillRow" + std::to_string(i);
        add(row, "UI.Unit.UnitDetailInfoPassiveSkillRow");
        add(row + "/SkillLevelPanel/SkillLevelText", "UI.LocalizedText");
        add(row + "/LockPanel", "RectTransform");
    }
    // The upper passive board, the hashtag strip with its popup button, the base info and grade buttons.
    add("Top/AdditionalAbilityPanel/AdditionalAbilityPanelRight/PassiveSkillRow_03", "RectTransform");
    // The icon panel is a component of its own and also a button, hence two entries with one path.
    add("Top/AdditionalAbilityPanel/AdditionalAbilityPanelRight/PassiveSkillRow_03/UpperPassiveSkillIconPanel",
        "UI.Unit.UnitDetailInfoUpperPassiveSkillIconPanel");
    add("Top/AdditionalAbilityPanel/AdditionalAbilityPanelRight/PassiveSkillRow_03/UpperPassiveSkillIconPanel",
        "Button");
    // The two literals are joined by the language into a single path. The slash at the end of the
    // first piece separates the object names, and without it they would run together. The two
    // entries after this one are split in the same way.
    add("Top/AdditionalAbilityPanel/AdditionalAbilityPanelRight/PassiveSkillRow_03/UpperPassiveSkillIconPanel/"
        "SkillLevelPanel/SkillLevelText",
        "UI.LocalizedText");
    add("Top/AdditionalAbilityPanel/AdditionalAbilityPanelRight/PassiveSkillRow_03/UpperPassiveSkillIconPanel/"
        "LockPanel",
        "RectTransform");
    add("Top/AdditionalAbilityPanel/AdditionalAbilityPanelRight/PassiveSkillRow_03/UpperPassiveSkillIconPanel/"
        "UnlockablePanel",
        "RectTransform");
    // This badge is bound as a bare rectangle, unlike the gear badges above, which are bound with
    // the badge component type.
    add("Top/AdditionalAbilityPanel/AdditionalAbilityPanelRight/PassiveSkillRow_03/UpperPassiveSkillIconPanel/BadgeDot",
        "RectTransform");
    add("Top/HashTagViewPort/HashTag", "UI.Unit.UnitDetailInfoTag");
    add("Top/HashTagViewPort/HashTag/HorizontalGroup", "RectTransform");
    // One index serves two different sets. It numbers the three lines, and it also numbers the
    // three labels, which are all listed under Line0. For i = 2 the paths end in
    // "HorizontalGroup/Line2", "HorizontalGroup/Line0/TagLabel2" and
    // "HorizontalGroup/Line0/TagLabel2/Text".
    for (int i = 0; i < 3; ++i) {
        add("Top/HashTagViewPort/HashTag/HorizontalGroup/Line" + std::to_string(i), "HorizontalLayoutGroup");
        add("Top/HashTagViewPort/HashTag/HorizontalGroup/Line0/TagLabel" + std::to_string(i), "Button");
        add("Top/HashTagViewPort/HashTag/HorizontalGroup/Line0/TagLabel" + std::to_string(i) + "/Text", "Text");
    }
    add("Top/HashTagViewPort/HashTagButton", "Button");
    // The lock lies inside the hashtag button, whereas the alarm panel bound next is a sibling of
    // the button, so hiding the button object doesn't hide the alarm panel.
    add("Top/HashTagViewPort/HashTagButton/HashTagContentLock", "RectTransform");
    add("Top/HashTagViewPort/EmptyHashTagAlarmPanel", "RectTransform");
    add("Top/NameFieldZ/BaseInfoButton", "Button");
    add("Top/NameFieldZ/GradePanel/GradeInfoButton", "Button");
    return b;
}

// The upper passive popup: its two level panels, buttons, cost and texts; its unlock button
// carries the name the upper passive step guide points at.
std::vector<Meta::Binding> HighSkillBindings() {
    // Only the fixed part of the popup is written out here; the two description panels follow in
    // the loop. Object names and field keys need not agree: the object Btn_Unlock stands beside a
    // field with the key UnlockButton.
    std::vector<Meta::Binding> b = {{"", "UI.Unit.UnitUpperPassiveSkillInfo"},
                                    {"Main/TitleText", "Text"},
                                    {"Main/CloseButton", "Button"},
                                    {"Main/NextSkillDescPointerPanel", "RectTransform"},
                                    {"Main/UnlockLevelTextPanel/UnlockLevelText", "UI.LocalizedText"},
                                    {"Main/Btn_Unlock", "UI.ButtonComponents.DarkableButton"},
                                    {"Main/Btn_Unlock/ButtonPanel/Touch", "UI.TouchPanel"},
                                    {"Main/LevelUpButton", "UI.ButtonComponents.DarkableButton"},
                                    {"Main/LevelUpButton/ButtonPanel/Touch", "UI.TouchPanel"},
                                    {"Main/MaxLevelTextPanel", "RectTransform"},
                                    {"Main/CostBoard", "UI.CostBoard"},
                                    {"Main/RequireGradeText", "UI.LocalizedText"}};
    // Both panels have the same component type and the same children, so each adds the same four
    // bindings, eight in total. A child added to one panel's layout has to exist in the other as
    // well, or this shared list no longer fits both.
    for (const char* panel : {"Main/SkillDescPanel", "Main/NextSkillDescPanel"}) {
        const std::string p = panel;
        b.push_back({p, "UI.Unit.UnitUpperPassiveSkillInfoComponent.SkillDescPanel"});
        b.push_back({p + "/SkillLevelText", "UI.LocalizedText"});
        b.push_back({p + "/SkillDescText", "Text"});
        b.push_back({p + "/SkillIconSlot", "RectTransform"});
    }
    return b;
}

// Builds the list for the hashtag popup: the popup with its two buttons first, then the rows. The
// close button here has the UI.CloseButton type, while the other popups in this code bind theirs
// as a plain Button.
std::vector<Meta::Binding> HashtagPopupBindings() {
    std::vector<Meta::Binding> b = {
        {"", "UI.Unit.HashtagInfoPopup"}, {"Box/CloseButton", "UI.CloseButton"}, {"Box/AddPointButton", "Button"}};
    // Covers HashtagRow0 to HashtagRow2 with five bindings each. The row object carries both the
    // row component and its animator, so its path appears twice, and the texts and reset button
    // are children.
    for (int i = 0; i < 3; ++i) {
        const std::string row = "Box/Rows/HashtagRow" + std::to_string(i);
        b.push_back({row, "UI.Unit.HashtagRow"});
        b.push_back({row, "Animator"});
        b.push_back({row + "/HashtagNameText", "Text"});
        b.push_back({row + "/HashtagDescText", "Text"});
        b.push_back({row + "/ResetButton", "Button"});
    }
    return b;
}

}  // namespace

// Registers each type in a chain that opens with the type's name, adds one call per stored field
// and ends in Register. The key strings are what templates are stored with, so renaming a C++
// member is harmless as long as its key stays, while changing a key breaks the templates that use
// it. A new field needs its entry here, and a new child object needs its path in the matching
// contract.
void RegisterUnitTemplateTypes() {
    // Some types, like this one, have no stored fields and are registered by name alone, because
    // the bindings refer to them by that name.
    Fields<NamePanel>("UI.Unit.NamePanel").Register();
    Fields<LevelPanel>("UI.Unit.LevelPanel").Ref("levelText", &LevelPanel::levelText).Register();
    Fields<Rarity>("UI.Unit.Rarity").Bool("isAbbreviation", &Rarity::isAbbreviation).Register();
    Fields<Thumbnail>("UI.Unit.Thumbnail").Register();
    Fields<RarityStarPanel>("UI.Unit.RarityStarPanel").Register();
    Fields<CrystalPick>("UI.Unit.CrystalPick").Register();
    Fields<LevelUpButton>("UI.Unit.LevelUpButton")
        .Ref("button", &LevelUpButton::button)
        .Ref("NextLevelText", &LevelUpButton::NextLevelText)
        .Ref("RequireCrystalText", &LevelUpButton::RequireCrystalText)
        .Ref("RequireEssencePanel", &LevelUpButton::RequireEssencePanel)
        .Ref("RequireEssenceText", &LevelUpButton::RequireEssenceText)
        .Register();
    // Ties the type to its prefab by a short resource path, along with the objects expected in it.
    // The button object carries both the animation button and the touch panel, and the essence
    // text is reached through RequireEssencePanel, which has no entry of its own.
    Templates::RegisterUIContract("UI.Unit.LevelUpButton", "Common/Unit/LevelUpButton",
                                  {{"", "UI.Unit.LevelUpButton"},
                                   {"Button", "UI.AnimationButton"},
                                   {"Button", "UI.TouchPanel"},
                                   {"Button/NextLevelText", "Text"},
                                   {"Button/RequireCrystalText", "Text"},
                                   {"Button/RequireEssencePanel/RequireEssenceText", "Text"}});
    // unlockID is stored as text and not as a reference to an object, so it is declared with
    // String where the other two fields use Ref.
    Fields<DetailInfoBottomIcon>("UI.Unit.DetailInfoBottomIcon")
        .String("unlockID", &DetailInfoBottomIcon::unlockID)
        .Ref("button", &DetailInfoBottomIcon::button)
        .Ref("text", &DetailInfoBottomIcon::text)
        .Register();
    Fields<UnitDetailInfoCombinationSynergyRow>("UI.Unit.UnitDetailInfoCombinationSynergyRow")
        .Ref("SynergyIconPanel", &UnitDetailInfoCombinationSynergyRow::SynergyIconPanel)
        .Ref("SynergyNameText", &UnitDetailInfoCombinationSynergyRow::SynergyNameText)
        .Ref("Button", &UnitDetailInfoCombinationSynergyRow::Button)
        .Register();
    Fields<UnitSynergyRow>("UI.Unit.UnitSynergyRow")
        .Ref("IconPanel", &UnitSynergyRow::IconPanel)
        .Ref("NameText", &UnitSynergyRow::NameText)
        .Ref("DescText", &UnitSynergyRow::DescText)
        .Ref("DetailDescText", &UnitSynergyRow::DetailDescText)
        .Register();
    Fields<UnitDetailInfoTab>("UI.Unit.UnitDetailInfoTab").Ref("Animator", &UnitDetailInfoTab::Animator).Register();
    Fields<UnitInfoNamePanel>("UI.Unit.UnitInfoNamePanel").Register();
    Fields<ActiveSkillLevelUpAnimation>("UI.Unit.ActiveSkillLevelUpAnimation")
        .Ref("SkillNameText", &ActiveSkillLevelUpAnimation::SkillNameText)
        .Ref("IconPanel", &ActiveSkillLevelUpAnimation::IconPanel)
        .Ref("Animator", &ActiveSkillLevelUpAnimation::Animator)
        .Register();
    Fields<PassiveSkillGainAnimation>("UI.Unit.PassiveSkillGainAnimation")
        .Ref("AlarmText", &PassiveSkillGainAnimation::AlarmText)
        .Ref("SkillNameText", &PassiveSkillGainAnimation::SkillNameText)
        .Ref("IconPanel", &PassiveSkillGainAnimation::IconPanel)
        .Ref("Animator", &PassiveSkillGainAnimation::Animator)
        .Register();
    // One registration serves two screens: the five rows of the detail screen and the 23 rows of
    // the stat popup.
    Fields<UnitDetailInfoStatRow>("UI.Unit.UnitDetailInfoStatRow")
        .Ref("StatTypeText", &UnitDetailInfoStatRow::StatTypeText)
        .Ref("StatValueText", &UnitDetailInfoStatRow::StatValueText)
        .Register();
    Fields<UnitDetailInfoPassiveSkillRow>("UI.Unit.UnitDetailInfoPassiveSkillRow")
        .Ref("SkillIconPanel", &UnitDetailInfoPassiveSkillRow::SkillIconPanel)
        .Ref("SkillLevelPanel", &UnitDetailInfoPassiveSkillRow::SkillLevelPanel)
        .Ref("SkillLevelText", &UnitDetailInfoPassiveSkillRow::SkillLevelText)
        .Ref("LockPanel", &UnitDetailInfoPassiveSkillRow::LockPanel)
        .Register();
    // Has the same first four keys as the ordinary passive row above, plus the unlockable panel
    // and the badge. It is a separate class, so a change to the shared keys has to be made in both
    // chains.
    Fields<UnitDetailInfoUpperPassiveSkillIconPanel>("UI.Unit.UnitDetailInfoUpperPassiveSkillIconPanel")
        .Ref("SkillIconPanel", &UnitDetailInfoUpperPassiveSkillIconPanel::SkillIconPanel)
        .Ref("SkillLevelPanel", &UnitDetailInfoUpperPassiveSkillIconPanel::SkillLevelPanel)
        .Ref("SkillLevelText", &UnitDetailInfoUpperPassiveSkillIconPanel::SkillLevelText)
        .Ref("LockPanel", &UnitDetailInfoUpperPassiveSkillIconPanel::LockPanel)
        .Ref("UnlockablePanel", &UnitDetailInfoUpperPassiveSkillIconPanel::UnlockablePanel)
        .Ref("BadgeDot", &UnitDetailInfoUpperPassiveSkillIconPanel::BadgeDot)
        .Register();
    // The registered name is longer than the C++ class name and contains one more dotted part.
    // HighSkillBindings repeats this exact string for both panels, so the two places have to
    // change together.
    Fields<UpperPassiveSkillDescPanel>("UI.Unit.UnitUpperPassiveSkillInfoComponent.SkillDescPanel")
        .Ref("SkillLevelText", &UpperPassiveSkillDescPanel::SkillLevelText)
        .Ref("SkillDescText", &UpperPassiveSkillDescPanel::SkillDescText)
        .Ref("SkillIconSlot", &UpperPassiveSkillDescPanel::SkillIconSlot)
        .Register();
    // The chain below names the popup's own members, and the fields common to modals go through
    // this Custom pair of a reader and a writer. Both halves are needed: without the reader the
    // modal settings of a template are not applied, and without the writer they are lost on
    // saving.
    Fields<UnitUpperPassiveSkillInfo>("UI.Unit.UnitUpperPassiveSkillInfo")
        .Custom([](Meta::ComponentFields& f, UnitUpperPassiveSkillInfo& s) { UI::ReadModalUIFields(f, s); },
                [](const UnitUpperPassiveSkillInfo& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("TitleText", &UnitUpperPassiveSkillInfo::TitleText)
        .Ref("SkillDescPanel", &UnitUpperPassiveSkillInfo::SkillDescPanel)
        .Ref("NextSkillDescPointerPanel", &UnitUpperPassiveSkillInfo::NextSkillDescPointerPanel)
        .Ref("NextSkillDescPanel", &UnitUpperPassiveSkillInfo::NextSkillDescPanel)
        .Ref("UnlockLevelTextPanel", &UnitUpperPassiveSkillInfo::UnlockLevelTextPanel)
        .Ref("UnlockLevelText", &UnitUpperPassiveSkillInfo::UnlockLevelText)
        .Color("UnlockLevelTextColor", &UnitUpperPassiveSkillInfo::UnlockLevelTextColor)
        .Color("NotEnoughUnlockLevelTextColor", &UnitUpperPassiveSkillInfo::NotEnoughUnlockLevelTextColor)
        .Ref("UnlockButton", &UnitUpperPassiveSkillInfo::UnlockButton)
        .Ref("LevelUpButton", &UnitUpperPassiveSkillInfo::LevelUpButton)
        .Ref("MaxLevelTextPanel", &UnitUpperPassiveSkillInfo::MaxLevelTextPanel)
        .Ref("CostBoard", &UnitUpperPassiveSkillInfo::CostBoard)
        .Ref("RequireGradeText", &UnitUpperPassiveSkillInfo::RequireGradeText)
        .Ref("CloseButton", &UnitUpperPassiveSkillInfo::CloseButton)
        .Ref("UpperPassiveSkillLevelUpEffectAnimator", &UnitUpperPassiveSkillInfo::UpperPassiveSkillLevelUpEffectAnimator)
        .Ref("UpperPassiveSkillUnlockedEffectAnimator", &UnitUpperPassiveSkillInfo::UpperPassiveSkillUnlockedEffectAnimator)
        .Register();
    // Refs maps a key to a list of object references, where Ref maps it to one. The three lists
    // and the viewport are references, while LabelPadding is a plain number.
    Fields<UnitDetailInfoTag>("UI.Unit.UnitDetailInfoTag")
        .Refs("HashTagTextPanels", &UnitDetailInfoTag::HashTagTextPanels)
        .Refs("HashTagTexts", &UnitDetailInfoTag::HashTagTexts)
        .Refs("HashTagParents", &UnitDetailInfoTag::HashTagParents)
        .Ref("viewport", &UnitDetailInfoTag::viewport)
        .Float("LabelPadding", &UnitDetailInfoTag::LabelPadding)
        .Register();
    Fields<HashtagRow>("UI.Unit.HashtagRow")
        .Ref("HashtagNameText", &HashtagRow::HashtagNameText)
        .Ref("HashtagDescText", &HashtagRow::HashtagDescText)
        .Ref("RequirePointText", &HashtagRow::RequirePointText)
        .Ref("RemainRequirePointText", &HashtagRow::RemainRequirePointText)
        .Ref("ResetButton", &HashtagRow::ResetButton)
        .Ref("AddButton", &HashtagRow::AddButton)
        .Ref("Animator", &HashtagRow::Animator)
        .Register();
    // Follows the modal pattern of the upper passive popup: shared modal fields through Custom,
    // then its own keys. HashtagRows is a list, so the number of rows comes from the template and
    // isn't fixed in this chain.
    Fields<HashtagInfoPopup>("UI.Unit.HashtagInfoPopup")
        .Custom([](Meta::ComponentFields& f, HashtagInfoPopup& s) { UI::ReadModalUIFields(f, s); },
                [](const HashtagInfoPopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("CloseButton", &HashtagInfoPopup::CloseButton)
        .Ref("AddPointButton", &HashtagInfoPopup::AddPointButton)
        .Refs("HashtagRows", &HashtagInfoPopup::HashtagRows)
        .Register();
    // The specialty, synergy and skill parts each have a name, a description and an icon panel;
    // only synergy has a further detail text. The keys equal the member names declared in the
    // class.
    Fields<UnitBaseInfo>("UI.Unit.UnitBaseInfo")
        .Custom([](Meta::ComponentFields& f, UnitBaseInfo& s) { UI::ReadModalUIFields(f, s); },
                [](const UnitBaseInfo& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("SpecialtyNameText", &UnitBaseInfo::SpecialtyNameText)
        .Ref("SpecialtyDescText", &UnitBaseInfo::SpecialtyDescText)
        .Ref("SpecialtyIconPanel", &UnitBaseInfo::SpecialtyIconPanel)
        .Ref("SynergyNameText", &UnitBaseInfo::SynergyNameText)
        .Ref("SynergyDescText", &UnitBaseInfo::SynergyDescText)
        .Ref("SynergyDetailDescText", &UnitBaseInfo::SynergyDetailDescText)
        .Ref("SynergyIconPanel", &UnitBaseInfo::SynergyIconPanel)
        .Ref("SkillNameText", &UnitBaseInfo::SkillNameText)
        .Ref("SkillDescText", &UnitBaseInfo::SkillDescText)
        .Ref("SkillIconPanel", &UnitBaseInfo::SkillIconPanel)
        .Ref("CloseButton", &UnitBaseInfo::CloseButton)
        .Register();
    Fields<UnitBaseInfoGradePopup>("UI.Unit.UnitBaseInfoGradePopup")
        .Custom([](Meta::ComponentFields& f, UnitBaseInfoGradePopup& s) { UI::ReadModalUIFields(f, s); },
                [](const UnitBaseInfoGradePopup& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Ref("m_kGoToTempleButton", &UnitBaseInfoGradePopup::m_kGoToTempleButton)
        .Ref("CloseButton", &UnitBaseInfoGradePopup::CloseButton)
        .Register();
    // The two path lists are built by the helpers above at the moment of the call and kept nowhere
    // else in this code, so the helpers are the only place to edit them.
    Templates::RegisterUIContract("UI.Unit.UnitUpperPassiveSkillInfo", "Common/Unit/UnitDetailinfoHighSkillPopup", HighSkillBindings());
    Templates::RegisterUIContract("UI.Unit.HashtagInfoPopup", "Boutique/Hashtag", HashtagPopupBindings());
    // The description texts differ in type: those of the specialty and the synergy are localized
    // texts, while the skill description and the synergy detail are plain Text. Changing a text
    // object's component in the prefab means changing its entry here too.
    Templates::RegisterUIContract("UI.Unit.UnitBaseInfo", "Common/Unit/UnitBaseInfo",
                                  {{"", "UI.Unit.UnitBaseInfo"},
                                   {"Box/CloseButton", "Button"},
                                   {"Box/SkillIconPanel", "RectTransform"},
                                   {"Box/SkillNameText", "UI.LocalizedText"},
                                   {"Box/SkillDescText", "Text"},
                                   {"Box/SpecialtyIconPanel", "RectTransform"},
                                   {"Box/SpecialtyNameText", "UI.LocalizedText"},
                                   {"Box/SpecialtyDescText", "UI.LocalizedText"},
                                   {"Box/SynergyIconPanel", "RectTransform"},
                                   {"Box/SynergyNameText", "UI.LocalizedText"},
                                   {"Box/SynergyDescText", "UI.LocalizedText"},
                                   {"Box/SynergyDetailDescText", "Text"}});
    // The button's object is called GoToTempleButton, but its field key is m_kGoToTempleButton,
    // prefix included. Bindings go by the object's name and field chains by the key, so neither
    // spelling can replace the other.
    Templates::RegisterUIContract("UI.Unit.UnitBaseInfoGradePopup", "Common/Unit/UnitBaseInfoGradePopup",
                                  {{"", "UI.Unit.UnitBaseInfoGradePopup"}, {"Box/CloseButton", "Button"}, {"Box/GoToTempleButton", "Button"}});
    // The detail screen is a menu and not a modal, so its shared fields go through the menu reader
    // and writer. Using the modal pair of the popups here would handle the wrong set of base
    // fields. A second Custom pair at the end of the chain handles the list of background colours.
    Fields<UnitDetailInfo>("UI.Unit.UnitDetailInfo")
        .Custom([](Meta::ComponentFields& f, UnitDetailInfo& s) { UI::ReadMenuUIFields(f, s); },
                [](const UnitDetailInfo& s, nlohmann::json& out) { UI::WriteMenuUIFields(s, out); })
        .Ref("NameText", &UnitDetailInfo::NameText)
        .Ref("SkinNameText", &UnitDetailInfo::SkinNameText)
        .Ref("LevelText", &UnitDetailInfo::LevelText)
        .Ref("MaxLevelText", &UnitDetailInfo::MaxLevelText)
        .Ref("MaxLevelPanel", &UnitDetailInfo::MaxLevelPanel)
        .Ref("PowerText", &UnitDetailInfo::PowerText)
        .Ref("gradeText", &UnitDetailInfo::gradeText)
        .Ref("SkillNameText", &UnitDetailInfo::SkillNameText)
        .Ref("SkillLevelText", &UnitDetailInfo::SkillLevelText)
        .Ref("BackgroundImage", &UnitDetailInfo::BackgroundImage)
        .Ref("DefaultPartyMemberTag", &UnitDetailInfo::DefaultPartyMemberTag)
        .Ref("EmptyAdditionalAbilityTextPanel", &UnitDetailInfo::EmptyAdditionalAbilityTextPanel)
        .Ref("LevelUpSyncButton", &UnitDetailInfo::LevelUpSyncButton)
        .Ref("AscendButtonPanel", &UnitDetailInfo::AscendButtonPanel)
        .Ref("AscendAlarmTextPanel", &UnitDetailInfo::AscendAlarmTextPanel)
        .Ref("LevelUpAvailableMark", &UnitDetailInfo::LevelUpAvailableMark)
        .Ref("CostBoard", &UnitDetailInfo::CostBoard)
        .Ref("LevelUpButton", &UnitDetailInfo::LevelUpButton)
        .Ref("LockingDevice", &UnitDetailInfo::LockingDevice)
        .Ref("ADRateIcon", &UnitDetailInfo::ADRateIcon)
        .Ref("APRateIcon", &UnitDetailInfo::APRateIcon)
        .Ref("PrevButton", &UnitDetailInfo::PrevButton)
        .Ref("NextButton", &UnitDetailInfo::NextButton)
        .Ref("CloseButton", &UnitDetailInfo::CloseButton)
        .Ref("OpenUnitDetailStatInfoButton", &UnitDetailInfo::OpenUnitDetailStatInfoButton)
        .Ref("SpecialtyIconPanel", &UnitDetailInfo::SpecialtyIconPanel)
        .Ref("SpecialtyText", &UnitDetailInfo::SpecialtyText)
        .Ref("SynergyIconPanel", &UnitDetailInfo::SynergyIconPanel)
        .Ref("SynergyText", &UnitDetailInfo::SynergyText)
        .Ref("SkillIconPanel", &UnitDetailInfo::SkillIconPanel)
        .Ref("LookUnitRTRawImage", &UnitDetailInfo::LookUnitRTRawImage)
        .Ref("ActiveSkillLevelUpAnimation", &UnitDetailInfo::ActiveSkillLevelUpAnimation)
        .Ref("PassiveSkillGainAnimation", &UnitDetailInfo::PassiveSkillGainAnimation)
        .Ref("UpperPassiveSkillIconBoard", &UnitDetailInfo::UpperPassiveSkillIconBoard)
        .Ref("UpperPassiveSkillIconPanel", &UnitDetailInfo::UpperPassiveSkillIconPanel)
        .Ref("HashTag", &UnitDetailInfo::HashTag)
        .Ref("HashTagButton", &UnitDetailInfo::HashTagButton)
        .Ref("HashTagContentLock", &UnitDetailInfo::HashTagContentLock)
        .Ref("EmptyHashTagAlarmPanel", &UnitDetailInfo::EmptyHashTagAlarmPanel)
        .Ref("BaseInfoButton", &UnitDetailInfo::BaseInfoButton)
        .Ref("GradeInfoButton", &UnitDetailInfo::GradeInfoButton)
        .Refs("StatRows", &UnitDetailInfo::StatRows)
        .Refs("TranscendStars", &UnitDetailInfo::TranscendStars)
        .Refs("PassiveSkillRows", &UnitDetailInfo::PassiveSkillRows)
        .Refs("LevelUpEffects", &UnitDetailInfo::LevelUpEffects)
        .Ref("PowerAnimator", &UnitDetailInfo::PowerAnimator)
        .Ref("PowerUpText", &UnitDetailInfo::PowerUpText)
        .Ref("PowerDownText", &UnitDetailInfo::PowerDownText)
        .Ref("StatChangedEffectLayerStack", &UnitDetailInfo::StatChangedEffectLayerStack)
        .Float("LevelUpEffectSeconds", &UnitDetailInfo::LevelUpEffectSeconds)
        .Float("SkillLevelUpEffectSeconds", &UnitDetailInfo::SkillLevelUpEffectSeconds)
        .Ref("GradePanel", &UnitDetailInfo::GradePanel)
        .Ref("RarityStarPanel", &UnitDetailInfo::RarityStarPanel)
        .Ref("CrystalPick", &UnitDetailInfo::CrystalPick)
        .Ref("Tab", &UnitDetailInfo::Tab)
        .Refs("CombinationSynergyRows", &UnitDetailInfo::CombinationSynergyRows)
        .Refs("UnitHolders", &UnitDetailInfo::UnitHolders)
        .Refs("PrevUnitHolders", &UnitDetailInfo::PrevUnitHolders)
        .Refs("NextUnitHolders", &UnitDetailInfo::NextUnitHolders)
        .Ref("HeroTabButton", &UnitDetailInfo::HeroTabButton)
        .Ref("GearTabButton", &UnitDetailInfo::GearTabButton)
        .Ref("TabAnimator", &UnitDetailInfo::TabAnimator)
        .Ref("UnitViewPanel", &UnitDetailInfo::UnitViewPanel)
        .Ref("EquipableBadge", &UnitDetailInfo::EquipableBadge)
        .Ref("EquipableBadgeOnAuto", &UnitDetailInfo::EquipableBadgeOnAuto)
        .Ref("SpecialGearSlot", &UnitDetailInfo::SpecialGearSlot)
        .Ref("DebugButton", &UnitDetailInfo::DebugButton)
        .Ref("GradeIconPanel", &UnitDetailInfo::GradeIconPanel)
        .Ref("SubspecialtyIconPanel", &UnitDetailInfo::SubspecialtyIconPanel)
        .Ref("SubspecialtyIconSlot", &UnitDetailInfo::SubspecialtyIconSlot)
        .Ref("FactionIconSlot", &UnitDetailInfo::FactionIconSlot)
        .Ref("FactionIconTouchPanel", &UnitDetailInfo::FactionIconTouchPanel)
        .Color("LevelTextColor", &UnitDetailInfo::LevelTextColor)
        .Color("LevelSyncTextColor", &UnitDetailInfo::LevelSyncTextColor)
        .Custom([](Meta::ComponentFields& f,
                   UnitDetailInfo& s) { ReadColors(f, "BGUnitRarityColors", s.BGUnitRarityColors); },
                [](const UnitDetailInfo& s, nlohmann::json& out) {
                    // Writes the colours as one flat list, the form ReadColors expects: two
                    // colours become eight numbers and not two lists of four.
                    auto list = nlohmann::json::array();
                    for (const auto& c : s.BGUnitRarityColors) {
                        // The order r, g, b, a must match the order in which ReadColors fills a
                        // colour, or the channels would be swapped after saving and loading.
                        list.push_back(c.r);
                        list.push_back(c.g);
                        list.push_back(c.b);
                        list.push_back(c.a);
                    }
                    // The key is written even when there are no colours. ReadColors then finds an
                    // empty list and clears the vector, so an emptied list stays empty and doesn't
                    // fall back to the component's earlier colours.
                    out["BGUnitRarityColors"] = list;
                })
        .Register();
    Fields<UnitDetailStatInfo>("UI.Unit.UnitDetailStatInfo")
        .Custom([](Meta::ComponentFields& f, UnitDetailStatInfo& s) { UI::ReadModalUIFields(f, s); },
                [](const UnitDetailStatInfo& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Refs("StatRows", &UnitDetailStatInfo::StatRows)
        .Ref("CloseButton", &UnitDetailStatInfo::CloseButton)
        .Register();
    Templates::RegisterMarker<StatPanel>("UI.Unit.StatPanel");
    // A camera of a template: its projection, order and culling mask, and the colour it clears
    // a target texture to.
    Meta::RegisterComponent<Engine::Camera>(
        "Camera",
        [](Meta::ComponentFields& f, Engine::Camera& c) {
            // The current value serves as the default in this and the next three reads, so a field
            // absent from the template keeps what the camera already had.
            c.enabled = f.Bool("enabled", c.enabled);
            c.orthographic = f.Bool("orthographic", c.orthographic);
            c.orthographicSize = f.Float("orthographicSize", c.orthographicSize);
            c.depth = f.Float("depth", c.depth);
            // The mask is stored as a signed number, and -1 turns into 0xFFFFFFFF, which has all
            // 32 bits set. Unlike the fields above, an absent mask doesn't keep the camera's
            // current value but selects every layer.
            c.cullingMask = static_cast<std::uint32_t>(f.Int("cullingMask", -1));
            // The background is optional and taken as a whole: if the key is absent, all four
            // channels keep their values.
            if (f.Has("background")) {
                const auto v = f.Floats("background");
                // The count has to be exactly four, checked before v[0] to v[3] are read. A colour
                // given as three numbers without alpha is reported and not completed.
                if (v.size() != 4) f.Fail("field background needs four numbers (r, g, b, a)");
                c.backgroundR = v[0];
                c.backgroundG = v[1];
                c.backgroundB = v[2];
                c.backgroundA = v[3];
            }
        },
        [](const Engine::Camera& c, nlohmann::json& out) {
            out["enabled"] = c.enabled;
            out["orthographic"] = c.orthographic;
            out["orthographicSize"] = c.orthographicSize;
            out["depth"] = c.depth;
            // The cast back to signed mirrors the reader: a mask with all bits set is written as
            // -1 and comes back as 0xFFFFFFFF.
            out["cullingMask"] = static_cast<std::int32_t>(c.cullingMask);
            // Written as one list in the order the reader indexes it, red first and alpha last.
            out["background"] = {c.backgroundR, c.backgroundG, c.backgroundB, c.backgroundA};
        });
    // The key Camera refers to a child object of the view world, and the contract below lists that
    // child with the Camera type registered just above.
    Fields<UnitViewWorld>("UI.Unit.UnitViewWorld")
        .Ref("Camera", &UnitViewWorld::Camera)
        .Ref("BGUnit", &UnitViewWorld::BGUnit)
        .Ref("BGBoss", &UnitViewWorld::BGBoss)
        .Refs("BGUnitRegions", &UnitViewWorld::BGUnitRegions)
        .Refs("UnitArtBases", &UnitViewWorld::UnitArtBases)
        .Register();
    // Needs only an Image on the effect prefab. No field chain in this function registers a type
    // under this name, so the name serves the contract alone.
    Templates::RegisterUIContract("UI.Unit.SkillLevelUpEffect", "Effects/FX_UnitDetailSkillLevelup", {{"", "Image"}});
    // Uses the lower-level call, which takes a kind, here "images", and the full asset path with
    // its extension, where RegisterUIContract is given a short path. The star prefab needs both an
    // image and a layout element on the same object.
    Meta::RegisterBindingContract({"UI.Unit.RarityStarPanel", "images", "Assets/Editor/Resources/TypeB/Images/Stars/rarity_star.prefab",
                                   {{"", "Image"}, {"", "LayoutElement"}}});
    Templates::RegisterUIContract("UI.Unit.UnitViewWorld", "UnitView/UnitViewWorld",
                                  {{"", "UI.Unit.UnitViewWorld"}, {"Camera", "Camera"}, {"Slot0/UnitBodyCont", ""}, {"Slot1/UnitBodyCont", ""}});
    // The list begins with the popup and its close button and is completed by the loop, so it has
    // to be a named variable and can't be written inside the call as for the smaller popups.
    std::vector<Meta::Binding> statInfo = {{"", "UI.Unit.UnitDetailStatInfo"}, {"Box/CloseButton", "Button"}};
    // Covers StatRow0 to StatRow22 with three bindings each, which makes 69, or 71 with the two
    // above. The bound has to follow the number of rows in the prefab.
    for (int i = 0; i < 23; ++i) {
        const std::string row = "Box/Rows/StatRow" + std::to_string(i);
        statInfo.push_back({row, "UI.Unit.UnitDetailInfoStatRow"});
        statInfo.push_back({row + "/StatTypeText", "UI.LocalizedText"});
        statInfo.push_back({row + "/StatValueText", "Text"});
    }
    // The list is handed over by move since nothing needs it afterwards; statInfo must not be read
    // below this line.
    Templates::RegisterUIContract("UI.Unit.UnitDetailStatInfo", "Common/Unit/UnitDetailStatInfo", std::move(statInfo));
    // The detail screen has no prefab of its own in this contract: it is a part of the battle
    // scene's UI prefab. That is why its paths begin with KeptWindows/UnitDetailInfo, unlike those
    // of the popups, which begin at the popup's own children.
    Meta::RegisterBindingContract({"UI.Unit.UnitDetailInfo", "ui", "Assets/Editor/Resources/TypeB/UI/SceneUI/BattleSceneUI.prefab",
                                   DetailBindings()});
}

}  // namespace UI::Unit
