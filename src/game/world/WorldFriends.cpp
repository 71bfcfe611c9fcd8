#include "game/world/WorldFriends.h"

#include <algorithm>
#include <memory>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/chat/TcpFormat.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/ZRException.h"
#include "game/start/SocialUsers.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldRewardLogs.h"

namespace World {

namespace FriendLog = ZR::GameLog::LogData::friend_;

using FriendRecord = ZR::Res::Friend;

namespace {

const FriendRecord& Record(const WorldEntity& friendE) { return *friendE.worldFriendFriend().Value; }

int32_t SentBy(const FriendRecord& r, int32_t side) { return side == 1 ? r.pointDaySentBy1 : r.pointDaySentBy2; }
int32_t RcvdBy(const FriendRecord& r, int32_t side) { return side == 1 ? r.pointDayRcvdBy1 : r.pointDayRcvdBy2; }

template <class Count>
int32_t CountFriends(WorldFacade& f, Count&& counts) {
    int32_t n = 0;
    for (WorldEntity* e : f.Context().GetGroup(WorldMatcher::WorldFriendUIDKey())) {
        if (HasFriendInfo(*e) && counts(*e)) ++n;
    }
    return n;
}

void StoreFriend(WorldFacade& f, const FriendRecord& record) {
    WorldEntity* e = GetFriendEntity(f, record);
    e->ReplaceWorldFriendFriend(std::make_shared<FriendRecord>(record));
}

// The player information of the other side of an action, when it is known.
const ZR::Res::PlayerInfo* KnownInfo(WorldFacade& f, const std::string& plGaUID) {
    WorldEntity* user = GetSocialUserEntity(f, plGaUID);
    return user->hasWorldSocialPlayerInfo() && user->worldSocialPlayerInfo().Value ? user->worldSocialPlayerInfo().Value.get()
                                                                                     : nullptr;
}

// The shared body of the seven single-friend actions; `extra` runs after the record and the
// change lists are stored and before the caller's callback.
template <ZR::Proto::EndpointTag E>
void SendFriendActionAPI(WorldFacade& f, const std::string& plGaUID, FriendCallback<typename E::Reply> cbSuccess,
                         FriendFailure cbFailure, bool cheatReverse,
                         std::function<void(const typename E::Reply&)> extra = {}) {
    if (cheatReverse && !f.IsTestBuild()) {
        throw ZRException(std::string(E::Command) + ": acting as another player is for test builds only");
    }
    const auto prm = ZR::Param::MakeFriendAction<typename E::Request>(
        plGaUID, cheatReverse, cheatReverse ? GetOwnGameUserID(f) : std::string());
    ReplySteps<E> steps;
    steps.onNotOK = [cbFailure = std::move(cbFailure)](const typename E::Reply& reply) {
        if (cbFailure) cbFailure(reply.fec);
    };
    steps.beforeApply = [&f](const typename E::Reply& reply) { StoreFriend(f, reply.friend_); };
    steps.afterApply = std::move(extra);
    steps.onSuccess = std::move(cbSuccess);
    f.SendSeq<E>(prm, std::move(steps));
}

// A refusal handed to the caller's callback with its function error code.
template <class E>
void OnRefused(ReplySteps<E>& steps, FriendFailure cbRefused) {
    if (!cbRefused) return;
    steps.onNotOK = [cb = std::move(cbRefused)](const typename E::Reply& reply) { cb(reply.fec); };
}

}  // namespace

bool IsAcceptablePeerGameUserID(std::string_view plGaUID) {
    if (plGaUID.empty() || plGaUID.size() > MaxPeerGameUserIDLength) return false;
    return std::all_of(plGaUID.begin(), plGaUID.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.' || c == ':';
    });
}

WorldEntity* GetUserSelf(WorldFacade& f) { return f.GetUserSelf(); }

const std::string& GetOwnGameUserID(WorldFacade& f) {
    WorldEntity* self = GetUserSelf(f);
    if (self == nullptr || !self->hasWorldUserGameUserID()) throw ZRException("No self user entity with a game-user id");
    return self->worldUserGameUserID().Value;
}

WorldEntity* GetFriendEntity(WorldFacade& f, const FriendRecord& record) {
    const std::string key = record.UIDKey();
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldFriendUIDKey(f.Context(), key);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldFriendUIDKey(key);
    e->AddWorldFriendFriend(std::make_shared<FriendRecord>(record));
    return e;
}

WorldEntity* GetFriendEntityOf(WorldFacade& f, const std::string& otherPlGaUID) {
    const std::string key = FriendRecord::MakeUIDKey(GetOwnGameUserID(f), otherPlGaUID);
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldFriendUIDKey(f.Context(), key);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldFriendUIDKey(key);
    return e;
}

void UpdateFriendEntities(WorldFacade& f, const std::vector<FriendRecord>& friends) {
    for (const FriendRecord& record : friends) {
        StoreFriend(f, record);
        GetSocialUserEntity(f, record.GetOtherGaUID(GetOwnGameUserID(f)));
    }
}

bool IsFriendInfoValid(WorldFacade& f) {
    const auto& reco = f.Context().worldFriendFrReco().Value;
    return reco && reco->listDay > 0;
}

int32_t GetFriendCountConnected(WorldFacade& f) {
    return CountFriends(f, [](const WorldEntity& e) { return GetFriendConnState(e) == FriendConnState::Connected; });
}

int32_t GetFriendCountReqSent(WorldFacade& f) {
    return CountFriends(f, [&f](const WorldEntity& e) {
        const auto mine = GetFriendPlGaUIDNoOfMe(f, e) == 1 ? FriendConnState::ReqBy1 : FriendConnState::ReqBy2;
        return GetFriendConnState(e) == mine;
    });
}

int32_t GetFriendCountReqReceived(WorldFacade& f) {
    return CountFriends(f, [&f](const WorldEntity& e) {
        const auto theirs = GetFriendPlGaUIDNoOfMe(f, e) == 1 ? FriendConnState::ReqBy2 : FriendConnState::ReqBy1;
        return GetFriendConnState(e) == theirs;
    });
}

int32_t GetFrPointReceivedToday(WorldFacade& f) {
    const auto& point = f.Context().worldFriendFrPoint().Value;
    return point ? point->ReceivedOn(GetCurrEpochDay(f)) : 0;
}

WorldEntity* GetSocialUserEntity(WorldFacade& f, const std::string& plGaUID) {
    return GetSocialUserEntity(f.Context(), plGaUID);
}

void TriggerSocialUserQuery(WorldFacade& f, const std::string& plGaUID) { GetSocialUserEntity(f, plGaUID); }

bool IsSocialPlInfoReady(WorldFacade& f, const std::string& plGaUID) {
    const WorldEntity* user = GetSocialUserEntity(f, plGaUID);
    return user->hasWorldSocialPlayerInfo() && user->worldSocialPlayerInfo().Value != nullptr;
}

std::vector<std::string> GetSocialUsersToQuery(WorldFacade& f) {
    std::vector<std::string> ids;
    for (WorldEntity* e : f.Context().GetGroup(WorldMatcher::WorldSocialPlGaUID())) {
        if (e->hasWorldSocialPlayerInfo()) continue;
        const std::string& id = e->worldSocialPlGaUID().Value;
        if (!IsAcceptablePeerGameUserID(id)) continue;
        ids.push_back(id);
        if (ids.size() == MaxPlayerInfosPerQuery) break;
    }
    return ids;
}

bool HasChatMessageEntity(WorldFacade& f, const std::string& guid) {
    return ContextsExtensions::GetEntityWithWorldChatGuid(f.Context(), guid) != nullptr;
}

WorldEntity* CreateChatMessageEntity(WorldFacade& f,
                                     std::shared_ptr<Q407::Backend::Chat::TcpFormat::ChatMsgInChannel> chatMsgInCh) {
    const std::string guid = chatMsgInCh->Message().guid;
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldChatGuid(f.Context(), guid);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldChatGuid(guid);
    e->AddWorldChatMessage(std::move(chatMsgInCh));
    return e;
}

bool TakeReceivedChatMessage(WorldFacade& f, std::shared_ptr<Q407::Backend::Chat::TcpFormat::ChatMsgInChannel> chatMsgInCh) {
    if (!chatMsgInCh || HasChatMessageEntity(f, chatMsgInCh->Message().guid)) return false;
    const std::string sender = chatMsgInCh->Message().userID;
    CreateChatMessageEntity(f, std::move(chatMsgInCh));
    if (IsAcceptablePeerGameUserID(sender)) GetSocialUserEntity(f, sender);
    return true;
}

bool HasFriendInfo(const WorldEntity& friendE) {
    return friendE.hasWorldFriendFriend() && friendE.worldFriendFriend().Value != nullptr;
}

FriendConnState GetFriendConnState(const WorldEntity& friendE) {
    return HasFriendInfo(friendE) ? Record(friendE).ConnState() : FriendConnState::None;
}

int32_t GetFriendPlGaUIDNoOfMe(WorldFacade& f, const WorldEntity& friendE) {
    return Record(friendE).plGaUID1 == GetOwnGameUserID(f) ? 1 : 2;
}

std::string GetFriendOtherPlGaUID(WorldFacade& f, const WorldEntity& friendE) {
    return Record(friendE).GetOtherGaUID(GetOwnGameUserID(f));
}

bool IsFriendPointSentByMeToday(WorldFacade& f, const WorldEntity& friendE) {
    return SentBy(Record(friendE), GetFriendPlGaUIDNoOfMe(f, friendE)) == GetCurrEpochDay(f);
}

bool IsFriendPointSentByOtherToday(WorldFacade& f, const WorldEntity& friendE) {
    return SentBy(Record(friendE), 3 - GetFriendPlGaUIDNoOfMe(f, friendE)) == GetCurrEpochDay(f);
}

bool IsFriendPointSentByOtherAvail(WorldFacade& f, const WorldEntity& friendE) {
    const int32_t me = GetFriendPlGaUIDNoOfMe(f, friendE);
    return SentBy(Record(friendE), 3 - me) > RcvdBy(Record(friendE), me);
}

bool IsFriendPointReceivedToday(WorldFacade& f, const WorldEntity& friendE) {
    return RcvdBy(Record(friendE), GetFriendPlGaUIDNoOfMe(f, friendE)) == GetCurrEpochDay(f);
}

void SendFriendQueryFriends(WorldFacade& f, FriendCallback<ZR::Res::FriendQueryFriends> cbSuccess, FriendFailure cbRefused) {
    ReplySteps<ZR::Endpoint::FriendQueryFriends> steps;
    OnRefused(steps, std::move(cbRefused));
    steps.applyChanges = false;
    steps.afterApply = [&f](const ZR::Res::FriendQueryFriends& reply) {
        UpdateFriendEntities(f, reply.friends);
        f.Context().ReplaceWorldFriendFrReco(std::make_shared<ZR::Res::FrReco>(reply.frReco));
    };
    steps.onSuccess = std::move(cbSuccess);
    f.SendSeq<ZR::Endpoint::FriendQueryFriends>(ZR::Param::FriendQueryFriends{}, std::move(steps));
}

void SendFriendRefreshFrReco(WorldFacade& f, FriendCallback<ZR::Res::FriendRefreshFrRecoV2> cbSuccess, FriendFailure cbRefused) {
    ReplySteps<ZR::Endpoint::FriendRefreshFrRecoV2> steps;
    OnRefused(steps, std::move(cbRefused));
    steps.applyChanges = false;
    steps.afterApply = [&f](const ZR::Res::FriendRefreshFrRecoV2& reply) {
        f.Context().ReplaceWorldFriendFrReco(std::make_shared<ZR::Res::FrReco>(reply.frReco));
    };
    steps.onSuccess = std::move(cbSuccess);
    f.SendSeq<ZR::Endpoint::FriendRefreshFrRecoV2>(ZR::Param::FriendRefreshFrRecoV2{}, std::move(steps));
}

void SendFriendSendFrReq(WorldFacade& f, const std::string& plGaUID, FriendCallback<ZR::Res::FriendSendFrReq> cbSuccess,
                         FriendFailure cbFailure, bool cheatReverse) {
    SendFriendActionAPI<ZR::Endpoint::FriendSendFrReq>(f, plGaUID, std::move(cbSuccess), std::move(cbFailure), cheatReverse,
                                                      [&f, plGaUID](const auto&) {
                                                          if (const auto* info = KnownInfo(f, plGaUID)) {
                                                              f.WriteLog(
                                                                  GameLogRecord::FromCatalogue(FriendLog::friend_send(
                                                                      1, info->playerGUID, info->accountGUID, "")));
                                                          }
                                                      });
}

void SendFriendAcceptFrReq(WorldFacade& f, const std::string& plGaUID,
                           FriendCallback<ZR::Res::FriendAcceptFrReq> cbSuccess, FriendFailure cbFailure,
                           bool cheatReverse) {
    SendFriendActionAPI<ZR::Endpoint::FriendAcceptFrReq>(f, plGaUID, std::move(cbSuccess), std::move(cbFailure), cheatReverse,
                                                        [&f, plGaUID](const auto&) {
                                                            if (const auto* info = KnownInfo(f, plGaUID)) {
                                                                f.WriteLog(GameLogRecord::FromCatalogue(
                                                                    FriendLog::friend_accept(1, info->playerGUID,
                                                                                             info->accountGUID, "")));
                                                            }
                                                        });
}

void SendFriendRejectFrReq(WorldFacade& f, const std::string& plGaUID,
                           FriendCallback<ZR::Res::FriendRejectFrReq> cbSuccess, FriendFailure cbFailure,
                           bool cheatReverse) {
    SendFriendActionAPI<ZR::Endpoint::FriendRejectFrReq>(f, plGaUID, std::move(cbSuccess), std::move(cbFailure), cheatReverse,
                                                        [&f, plGaUID](const auto&) {
                                                            if (const auto* info = KnownInfo(f, plGaUID)) {
                                                                f.WriteLog(GameLogRecord::FromCatalogue(
                                                                    FriendLog::friend_accept(0, info->playerGUID,
                                                                                             info->accountGUID, "")));
                                                            }
                                                        });
}

void SendFriendCancelFrReq(WorldFacade& f, const std::string& plGaUID,
                           FriendCallback<ZR::Res::FriendCancelFrReq> cbSuccess, FriendFailure cbFailure,
                           bool cheatReverse) {
    SendFriendActionAPI<ZR::Endpoint::FriendCancelFrReq>(f, plGaUID, std::move(cbSuccess), std::move(cbFailure), cheatReverse,
                                                        [&f, plGaUID](const auto&) {
                                                            if (const auto* info = KnownInfo(f, plGaUID)) {
                                                                f.WriteLog(
                                                                    GameLogRecord::FromCatalogue(FriendLog::friend_send(
                                                                        0, info->playerGUID, info->accountGUID, "")));
                                                            }
                                                        });
}

void SendFriendUnfriend(WorldFacade& f, const std::string& plGaUID, FriendCallback<ZR::Res::FriendUnfriend> cbSuccess,
                        FriendFailure cbFailure, bool cheatReverse) {
    SendFriendActionAPI<ZR::Endpoint::FriendUnfriend>(f, plGaUID, std::move(cbSuccess), std::move(cbFailure), cheatReverse,
                                                     [&f, plGaUID](const auto&) {
                                                         if (const auto* info = KnownInfo(f, plGaUID)) {
                                                             f.WriteLog(
                                                                 GameLogRecord::FromCatalogue(FriendLog::friend_delete(
                                                                     info->playerGUID, info->accountGUID, "")));
                                                         }
                                                     });
}

void SendFriendSendFrPoint(WorldFacade& f, const std::string& plGaUID,
                           FriendCallback<ZR::Res::FriendSendFrPoint> cbSuccess, FriendFailure cbFailure,
                           bool cheatReverse) {
    SendFriendActionAPI<ZR::Endpoint::FriendSendFrPoint>(f, plGaUID, std::move(cbSuccess), std::move(cbFailure), cheatReverse);
}

void SendFriendReceiveFrPoint(WorldFacade& f, const std::string& plGaUID,
                              FriendCallback<ZR::Res::FriendReceiveFrPoint> cbSuccess, FriendFailure cbFailure,
                              bool cheatReverse) {
    SendFriendActionAPI<ZR::Endpoint::FriendReceiveFrPoint>(
        f, plGaUID, std::move(cbSuccess), std::move(cbFailure), cheatReverse,
        [&f, plGaUID](const ZR::Res::FriendReceiveFrPoint& reply) {
            if (const auto* info = KnownInfo(f, plGaUID)) {
                FriendLog::friend_gift gift(1, "");
                gift.AddFriendData(info->playerGUID, info->accountGUID);
                f.WriteLog(GameLogRecord::FromCatalogue(gift));
            }
            f.Context().ReplaceWorldFriendFrPoint(std::make_shared<ContextRecord::SocialFrPoint>(reply.frPoint));
        });
}

void CallFriendSendRcvAllPoints(WorldFacade& f, FriendCallback<ZR::Res::FriendSendRcvAllFrPoints> cbSuccess, FriendFailure cbRefused) {
    ReplySteps<ZR::Endpoint::FriendSendRcvAllFrPoints> steps;
    OnRefused(steps, std::move(cbRefused));
    steps.beforeApply = [&f](const ZR::Res::FriendSendRcvAllFrPoints& reply) {
        FriendLog::friend_gift gift(reply.pointAdded, "");
        for (const FriendRecord& record : reply.friends) {
            WorldEntity* friendE = GetFriendEntity(f, record);
            if (const auto* info = KnownInfo(f, GetFriendOtherPlGaUID(f, *friendE))) {
                gift.AddFriendData(info->playerGUID, info->accountGUID);
            }
        }
        if (!gift.IsEmptyFriend()) f.WriteLog(GameLogRecord::FromCatalogue(gift));
        UpdateFriendEntities(f, reply.friends);
        f.Context().ReplaceWorldFriendFrPoint(std::make_shared<ContextRecord::SocialFrPoint>(reply.frPoint));
    };
    steps.onSuccess = std::move(cbSuccess);
    f.SendSeq<ZR::Endpoint::FriendSendRcvAllFrPoints>(ZR::Param::FriendSendRcvAllFrPoints{}, std::move(steps));
}

void CallFriendAcceptAllFrReqs(WorldFacade& f, FriendCallback<ZR::Res::FriendAcceptAllFrReqs> cbSuccess, FriendFailure cbRefused) {
    ReplySteps<ZR::Endpoint::FriendAcceptAllFrReqs> steps;
    OnRefused(steps, std::move(cbRefused));
    steps.applyChanges = false;
    steps.afterApply = [&f](const ZR::Res::FriendAcceptAllFrReqs& reply) { UpdateFriendEntities(f, reply.friends); };
    steps.onSuccess = std::move(cbSuccess);
    f.SendSeq<ZR::Endpoint::FriendAcceptAllFrReqs>(ZR::Param::FriendAcceptAllFrReqs{}, std::move(steps));
}

void CallFriendRejectAllFrReqs(WorldFacade& f, FriendCallback<ZR::Res::FriendRejectAllFrReqs> cbSuccess, FriendFailure cbRefused) {
    ReplySteps<ZR::Endpoint::FriendRejectAllFrReqs> steps;
    OnRefused(steps, std::move(cbRefused));
    steps.applyChanges = false;
    steps.afterApply = [&f](const ZR::Res::FriendRejectAllFrReqs& reply) { UpdateFriendEntities(f, reply.friends); };
    steps.onSuccess = std::move(cbSuccess);
    f.SendSeq<ZR::Endpoint::FriendRejectAllFrReqs>(ZR::Param::FriendRejectAllFrReqs{}, std::move(steps));
}

void CallFriendSearch(WorldFacade& f, const std::string& keyword, FriendCallback<ZR::Res::FriendSearch> cbSuccess,
                      FriendFailure cbRefused) {
    ZR::Param::FriendSearch prm;
    prm.keyword = keyword;
    ReplySteps<ZR::Endpoint::FriendSearch> steps;
    OnRefused(steps, std::move(cbRefused));
    steps.beforeApply = [&f](const ZR::Res::FriendSearch& reply) {
        for (const auto& info : reply.plInfos) {
            GetSocialUserEntity(f, info.plGaUID)->ReplaceWorldSocialPlayerInfo(std::make_shared<ZR::Res::PlayerInfo>(info));
        }
    };
    steps.onSuccess = std::move(cbSuccess);
    f.SendSeq<ZR::Endpoint::FriendSearch>(prm, std::move(steps));
}

}  // namespace World
