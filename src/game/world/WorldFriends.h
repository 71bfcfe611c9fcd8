#pragma once
// Friends, social users and chat messages: one friend entity per pair of players (keyed by the
// ordinal pair key), social-user entities for the other players the client shows, chat-message
// entities, the friend counts and friendship-point days, and the thirteen friend calls.
//
// Acting as the other player (`cheatReverse`) is a test-build tool of the content-test console:
// other builds refuse it and send nothing. Ids that chat peers supply are checked before they
// make social users.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/protocol/SocialReplies.h"
#include "game/world/WorldFacade.h"

namespace Q407::Backend::Chat::TcpFormat {
class ChatMsgInChannel;
}

namespace World {

using ZR::Proto::FriendConnState;

// Chat peers name their sender; a sender id longer than this, empty, or with characters other
// than letters, digits, "-", "_", "." and ":" is not taken.
inline constexpr std::size_t MaxPeerGameUserIDLength = 64;
// Social users asked for in one "social/getPlayerInfos" request.
inline constexpr std::size_t MaxPlayerInfosPerQuery = 50;
bool IsAcceptablePeerGameUserID(std::string_view plGaUID);

WorldEntity* GetUserSelf(WorldFacade& f);
// The own game-user id; fails with ZRException while there is no self user entity.
const std::string& GetOwnGameUserID(WorldFacade& f);

// By the record's key; a new entity gets the record.
WorldEntity* GetFriendEntity(WorldFacade& f, const ZR::Res::Friend& record);
// By the pair key of the own id and the other's; a new entity has the key only.
WorldEntity* GetFriendEntityOf(WorldFacade& f, const std::string& otherPlGaUID);
void UpdateFriendEntities(WorldFacade& f, const std::vector<ZR::Res::Friend>& friends);
bool IsFriendInfoValid(WorldFacade& f);
int32_t GetFriendCountConnected(WorldFacade& f);
int32_t GetFriendCountReqSent(WorldFacade& f);
int32_t GetFriendCountReqReceived(WorldFacade& f);
int32_t GetFrPointReceivedToday(WorldFacade& f);

WorldEntity* GetSocialUserEntity(WorldFacade& f, const std::string& plGaUID);
void TriggerSocialUserQuery(WorldFacade& f, const std::string& plGaUID);
bool IsSocialPlInfoReady(WorldFacade& f, const std::string& plGaUID);
// Up to MaxPlayerInfosPerQuery game-user ids of social users without player information, in
// entity order: the ids of the next "social/getPlayerInfos" request.
std::vector<std::string> GetSocialUsersToQuery(WorldFacade& f);

bool HasChatMessageEntity(WorldFacade& f, const std::string& guid);
WorldEntity* CreateChatMessageEntity(WorldFacade& f,
                                     std::shared_ptr<Q407::Backend::Chat::TcpFormat::ChatMsgInChannel> chatMsgInCh);
// Takes one received chat message: a new guid makes its chat-message entity and, when the sender
// id is acceptable, the sender's social user. Returns whether the message was new.
bool TakeReceivedChatMessage(WorldFacade& f, std::shared_ptr<Q407::Backend::Chat::TcpFormat::ChatMsgInChannel> chatMsgInCh);

// Friend-entity queries (all but the first two need the friend record).
bool HasFriendInfo(const WorldEntity& friendE);
FriendConnState GetFriendConnState(const WorldEntity& friendE);
int32_t GetFriendPlGaUIDNoOfMe(WorldFacade& f, const WorldEntity& friendE);
std::string GetFriendOtherPlGaUID(WorldFacade& f, const WorldEntity& friendE);
bool IsFriendPointSentByMeToday(WorldFacade& f, const WorldEntity& friendE);
bool IsFriendPointSentByOtherToday(WorldFacade& f, const WorldEntity& friendE);
bool IsFriendPointSentByOtherAvail(WorldFacade& f, const WorldEntity& friendE);
bool IsFriendPointReceivedToday(WorldFacade& f, const WorldEntity& friendE);

template <class Reply>
using FriendCallback = std::function<void(const Reply&)>;
using FriendFailure = std::function<void(const std::string& fec)>;

// The calls below without a failure callback of their own answer a refusal through `cbRefused`
// (with the function error code) when one is given, so a screen can close what it opened.
void SendFriendQueryFriends(WorldFacade& f, FriendCallback<ZR::Res::FriendQueryFriends> cbSuccess, FriendFailure cbRefused = {});
void SendFriendRefreshFrReco(WorldFacade& f, FriendCallback<ZR::Res::FriendRefreshFrRecoV2> cbSuccess, FriendFailure cbRefused = {});
void SendFriendSendFrReq(WorldFacade& f, const std::string& plGaUID, FriendCallback<ZR::Res::FriendSendFrReq> cbSuccess,
                         FriendFailure cbFailure, bool cheatReverse = false);
void SendFriendAcceptFrReq(WorldFacade& f, const std::string& plGaUID,
                           FriendCallback<ZR::Res::FriendAcceptFrReq> cbSuccess, FriendFailure cbFailure,
                           bool cheatReverse = false);
void SendFriendRejectFrReq(WorldFacade& f, const std::string& plGaUID,
                           FriendCallback<ZR::Res::FriendRejectFrReq> cbSuccess, FriendFailure cbFailure,
                           bool cheatReverse = false);
void SendFriendCancelFrReq(WorldFacade& f, const std::string& plGaUID,
                           FriendCallback<ZR::Res::FriendCancelFrReq> cbSuccess, FriendFailure cbFailure,
                           bool cheatReverse = false);
void SendFriendUnfriend(WorldFacade& f, const std::string& plGaUID, FriendCallback<ZR::Res::FriendUnfriend> cbSuccess,
                        FriendFailure cbFailure, bool cheatReverse = false);
void SendFriendSendFrPoint(WorldFacade& f, const std::string& plGaUID,
                           FriendCallback<ZR::Res::FriendSendFrPoint> cbSuccess, FriendFailure cbFailure,
                           bool cheatReverse = false);
void SendFriendReceiveFrPoint(WorldFacade& f, const std::string& plGaUID,
                              FriendCallback<ZR::Res::FriendReceiveFrPoint> cbSuccess, FriendFailure cbFailure,
                              bool cheatReverse = false);
void CallFriendSendRcvAllPoints(WorldFacade& f, FriendCallback<ZR::Res::FriendSendRcvAllFrPoints> cbSuccess, FriendFailure cbRefused = {});
void CallFriendAcceptAllFrReqs(WorldFacade& f, FriendCallback<ZR::Res::FriendAcceptAllFrReqs> cbSuccess, FriendFailure cbRefused = {});
void CallFriendRejectAllFrReqs(WorldFacade& f, FriendCallback<ZR::Res::FriendRejectAllFrReqs> cbSuccess, FriendFailure cbRefused = {});
void CallFriendSearch(WorldFacade& f, const std::string& keyword, FriendCallback<ZR::Res::FriendSearch> cbSuccess,
                      FriendFailure cbRefused = {});

}  // namespace World
