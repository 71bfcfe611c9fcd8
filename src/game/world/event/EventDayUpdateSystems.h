#pragma once
// The day counters of the timed events: every 31st World step each event's day becomes
// trunc((game time - start of the event) / 86400) + 1, so its first day is day 1. Daily, login,
// in-app-reward and connected-time events each have their own system.
#include <cstdint>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/world/WorldThrottle.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Systems.h"

namespace World {
class WorldFacade;
}

namespace World::Event {

// The day of an event that started at `startDayTime` (epoch seconds) at `gameTime`; a game
// time before the start still gives 1 for the day before it. Saturates instead of overflowing.
int32_t EventDayAt(double gameTime, double startDayTime);

class DailyEventUpdateSystem final : public Ecs::IExecuteSystem {
public:
    explicit DailyEventUpdateSystem(WorldFacade& f);
    void Execute() override;

private:
    WorldFacade& f_;
    Ecs::Group<WorldEntity>& _dailyEventGroup;
    std::vector<WorldEntity*> members_;  // the snapshot walked, its storage kept between steps
    EveryUpdateCounter counter_;
};

class LoginEventUpdateSystem final : public Ecs::IExecuteSystem {
public:
    explicit LoginEventUpdateSystem(WorldFacade& f);
    void Execute() override;

private:
    WorldFacade& f_;
    Ecs::Group<WorldEntity>& _loginEventGroup;
    std::vector<WorldEntity*> members_;  // the snapshot walked, its storage kept between steps
    EveryUpdateCounter counter_;
};

class IAREventUpdateSystem final : public Ecs::IExecuteSystem {
public:
    explicit IAREventUpdateSystem(WorldFacade& f);
    void Execute() override;

private:
    WorldFacade& f_;
    Ecs::Group<WorldEntity>& _iarEventGroup;
    std::vector<WorldEntity*> members_;  // the snapshot walked, its storage kept between steps
    EveryUpdateCounter counter_;
};

// The connected-time events' day counter, which the count badge of the daily events reads;
// it runs in the World tree beside the other three.
class ConnTimeEventUpdateSystem final : public Ecs::IExecuteSystem {
public:
    explicit ConnTimeEventUpdateSystem(WorldFacade& f);
    void Execute() override;

private:
    WorldFacade& f_;
    Ecs::Group<WorldEntity>& _connTimeEventGroup;
    std::vector<WorldEntity*> members_;  // the snapshot walked, its storage kept between steps
    EveryUpdateCounter counter_;
};

}  // namespace World::Event
