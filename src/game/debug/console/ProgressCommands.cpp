// The console's progress commands: achievements listed and finished one step per group, quests
// listed and finished one by one or a whole tab, a play-time event's minute reward, the story
// books in play listed, and a badge read. A step or a play count moves locally at once; a
// refused call puts it back (unless something else has moved it since), so that the account
// shown stays the server's.
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/contexts/ContextRecords.h"
#include "game/debug/console/DebugConsole.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/EventReplies.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldQuests.h"

namespace Debug::Console {

namespace {

using GameData::JsonObject::Asmt;
using GameData::JsonObject::AsmtAchieveGroup;
using GameEnums::AsmtState;
using GameEnums::AsmtType;

// A missing entity and an entity without the number both read as 0, so the first step of an
// untouched group is number 1.
std::int32_t LastRewardNo(WorldEntity* e) {
    return e != nullptr && e->hasWorldAchieveLastRewardNo() ? e->worldAchieveLastRewardNo().Value : 0;
}

// The group's next step and whether its mission holds now; none when the game data has no
// such step.
const Asmt* NextStep(::World::WorldFacade& f, const std::string& groupID, std::string& id) {
    // Step ids are the group id, an underscore and the step number: with last number 2, group "g"
    // gives "g_3". The id is written even when null is returned, and ListAchievements prints it in
    // that case.
    id = fmt::format("{}_{}", groupID, LastRewardNo(::World::GetAchieveCompleteEntity(f, groupID)) + 1);
    const auto* gd = f.GameData();
    return gd != nullptr ? gd->Get<Asmt>(std::string_view(id)) : nullptr;
}

// A step without a mission never holds, so it can't be finished from the console.
bool MissionHolds(::World::WorldFacade& f, const Asmt& step) {
    return step.Mission && ::World::CheckWSCond(f, step.Mission->obj.cond, 0);
}

// The group's step number moves on; returns the number it moved to.
std::int32_t AdvanceGroup(::World::WorldFacade& f, const std::string& groupID) {
    // Call this only after NextStep has given the id to send, since NextStep reads the number
    // changed here. With 2 stored, NextStep names step 3, then this stores 3 and returns 3.
    WorldEntity* e = ::World::GetAchieveCompleteEntity(f, groupID);
    const std::int32_t n = LastRewardNo(e) + 1;
    e->ReplaceWorldAchieveLastRewardNo(n);
    return n;
}

// A refused finish: each group still at the step it moved to goes back one.
void PutGroupsBack(::World::WorldFacade& f, const std::vector<std::pair<std::string, std::int32_t>>& moved) {
    for (const auto& [groupID, n] : moved) {
        WorldEntity* e = ::World::GetAchieveCompleteEntity(f, groupID);
        // The comparison protects later moves: a group moved to 3 goes back to 2, but if it stands
        // at 4 by now it is left alone. A missing entity reads as 0 and so doesn't match a step
        // number of 1 or more. A group that had no number ends with a stored 0, which LastRewardNo
        // reads the same way.
        if (LastRewardNo(e) == n) e->ReplaceWorldAchieveLastRewardNo(n - 1);
    }
}

// The quests' play counts become 1; returns the counts they had.
std::vector<std::pair<std::string, std::int32_t>> MarkPlayed(::World::WorldFacade& f,
                                                             const std::vector<std::string>& openIDs) {
    std::vector<std::pair<std::string, std::int32_t>> before;
    for (const std::string& openID : openIDs) {
        // The old count has to be recorded before the next statement overwrites it; PutPlaysBack
        // needs it after a refusal.
        before.emplace_back(openID, ::World::GetContOpenPlayCount(f, openID));
        ::World::GetCOInstEntity(f, openID)->ReplaceWorldContOpenPlayCount(1);
    }
    return before;
}

// A refused finish: each quest still at 1 gets its count back.
void PutPlaysBack(::World::WorldFacade& f, const std::vector<std::pair<std::string, std::int32_t>>& before) {
    // A count of 1 is taken to mean that nothing has changed since MarkPlayed. A quest that went
    // from 0 to 1 returns to 0, while one that has reached 2 in the meantime stays at 2.
    for (const auto& [openID, count] : before)
        if (::World::GetContOpenPlayCount(f, openID) == 1)
            ::World::GetCOInstEntity(f, openID)->ReplaceWorldContOpenPlayCount(count);
}

// The account's quest instances whose assessment is a quest, with their game-data rows.
std::vector<std::pair<std::string, const Asmt*>> Quests(::World::WorldFacade& f) {
    // The row pointers belong to the game data and must not be kept longer than it. The list is
    // empty when there is no game data or the account has no quest instances.
    std::vector<std::pair<std::string, const Asmt*>> quests;
    WorldContext& w = f.Context();
    const auto* gd = f.GameData();
    if (gd == nullptr || !w.hasWorldQuestInsts()) return quests;
    for (const auto& inst : w.worldQuestInsts().coInstsArr) {
        // Both pointers are checked because the row lookup below reads through them; an instance
        // lacking either is skipped, as is one whose row is not in the game data.
        if (!inst || !inst->oContOpen) continue;
        const Asmt* row = gd->Get<Asmt>(std::string_view(inst->oContOpen->cmTypeID));
        if (row != nullptr && row->Type() == AsmtType::single) quests.emplace_back(inst->openID, row);
    }
    return quests;
}

// Uses the instance entity without a null test, so pass only ids that came from Quests.
AsmtState QuestState(::World::WorldFacade& f, const std::string& openID) {
    return ::World::GetContOpenAsmtState(*::World::GetCOInstEntity(f, openID));
}

// Stores a newly made record instead of writing into the old one, so a holder of the earlier
// shared record sees no change, and the reply need not outlive the call.
void ReplaceQuestPoint(::World::WorldFacade& f, const std::string& tab, const ZR::Res::ContOpen::QuestPoint& qp) {
    ::World::GetCOQuestPointEntity(f, tab)->ReplaceWorldContOpenQuestPoint(
        std::make_shared<ContextRecord::ContOpenQuestPoint>(qp));
}

}  // namespace

void DebugConsole::ListAchievements() {
    auto* f = World("achieve-list");
    if (f == nullptr || f->GameData() == nullptr) return;
    int n = 0;
    for (const AsmtAchieveGroup* group : f->GameData()->GetList<AsmtAchieveGroup>()) {
        // Groups of another type are neither listed nor counted.
        if (group->Type != AsmtType::achieve) continue;
        std::string id;
        const Asmt* step = NextStep(*f, group->id, id);
        // The null test has to come first, since MissionHolds needs a step. A group whose third
        // and last step is finished shows as "g_4 (none)", because the game data has no fourth.
        Answer("- " + id + (step == nullptr ? " (none)" : MissionHolds(*f, *step) ? " (met)" : " (not met)"));
        ++n;
    }
    Answer("achieve-list: " + std::to_string(n) + " group(s)");
}

void DebugConsole::FinishAchievement(std::string groupID) {
    auto* f = World("achieve-finish");
    if (f == nullptr) return;
    const auto* gd = f->GameData();
    const auto* group = gd != nullptr ? gd->Get<AsmtAchieveGroup>(std::string_view(groupID)) : nullptr;
    std::string id;
    // Missing game data, an unknown group, a group of another type and a group with no further
    // step all end as a null step, so the single test below covers them with one answer.
    const Asmt* step = group != nullptr && group->Type == AsmtType::achieve ? NextStep(*f, groupID, id) : nullptr;
    if (step == nullptr || !MissionHolds(*f, *step)) {
        Answer("achieve-finish: " + groupID + " has no next step whose mission holds");
        return;
    }
    // The id was worked out above, before the group advances. Moving first would make the request
    // name the step after the one being finished. The pair kept here is what a refusal needs to
    // undo the move.
    const std::vector<std::pair<std::string, std::int32_t>> moved{{groupID, AdvanceGroup(*f, groupID)}};
    ZR::Param::AsmtFinishAchieve prm;
    prm.asmtID = id;
    ::World::ReplySteps<ZR::Endpoint::AsmtFinishAchieve> steps;
    steps.onSuccess = [say = Say(), id](const auto&) { say("achieve-finish " + id + ": finished"); };
    // The list of moves is captured by copy because the reply may come after this method has
    // returned. The facade is captured as a pointer and has to be alive then.
    steps.onNotOK = [f, moved, say = Say(), id](const auto& reply) {
        PutGroupsBack(*f, moved);
        say("achieve-finish " + id + ": refused (" + reply.fec + ")");
    };
    f->SendSeq<ZR::Endpoint::AsmtFinishAchieve>(prm, std::move(steps));
}

// One step per group, in the game data's order; sent also with nothing to finish.
void DebugConsole::FinishAllAchievements() {
    auto* f = World("achieve-finish-all");
    if (f == nullptr || f->GameData() == nullptr) return;
    ZR::Param::AsmtFinishAchieves prm;
    std::vector<std::pair<std::string, std::int32_t>> moved;
    for (const AsmtAchieveGroup* group : f->GameData()->GetList<AsmtAchieveGroup>()) {
        std::string id;
        const Asmt* step = NextStep(*f, group->id, id);
        // The type test is made on the step's row here, whereas FinishAchievement makes it on the
        // group. The null test must stay in front of both others.
        if (step == nullptr || step->Type() != AsmtType::achieve || !MissionHolds(*f, *step)) continue;
        // Each group is visited once, so a group with several steps ready moves one step per run.
        // Groups at 0 and 4 send "a_1" and "b_5" and keep the pairs (a, 1) and (b, 5).
        moved.emplace_back(group->id, AdvanceGroup(*f, group->id));
        prm.asmtIDs.push_back(id);
    }
    // Taken as a plain number so that the success handler doesn't depend on the request still
    // existing.
    const std::size_t n = prm.asmtIDs.size();
    ::World::ReplySteps<ZR::Endpoint::AsmtFinishAchieves> steps;
    steps.onSuccess = [say = Say(), n](const auto&) {
        say("achieve-finish-all: " + std::to_string(n) + " step(s) finished");
    };
    // A refusal counts for the whole batch: every group moved above is offered to PutGroupsBack,
    // which still leaves alone those that have moved since.
    steps.onNotOK = [f, moved, say = Say()](const auto& reply) {
        PutGroupsBack(*f, moved);
        say("achieve-finish-all: refused (" + reply.fec + ")");
    };
    f->SendSeq<ZR::Endpoint::AsmtFinishAchieves>(prm, std::move(steps));
}

void DebugConsole::ListQuests() {
    auto* f = World("quest-list");
    if (f == nullptr) return;
    const auto quests = Quests(*f);
    for (const auto& [openID, row] : quests) {
        WorldEntity* e = ::World::GetCOInstEntity(*f, openID);
        const AsmtState state = ::World::GetContOpenAsmtState(*e);
        const std::string stateText = ZR::EnumToString(state);
        // Only these two states show progress, for example "2/5" followed by the state in
        // brackets; the others show the state alone. A row without a mission shows 0 as its
        // maximum.
        if (state == AsmtState::doing || state == AsmtState::done) {
            const std::int64_t max = row->Mission ? row->Mission->RVInt() : 0;
            Answer("- " + openID + " " +
                   fmt::format("{0}/{1} ({2})", ::World::GetContOpenAsmtMisCnt(*e), max, stateText));
        } else {
            Answer("- " + openID + " " + fmt::format("({0})", stateText));
        }
    }
    Answer("quest-list: " + std::to_string(quests.size()) + " quest(s)");
}

void DebugConsole::FinishQuest(std::string openID) {
    auto* f = World("quest-finish");
    if (f == nullptr) return;
    const auto quests = Quests(*f);
    // The id must be found among the account's quests before QuestState is asked, because
    // QuestState reads the quest's entity unchecked. The short circuit below keeps an unknown id
    // away from it.
    const bool known = std::any_of(quests.begin(), quests.end(), [&](const auto& q) { return q.first == openID; });
    if (!known || QuestState(*f, openID) != AsmtState::done) {
        Answer("quest-finish: " + openID + " is no done quest of the account");
        return;
    }
    // Marked only after the done test above has passed. The returned list has one entry, in the
    // same form that the tab command uses, so both share PutPlaysBack.
    const auto before = MarkPlayed(*f, {openID});
    ZR::Param::AsmtFinishQuestV2 prm;
    prm.openID = openID;
    ::World::ReplySteps<ZR::Endpoint::AsmtFinishQuestV2> steps;
    steps.onSuccess = [say = Say(), openID](const auto&) { say("quest-finish " + openID + ": finished"); };
    steps.onNotOK = [f, before, say = Say(), openID](const auto& reply) {
        PutPlaysBack(*f, before);
        say("quest-finish " + openID + ": refused (" + reply.fec + ")");
    };
    f->SendSeq<ZR::Endpoint::AsmtFinishQuestV2>(prm, std::move(steps));
}

void DebugConsole::FinishQuestsInTab(std::string tab) {
    auto* f = World("quest-finish-tab");
    if (f == nullptr) return;
    ZR::Param::AsmtFinishQuestsInTabV2 prm;
    // The ids are all gathered before MarkPlayed changes any count, so each quest is judged on its
    // state before the command.
    for (const auto& [openID, row] : Quests(*f))
        if (row->tab == tab && QuestState(*f, openID) == AsmtState::done) prm.openIDs.push_back(openID);
    // Unlike the command that finishes all achievements, this one sends nothing when its list is
    // empty.
    if (prm.openIDs.empty()) {
        Answer("quest-finish-tab: no done quest in " + tab);
        return;
    }
    const auto before = MarkPlayed(*f, prm.openIDs);
    const std::size_t n = prm.openIDs.size();
    ::World::ReplySteps<ZR::Endpoint::AsmtFinishQuestsInTabV2> steps;
    // The reply carries the tab's new quest points in a field of its own, which is stored here for
    // the tab the command was given.
    steps.afterApply = [f, tab](const ZR::Res::AsmtFinishQuestsInTabV2& reply) {
        ReplaceQuestPoint(*f, tab, reply.questPoint);
    };
    steps.onSuccess = [say = Say(), tab, n](const auto&) {
        say("quest-finish-tab " + tab + ": " + std::to_string(n) + " quest(s) finished");
    };
    // The refusal covers the whole tab, so each marked quest is offered its old count again.
    steps.onNotOK = [f, before, say = Say(), tab](const auto& reply) {
        PutPlaysBack(*f, before);
        say("quest-finish-tab " + tab + ": refused (" + reply.fec + ")");
    };
    f->SendSeq<ZR::Endpoint::AsmtFinishQuestsInTabV2>(prm, std::move(steps));
}

// A server on another connection day answers "CONNDAY_DIFF" with the event's new record, which
// replaces the old one; no change list is applied then.
void DebugConsole::TakeConnTimeEventReward(std::string eventID, std::int32_t minute) {
    auto* f = World("cte-reward");
    if (f == nullptr) return;
    WorldEntity* e = ::World::GetConnTimeEventEntity(*f, eventID);
    // Works on a copy, so the values stay put if the entity's record is replaced. An event without
    // a record gives a default one with no minutes taken; the request then still goes out and the
    // server decides.
    const ContextRecord::EventMgrConnTimeEvent event =
        e->hasWorldEventMgrConnTimeEvent() && e->worldEventMgrConnTimeEvent().Value
            ? *e->worldEventMgrConnTimeEvent().Value
            : ContextRecord::EventMgrConnTimeEvent{};
    // The only local check is whether the minute was already taken. Whether the event has such a
    // minute at all is left to the server.
    if (std::find(event.minsRcvd.begin(), event.minsRcvd.end(), minute) != event.minsRcvd.end()) {
        Answer("cte-reward: minute " + std::to_string(minute) + " of " + eventID + " was taken");
        return;
    }
    ZR::Param::EventTakeConnTimeEventReward prm;
    prm.eventID = eventID;
    // The day is the one the client last stored, which is how it can differ from the server's.
    prm.day = event.connDay;
    prm.minute = minute;
    auto replace = [f](const ZR::Res::EventTakeConnTimeEventReward& reply) {
        // A reply without an event id carries no record to store. Otherwise the entity is looked
        // up by the reply's id, not by the command's argument.
        if (reply.connTimeEvent.eventID.empty()) return;
        ::World::GetConnTimeEventEntity(*f, reply.connTimeEvent.eventID)
            ->ReplaceWorldEventMgrConnTimeEvent(
                std::make_shared<ContextRecord::EventMgrConnTimeEvent>(reply.connTimeEvent));
    };
    ::World::ReplySteps<ZR::Endpoint::EventTakeConnTimeEventReward> steps;
    // Copied, not moved, because the refusal handler below captures the same function.
    steps.afterApply = replace;
    steps.onSuccess = [say = Say(), eventID, minute](const auto&) {
        say("cte-reward " + eventID + " minute " + std::to_string(minute) + ": taken");
    };
    steps.onNotOK = [say = Say(), replace, eventID](const ZR::Res::EventTakeConnTimeEventReward& reply) {
        // Other refusals leave the local record as it was. After this replacement a repeated
        // command sends the new connection day and checks the new list of taken minutes.
        if (reply.fec == "CONNDAY_DIFF") replace(reply);
        say("cte-reward " + eventID + ": refused (" + reply.fec + ")");
    };
    f->SendSeq<ZR::Endpoint::EventTakeConnTimeEventReward>(prm, std::move(steps));
}

void DebugConsole::ListStoryBooks() {
    auto* f = World("book-list");
    if (f == nullptr || f->GameData() == nullptr) return;
    int n = 0;
    for (const auto* book : f->GameData()->GetList<GameData::JsonObject::StoryBook>()) {
        WorldEntity* e = ::World::GetStoryBookEntity(*f, book->id);
        // Only a book with a stored state of PLAYING goes on to the step lookup.
        if (e == nullptr || !e->hasWorldStoryBookState() ||
            e->worldStoryBookState().Value != GameEnums::StoryBookState::PLAYING)
            continue;
        // A book's progress is kept in the same kind of entity as an achievement group's, under
        // the book's id.
        WorldEntity* achieve = ::World::GetAchieveCompleteEntity(*f, book->id);
        if (achieve == nullptr || !achieve->hasWorldAchieveAsmtState()) continue;
        const auto& s = achieve->worldAchieveAsmtState();
        if (s.AsmtState != AsmtState::doing && s.AsmtState != AsmtState::done) continue;
        // The step shown is the one in progress, one past the last rewarded. With last number 1
        // and 3 of 10 reached, a book "b" prints as "b/2", its state and "(3/10)".
        Answer(fmt::format("- {0}/{1} : {2} ({3}/{4})", book->id, LastRewardNo(achieve) + 1,
                           ZR::EnumToString(s.AsmtState), s.CurrCnt, s.MaxCnt));
        ++n;
    }
    Answer("book-list: " + std::to_string(n) + " book(s) in play");
}

// Read only: a target without a badge entity gets none made.
void DebugConsole::ShowBadge(std::string targetID) {
    auto* f = World("badge-get");
    if (f == nullptr) return;
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldBadgeTargetID(f->Context(), targetID);
    if (e == nullptr) {
        Answer("badge " + targetID + ": none");
        return;
    }
    // An alert value takes precedence: a badge holding both an alert and a count shows only the
    // alert, even when it is off. The dirty mark belongs to the count and is printed only with it.
    if (e->hasWorldBadgeAlertOn())
        Answer("badge " + targetID + ": alert " + (e->worldBadgeAlertOn().Value ? "on" : "off"));
    else if (e->hasWorldBadgeContNum())
        Answer("badge " + targetID + ": count " + std::to_string(e->worldBadgeContNum().Value) +
               (e->hasWorldBadgeContDirty() && e->worldBadgeContDirty().Value ? " (dirty)" : ""));
    else Answer("badge " + targetID + ": no state");
}

}  // namespace Debug::Console
