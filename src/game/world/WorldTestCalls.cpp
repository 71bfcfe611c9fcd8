/*
 * Sends the test calls to the server, with the arguments passed on as given. Each call fills a
 * parameter object and pairs it with one of three reply policies, which decide whether the change
 * lists in the reply reach the account state. The policies give the caller's single callback both
 * the OK and the other replies, so the callback has to read the reply's code itself to tell them
 * apart.
 */
#include "game/world/WorldTestCalls.h"

#include <utility>

#include "game/protocol/Catalogue.h"
#include "game/world/WorldFacade.h"

namespace World {

namespace {

// An "OK" reply's change lists applied, then the reply told; any other reply only told.
template <class E>
ReplySteps<E> AppliedOnOK(TestCallReply<typename E::Reply> onReply) {
    // The default of applyChanges is kept, which leaves applying an OK reply's changes to the send
    // path. The not-OK branch adds no applying of its own.
    ReplySteps<E> steps;
    steps.onSuccess = onReply;
    steps.onNotOK = onReply;
    return steps;
}

// The change lists applied whatever the code, then the reply told.
template <class E>
ReplySteps<E> AppliedAlways(WorldFacade& f, TestCallReply<typename E::Reply> onReply) {
    ReplySteps<E> steps;
    steps.onSuccess = onReply;
    // The send path applies changes for OK replies, so this branch does it by hand for the rest.
    // Applying comes before telling, so the callback sees the updated state. The facade is held by
    // reference and must outlive the pending call.
    steps.onNotOK = [&f, onReply](const typename E::Reply& reply) {
        f.ApplyChanges(reply);
        // The callback may be empty; the changes are applied all the same.
        if (onReply) onReply(reply);
    };
    return steps;
}

// Nothing applied: the reply is only told.
template <class E>
ReplySteps<E> ReadOnly(TestCallReply<typename E::Reply> onReply) {
    ReplySteps<E> steps;
    // Without this switch an OK reply would have its change lists applied as in the other two
    // policies.
    steps.applyChanges = false;
    steps.onSuccess = onReply;
    steps.onNotOK = onReply;
    return steps;
}

}  // namespace

void CallTestAddValuable(WorldFacade& f, const std::string& valuTxt, std::int32_t repeat,
                         TestCallReply<ZR::Res::FuncResWithAddValuRes> onReply) {
    ZR::Param::PlayerTestAddValuable prm;
    prm.valuTxt = valuTxt;
    prm.repeat = repeat;
    f.SendSeq<ZR::Endpoint::PlayerTestAddValuable>(
        prm, AppliedOnOK<ZR::Endpoint::PlayerTestAddValuable>(std::move(onReply)));
}

void CallTestSpendValuable(WorldFacade& f, const std::string& valuTxt, TestCallReply<ZR::FuncResBase> onReply) {
    ZR::Param::PlayerTestSpendValuable prm;
    prm.valuTxt = valuTxt;
    f.SendSeq<ZR::Endpoint::PlayerTestSpendValuable>(
        prm, AppliedOnOK<ZR::Endpoint::PlayerTestSpendValuable>(std::move(onReply)));
}

void CallTestAddAllUnits(WorldFacade& f, bool missingOnly, bool grownUp, TestCallReply<ZR::FuncResBase> onReply) {
    ZR::Param::PlayerTestAddAllUnits prm;
    prm.missingOnly = missingOnly;
    prm.grownUp = grownUp;
    f.SendSeq<ZR::Endpoint::PlayerTestAddAllUnits>(
        prm, AppliedOnOK<ZR::Endpoint::PlayerTestAddAllUnits>(std::move(onReply)));
}

void CallGetWorldStateI(WorldFacade& f, const std::string& wsKey,
                        TestCallReply<ZR::Res::PlayerGetWorldStateI> onReply) {
    ZR::Param::PlayerGetWorldStateI prm;
    prm.wsKey = wsKey;
    f.SendSeq<ZR::Endpoint::PlayerGetWorldStateI>(prm,
                                                  ReadOnly<ZR::Endpoint::PlayerGetWorldStateI>(std::move(onReply)));
}

void CallTestSetNickname(WorldFacade& f, const std::string& nickname, TestCallReply<ZR::FuncResBase> onReply) {
    ZR::Param::PlayerTestSetNickname prm;
    prm.nickname = nickname;
    f.SendSeq<ZR::Endpoint::PlayerTestSetNickname>(
        prm, AppliedOnOK<ZR::Endpoint::PlayerTestSetNickname>(std::move(onReply)));
}

// Uses the policy that applies changes whatever the code, so account state can move even when the
// callback is told of a reply that is not OK. The random-mail call below does the same.
void CallClibotForceHeroLevel(WorldFacade& f, std::int32_t heroLevel, TestCallReply<ZR::FuncResBase> onReply) {
    ZR::Param::HeroClibotForceHeroLevel prm;
    prm.heroLevel = heroLevel;
    f.SendSeq<ZR::Endpoint::HeroClibotForceHeroLevel>(
        prm, AppliedAlways<ZR::Endpoint::HeroClibotForceHeroLevel>(f, std::move(onReply)));
}

void CallTestSendRandomMails(WorldFacade& f, std::int32_t count, TestCallReply<ZR::FuncResBase> onReply) {
    ZR::Param::MsgRandom prm;
    prm.count = count;
    f.SendSeq<ZR::Endpoint::MessageTestSendRandomMails>(
        prm, AppliedAlways<ZR::Endpoint::MessageTestSendRandomMails>(f, std::move(onReply)));
}

// Loading takes the change lists of an OK reply into the account state, so the local units follow
// the snapshot as far as the reply lists them.
void CallLoadUnitSnap(WorldFacade& f, const std::string& ssname, TestCallReply<ZR::FuncResBase> onReply) {
    ZR::Param::SnapshotLoadUnitSnap prm;
    prm.ssname = ssname;
    f.SendSeq<ZR::Endpoint::SnapshotLoadUnitSnap>(prm,
                                                  AppliedOnOK<ZR::Endpoint::SnapshotLoadUnitSnap>(std::move(onReply)));
}

// ReadOnly describes the local side: the request asks the server to delete the named snapshot,
// while the account state here stays untouched whatever the reply holds.
void CallDeleteUnitSnap(WorldFacade& f, const std::string& ssname, TestCallReply<ZR::FuncResBase> onReply) {
    ZR::Param::SnapshotDeleteUnitSnap prm;
    prm.ssname = ssname;
    f.SendSeq<ZR::Endpoint::SnapshotDeleteUnitSnap>(prm,
                                                    ReadOnly<ZR::Endpoint::SnapshotDeleteUnitSnap>(std::move(onReply)));
}

}  // namespace World
