// Count badges of the meta screens: missions and achievements, story-book assessments, daily,
// login, connection-time and purchase events, one-time rewards, mail, friends, shop and the
// timed dungeons.
#include <algorithm>
#include <charconv>

#include "contexts/StartEntity.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/contexts/ContextRecords.h"
#include "game/protocol/EventReplies.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldFriends.h"
#include "game/world/WorldMail.h"
#include "game/world/WorldQuests.h"
#include "game/world/WorldShop.h"
#include "game/world/WorldUnlocks.h"
#include "game/world/badge/ContBadgeManagers.h"
#include "game/backend/liveops/ContOpenQueries.h"

namespace World::Badge {

namespace GD = GameData::JsonObject;
using ZR::GameOpera::JsonObject::ContOpen;
using ZR::GameOpera::JsonObject::ContOpenFeat;

namespace {

// A string shorter than the prefix compares unequal, and starting at position 0 is valid even for
// an empty string, so no length check is needed first.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Linear scan, used below for the lists of rewards already received. An empty list contains
// nothing, so every reached reward still counts as open.
bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The record of an opening on a Start entity (present on every opening entity the walk keeps).
const ContOpen& OpeningOf(StartEntity& e) { return *e.startContOpenHashObj().Obj; }

// Builds the ID from the feature, the instance ID and the loop index, with -1 standing in when the
// entity has no time state. The assault and clash checks pass this ID on, so they ask about this
// particular loop of an opening and not about the room in general.
std::string OpenIDOf(StartEntity& e) {
    const int32_t loopIdx = e.hasStartContOpenTimeState() ? e.startContOpenTimeState().LoopIdx : -1;
    return ContOpen::OpenIDFor(OpeningOf(e).feature, OpeningOf(e).instID, loopIdx);
}

// An entity without the assessment state counts as not done, so callers can pass a freshly
// looked-up entity without testing for the component first.
bool IsAsmtDone(const WorldEntity& e) {
    return e.hasWorldAchieveAsmtState() && e.worldAchieveAsmtState().AsmtState == GameEnums::AsmtState::done;
}

// The decimal day of a day part; "ANY" and text that is no number read as 0.
int32_t DayNumber(std::string_view part) {
    int32_t day = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), day);
    // The whole part has to be digits: "12" gives 12, while "12a" stops early at the 'a' and gives
    // 0. A number too large for 32 bits also gives 0, through the error code.
    if (ec != std::errc() || ptr != part.data() + part.size()) return 0;
    return day;
}

// Each entry becomes one target ID in the story-book constructor, and the calculation compares it
// with the book's category text. The spelling must therefore match the category in the game data,
// and a book of an unlisted category has no category badge.
const std::vector<const char*> kStoryBookCategories = {"general", "character", "synergy", "newbie", "areapass"};

}  // namespace

// ----- assessments -----

ContBadgeManagerAsmtAchieve::ContBadgeManagerAsmtAchieve(const BadgeEnv& env) : ContBadgeManager(env) {
    // These strings are compared literally in CalcContNum. A target added here without a branch
    // there keeps whatever count was passed in.
    AddTargetID("c#asmt#achieve#done");
    AddTargetID("c#asmt#featachi#done");
    AddTargetID("c#asmt#nbachi#done");
}

void ContBadgeManagerAsmtAchieve::CalcContNum(const std::string& targetID, int32_t& contNum) {
    // Left unset until a branch picks the assessment type; the final else returns, so the loop
    // below runs only with a chosen type.
    GameEnums::AsmtType type;
    if (targetID == "c#asmt#achieve#done") {
        type = GameEnums::AsmtType::achieve;
    } else if (targetID == "c#asmt#featachi#done") {
        type = GameEnums::AsmtType::featachi;
    } else if (targetID == "c#asmt#nbachi#done") {
        type = GameEnums::AsmtType::nbachi;
    } else {
        return;
    }
    for (const auto& group : f().GameData()->GetAsmtHelper().AchieveGroups) {
        // Locked groups are dropped before their completion entity is looked up, so a finished
        // assessment in a locked group adds nothing.
        if (group.type != type || !IsAchieveGroupUnlocked(f(), group.groupID)) continue;
        if (IsAsmtDone(*GetAchieveCompleteEntity(f(), group.groupID))) ++contNum;
    }
}

ContBadgeManagerAsmtQuest::ContBadgeManagerAsmtQuest(const BadgeEnv& env) : ContBadgeManager(env) {
    AddTargetID("c#asmt#quest#daily#done");
    AddTargetID("c#asmt#quest#weekly#done");
    AddTargetID("c#asmt#quest#daily#ptrew");
    AddTargetID("c#asmt#quest#weekly#ptrew");
}

// Two kinds of count share this manager. The "ptrew" targets count point rewards ready to collect
// and return early; the "done" targets go on to walk the quest instances and count those of one
// tab whose assessment is done.
void ContBadgeManagerAsmtQuest::CalcContNum(const std::string& targetID, int32_t& contNum) {
    if (targetID == "c#asmt#quest#daily#ptrew") {
        contNum += GetQuestRewardCount("daily");
        return;
    }
    if (targetID == "c#asmt#quest#weekly#ptrew") {
        contNum += GetQuestRewardCount("weekly");
        return;
    }
    std::string tab;
    if (targetID == "c#asmt#quest#daily#done") {
        tab = "daily";
    } else if (targetID == "c#asmt#quest#weekly#done") {
        tab = "weekly";
    } else {
        return;
    }
    WorldContext& ctx = f().Context();
    // Without the instance component the count passed in stays as it is.
    if (!ctx.hasWorldQuestInsts()) return;
    // A copy: the instance lookups may create entities.
    const auto insts = ctx.worldQuestInsts().coInstsArr;
    for (const auto& inst : insts) {
        // Instances may be null or lack their opening record. The record is needed next, because
        // its cmTypeID is the key to the assessment row that tells which tab the quest belongs to.
        if (!inst || !inst->oContOpen) continue;
        const auto* asmt = f().GameData()->Get<GD::Asmt>(inst->oContOpen->cmTypeID);
        if (!asmt || asmt->tab != tab) continue;
        const WorldEntity* coInstE = GetCOInstEntity(f(), inst->openID);
        if (coInstE->hasWorldContOpenAsmtState() &&
            coInstE->worldContOpenAsmtState().AsmtState == GameEnums::AsmtState::done) {
            ++contNum;
        }
    }
}

// Counts the reward steps of one tab that are reached but not yet received. With 50 points, steps
// at 20, 40 and 60, and 20 already received, only 40 qualifies and the result is 1. A missing
// component or null record gives 0.
int32_t ContBadgeManagerAsmtQuest::GetQuestRewardCount(const std::string& tab) {
    const WorldEntity* qpE = GetCOQuestPointEntity(f(), tab);
    if (!qpE->hasWorldContOpenQuestPoint() || !qpE->worldContOpenQuestPoint().Value) return 0;
    const auto& qp = *qpE->worldContOpenQuestPoint().Value;
    int32_t count = 0;
    for (const auto* row : f().GameData()->GetList<GD::AsmtQuestPointReward>()) {
        if (row->tab != tab) continue;
        if (!Contains(qp.pointRcvds, row->point) && qp.point >= row->point) ++count;
    }
    return count;
}

ContBadgeManagerAsmtStorybook::ContBadgeManagerAsmtStorybook(const BadgeEnv& env) : ContBadgeManager(env) {
    AddTargetID("c#asmt#storybook_lib#done");
    for (const char* category : kStoryBookCategories) AddTargetID(std::string("c#asmt#storybook#") + category + "#done");
}

// A book counts when its group's assessment is done while the book itself is still in the PLAYING
// state, so it drops out once that state changes. The library target needs the village library to
// be open; the category targets have no such condition.
void ContBadgeManagerAsmtStorybook::CalcContNum(const std::string& targetID, int32_t& contNum) {
    const bool lib = targetID == "c#asmt#storybook_lib#done";
    // Rejects unregistered targets before the walk over the achievement groups. The library target
    // skips this search because it was already recognised by its exact text.
    if (!lib && std::find(TargetIDs().begin(), TargetIDs().end(), targetID) == TargetIDs().end()) return;
    if (lib && !IsVillageBuildingOpen(f(), "village_library")) return;
    for (const auto& group : f().GameData()->GetAsmtHelper().AchieveGroups) {
        if (group.type != GameEnums::AsmtType::storybook) continue;
        if (!IsAsmtDone(*GetAchieveCompleteEntity(f(), group.groupID))) continue;
        const WorldEntity* bookE = GetStoryBookEntity(f(), group.groupID);
        if (!bookE->hasWorldStoryBookState() || bookE->worldStoryBookState().Value != GameEnums::StoryBookState::PLAYING) {
            continue;
        }
        const auto* book = f().GameData()->Get<GD::StoryBook>(bookE->worldStoryBookID().Value);
        if (!book) continue;
        if (lib) {
            // The library badge covers just two categories. A qualifying "general" book therefore
            // counts both here and under its own category target, while a "synergy" book counts
            // only under its category.
            if (book->category == "general" || book->category == "character") ++contNum;
        } else if (targetID == "c#asmt#storybook#" + book->category + "#done") {
            ++contNum;
        }
    }
}

// ----- daily, login, connection-time and purchase events -----

ContBadgeManagerDailyEvent::ContBadgeManagerDailyEvent(const BadgeEnv& env) : ContBadgeManager(env) {
    // The targets follow the event table: a row with dayCount 3 registers "ANY", days 1 to 3 and
    // one reward target, five in all. A dayCount of 0 leaves only the "ANY" and reward targets.
    for (const auto* row : f().GameData()->GetList<GD::DailyEventType>()) {
        AddTargetID(std::string(Const::DAILY_EVENT_DONE_PREFIX) + row->id + "#ANY");
        for (int32_t d = 1; d <= row->dayCount; ++d) {
            AddTargetID(std::string(Const::DAILY_EVENT_DONE_PREFIX) + row->id + "#" + std::to_string(d));
        }
        AddTargetID(std::string(Const::DAILY_EVENT_REWARD_PREFIX) + row->id);
    }
    AddTargetID("c#event#login#ANY#done");
    AddTargetID("c#event#conntime#ANY#done");
    AddTargetID("c#event#inappreward#ANY#done");
}

// The three fixed targets are matched as whole strings first; the per-event targets are then
// recognised by prefix, and what follows the prefix is handed on. A target that fits no branch
// leaves the count unchanged.
void ContBadgeManagerDailyEvent::CalcContNum(const std::string& targetID, int32_t& contNum) {
    if (targetID == "c#event#login#ANY#done") {
        contNum += LoginEventDoneCount();
    } else if (targetID == "c#event#conntime#ANY#done") {
        contNum += ConnTimeEventDoneCount();
    } else if (targetID == "c#event#inappreward#ANY#done") {
        contNum += IAREventDoneCount();
    } else if (StartsWith(targetID, Const::DAILY_EVENT_DONE_PREFIX)) {
        contNum += DoneCount(targetID.substr(std::string_view(Const::DAILY_EVENT_DONE_PREFIX).size()));
    } else if (StartsWith(targetID, Const::DAILY_EVENT_REWARD_PREFIX)) {
        contNum += RewardCount(targetID.substr(std::string_view(Const::DAILY_EVENT_REWARD_PREFIX).size()));
    }
}

// The argument is the target without its prefix, such as "NEWBIE#3" or "NEWBIE#ANY". It is split
// at the first '#'; without one, the whole text is the event ID and the day part is empty, which
// reads as day 0.
int32_t ContBadgeManagerDailyEvent::DoneCount(const std::string& rest) {
    const auto sep = rest.find('#');
    const std::string eventID = rest.substr(0, sep);
    const std::string dayPart = sep == std::string::npos ? std::string() : rest.substr(sep + 1);
    const bool any = dayPart == "ANY";
    const int32_t dayNo = any ? 0 : DayNumber(dayPart);
    // Only the NEWBIE event depends on this unlock; other event IDs go straight to the table
    // lookup.
    if (eventID == "NEWBIE" && !IsUnlocked(f(), "NBQuest_open")) return 0;
    const auto* type = f().GameData()->Get<GD::DailyEventType>(eventID);
    if (!type) return 0;
    const int32_t today = GetDailyEventEntity(f(), eventID)->worldEventMgrDailyEventToday().Value;
    // The expiry day itself still counts: with expireDay 7, day 7 passes and day 8 gives 0.
    if (today > type->expireDay) return 0;
    int32_t count = 0;
    for (const auto* row : f().GameData()->GetList<GD::DailyEventAsmt>()) {
        // Rows for days still to come are skipped even when their day is asked for by number. On
        // day 3 the target for day 5 gives 0, and "ANY" adds up the rows up to and including day
        // 3.
        if (row->eventID != eventID || row->day > today) continue;
        if (!any && row->day != dayNo) continue;
        const WorldEntity* asmtE = GetEventAchieveAsmtEntity(f(), row->asmtID);
        // The finished flag must be present and false. An assessment that is done but has no such
        // component is left out, so a missing flag does not mean "not finished" here.
        if (IsAsmtDone(*asmtE) && asmtE->hasWorldEventMgrEventAchieveAsmtFinished() &&
            !asmtE->worldEventMgrEventAchieveAsmtFinished().Value) {
            ++count;
        }
    }
    return count;
}

// Uses the same unlock and expiry gates as DoneCount, then compares the event's points with each
// reward step. With 30 points, steps at 10, 30 and 50, and 10 already received, the result is 1
// for the step at 30.
int32_t ContBadgeManagerDailyEvent::RewardCount(const std::string& eventID) {
    if (eventID == "NEWBIE" && !IsUnlocked(f(), "NBQuest_open")) return 0;
    const auto* type = f().GameData()->Get<GD::DailyEventType>(eventID);
    if (!type) return 0;
    const WorldEntity* eventE = GetDailyEventEntity(f(), eventID);
    if (eventE->worldEventMgrDailyEventToday().Value > type->expireDay) return 0;
    const auto& record = eventE->worldEventMgrDailyEvent().Value;
    if (!record) return 0;
    int32_t count = 0;
    for (const auto* row : f().GameData()->GetList<GD::DailyEventReward>()) {
        if (row->eventID != eventID) continue;
        if (record->point >= row->point && !Contains(record->pointRcvds, row->point)) ++count;
    }
    return count;
}

// Sums the collectable login rewards over all login events that are not expired. Events lacking
// their table row, record or current day are skipped, so one incomplete event does not stop the
// others from counting.
int32_t ContBadgeManagerDailyEvent::LoginEventDoneCount() {
    if (!IsUnlocked(f(), "noticeboard_open")) return 0;
    const double now = f().GameTime();
    const auto* gameData = f().GameData();
    int32_t count = 0;
    for (WorldEntity* e : f().Context().GetGroup(WorldMatcher::WorldEventMgrLoginEventEventID())) {
        const auto* row = gameData->Get<GD::LoginEvent>(e->worldEventMgrLoginEventEventID().Value);
        if (!row || !e->hasWorldEventMgrLoginEvent() || !e->worldEventMgrLoginEvent().Value) continue;
        if (!e->hasWorldEventMgrLoginEventToday() || e->worldEventMgrLoginEventToday().Value > row->expireDay) continue;
        const auto& record = *e->worldEventMgrLoginEvent().Value;
        // Adds one login day when more than 86400 seconds have passed since the recorded login
        // day. With dayLogin 3 and 90000 seconds elapsed, rewards up to day 4 count; at exactly
        // 86400 seconds the limit is still day 3. The addition stays at one however long the gap
        // is.
        const int32_t extra = now - record.loginDayTime > 86400.0 ? 1 : 0;
        for (const auto* reward : gameData->GetList<GD::LoginEventReward>(GameData::TableKey(row->id))) {
            if (reward->day <= record.dayLogin + extra && !Contains(record.daysRcvd, reward->day)) ++count;
        }
    }
    return count;
}

int32_t ContBadgeManagerDailyEvent::ConnTimeEventDoneCount() {
    if (!IsUnlocked(f(), "event_open")) return 0;
    WorldContext& ctx = f().Context();
    // If the clock component is missing the time reads 0. Against a positive begin time the
    // elapsed value is then negative, and no positive minute threshold is reached.
    const double connNow = ctx.hasWorldConnTimeNow() ? ctx.worldConnTimeNow().Value : 0.0;
    int32_t count = 0;
    for (WorldEntity* e : ctx.GetGroup(WorldMatcher::WorldEventMgrConnTimeEventEventID())) {
        const auto* row = f().GameData()->Get<GD::ConnTimeEvent>(e->worldEventMgrConnTimeEventEventID().Value);
        if (!row || !e->hasWorldEventMgrConnTimeEvent() || !e->worldEventMgrConnTimeEvent().Value) continue;
        if (!e->hasWorldEventMgrConnTimeEventToday() || e->worldEventMgrConnTimeEventToday().Value > row->expireDay) {
            continue;
        }
        const auto& record = *e->worldEventMgrConnTimeEvent().Value;
        // Each minute mark is a separate reward, so one event can add several. With marks 10 and
        // 20 and 700 seconds elapsed, 10 needs 600 and counts, while 20 needs 1200 and does not.
        for (int32_t m : row->minutes) {
            // The threshold is a single-precision product compared in double precision.
            const float threshold = static_cast<float>(m) * 60.0f;
            if (connNow - record.connTimeBegin >= static_cast<double>(threshold) && !Contains(record.minsRcvd, m)) {
                ++count;
            }
        }
    }
    return count;
}

int32_t ContBadgeManagerDailyEvent::IAREventDoneCount() {
    WorldContext& ctx = f().Context();
    // One purchase count is shared by all the events in the loop. If it is absent it reads 0,
    // which still satisfies a row whose reqBuyCount is 0.
    const int32_t inAppCount = ctx.hasWorldHeroShopInAppCount() ? ctx.worldHeroShopInAppCount().Value : 0;
    int32_t count = 0;
    for (WorldEntity* e : ctx.GetGroup(WorldMatcher::WorldEventMgrIAREventEventID())) {
        const auto* row = f().GameData()->Get<GD::InAppRewardEvent>(e->worldEventMgrIAREventEventID().Value);
        if (!row || !e->hasWorldEventMgrIAREvent() || !e->worldEventMgrIAREvent().Value) continue;
        if (!e->hasWorldEventMgrIAREventToday() || e->worldEventMgrIAREventToday().Value > row->expireDay) continue;
        // Adds at most one per event, since the record holds a single done flag and not a list of
        // received steps.
        if (inAppCount >= row->reqBuyCount && !e->worldEventMgrIAREvent().Value->rewardDone) ++count;
    }
    return count;
}

ContBadgeManagerOneTimeRewardEvent::ContBadgeManagerOneTimeRewardEvent(const BadgeEnv& env) : ContBadgeManager(env) {
    AddTargetID("c#otrevent#reward#OTR_EVENT_NIGHTMARE");
    AddTargetID("c#otrevent#reward#OTR_EVENT_CONN_ACC2");
    AddTargetID("c#otrevent#reward#OTR_EVENT_ATTENDANCE_COMPLETE");
}

// Each known reward ID adds 0 or 1: its condition must be met and its reward not yet taken. The
// account reward takes its condition from the badge environment, the others from the world facade.
void ContBadgeManagerOneTimeRewardEvent::CalcContNum(const std::string& targetID, int32_t& contNum) {
    if (!StartsWith(targetID, Const::OTR_EVENT_PREFIX)) return;
    const std::string rewardID = targetID.substr(std::string_view(Const::OTR_EVENT_PREFIX).size());
    if (rewardID == "OTR_EVENT_NIGHTMARE") {
        if (IsNightmareEventMissionDone(f()) && !IsNightmareEventRewardTaken(f())) contNum += 1;
    } else if (rewardID == "OTR_EVENT_CONN_ACC2") {
        if (env().IsAccountAnyConnected() && !IsConnAccountEventRewardTaken(f())) contNum += 1;
    } else if (rewardID == "OTR_EVENT_ATTENDANCE_COMPLETE") {
        contNum += GetLoginEventRewardCompleteContNum();
    }
}

// Gives 1 when the completion reward is the only thing left to take. The first untaken daily
// reward of this event ends the search with 0. If no row belongs to the event, the loop passes and
// the last check alone decides.
int32_t ContBadgeManagerOneTimeRewardEvent::GetLoginEventRewardCompleteContNum() {
    for (const auto* row : f().GameData()->GetList<GD::LoginEventReward>()) {
        if (row->eventID == WorldFacade::LoginEventRewardID && !IsLoginEventRewardTaken(f(), *row)) return 0;
    }
    return IsLoginEventRewardCompleteTaken(f()) ? 0 : 1;
}

ContBadgeManagerIAREvent::ContBadgeManagerIAREvent(const BadgeEnv& env) : ContBadgeManager(env) {
    AddTargetID(std::string(Const::IAR_EVENT_REWARD_PREFIX) + WorldFacade::FIRST_PAYMENT_EVENT_ID);
}

void ContBadgeManagerIAREvent::CalcContNum(const std::string& targetID, int32_t& contNum) {
    // Rebuilds the same string as the constructor; both must be changed together or the registered
    // target would stop matching.
    if (targetID != std::string(Const::IAR_EVENT_REWARD_PREFIX) + WorldFacade::FIRST_PAYMENT_EVENT_ID) return;
    const std::string eventID = WorldFacade::FIRST_PAYMENT_EVENT_ID;
    if (IsIAREventMailDone(f(), eventID) && !IsIAREventRewarded(f(), eventID)) contNum += 1;
}

// ----- mail and friends -----

ContBadgeManagerMail::ContBadgeManagerMail(const BadgeEnv& env) : ContBadgeManager(env) {
    AddTargetID("c#mail#valu");
    AddTargetID("c#mail#mailtoall#valu");
}

void ContBadgeManagerMail::CalcContNum(const std::string& targetID, int32_t& contNum) {
    if (targetID == "c#mail#valu") {
        contNum = GetMailValuToRcvCount(f());  // the mail count replaces whatever was passed in
    } else if (targetID == "c#mail#mailtoall#valu") {
        contNum += GetCMailToAllCount();
    }
}

// Passes no filter for the Start entities and decides on the world-side instance instead, looking
// up the message state by its open ID. A nonzero receive or delete time drops the message, so one
// deleted without being received no longer counts.
int32_t ContBadgeManagerMail::GetCMailToAllCount() {
    return GetContOpenPlayableCount(ContOpenFeat::MailToAll, 0, {}, [this](WorldEntity& coInstE) {
        const WorldEntity* state = GetMsgStateEntity(f(), coInstE.worldContOpenOpenID().Value);
        const auto& s = state->worldMsgMgrMsgState();
        const bool userActioned = s.RcvTime != 0 || s.DelTime != 0;
        return !userActioned;
    });
}

ContBadgeManagerFriend::ContBadgeManagerFriend(const BadgeEnv& env) : ContBadgeManager(env) {
    AddTargetID("c#friend#requested");
    AddTargetID("c#friend#send_receive_point");
}

// Serves two badges from one walk over the friend entities. Unknown targets return before the
// walk, so inside the loop "not requested" can only mean the point badge.
void ContBadgeManagerFriend::CalcContNum(const std::string& targetID, int32_t& contNum) {
    const bool requested = targetID == "c#friend#requested";
    if (!requested && targetID != "c#friend#send_receive_point") return;
    for (WorldEntity* e : f().Context().GetGroup(WorldMatcher::WorldFriendUIDKey()).GetEntities()) {
        if (!HasFriendInfo(*e)) continue;
        const FriendConnState state = GetFriendConnState(*e);
        if (requested) {
            const int32_t me = GetFriendPlGaUIDNoOfMe(f(), *e);
            // Counts incoming requests only. The state tells which of the two sides asked: with
            // ReqBy1 and this player as number 2 the request came from the other side and counts,
            // while for number 1 it is the player's own request.
            if ((state == FriendConnState::ReqBy1 && me != 1) || (state == FriendConnState::ReqBy2 && me != 2)) ++contNum;
        } else if (state == FriendConnState::Connected) {
            // The two checks are independent, so one connected friend can add 2: one for a point
            // not sent today and one for a point waiting to be received.
            if (!IsFriendPointSentByMeToday(f(), *e)) ++contNum;
            if (IsFriendPointSentByOtherAvail(f(), *e) && !IsFriendPointReceivedToday(f(), *e)) ++contNum;
        }
    }
}

// ----- shop -----

ContBadgeManagerShop::ContBadgeManagerShop(const BadgeEnv& env) : ContBadgeManager(env) {
    AddTargetID("c#shop#freetab#daily_pack");
    AddTargetID("c#shop#freetab#weekly_pack");
    AddTargetID("c#shop#freetab#monthly_pack");
    AddTargetID("c#shop#world_explore#shop_speworld");
    AddTargetID("c#shop#prd#free#daily");
    AddTargetID("c#shop#prd#free#weekly");
    AddTargetID("c#shop#prd#free#monthly");
}

void ContBadgeManagerShop::CalcContNum(const std::string& targetID, int32_t& contNum) {
    if (targetID == "c#shop#freetab#daily_pack") {
        contNum += GetShopTabFreeCount("daily_pack");
    } else if (targetID == "c#shop#freetab#weekly_pack") {
        contNum += GetShopTabFreeCount("weekly_pack");
    } else if (targetID == "c#shop#freetab#monthly_pack") {
        contNum += GetShopTabFreeCount("monthly_pack");
    } else if (targetID == "c#shop#world_explore#shop_speworld") {
        contNum += GetShopSpeWorldCount();
    } else if (targetID == "c#shop#prd#free#daily") {
        contNum += GetFreeShopPrdCount(DAILY_PAGE_ID);
    } else if (targetID == "c#shop#prd#free#weekly") {
        contNum += GetFreeShopPrdCount(WEEKLY_PAGE_ID);
    } else if (targetID == "c#shop#prd#free#monthly") {
        contNum += GetFreeShopPrdCount(MONTHLY_PAGE_ID);
    }
}

// Counts playable openings of one shop tab whose product is free. The tab is compared first, so
// the product table is consulted only for openings of that tab; an opening whose product is
// missing from the table does not count. The filter holds shopTab by reference and must not
// outlive this call.
int32_t ContBadgeManagerShop::GetShopTabFreeCount(const std::string& shopTab) {
    if (!IsUnlocked(f(), "bottom_market")) return 0;
    return GetContOpenPlayableCount(
        ContOpenFeat::GDShopPrd, 0,
        [this, &shopTab](StartEntity& e) {
            const ContOpen& record = OpeningOf(e);
            if (record.shprTab != shopTab) return false;
            const auto* prd = f().GameData()->Get<GD::ShopPrd>(record.cmTypeID);
            return prd != nullptr && prd->priceFree;
        },
        {});
}

// Counts areas whose offer is not yet taken and which are fully behind the player. An area
// qualifies if its number is below the current area and its last zone is not above the current
// zone. In area 3, zone 40, an untaken area 2 ending at zone 40 counts; area 3 itself does not.
int32_t ContBadgeManagerShop::GetShopSpeWorldCount() {
    const auto* gameData = f().GameData();
    const int32_t currArea = f().GetArea();
    const int32_t currZone = f().Context().hasWorldMainDungeonZone() ? f().Context().worldMainDungeonZone().Zone : 0;
    int32_t count = 0;
    for (const auto* group : gameData->GetList<GD::ShopSpeWorldGroup>()) {
        if (!IsShopSpeWorldGroupUnlocked(f(), group->index)) continue;
        for (const auto* area : gameData->GetList<GD::ShopSpeWorldArea>(GameData::TableKey(group->index))) {
            if (IsShopSpeWorldAreaTaken(f(), area->area) || !(area->area < currArea)) continue;
            const GD::FieldZoneV2* last = nullptr;
            for (const auto* zone : gameData->GetList<GD::FieldZoneV2>()) {
                // Keeps overwriting, so the result is the last matching row in table order and not
                // the highest zone number. The check below relies on each area's zones being
                // listed in ascending order; an area without zones leaves null and is not counted.
                if (zone->area == area->area) last = zone;
            }
            if (last && last->zone <= currZone) ++count;
        }
    }
    return count;
}

// Works from the product table and the display loop counts, without the unlock test or the
// openings used by GetShopTabFreeCount. The result is the number of free purchases left, not the
// number of products: a buyCount of 3 with 1 used adds 2. Products with a buyCount of 0 are
// skipped.
int32_t ContBadgeManagerShop::GetFreeShopPrdCount(const std::string& pageId) {
    int32_t count = 0;
    for (const auto* prd : f().GameData()->GetList<GD::ShopPrd>()) {
        if (!prd->Display || prd->Display->page != pageId) continue;
        const int32_t loopCount = GetShopDisplayLoopCount(f(), prd->Display->id);
        const int32_t buyCount = prd->Display->buyCount;
        if (prd->priceFree && buyCount != 0 && loopCount < buyCount) count += buyCount - loopCount;
    }
    return count;
}

// ----- timed dungeons -----

ContBadgeManagerTimedDgn::ContBadgeManagerTimedDgn(const BadgeEnv& env) : ContBadgeManager(env) {}

// The constructor registers no target and this leaves the count untouched, so this manager
// contributes nothing to any badge.
void ContBadgeManagerTimedDgn::CalcContNum(const std::string&, int32_t&) {}

ContBadgeManagerTimedDgnIncident::ContBadgeManagerTimedDgnIncident(const BadgeEnv& env) : ContBadgeManager(env) {
    AddTargetID("c#timeddgn#incident");
    AddTargetID("c#timeddgn#incident#dps");
    AddTargetID("c#timeddgn#incident#slime");
    AddTargetID("c#timeddgn#incident#def");
}

void ContBadgeManagerTimedDgnIncident::CalcContNum(const std::string& targetID, int32_t& contNum) {
    if (targetID == "c#timeddgn#incident") {
        // The overall badge is the sum of the three typed ones. A further incident type has to be
        // added to this sum as well as to the constructor, the branches below and the room-type
        // mapping in GetIncidentCount.
        contNum += GetIncidentCount("dps") + GetIncidentCount("slime") + GetIncidentCount("def");
    } else if (targetID == "c#timeddgn#incident#dps") {
        contNum += GetIncidentCount("dps");
    } else if (targetID == "c#timeddgn#incident#slime") {
        contNum += GetIncidentCount("slime");
    } else if (targetID == "c#timeddgn#incident#def") {
        contNum += GetIncidentCount("def");
    }
}

int32_t ContBadgeManagerTimedDgnIncident::GetIncidentCount(const std::string& inciTypeSuffix) {
    // Both the dungeon menu and the incident dungeon must be unlocked; either one missing gives 0
    // before any opening is examined.
    if (!IsUnlocked(f(), "bottom_dungeon") || !IsUnlocked(f(), "dungeon_incident")) return 0;
    std::string roomType;
    if (inciTypeSuffix == "dps") {
        roomType = "DPS_GOLD";
    } else if (inciTypeSuffix == "slime") {
        roomType = "SLIME_CRYSTAL";
    } else if (inciTypeSuffix == "def") {
        roomType = "DEF_ESSENCE";
    } else {
        return 0;
    }
    return GetContOpenPlayableCount(
        ContOpenFeat::GDTimedDgn, 0,
        [this, &roomType](StartEntity& e) {
            const ContOpen& record = OpeningOf(e);
            // The timed-dungeon feature also carries ASSAULTCLASH openings. Their cmTypeID refers
            // to a different kind of room, so the type is checked before it is used as a key into
            // the incident table.
            if (record.tdType != "INCIDENT") return false;
            const auto* room = f().GameData()->Get<GD::RoomIncident>(record.cmTypeID);
            return room != nullptr && room->type == roomType;
        },
        {});
}

TimedDgnAsCl::TimedDgnAsCl(const BadgeEnv& env) : ContBadgeManager(env) {
    AddTargetID("c#timeddgn#assault");
    AddTargetID("c#timeddgn#clash");
}

void TimedDgnAsCl::CalcContNum(const std::string& targetID, int32_t& contNum) {
    if (targetID == "c#timeddgn#assault") {
        contNum += GetAssaultCount();
    } else if (targetID == "c#timeddgn#clash") {
        contNum += GetClashCount();
    }
}

// Counts openings whose assault is not yet cleared. GetClashCount takes over once the assault is
// cleared, so a single opening adds to at most one of the two badges, and to neither when both
// parts are cleared.
int32_t TimedDgnAsCl::GetAssaultCount() {
    if (!IsUnlocked(f(), "bottom_dungeon") || !IsUnlocked(f(), "dungeon_assault")) return 0;
    return GetContOpenPlayableCount(
        ContOpenFeat::GDTimedDgn, 0,
        [this](StartEntity& e) {
            const ContOpen& record = OpeningOf(e);
            if (record.tdType != "ASSAULTCLASH") return false;
            return !IsRacAssaultCleared(*GetRoomAssaultClashEntity(f(), record.cmTypeID), OpenIDOf(e));
        },
        {});
}

int32_t TimedDgnAsCl::GetClashCount() {
    if (!IsUnlocked(f(), "bottom_dungeon") || !IsUnlocked(f(), "dungeon_clash")) return 0;
    return GetContOpenPlayableCount(
        ContOpenFeat::GDTimedDgn, 0,
        [this](StartEntity& e) {
            const ContOpen& record = OpeningOf(e);
            if (record.tdType != "ASSAULTCLASH") return false;
            const WorldEntity& racE = *GetRoomAssaultClashEntity(f(), record.cmTypeID);
            const std::string openID = OpenIDOf(e);
            // The clash counts only after the assault of the same opening is cleared. Both checks
            // use one open ID, so a clear under another loop index is asked about separately.
            return IsRacAssaultCleared(racE, openID) && !IsRacClashCleared(racE, openID);
        },
        {});
}

}  // namespace World::Badge
