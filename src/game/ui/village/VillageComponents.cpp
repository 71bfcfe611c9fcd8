#include "game/ui/village/VillageComponents.h"

#include <string>
#include <vector>

#include "game/ui/icons/TemplateFields.h"
#include "game/ui/village/VillageUI.h"

namespace UI::Village {

namespace {

void RegisterHub() {
    Templates::Fields<VillageUI>("UI.Village.VillageUI")
        .Ref("Viewport", &VillageUI::Viewport)
        .Ref("Content", &VillageUI::Content)
        .Ref("marketAnimator", &VillageUI::marketAnimator)
        .Ref("villageLibraryAnimator", &VillageUI::villageLibraryAnimator)
        .Ref("templeAnimator", &VillageUI::templeAnimator)
        .Ref("stationAnimator", &VillageUI::stationAnimator)
        .Ref("galleryAnimator", &VillageUI::galleryAnimator)
        .Ref("embassyAnimator", &VillageUI::embassyAnimator)
        .Ref("guildAnimator", &VillageUI::guildAnimator)
        .Register();

    const std::string content = "VillageScrollVertical/Viewport/Content/";
    std::vector<Meta::Binding> hub = {{"", "UI.Village.VillageUI"},
                                      {"", "Canvas"},
                                      {"VillageScrollVertical", "ScrollRect"},
                                      {"VillageScrollVertical", "Canvas"},
                                      {"VillageScrollVertical/Viewport", "RectTransform"},
                                      {"VillageScrollVertical/Viewport/Content", "RectTransform"}};
    for (const BuildingRow& row : BuildingRows()) {
        const std::string button = row.buttonPath;
        const std::string part = content + button.substr(0, button.find('/'));
        hub.push_back({content + button, "Button"});
        hub.push_back({part + "/Title", "Text"});
        hub.push_back({part + "/LockObj", "RectTransform"});
        hub.push_back({part + "/LockPanel", "RectTransform"});
    }
    Templates::RegisterUIContract("UI.Village.VillageUI", VillageUI::kTemplate, std::move(hub));
}

}  // namespace

void RegisterVillageComponents() {
    static const bool registered = [] {
        RegisterHub();
        return true;
    }();
    (void)registered;
}

}  // namespace UI::Village
