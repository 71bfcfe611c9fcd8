#pragma once
// Every 31st World step: asks the game server for the profiles of the social users met so far
// that have none yet ("social/getPlayerInfos"), one query at a time.
#include <functional>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/protocol/SocialReplies.h"
#include "game/world/WorldThrottle.h"
#include "platform/ecs/Systems.h"

namespace World {
class WorldFacade;
}

namespace World::Social {

// Sends the query for these player game-user ids; exactly one of the two callbacks runs when
// the call ends (the reply, OK or not, or the failure of the call itself).
using QueryPlayerInfos = std::function<void(const std::vector<std::string>& plGaUIDs,
                                            std::function<void(const ZR::Res::SocialGetPlayerINfos&)> onReply,
                                            std::function<void()> onFail)>;

class UserInfoUpdateSystem final : public Ecs::IExecuteSystem {
public:
    UserInfoUpdateSystem(WorldFacade& f, QueryPlayerInfos query);
    ~UserInfoUpdateSystem() override;
    void Execute() override;

    bool IsQuerying() const { return _plGaUIDsQuerying; }

private:
    WorldFacade& f_;
    QueryPlayerInfos query_;
    EveryUpdateCounter counter_;
    bool _plGaUIDsQuerying = false;
    // Cleared when the system goes: a reply that comes back after the World tree was replaced
    // changes nothing.
    std::shared_ptr<UserInfoUpdateSystem*> self_;
};

}  // namespace World::Social
