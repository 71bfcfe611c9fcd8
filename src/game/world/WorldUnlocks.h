#pragma once
// Unlock ids: whether a feature is open, how many times a counted id has opened, which row opens
// it next, the deck sizes and embassy market slots that follow, and the village buildings.
//
// The answers walk the game data's unlock list and test each row against the account; nothing
// is cached, so they always follow the account, and the open test allocates nothing once the
// statistics records it reads exist.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/WorldFacade.h"
#include "game/base/gamedata/UnlockState.h"

namespace GameData::JsonObject {
class UnlockBase;
class StageUnlock;
}  // namespace GameData::JsonObject

namespace World {

// The account state the unlock rows test.
class WorldUnlockState final : public GameData::JsonObject::IUnlockState {
public:
    explicit WorldUnlockState(WorldFacade& f) : f_(&f) {}
    int32_t GetCurrZoneForUnlock() const override;
    bool IsUnitGradeGotForUnlock(GameEnums::GradeName gradeName) const override;
    int32_t GetEmbassyRegionTotalLevelForUnlock() const override;
    int32_t GetEmbassyRegion1stLevelForUnlock() const override;
    int32_t GetVipLevelForUnlock() const override;

private:
    WorldFacade* f_;
};

// Some row lists the id and is not locked.
bool IsUnlocked(WorldFacade& f, std::string_view unlockID);
// Every row listing the id, in list order.
std::vector<const GameData::JsonObject::UnlockBase*> GetTargetUnlocks(WorldFacade& f, std::string_view unlockID);
// The first row listing the id that is still locked, or null.
const GameData::JsonObject::UnlockBase* GetUnlockZoneFor(WorldFacade& f, std::string_view unlockID);
// The stage row that opens the (skipCount + 1)-th occurrence of the id still closed, or null.
const GameData::JsonObject::StageUnlock* GetUnlockZoneForNextCount(WorldFacade& f, std::string_view unlockID,
                                                                   int32_t skipCount);
// Some stage row listing the id has that area and wave (whether or not the player is past it).
bool IsUnlockedAtZone(WorldFacade& f, std::string_view unlockID, int32_t area, int32_t order);
// The occurrences of the id over the open rows.
int32_t GetUnlockIDCount(WorldFacade& f, std::string_view unlockID);
// Every unlock id the group requires is open (an empty id counts as a closed one); a group
// without a row or without ids is open.
bool IsAchieveGroupUnlocked(WorldFacade& f, const std::string& achiGroupID);
int32_t GetFieldDeckSize(WorldFacade& f);
int32_t GetStandbyDeckSize(WorldFacade& f);
// How many of the four embassy market slot ids are open.
int32_t GetEmbassyRegionMarketSlot(WorldFacade& f);

bool IsVillageBuildingOpen(WorldFacade& f, std::string_view buildingID);
// The building's "<id>_open" unlock id is open (whether or not the building is open already).
bool IsVillageBuildingOpenable(WorldFacade& f, const std::string& buildingID);
bool IsAnyVillageBuildingOpenable(WorldFacade& f);
// Appends a building not yet open to the open list and replaces the component; an open building
// changes nothing.
void OpenVillageBuilding(WorldFacade& f, const std::string& buildingID);

}  // namespace World
