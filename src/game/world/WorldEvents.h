#pragma once
// Event records and rules: daily, in-app-reward, login and connection-time events as keyed
// entities, event achievements, the one-time rewards and the events dated from the account's
// begin day, and the two event reward calls.
#include <cstdint>
#include <functional>
#include <string>

#include "game/protocol/EventReplies.h"
#include "game/world/WorldFacade.h"

namespace GameData::JsonObject {
class LoginEventReward;
}

namespace World {

// Days since 1 January 1970 at a time in epoch seconds, never below 0.
int32_t EpochDayOf(double seconds);
// The start of an epoch day in epoch seconds (64-bit product: no overflow after 2038).
double EpochTimeOfDayStart(int32_t day);
int32_t GetCurrEpochDay(WorldFacade& f);

WorldEntity* GetDailyEventEntity(WorldFacade& f, const std::string& eventID);
WorldEntity* GetIAREventEntity(WorldFacade& f, const std::string& eventID);
WorldEntity* GetLoginEventEntity(WorldFacade& f, const std::string& eventID);
WorldEntity* GetConnTimeEventEntity(WorldFacade& f, const std::string& eventID);
WorldEntity* GetEventAchieveAsmtEntity(WorldFacade& f, const std::string& asmtID);

bool IsIAREventCountDone(WorldFacade& f, const std::string& eventID);
bool IsIAREventMailDone(WorldFacade& f, const std::string& eventID);
bool IsIAREventRewarded(WorldFacade& f, const std::string& eventID);
bool IsFirstPaymentRewardReceived(WorldFacade& f);
void CallTakeIAREventReward(WorldFacade& f, const std::string& eventID,
                            std::function<void(const ZR::Res::EventTakeIAREventReward&)> cbSuccess);

bool IsLoginEventRewardTaken(WorldFacade& f, const GameData::JsonObject::LoginEventReward& dLER);
// Ready when the login days counted, plus one once strictly more than 86,400 s have passed since
// the last counted login day, reach the reward's day, and it is not taken.
bool IsLoginEventRewardReadyNow(WorldFacade& f, const GameData::JsonObject::LoginEventReward& dLER);
bool IsLoginEventRewardCompleteTaken(WorldFacade& f);
// `cbNotOK` (optional) runs on a reply that is not OK, which changes nothing.
void CallTakeLoginEventReward(WorldFacade& f, const GameData::JsonObject::LoginEventReward& dLER,
                              std::function<void(const ZR::Res::EventTakeLoginEventReward&)> cbSuccess,
                              std::function<void(const ZR::Res::EventTakeLoginEventReward&)> cbNotOK = {});

bool IsOneTimeRewardTaken(WorldFacade& f, const std::string& otrID);
// The account is linked to a sign-in provider (asked of the Start side).
bool IsConnAccountEventDone(const std::function<bool()>& isAccountAnyConnected);
bool IsConnAccountEventRewardTaken(WorldFacade& f);
int32_t GetGameBeginDay(WorldFacade& f);
bool IsNewbieAchiEventExpired(WorldFacade& f);
bool IsNightmareEventReady(WorldFacade& f);
bool IsNightmareEventMissionDone(WorldFacade& f);
bool IsNightmareEventRewardTaken(WorldFacade& f);
bool IsNightmareEventExpired(WorldFacade& f);
double GetNightmareEventEndTime(WorldFacade& f);
double GetFreshmanRepresentEventEndTime(WorldFacade& f);

}  // namespace World
