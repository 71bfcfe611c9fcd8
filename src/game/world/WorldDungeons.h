#pragma once
// Dungeon records of the account: extra entries and best records of the incident rooms, the
// selected value and clears of the assault-and-clash rooms per opening, the assault opening
// call, and the nightmare ladder's stage arithmetic. A value stored with an open id counts only
// for that opening: read under another open id it is 0.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/backend/liveops/ContOpenQueries.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/world/WorldFacade.h"

namespace GameData::JsonObject {
class NightmareStageClear;
class ValuPerNumber;
}  // namespace GameData::JsonObject

namespace World {

using GameData::JsonObject::ValuPerNumber;

// Incident rooms.
WorldEntity* GetRoomIncidentEntity(WorldFacade& f, const std::string& roomID);
// The opening's plays with the VIP admissions of the room's type (0 when the opening allows 0).
int32_t GetRoomIncidentPlayCount(WorldFacade& f, const ZR::GameOpera::JsonObject::ContOpen& oContOpen,
                                 const std::string& openID);
// The plays and the extra entries bought for that opening.
int32_t GetRoomIncidentMaxPlayCount(WorldFacade& f, const ZR::GameOpera::JsonObject::ContOpen& oContOpen,
                                    const std::string& openID);
int32_t GetRoomIncidentAddCount(WorldFacade& f, const std::string& roomID, const std::string& openID);
void SetRoomIncidentAddCount(WorldFacade& f, const std::string& roomID, const std::string& openID, int32_t addCount);
int32_t GetRoomIncidentAddCountMax(WorldFacade& f, const std::string& roomID);
std::vector<const ValuPerNumber*> GetRoomIncidentAddCosts(WorldFacade& f, const std::string& roomID);
// The price of the addCount-th extra entry (from 1); fails with ZRException "Invalid Incident
// AddCount for <room id>" outside the price list.
const ValuPerNumber* GetRoomIncidentAddCost(WorldFacade& f, const std::string& roomID, int32_t addCount);
int32_t GetRoomIncidentRecord(WorldFacade& f, const std::string& roomID);
// On an incident entity: the price of the next extra entry for that opening. Entries bought in
// another opening do not count, so a new opening prices its first entry.
const ValuPerNumber* GetRoomIncidentAddCostNext(WorldFacade& f, WorldEntity& incidentE, const std::string& openID);

// Assault-and-clash rooms.
WorldEntity* GetRoomAssaultClashEntity(WorldFacade& f, const std::string& racID);
int64_t GetRacSelVal(const WorldEntity& racE, const std::string& openID);
int32_t GetRacAssaultCount(const WorldEntity& racE, const std::string& openID);
int32_t GetRacClashCount(const WorldEntity& racE, const std::string& openID);
bool IsRacSelValSet(const WorldEntity& racE, const std::string& openID);
bool IsRacAssaultCleared(const WorldEntity& racE, const std::string& openID);
bool IsRacClashCleared(const WorldEntity& racE, const std::string& openID);
bool IsRacAssaultSelValSet(WorldFacade& f, const std::string& racID, const std::string& openID);
bool IsRacAssaultCleared(WorldFacade& f, const std::string& racID, const std::string& openID);
bool IsRacClashCleared(WorldFacade& f, const std::string& racID, const std::string& openID);
void SetRacSelVal(WorldFacade& f, const std::string& racID, const std::string& openID, int64_t selVal);
void SetRacAssaultCleared(WorldFacade& f, const std::string& racID, const std::string& openID);
void SetRacClashCleared(WorldFacade& f, const std::string& racID, const std::string& openID);
// Stores the best unit level as the selected value and sends "tdAssaultClash/openAssault",
// unless the room is opened for that opening already.
void CallOpenAssaultIfNotYet(WorldFacade& f, const std::string& racID, const std::string& openID);
// Test builds only: "tdAssaultClash/test_resetStates", then the room's counts for the opening
// go back to 0 and the callback (when given) runs.
void CallTestResetAssaultClash(WorldFacade& f, const std::string& racID, const std::string& openID,
                               std::function<void()> callback);

// Nightmare ladder (G groups of P stages).
// The first game-data nightmare opening at the game time (open ones first), or none.
std::optional<ZR::GameOpera::ContOpenInst> GetNightmareInstForNow(WorldFacade& f,
                                                                const ZR::GameOpera::ContOpenQueries& contOpens);
int32_t GetNightmareMaxLimitStage(WorldFacade& f);
int32_t GetNightmareMaxPlayStage(WorldFacade& f);
int32_t GetNightmareNextStage(WorldFacade& f);
int32_t GetNightmareSkipStage(WorldFacade& f, const GameData::JsonObject::NightmareStageClear& dNSC);
int32_t GetNightmareNextGroupNo(WorldFacade& f);

}  // namespace World
