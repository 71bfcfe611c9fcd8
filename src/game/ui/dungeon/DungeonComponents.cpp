#include "game/ui/dungeon/DungeonComponents.h"

#include "game/ui/dungeon/DungeonCommons.h"
#include "game/ui/dungeon/ExpectationMenuBar.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/icons/TemplateFields.h"

namespace UI::Dungeon {

namespace {

using Templates::Fields;

void RegisterTypes() {
    Fields<ExpectationMenuBar>("ExpectationMenuBar")
        .Ref("m_kMapManager", &ExpectationMenuBar::m_kMapManager)
        .Ref("ButtonListPanel", &ExpectationMenuBar::ButtonListPanel)
        .Refs("Buttons", &ExpectationMenuBar::Buttons)
        .Ref("SelectedMark", &ExpectationMenuBar::SelectedMark)
        .Ref("LeftButton", &ExpectationMenuBar::LeftButton)
        .Ref("RightButton", &ExpectationMenuBar::RightButton)
        .Ref("CenterButton", &ExpectationMenuBar::CenterButton)
        .String("swipeSFX_ID", &ExpectationMenuBar::swipeSFX_ID)
        .Register();
    Fields<UIExpectationMenuBarButton>("UIExpectationMenuBarButton")
        .Ref("NormalPanel", &UIExpectationMenuBarButton::NormalPanel)
        .Ref("LockedPanel", &UIExpectationMenuBarButton::LockedPanel)
        .Custom([](Meta::ComponentFields& f, UIExpectationMenuBarButton& b) { b.ExpectationType = static_cast<EExpectaionType>(f.Int("ExpectationType", 0, 0, 6)); },
                [](const UIExpectationMenuBarButton& b, nlohmann::json& out) { out["ExpectationType"] = static_cast<int>(b.ExpectationType); })
        .Register();
    Fields<DungeonEnterTooltip>("DungeonEnterTooltip")
        .Ref("Animator", &DungeonEnterTooltip::Animator)
        .Ref("Text", &DungeonEnterTooltip::Text)
        .Ref("Content", &DungeonEnterTooltip::Content)
        .Register();
    using UI::DungeonEffectWindowComponents::M1EffectRow;
    Fields<M1EffectRow>("UI.DungeonEffectWindowComponents.M1EffectRow")
        .Ref("IconPanel", &M1EffectRow::IconPanel)
        .Ref("Title", &M1EffectRow::Title)
        .Ref("Desc", &M1EffectRow::Desc)
        .Ref("LevelPanel", &M1EffectRow::LevelPanel)
        .Ref("Level", &M1EffectRow::Level)
        .Register();
    Fields<M1DungeonEffectWindow>("UI.M1DungeonEffectWindow")
        .Custom([](Meta::ComponentFields& f, M1DungeonEffectWindow& w) { ReadModalUIFields(f, w); }, [](const M1DungeonEffectWindow&, nlohmann::json&) {})
        .Ref("TitleText", &M1DungeonEffectWindow::TitleText)
        .Refs("EffectRows", &M1DungeonEffectWindow::EffectRows)
        .Ref("CloseButton", &M1DungeonEffectWindow::CloseButton)
        .Register();
    using UI::DungeonCommon::DungeonRandomRewardPopup;
    Fields<DungeonRandomRewardPopup>("UI.DungeonCommon.DungeonRandomRewardPopup")
        .Custom([](Meta::ComponentFields& f, DungeonRandomRewardPopup& p) { ReadModalUIFields(f, p); }, [](const DungeonRandomRewardPopup&, nlohmann::json&) {})
        .Ref("Name", &DungeonRandomRewardPopup::Name)
        .Ref("RewardIconGrid", &DungeonRandomRewardPopup::RewardIconGrid)
        .Ref("CloseButton", &DungeonRandomRewardPopup::CloseButton)
        .Register();
}

void RegisterContracts() {
    std::vector<Meta::Binding> map = {
        {"ExpectationMenuBar", "ExpectationMenuBar"},
        {"ExpectationMenuBar/ButtonListPanel", "UI.UI::AutoFocusingGameObjectListPanel"},
        {"ExpectationMenuBar/SelectedMark", "RectTransform"},
        {"DungeonEnterTooltip", "DungeonEnterTooltip"},
        {"DungeonEnterTooltip/Text", "UI.LocalizedText"},
    };
    for (int i = 0; i < 6; ++i) {
        const std::string b = "ExpectationMenuBar/ButtonListPanel/DungeonButton_" + std::to_string(i);
        map.push_back({b, "UI.ButtonComponents.BaseButton"});
        map.push_back({b, "UIExpectationMenuBarButton"});
    }
    std::vector<Meta::Binding> window = {{"", "UI.M1DungeonEffectWindow"}, {"Panel/TitleText", "UI.LocalizedText"}, {"Panel/CloseButton", "UI.ButtonComponents.BaseButton"}};
    for (int i = 0; i < 4; ++i) {
        const std::string row = "Panel/Rows/EffectRow_" + std::to_string(i);
        window.push_back({row, "UI.DungeonEffectWindowComponents.M1EffectRow"});
        window.push_back({row + "/Title", "Text"});
        window.push_back({row + "/Desc", "Text"});
        window.push_back({row + "/LevelPanel/Level", "Text"});
    }
    Templates::RegisterUIContract("UI.M1DungeonEffectWindow", "Dungeon/DungeonBuffNuffPopupNew", std::move(window));
    Templates::RegisterUIContract("UI.DungeonCommon.DungeonRandomRewardPopup", "Dungeon/DungeonRandomRewardPopup",
                                  {{"", "UI.DungeonCommon.DungeonRandomRewardPopup"}, {"Panel/Name", "UI.LocalizedText"},
                                   {"Panel/RewardIconGrid", "UI.IconGrids.ValuIconGrid"}, {"Panel/CloseButton", "UI.ButtonComponents.BaseButton"}});
    Meta::RegisterBindingContract({"ExpectationMenuBar", "worldmap", "Assets/Editor/Resources/TypeC/WorldMap/NewWorldMap.prefab", std::move(map)});
}

}  // namespace

void RegisterDungeonComponents() {
    static const bool registered = [] {
        RegisterTypes();
        RegisterContracts();
        return true;
    }();
    (void)registered;
}

}  // namespace UI::Dungeon
