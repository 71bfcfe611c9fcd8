#pragma once
// The world build: the login reply, which carries the whole account, becomes the World
// context (one entity or unique component per thing the account owns or has reached). It is
// the initialise step of the World tree's second entry and runs once per tree; afterwards the
// account changes only through the change lists of server replies.
//
// A reply that cannot be built whole (two village-market products with one guid, a stored
// gear or relic id that does not parse, a mail of a type the client does not know) is refused
// before anything is written: the build throws with the reason and the World context stays as
// it was.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contexts/StartContext.h"
#include "contexts/WorldContext.h"
#include "game/protocol/AccountReplies.h"
#include "platform/ecs/Systems.h"

namespace World {

class WorldFacade;

// A decimal 32-bit integer with an optional sign and white space around it; none otherwise.
std::optional<int32_t> ParseInt32Key(std::string_view text);

// Throws ZRException naming the first fault that would stop the build half-way.
void CheckLoginResBuildable(WorldFacade& f, const ZR::Res::LoginRes& loginRes);

// The 34 build steps, in order, after the check above. The reply's mails get their texts
// resolved in place.
void SetupWorldInstsFromLoginRes(WorldFacade& f, StartContext& start, ZR::Res::LoginRes& loginRes);

// The start sequence around the build: the unit helper's constants, the build, the login
// state released to LOGGED_IN, the three listener flags, the quest instances of now, the
// friend query and the login game-log record.
class WorldInstInitSystem final : public Ecs::IInitializeSystem {
public:
    WorldInstInitSystem(StartContext& start, WorldContext& world, WorldFacade& f) : start_(start), world_(world), f_(f) {}
    void Initialize() override;

private:
    StartContext& start_;
    WorldContext& world_;
    WorldFacade& f_;
};

}  // namespace World
