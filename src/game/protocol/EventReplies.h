/*
 * Holds the player's progress in four kinds of timed event and the replies that change it, along
 * with the replies for quests, achievements, story books and the collection book. Each event reply
 * returns one updated event entry of the type kept in EventMgr, beside the list of rewards
 * granted, so the entry with the same eventID can be replaced. Two small helpers work out from
 * stored times what a login or a connection has earned; they read state and change nothing.
 */
#pragma once
// Timed events, quests, achievements, story books and the collection book.
#include <cstdint>
#include <string>
#include <vector>

#include "game/protocol/FuncRes.h"

namespace ZR::Res {

struct EventMgr {
    struct DailyEvent {
        std::string eventID;
        double startDayTime = 0;
        std::vector<std::string> deaIDsDone;
        int32_t point = 0;
        // Integers that stand beside point, so the rewards already taken are tracked apart from
        // the points earned.
        std::vector<int32_t> pointRcvds;
        ZR_PROTO_RECORD(DailyEvent, eventID, startDayTime, deaIDsDone, point, pointRcvds)
    };
    // LoginDaysAt adds at most one day, however long the absence. With dayLogin 3 and loginDayTime
    // 1000, game time 87,400 still gives 3, because the gap must exceed 86,400; 87,401 gives 4,
    // and so does a time weeks later.
    struct LoginEvent {
        std::string eventID;
        double startDayTime = 0;
        double loginDayTime = 0;
        int32_t dayLogin = 0;
        // LoginDaysAt does not consult this list, so whether a day's reward was already taken is a
        // separate check.
        std::vector<int32_t> daysRcvd;

        // Login days counted at the game time: a login more than a day (86,400 s) after the
        // last counted one counts as one more.
        int32_t LoginDaysAt(double gameTime) const { return dayLogin + (gameTime - loginDayTime > 86400.0 ? 1 : 0); }

        ZR_PROTO_RECORD(LoginEvent, eventID, startDayTime, loginDayTime, dayLogin, daysRcvd)
    };
    struct IAREvent {
        std::string eventID;
        double startDayTime = 0;
        bool rewardDone = false;
        ZR_PROTO_RECORD(IAREvent, eventID, startDayTime, rewardDone)
    };
    // IsMinuteDue ignores minsRcvd: a minute stays due after its reward is taken, and the caller
    // has to look for it in the list.
    struct ConnTimeEvent {
        std::string eventID;
        double startDayTime = 0;
        int32_t connDay = 0;
        int32_t connLevel = 0;
        // Must be on the same clock as the connTime given to IsMinuteDue, since only their
        // difference counts.
        double connTimeBegin = 0;
        std::vector<int32_t> minsRcvd;

        // The reward of minute m is due once the connection time has grown by m × 60 seconds.
        bool IsMinuteDue(int32_t minute, double connTime) const {
            // The bound is inclusive: with connTimeBegin 100, minute 5 is due from connTime 400
            // on. Converting before multiplying keeps large minute values from overflowing
            // int32_t.
            return connTime - connTimeBegin >= static_cast<double>(minute) * 60.0;
        }

        ZR_PROTO_RECORD(ConnTimeEvent, eventID, startDayTime, connDay, connLevel, connTimeBegin, minsRcvd)
    };

    std::vector<DailyEvent> dailyEvents;
    std::vector<LoginEvent> loginEvents;
    std::vector<IAREvent> iarEvents;
    std::vector<ConnTimeEvent> connTimeEvents;
    ZR_PROTO_RECORD(EventMgr, dailyEvents, loginEvents, iarEvents, connTimeEvents)
};

// Carries the whole login event, so dayLogin and daysRcvd are taken from the reply and need no
// local update.
struct EventTakeLoginEventReward : FuncResBase {
    std::vector<AddValuResult> addValuResults;
    EventMgr::LoginEvent loginEvent;
    ZR_PROTO_RECORD_DERIVED(EventTakeLoginEventReward, FuncResBase, addValuResults, loginEvent)
};

struct EventTakeIAREventReward : FuncResBase {
    std::vector<AddValuResult> addValuResults;
    EventMgr::IAREvent iarEvent;
    ZR_PROTO_RECORD_DERIVED(EventTakeIAREventReward, FuncResBase, addValuResults, iarEvent)
};

// Has the same fields as EventTakeDailyEventReward; only the type tells finishing a daily task
// from taking a point reward.
struct EventFinishDailyEvent : FuncResBase {
    std::vector<AddValuResult> addValuResults;
    EventMgr::DailyEvent dailyEvent;
    ZR_PROTO_RECORD_DERIVED(EventFinishDailyEvent, FuncResBase, addValuResults, dailyEvent)
};

struct EventTakeDailyEventReward : FuncResBase {
    std::vector<AddValuResult> addValuResults;
    EventMgr::DailyEvent dailyEvent;
    ZR_PROTO_RECORD_DERIVED(EventTakeDailyEventReward, FuncResBase, addValuResults, dailyEvent)
};

struct EventTakeConnTimeEventReward : FuncResBase {
    std::vector<AddValuResult> addValuResults;
    EventMgr::ConnTimeEvent connTimeEvent;
    ZR_PROTO_RECORD_DERIVED(EventTakeConnTimeEventReward, FuncResBase, addValuResults, connTimeEvent)
};

// Achievements and quests.

struct AsmtFinishAchieve : FuncResBase {
    std::vector<AddValuResult> addValuResults;
    ZR_PROTO_RECORD_DERIVED(AsmtFinishAchieve, FuncResBase, addValuResults)
};

struct AsmtFinishAchieves : FuncResBase {
    std::vector<AddValuResult> addValuResults;
    ZR_PROTO_RECORD_DERIVED(AsmtFinishAchieves, FuncResBase, addValuResults)
};

struct AsmtFinishQuestV2 : FuncResWithAddValuRes {
    ContOpen::QuestPoint questPoint;
    ZR_PROTO_RECORD_DERIVED(AsmtFinishQuestV2, FuncResWithAddValuRes, questPoint)
};

// Brings the quest points but, unlike AsmtFinishQuestV2, derives from plain FuncResBase and
// declares no reward list.
struct AsmtFinishQuestsInTabV2 : FuncResBase {
    ContOpen::QuestPoint questPoint;
    ZR_PROTO_RECORD_DERIVED(AsmtFinishQuestsInTabV2, FuncResBase, questPoint)
};

struct AsmtRefreshQuestV2 : FuncResBase {
    // Tells whether a refresh took place, apart from the function result; check it before treating
    // the quests as new.
    bool refreshed = false;
    ContOpen::QuestPoint questPoint;
    ZR_PROTO_RECORD_DERIVED(AsmtRefreshQuestV2, FuncResBase, refreshed, questPoint)
};

struct AsmtTakeQuestRewardV2 : FuncResBase {
    std::vector<AddValuResult> addValuResults;
    ZR_PROTO_RECORD_DERIVED(AsmtTakeQuestRewardV2, FuncResBase, addValuResults)
};

// Story books and the collection book.

struct StoryBookBegin : FuncResBase {
    int32_t startVal = 0;
    ZR_PROTO_RECORD_DERIVED(StoryBookBegin, FuncResBase, startVal)
};

struct StoryFinishAsmt : FuncResBase {
    int32_t startVal = 0;
    std::vector<AddValuResult> addValuResults;
    ZR_PROTO_RECORD_DERIVED(StoryFinishAsmt, FuncResBase, startVal, addValuResults)
};

// The list sits one level down, in unit, and this nesting is part of the record's JSON shape, so
// flattening it would change the format.
struct ColBook {
    struct Unit {
        std::vector<std::string> openReward;
        ZR_PROTO_RECORD(Unit, openReward)
    };
    Unit unit;
    ZR_PROTO_RECORD(ColBook, unit)
};

// Adds no field to its base, hence the EMPTY form of the macro. It stays a separate type so that
// the command has its own reply record.
struct ColBookTakeUnitOpenReward : FuncResWithAddValuRes {
    ZR_PROTO_RECORD_DERIVED_EMPTY(ColBookTakeUnitOpenReward, FuncResWithAddValuRes)
};

}  // namespace ZR::Res
