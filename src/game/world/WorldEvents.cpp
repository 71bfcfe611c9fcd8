/*
 * Holds the progress of account events in world entities, one per event id or assessment id, and
 * answers whether a reward is earned, taken or out of date. Event state lives in a record on the
 * entity, while one-time rewards are looked up in one set of taken ids on the context. Time limits
 * are compared as whole epoch days counted from the day the game began. The two take calls send a
 * request, log the reward and then put the reply's record on the entity, from which the questions
 * read the new state.
 */
#include "game/world/WorldEvents.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "contexts/WorldEntityIndices.h"
#include "game/base/encoding/Utils.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldRewardLogs.h"
#include "game/world/WorldUnlocks.h"

namespace World {

using GameData::JsonObject::InAppRewardEvent;
using GameData::JsonObject::LoginEventReward;

namespace {

// Sets only the event id and leaves the other fields at their defaults. The event getters attach
// such a record at once, so a new entity never has a null one.
template <class Record>
std::shared_ptr<Record> NewEventRecord(const std::string& eventID) {
    auto record = std::make_shared<Record>();
    record->eventID = eventID;
    return record;
}

// Makes the entity when missing, which is why the record can be dereferenced without a test. The
// reference points into the record itself, so use it before the component is replaced.
const ContextRecord::EventMgrLoginEvent& LoginRecord(WorldFacade& f, const std::string& eventID) {
    return *GetLoginEventEntity(f, eventID)->worldEventMgrLoginEvent().Value;
}

// Gives the start of the first day after the event: with begin day 100 and a length of 7, days 100
// to 106 belong to it and the result is the start of day 107.
double DatedEventEnd(WorldFacade& f, const char* lengthConstant) {
    return EpochTimeOfDayStart(GetGameBeginDay(f) + AreaData::Constant<int32_t>(f, lengthConstant));
}

}  // namespace

// The current time and the game's begin time both pass through here, so they can be compared as
// day numbers on the same scale.
int32_t EpochDayOf(double seconds) { return Q407::Helper::Utils::GetDayOfTimeFrom(0, seconds); }

double EpochTimeOfDayStart(int32_t day) { return Q407::Helper::Utils::GetEpochTimeOfDayStart(day); }

int32_t GetCurrEpochDay(WorldFacade& f) { return EpochDayOf(f.GameTime()); }

// The event getters share this pattern: look up by id, otherwise make the entity with its id, a
// blank record and a today value of 1. The id component is what lets the next call find the entity
// instead of making a second one.
WorldEntity* GetDailyEventEntity(WorldFacade& f, const std::string& eventID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldEventMgrDailyEventEventID(f.Context(), eventID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldEventMgrDailyEventEventID(eventID);
    e->AddWorldEventMgrDailyEvent(NewEventRecord<ContextRecord::EventMgrDailyEvent>(eventID));
    e->AddWorldEventMgrDailyEventToday(1);
    return e;
}

WorldEntity* GetIAREventEntity(WorldFacade& f, const std::string& eventID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldEventMgrIAREventEventID(f.Context(), eventID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldEventMgrIAREventEventID(eventID);
    e->AddWorldEventMgrIAREvent(NewEventRecord<ContextRecord::EventMgrIAREvent>(eventID));
    e->AddWorldEventMgrIAREventToday(1);
    return e;
}

WorldEntity* GetLoginEventEntity(WorldFacade& f, const std::string& eventID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldEventMgrLoginEventEventID(f.Context(), eventID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldEventMgrLoginEventEventID(eventID);
    e->AddWorldEventMgrLoginEvent(NewEventRecord<ContextRecord::EventMgrLoginEvent>(eventID));
    e->AddWorldEventMgrLoginEventToday(1);
    return e;
}

WorldEntity* GetConnTimeEventEntity(WorldFacade& f, const std::string& eventID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldEventMgrConnTimeEventEventID(f.Context(), eventID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldEventMgrConnTimeEventEventID(eventID);
    e->AddWorldEventMgrConnTimeEvent(NewEventRecord<ContextRecord::EventMgrConnTimeEvent>(eventID));
    e->AddWorldEventMgrConnTimeEventToday(1);
    return e;
}

// Unlike the events, an assessment has no record. It starts as doing, not as none or locked, and
// with its finished flag off.
WorldEntity* GetEventAchieveAsmtEntity(WorldFacade& f, const std::string& asmtID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldEventMgrEventAchieveAsmtID(f.Context(), asmtID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldEventMgrEventAchieveAsmtID(asmtID);
    e->AddWorldEventMgrEventAchieveAsmtFinished(false);
    e->AddWorldAchieveAsmtState(GameEnums::AsmtState::doing, 0, 0);
    return e;
}

// An event id without a row is never done. The count component is read without a check, so it must
// be on the context before this is asked.
bool IsIAREventCountDone(WorldFacade& f, const std::string& eventID) {
    const auto* row = AreaData::Row<InAppRewardEvent>(f, eventID);
    return row != nullptr && f.Context().worldHeroShopInAppCount().Value >= row->reqBuyCount;
}

// Measures the same required count against the mail counter, which is kept apart from the purchase
// counter, so the two answers can differ.
bool IsIAREventMailDone(WorldFacade& f, const std::string& eventID) {
    const auto* row = AreaData::Row<InAppRewardEvent>(f, eventID);
    return row != nullptr && f.Context().worldHeroShopInAppMailCount().Value >= row->reqBuyCount;
}

// Asking makes the event entity when it is missing. A null record counts as not rewarded.
bool IsIAREventRewarded(WorldFacade& f, const std::string& eventID) {
    const auto& record = GetIAREventEntity(f, eventID)->worldEventMgrIAREvent().Value;
    return record && record->rewardDone;
}

bool IsFirstPaymentRewardReceived(WorldFacade& f) { return IsIAREventRewarded(f, WorldFacade::FIRST_PAYMENT_EVENT_ID); }

void CallTakeIAREventReward(WorldFacade& f, const std::string& eventID,
                            std::function<void(const ZR::Res::EventTakeIAREventReward&)> cbSuccess) {
    ZR::Param::EventTakeIAREventReward prm;
    prm.eventID = eventID;
    ReplySteps<ZR::Endpoint::EventTakeIAREventReward> steps;
    // The steps hold the facade by reference, so it must outlive the request. The event id is
    // captured by value because the caller's string may be gone when the reply arrives.
    steps.beforeApply = [&f, eventID](const auto& reply) {
        f.WriteLog(GameLogRecord::event_reward(f.LogAccountValues(), 2, eventID, 0, 0, reply.addValuResults, ""));
    };
    steps.afterApply = [&f, eventID](const auto& reply) {
        // The whole record is replaced by a copy of the reply's, so IsIAREventRewarded answers
        // from the reply from then on.
        GetIAREventEntity(f, eventID)->ReplaceWorldEventMgrIAREvent(
            std::make_shared<ContextRecord::EventMgrIAREvent>(reply.iarEvent));
    };
    steps.onSuccess = std::move(cbSuccess);
    f.SendSeq<ZR::Endpoint::EventTakeIAREventReward>(prm, std::move(steps));
}

// Looks for the exact day, since days need not be taken in order: with days 1, 2 and 4 received,
// day 3 is still open.
bool IsLoginEventRewardTaken(WorldFacade& f, const LoginEventReward& dLER) {
    const auto& days = LoginRecord(f, dLER.eventID).daysRcvd;
    return std::find(days.begin(), days.end(), dLER.day) != days.end();
}

bool IsLoginEventRewardReadyNow(WorldFacade& f, const LoginEventReward& dLER) {
    if (IsLoginEventRewardTaken(f, dLER)) return false;
    // Days already reached stay ready until taken: at 3 login days, days 1 to 3 qualify and day 4
    // does not. The count is worked out for the current game time, not read as a stored number.
    return LoginRecord(f, dLER.eventID).LoginDaysAt(f.GameTime()) >= dLER.day;
}

bool IsLoginEventRewardCompleteTaken(WorldFacade& f) {
    return IsOneTimeRewardTaken(f, WorldFacade::LoginEventRewardCompleteOTRID);
}

void CallTakeLoginEventReward(WorldFacade& f, const LoginEventReward& dLER,
                              std::function<void(const ZR::Res::EventTakeLoginEventReward&)> cbSuccess,
                              std::function<void(const ZR::Res::EventTakeLoginEventReward&)> cbNotOK) {
    ZR::Param::EventTakeLoginEventReward prm;
    prm.eventID = dLER.eventID;
    prm.day = dLER.day;
    // The id and day are copied out of the row so that the steps do not depend on the caller's
    // reference when they run.
    const std::string eventID = dLER.eventID;
    const int32_t day = dLER.day;
    ReplySteps<ZR::Endpoint::EventTakeLoginEventReward> steps;
    steps.beforeApply = [&f, eventID, day](const auto& reply) {
        f.WriteLog(GameLogRecord::event_reward(f.LogAccountValues(), 1, eventID, 0, day, reply.addValuResults, ""));
    };
    steps.afterApply = [&f, eventID](const auto& reply) {
        GetLoginEventEntity(f, eventID)->ReplaceWorldEventMgrLoginEvent(
            std::make_shared<ContextRecord::EventMgrLoginEvent>(reply.loginEvent));
    };
    steps.onSuccess = std::move(cbSuccess);
    // A separate callback for a reply that is not OK; the in-app reward call above sets none.
    steps.onNotOK = std::move(cbNotOK);
    f.SendSeq<ZR::Endpoint::EventTakeLoginEventReward>(prm, std::move(steps));
}

// The common test behind the login completion, account connection and nightmare rewards, which
// differ only in the id they pass.
bool IsOneTimeRewardTaken(WorldFacade& f, const std::string& otrID) {
    return f.Context().worldHeroOTRTaken().Value.contains(otrID);
}

bool IsConnAccountEventDone(const std::function<bool()>& isAccountAnyConnected) {
    // An empty function counts as not connected. It has to be tested first, because calling an
    // empty std::function throws.
    return isAccountAnyConnected && isAccountAnyConnected();
}

bool IsConnAccountEventRewardTaken(WorldFacade& f) {
    return IsOneTimeRewardTaken(f, WorldFacade::ConnAccountEventRewardOTRID);
}

int32_t GetGameBeginDay(WorldFacade& f) { return EpochDayOf(f.Context().worldHeroGameBeginTime().Value); }

// The begin day counts as the first day: with begin day 200 and a count of 14, day 213 is still
// open and day 214 is expired.
bool IsNewbieAchiEventExpired(WorldFacade& f) {
    return GetCurrEpochDay(f) >= GetGameBeginDay(f) + AreaData::Constant<int32_t>(f, WorldFacade::NBAchiEventDayCountConstantID);
}

bool IsNightmareEventReady(WorldFacade& f) { return IsUnlocked(f, WorldFacade::NightmareEventUnlockID); }

// One cleared group is enough; a higher count changes nothing.
bool IsNightmareEventMissionDone(WorldFacade& f) { return GetWSInt(f, "play#nightmare#clear_group") > 0; }

bool IsNightmareEventRewardTaken(WorldFacade& f) { return IsOneTimeRewardTaken(f, WorldFacade::NightmareEventRewardOTRID); }

bool IsNightmareEventExpired(WorldFacade& f) {
    return GetCurrEpochDay(f) >=
           GetGameBeginDay(f) + AreaData::Constant<int32_t>(f, WorldFacade::NightmareEventDayCountConstantID);
}

// Uses the same constant as IsNightmareEventExpired, so the time returned is the start of the
// first day on which that test is true. Change the two together.
double GetNightmareEventEndTime(WorldFacade& f) { return DatedEventEnd(f, WorldFacade::NightmareEventDayCountConstantID); }

// Counts from the same begin day as the nightmare event but takes its length from its own
// constant, so the two can end on different days.
double GetFreshmanRepresentEventEndTime(WorldFacade& f) {
    return DatedEventEnd(f, "EVENT_FRESHMAN_REPRESENT_EXPIRE_DAY");
}

}  // namespace World
