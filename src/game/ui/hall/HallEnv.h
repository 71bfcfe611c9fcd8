#pragma once
// What the hero inventory and the hall's screens reach of the rest of the client: the World
// facade with its unit helper and world-instance service, the sounds and toasts, the screens of
// other families they open (the unit detail, the party editor, the slot-expansion popup), the
// settings store and the analytics events. The interface assembly provides it to the hub while the
// hub is open (HallBindings); a component reads it from the hub it was made under
// (`HallEnv::Of(*this)`), and the hub itself (modals, message popups, loading windows, the reward
// popup) is `UIBattle::Of(*this)`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/engine/Services.h"

class Contexts;
class WorldEntity;
namespace Meta {
class ITimeService;
}
namespace World {
class WorldFacade;
class UnitHelperService;
class IWorldInstService;
}  // namespace World
namespace World::Ascension {
class IAscensionService;
}
namespace ZR::Types::Valu {
class ValuObj;
}
namespace UI {
class ModalUI;
}
namespace GameData::JsonObject {
class Unit;
}

namespace UI::Hall {

struct HallEnv {
    Contexts* contexts = nullptr;
    // The game time rate (the inventory stops the idle battle's time when it restarts under it).
    Meta::ITimeService* time = nullptr;
    World::WorldFacade* world = nullptr;
    World::UnitHelperService* unitHelper = nullptr;
    World::IWorldInstService* worldInst = nullptr;
    std::function<void(const std::string& soundID)> playSound;
    std::function<void(const std::string& textID)> toast;
    // The unit detail screen of a unit with a browsing order.
    std::function<void(const std::string& partyID, std::int32_t unitEid, const std::vector<std::int32_t>& navigation)> openUnitDetail;
    // The party editor of a party pushed as a menu, showing the buttons of the flags.
    std::function<void(const std::string& partyID, std::int32_t buttonFlags)> openManageParty;
    // The slot-expansion popup of a slot limit: `expanded` after each expansion, `finished` when
    // it closes after at least one.
    std::function<void(const std::string& slotLimitID, std::function<void()> expanded, std::function<void()> finished)>
        openExpandSlotPopup;
    // An integer of the device's settings store.
    std::function<void(const std::string& key, std::int32_t value)> storeSetting;
    // An analytics event of a category carrying an item.
    std::function<void(const std::string& category, const std::string& item)> logEvent;

    // A new ascension service (the hall's tabs and the upgrade show each make their own), with
    // the loading window, the idle-battle restart and the analytics events bound; `refused` runs
    // when the server refuses an ascension.
    std::function<std::unique_ptr<World::Ascension::IAscensionService>(std::function<void()> refused)> makeAscensionService;
    // The detail popup of an item (the soul item's, from the inventory's family) pushed over the
    // earlier modals; none when it did not open.
    std::function<UI::ModalUI*(const ZR::Types::Valu::ValuObj& item)> openItemDetail;
    // The currency board's kinds, by their numbers (the event bus's ShowValu).
    std::function<void(const std::vector<std::int32_t>& currencyTypes)> showValu;
    // The touch-block cover on or off (the event bus's OnActivateTouchBlockCoverEvent).
    std::function<void(bool on)> touchBlockCover;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const HallEnv& Of(const Where& where) {
        return Engine::ServiceOf<HallEnv>(where);
    }
};

// What the hall's tabs and the temple read of the World and show through the toast of the hub an
// object was made under: the World facade (none outside a hub), the player's live hero of a World
// entity id with its game-data row (none otherwise) and that row, whether the player locked a
// hero, a toast of a text id (nothing without a toast); and whether a list of entity ids holds one.
World::WorldFacade* Facade(Engine::ServiceSet* at);
WorldEntity* UnitOf(Engine::ServiceSet* at, std::int32_t eid);
const GameData::JsonObject::Unit& RowOf(WorldEntity& unit);
bool Locked(const WorldEntity& unit);
void Toast(Engine::ServiceSet* at, const char* id);
bool Contains(const std::vector<std::int32_t>& eids, std::int32_t eid);

}  // namespace UI::Hall
