#pragma once
// The services the gear screens reach: the World and its unit helper, sounds, toasts, modals,
// texts, the light loading window and the interface's bus. The interface assembly provides it to
// the hub (GearBindings); a component reads it from the hub it was made under
// (`GearEnv::Of(*this)`).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/engine/Services.h"

class Contexts;
namespace World {
class WorldFacade;
class UnitHelperService;
}  // namespace World
namespace Engine {
class SceneObject;
}
namespace UI {
class EventManager;
}
namespace ZR::Types::Valu {
class ValuObj;
}
namespace ZR::Res {
struct AddValuResult;
}

namespace UI::Gear {

struct GearEnv {
    Contexts* contexts = nullptr;
    World::WorldFacade* world = nullptr;
    World::UnitHelperService* unitHelper = nullptr;
    std::function<void(const std::string& soundID)> playSound;
    std::function<void(const std::string& textID)> toast;
    // Pushes a modal template of the interface package; its root, or none.
    std::function<Engine::SceneObject*(const std::string& templatePath)> pushModal;
    // Pushes a menu template of the interface package on the menu stack; its root, or none.
    std::function<Engine::SceneObject*(const std::string& templatePath)> pushMenu;
    // A template of the interface package made under a parent; none when it is missing.
    std::function<Engine::SceneObject*(const std::string& templatePath, Engine::SceneObject& parent)> makeUI;
    // A template of the image package ("ui_image") made under a parent; none when it is missing.
    std::function<Engine::SceneObject*(const std::string& templatePath, Engine::SceneObject& parent)> makeImage;
    // A template by its path under the asset types (any package) made under a parent; none
    // when it is missing.
    std::function<Engine::SceneObject*(const std::string& path, Engine::SceneObject& parent)> makePath;
    std::function<void(const std::string& openerID)> openLoading, closeLoading;
    // The localised text of a text id; none gives the id.
    std::function<std::string(const std::string& textID)> text;
    UI::EventManager* bus = nullptr;
    // The frame's unscaled time step (none: one frame at 60 per second).
    std::function<float()> unscaledDeltaTime;
    // The toast that the account holds too little of a price.
    std::function<void(const ZR::Types::Valu::ValuObj& price)> notEnoughToast;
    // The message popup offering the diamond shop; its one button runs `go`.
    std::function<void(std::function<void()> go)> offerDiamondShop;
    // Pushes the shop on its diamond page.
    std::function<void()> openJewelShop;
    // An attribution event (category, item), not once-only.
    std::function<void(const std::string& category, const std::string& item)> logEvent;

    // The common reward popup of grants the client made up itself.
    std::function<void(const std::vector<ZR::Res::AddValuResult>& rewards)> openRewards;
    // Opens the sale of the stored relics of a relic kind over the open popups.
    std::function<void(const std::string& relicID)> openRelicSale;

    std::string Text(const std::string& textID) const { return text ? text(textID) : textID; }

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const GearEnv& Of(const Where& where) {
        return Engine::ServiceOf<GearEnv>(where);
    }
};

}  // namespace UI::Gear
