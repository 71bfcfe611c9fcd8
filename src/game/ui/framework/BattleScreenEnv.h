#pragma once
// What the battle screens, the zone entry and the idle reward popup reach outside themselves:
// the contexts, the World facade and unit helper, the battles' random service (the start call
// seeds the main battle's stream through it), the time service and the local configuration's
// publisher flag. The launcher binds it once the World is ready (tests bind their own); a
// missing service is "not there" and the step that needs it is skipped.
//
// The small interfaces below are what these screens need of widgets of other screen areas
// (the value and monster icon grids, the party member board, the bottom party panel, the party
// management screen); those widgets implement them, and a screen finds them on its template by
// dynamic type.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/base/types/Valu.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Services.h"

class Contexts;
namespace Engine {
class Clock;
}
namespace Battle::Manager {
struct StartFinishPorts;
}
namespace ZR::Res {
struct AddValuResult;
}
namespace UI {
class ModalUI;
}
namespace GameData::JsonObject {
class IGameData;
struct SpawnUnitInfo;
}  // namespace GameData::JsonObject
namespace Meta {
class IEngineAssetService;
class IRandomService;
class ITimeService;
}  // namespace Meta
namespace World {
class UnitHelperService;
class WorldFacade;
}  // namespace World

namespace UI::BattleScreens {

struct ScreenEnv {
    Contexts* contexts = nullptr;
    World::WorldFacade* world = nullptr;
    World::UnitHelperService* unitHelper = nullptr;
    Meta::IRandomService* random = nullptr;
    Meta::ITimeService* time = nullptr;
    Meta::IEngineAssetService* assets = nullptr;
    // The frame clock: game-time waits step on its delta, real-time waits on its unscaled delta.
    const Engine::Clock* clock = nullptr;
    // The build information's test flag.
    bool isTestBuild = false;
    // The local configuration's publisher flag "feature.publish.vask".
    bool publisherEdition = false;
    // Plays a list of stories through the story player and calls `done` when the list ends,
    // skipped or not; none: `done` runs at once (no story is shown).
    std::function<void(const std::vector<std::string>& storyIDs, std::function<void()> done)> playStories;
    // Opens the common reward popup with rewards, a description and an opener tag; the popup,
    // or none when nothing opened.
    std::function<ModalUI*(const std::vector<ZR::Res::AddValuResult>& rewards, const std::string& desc, const std::string& openerTag)>
        openCommonValuPopup;

    // The game data of the World facade; none without one.
    const GameData::JsonObject::IGameData* GameData() const;
    // The start and finish ports of the entry battles over these services.
    Battle::Manager::StartFinishPorts StartFinishPorts() const;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const ScreenEnv& Of(const Where& where) {
        return Engine::ServiceOf<ScreenEnv>(where);
    }
};

// A grid of valuables (the value icon grid).
class IValuIconGrid {
public:
    virtual ~IValuIconGrid() = default;
    virtual void Init(const ZR::Types::Valu::ValuList& valus) = 0;
    // Gives the icons back to their pools.
    virtual void CleanUp() = 0;
};

// A grid of monsters of a wave (the monster icon grid).
class IMonsterIconGrid {
public:
    virtual ~IMonsterIconGrid() = default;
    virtual void Init(const std::vector<GameData::JsonObject::SpawnUnitInfo>& unitInfos) = 0;
    virtual void CleanUp() = 0;
};

// The lobby's summary of a party's members.
class IPartyMemberBoard {
public:
    virtual ~IPartyMemberBoard() = default;
    virtual void Init(GameEnums::PartyType partyType) = 0;
    // Marks the members of a unit family (empty: the members of no family).
    virtual void SetBannedFamily(const std::string& family) = 0;
};

// The bottom party panel of a battle screen.
class IBattlePartyPanel {
public:
    virtual ~IBattlePartyPanel() = default;
    virtual void Open(const std::string& battleName, GameEnums::PartyType partyType) = 0;
};

// The party management screen as the zone entry opens it.
class IManagePartyScreen {
public:
    static constexpr std::int32_t REVERT = 1, ENTER = 2, SAVE = 4;
    virtual ~IManagePartyScreen() = default;
    virtual void Open(const std::string& partyID) = 0;
    virtual void ShowButton(std::int32_t buttonFlag) = 0;
    // Raised when the player enters from the screen; the screen closes afterwards only when
    // the enterable test answers true.
    virtual Engine::UIEvent<>& OnEnterBattle() = 0;
    virtual void SetIsBattleEnterable(std::function<bool()> test) = 0;
};

}  // namespace UI::BattleScreens
