#pragma once
// What the world map and the dungeon screens know of each other: the dungeon kinds and their
// ring, the event-bus interfaces (an assault won, an assault or clash lobby used, a gate
// refresh, a finder arrow of the map touched), the dungeon menu bar and entry tooltip the map
// drives, the gate popups it opens and the friend information popup of a friend slot.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/base/BattleModes.h"

namespace Engine {
class SceneObject;
}

namespace UI {

// The dungeon kinds of the map's landmarks and of the dungeon menu bar.
enum class EExpectaionType : std::int32_t { NONE = 0, DUNGEON = 1, ABYSS = 2, ASSAULT = 3, CLASH = 4, NIGHTMARE = 5, ECLIPSE = 6 };

// The ring of the six kinds: DUNGEON follows ECLIPSE.
inline EExpectaionType PrevExpectationType(EExpectaionType type) {
    const int v = static_cast<int>(type);
    return static_cast<EExpectaionType>(v <= 1 ? 6 : v - 1);
}
inline EExpectaionType NextExpectationType(EExpectaionType type) {
    const int v = static_cast<int>(type);
    return static_cast<EExpectaionType>(v >= 6 ? 1 : v + 1);
}

// The kind of a dungeon battle by its battle name (NONE for any other name).
inline EExpectaionType ExpectationTypeOfBattle(std::string_view battleName) {
    using GameConsts::BattleMode;
    const auto mode = GameConsts::BattleModeOf(battleName);
    if (!mode) return EExpectaionType::NONE;
    if (GameConsts::IsIncidentMode(*mode)) return EExpectaionType::DUNGEON;
    switch (*mode) {
        case BattleMode::Abyss: return EExpectaionType::ABYSS;
        case BattleMode::Assault: return EExpectaionType::ASSAULT;
        case BattleMode::Clash: return EExpectaionType::CLASH;
        case BattleMode::Nightmare: return EExpectaionType::NIGHTMARE;
        case BattleMode::Eclipse: return EExpectaionType::ECLIPSE;
        default: return EExpectaionType::NONE;
    }
}

// The dungeon menu bar below the map.
class IExpectationMenuBar {
public:
    virtual ~IExpectationMenuBar() = default;
    // Selects the kind (the marker and the centred button) without stepping the bar's window.
    virtual void ClickDungeonButton(EExpectaionType type, bool pathfinder) = 0;
    // The bar's current kind follows the map (the kind before, this one, the one after).
    virtual void UpdateMenuBar(EExpectaionType current) = 0;
};

// What the dungeon menu bar and the map's entry buttons ask of the expectation map's manager:
// move the view to a kind's landmark (the active gate for assault and clash) and open the kind's
// dungeon after its unlock test.
class IExpectationMapManager {
public:
    virtual ~IExpectationMapManager() = default;
    virtual void MoveToLandMark(EExpectaionType type) = 0;
    virtual void OpenExpectaion(EExpectaionType type) = 0;
};

// What the dungeon menu bar asks of the world map when a kind is picked: scroll to the kind's
// landmark object (its bubble shown when the move ends) and highlight its button.
class IExpeditionMapView {
public:
    virtual ~IExpeditionMapView() = default;
    virtual void GetMoveToLandMarkObject(EExpectaionType type) = 0;
    virtual void SetHighlight(EExpectaionType type) = 0;
};

// The speech bubble above a landmark.
class IDungeonEnterTooltip {
public:
    virtual ~IDungeonEnterTooltip() = default;
    // Shows or hides the bubble; shown with an anchor, it moves above the anchor's top edge with
    // the kind's text.
    virtual void SettungDungeonTooltip(bool on, EExpectaionType type, Engine::SceneObject* anchor) = 0;
};

// The assault or clash popup a gate opens for its opening.
class IDungeonGatePopup {
public:
    virtual ~IDungeonGatePopup() = default;
    virtual void Init(const std::string& instID) = 0;
};

// The information popup of another player, with its action buttons disabled.
class IFriendUserInfoPopup {
public:
    virtual ~IFriendUserInfoPopup() = default;
    virtual void UserInfoPopupAllButtonDeactive(const std::string& plGaUID) = 0;
};

// An assault battle was won.
class IAssaultClearedEventHandler {
public:
    virtual ~IAssaultClearedEventHandler() = default;
    virtual void OnAssaultClearedEvent() = 0;
};

// The assault lobby or popup used its enter button.
class IAssaultUpdatedEventHandler {
public:
    virtual ~IAssaultUpdatedEventHandler() = default;
    virtual void OnAssaultUpdatedEvent() = 0;
};

// The clash lobby or popup used its enter button.
class IClashUpdatedEventHandler {
public:
    virtual ~IClashUpdatedEventHandler() = default;
    virtual void OnClashUpdatedEvent() = 0;
};

// The world map's tab was enabled: the gates refresh.
class IAssaultClashRefreshEventHandler {
public:
    virtual ~IAssaultClashRefreshEventHandler() = default;
    virtual void AssaultClashRefresh() = 0;
};

// A finder arrow of an area was touched: the map centres that area.
class IWorldMapPopupEventHandler {
public:
    virtual ~IWorldMapPopupEventHandler() = default;
    virtual void FinderTouched(std::int32_t areaIndex) = 0;
};

}  // namespace UI
