/*
 * Turns server replies into changes of the local account and into game-log records, and passes the
 * facade's calls on to the game server. A reply's change list goes through the world-instance
 * service first; the log records for granted units and for changes predicted before the call
 * follow, so they carry the account values found after the change. Predicted changes are only
 * logged here, because the local entities already hold them. The two validation methods compare
 * such a prediction with the server's report and write a warning when they differ. Log records
 * leave through the ports given to the constructor, and the server is looked up again for each
 * call.
 */
#include "game/world/WorldFacade.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "game/backend/GameServer.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/world/WorldGameLog.h"

namespace World {

// The record's type is erased here, so `write` must be the writer for the very type `record`
// points to. The record is read before the call is sent and isn't kept, so it only has to live
// until this returns.
int32_t IWorldServer::CallSeqNoRecord(const std::string& cmd, void (*write)(ZR::Proto::Json&, const void*),
                                      const void* record, L2CBFunc cbGood, L2CBFail cbFail) {
    ZR::Proto::Json prmFunc;
    write(prmFunc, record);
    return CallSeqNoJson(cmd, prmFunc, std::move(cbGood), std::move(cbFail));
}

int32_t GameServerPort::CallSeqNoJson(const std::string& cmd, const ZR::Proto::Json& prmFunc, L2CBFunc cbGood,
                                      L2CBFail cbFail) {
    // Asked anew on each call, so a server replaced between two calls is picked up without
    // rebuilding the port.
    ZR::Backend::ZRGameServerBase* server = server_ ? server_() : nullptr;
    if (server == nullptr) throw ZRException("no game server to call " + cmd);
    return server->CallSeqNoJson(cmd, prmFunc, std::move(cbGood), std::move(cbFail));
}

WorldFacade::WorldFacade(WorldContext& context, WorldPorts ports)
    : SPE_MARKET_SET_IDS(DefaultSpeMarketSetIDs.begin(), DefaultSpeMarketSetIDs.end()),
      context_(context),
      ports_(std::move(ports)) {}

IWorldInstService& WorldFacade::WI() {
    IWorldInstService* service = context_.worldWorldInstService().instance;
    // The unique can exist while its instance is null. ApplyChangesWith tests only that the unique
    // exists, so a null instance still throws from there.
    if (service == nullptr) throw ZRException("WorldWorldInstService holds no service");
    return *service;
}

IWorldServer& WorldFacade::Server() {
    IWorldServer* server = ports_.server ? ports_.server() : nullptr;
    if (server == nullptr) throw ZRException("WorldFacade: no game server to call");
    return *server;
}

// Each value is filled only if its unique exists; otherwise the record keeps its own default, so
// logging also works before the World is fully built.
GameLogRecord::AccountValues WorldFacade::LogAccountValues() {
    GameLogRecord::AccountValues values;
    if (context_.hasWorldMainDungeonZone()) values.maxStory = context_.worldMainDungeonZone().Zone;
    if (context_.hasWorldHeroGrowthLevel()) values.level = context_.worldHeroGrowthLevel().Value;
    return values;
}

// ----- server replies -----

void WorldFacade::RefusedAfterResend(std::string_view command, const std::string& fec) {
    const std::string reason = std::string(command) + " was refused (" + fec +
                               ") after it was sent again: its first attempt may have been applied";
    // Without a reload port the difference can't be repaired from here, so a warning is all that
    // happens.
    if (!ports_.reloadAccount) {
        ZR::Log::Warning(reason + "; the account may differ from the server's");
        return;
    }
    ZR::Log::Warning(reason + "; the account is reloaded from the server");
    ports_.reloadAccount(reason);
}

void WorldFacade::ApplyChanges(const ZR::FuncResBase& res) { ApplyChangesWith(res, nullptr); }

void WorldFacade::ApplyChanges(const ZR::Res::FuncResWithAddValuRes& res) { ApplyChangesWith(res, &res.addValuResults); }

void WorldFacade::ApplyChanges(const ZR::Res::ShopGachaV4& res) { ApplyChangesWith(res, &res.addValuResults); }

void WorldFacade::ApplyChangesWith(const ZR::FuncResBase& res,
                                   const std::vector<ZR::Res::AddValuResult>* addValuResults) {
    // Without the service the whole reply is skipped, log records included.
    if (!context_.hasWorldWorldInstService()) return;
    WI().ApplyChanges(res.wiChanges);

    // Units the server granted and at once turned into another valuable.
    if (addValuResults != nullptr) {
        for (const ZR::Res::AddValuResult& result : *addValuResults) {
            if (!result.valuObj || result.valuObj->category != "UNT" || !result.valuObj->UNT) continue;
            // Only a unit with a valid replacement gets records: a create and a delete with the
            // same log data, the delete dereferencing the replacement tested here. A unit that was
            // kept writes nothing in this loop.
            if (!ZR::Proto::IsValidValu(result.addedRes.replacedValuObj)) continue;
            const auto* gameData = GameData();
            const auto* gdUnit =
                gameData ? gameData->Get<GameData::JsonObject::Unit>(result.valuObj->UNT->unitID) : nullptr;
            if (gdUnit == nullptr) {
                ZR::Log::Warning("ApplyChanges: no unit row " + result.valuObj->UNT->unitID + " for its game-log records");
                continue;
            }
            const GameLogRecord::AccountValues account = LogAccountValues();
            WriteLog(GameLogRecord::char_create(account, *gdUnit, result.logData));
            WriteLog(
                GameLogRecord::char_delete(account, *gdUnit, *result.addedRes.replacedValuObj, result.logData.rsn));
        }
    }

    // The changes this call had made before it was sent: logged, never applied again.
    for (const ZR::Res::WIChange& change : res.preWICs) {
        // The first key names the area and the second the currency or item, so a shorter list
        // can't be logged. Areas other than these two are passed over silently.
        if (change.keys.size() < 2) continue;
        if (change.keys[0] == "currency") {
            SendCrnGameLog(ZR::ParseEnumOr(change.keys[1], CrnType::gold), change);
        } else if (change.keys[0] == "item") {
            const std::string& itemID = change.keys[1];
            const auto* gameData = GameData();
            const auto* gdItem = gameData ? gameData->Get<GameData::JsonObject::Item>(itemID) : nullptr;
            // An item without a row is still logged, with NULL_VAL as its category.
            const auto category = gdItem ? ZR::ParseEnumOr(gdItem->category, GameEnums::ItemCategory::NULL_VAL)
                                         : GameEnums::ItemCategory::NULL_VAL;
            WriteLog(GameLogRecord::item(LogAccountValues(), static_cast<int32_t>(category), itemID,
                                    change.deltaItem.delta, change.deltaItem.item.now, change.logData));
        }
    }
}

namespace {
// The difference of two logged amounts, held at the type's ends instead of overflowing.
int64_t LoggedDifference(int64_t a, int64_t b) {
    // An overflow with negative b can only go past the maximum, and one with positive b only past
    // the minimum, so the sign of b picks the end. For example, the maximum minus -1 stays at the
    // maximum. With b at 0 no overflow is possible.
    int64_t d = 0;
    if (!__builtin_sub_overflow(a, b, &d)) return d;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
}  // namespace

void WorldFacade::SendCrnGameLog(CrnType crnT, const ZR::Res::WIChange& wiChange) {
    // The amount held after the change, as the server gives it.
    const int64_t now = wiChange.deltaCrn.crn.now;
    const int64_t delta = wiChange.deltaCrn.delta;
    switch (crnT) {
        case CrnType::gold:
            WriteLog(GameLogRecord::common_gamemoney(LogAccountValues(), delta, now, wiChange.logData));
            return;
        // Diamonds include the paid ones, so a gem record needs both amounts: `now` is the paid
        // amount and `v` the diamond total. With delta 10, now 30 and v 100, the record gets 0,
        // 70, 10, 30.
        case CrnType::paiddia: {
            if (wiChange.skipLog) return;
            const int64_t v = wiChange.ValInt32();
            WriteLog(GameLogRecord::common_gem(LogAccountValues(), 0, LoggedDifference(v, now), delta, now, wiChange.logData));
            return;
        }
        // The roles are swapped here: `now` is the diamond total and `v` the paid part. With delta
        // -5, now 100 and v 30, the record gets -5, 70, 0, 30. As with paid diamonds, skipLog
        // suppresses the record; the other currencies ignore that flag.
        case CrnType::diamond: {
            if (wiChange.skipLog) return;
            const int64_t v = wiChange.ValInt32();
            WriteLog(GameLogRecord::common_gem(LogAccountValues(), delta, LoggedDifference(now, v), 0, v, wiChange.logData));
            return;
        }
        default:
            WriteLog(GameLogRecord::money(LogAccountValues(), crnT, delta, now, wiChange.logData));
            return;
    }
}

namespace {

// The change of that area whose count among the area's changes is preChangeIdx, or none.
const ZR::Res::WIChange* NthChangeOfArea(const ZR::FuncResBase& res, const char* area, int32_t preChangeIdx) {
    // The index starts at 0 and counts only changes of the wanted area. For changes in the order
    // currency, item, currency, index 1 of "currency" finds the third. An index past the last
    // match, or a negative one, gives null.
    int32_t count = 0;
    for (const ZR::Res::WIChange& change : res.preWICs) {
        if (change.keys.empty()) throw ZRException("PreChange without keys");
        if (change.keys[0] != area) continue;
        if (count == preChangeIdx) return &change;
        ++count;
    }
    return nullptr;
}

std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) {
        if (!text.empty()) text += ",";
        text += key;
    }
    return text;
}

}  // namespace

// Checks a prediction without altering the account. A reply that reports no currency change at
// this index passes silently; a different currency or amount ends as a warning, so the reply's
// handling goes on.
void WorldFacade::ValidatePreChangeCurrencyDelta(const ZR::FuncResBase& res, CrnType crnT, int64_t preCrnDelta,
                                                 int32_t preChangeIdx) {
    try {
        const ZR::Res::WIChange* change = NthChangeOfArea(res, "currency", preChangeIdx);
        if (change == nullptr) return;
        if (change->keys.size() < 2) {
            throw PreChangeException(fmt::format("PreChange result keys invalid: {0}", JoinKeys(change->keys)));
        }
        if (change->keys[1] != ZR::EnumToString(crnT)) {
            throw PreChangeException(
                fmt::format("PreChange mismatch: {0} != {1}", ZR::EnumToString(crnT),
                            ZR::EnumToString(ZR::ParseEnumOr(change->keys[1], CrnType::gold))));
        }
        // Deltas are signed, so a spend must be predicted as a negative number. A prediction of
        // -50 against a reported -45 is logged with cli=-50, svr=-45.
        if (change->deltaCrn.delta != preCrnDelta) {
            throw PreChangeException(fmt::format("PreChange mismatch: currency/{0} cli={1}, svr={2}",
                                                 ZR::EnumToString(crnT), preCrnDelta, change->deltaCrn.delta));
        }
    } catch (const PreChangeException& e) {
        ZR::Log::Warning(e.what());
    }
}

// Works like the currency check, but `preChangeIdx` counts item changes alone: currency changes
// listed earlier in the reply don't shift it. The id is checked before the amount, so a wrong
// index usually shows up as an id mismatch.
void WorldFacade::ValidatePreChangeItemDelta(const ZR::FuncResBase& res, const std::string& itemID,
                                             int32_t preDeltaValue, int32_t preChangeIdx) {
    try {
        const ZR::Res::WIChange* change = NthChangeOfArea(res, "item", preChangeIdx);
        if (change == nullptr) return;
        if (change->keys.size() < 2) {
            throw PreChangeException(fmt::format("PreChange result keys invalid: {0}", JoinKeys(change->keys)));
        }
        if (change->keys[1] != itemID) {
            throw PreChangeException("PreChange mismatch: " + itemID + " != " + change->keys[1]);
        }
        if (change->deltaItem.delta != preDeltaValue) {
            throw PreChangeException(fmt::format("PreChange mismatch: item/{0} cli={1}, svr={2}", itemID,
                                                 preDeltaValue, change->deltaItem.delta));
        }
    } catch (const PreChangeException& e) {
        ZR::Log::Warning(e.what());
    }
}

}  // namespace World
