/*
 * Four systems of the same shape keep the day number of timed events current, one system for each
 * kind of event. On a tick of its own throttle counter, a system hands UpdateDays its group plus
 * two small functions: one finds the start time in the event's record, the other stores the day.
 * EventDayAt does the arithmetic between the two. Game time comes from the facade, and the result
 * lands in a separate "Today" component on the same entity.
 */
#include "game/world/event/EventDayUpdateSystems.h"

#include <cmath>
#include <vector>

#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/contexts/ContextRecords.h"
#include "game/world/WorldFacade.h"

namespace World::Event {

namespace {

constexpr double SecondsPerDay = 86400.0;

// Walks a copy of the group: replacing the day component never changes the group, but a
// listener called from elsewhere might.
template <class RecordOf, class Replace>
void UpdateDays(WorldFacade& f, Ecs::Group<WorldEntity>& group, std::vector<WorldEntity*>& buffer, RecordOf record,
                Replace replaceDay) {
    // Read once before the loop, so that the events of one pass are counted against the same
    // instant.
    const double gameTime = f.GameTime();
    const std::vector<WorldEntity*>& events = group.GetEntities(buffer);
    for (WorldEntity* e : events) {
        const auto* startDayTime = record(*e);
        // An entity whose record component or record pointer is missing is skipped and keeps
        // whatever day it had.
        if (startDayTime == nullptr) continue;
        replaceDay(*e, EventDayAt(gameTime, *startDayTime));
    }
}

}  // namespace

int32_t EventDayAt(double gameTime, double startDayTime) {
    // Truncation goes towards zero: 2.5 days after the start gives 2 and so day 3, while half a
    // day before the start gives 0 and so day 1.
    const double days = std::trunc((gameTime - startDayTime) / SecondsPerDay);
    // NaN compares false with both limits below and would reach the integer cast, which is
    // undefined for it.
    if (std::isnan(days)) return 1;
    // The limits leave room for the + 1: 2147483646 days already gives the largest int32_t, and
    // anything above would overflow.
    if (days >= 2147483646.0) return 2147483647;
    if (days <= -2147483648.0) return -2147483647;
    return static_cast<int32_t>(days) + 1;
}

DailyEventUpdateSystem::DailyEventUpdateSystem(WorldFacade& f)
    : f_(f), _dailyEventGroup(f.Context().GetGroup(WorldMatcher::WorldEventMgrDailyEventEventID())) {}

void DailyEventUpdateSystem::Execute() {
    if (!counter_.Tick()) return;
    UpdateDays(
        f_, _dailyEventGroup, members_,
        [](WorldEntity& e) -> const double* {
            return e.hasWorldEventMgrDailyEvent() && e.worldEventMgrDailyEvent().Value
                       ? &e.worldEventMgrDailyEvent().Value->startDayTime
                       : nullptr;
        },
        [](WorldEntity& e, int32_t day) {
            // The presence test comes first because the value can only be read from an existing
            // component. Replace then runs for the first day stored and when the number changes,
            // not on each pass.
            if (!e.hasWorldEventMgrDailyEventToday() || e.worldEventMgrDailyEventToday().Value != day)
                e.ReplaceWorldEventMgrDailyEventToday(day);
        });
}

LoginEventUpdateSystem::LoginEventUpdateSystem(WorldFacade& f)
    : f_(f), _loginEventGroup(f.Context().GetGroup(WorldMatcher::WorldEventMgrLoginEventEventID())) {}

void LoginEventUpdateSystem::Execute() {
    if (!counter_.Tick()) return;
    UpdateDays(
        f_, _loginEventGroup, members_,
        [](WorldEntity& e) -> const double* {
            return e.hasWorldEventMgrLoginEvent() && e.worldEventMgrLoginEvent().Value
                       ? &e.worldEventMgrLoginEvent().Value->startDayTime
                       : nullptr;
        },
        [](WorldEntity& e, int32_t day) {
            if (!e.hasWorldEventMgrLoginEventToday() || e.worldEventMgrLoginEventToday().Value != day)
                e.ReplaceWorldEventMgrLoginEventToday(day);
        });
}

IAREventUpdateSystem::IAREventUpdateSystem(WorldFacade& f)
    : f_(f), _iarEventGroup(f.Context().GetGroup(WorldMatcher::WorldEventMgrIAREventEventID())) {}

void IAREventUpdateSystem::Execute() {
    if (!counter_.Tick()) return;
    UpdateDays(
        f_, _iarEventGroup, members_,
        [](WorldEntity& e) -> const double* {
            return e.hasWorldEventMgrIAREvent() && e.worldEventMgrIAREvent().Value
                       ? &e.worldEventMgrIAREvent().Value->startDayTime
                       : nullptr;
        },
        [](WorldEntity& e, int32_t day) {
            if (!e.hasWorldEventMgrIAREventToday() || e.worldEventMgrIAREventToday().Value != day)
                e.ReplaceWorldEventMgrIAREventToday(day);
        });
}

ConnTimeEventUpdateSystem::ConnTimeEventUpdateSystem(WorldFacade& f)
    : f_(f), _connTimeEventGroup(f.Context().GetGroup(WorldMatcher::WorldEventMgrConnTimeEventEventID())) {}

void ConnTimeEventUpdateSystem::Execute() {
    if (!counter_.Tick()) return;
    UpdateDays(
        f_, _connTimeEventGroup, members_,
        [](WorldEntity& e) -> const double* {
            return e.hasWorldEventMgrConnTimeEvent() && e.worldEventMgrConnTimeEvent().Value
                       ? &e.worldEventMgrConnTimeEvent().Value->startDayTime
                       : nullptr;
        },
        [](WorldEntity& e, int32_t day) {
            if (!e.hasWorldEventMgrConnTimeEventToday() || e.worldEventMgrConnTimeEventToday().Value != day)
                e.ReplaceWorldEventMgrConnTimeEventToday(day);
        });
}

}  // namespace World::Event
