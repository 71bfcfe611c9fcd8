// The console's beginner daily event: its first day's mission finished, and its 20-point
// reward taken. The event's record follows the reply.
#include <algorithm>
#include <memory>
#include <string>

#include "contexts/WorldEntity.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/meta/StageQueries.h"
#include "game/base/gamedata/IGameData.h"
#include "game/contexts/ContextRecords.h"
#include "game/debug/console/DebugConsole.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/EventReplies.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"

namespace Debug::Console {

namespace {

// Each command here checks its precondition against what the client already holds, answers in the
// log when it is unmet, and otherwise sends a request whose outcome is logged when the reply
// comes. The two daily event commands read their record through DailyEvent and put the reply's
// record back through ReplaceDailyEvent, so a later command checks against what the server last
// returned. The login reward command finds its row in the game data and leaves the sending to
// World::CallTakeLoginEventReward.
constexpr const char* kNewbie = "NEWBIE";
constexpr const char* kNewbieFirstDea = "NEWBIE_01_01";
constexpr const char* kNewbieFirstAsmt = "ASMT_NB_D01_01";
constexpr std::int32_t kRewardPoint = 20;

// Returns a copy, so callers need no null checks and keep a stable record even if the component is
// replaced later. A missing entity, component or record gives a default-constructed one.
ContextRecord::EventMgrDailyEvent DailyEvent(::World::WorldFacade& f) {
    WorldEntity* e = ::World::GetDailyEventEntity(f, kNewbie);
    return e != nullptr && e->hasWorldEventMgrDailyEvent() && e->worldEventMgrDailyEvent().Value
               ? *e->worldEventMgrDailyEvent().Value
               : ContextRecord::EventMgrDailyEvent{};
}

// The entity is found by the event ID inside the reply, and without such an entity the reply's
// record is dropped. A fresh shared record is stored instead of editing the old one in place.
void ReplaceDailyEvent(::World::WorldFacade& f, const ZR::Res::EventMgr::DailyEvent& event) {
    if (WorldEntity* e = ::World::GetDailyEventEntity(f, event.eventID))
        e->ReplaceWorldEventMgrDailyEvent(std::make_shared<ContextRecord::EventMgrDailyEvent>(event));
}

}  // namespace

void DebugConsole::FinishDailyEvent() {
    auto* f = World("de-finish");
    if (f == nullptr) return;
    const auto event = DailyEvent(*f);
    WorldEntity* asmt = ::World::GetEventAchieveAsmtEntity(*f, kNewbieFirstAsmt);
    const bool taken =
        std::find(event.deaIDsDone.begin(), event.deaIDsDone.end(), kNewbieFirstDea) != event.deaIDsDone.end();
    const bool finished = asmt != nullptr && asmt->hasWorldEventMgrEventAchieveAsmtFinished() &&
                          asmt->worldEventMgrEventAchieveAsmtFinished().Value;
    const bool done = asmt != nullptr && asmt->hasWorldAchieveAsmtState() &&
                      asmt->worldAchieveAsmtState().AsmtState == GameEnums::AsmtState::done;
    // A missing assignment entity leaves `finished` and `done` both false, so `!done` stops the
    // command. A request goes out only for an assignment in state done that neither the finished
    // flag nor the event's done list marks as taken.
    if (taken || finished || !done) {
        Answer(std::string("de-finish: ") + kNewbieFirstDea + " is taken, finished or not done");
        return;
    }
    ZR::Param::EventFinishDailyEvent prm;
    prm.deaID = kNewbieFirstDea;
    ::World::ReplySteps<ZR::Endpoint::EventFinishDailyEvent> steps;
    // The reply comes after this method has returned, so the entity is looked up again instead of
    // capturing `asmt`. Setting the finished flag here makes a repeated de-finish stop at the
    // check above.
    steps.afterApply = [f](const ZR::Res::EventFinishDailyEvent& reply) {
        ReplaceDailyEvent(*f, reply.dailyEvent);
        if (WorldEntity* a = ::World::GetEventAchieveAsmtEntity(*f, kNewbieFirstAsmt))
            a->ReplaceWorldEventMgrEventAchieveAsmtFinished(true);
    };
    steps.onSuccess = [say = Say()](const auto&) { say(std::string("de-finish ") + kNewbieFirstDea + ": finished"); };
    steps.onNotOK = [say = Say()](const auto& reply) { say("de-finish: refused (" + reply.fec + ")"); };
    f->SendSeq<ZR::Endpoint::EventFinishDailyEvent>(prm, std::move(steps));
}

void DebugConsole::TakeDailyEventReward() {
    auto* f = World("de-reward");
    if (f == nullptr) return;
    const auto event = DailyEvent(*f);
    // With 19 points the command stops; with 45 points and 10 already received it asks for the
    // 20-point reward; once 20 is in the received list it stops again.
    if (event.point < kRewardPoint ||
        std::find(event.pointRcvds.begin(), event.pointRcvds.end(), kRewardPoint) != event.pointRcvds.end()) {
        Answer("de-reward: fewer than 20 points, or the 20-point reward was taken");
        return;
    }
    ZR::Param::EventTakeDailyEventReward prm;
    prm.eventID = kNewbie;
    prm.point = kRewardPoint;
    ::World::ReplySteps<ZR::Endpoint::EventTakeDailyEventReward> steps;
    steps.afterApply = [f](const ZR::Res::EventTakeDailyEventReward& reply) {
        ReplaceDailyEvent(*f, reply.dailyEvent);
    };
    steps.onSuccess = [say = Say()](const auto&) { say("de-reward: the 20-point reward is taken"); };
    steps.onNotOK = [say = Say()](const auto& reply) { say("de-reward: refused (" + reply.fec + ")"); };
    f->SendSeq<ZR::Endpoint::EventTakeDailyEventReward>(prm, std::move(steps));
}

// The reward of the event's day, once the login days counted now (one more after a full day
// past the last counted login) reach it and it was not taken.
void DebugConsole::TakeLoginEventReward(std::string eventID, std::int32_t day) {
    auto* f = World("le-reward");
    if (f == nullptr) return;
    const auto* gd = f->GameData();
    const auto* row = gd != nullptr ? Meta::StageQueries::GetLoginEventReward(*gd, eventID, day) : nullptr;
    // Missing game data and an unknown event or day both leave the row null, which must be tested
    // before it is dereferenced.
    if (row == nullptr || !::World::IsLoginEventRewardReadyNow(*f, *row)) {
        Answer("le-reward: day " + std::to_string(day) + " of " + eventID + " is not ready or was taken");
        return;
    }
    ::World::CallTakeLoginEventReward(
        *f, *row,
        [say = Say(), eventID, day](const auto&) {
            // The event ID and day are captured by value because the parameters are gone when the
            // reply arrives.
            say("le-reward " + eventID + " day " + std::to_string(day) + ": taken");
        },
        [say = Say(), eventID](const auto& reply) { say("le-reward " + eventID + ": refused (" + reply.fec + ")"); });
}

}  // namespace Debug::Console
