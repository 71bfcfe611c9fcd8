#pragma once
// What the village's building screens (the market, the embassy) reach of the rest of the
// client: the World facade (its market, embassy and content-opening records and calls), the
// texts, the valuables' names, the sounds and the shop they send the player to. The hub's stacks,
// toasts and loading windows they reach through `UIBattle::Of(*this)`. The interface assembly
// provides it to the hub (BuildingBindings); a screen reads it from the hub it was made under
// (`BuildingEnv::Of(*this)`).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/framework/HubPorts.h"
#include "platform/engine/Services.h"

namespace World {
class WorldFacade;
}
namespace ZR::Types::Valu {
class ValuObj;
}
namespace Meta {
class TextService;
}

namespace UI::Village {

// The grade line of a valuable: the text id of its grade, or of its category when it has no
// grade; the grade's colour only for a graded valuable.
struct ValuGradeLine {
    std::string textID;
    bool coloured = false;
    float r = 1, g = 1, b = 1, a = 1;
};

struct BuildingEnv {
    World::WorldFacade* world = nullptr;
    const Meta::TextService* text = nullptr;
    // The display name of a valuable (its game-data name text); empty when it has none.
    std::function<std::string(const ZR::Types::Valu::ValuObj& valu)> valuName;
    std::function<ValuGradeLine(const ZR::Types::Valu::ValuObj& valu)> valuGrade;
    std::function<void(const std::string& soundID)> playSound;
    std::function<void(const std::string& soundID)> playInsertSfx;
    std::function<void()> stopInsertSfx;
    // Pushes the shop (its template "MainTabs/MarketTab_02") on a main and a sub tab, as the
    // shop numbers them (Ordinary 0; Daily 0, Jewel 3).
    std::function<void(int mainTab, int subTab)> openShop;
    // The currency board: what it shows now, and a new list to show.
    std::function<std::vector<EValuBoardCurrencyType>()> showingValu;
    std::function<void(const std::vector<EValuBoardCurrencyType>&)> showValu;

    // The real-time step of the current frame (the embassy's point animation).
    std::function<float()> unscaledDeltaTime;
    // The default power of a unit entity (the level-sync candidates' order).
    std::function<std::int64_t(std::int32_t unitEid)> unitDefaultPower;
    // The configured display language's system name ("English", "Korean"; the train station's
    // description images carry it in their names). None: "English".
    std::function<std::string()> languageName;

    static constexpr int kShopOrdinary = 0;
    static constexpr int kShopDaily = 0;
    static constexpr int kShopJewel = 3;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const BuildingEnv& Of(const Where& where) {
        return Engine::ServiceOf<BuildingEnv>(where);
    }
};

}  // namespace UI::Village
