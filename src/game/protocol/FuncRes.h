#pragma once
// The records every reply shares: the function level's base, the change list (WIChange), the
// grant results, and the instance records that the change list carries.
#include <cstdint>
#include <string>
#include <vector>

#include "game/protocol/BaseTypes.h"
#include "game/protocol/Json.h"
#include "game/protocol/ReplyLimits.h"

namespace ZR::Proto {

// Base of every request record (the envelope's empty function record); it has no fields and is
// written as an empty JSON object.
struct FuncParam {
    ZR_PROTO_RECORD_EMPTY(FuncParam)
};

// The function level of a reply: its result code.
struct L3FuncResBase {
    std::string fec;
    // Not on the wire: the reply answers a call sent again after an attempt lost on the way, so
    // a refusal may follow the call's own earlier application.
    bool answersResend = false;

    bool IsOK() const { return fec == "OK"; }

    ZR_PROTO_RECORD(L3FuncResBase, fec)
};

}  // namespace ZR::Proto

namespace ZR::Res {

using ZR::Proto::ValuList;
using ZR::Proto::ValuObj;
using ZR::Proto::ValuPtr;

struct Unit {
    struct Meta {
        std::string typeID;
        std::string guid;
        ZR_PROTO_RECORD(Meta, typeID, guid)
    };
    struct Growth {
        int32_t level = 0;
        int32_t upperPsvLv = 0;
        ZR_PROTO_RECORD(Growth, level, upperPsvLv)
    };
    struct Gears {
        std::string GA;
        std::string GB;
        std::string GC;
        ZR_PROTO_RECORD(Gears, GA, GB, GC)
    };
    struct Hashtag {
        int32_t point = 0;
        std::vector<std::string> activeIDs;
        ZR_PROTO_RECORD(Hashtag, point, activeIDs)
    };
    struct Conf {
        bool locked = false;
        bool newAdded = false;
        ZR_PROTO_RECORD(Conf, locked, newAdded)
    };

    Meta meta;
    Growth growth;
    Gears gears;
    Hashtag hashtag;
    Conf conf;
    double createDate = 0;

    // A unit record names a game-data unit.
    bool IsValid() const { return !meta.typeID.empty(); }

    ZR_PROTO_RECORD(Unit, meta, growth, gears, hashtag, conf, createDate)
};

struct Gear {
    std::string typeID;
    std::string guid;
    int32_t upgrade = 0;
    int32_t point = 0;
    std::string unitGuid;
    std::string mcItemID;
    ZR_PROTO_RECORD(Gear, typeID, guid, upgrade, point, unitGuid, mcItemID)
};

struct Relic {
    struct Conf {
        bool locked = false;
        bool newAdded = false;
        ZR_PROTO_RECORD(Conf, locked, newAdded)
    };

    std::string guid;
    std::string typeID;
    std::string prefID;
    std::vector<std::string> effectIDs;
    int32_t level = 0;
    std::string mcItemID;
    double createDate = 0;
    Conf conf;
    ZR_PROTO_RECORD(Relic, guid, typeID, prefID, effectIDs, level, mcItemID, createDate, conf)
};

struct Message {
    struct From {
        std::string icon;
        std::string type;
        std::string id;
        ZR_PROTO_RECORD(From, icon, type, id)
    };
    struct To {
        std::string rcvGameUserID;
        ZR_PROTO_RECORD(To, rcvGameUserID)
    };
    struct Cont {
        ValuList valuables;
        std::string title;
        std::vector<std::string> titleArgs;
        std::string body;
        std::vector<std::string> bodyArgs;
        ZR_PROTO_RECORD(Cont, valuables, title, titleArgs, body, bodyArgs)
    };

    std::string guid;
    std::string type;
    From from;
    To to;
    Cont cont;
    double startT = 0;
    double expireT = 0;
    bool noRcvAll = false;
    ZR_PROTO_RECORD(Message, guid, type, from, to, cont, startT, expireT, noRcvAll)
};

struct MsgState {
    std::string msgID;
    double readT = 0;
    double rcvT = 0;
    double delT = 0;
    ZR_PROTO_RECORD(MsgState, msgID, readT, rcvT, delT)
};

// Section "shop" of the login reply, with the shop records that the change list carries.
struct Shop {
    struct Display {
        std::string id;
        std::string openID;
        int32_t stepIdx = 0;
        int32_t loopCount = 0;
        ZR_PROTO_RECORD(Display, id, openID, stepIdx, loopCount)
    };
    struct ShopPrd {
        std::string id;
        int32_t buyCount = 0;
        ZR_PROTO_RECORD(ShopPrd, id, buyCount)
    };
    struct Subscr {
        std::string id;
        double activeDayTime = 0;
        int32_t activeDayCount = 0;
        int32_t lastClaimDay = 0;
        ZR_PROTO_RECORD(Subscr, id, activeDayTime, activeDayCount, lastClaimDay)
    };
    struct Pass {
        int32_t index = 0;
        std::string openID;
        bool purchased = false;
        std::vector<int32_t> freeRewards;
        std::vector<int32_t> paidRewards;
        ZR_PROTO_RECORD(Pass, index, openID, purchased, freeRewards, paidRewards)
    };
    struct CRM {
        std::string crmID;
        double startDate = 0;
        bool purchased = false;

        bool IsValid() const { return !crmID.empty(); }

        ZR_PROTO_RECORD(CRM, crmID, startDate, purchased)
    };

    std::vector<Display> displays;
    std::vector<ShopPrd> shopPrds;
    std::vector<Subscr> subscrs;
    std::vector<Pass> passes;
    std::vector<CRM> crms;
    ZR_PROTO_RECORD(Shop, displays, shopPrds, subscrs, passes, crms)
};

// Section "contopen": content-opening instances, quest points and pass missions.
struct ContOpen {
    struct COInst {
        struct InstVal {
            std::string key;
            int32_t val = 0;
            ZR_PROTO_RECORD(InstVal, key, val)
        };
        std::string openID;
        int32_t playCount = 0;
        std::vector<InstVal> instVals;
        ZR_PROTO_RECORD(COInst, openID, playCount, instVals)
    };
    struct QuestPoint {
        std::string tab;
        std::string openID;
        int32_t point = 0;
        std::vector<int32_t> pointRcvds;
        int32_t maxRewPt = 0;
        ZR_PROTO_RECORD(QuestPoint, tab, openID, point, pointRcvds, maxRewPt)
    };
    struct ShopPassReq {
        int32_t passIndex = 0;
        std::string openID;
        int32_t misVal = 0;
        ZR_PROTO_RECORD(ShopPassReq, passIndex, openID, misVal)
    };

    std::vector<COInst> arrInsts;
    std::vector<QuestPoint> questPoints;
    std::vector<ShopPassReq> shopPassReqs;
    ZR_PROTO_RECORD(ContOpen, arrInsts, questPoints, shopPassReqs)
};

// Section "badge": alert badges and the "new" marks of stored gear and relics.
struct Badge {
    struct Alert {
        std::string id;
        bool on = false;
        ZR_PROTO_RECORD(Alert, id, on)
    };

    std::vector<Alert> arrAlerts;
    std::vector<Alert> arrNewCGs;
    std::vector<Alert> arrNewCRs;
    ZR_PROTO_RECORD(Badge, arrAlerts, arrNewCGs, arrNewCRs)
};

// One change of the player's account; only the fields its area needs are filled.
struct WIChange {
    struct Crn {
        int64_t now = 0;
        int64_t added = 0;
        int64_t spent = 0;
        ZR_PROTO_RECORD(Crn, now, added, spent)
    };
    struct DeltaCrn {
        Crn crn;
        int64_t delta = 0;
        ZR_PROTO_RECORD(DeltaCrn, crn, delta)
    };
    struct Item {
        int32_t now = 0;
        int32_t added = 0;
        int32_t spent = 0;
        double lastAddDate = 0;
        bool newAdded = false;
        ZR_PROTO_RECORD(Item, now, added, spent, lastAddDate, newAdded)
    };
    struct DeltaItem {
        Item item;
        int32_t delta = 0;
        ZR_PROTO_RECORD(DeltaItem, item, delta)
    };
    struct DeltaColdGear {
        std::string cgID;
        int32_t delta = 0;
        ZR_PROTO_RECORD(DeltaColdGear, cgID, delta)
    };
    struct DeltaColdRelic {
        std::string crID;
        int32_t delta = 0;
        ZR_PROTO_RECORD(DeltaColdRelic, crID, delta)
    };
    struct ValVIP {
        int32_t oldLv = 0;
        int32_t newLv = 0;
        int32_t oldPt = 0;
        int32_t newPt = 0;
        ZR_PROTO_RECORD(ValVIP, oldLv, newLv, oldPt, newPt)
    };
    struct LogData {
        std::string rsn;
        std::string add_rsn;
        ZR_PROTO_RECORD(LogData, rsn, add_rsn)
    };

    std::vector<std::string> keys;
    DeltaCrn deltaCrn;
    DeltaItem deltaItem;
    DeltaColdGear deltaColdGear;
    DeltaColdRelic deltaColdRelic;
    ValVIP valVip;
    Unit valUnit;
    Gear valGear;
    Relic valRelic;
    ValuPtr valValu;
    MsgState valMsgSt;
    Message valMsg;
    Shop::Subscr valShopSubscr;
    Shop::Pass valShopPass;
    Shop::ShopPrd valShopPrd;
    ContOpen::ShopPassReq valCOSPR;
    int64_t valInt = 0;  // read through ValInt32 / ValInt64
    double valFloat = 0;
    std::string valString;
    Badge::Alert valBadgeAlert;
    LogData logData;
    bool skipLog = false;

    // The keys joined with "," ("unit,add"); empty without keys.
    std::string StrKeys() const;
    // The low 32 bits of valInt as a two's-complement number (a plain truncation).
    int32_t ValInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(valInt))); }
    int64_t ValInt64() const { return valInt; }

    ZR_PROTO_RECORD(WIChange, keys, deltaCrn, deltaItem, deltaColdGear, deltaColdRelic, valVip, valUnit,
              valGear, valRelic, valValu, valMsgSt, valMsg, valShopSubscr, valShopPass, valShopPrd,
              valCOSPR, valInt, valFloat, valString, valBadgeAlert, logData, skipLog)
};

}  // namespace ZR::Res

namespace ZR {

// Base of every reply record: the result code and the account changes of the call.
struct FuncResBase : Proto::L3FuncResBase {
    std::vector<Res::WIChange> wiChanges;
    std::vector<Res::WIChange> preWICs;

    // Every reply's lists against the caps of ReplyLimits.h, before any entry is read.
    static void ZrCheckBeforeRead(const JsonLayer::Value& in) { Proto::CheckReplyLists(in); }

    ZR_PROTO_RECORD_DERIVED(FuncResBase, Proto::L3FuncResBase, wiChanges, preWICs)
};

}  // namespace ZR

namespace ZR::Res {

// One granted valuable and what the grant produced.
struct AddValuBase {
    struct AddedRes {
        struct Mail {
            static constexpr const char* TypeSlotFull = "slotFull";
            static constexpr const char* TypeVipReward = "vipReward";
            std::string type;
            ZR_PROTO_RECORD(Mail, type)
        };
        std::string relicGuid;
        std::string unitGuid;
        bool mailSent = false;
        Mail mail;
        ValuPtr replacedValuObj;
        ZR_PROTO_RECORD(AddedRes, relicGuid, unitGuid, mailSent, mail, replacedValuObj)
    };

    ValuPtr valuObj;
    AddedRes addedRes;
    WIChange::LogData logData;

    // The replacement when the grant was replaced by a valid valuable, else the valuable.
    const ValuPtr& FinalValuObj() const;
    bool IsMailSent(Proto::ValuCategory category) const;
    bool IsMailSent(const std::string& type) const;
    bool IsMailSent(Proto::ValuCategory category, const std::string& type) const;
    // The valuable's text ("" without one), with "(RELIC_<guid>)" or "(UNIT_<guid>)" when the
    // grant made one.
    std::string ToString() const;

    ZR_PROTO_RECORD(AddValuBase, valuObj, addedRes, logData)
};

struct AddValuResultByGacha : AddValuBase {
    ZR_PROTO_RECORD_DERIVED_EMPTY(AddValuResultByGacha, AddValuBase)
};

struct AddValuResult : AddValuBase {
    std::vector<AddValuResultByGacha> addedValusByGacha;

    // A result that stands for a gacha draw carries no valuable of its own.
    bool FromGacha() const { return !Proto::IsValidValu(valuObj); }

    ZR_PROTO_RECORD_DERIVED(AddValuResult, AddValuBase, addedValusByGacha)
};

struct FuncResWithAddValuRes : FuncResBase {
    std::vector<AddValuResult> addValuResults;
    ZR_PROTO_RECORD_DERIVED(FuncResWithAddValuRes, FuncResBase, addValuResults)
};

// Mailbox tests over a list of grant results; false for an empty list.
struct AddValuExtension {
    template <class T>
    static bool HasMailSent(const std::vector<T>& list, Proto::ValuCategory category) {
        for (const auto& r : list)
            if (r.IsMailSent(category)) return true;
        return false;
    }
    template <class T>
    static bool HasMailSent(const std::vector<T>& list, const std::string& type) {
        for (const auto& r : list)
            if (r.IsMailSent(type)) return true;
        return false;
    }
    template <class T>
    static bool HasMailSent(const std::vector<T>& list, Proto::ValuCategory category,
                            const std::string& type) {
        for (const auto& r : list)
            if (r.IsMailSent(category, type)) return true;
        return false;
    }
};

}  // namespace ZR::Res

namespace ZR::Proto {

// The typed function result of a parsed reply: its "funcRes" object read as T, straight from the
// parsed document. A reply that is no object, or whose funcRes does not fit T, fails with
// JsonReadError.
template <class T>
T ReadFuncRes(const Value& reply) {
    T record{};
    if (reply.GetKind() != ZR::JsonLayer::Kind::Object) {
        throw JsonReadError("", "expected a reply object, got " + JsonKindName(reply));
    }
    ReadField(reply, "funcRes", record);
    return record;
}

// The same from a whole reply text.
template <class T>
T ReadFuncRes(const std::string& replyText) {
    const ZR::JsonLayer::Document document = ParseDocument(replyText);
    return ReadFuncRes<T>(document.Root());
}

}  // namespace ZR::Proto
