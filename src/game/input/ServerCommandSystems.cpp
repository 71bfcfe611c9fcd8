/*
 * Turns one-frame commands into sequenced server calls, with one system per kind of command. A
 * system gets the World facade, copies the values it needs out of the command entity and sends the
 * call with callbacks for the reply. Where a local change can be undone, the system remembers the
 * old value first, and its refusal callback checks that its own change is still in place before
 * putting the old value back. Replies meant for the screens go through CreateServerResp under the
 * endpoint's command name. The anonymous helpers serve these steps with row lookup, reply sharing
 * and party undo.
 */
#include "game/input/ServerCommandSystems.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "contexts/BattleManagerContext.h"
#include "contexts/InputMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/input/InputGameLogs.h"
#include "game/protocol/SharedReply.h"
#include "game/root/Contexts.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldMail.h"
#include "game/world/WorldQuests.h"
#include "game/world/WorldRewardLogs.h"
#include "game/world/WorldUnlocks.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace ZRInput {

using GameData::JsonObject::Asmt;
using GameEnums::AsmtState;
using GameEnums::AsmtType;
using GameEnums::PartyType;
namespace Endpoint = ZR::Endpoint;

namespace {

// Gives null both when the facade has no game data and when the ID has no row, so callers need one
// test for the two cases. The achievement claim also relies on that null to learn that a group has
// no further step.
const Asmt* AsmtRow(World::WorldFacade& f, const std::string& id) {
    const auto* gameData = f.GameData();
    return gameData ? gameData->Get<Asmt>(std::string_view(id)) : nullptr;
}

// Hides the reply's concrete type behind the base pointer that the response takes. Code that still
// has to set fields of the concrete type calls ShareReply itself, as ShopBuyPrdCrnSystem does.
template <class Reply>
std::shared_ptr<ZR::FuncResBase> Share(const Reply& reply) {
    return ZR::ShareReply(reply);
}

// A party's slot list before a local change, so that a refusal can put it back.
struct PartyBefore {
    // The party is kept by ID and looked up again in Restore, so no entity pointer has to stay
    // valid while the reply is awaited.
    std::string partyID;
    std::vector<int32_t> before;
    // What the command wrote; Restore compares it with the slots it finds later.
    std::vector<int32_t> after;
    bool initState = false;
    // Tells a party without an init state from one whose state was false. The value in initState
    // counts only when this is true.
    bool hadInitState = false;
    bool defaultModified = false;
};

// Must be called before the party is changed, since it reads the old slots and both flags from the
// live entity. A party without a slot component is remembered as an empty list.
PartyBefore Remember(WorldEntity& party, std::vector<int32_t> after) {
    PartyBefore p;
    p.partyID = party.worldPartyID().Value;
    p.before = party.hasWorldPartyUnitEids() ? party.worldPartyUnitEids().Value : std::vector<int32_t>{};
    p.after = std::move(after);
    p.hadInitState = party.hasWorldPartyInitState();
    p.initState = p.hadInitState && party.worldPartyInitState().Value;
    p.defaultModified = party.isWorldPartyDefaultModified();
    return p;
}

// Puts the party back as it was when its slots are still what the refused change made them
// (a later change of the same party stays). True when it was put back.
bool Restore(World::WorldFacade& f, const InputPorts& ports, const PartyBefore& p) {
    WorldEntity* party = f.WI().GetUserParty(p.partyID);
    // The whole list is compared, order included. If the change turned {1, 2} into {1, 3} and the
    // slots are now {4, 3}, the lists differ and nothing is touched, so the newer change survives.
    if (party == nullptr || !party->hasWorldPartyUnitEids() || party->worldPartyUnitEids().Value != p.after) return false;
    f.WI().UpdatePartyUnitEids(*party, p.before);
    if (p.hadInitState) party->ReplaceWorldPartyInitState(p.initState);
    party->isWorldPartyDefaultModified(p.defaultModified);
    // A change of the Default party restarts the idle battle, so undoing one has to restart it
    // again.
    if (p.partyID == ZR::EnumToString(PartyType::Default) && ports.restartIdleBattle) ports.restartIdleBattle();
    return true;
}

}  // namespace

// ----- achievements and quests ----------------------------------------------------------

AchieveFinishSystem::AchieveFinishSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputAchieveFinish(),
                    &InputEntity::hasZRInputAchieveFinish) {}

// Moves the group on to its next step before the call is sent, and the refusal handler moves it
// back. After that local change the group is no longer done, so a second command for the same
// group in the same frame ends the loop.
void AchieveFinishSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    // Reply handlers may outlive this system: they keep the root and the ports, not the system.
    Contexts* const ctx = &_contexts;
    const std::shared_ptr<const InputPorts> ports = _ports;
    World::WorldFacade* f = Facade("AchieveFinish");
    // Without a facade nothing is handled in this frame, and the commands are not kept for a later
    // one.
    if (f == nullptr) return;
    for (InputEntity* e : entities) {
        const std::string groupID = e->zRInputAchieveFinish().groupID;
        WorldEntity* group = World::GetAchieveCompleteEntity(*f, groupID);
        const int32_t n = group->worldAchieveLastRewardNo().Value;
        // With n = 2 and a group "g", the step claimed is "g_3", and the row "g_4" is looked up
        // further down to see whether the group goes on.
        const std::string stepID = fmt::format("{}_{}", groupID, n + 1);
        const Asmt* row = AsmtRow(*f, stepID);
        // Checked before the group's number or state is written, so a command that stops here
        // changes neither. Calls already sent for earlier commands of the loop still stand.
        if (row == nullptr || !group->hasWorldAchieveAsmtState() ||
            group->worldAchieveAsmtState().AsmtState != AsmtState::done) {
            return;
        }
        // This is a copy, because the state is replaced just below and the refusal handler needs
        // the old state together with both of its counts.
        const auto before = group->worldAchieveAsmtState();
        group->ReplaceWorldAchieveLastRewardNo(n + 1);
        const bool hasNext = AsmtRow(*f, fmt::format("{}_{}", groupID, n + 2)) != nullptr;
        // The next step starts with both counts at 0. When there is no next row the group ends in
        // finish, which is not done, so a later claim stops at the check above.
        group->ReplaceWorldAchieveAsmtState(hasNext ? AsmtState::doing : AsmtState::finish, 0, 0);

        ZR::Param::AsmtFinishAchieve prm;
        prm.asmtID = stepID;
        const std::string cmd(Endpoint::AsmtFinishAchieve::Command);
        World::ReplySteps<Endpoint::AsmtFinishAchieve> steps;
        // Only rows of type nbachi get this additional record. The row is looked up again by ID
        // when the reply comes, so no row pointer is held across the wait.
        steps.beforeApply = [f, stepID](const auto& reply) {
            const Asmt* asmt = AsmtRow(*f, stepID);
            if (asmt == nullptr || asmt->Type() != AsmtType::nbachi) return;
            f->WriteLog(World::GameLogRecord::event_reward(f->LogAccountValues(), 2, ZR::EnumToString(AsmtType::nbachi),
                                                           asmt->logNo, 0, reply.addValuResults, ""));
        };
        // The handler holds f as a plain pointer, so the facade has to live until the reply has
        // been handled.
        steps.afterApply = [f, stepID](const auto& reply) {
            if (const Asmt* asmt = AsmtRow(*f, stepID)) {
                f->WriteLog(quest_reward(f->LogAccountValues(), *asmt, reply.addValuResults));
            }
        };
        steps.onSuccess = [ctx, ports, cmd](const auto& reply) { CreateServerResp(ctx->world(), cmd, Share(reply)); };
        steps.onNotOK = [ctx, ports, cmd, groupID, n, before](const auto& reply) {
            WorldEntity* g = ContextsExtensions::GetEntityWithWorldAchieveGroupID(ctx->world(), groupID);
            // The undo applies only while the number is still the one written by this command.
            // With n = 2, a group found at 3 goes back to 2 with its old state and counts; a group
            // found at 4 has moved on and is left alone.
            if (g != nullptr && g->hasWorldAchieveLastRewardNo() && g->worldAchieveLastRewardNo().Value == n + 1) {
                g->ReplaceWorldAchieveLastRewardNo(n);
                g->ReplaceWorldAchieveAsmtState(before.AsmtState, before.CurrCnt, before.MaxCnt);
                ReportRefusal(*ports, cmd, reply.fec, "the claimed step of " + groupID);
            } else {
                ReportRefusal(*ports, cmd, reply.fec, "");
            }
            // A refusal creates a response too, so the screens hear of the outcome whether or not
            // the undo took place.
            CreateServerResp(ctx->world(), cmd, Share(reply));
        };
        f->SendSeq<Endpoint::AsmtFinishAchieve>(prm, std::move(steps));
    }
}

QuestFinishSystem::QuestFinishSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputQuestFinish(), &InputEntity::hasZRInputQuestFinish) {}

// Makes no local change before the call, so a refusal leaves nothing to undo. The command's ID
// leads first to the instance in the World's dictionary and from there to the entity that holds
// the quest's state.
void QuestFinishSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    // Reply handlers may outlive this system: they keep the root and the ports, not the system.
    Contexts* const ctx = &_contexts;
    const std::shared_ptr<const InputPorts> ports = _ports;
    World::WorldFacade* f = Facade("QuestFinish");
    if (f == nullptr) return;
    WorldContext& world = ctx->world();
    for (InputEntity* e : entities) {
        const std::string openID = e->zRInputQuestFinish().openID;
        if (!world.hasWorldQuestInsts()) return;
        const auto& dict = world.worldQuestInsts().coInstsDic;
        const auto it = dict.find(openID);
        if (it == dict.end() || !it->second) return;
        // Shares ownership of the instance, so the reply handler can still read it if it has left
        // the dictionary by then.
        const std::shared_ptr<ZR::GameOpera::JsonObject::ContOpenInst> inst = it->second;
        WorldEntity* coInst = World::GetCOInstEntity(*f, inst->openID);
        if (!coInst->hasWorldContOpenAsmtState() || coInst->worldContOpenAsmtState().AsmtState != AsmtState::done) return;

        ZR::Param::AsmtFinishQuestV2 prm;
        prm.openID = openID;
        const std::string cmd(Endpoint::AsmtFinishQuestV2::Command);
        World::ReplySteps<Endpoint::AsmtFinishQuestV2> steps;
        steps.afterApply = [ports, f, inst](const auto& reply) {
            // The row's ID comes from the instance's oContOpen, which can be null. Without a row
            // neither the event nor the reward record is written.
            const Asmt* row = inst->oContOpen ? AsmtRow(*f, inst->oContOpen->cmTypeID) : nullptr;
            if (row == nullptr) return;
            if (row->Type() == AsmtType::single && (row->tab == "daily" || row->tab == "weekly")) {
                const int32_t idx = World::GetIndexOfCOInstQuestListForTab(*f, inst->openID, AsmtType::single, row->tab);
                // The index counts from 0 and the event's name from 1, so index 0 in the daily tab
                // gives "pub daily" with "daily_quest_1". A negative index or an unset port skips
                // the event but not the reward record.
                if (idx >= 0 && ports->logEvent) {
                    ports->logEvent("pub " + row->tab, fmt::format("{}_quest_{}", row->tab, idx + 1), false);
                }
            }
            f->WriteLog(quest_reward(f->LogAccountValues(), *row, reply.addValuResults));
        };
        steps.onSuccess = [ctx, ports, cmd](const auto& reply) { CreateServerResp(ctx->world(), cmd, Share(reply)); };
        // Both outcomes create the same kind of response, so only the reply's content tells them
        // apart. The handler is copied here, which has to happen before steps is moved into
        // SendSeq.
        steps.onNotOK = steps.onSuccess;
        f->SendSeq<Endpoint::AsmtFinishQuestV2>(prm, std::move(steps));
    }
}

// ----- mail ---------------------------------------------------------------------------------

MailboxGetMailRewardSystem::MailboxGetMailRewardSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputMailboxGetMailReward(),
                    &InputEntity::hasZRInputMailboxGetMailReward) {}

// Leaves the sending and the receive time to CallMessageRcvMsgMailTo1, and supplies the hash and
// the two outcomes. Its failure callback gets a code instead of a reply, which is why a reply is
// built by hand there.
void MailboxGetMailRewardSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    // Reply handlers may outlive this system: they keep the root and the ports, not the system.
    Contexts* const ctx = &_contexts;
    const std::shared_ptr<const InputPorts> ports = _ports;
    World::WorldFacade* f = Facade("MailboxGetMailReward");
    if (f == nullptr) return;
    for (InputEntity* e : entities) {
        const std::string msgGUID = e->zRInputMailboxGetMailReward().MsgGUID;
        // An unset port and a port that returns no value both give an empty hash, and the call is
        // sent in either case.
        const std::string goHash = ports->goHashForNow ? ports->goHashForNow().value_or("") : std::string();
        const std::string cmd(Endpoint::MessageRcvMsg::Command);
        // The facade gives the mail its earlier receive time back before the failure callback.
        World::CallMessageRcvMsgMailTo1(
            *f, msgGUID, goHash,
            [ctx, ports, cmd](const ZR::Res::MsgRcv& reply) { CreateServerResp(ctx->world(), cmd, Share(reply)); },
            [ctx, ports, cmd, msgGUID](const std::string& code) {
                ReportRefusal(*ports, cmd, code, "the receive mark of mail " + msgGUID);
                // The refusal reaches the screens like a notice's does (the mail box closes its
                // loading window and shows the code's popup).
                ZR::Res::MsgRcv refused;
                // The code is the one field filled in; the rest of this reply keeps its defaults
                // and says nothing about the mail.
                refused.fec = code;
                CreateServerResp(ctx->world(), cmd, Share(refused));
            });
    }
}

MailboxGetNoticeRewardSystem::MailboxGetNoticeRewardSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputMailboxGetNoticeReward(),
                    &InputEntity::hasZRInputMailboxGetNoticeReward) {}

// Marks the notice as received before the call is sent. The time it writes also serves as the sign
// by which the refusal handler recognises its own mark.
void MailboxGetNoticeRewardSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    // Reply handlers may outlive this system: they keep the root and the ports, not the system.
    Contexts* const ctx = &_contexts;
    const std::shared_ptr<const InputPorts> ports = _ports;
    World::WorldFacade* f = Facade("MailboxGetNoticeReward");
    if (f == nullptr) return;
    for (InputEntity* e : entities) {
        const auto& command = e->zRInputMailboxGetNoticeReward();
        const std::string msgGUID = command.MsgGUID;
        WorldEntity* state = World::GetMsgStateEntity(*f, msgGUID);
        const double before = state->worldMsgMgrMsgState().RcvTime;
        // Read once and captured, because the refusal handler tests for exact equality with this
        // value. A second reading of the clock could differ and the mark would then not be taken
        // back.
        const double now = f->GameTime();
        World::SetMsgStateRcvT(*state, now);

        ZR::Param::MsgRcv prm;
        prm.msgType = "mailnoti";
        prm.msgGUID = msgGUID;
        prm.goHashMTA = command.goHash;
        const std::string cmd(Endpoint::MessageRcvMsg::Command);
        World::ReplySteps<Endpoint::MessageRcvMsg> steps;
        steps.onSuccess = [ctx, ports, cmd](const auto& reply) { CreateServerResp(ctx->world(), cmd, Share(reply)); };
        steps.onNotOK = [ctx, ports, f, cmd, msgGUID, before, now](const auto& reply) {
            // Applied before the comparison, so that a receive time brought by the refusing reply
            // itself counts as newer. With before = 0 and now = 500, a reply that sets 480 leaves
            // 480 in place, while one that leaves 500 untouched lets the mark go back to 0.
            f->ApplyChanges(reply);
            WorldEntity* s = World::GetMsgStateEntity(*f, msgGUID);
            if (s->worldMsgMgrMsgState().RcvTime == now) {
                World::SetMsgStateRcvT(*s, before);
                ReportRefusal(*ports, cmd, reply.fec, "the receive mark of notice " + msgGUID);
            } else {
                ReportRefusal(*ports, cmd, reply.fec, "");
            }
            CreateServerResp(ctx->world(), cmd, Share(reply));
        };
        f->SendSeq<Endpoint::MessageRcvMsg>(prm, std::move(steps));
    }
}

// ----- shop ---------------------------------------------------------------------------------

ShopBuyPrdCrnSystem::ShopBuyPrdCrnSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputShopBuyPrdCrn(),
                    &InputEntity::hasZRInputShopBuyPrdCrn) {}

// Makes no local change before the call. The command's cmTypeID and sendToMail are not part of the
// request: they wait in the success handler and are attached to the reply for the screens.
void ShopBuyPrdCrnSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    // Reply handlers may outlive this system: they keep the root and the ports, not the system.
    Contexts* const ctx = &_contexts;
    const std::shared_ptr<const InputPorts> ports = _ports;
    World::WorldFacade* f = Facade("ShopBuyPrdCrn");
    if (f == nullptr) return;
    for (InputEntity* e : entities) {
        const auto& command = e->zRInputShopBuyPrdCrn();
        ZR::Param::ShopBuyPrdV2 prm;
        prm.prdOpenID = command.openID;
        const std::string cmd(Endpoint::ShopBuyPrdV2::Command);
        World::ReplySteps<Endpoint::ShopBuyPrdV2> steps;
        steps.onSuccess = [ctx, ports, cmd, cmTypeID = command.cmTypeID,
                           sendToMail = command.sendToMail](const auto& reply) {
            // Keeps the concrete reply type, which Share would hide, so that the two fields can be
            // set. They must be set before the response is created, because the pointer is moved
            // into it.
            auto kept = ZR::ShareReply(reply);
            kept->cmTypeID = cmTypeID;
            kept->sendToMail = sendToMail;
            CreateServerResp(ctx->world(), cmd, std::move(kept));
        };
        f->SendSeq<Endpoint::ShopBuyPrdV2>(prm, std::move(steps));
    }
}

ShopBuyVaryPriceSystem::ShopBuyVaryPriceSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputShopBuyVaryPrice(),
                    &InputEntity::hasZRInputShopBuyVaryPrice) {}

// Makes no local change either. The hash is sent as the command carries it, unlike the one for a
// personal mail, which is read from a port when the command is handled.
void ShopBuyVaryPriceSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    // Reply handlers may outlive this system: they keep the root and the ports, not the system.
    Contexts* const ctx = &_contexts;
    const std::shared_ptr<const InputPorts> ports = _ports;
    World::WorldFacade* f = Facade("ShopBuyVaryPrice");
    if (f == nullptr) return;
    for (InputEntity* e : entities) {
        const auto& command = e->zRInputShopBuyVaryPrice();
        ZR::Param::ShopBuyVaryPrice prm;
        prm.goHash = command.goHash;
        prm.openID = command.openID;
        const std::string cmd(Endpoint::ShopBuyPrdVaryPrice::Command);
        World::ReplySteps<Endpoint::ShopBuyPrdVaryPrice> steps;
        steps.onSuccess = [ctx, ports, cmd](const auto& reply) { CreateServerResp(ctx->world(), cmd, Share(reply)); };
        steps.onNotOK = [ctx, ports, cmd](const auto& reply) {
            // The name resolves to this class's own constant, "SHOPVP_CONTOPEN_INVALID", and not
            // to the arena system's. A refusal with another code creates no response here.
            if (reply.fec == ContOpenInvalid) CreateServerResp(ctx->world(), cmd, Share(reply));
        };
        f->SendSeq<Endpoint::ShopBuyPrdVaryPrice>(prm, std::move(steps));
    }
}

// ----- village ------------------------------------------------------------------------------

OpenVillageBuildingSystem::OpenVillageBuildingSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputOpenVillageBuilding(),
                    &InputEntity::hasZRInputOpenVillageBuilding) {}

// Opens the building locally and then sends the call, even when the building was open already. In
// that case a refusal takes nothing back, since this command was not the one that opened it.
void OpenVillageBuildingSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    // Reply handlers may outlive this system: they keep the root and the ports, not the system.
    Contexts* const ctx = &_contexts;
    const std::shared_ptr<const InputPorts> ports = _ports;
    World::WorldFacade* f = Facade("OpenVillageBuilding");
    if (f == nullptr) return;
    for (InputEntity* e : entities) {
        const std::string buildingID = e->zRInputOpenVillageBuilding().BuildingID;
        // Has to be read before the opening below; afterwards it could no longer tell whether this
        // command opened the building.
        const bool wasOpen = World::IsVillageBuildingOpen(*f, buildingID);
        World::OpenVillageBuilding(*f, buildingID);

        ZR::Param::OpenVillageBuilding prm;
        prm.buildingID = buildingID;
        const std::string cmd(Endpoint::HeroOpenVillageBuilding::Command);
        World::ReplySteps<Endpoint::HeroOpenVillageBuilding> steps;
        steps.onNotOK = [ctx, ports, f, cmd, buildingID, wasOpen](const auto& reply) {
            f->ApplyChanges(reply);
            WorldContext& world = ctx->world();
            // A building the reply itself reports open stays open.
            if (!wasOpen && world.hasWorldHeroVillageOpens()) {
                std::vector<std::string> opens = world.worldHeroVillageOpens().Value;
                const auto it = std::find(opens.begin(), opens.end(), buildingID);
                if (it != opens.end()) {
                    opens.erase(it);
                    world.ReplaceWorldHeroVillageOpens(std::move(opens));
                    ReportRefusal(*ports, cmd, reply.fec, "the opening of " + buildingID);
                    // Leaves here so that the refusal is reported once, with the name of what was
                    // undone. The paths that undo nothing reach the report below with an empty
                    // text.
                    return;
                }
            }
            ReportRefusal(*ports, cmd, reply.fec, "");
        };
        f->SendSeq<Endpoint::HeroOpenVillageBuilding>(prm, std::move(steps));
    }
}

// ----- parties ------------------------------------------------------------------------------

SetMemberSystem::SetMemberSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputSetMember(), &InputEntity::hasZRInputSetMember) {}

// The checks come before the first write, so a skipped command leaves its party untouched. An
// accepted change leads to a second call, sent from the success handler, for the arena's defence
// party.
void SetMemberSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    // Reply handlers may outlive this system: they keep the ports, not the system.
    const std::shared_ptr<const InputPorts> ports = _ports;
    World::WorldFacade* f = Facade("SetMember");
    if (f == nullptr) return;
    for (InputEntity* e : entities) {
        const std::string partyID = e->zRInputSetMember().PartyID;
        const std::vector<std::string> guids = e->zRInputSetMember().UnitGuids;
        WorldEntity* party = f->WI().GetUserParty(partyID);
        if (party == nullptr) {
            ZR::Log::Warning("SetMember: the account has no party " + partyID);
            continue;
        }
        std::vector<int32_t> eids;
        try {
            // The try block sits inside the loop, so a command whose units cannot be resolved does
            // not stop the ones after it.
            eids = f->GetUnitEidsOfUnitGuid(guids);
        } catch (const ZRException& ex) {
            ZR::Log::Warning(std::string("SetMember: ") + ex.what());
            continue;
        }
        // The IDs have to match the guids one for one. Three guids that gave two IDs would store a
        // party of another size than the one sent to the server.
        if (eids.size() != guids.size()) continue;

        // Taken after the checks and before the update, since it needs both the resolved IDs and
        // the old slots.
        const PartyBefore before = Remember(*party, eids);
        f->WI().UpdatePartyUnitEids(*party, eids);
        // Restore puts this state and the modified flag back along with the slots. A further party
        // component changed here would need its old value in PartyBefore as well.
        party->ReplaceWorldPartyInitState(false);
        if (partyID == ZR::EnumToString(PartyType::Default)) {
            party->isWorldPartyDefaultModified(true);
            if (ports->restartIdleBattle) ports->restartIdleBattle();
        }
        ZR::Param::SetMember prm;
        prm.partyID = partyID;
        prm.unitGuids = guids;
        // Computed after the update, so the power is that of the new members. It is sent as 0 when
        // the port is unset.
        prm.power = ports->partyPower ? ports->partyPower(*party) : 0;

        const std::string cmd(Endpoint::PartySetUnits::Command);
        World::ReplySteps<Endpoint::PartySetUnits> steps;
        // Runs when the reply comes, so the open arena loop is asked for at that moment and not
        // when the command was handled. With no loop open the second call is left out and the
        // accepted party change stands.
        steps.onSuccess = [ports, f](const auto&) {
            // The arena keeps the defence party in step with every accepted change.
            const std::optional<std::string> openID =
                ports->arenaLoopOpenIDForNow ? ports->arenaLoopOpenIDForNow() : std::nullopt;
            if (!openID) {
                ZR::Log::Warning("No arena loop is open: the defence party is not updated");
                return;
            }
            ZR::Param::ArenaUpdateDefenseParty update;
            update.openID = *openID;
            World::ReplySteps<Endpoint::ArenaUpdateDefenseParty> none;
            // The reply is declared unused and no callback is set, so nothing here reacts to the
            // outcome of this second call.
            none.use = World::ReplyUse::NotUsed;
            f->SendSeq<Endpoint::ArenaUpdateDefenseParty>(update, std::move(none));
        };
        steps.onNotOK = [ports, f, cmd, before](const auto& reply) {
            const bool restored = Restore(*f, *ports, before);
            // The text stays empty when Restore undid nothing, for example because the party's
            // slots have changed again since.
            ReportRefusal(*ports, cmd, reply.fec, restored ? "the members of party " + before.partyID : "");
        };
        f->SendSeq<Endpoint::PartySetUnits>(prm, std::move(steps));
    }
}

LeavePartyAllSystem::LeavePartyAllSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputLeavePartyAll(),
                    &InputEntity::hasZRInputLeavePartyAll) {}

// Clears the unit's slot in the local parties first, then sends one call for the unit, whether it
// was found in several parties or in none.
void LeavePartyAllSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    // Reply handlers may outlive this system: they keep the root and the ports, not the system.
    Contexts* const ctx = &_contexts;
    const std::shared_ptr<const InputPorts> ports = _ports;
    World::WorldFacade* f = Facade("LeavePartyAll");
    if (f == nullptr) return;
    for (InputEntity* e : entities) {
        const std::string unitGuid = e->zRInputLeavePartyAll().UnitGuid;
        WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(ctx->world(), unitGuid);
        if (unit == nullptr || !unit->hasId()) {
            ZR::Log::Warning("LeavePartyAll: no unit of guid " + unitGuid);
            continue;
        }
        const int32_t unitEid = unit->id().Value;
        // Walks the party types by number and so counts on TestBattle having the highest value; a
        // type placed after it would not be visited.
        for (int32_t t = 0; t <= static_cast<int32_t>(PartyType::TestBattle); ++t) {
            const auto type = static_cast<PartyType>(t);
            if (type == PartyType::MainBattle) continue;
            WorldEntity* party = f->WI().GetUserParty(ZR::EnumToString(type));
            if (party == nullptr || !party->hasWorldPartyUnitEids()) continue;  // a party the account never made
            std::vector<int32_t> slots = party->worldPartyUnitEids().Value;
            // Stops at the first match, so it counts on a unit filling at most one slot of a
            // party. The slot is then set to -1 and not erased, which keeps the other units in
            // their places: {7, 9, 4} without unit 9 becomes {7, -1, 4}.
            const auto it = std::find(slots.begin(), slots.end(), unitEid);
            if (it == slots.end()) continue;
            *it = -1;
            f->WI().UpdatePartyUnitEids(*party, slots);
            if (type == PartyType::Default) {
                party->isWorldPartyDefaultModified(true);
                if (ports->restartIdleBattle) ports->restartIdleBattle();
            }
        }
        ZR::Param::LeavePartyAll prm;
        prm.unitGuid = unitGuid;
        f->SendSeq<Endpoint::PartyLeaveAll>(prm, {});
    }
}

// ----- arena --------------------------------------------------------------------------------

ArenaBattleStartSystem::ArenaBattleStartSystem(Contexts& contexts, std::shared_ptr<const InputPorts> ports)
    : CommandSystem(contexts, std::move(ports), InputMatcher::ZRInputArenaBattleStart(),
                    &InputEntity::hasZRInputArenaBattleStart) {}

// Writes nothing before the call, because the battle's ID comes with the reply. The entry-battle
// status and the arena info are therefore set in the success handler.
void ArenaBattleStartSystem::ExecuteEntities(std::vector<InputEntity*>& entities) {
    // Reply handlers may outlive this system: they keep the root and the ports, not the system.
    Contexts* const ctx = &_contexts;
    const std::shared_ptr<const InputPorts> ports = _ports;
    World::WorldFacade* f = Facade("ArenaBattleStart");
    if (f == nullptr) return;
    for (InputEntity* e : entities) {
        const auto& command = e->zRInputArenaBattleStart();
        ZR::Param::ArenaBattleStart prm;
        prm.goHash = command.goHash;
        prm.openID = command.openID;
        prm.othPlGaUID = command.opponentGameUID;
        const std::string cmd(Endpoint::ArenaStartBattle::Command);
        World::ReplySteps<Endpoint::ArenaStartBattle> steps;
        steps.onSuccess = [ctx, ports, cmd, openID = command.openID, opponent = command.opponentGameUID](const auto& reply) {
            WorldContext& world = ctx->world();
            if (world.hasWorldEntryBattleStatus()) {
                // The previous entry battle's teardown did not clear it: the new battle replaces it.
                ZR::Log::Warning("Entry battle " + world.worldEntryBattleStatus().BattleName +
                                 " was still set when the arena battle started");
                world.ReplaceWorldEntryBattleStatus("ArenaBattle", reply.startedBattleID);
            } else {
                world.SetWorldEntryBattleStatus("ArenaBattle", reply.startedBattleID);
            }
            // Set before the response is created, so whatever reacts to the response finds the
            // status and the arena info in place, both with the same battle ID.
            ctx->battleManager("ArenaBattle")->ReplaceBtlMgrArenaInfo(reply.startedBattleID, openID, opponent);
            CreateServerResp(world, cmd, Share(reply));
        };
        // A start refused because the opening closed: the changes apply and the screens hear of
        // it, but no battle starts, so no entry-battle status or arena info is set. A status for
        // a battle that never starts would stay set, since no teardown comes to clear it, and
        // whatever reads the entry battle would take it for a battle under way.
        steps.onNotOK = [ctx, ports, f, cmd](const auto& reply) {
            // A refusal with another code ends here, with no changes applied and no response
            // created by this handler. The code compared is this class's "CONTOPEN_INVALID",
            // without the shop constant's prefix.
            if (reply.fec != ContOpenInvalid) return;
            f->ApplyChanges(reply);
            CreateServerResp(ctx->world(), cmd, Share(reply));
        };
        f->SendSeq<Endpoint::ArenaStartBattle>(prm, std::move(steps));
    }
}

}  // namespace ZRInput
