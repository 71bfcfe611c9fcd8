// Currency holdings, held amounts of valuables, the capacity check, the local predictions of
// currency changes and the test calls that move a holding to a chosen amount.
#include <algorithm>
#include <map>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/world/WorldFacade.h"

namespace World {

using ZR::Types::Valu::Exceed;
using ZR::Types::Valu::ValuObj;

namespace {

// The largest amount the test set of a currency moves a holding to.
constexpr int64_t MaxTestCurrencyValue = 9'999'999'999'999'999;

// Types not listed map to none. Item types do not normally get here, as the board lookup tries the
// item table first.
CrnType BoardCurrency(EValuBoardCurrencyType eType) {
    switch (eType) {
        case EValuBoardCurrencyType::GOLD: return CrnType::gold;
        case EValuBoardCurrencyType::DIAMOND: return CrnType::diamond;
        case EValuBoardCurrencyType::CRYSTAL: return CrnType::crystal;
        case EValuBoardCurrencyType::ESSENCE: return CrnType::essence;
        default: return CrnType::none;
    }
}

// A null result means the type is not an item, which tells the caller to read a currency holding
// instead.
const char* BoardItemID(EValuBoardCurrencyType eType) {
    switch (eType) {
        case EValuBoardCurrencyType::herocoin: return "herocoin";
        case EValuBoardCurrencyType::regioncoin: return "regioncoin";
        case EValuBoardCurrencyType::dungeoncoin: return "dungeoncoin";
        case EValuBoardCurrencyType::leaguecoin: return "leaguecoin";
        case EValuBoardCurrencyType::GACHA_PASS_NORMAL: return "GACHA_PASS_NORMAL";
        case EValuBoardCurrencyType::GACHA_PASS_REGION: return "GACHA_PASS_REGION";
        case EValuBoardCurrencyType::GACHA_PASS_FREE: return "GACHA_PASS_FREE";
        case EValuBoardCurrencyType::TICKET_CLASH: return "TICKET_CLASH";
        case EValuBoardCurrencyType::TICKET_ECLIPSE: return "TICKET_ECLIPSE";
        case EValuBoardCurrencyType::WORLD_ECHO: return "WORLD_ECHO";
        case EValuBoardCurrencyType::GACHA_PASS_PICKUP: return "GACHA_PASS_PICKUP";
        case EValuBoardCurrencyType::UNIT_RESET_TICKET: return "UNIT_RESET_TICKET";
        default: return nullptr;
    }
}

// Keys in order of first appearance with their summed tallies.
struct Tally {
    // Searched linearly, which keeps the order of first appearance. Adding a 2, b 1 and a 3 leaves
    // a 5 and b 1.
    std::vector<std::pair<std::string, int64_t>> entries;
    void Add(const std::string& key, int64_t count) {
        for (auto& [k, v] : entries) {
            if (k == key) {
                v += count;
                return;
            }
        }
        entries.emplace_back(key, count);
    }
};

}  // namespace

// Outside test builds the test set calls are refused before anything changes locally.
void WorldFacade::RequireTestBuildFor(bool add) const {
    // The set calls run this before their local prediction, so a refusal leaves the holding as it
    // was.
    if (IsTestBuild()) return;
    throw ZRException(std::string(add ? ZR::Endpoint::PlayerTestAddValuablePre::Command
                                      : ZR::Endpoint::PlayerTestSpendValuablePre::Command) +
                      " is available in test builds only");
}

// Finds the holding of a currency or creates it, so it does not return null. Even a plain read of
// a currency not seen before therefore adds an entity to the world.
WorldEntity* WorldFacade::GetVaultCrnEntity(CrnType crnT) {
    if (WorldEntity* e = ContextsExtensions::GetEntityWithWorldVaultCrnType(context_, crnT)) return e;
    WorldEntity* e = context_.CreateEntity();
    e->AddWorldVaultCrnType(crnT);
    // The record is attached together with the type, since readers dereference it without a check.
    e->AddWorldVaultValue(std::make_shared<ZR::Res::VaultCrn>());
    return e;
}

// The reference is to the live record, so it shows later changes made through SetCrnBase.
ZR::Res::VaultCrn& WorldFacade::GetVaultCrnValue(CrnType crnT) { return *GetVaultCrnEntity(crnT)->worldVaultValue().Value; }

int64_t WorldFacade::GetVaultCurrency(CrnType crnT) { return GetVaultCrnValue(crnT).now; }

int64_t WorldFacade::VaultCrnNow(WorldEntity& vaultE) { return vaultE.worldVaultValue().Value->now; }

// Items are read from the inventory and currencies from the vault; other categories, or a valuable
// lacking its payload, count as 0.
int64_t WorldFacade::GetConsumableInt(const ValuObj& valu) {
    if (valu.category == "ITM" && valu.ITM) return GetInvenItemCount(valu.ITM->itemID);
    // A currency name the client does not know is a reading error, never the `none` holding.
    if (valu.category == "CRN" && valu.CRN) return GetVaultCurrency(valu.CRN->Type());
    return 0;
}

int64_t WorldFacade::GetValuBoardCurrencyAmount(EValuBoardCurrencyType eType) {
    if (const char* itemID = BoardItemID(eType)) return GetInvenItemCount(itemID);
    return GetVaultCurrency(BoardCurrency(eType));
}

// Writes into the existing shared record and then replaces the component with that same record.
// The replace is what announces the change to the entity system; editing the fields alone would
// not.
void WorldFacade::SetCrnBase(CrnType crnT, int64_t newNow, int64_t newAdded, int64_t newSpent) {
    WorldEntity* e = GetVaultCrnEntity(crnT);
    std::shared_ptr<ZR::Res::VaultCrn> record = e->worldVaultValue().Value;
    record->now = newNow;
    record->added = newAdded;
    record->spent = newSpent;
    e->ReplaceWorldVaultValue(record);
}

void WorldFacade::_SetCrnBaseForWIService(CrnType crnT, int64_t now, int64_t added, int64_t spent) {
    SetCrnBase(crnT, now, added, spent);
}

// The new values are computed before SetCrnBase writes to the record v refers to. With 100 held
// and 300 added so far, adding 50 gives 150 and 350, and spent is unchanged.
int64_t WorldFacade::ProcAddCurrency(CrnType crnT, int64_t amount) {
    const ZR::Res::VaultCrn& v = GetVaultCrnValue(crnT);
    SetCrnBase(crnT, v.now + amount, v.added + amount, v.spent);
    return GetVaultCrnValue(crnT).now;
}

// Mirrors the addition: with 100 held and 20 spent so far, spending 30 leaves 70 held and 50
// spent, and the added count does not move.
int64_t WorldFacade::ProcSpendCurrency(CrnType crnT, int64_t amount) {
    const ZR::Res::VaultCrn& v = GetVaultCrnValue(crnT);
    SetCrnBase(crnT, v.now - amount, v.added, v.spent + amount);
    return GetVaultCrnValue(crnT).now;
}

// The diamond holding includes the paid ones, so adding paiddia raises both. The answer is the new
// amount of the currency that was asked for.
int64_t WorldFacade::PreAddCurrency(CrnType crnT, int64_t amount) {
    const int64_t answer = ProcAddCurrency(crnT, amount);
    // Calls the Proc step, which touches a single currency, so the mirrored change does not
    // trigger further mirroring.
    if (crnT == CrnType::paiddia) ProcAddCurrency(CrnType::diamond, amount);
    return answer;
}

// Keeps diamond and paiddia in step, with paid diamonds used up first. From 500 diamonds of which
// 200 are paid, spending 50 leaves 450 and 150; spending 300 leaves 200 and 0.
int64_t WorldFacade::PreSpendCurrency(CrnType crnT, int64_t amount) {
    const int64_t answer = ProcSpendCurrency(crnT, amount);
    if (crnT == CrnType::diamond) {
        const int64_t paid = GetVaultCurrency(CrnType::paiddia);
        // The smaller of the two amounts is taken so that the paid holding stops at 0 while the
        // rest comes from the free share.
        if (paid > 0) ProcSpendCurrency(CrnType::paiddia, std::min(paid, amount));
    } else if (crnT == CrnType::paiddia) {
        // Spending paid diamonds directly must lower the total by the full amount too.
        ProcSpendCurrency(CrnType::diamond, amount);
    }
    return answer;
}

// Routes the local prediction to the inventory or the vault and throws for anything else,
// including an ITM or CRN valuable without its payload.
int32_t WorldFacade::PreAddConsumable(const ValuObj& valu) {
    if (valu.category == "ITM" && valu.ITM) return PreAddItem(valu.ITM->itemID, valu.ITM->count);
    if (valu.category == "CRN" && valu.CRN) {
        return static_cast<int32_t>(PreAddCurrency(valu.CRN->Type(), valu.CRN->amount));
    }
    throw ZRException("invalid valuObj Category for Consumable " + valu.category);
}

// Sums the list per kind before comparing with the caps, so two entries of 60 of one item are
// tested as 120. The checks run in the order items, units, gear, relics, and the first cap passed
// is the one returned. Null entries are skipped and currencies are not limited here.
Exceed WorldFacade::CanAddAllValuables(const ZR::Types::Valu::ValuList& valuObjs) {
    Tally items, gears, relics;
    int64_t heroes = 0;
    for (const auto& v : valuObjs) {
        if (!v) continue;
        if (v->category == "ITM" && v->ITM) {
            items.Add(v->ITM->itemID, v->ITM->count);
        } else if (v->category == "UNT") {
            // Units share one slot limit, so only their number matters, not which units they are.
            heroes += v->GetCount();
        } else if (v->category == "GER" && v->GER) {
            gears.Add(v->GER->gearID, v->GER->count);
        } else if (v->category == "RLC" && v->RLC) {
            // Each relic entry stands for one relic.
            relics.Add(v->RLC->typeID, 1);
        }
    }
    const auto* gameData = GameData();
    if (gameData == nullptr) throw ZRException("CanAddAllValuables: no game data");

    for (const auto& [itemID, tally] : items.entries) {
        const auto* row = gameData->Get<GameData::JsonObject::Item>(itemID);
        if (row == nullptr) throw ZRException("CanAddAllValuables: no Item row " + itemID);
        // A maxCount of 0 means no cap, and filling up exactly is allowed: with 95 held and a cap
        // of 100, adding 5 passes and adding 6 returns ITM.
        if (row->maxCount != 0 && GetInvenItemCount(row->id) + tally > row->maxCount) return Exceed::ITM;
    }
    // The slots are checked only when the list brings units, so an account already over its limit
    // can still receive other valuables.
    if (heroes >= 1) {
        const int64_t held = static_cast<int64_t>(
            context_.GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldGDUnit(), &WorldMatcher::WorldUnitGuid()})).count());
        if (held + heroes > GetHeroSlotLimitCurr("SLOT_UNIT")) return Exceed::UNT;
    }
    // One cap applies to every gear kind, but it is compared with the count of each gearID
    // separately. As with items, 0 turns it off.
    const int64_t gearCap = Constant<int32_t>("GEAR_MAX_STACK_COUNT");
    for (const auto& [gearID, tally] : gears.entries) {
        const auto* row = gameData->Get<GameData::JsonObject::Gear>(gearID);
        if (row == nullptr) throw ZRException("CanAddAllValuables: no Gear row " + gearID);
        if (gearCap != 0 && GetColdGearCount(row->id) + tally > gearCap) return Exceed::GER;
    }
    const int64_t relicCap = Constant<int32_t>("RELIC_MAX_STACK_COUNT");
    for (const auto& [relicID, tally] : relics.entries) {
        const auto* row = gameData->Get<GameData::JsonObject::Relic>(relicID);
        if (row == nullptr) throw ZRException("CanAddAllValuables: no Relic row " + relicID);
        if (relicCap != 0 && GetColdRelicCount(row->id) + tally > relicCap) return Exceed::RLC;
    }
    return Exceed::NONE;
}

// Only sends the request; the local prediction is the caller's job. Anything not consumable, or a
// count of 0 or less, throws before sending.
void WorldFacade::CallTestAddValuablePre(const ValuObj& valu) {
    if (!valu.IsConsumable() || valu.GetCount() <= 0) {
        throw ZRException("CallTestAddValuablePre is only for Consumable and should be > 0 (" + valu.ToString() + ")");
    }
    ZR::Param::PlayerTestAddValuablePre prm;
    prm.valuTxt = valu.ToString();
    SendSeq<ZR::Endpoint::PlayerTestAddValuablePre>(prm, {});
}

void WorldFacade::CallTestSpendValuablePre(const ValuObj& valu) {
    if (!valu.IsConsumable() || valu.GetCount() <= 0) {
        throw ZRException("CallTestSpendValuablePre is only for Consumable and should be > 0 (" + valu.ToString() + ")");
    }
    ZR::Param::PlayerTestSpendValuablePre prm;
    prm.valuTxt = valu.ToString();
    SendSeq<ZR::Endpoint::PlayerTestSpendValuablePre>(prm, {});
}

// Turns a wanted final amount into an add or a spend of the difference. With 1000 held, a final
// value of 400 spends 600. Returns false, with nothing sent, when the holding is already at the
// target.
bool WorldFacade::CallTestSetCurrencyPre(CrnType crnT, int64_t finalValue) {
    const int64_t target = std::min(finalValue, MaxTestCurrencyValue);
    const int64_t held = GetVaultCurrency(crnT);
    if (target == held) return false;
    // Must stay ahead of the prediction below, since it throws outside test builds.
    RequireTestBuildFor(held < target);
    if (held < target) {
        PreAddCurrency(crnT, target - held);
        // The difference is taken from the saved held value, so the prediction just made does not
        // alter the amount sent.
        CallTestAddValuablePre(*ValuObj::CreateValuCRN(crnT, target - held));
    } else {
        PreSpendCurrency(crnT, held - target);
        CallTestSpendValuablePre(*ValuObj::CreateValuCRN(crnT, held - target));
    }
    return true;
}

// Works like the currency version, but limits the target by the item's own cap: with 900 held and
// a maxCount of 999, asking for 5000 adds 99. An item without a row throws.
bool WorldFacade::CallTestSetItemPre(const std::string& itemID, int32_t finalValue) {
    const auto* gameData = GameData();
    const auto* row = gameData ? gameData->Get<GameData::JsonObject::Item>(itemID) : nullptr;
    if (row == nullptr) throw ZRException("CallTestSetItemPre: no Item row " + itemID);
    const bool vipPoint = row->category == "vippoint";
    // VIP points live in their own component instead of the inventory; while it is absent they
    // count as 0.
    const int32_t held = vipPoint ? (context_.hasWorldHeroShopVipPoint() ? context_.worldHeroShopVipPoint().Value : 0)
                                  : GetInvenItemCount(itemID);
    // A maxCount of 0 means no cap, as in the capacity check.
    const int32_t target = row->maxCount > 0 ? std::min(finalValue, row->maxCount) : finalValue;
    if (target == held) return false;
    RequireTestBuildFor(held < target);
    if (held < target) {
        // VIP points are not inventory items, so no local item change is made for them and only
        // the request is sent.
        if (!vipPoint) PreAddItem(itemID, target - held);
        CallTestAddValuablePre(*ValuObj::CreateValuITM(itemID, target - held));
    } else {
        if (!vipPoint) PreSpendItem(itemID, held - target);
        CallTestSpendValuablePre(*ValuObj::CreateValuITM(itemID, held - target));
    }
    return true;
}

}  // namespace World
