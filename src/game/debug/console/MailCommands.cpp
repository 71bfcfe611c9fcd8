// The console's mail commands: the mail box listed from the server, one mail read, received or
// deleted by its guid (a personal mail, "mailto1") or open id (a notice, "mailnoti"), and every
// mail that may go deleted. The times marked are the game time when the command runs.
#include <string>
#include <utility>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/debug/console/DebugConsole.h"
#include "game/protocol/Catalogue.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldMail.h"
#include "game/world/WorldTestCalls.h"

namespace Debug::Console {

namespace {

constexpr const char* kMailTo1 = "mailto1";
constexpr const char* kMailNoti = "mailnoti";

// Tests the hook before calling it; with no hook set, the mail requests carry an empty hash.
std::string GoHash() { return Env().goHashForNow ? Env().goHashForNow() : std::string(); }

// A refusal still carries the server's change lists; they are applied before the answer.
template <class E>
::World::ReplySteps<E> Answered(DebugConsole& host, ::World::WorldFacade& f, std::string what) {
    ::World::ReplySteps<E> steps;
    // The handlers hold a copy of the answer function, not the console, but the facade is held by
    // reference, so it must outlive the reply. The text is copied here because the success handler
    // below needs it too.
    steps.onNotOK = [say = host.Say(), &f, what](const auto& reply) {
        f.ApplyChanges(reply);
        say(what + ": refused (" + reply.fec + ")");
    };
    steps.onSuccess = [say = host.Say(), what](const auto&) { say(what + ": done"); };
    return steps;
}

}  // namespace

void DebugConsole::ListDropBox() {
    auto* f = World("list-dropbox");
    if (f == nullptr) return;
    auto steps = Answered<ZR::Endpoint::MessageListDropBox>(*this, *f, "list-dropbox");
    // Replaces only the success handler; the refusal handler from Answered stays. The number comes
    // from the mail entities in the context, not from the reply's own fields.
    steps.onSuccess = [say = Say(), f](const auto&) {
        int kept = 0;
        for (WorldEntity* mail : f->Context().GetGroup(WorldMatcher::WorldMessageGUID()).GetEntities()) {
            WorldEntity* state = ::World::GetMsgStateEntity(*f, mail->worldMessageGUID().Value);
            // A mail without a state entity counts as kept; only a state that says deleted takes
            // it off the count.
            if (state != nullptr && ::World::IsMsgStateDeleted(*state)) continue;
            ++kept;
        }
        say("list-dropbox: " + std::to_string(kept) + " mail(s)");
    };
    f->SendSeq<ZR::Endpoint::MessageListDropBox>(ZR::Proto::FuncParam{}, std::move(steps));
}

void DebugConsole::ReadMail(const std::string& msgType, const std::string& msgGUID) {
    auto* f = World("msg-read");
    if (f == nullptr) return;
    // The local read time is set before the call goes out. A mail with no state entity skips this
    // step, and the call is still sent. After a refusal, the change lists applied in Answered are
    // what correct the client's state.
    if (WorldEntity* state = ::World::GetMsgStateEntity(*f, msgGUID)) ::World::SetMsgStateReadT(*state, f->GameTime());
    ZR::Param::MsgRead prm;
    prm.msgType = msgType;
    prm.msgGUID = msgGUID;
    prm.goHashMTA = GoHash();
    f->SendSeq<ZR::Endpoint::MessageReadMsg>(prm, Answered<ZR::Endpoint::MessageReadMsg>(*this, *f, "read " + msgGUID));
}

// A notice is received with its own type: the server tells the two kinds apart by it.
void DebugConsole::ReceiveMail(const std::string& msgType, const std::string& msgGUID) {
    auto* f = World("msg-rcv");
    if (f == nullptr) return;
    // Personal mails go through the shared world call, which gets its own success and refusal
    // handlers here instead of those from Answered. The return below keeps the generic request
    // from being sent as well.
    if (msgType == kMailTo1) {
        ::World::CallMessageRcvMsgMailTo1(
            *f, msgGUID, GoHash(), [say = Say(), msgGUID](const auto&) { say("receive " + msgGUID + ": done"); },
            [say = Say(), msgGUID](const std::string& fec) { say("receive " + msgGUID + ": refused (" + fec + ")"); });
        return;
    }
    if (WorldEntity* state = ::World::GetMsgStateEntity(*f, msgGUID)) ::World::SetMsgStateRcvT(*state, f->GameTime());
    ZR::Param::MsgRcv prm;
    prm.msgType = msgType;
    prm.msgGUID = msgGUID;
    prm.goHashMTA = GoHash();
    f->SendSeq<ZR::Endpoint::MessageRcvMsg>(prm,
                                            Answered<ZR::Endpoint::MessageRcvMsg>(*this, *f, "receive " + msgGUID));
}

// A personal mail leaves the account at once; a notice only gets its delete time.
void DebugConsole::DeleteMail(const std::string& msgType, const std::string& msgGUID) {
    auto* f = World("msg-del");
    if (f == nullptr) return;
    if (WorldEntity* state = ::World::GetMsgStateEntity(*f, msgGUID)) ::World::SetMsgStateDelT(*state, f->GameTime());
    // Only the mail entity of a personal mail is flagged destroyed. A notice keeps its entity, and
    // ListDropBox leaves it out once its state counts as deleted.
    if (msgType == kMailTo1)
        if (WorldEntity* mail = ::World::GetMessageEntity(*f, msgGUID)) mail->isWorldDestroyed(true);
    ZR::Param::MsgDel prm;
    prm.msgType = msgType;
    prm.msgGUID = msgGUID;
    prm.goHashMTA = GoHash();
    f->SendSeq<ZR::Endpoint::MessageDelMsg>(prm, Answered<ZR::Endpoint::MessageDelMsg>(*this, *f, "delete " + msgGUID));
}

// These six fix the type string. ReceiveMail and DeleteMail compare it with kMailTo1 only, so any
// other string would take the notice path.
void DebugConsole::ReadMailTo1(std::string msgGUID) { ReadMail(kMailTo1, msgGUID); }
void DebugConsole::ReadMailNoti(std::string msgGUID) { ReadMail(kMailNoti, msgGUID); }
void DebugConsole::ReceiveMailTo1(std::string msgGUID) { ReceiveMail(kMailTo1, msgGUID); }
void DebugConsole::ReceiveMailNoti(std::string msgGUID) { ReceiveMail(kMailNoti, msgGUID); }
void DebugConsole::DeleteMailTo1(std::string msgGUID) { DeleteMail(kMailTo1, msgGUID); }
void DebugConsole::DeleteMailNoti(std::string msgGUID) { DeleteMail(kMailNoti, msgGUID); }

// Sent also with nothing to delete.
void DebugConsole::DeleteAllMail() {
    auto* f = World("msg-delall");
    if (f == nullptr) return;
    // Read once before the loop, so the whole batch shares one delete time and one hash.
    const double now = f->GameTime();
    const std::string hash = GoHash();
    ZR::Param::MsgDelAll prm;
    const auto states = f->Context().GetGroup(WorldMatcher::WorldMsgMgrMsgState()).GetEntities();
    // Walks its own copy of the pointers, so that setting delete times inside the loop can't
    // disturb the list being walked.
    for (WorldEntity* state : std::vector<WorldEntity*>(states.begin(), states.end())) {
        // With no ContOpens the state is judged against an empty content, and
        // IsMsgStateReadyToDelete alone decides from that.
        const auto content = f->ContOpens() != nullptr
                                 ? ::World::GetMessageForMsgState(*f, *state, *f->ContOpens(), hash)
                                 : ::World::MessageContent{};
        if (!::World::IsMsgStateReadyToDelete(*state, content)) continue;
        // The guid comes from the state, so no mail entity has to be looked up for it.
        prm.msgGUIDs.push_back(state->worldMsgMgrMsgID().Value);
        ::World::SetMsgStateDelT(*state, now);
    }
    // The request is passed without a move because its list size is read in the same call, and the
    // order in which arguments are evaluated is not fixed. Three guids give "msg-delall 3 mail(s):
    // done".
    f->SendSeq<ZR::Endpoint::MessageDelMsgs>(
        prm, Answered<ZR::Endpoint::MessageDelMsgs>(*this, *f,
                                                    "msg-delall " + std::to_string(prm.msgGUIDs.size()) + " mail(s)"));
}

// The new mails arrive through the reply's change lists.
void DebugConsole::SendRandomMails(std::int32_t count) {
    auto* f = World("msg-random");
    if (f == nullptr) return;
    ::World::CallTestSendRandomMails(*f, count, [say = Say(), count](const ZR::FuncResBase& reply) {
        // One callback serves both outcomes, so it has to test the reply itself. The number shown
        // is the one asked for, not one counted from the reply.
        say(reply.IsOK() ? "msg-random: " + std::to_string(count) + " mail(s) sent"
                         : "msg-random: refused (" + reply.fec + ")");
    });
}

}  // namespace Debug::Console
