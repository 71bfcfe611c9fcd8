#pragma once
// The lobby's questions about the main field campaign: the zone the player is at and the zones
// around it, the orders of the zone flags, how long the idle battle has been stacking rewards
// and whether a reward is due, how much more a coming zone's idle rewards give, and whether the
// field victory result offers the next-stage button.
//
// Zones are FieldZoneV2 rows keyed by their global number; `order` counts from 0 inside the
// zone's area (shown as order + 1). Times are seconds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/lobby/ProgressMap.h"

class StartContext;
namespace Meta {
class IEngineAssetService;
}
namespace Engine {
class SceneObject;
}
namespace GameData::JsonObject {
class FieldZoneV2;
}
namespace World {
class WorldFacade;
}

namespace UI::MainLobby {

// By how many whole percents a coming zone's idle gold, crystal and essence exceed the current
// zone's.
struct ZoneRewardPercentageInfo {
    float GoldRewardPercentage = 0;
    float EssenceRewardPercentage = 0;
    float CrystalRewardPercentage = 0;

    ZoneRewardPercentageInfo() = default;
    ZoneRewardPercentageInfo(World::WorldFacade& world, const GameData::JsonObject::FieldZoneV2& kCurrZone,
                             const GameData::JsonObject::FieldZoneV2& kDiffTargetZone);
    // 0 when last ≤ 0; otherwise (target − last) / last × 100 rounded half to even.
    static float CalculatePercentage(double last, double target);
};

class ProgressMapDataHelper {
public:
    static constexpr const char* IDLE_BATTLE_REW_CLEAR_TIME = "IDLE_REW_CLEAR_TIME";

    // The World facade (its context and game data) and the Start context (account links).
    void Initialize(World::WorldFacade* world, StartContext* start = nullptr);
    void Destroy();

    const GameData::JsonObject::FieldZoneV2* GetCurrZoneInfo() const;
    // The zone `nZoneOffset` places after the main-dungeon zone; none without a row.
    const GameData::JsonObject::FieldZoneV2* GetLastClearZoneAfterZoneInfo(std::int32_t nZoneOffset) const;
    // The current zone's area (0 without a zone).
    std::int32_t GetNowPlayingArea() const;
    std::string GetCurrentAreaTitleText() const;
    std::int32_t GetCurrentAreaMaxZoneCount() const;
    // The current order is at least the area's zone count minus 2.
    bool IsNearLastZone() const;
    // `nZoneFlagCount` orders from the current order − count / 2 upward; −1 outside the area.
    std::vector<std::int32_t> GetOrderNumberList(std::int32_t nZoneFlagCount) const;
    std::optional<ZoneRewardPercentageInfo> GetNextZoneRewardPercentageInfo(EZoneFlagOrder eZoneOrder) const;
    // 60 / the clear time: clears per minute (0 without a clear time).
    double GetRewardAmountAffectValue() const;
    // min(the area's maximum stack time, stacked seconds + game time − last stack time).
    double GetIdleBattleStackedTime() const;
    // The stacked time is strictly greater than the clear time.
    bool HasIdleBattleReward() const;
    double IdleRewardClearTime() const { return m_dIdleRewClearTime; }

    World::WorldFacade* World() const { return s_kWorldContext; }
    StartContext* Start() const { return s_kStartContext; }

private:
    World::WorldFacade* s_kWorldContext = nullptr;
    StartContext* s_kStartContext = nullptr;
    double m_dIdleRewClearTime = 0;
};

// What the lobby's widgets reach: the World facade, Start context and assets of the hub an
// object or component was made under, else its battle screens' environment (the screens'
// environment may be provided later).
struct LobbyEnv {
    World::WorldFacade* world = nullptr;
    StartContext* start = nullptr;
    Meta::IEngineAssetService* assets = nullptr;
    template <class Where>
    static LobbyEnv Of(const Where& where) {
        return OfSet(Engine::ServicesOf(where));
    }
    static LobbyEnv OfSet(const Engine::ServiceSet* services);
    // An interface template under a parent: through the progress widgets' instantiation port
    // when one is bound, else from these assets; none without the template.
    static Engine::SceneObject* InstantiateUI(const std::string& subPath, Engine::SceneObject& parent);
};

// `nZoneFlagCount` orders from `playing` − count / 2 upward; −1 below 0 or from `zoneCount` on.
std::vector<std::int32_t> OrderNumbers(std::int32_t playing, std::int32_t zoneCount, std::int32_t nZoneFlagCount);

// Some sign-in link of the player's account is connected.
bool IsAccountAnyConnected(const StartContext* start);

// Whether the field victory result shows its next-stage button for the zone to try next: the
// unlock "next_stage_button_open" is open and either "account_not_link" has not been reached at
// the current main-dungeon zone's area and order or an account link is connected; and no
// stage-unlock row of that zone opens a meaningful unlock and no exit-only stage is that zone.
bool IsNextStageButtonShown(World::WorldFacade& world, const StartContext* start, std::int32_t nextZone);

}  // namespace UI::MainLobby
