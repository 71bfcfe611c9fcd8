// The console's account commands over the test endpoints: valuables granted (with or without
// the reward popup, once or N times) or taken away by their short text, every unit type granted,
// a world-state counter read, the nickname and the account level forced, and the newest units
// disassembled. A refused grant or spend opens the "ERROR" popup with the server's code.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/debug/console/DebugConsole.h"
#include "game/debug/console/DisassemblyPlan.h"
#include "game/protocol/Catalogue.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldEmbassy.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldTestCalls.h"

namespace Debug::Console {

// Picks the newest units and returns their indices into the given list, newest first. The result
// is empty when there is nothing to pick or when a picked unit stands in a party.
std::vector<std::size_t> PlanDisassembly(const std::vector<DisassemblyUnit>& units, std::int32_t count) {
    std::vector<std::size_t> order(units.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // An ascending stable sort followed by the reverse puts the later index first among equal
    // dates. Dates 5, 9, 9 sort to indices 0, 1, 2 and reverse to 2, 1, 0, so a count of 2 picks 2
    // and 1.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return units[a].createDate < units[b].createDate; });
    std::reverse(order.begin(), order.end());
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number and pick every unit. A count above the list size takes the whole list.
    order.resize(std::min<std::size_t>(order.size(), static_cast<std::size_t>(std::max(count, 0))));
    // Only the picked units are looked at, so an older unit in a party does not stand in the way.
    // One picked unit in a party empties the whole plan, and nothing is done in part.
    for (std::size_t i : order)
        if (units[i].inParty) return {};
    return order;
}

namespace {

void ErrorPopup(const std::string& fec, const std::string& text) {
    // The popup hook is optional; callers also write the refusal to the console, so it is not lost
    // without one.
    if (Env().popup) Env().popup("ERROR", fec + ": " + text, {});
}

}  // namespace

// Common path of the grant commands. The reply handler works on copies of its arguments and on
// services taken beforehand, and looks the interface up only when the reply is there.
void DebugConsole::AddValuable(const std::string& valuTxt, std::int32_t repeat, bool showPopup) {
    auto* f = World("wi-addvalu");
    if (f == nullptr) return;
    ::World::CallTestAddValuable(*f, valuTxt, repeat,
                                 [say = Say(), valuTxt, repeat, showPopup,
                                  services = Engine::ServicesOf(*this)](const ZR::Res::FuncResWithAddValuRes& reply) {
                                     if (!reply.IsOK()) {
                                         ErrorPopup(reply.fec, valuTxt);
                                         say("wi-addvalu " + valuTxt + ": refused (" + reply.fec + ")");
                                         return;
                                     }
                                     // The popup lists what the reply says was added. Without an
                                     // interface hub it is left out and the console line still
                                     // follows.
                                     if (showPopup)
                                         if (UI::UIBattle* hub = UI::UIBattle::Of(services))
                                             hub->OpenCommonValuPopupUI(reply.addValuResults, "", "");
                                     say("wi-addvalu " + valuTxt + " x" + std::to_string(repeat) + ": added");
                                 });
}

// A plain grant is a repeat of 1, so its answer ends in "x1: added".
void DebugConsole::AddValu(std::string valuTxt) { AddValuable(valuTxt, 1, false); }
void DebugConsole::AddValuWithPopup(std::string valuTxt) { AddValuable(valuTxt, 1, true); }
void DebugConsole::AddValuRepeated(std::string valuTxt, std::int32_t repeat) { AddValuable(valuTxt, repeat, false); }
void DebugConsole::AddValuRepeatedWithPopup(std::string valuTxt, std::int32_t repeat) {
    AddValuable(valuTxt, repeat, true);
}

void DebugConsole::SpendValu(std::string valuTxt) {
    auto* f = World("wi-spendvalu");
    if (f == nullptr) return;
    ::World::CallTestSpendValuable(*f, valuTxt, [say = Say(), valuTxt](const ZR::FuncResBase& reply) {
        // A refusal is told twice, in the popup and in the console, and the return keeps the
        // success line from following it.
        if (!reply.IsOK()) {
            ErrorPopup(reply.fec, valuTxt);
            say("wi-spendvalu " + valuTxt + ": refused (" + reply.fec + ")");
            return;
        }
        say("wi-spendvalu " + valuTxt + ": spent");
    });
}

// The arguments come in the opposite order to the request's fields.
void DebugConsole::AddAllUnits(bool grownUp, bool missingOnly) {
    auto* f = World("wi-addunits");
    if (f == nullptr) return;
    ::World::CallTestAddAllUnits(*f, missingOnly, grownUp, [say = Say()](const ZR::FuncResBase& reply) {
        // A refusal here goes to the console only and opens no popup.
        say(reply.IsOK() ? std::string("wi-addunits: units added") : "wi-addunits: refused (" + reply.fec + ")");
    });
}

void DebugConsole::GetWorldStateI(std::string wsKey) {
    auto* f = World("wi-ws-i");
    if (f == nullptr) return;
    ::World::CallGetWorldStateI(*f, wsKey, [say = Say(), wsKey](const ZR::Res::PlayerGetWorldStateI& reply) {
        // The value is read only from an accepted reply; otherwise the line carries the code
        // instead of a number.
        say(reply.IsOK() ? "wi-ws-i " + wsKey + " = " + std::to_string(reply.curValI)
                         : "wi-ws-i " + wsKey + ": refused (" + reply.fec + ")");
    });
}

// The own nickname changes at once; the server follows, and a refusal puts the old one back.
void DebugConsole::SetNickname(std::string nickname) {
    // The reply handler keeps this raw pointer, so the facade has to live until the reply has
    // come.
    auto* f = World("nickname");
    if (f == nullptr) return;
    WorldEntity* self = f->GetUserSelf();
    // Read before the replacement below, or a refusal would put the new name back in place of the
    // old one. Without an own entity nothing changes on screen, but the request is still sent.
    const std::string old = self != nullptr && self->hasWorldUserNickName() ? self->worldUserNickName().Value : "";
    if (self != nullptr) self->ReplaceWorldUserNickName(nickname);
    ::World::CallTestSetNickname(*f, nickname, [f, say = Say(), nickname, old](const ZR::FuncResBase& reply) {
        if (reply.IsOK()) {
            say("nickname: " + nickname);
            return;
        }
        // Refused: the nickname the server keeps shows again.
        WorldEntity* me = f->GetUserSelf();
        // Puts the old name back only if the refused one is still shown. If B was asked for and
        // then C before B's refusal arrives, the name is C by now and stays. The entity is looked
        // up again, as it may have changed since the request.
        if (me != nullptr && me->hasWorldUserNickName() && me->worldUserNickName().Value == nickname)
            me->ReplaceWorldUserNickName(old);
        say("nickname: refused (" + reply.fec + ")");
    });
}

void DebugConsole::ShowHeroLevel() {
    auto* f = World("herolv");
    if (f == nullptr) return;
    WorldContext& w = f->Context();
    // A world without a level counts as level 0, and the lookup below then decides what is
    // answered. Nothing is sent to the server.
    const std::int32_t level = w.hasWorldHeroGrowthLevel() ? w.worldHeroGrowthLevel().Value : 0;
    const auto* gd = f->GameData();
    // Missing game data and a missing row both end as null and give the same answer.
    const auto* row = gd != nullptr ? gd->Get<GameData::JsonObject::HeroLevel>(level) : nullptr;
    Answer(row != nullptr ? "hero level " + std::to_string(level) + ": wxp " + std::to_string(row->wxp) + ", " +
                                std::to_string(row->arrValus.size()) + " reward(s)"
                          : "hero level " + std::to_string(level) + ": no HeroLevel row");
}

// The level shows at once; the reply's change lists follow whatever its code, and a refusal
// puts the old level back.
void DebugConsole::SetHeroLevel(std::int32_t level) {
    auto* f = World("herolv-set");
    if (f == nullptr) return;
    const auto* gd = f->GameData();
    // The level must have a row in the table before anything is changed or sent, so a mistyped
    // level touches neither the world nor the server. Without game data no level is accepted.
    if (gd == nullptr || gd->Get<GameData::JsonObject::HeroLevel>(level) == nullptr) {
        Answer("herolv-set: no account level " + std::to_string(level));
        return;
    }
    WorldContext& w = f->Context();
    const std::int32_t old = w.hasWorldHeroGrowthLevel() ? w.worldHeroGrowthLevel().Value : 0;
    // The shown level is saved apart from the real one, since the two can differ. When it is
    // absent the real one stands in: level 12 without a shown level gives 12 for both.
    const std::int32_t oldUI = w.hasWorldHeroGrowthUILevel() ? w.worldHeroGrowthUILevel().Value : old;
    w.ReplaceWorldHeroGrowthLevel(level);
    w.ReplaceWorldHeroGrowthUILevel(level);
    ::World::CallClibotForceHeroLevel(*f, level, [f, say = Say(), level, old, oldUI](const ZR::FuncResBase& reply) {
        if (reply.IsOK()) {
            say("herolv-set: level " + std::to_string(level));
            return;
        }
        // Refused: the level the server keeps shows again.
        WorldContext& c = f->Context();
        // Only undone while the requested level is still in place. A request from 10 to 50 that is
        // refused returns to 10, but if the level has become 60 in the meantime, both values are
        // left alone.
        if (c.hasWorldHeroGrowthLevel() && c.worldHeroGrowthLevel().Value == level) {
            c.ReplaceWorldHeroGrowthLevel(old);
            c.ReplaceWorldHeroGrowthUILevel(oldUI);
        }
        say("herolv-set: refused (" + reply.fec + ")");
    });
}

// The newest units go, unless one of them stands in a party: then nothing happens.
void DebugConsole::DisassembleNewestUnits(std::int32_t count) {
    auto* f = World("bou-disassem");
    if (f == nullptr) return;
    const auto group = f->Context().GetGroup(WorldMatcher::WorldUnitGuid()).GetEntities();
    // Fixes the order of the units. The list built below runs parallel to it, so an index from
    // PlanDisassembly names the same unit in both, and neither may be reordered or skip an entry.
    const std::vector<WorldEntity*> all(group.begin(), group.end());
    std::vector<DisassemblyUnit> units;
    for (WorldEntity* e : all)
        units.push_back(
            {e->hasWorldCreateDate() ? e->worldCreateDate().Value : 0.0, !f->GetPartiesWhereUnitIn(*e).empty()});
    const std::vector<std::size_t> picked = PlanDisassembly(units, count);
    // A count of 0 or less also ends here, before anything has been touched.
    if (picked.empty()) {
        Answer("bou-disassem: no unit, or one of the newest is in a party");
        return;
    }
    ZR::Param::UnitDisassem prm;
    // The ids are collected in a loop of their own, before the next one destroys the units they
    // are read from.
    for (std::size_t i : picked) prm.unitGuids.push_back(all[i]->worldUnitGuid().Value);
    // The units leave the local world before the request is sent. Each one is destroyed last,
    // because the steps before it still work on the unit.
    for (std::size_t i : picked) {
        WorldEntity& unit = *all[i];
        f->WI().LeaveFromAllButDefaultParty(unit);
        f->WI().DestroyWorldInstAllGearsInUnit(unit);
        ::World::RemoveEmbassyRegionLvSyncUnitKeepAvailTime(*f, unit);
        f->WI().DestroyWorldInstUnit(unit);
    }
    ::World::ReplySteps<ZR::Endpoint::UnitDisassemV2> steps;
    // Taken as a plain number for the success message, since prm is local and the reply handler
    // runs on its own captures.
    const std::size_t n = prm.unitGuids.size();
    steps.onSuccess = [say = Say(), n](const auto&) {
        say("bou-disassem: " + std::to_string(n) + " unit(s) disassembled");
    };
    steps.onNotOK = [say = Say()](const auto& reply) { say("bou-disassem: refused (" + reply.fec + ")"); };
    f->SendSeq<ZR::Endpoint::UnitDisassemV2>(prm, std::move(steps));
}

}  // namespace Debug::Console
