/*
 * Keeps per-message read, receive and delete times and the set of taken one-time rewards, and
 * finds the content a message state stands for. Both server calls work alike: they remember the
 * earlier value, set the local mark, send, and undo the mark when the reply is not OK, before the
 * caller's failure callback runs. GetMessageForMsgState yields the content that
 * IsMsgStateReadyToDelete needs for its decision.
 */
#include "game/world/WorldMail.h"

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/base/ZRException.h"
#include "game/world/WorldRewardLogs.h"

namespace World {

// A mail decides alone: when one is set the notice is not asked, and a missing or empty valuables
// list means false.
bool MessageContent::HasMessageValu() const {
    if (mail != nullptr) return mail->ContValuables && !mail->ContValuables->empty();
    return notice != nullptr && notice->HasMessageValu();
}

// Finds the state or creates it with three zero times, meaning neither read, received nor deleted.
// CallMessageRcvMsgMailTo1 relies on this when it reads the times without asking for the
// component.
WorldEntity* GetMsgStateEntity(WorldFacade& f, const std::string& msgID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldMsgMgrMsgID(f.Context(), msgID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldMsgMgrMsgID(msgID);
    e->AddWorldMsgMgrMsgState(0, 0, 0);
    return e;
}

// A new entity holds just the guid. Until a value component is added, GetMessageForMsgState finds
// no content for it, yet GetMailValuToRcvCount already counts it.
WorldEntity* GetMessageEntity(WorldFacade& f, const std::string& msgGUID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldMessageGUID(f.Context(), msgGUID);
    if (e != nullptr) return e;
    e = f.Context().CreateEntity();
    e->AddWorldMessageGUID(msgGUID);
    return e;
}

int32_t GetMailValuToRcvCount(WorldFacade& f) {
    int32_t count = 0;
    for (WorldEntity* mail : f.Context().GetGroup(WorldMatcher::WorldMessageGUID())) {
        // Looked up directly, not through GetMsgStateEntity, so that counting creates no state
        // entities. The read time plays no part: a mail read at 50 with receive and delete times
        // of 0 still counts.
        const WorldEntity* state = ContextsExtensions::GetEntityWithWorldMsgMgrMsgID(f.Context(), mail->worldMessageGUID().Value);
        if (state == nullptr || !state->hasWorldMsgMgrMsgState()) {
            ++count;
            continue;
        }
        const auto& s = state->worldMsgMgrMsgState();
        if (s.DelTime == 0 && s.RcvTime == 0) ++count;
    }
    return count;
}

void CallMessageRcvMsgMailTo1(WorldFacade& f, const std::string& msgGUID, const std::string& goHashForNow,
                              std::function<void(const ZR::Res::MsgRcv&)> cbSuccess,
                              std::function<void(const std::string&)> cbFailure) {
    WorldEntity* state = GetMsgStateEntity(f, msgGUID);
    // Must be read before the mark overwrites it; the failure step puts this value back, 0 for a
    // mail not received before.
    const double before = state->worldMsgMgrMsgState().RcvTime;
    const double marked = f.GameTime();
    SetMsgStateRcvT(*state, marked);

    ZR::Param::MsgRcv prm;
    prm.msgType = "mailto1";
    prm.msgGUID = msgGUID;
    prm.goHashMTA = goHashForNow;
    ReplySteps<ZR::Endpoint::MessageRcvMsg> steps;
    // The step holds its own copies of the id and both times, but f by reference, so the facade
    // must outlive the reply.
    steps.onNotOK = [&f, msgGUID, before, marked, cbFailure](const ZR::Res::MsgRcv& reply) {
        // The server kept the mail unreceived: a kept mark would hide its reward until the next login.
        WorldEntity* s = GetMsgStateEntity(f, msgGUID);
        // Comparing with the exact mark tells this call's own time from one written since: with a
        // mark of 500 and a later server time of 480, the state keeps 480.
        if (s->worldMsgMgrMsgState().RcvTime == marked) SetMsgStateRcvT(*s, before);
        if (cbFailure) cbFailure(reply.fec);
    };
    steps.onSuccess = std::move(cbSuccess);
    steps.afterSuccess = [&f](const ZR::Res::MsgRcv& reply) {
        // A count of 0 leaves the stored one as it is.
        if (reply.inAppMailCount > 0) f.Context().ReplaceWorldHeroShopInAppMailCount(reply.inAppMailCount);
    };
    f.SendSeq<ZR::Endpoint::MessageRcvMsg>(prm, std::move(steps));
}

// Works on a copy of the set and replaces the component with it. The component must already exist;
// adding an id twice changes nothing.
void AddOneTimeRewardTaken(WorldFacade& f, const std::string& otrID) {
    auto taken = f.Context().worldHeroOTRTaken().Value;
    taken.insert(otrID);
    f.Context().ReplaceWorldHeroOTRTaken(std::move(taken));
}

void CallTakeOneTimeReward(WorldFacade& f, const std::string& otrID,
                           std::function<void(const ZR::Res::FuncResWithAddValuRes&)> cbSuccess,
                           std::function<void(const ZR::Res::FuncResWithAddValuRes&)> cbFailure) {
    // Has to be asked before the mark is set, or the answer would be true for each reward and a
    // refusal could not undo the mark.
    const bool takenBefore = f.Context().worldHeroOTRTaken().Value.contains(otrID);
    AddOneTimeRewardTaken(f, otrID);

    ZR::Param::OneTimeRewardTakeReward prm;
    prm.otrID = otrID;
    ReplySteps<ZR::Endpoint::OneTimeRewardTakeReward> steps;
    steps.onNotOK = [&f, otrID, takenBefore, cbFailure](const auto& reply) {
        // The server gave nothing: a kept mark would lock the reward away until the next login.
        if (!takenBefore && f.Context().hasWorldHeroOTRTaken()) {
            // The set is read afresh instead of restored from an earlier copy, so rewards marked
            // while the call was under way stay marked.
            auto taken = f.Context().worldHeroOTRTaken().Value;
            taken.erase(otrID);
            f.Context().ReplaceWorldHeroOTRTaken(std::move(taken));
        }
        if (cbFailure) cbFailure(reply);
    };
    steps.beforeApply = [&f, otrID](const auto& reply) {
        if (otrID == WorldFacade::NightmareEventRewardOTRID) {
            f.WriteLog(GameLogRecord::event_reward(f.LogAccountValues(), 2, otrID, 0, 0, reply.addValuResults, ""));
        }
    };
    steps.onSuccess = std::move(cbSuccess);
    f.SendSeq<ZR::Endpoint::OneTimeRewardTakeReward>(prm, std::move(steps));
}

// A state entity without the time component counts as unread; the two tests below treat it
// likewise.
bool IsMsgStateRead(const WorldEntity& state) {
    return state.hasWorldMsgMgrMsgState() && state.worldMsgMgrMsgState().ReadTime > 0;
}
bool IsMsgStateReceived(const WorldEntity& state) {
    return state.hasWorldMsgMgrMsgState() && state.worldMsgMgrMsgState().RcvTime > 0;
}
bool IsMsgStateDeleted(const WorldEntity& state) {
    return state.hasWorldMsgMgrMsgState() && state.worldMsgMgrMsgState().DelTime > 0;
}

// A mail entity with this id ends the search even when it has no value yet; the id is then not
// tried as an open id. The mail pointer refers into the entity's component, so use the result
// before that component is replaced or removed.
MessageContent GetMessageForMsgState(WorldFacade& f, const WorldEntity& state,
                                     const ZR::GameOpera::ContOpenQueries& contOpens, const std::string& goHash) {
    MessageContent content;
    if (IsMsgStateDeleted(state)) return content;
    const std::string& id = state.worldMsgMgrMsgID().Value;
    if (const WorldEntity* mail = ContextsExtensions::GetEntityWithWorldMessageGUID(f.Context(), id)) {
        if (mail->hasWorldMessageValue()) content.mail = &mail->worldMessageValue();
        return content;
    }
    ZR::GameOpera::JsonObject::OpenID openID;
    try {
        openID = ZR::GameOpera::JsonObject::OpenID::ParseOpenID(id);
    } catch (const ZRException&) {
        // An id that is no open id, such as that of a mail whose entity is gone, gives empty
        // content instead of an error.
        return content;
    }
    // The document the caller listed the notice from, not the document of now: a notice still
    // listed from an earlier document would find no content in the current one.
    const auto contOpen = contOpens.GetContOpen(goHash, openID.Feature, openID.InstID);
    const auto* document = contOpens.Document(goHash.empty() ? contOpens.CurrentHash().value_or("") : goHash);
    if (contOpen && document != nullptr) content.notice = document->GetMsgCont(contOpen->cmTypeID);
    return content;
}

// A mail with valuables that was read but not received must stay. Empty content counts as having
// no valuables, so there a read time is enough.
bool IsMsgStateReadyToDelete(const WorldEntity& state, const MessageContent& content) {
    if (IsMsgStateDeleted(state)) return false;
    return content.HasMessageValu() ? IsMsgStateReceived(state) : IsMsgStateRead(state);
}

// The component is replaced as a whole, so each of these setters passes the two other times along;
// leaving one out would wipe it.
void SetMsgStateReadT(WorldEntity& state, double readT) {
    const auto& s = state.worldMsgMgrMsgState();
    state.ReplaceWorldMsgMgrMsgState(readT, s.RcvTime, s.DelTime);
}
void SetMsgStateRcvT(WorldEntity& state, double rcvT) {
    const auto& s = state.worldMsgMgrMsgState();
    state.ReplaceWorldMsgMgrMsgState(s.ReadTime, rcvT, s.DelTime);
}
void SetMsgStateDelT(WorldEntity& state, double delT) {
    const auto& s = state.worldMsgMgrMsgState();
    state.ReplaceWorldMsgMgrMsgState(s.ReadTime, s.RcvTime, delT);
}

}  // namespace World
