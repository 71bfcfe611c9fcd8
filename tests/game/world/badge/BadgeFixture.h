#pragma once
// The badge systems on a World context with its facade (AreaFixture) and a Start context of
// their own, with game data made of the given tables; every table the badge counters read is
// present, empty unless given.
#include <memory>
#include <string>
#include <utility>

#include "../AreaFixture.h"
#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "contexts/StartEntityIndices.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/world/WorldBadges.h"
#include "game/world/badge/BadgeEngine.h"

namespace BadgeTest {

using WorldAreaTest::Tables;

inline Tables WithBadgeTables(Tables tables) {
    for (const char* name :
         {"AsmtAchieveGroup", "AsmtQuestPointReward", "StoryBook", "StoryChapter", "DailyEventType", "DailyEventAsmt",
          "DailyEventReward", "LoginEvent", "LoginEventReward", "ConnTimeEvent", "InAppRewardEvent", "ShopPrd",
          "ShopDisplay", "ShopPage", "ShopDisplaySubSlot", "ShopDisplayPrdType", "ShopSpeWorldGroup", "ShopSpeWorldArea", "FieldZoneV2", "RoomIncident", "Item",
          "UnitTree", "UnitAscend", "UnitFilter", "EmbassyRegionLevel", "EmbassyRegionSkillLevel", "GachaMenu", "GachaRun",
          "GachaTrainType", "Constant", "Unit", "UnitStat", "UnitUpperPassiveSkillLevel", "Relic", "Gear",
          "OneTimeReward"}) {
        tables.try_emplace(name, "[]");
    }
    return tables;
}

struct BadgeFixture : WorldAreaTest::AreaFixture {
    explicit BadgeFixture(Tables tables = {}) : AreaFixture(WithBadgeTables(std::move(tables))) {
        RegisterStartEntityIndices(start);
    }

    StartContext start;
    float deltaTime = 0.25f;
    World::Badge::BadgeEnv env{context, start, f(), [this] { return deltaTime; }};

    WorldEntity* Badge(const std::string& id) { return ContextsExtensions::GetEntityWithWorldBadgeTargetID(context, id); }
    // The badge's count; -1 when it has no entity.
    int32_t Count(const std::string& id) {
        WorldEntity* e = Badge(id);
        return e ? e->worldBadgeContNum().Value : -1;
    }
    bool Dirty(const std::string& id) {
        WorldEntity* e = Badge(id);
        return e && e->worldBadgeContDirty().Value;
    }
    // Marks every badge counted so far clean, so a test sees only what it marks.
    void CleanAll() {
        for (WorldEntity* e : context.GetGroup(WorldMatcher::WorldBadgeContDirty()).GetEntities()) {
            e->ReplaceWorldBadgeContDirty(false);
        }
    }
    // "Unlocks" the ids at zone 1 (the main-dungeon zone is set to 1).
    static std::string UnlockRows(const std::string& idsJson) {
        return R"([{"area":1,"wave":1,"zoneV2":1,"unlockIDs":)" + idsJson + "}]";
    }
};

}  // namespace BadgeTest
