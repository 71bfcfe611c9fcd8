/*
 * Holds the social and mail data of the protocol as plain records that are filled from the
 * server's JSON. Each record names its fields in a macro beside them, and that list is what the
 * JSON layer works from, so a new member has to be added there too. Replies build on FuncResBase,
 * which carries the outcome, and embed the shared records such as Friend, PlayerInfo and FrReco by
 * value. The little logic here interprets stored values: which party of a friendship is the other
 * one, whether a state number is defined, and whether a day's point total still applies.
 */
#pragma once
// Other players and the player's relations to them: public player information, friendships,
// recommendations, mail receipt, rankings, snapshots of the test tools and alert badges.
#include <cstdint>
#include <string>
#include <vector>

#include "game/protocol/FuncRes.h"

namespace ZR::Res {

struct GlobalBuff {
    std::string category;
    Relic relic;
    ZR_PROTO_RECORD(GlobalBuff, category, relic)
};

struct PlayerInfo {
    std::string playerGUID;
    std::string accountGUID;
    std::string accountID;
    std::string serverID;
    std::string plGaUID;
    std::string nickname;
    std::string portrait;
    int32_t heroLevel = 0;
    double lastLogin = 0;
    int32_t fieldZone = 0;
    int32_t highPower = 0;
    std::string greeting;
    std::string langCode;
    std::vector<GlobalBuff> globalBuffs;
    ZR_PROTO_RECORD(PlayerInfo, playerGUID, accountGUID, accountID, serverID, plGaUID, nickname, portrait,
              heroLevel, lastLogin, fieldZone, highPower, greeting, langCode, globalBuffs)
};

// One friendship between party 1 and party 2.
struct Friend {
    // The suffixes 1 and 2 of the fields below refer to these two ids. Find out which side a
    // player is on before picking a day field: when plGaUID2 is the player's own id,
    // pointDaySentBy2 is the player's own entry.
    std::string plGaUID1;
    std::string plGaUID2;
    // Kept as the raw integer, so a number without a defined state can still be stored; ConnState
    // turns such a number into NULL_VAL.
    int32_t connState = 0;  // read through ConnState
    int32_t pointDaySentBy1 = 0;
    int32_t pointDaySentBy2 = 0;
    int32_t pointDayRcvdBy1 = 0;
    int32_t pointDayRcvdBy2 = 0;

    // The two ids joined with "_", the ordinally smaller one first.
    static std::string MakeUIDKey(const std::string& uid1, const std::string& uid2);
    // Joins the ids in stored order without sorting, so it equals MakeUIDKey only when plGaUID1 is
    // the ordinally smaller id. With ids "b" and "a" stored in that order this gives "b_a", while
    // MakeUIDKey gives "a_b".
    std::string UIDKey() const { return plGaUID1 + "_" + plGaUID2; }
    // Expects the id of one of the two parties. For the pair A and B, passing A gives B and
    // passing B gives A; an id that is neither also gives plGaUID1, without any sign of the
    // mismatch.
    std::string GetOtherGaUID(const std::string& myPlGaUID) const {
        return plGaUID1 == myPlGaUID ? plGaUID2 : plGaUID1;
    }
    // The stored state when it is a defined one, else NULL_VAL.
    Proto::FriendConnState ConnState() const;

    ZR_PROTO_RECORD(Friend, plGaUID1, plGaUID2, connState, pointDaySentBy1, pointDaySentBy2, pointDayRcvdBy1,
              pointDayRcvdBy2)
};

struct FrReco {
    int32_t listDay = 0;
    std::vector<std::string> plGaUIDs;
    ZR_PROTO_RECORD(FrReco, listDay, plGaUIDs)
};

struct Social {
    struct FrPoint {
        // The amount means something only together with its day, so read it through ReceivedOn.
        // With rcvDay 100 and rcvAmt 30, ReceivedOn(100) is 30 and ReceivedOn(101) is 0, though
        // rcvAmt itself still holds 30.
        int32_t rcvDay = 0;
        int32_t rcvAmt = 0;

        // Friend points received on that day: rcvAmt only when rcvDay is that day.
        int32_t ReceivedOn(int32_t dayNumber) const { return rcvDay == dayNumber ? rcvAmt : 0; }

        ZR_PROTO_RECORD(FrPoint, rcvDay, rcvAmt)
    };
    FrPoint frPoint;
    ZR_PROTO_RECORD(Social, frPoint)
};

struct FriendQueryFriends : FuncResBase {
    FrReco frReco;
    std::vector<Friend> friends;
    ZR_PROTO_RECORD_DERIVED(FriendQueryFriends, FuncResBase, frReco, friends)
};

// Common shape of the replies that concern a single friendship. ReplyAs matches the exact type
// given to ShareReply, so a reply shared as FriendSendFrReq comes back empty when asked for as
// FriendActionBase.
struct FriendActionBase : FuncResBase {
    Friend friend_;
    // The JSON key is "friend", a C++ keyword: listed by hand.
    template <class ZrDerived>
    static void ZrCollectFields(::ZR::JsonLayer::FieldMap<ZrDerived>& zrFieldMap) {
        // The base's fields are collected into the same map, which is typed on the derived record;
        // without this call the outcome fields of FuncResBase would be missing from it.
        FuncResBase::ZrCollectFields<ZrDerived>(zrFieldMap);
        zrFieldMap.template Add<&FriendActionBase::friend_>("friend");
    }
    ZR_JSON_DECLARE(FriendActionBase)
    ZR_PROTO_RECORD_COMMON_(FriendActionBase)
};

// Adds no field, but stays a type of its own, so that a typed callback or ReplyAs can tell it from
// the other friend actions.
struct FriendSendFrReq : FriendActionBase {
    ZR_PROTO_RECORD_DERIVED_EMPTY(FriendSendFrReq, FriendActionBase)
};
struct FriendAcceptFrReq : FriendActionBase {
    ZR_PROTO_RECORD_DERIVED_EMPTY(FriendAcceptFrReq, FriendActionBase)
};
struct FriendCancelFrReq : FriendActionBase {
    ZR_PROTO_RECORD_DERIVED_EMPTY(FriendCancelFrReq, FriendActionBase)
};
struct FriendRejectFrReq : FriendActionBase {
    ZR_PROTO_RECORD_DERIVED_EMPTY(FriendRejectFrReq, FriendActionBase)
};
struct FriendUnfriend : FriendActionBase {
    ZR_PROTO_RECORD_DERIVED_EMPTY(FriendUnfriend, FriendActionBase)
};
struct FriendSendFrPoint : FriendActionBase {
    ZR_PROTO_RECORD_DERIVED_EMPTY(FriendSendFrPoint, FriendActionBase)
};

struct FriendReceiveFrPoint : FriendActionBase {
    // Declared here because the base is FriendActionBase, not FuncResWithAddValuRes; code written
    // against the latter does not accept this reply.
    std::vector<AddValuResult> addValuResults;
    Social::FrPoint frPoint;
    ZR_PROTO_RECORD_DERIVED(FriendReceiveFrPoint, FriendActionBase, addValuResults, frPoint)
};

struct FriendRefreshFrRecoV2 : FuncResBase {
    FrReco frReco;
    ZR_PROTO_RECORD_DERIVED(FriendRefreshFrRecoV2, FuncResBase, frReco)
};

struct FriendSendRcvAllFrPoints : FuncResWithAddValuRes {
    std::vector<Friend> friends;
    Social::FrPoint frPoint;
    int32_t pointAdded = 0;
    ZR_PROTO_RECORD_DERIVED(FriendSendRcvAllFrPoints, FuncResWithAddValuRes, friends, frPoint, pointAdded)
};

struct FriendAcceptAllFrReqs : FuncResBase {
    // An empty list alone does not prove that there was nothing to accept: Call can also deliver
    // the record in its empty form with fec set to UnreadableReply, so look at the code first.
    std::vector<Friend> friends;
    ZR_PROTO_RECORD_DERIVED(FriendAcceptAllFrReqs, FuncResBase, friends)
};

struct FriendRejectAllFrReqs : FuncResBase {
    std::vector<Friend> friends;
    ZR_PROTO_RECORD_DERIVED(FriendRejectAllFrReqs, FuncResBase, friends)
};

struct FriendSearch : FuncResWithAddValuRes {
    std::vector<PlayerInfo> plInfos;
    ZR_PROTO_RECORD_DERIVED(FriendSearch, FuncResWithAddValuRes, plInfos)
};

struct SocialGetPlayerINfos : FuncResBase {
    std::vector<PlayerInfo> plInfos;
    ZR_PROTO_RECORD_DERIVED(SocialGetPlayerINfos, FuncResBase, plInfos)
};

// Mail.

struct MsgMgr {
    std::vector<MsgState> arrMsgStates;
    ZR_PROTO_RECORD(MsgMgr, arrMsgStates)
};

struct MsgRcv : FuncResBase {
    std::vector<AddValuResult> addValuResults;
    int32_t inAppMailCount = 0;
    ZR_PROTO_RECORD_DERIVED(MsgRcv, FuncResBase, addValuResults, inAppMailCount)
};

// Exists beside its command, whose reply is read as a plain FuncResBase.
struct MsgRead : FuncResBase {
    ZR_PROTO_RECORD_DERIVED_EMPTY(MsgRead, FuncResBase)
};

struct MsgRcvAllMailTo1 : FuncResBase {
    std::vector<std::string> rcvdMsgs;
    std::vector<AddValuResult> addValuResults;
    ZR_PROTO_RECORD_DERIVED(MsgRcvAllMailTo1, FuncResBase, rcvdMsgs, addValuResults)
};

// Rankings and snapshots.

struct RankQueryRank : FuncResBase {
    struct Rank {
        std::string plGaUID;
        // 64 bits wide, so a score above 2147483647 keeps its value; do not narrow it to the
        // int32_t used for rank.
        int64_t score = 0;
        int32_t rank = 0;

        // "Rank <rank>: <plGaUID> - <score>"
        std::string ToString() const;

        ZR_PROTO_RECORD(Rank, plGaUID, score, rank)
    };
    std::vector<Rank> ranks;
    ZR_PROTO_RECORD_DERIVED(RankQueryRank, FuncResBase, ranks)
};

struct SnapshotListSnapshot : FuncResBase {
    struct CliInfo {
        std::string name;
        double createDate = 0;
        ZR_PROTO_RECORD(CliInfo, name, createDate)
    };
    std::vector<CliInfo> snapshots;
    ZR_PROTO_RECORD_DERIVED(SnapshotListSnapshot, FuncResBase, snapshots)
};

struct SnapshotListUnitSnap : FuncResBase {
    // Has the same fields as SnapshotListSnapshot::CliInfo but is a separate type, so the two
    // lists cannot be assigned to each other.
    struct CliInfo {
        std::string name;
        double createDate = 0;
        ZR_PROTO_RECORD(CliInfo, name, createDate)
    };
    std::vector<CliInfo> unitSnaps;
    ZR_PROTO_RECORD_DERIVED(SnapshotListUnitSnap, FuncResBase, unitSnaps)
};

}  // namespace ZR::Res
