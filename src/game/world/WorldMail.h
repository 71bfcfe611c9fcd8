#pragma once
// Mail and one-time rewards: message-state entities (read, receive and delete times per message
// id, a personal mail's guid or a notice's open id), personal mail entities, the count of mails
// whose valuables still wait, the receive call of a personal mail, and the one-time rewards
// taken with their take call. A refused call gives back the local mark it set before the call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/backend/liveops/ContOpenQueries.h"
#include "game/protocol/SocialReplies.h"
#include "game/world/WorldFacade.h"

namespace World {

// What a message state shows: a personal mail's value component or a notice's mail content.
struct MessageContent {
    const World::Message::ValueComponent* mail = nullptr;
    std::shared_ptr<const ZR::GameOpera::JsonObject::MsgCont> notice;
    explicit operator bool() const { return mail != nullptr || notice != nullptr; }
    bool HasMessageValu() const;
};

WorldEntity* GetMsgStateEntity(WorldFacade& f, const std::string& msgID);
WorldEntity* GetMessageEntity(WorldFacade& f, const std::string& msgGUID);
// Personal mails without a state, or with neither a receive nor a delete time.
int32_t GetMailValuToRcvCount(WorldFacade& f);
// Marks the mail received at once and sends "message/rcvMsg". A refused reply gives the mail its
// earlier receive time back (unless a server change replaced the state meanwhile) before
// cbFailure gets the function result code.
void CallMessageRcvMsgMailTo1(WorldFacade& f, const std::string& msgGUID, const std::string& goHashForNow,
                              std::function<void(const ZR::Res::MsgRcv&)> cbSuccess,
                              std::function<void(const std::string&)> cbFailure);
void AddOneTimeRewardTaken(WorldFacade& f, const std::string& otrID);
// Marks the reward taken at once and sends "oneTimeReward/takeReward". A refused reply takes the
// mark back when the reward was not taken before.
void CallTakeOneTimeReward(WorldFacade& f, const std::string& otrID,
                           std::function<void(const ZR::Res::FuncResWithAddValuRes&)> cbSuccess,
                           std::function<void(const ZR::Res::FuncResWithAddValuRes&)> cbFailure);

// Message-state entity operations.
bool IsMsgStateRead(const WorldEntity& state);
bool IsMsgStateReceived(const WorldEntity& state);
bool IsMsgStateDeleted(const WorldEntity& state);
// None for a deleted state; a personal mail of the id; otherwise the notice the id names as an
// open id in the live-operations document of goHash (none when it does not parse or is absent).
MessageContent GetMessageForMsgState(WorldFacade& f, const WorldEntity& state,
                                     const ZR::GameOpera::ContOpenQueries& contOpens, const std::string& goHash);
// Not deleted, and received when the content carries valuables, read otherwise.
bool IsMsgStateReadyToDelete(const WorldEntity& state, const MessageContent& content);
void SetMsgStateReadT(WorldEntity& state, double readT);
void SetMsgStateRcvT(WorldEntity& state, double rcvT);
void SetMsgStateDelT(WorldEntity& state, double delT);

}  // namespace World
