#pragma once
// The road of the dungeon client tests from the lobby to a dungeon of the world map's expedition
// bar: the bottom menu's expedition tab, then the bar's dungeon button twice (the first press
// turns the bar's carousel to it, the second opens the dungeon's menu), each press once the map
// and the carousel have come to rest.
#include <string>
#include <utility>

#include "app/support/PacedPresses.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/worldmap/WorldMap.h"

namespace AppTest {

class ExpeditionBarRoad {
public:
    // `button`: the dungeon's button under the bar's button list ("DungeonButton_1").
    explicit ExpeditionBarRoad(std::string button) : button_("ExpectationMenuBar/ButtonListPanel/" + std::move(button)) {}

    // One frame's step along the road; true on the frame of the press that opens the dungeon.
    bool Walk(PacedPresses& presses, App::ClientInterface& ui, UI::UIBattle* hub, int frames) {
        UI::WorldMap::NewWorldMap* map = UI::WorldMap::NewWorldMap::Of(&ui.Services());
        Engine::SceneObject* button = map != nullptr ? map->gameObject()->Find(button_) : nullptr;
        auto press = [&](Engine::SceneObject* target, Stage next) {
            if (!presses.Press(ui, target)) return false;
            stage_ = next;
            waitFrom_ = frames;
            return next == Stage::Done;
        };
        switch (stage_) {
            case Stage::Lobby: {
                if (hub == nullptr || hub->IsAnyMenuUIOpen() || hub->IsAnyModalUIOpen() || frames < 60) return false;
                Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
                return press(bar != nullptr ? bar->Find("Expedition/Btn/TogglePanel/Toggle") : nullptr, Stage::Map);
            }
            case Stage::Map:
                if (map == nullptr || !map->IsShown() || map->IsPlayingMoveToAreaAnimation() || !Settled(hub) || frames - waitFrom_ < 30)
                    return false;
                return press(button, Stage::Focused);
            case Stage::Focused: {
                Engine::SceneObject* list = map != nullptr ? map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel") : nullptr;
                auto* carousel = list != nullptr ? list->GetComponent<UI::AutoFocusingGameObjectListPanel>() : nullptr;
                if (carousel == nullptr || !carousel->animationEnd || map->IsPlayingMoveToAreaAnimation() || frames - waitFrom_ < 30)
                    return false;
                UI::ButtonComponents::BaseButton::ResetBlock();
                return press(button, Stage::Done);
            }
            case Stage::Done: return false;
        }
        return false;
    }

    // Where the road stands, for a test's out-of-time message.
    const char* StageName() const {
        switch (stage_) {
            case Stage::Lobby: return "lobby";
            case Stage::Map: return "map";
            case Stage::Focused: return "bar button focused";
            case Stage::Done: return "done";
        }
        return "?";
    }

private:
    enum class Stage { Lobby, Map, Focused, Done };
    std::string button_;
    Stage stage_ = Stage::Lobby;
    int waitFrom_ = 0;
};

}  // namespace AppTest
