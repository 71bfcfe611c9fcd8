/*
 * Fills in missing social-user profiles by a throttled query whose reply arrives through
 * callbacks. Execute collects the ids and raises a busy flag that keeps further queries back until
 * a callback lowers it. The callbacks reach the system only through a weak pointer to a shared
 * cell, which the destructor nulls.
 */
#include "game/world/social/UserInfoUpdateSystem.h"

#include <memory>
#include <utility>

#include "contexts/WorldEntity.h"
#include "game/base/Log.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldFriends.h"

namespace World::Social {

UserInfoUpdateSystem::UserInfoUpdateSystem(WorldFacade& f, QueryPlayerInfos query)
    : f_(f), query_(std::move(query)), self_(std::make_shared<UserInfoUpdateSystem*>(this)) {}

UserInfoUpdateSystem::~UserInfoUpdateSystem() { *self_ = nullptr; }

void UserInfoUpdateSystem::Execute() {
    if (!counter_.Tick()) return;
    if (_plGaUIDsQuerying || !query_) return;
    std::vector<std::string> ids = GetSocialUsersToQuery(f_);
    if (ids.empty()) return;
    // Raised before the call, so that a callback run inside query_ itself can lower it again
    // without being overwritten.
    _plGaUIDsQuerying = true;
    std::weak_ptr<UserInfoUpdateSystem*> weak = self_;
    auto onReply = [weak](const ZR::Res::SocialGetPlayerINfos& res) {
        const auto alive = weak.lock();
        if (!alive || *alive == nullptr) return;
        UserInfoUpdateSystem& self = **alive;
        self._plGaUIDsQuerying = false;
        if (!res.IsOK()) return;
        for (const auto& info : res.plInfos) {
            // Looked up anew by id, since the entity may have gone while the query was under way.
            WorldEntity* user = GetSocialUserEntity(self.f_, info.plGaUID);
            if (user != nullptr) WorldFacade::SetSocialPlayerInfo(*user, std::make_shared<ZR::Res::PlayerInfo>(info));
        }
    };
    // A call that fails for good also ends the query, so the ids are asked for again 31 steps
    // later instead of never.
    auto onFail = [weak] {
        const auto alive = weak.lock();
        if (!alive || *alive == nullptr) return;
        (*alive)->_plGaUIDsQuerying = false;
        ZR::Log::Warning("social/getPlayerInfos failed; the profiles are asked for again later");
    };
    try {
        query_(ids, std::move(onReply), std::move(onFail));
    } catch (...) {
        // A throw from the call would otherwise leave the flag raised and block later queries.
        _plGaUIDsQuerying = false;
        throw;
    }
}

}  // namespace World::Social
