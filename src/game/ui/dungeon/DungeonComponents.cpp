#include "game/ui/dungeon/DungeonComponents.h"

#include "game/ui/dungeon/ExpectationMenuBar.h"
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
