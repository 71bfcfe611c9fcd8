// The console's field, battle and arena commands: a main-field battle started and finished
// through the server, a unit dropped into a field slot of the main battle, the test battle
// started, the shop products of one tab listed, and the arena and ranking queries, whose answers
// are only read. A start hands over to its battle screen once the idle battle has torn down;
// the starter objects of the field and test battle screens own that wait.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/debug/console/DebugConsole.h"
#include "game/debug/console/SessionCall.h"
#include "game/debug/testbattle/TestBattleUI.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/protocol/SocialReplies.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/viewdata/BattleEnums.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldQuests.h"

namespace Debug::Console {

namespace {

// These commands reach the game by different routes. Finishing a field battle and the arena calls
// go out as sequenced calls with reply steps, while the ranking query is a session call. The two
// battle starts hand over to starter code, a join becomes input entities for the main battle, and
// the shop listing reads client data without a call. The field commands share the world's main
// dungeon zone: both read it as the zone to try, and a won finish moves it on.
constexpr const char* kMainBattleName = "MainBattle";
constexpr const char* kTestBattle = "TestBattle";
// A shop product's time left is shown below a year only.
constexpr double kShownTimeLeftSec = 31536000.0;

// Zone 0 stands in when the world has no zone component yet, so the callers then look for a row
// for zone 1.
std::int32_t MainFieldZone(::World::WorldFacade& f) {
    WorldContext& w = f.Context();
    return w.hasWorldMainDungeonZone() ? w.worldMainDungeonZone().Zone : 0;
}

// Tests the zone after the given one: with zone 7, a row for zone 8 must exist. Without game data
// the answer is false, so both field commands stop before starting or sending anything.
bool HasNextZone(::World::WorldFacade& f, std::int32_t zone) {
    const auto* gd = f.GameData();
    return gd != nullptr && gd->Get<GameData::JsonObject::FieldZoneV2>(zone + 1) != nullptr;
}

// Calling an empty std::function would throw, so an unbound hook gives an empty string instead.
std::string OperaHashForNow() { return Env().goHashForNow ? Env().goHashForNow() : std::string(); }

// The arena loop open now; none when no loop is open.
std::optional<std::string> ArenaOpenID(::World::WorldFacade& f) {
    // Having no list of open content and having no open loop both come back as nullopt, which the
    // arena commands answer in the same way.
    const auto* contOpens = f.ContOpens();
    if (contOpens == nullptr) return std::nullopt;
    const auto inst = contOpens->GetCOArenaLoopInst(OperaHashForNow(), f.GameTime());
    if (!inst) return std::nullopt;
    return inst->openID;
}

}  // namespace

// The battle screen "Field/FieldBattle" comes once the idle battle has torn down. A refused
// start closes the loading window and lets go of the teardown again.
void DebugConsole::StartFieldBattle() {
    auto* f = World("field-start");
    if (f == nullptr) return;
    const std::int32_t zone = MainFieldZone(*f);
    if (!HasNextZone(*f, zone)) {
        Answer("field-start: no field zone after " + std::to_string(zone));
        return;
    }
    auto say = Say();
    // The callbacks below run later, so they capture the service set and the log writer rather
    // than `this`. The interface hub is looked up from the services at the moment of the
    // hand-over.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    const auto started = UI::FieldBattleStarter::Start(
        services, zone,
        [say, zone, services] {
            if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->PushMenu("Field/FieldBattle");
            say("field-start: zone " + std::to_string(zone) + " entered");
        },
        [say](const std::string& reason) { say("field-start: refused (" + reason + ")"); });
    // This covers only a start that could not begin. Once it has begun, entering or refusal is
    // logged by the callbacks.
    if (!started) Answer("field-start: the idle battle is not there to hand over");
}

void DebugConsole::FinishFieldBattle(bool win) {
    auto* f = World("field-finish");
    if (f == nullptr) return;
    const std::int32_t zone = MainFieldZone(*f);
    if (!HasNextZone(*f, zone)) {
        Answer("field-finish: no field zone after " + std::to_string(zone));
        return;
    }
    ZR::Param::FieldFinishBattle prm;
    // The zone sent is the current one, not the next; the check above only makes sure that there
    // is a zone to move on to.
    prm.zoneToTry = zone;
    prm.win = win;
    prm.skipped = false;
    ::World::ReplySteps<ZR::Endpoint::FieldFinishBattle> steps;
    // The idle stack update is applied for a win and a loss alike, but the zone moves only on a
    // win. Won in zone 4 with a reply naming 5, the world holds 5 and the next field-finish tries
    // 5; after a loss it stays at 4.
    steps.afterApply = [f, win](const ZR::Res::FieldFinishBattle& reply) {
        f->ApplyIdleStackUpdate(&reply.idleStackUpdate);
        if (win) f->Context().ReplaceWorldMainDungeonZone(reply.nextZone);
    };
    steps.onSuccess = [say = Say(), zone](const ZR::Res::FieldFinishBattle& reply) {
        say("field-finish zone " + std::to_string(zone) + ": next zone " + std::to_string(reply.nextZone));
    };
    steps.onNotOK = [say = Say(), zone](const auto& reply) {
        say("field-finish zone " + std::to_string(zone) + ": refused (" + reply.fec + ")");
    };
    f->SendSeq<ZR::Endpoint::FieldFinishBattle>(prm, std::move(steps));
}

// A join, and the retreat of the unit in that slot to the first empty bench slot (0 when none
// is empty): the input systems take retreats before joins.
void DebugConsole::JoinUnit(std::string unitID, std::int32_t slotIdx) {
    auto* f = World("btl-joinunit");
    Contexts* contexts = Env().contexts;
    if (f == nullptr || contexts == nullptr) return;
    WorldEntity* unit = nullptr;
    // The search is by unit type, not by a single unit: with several units of one type, the first
    // in the group's order is taken. The entity must also carry an ID, because the join names the
    // unit by it.
    for (WorldEntity* e : f->Context().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities())
        if (e->hasWorldGDUnit() && e->worldGDUnit().GDUnit != nullptr && e->worldGDUnit().GDUnit->id == unitID &&
            e->hasId()) {
            unit = e;
            break;
        }
    if (unit == nullptr) {
        Answer("btl-joinunit: no unit of type " + unitID);
        return;
    }
    BattleContext* battle = contexts->battle(kMainBattleName);
    if (battle == nullptr) return;
    // Gives a copy of the user team's slots, or an empty list when no user deck is found.
    // `inField` must agree with the matcher passed in, since it picks which component is read and
    // the matcher is what ensures that the entity has it.
    auto slotsOf = [battle](const Ecs::Matcher& m, bool inField) {
        for (BattleEntity* e : battle->GetGroup(m).GetEntities())
            if (e->hasBattleTeam() && e->battleTeam().Value == GameEnums::TeamType::User)
                return inField ? e->battleDeckInFieldUnits().WorldEids : e->battleDeckOutFieldUnits().WorldEids;
        return std::vector<std::int32_t>{};
    };
    const std::vector<std::int32_t> field = slotsOf(BattleMatcher::BattleDeckInFieldUnits(), true);
    const std::vector<std::int32_t> bench = slotsOf(BattleMatcher::BattleDeckOutFieldUnits(), false);
    const std::int32_t eid = unit->id().Value;
    // A unit on the field is turned away before any input is created, so it cannot be asked to
    // join a second slot.
    if (std::find(field.begin(), field.end(), eid) != field.end()) {
        Answer("btl-joinunit: " + unitID + " is on the field already");
        return;
    }
    contexts->input().CreateEntity()->AddZRInputBattleJoin(eid, slotIdx, kMainBattleName);
    // A negative entry marks an empty slot. An index outside the field or an empty slot creates no
    // retreat, and the sign is tested before the cast to an unsigned size.
    if (slotIdx >= 0 && static_cast<std::size_t>(slotIdx) < field.size() && field[slotIdx] >= 0) {
        std::int32_t dst = 0;
        // With field {11, -1, 12}, bench {31, -1, -1} and slot 2, unit 12 retreats to bench slot
        // 1; with slot 1 nothing retreats. The bench was copied before the join, so a joining unit
        // that sits there still counts as holding its slot.
        for (std::size_t i = 0; i < bench.size(); ++i)
            if (bench[i] < 0) {
                dst = static_cast<std::int32_t>(i);
                break;
            }
        contexts->input().CreateEntity()->AddZRInputBattleRetreat(field[slotIdx], slotIdx, dst, kMainBattleName);
    }
    Answer("btl-joinunit: " + unitID + " joins slot " + std::to_string(slotIdx));
}

// The test battle screen's own start (its screen comes once the idle battle has torn down); it
// makes no server call. The console's start fights on the stream seeded with 1, so that a
// test battle started here runs the same every time, in the entry "testID".
void DebugConsole::StartTestBattle() {
    // This comes first because it can fail: without an idle battle, no loading window is opened,
    // no seed is set and the entry status stays as it was.
    if (!Debug::TestBattle::BeginTestBattle(Engine::ServicesOf(*this), true)) {
        Answer("tb-start: there is no idle battle to hand over");
        return;
    }
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenLoadingWindow(Debug::TestBattle::kStartLoading, false);
    const UI::BattleScreens::ScreenEnv& env = UI::BattleScreens::ScreenEnv::Of(*this);
    // Only the stream named "TestBattle" is seeded. Setting it at each start is what makes
    // repeated runs draw the same numbers, wherever an earlier run left the stream.
    if (env.random != nullptr) env.random->SetSeed(kTestBattle, 1);
    if (env.contexts != nullptr) env.contexts->world().ReplaceWorldEntryBattleStatus(kTestBattle, "testID");
    Answer("tb-start: the test battle starts after the idle battle");
}

void DebugConsole::ListShopTab(std::string shopTab) {
    auto* f = World("shop-list-tab");
    if (f == nullptr || f->ContOpens() == nullptr) return;
    const auto* gd = f->GameData();
    const double now = f->GameTime();
    int n = 0;
    for (const auto& inst :
         f->ContOpens()->GetOpenInsts(OperaHashForNow(), ZR::GameOpera::ContOpenFeat::GDShopPrd, now)) {
        // Instances without a content record are passed over before the tab is compared, as the
        // lines below read that record freely.
        if (!inst.oContOpen || inst.oContOpen->shprTab != shopTab) continue;
        std::string line = "- " + inst.openID + " " + inst.oContOpen->cmTypeID;
        const double left = inst.edT - now;
        // The cast drops the fraction, so 90.7 seconds shows as "90 s left". A product ending 400
        // days ahead (34560000 seconds) shows no time at all.
        if (left < kShownTimeLeftSec) line += " " + std::to_string(static_cast<long long>(left)) + " s left";
        // A play count of zero or less prints no purchase figure. With a count of 5 and 2 plays
        // recorded, the line ends in "3 buy(s) left".
        if (inst.oContOpen->cmPlayCnt > 0)
            line += " " + std::to_string(inst.oContOpen->cmPlayCnt - ::World::GetContOpenPlayCount(*f, inst.openID)) +
                    " buy(s) left";
        // A product whose type has no ShopPrd row is still listed and counted, only marked, so
        // gaps in the game data show up here. Missing game data marks them all.
        if (gd == nullptr ||
            gd->Get<GameData::JsonObject::ShopPrd>(std::string_view(inst.oContOpen->cmTypeID)) == nullptr)
            line += " (no ShopPrd row)";
        Answer(line);
        ++n;
    }
    Answer("shop-list-tab " + shopTab + ": " + std::to_string(n) + " product(s)");
}

void DebugConsole::QueryRank(std::string tableID) {
    ZR::Param::RankQueryRank prm;
    prm.rankTableID = tableID;
    // This needs no World facade, as the call goes through the session hook instead of the
    // sequenced queue. The callback therefore tests IsOK itself, where the commands using reply
    // steps have separate success and refusal steps.
    const bool sent =
        SendSession<ZR::Endpoint::RankQueryRank>(prm, [say = Say(), tableID](const ZR::Res::RankQueryRank& reply) {
            if (!reply.IsOK()) {
                say("rank-query " + tableID + ": refused (" + reply.fec + ")");
                return;
            }
            for (const auto& rank : reply.ranks) say("- " + rank.ToString());
            say("rank-query " + tableID + ": " + std::to_string(reply.ranks.size()) + " rank(s)");
        });
    // False means that nothing was sent, so no reply will log anything and the command has to
    // answer here.
    if (!sent) Answer("rank-query: no game server to call");
}

void DebugConsole::QueryArenaInfo() {
    auto* f = World("arena-query");
    if (f == nullptr) return;
    const auto openID = ArenaOpenID(*f);
    if (!openID) {
        Answer("arena-query: no arena loop is open");
        return;
    }
    ZR::Param::ArenaQueryArenaInfo prm;
    prm.goHash = OperaHashForNow();
    prm.openID = *openID;
    ::World::ReplySteps<ZR::Endpoint::ArenaQueryArenaInfo> steps;
    // Turned off so that the query leaves the client's world state as it is; the reply serves the
    // log line alone.
    steps.applyChanges = false;
    // The open ID is copied into the callback because the local optional ends with this method,
    // before the reply arrives.
    steps.onSuccess = [say = Say(), id = *openID](const auto&) { say("arena-query " + id + ": OK"); };
    steps.onNotOK = [say = Say(), id = *openID](const auto& reply) { say("arena-query " + id + ": " + reply.fec); };
    f->SendSeq<ZR::Endpoint::ArenaQueryArenaInfo>(prm, std::move(steps));
}

void DebugConsole::FindArenaMatch() {
    auto* f = World("arena-match");
    if (f == nullptr) return;
    const auto openID = ArenaOpenID(*f);
    if (!openID) {
        Answer("arena-match: no arena loop is open");
        return;
    }
    ZR::Param::ArenaFindMatch prm;
    prm.goHash = OperaHashForNow();
    prm.openID = *openID;
    ::World::ReplySteps<ZR::Endpoint::ArenaFindMatch> steps;
    // As in QueryArenaInfo, the reply's changes are not applied: the opponents are listed with
    // their points, and no battle is started from them.
    steps.applyChanges = false;
    steps.onSuccess = [say = Say(), id = *openID](const ZR::Res::ArenaFindMatch& reply) {
        // An empty opponent list is still a success and logs "0 opponent(s)"; a refusal logs the
        // reply's code instead.
        for (const auto& p : reply.plInfoWithAlrs) say("- " + p.plGaUID + " " + std::to_string(p.alr.point));
        say("arena-match " + id + ": " + std::to_string(reply.plInfoWithAlrs.size()) + " opponent(s)");
    };
    steps.onNotOK = [say = Say(), id = *openID](const auto& reply) { say("arena-match " + id + ": " + reply.fec); };
    f->SendSeq<ZR::Endpoint::ArenaFindMatch>(prm, std::move(steps));
}

}  // namespace Debug::Console
