/*
 * Answers the lobby's questions about the campaign zone, idle rewards and the next-stage button by
 * reading game data rows and live world state on demand. Initialize must come first: it gives the
 * helper a world facade and a start context it does not own, and caches the clear time. The zone
 * queries build on one lookup of the world's current zone plus an offset, so a missing facade,
 * table or row surfaces there as null and the callers turn it into a neutral answer such as 0 or
 * an empty text.
 */
#include "game/ui/lobby/ProgressMapData.h"

#include <algorithm>
#include <cmath>

#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "contexts/StartEntityIndices.h"
#include "contexts/WorldContext.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/meta/AssetService.h"
#include "game/root/Contexts.h"
#include "game/start/AccountLinks.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"

namespace UI::MainLobby {

namespace GD = GameData::JsonObject;

LobbyEnv LobbyEnv::OfSet(const Engine::ServiceSet* services) {
    LobbyEnv env;
    const BattleScreens::ScreenEnv& screens = BattleScreens::ScreenEnv::Of(services);
    Contexts* contexts = screens.contexts;
    env.world = screens.world;
    env.assets = screens.assets;
    // The hub overrides the screens' environment field by field, so a hub that has a world but no
    // assets still leaves the screens' assets in use.
    if (const UIBattle* hub = UIBattle::Of(services)) {
        if (hub->env().world != nullptr) env.world = hub->env().world;
        if (hub->env().assets != nullptr) env.assets = hub->env().assets;
        if (hub->env().contexts != nullptr) contexts = hub->env().contexts;
    }
    env.start = contexts != nullptr ? &contexts->start() : nullptr;
    return env;
}

Engine::SceneObject* LobbyEnv::InstantiateUI(const std::string& subPath, Engine::SceneObject& parent) {
    // A bound port decides alone: when it returns null, the assets are not tried as a second
    // source.
    if (const auto& make = ProgressMapEnv::Of(parent).instantiate) return make(subPath, parent);
    Meta::IEngineAssetService* assets = Of(parent).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(subPath) : std::nullopt;
    return prefab ? &prefab->CreateInst(parent, false) : nullptr;
}

std::vector<std::int32_t> OrderNumbers(std::int32_t playing, std::int32_t zoneCount, std::int32_t nZoneFlagCount) {
    std::vector<std::int32_t> orders;
    if (nZoneFlagCount <= 0) return orders;
    orders.reserve(static_cast<std::size_t>(nZoneFlagCount));
    // Widened to 64 bits so that the subtraction and the additions below cannot overflow. With
    // playing 1, 10 zones and 5 flags, first is -1 and the result is -1, 0, 1, 2, 3; with playing
    // 9 it is 7, 8, 9, -1, -1. An even count puts one more flag before the current zone than after
    // it.
    const std::int64_t first = static_cast<std::int64_t>(playing) - nZoneFlagCount / 2;
    for (std::int32_t i = 0; i < nZoneFlagCount; ++i) {
        const std::int64_t order = first + i;
        orders.push_back(order < 0 || order >= zoneCount ? -1 : static_cast<std::int32_t>(order));
    }
    return orders;
}

// ---- reward percentages ----

float ZoneRewardPercentageInfo::CalculatePercentage(double last, double target) {
    // Written as a negation so that NaN is caught here too.
    if (!(last > 0)) return 0.0f;
    // Going from 200 to 225 is 12.5 percent, which rounds to 12; 13.5 would round to 14.
    const double percent = (target - last) / last * 100.0;
    if (!std::isfinite(percent)) return 0.0f;
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<float>(std::nearbyint(percent));
}

ZoneRewardPercentageInfo::ZoneRewardPercentageInfo(World::WorldFacade& world, const GD::FieldZoneV2& kCurrZone,
                                                   const GD::FieldZoneV2& kDiffTargetZone) {
    // The current zone is the base, so a currency it does not yield gives 0 whatever the target
    // zone yields.
    const auto percent = [&](CrnType type) {
        const double last = world.GetIdleRewardDropCrnPerClearTime(type, kCurrZone.zone, true);
        const double target = world.GetIdleRewardDropCrnPerClearTime(type, kDiffTargetZone.zone, true);
        return CalculatePercentage(last, target);
    };
    GoldRewardPercentage = percent(CrnType::gold);
    CrystalRewardPercentage = percent(CrnType::crystal);
    EssenceRewardPercentage = percent(CrnType::essence);
}

// ---- data helper ----

void ProgressMapDataHelper::Initialize(World::WorldFacade* world, StartContext* start) {
    s_kWorldContext = world;
    s_kStartContext = start;
    // Read once and kept, so a later change of the constant shows only after another Initialize.
    m_dIdleRewClearTime = world != nullptr ? world->Constant<double>(IDLE_BATTLE_REW_CLEAR_TIME) : 0.0;
}

void ProgressMapDataHelper::Destroy() {
    s_kWorldContext = nullptr;
    s_kStartContext = nullptr;
    m_dIdleRewClearTime = 0;
}

const GD::FieldZoneV2* ProgressMapDataHelper::GetCurrZoneInfo() const { return GetLastClearZoneAfterZoneInfo(0); }

const GD::FieldZoneV2* ProgressMapDataHelper::GetLastClearZoneAfterZoneInfo(std::int32_t nZoneOffset) const {
    if (s_kWorldContext == nullptr) return nullptr;
    const GD::IGameData* gameData = s_kWorldContext->GameData();
    WorldContext& w = s_kWorldContext->Context();
    if (gameData == nullptr || !w.hasWorldMainDungeonZone()) return nullptr;
    // Added in 64 bits and range-checked before narrowing, since a wrapped sum could name an
    // unrelated zone. Zone numbers are global, so an offset can lead into the next area.
    const std::int64_t zone = static_cast<std::int64_t>(w.worldMainDungeonZone().Zone) + nZoneOffset;
    if (zone < INT32_MIN || zone > INT32_MAX) return nullptr;
    return gameData->Get<GD::FieldZoneV2>(static_cast<std::int32_t>(zone));
}

std::int32_t ProgressMapDataHelper::GetNowPlayingArea() const {
    const GD::FieldZoneV2* zone = GetCurrZoneInfo();
    return zone != nullptr ? zone->area : 0;
}

std::string ProgressMapDataHelper::GetCurrentAreaTitleText() const {
    const GD::FieldZoneV2* zone = GetCurrZoneInfo();
    const GD::IGameData* gameData = s_kWorldContext != nullptr ? s_kWorldContext->GameData() : nullptr;
    const GD::FieldArea* area = zone != nullptr && gameData != nullptr ? gameData->Get<GD::FieldArea>(zone->area) : nullptr;
    return area != nullptr ? area->NameText() : std::string();
}

std::int32_t ProgressMapDataHelper::GetCurrentAreaMaxZoneCount() const {
    const GD::FieldZoneV2* zone = GetCurrZoneInfo();
    if (zone == nullptr) return 0;
    // A found zone implies that the facade and its game data were not null, so neither is tested
    // again.
    const GD::IGameData* gameData = s_kWorldContext->GameData();
    std::int32_t count = 0;
    for (const GD::FieldZoneV2* row : gameData->GetList<GD::FieldZoneV2>())
        if (row->area == zone->area) ++count;
    return count;
}

bool ProgressMapDataHelper::IsNearLastZone() const {
    const GD::FieldZoneV2* zone = GetCurrZoneInfo();
    // In an area of 10 zones, orders 8 and 9 qualify; an area of one or two zones qualifies
    // throughout.
    return zone != nullptr && zone->order >= GetCurrentAreaMaxZoneCount() - 2;
}

std::vector<std::int32_t> ProgressMapDataHelper::GetOrderNumberList(std::int32_t nZoneFlagCount) const {
    const GD::FieldZoneV2* zone = GetCurrZoneInfo();
    // Without a current zone the area count is 0, so each entry comes out as -1.
    return OrderNumbers(zone != nullptr ? zone->order : 0, GetCurrentAreaMaxZoneCount(), nZoneFlagCount);
}

std::optional<ZoneRewardPercentageInfo> ProgressMapDataHelper::GetNextZoneRewardPercentageInfo(EZoneFlagOrder eZoneOrder) const {
    const GD::FieldZoneV2* current = GetCurrZoneInfo();
    // The enum value doubles as the zone offset: LAST_CLEAR_ZONE_NEXT_TWO looks two zones ahead,
    // and NONE compares the current zone with itself.
    const GD::FieldZoneV2* target = GetLastClearZoneAfterZoneInfo(static_cast<std::int32_t>(eZoneOrder));
    if (current == nullptr || target == nullptr) return std::nullopt;
    return ZoneRewardPercentageInfo(*s_kWorldContext, *current, *target);
}

double ProgressMapDataHelper::GetRewardAmountAffectValue() const {
    // A missing or zero clear time gives no rewards per minute rather than a division by zero.
    return m_dIdleRewClearTime > 0 ? 60.0 / m_dIdleRewClearTime : 0.0;
}

double ProgressMapDataHelper::GetIdleBattleStackedTime() const {
    if (s_kWorldContext == nullptr) return 0;
    WorldContext& w = s_kWorldContext->Context();
    const double now = s_kWorldContext->GameTime();
    const double seconds = w.hasWorldIdleStackStackSeconds() ? w.worldIdleStackStackSeconds().Value : 0.0;
    // With no recorded stack time, now stands in and adds nothing. With 100 stored seconds, a last
    // stack at 500 and game time 560, the result is 160, or 120 under a cap of 120.
    const double last = w.hasWorldIdleStackLastStackTime() ? w.worldIdleStackLastStackTime().Value : now;
    const double stacked = seconds + (now - last);
    const double cap = s_kWorldContext->GetIdleStackMaxTimeForCurrArea();
    return stacked < cap ? stacked : cap;
}

bool ProgressMapDataHelper::HasIdleBattleReward() const { return GetIdleBattleStackedTime() > m_dIdleRewClearTime; }

// ---- account links and the next-stage button ----

bool IsAccountAnyConnected(const StartContext* start) {
    return start != nullptr && Start::IsAccountAnyConnected(*const_cast<StartContext*>(start));
}

bool IsNextStageButtonShown(World::WorldFacade& world, const StartContext* start, std::int32_t nextZone) {
    if (!World::IsUnlocked(world, "next_stage_button_open")) return false;
    WorldContext& w = world.Context();
    const GD::IGameData* gameData = world.GameData();
    if (gameData == nullptr) return false;
    const GD::FieldZoneV2* current =
        w.hasWorldMainDungeonZone() ? gameData->Get<GD::FieldZoneV2>(w.worldMainDungeonZone().Zone) : nullptr;
    // This gate looks at the zone the world is in, while the checks below look at nextZone.
    // Without a current row the prompt counts as not reached, so a missing account link does not
    // hide the button.
    const bool linkPromptReached =
        current != nullptr && World::IsUnlockedAtZone(world, "account_not_link", current->area, current->order);
    if (linkPromptReached && !IsAccountAnyConnected(start)) return false;
    // Something worth seeing opens at the next zone: the player goes home to see it.
    for (const GD::StageUnlock* row : gameData->GetList<GD::StageUnlock>())
        if (row->zoneV2 == nextZone)
            for (const std::string& id : row->unlockIDs)
                for (const GD::MeaningfulUnlock* m : gameData->GetList<GD::MeaningfulUnlock>())
                    if (m->unlockID == id) return false;
    for (const GD::ExitOnlyStage* row : gameData->GetList<GD::ExitOnlyStage>())
        if (row->zone == nextZone) return false;
    return true;
}

}  // namespace UI::MainLobby
