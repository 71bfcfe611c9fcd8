// The console's sales: one item by id and count, or every sellable item at once. The sold
// stacks and the gold show at once; the reply's pre-changes are checked against them, and a
// refused sale puts both back as they were.
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/debug/console/DebugConsole.h"
#include "game/debug/console/SellPlan.h"
#include "game/protocol/Catalogue.h"
#include "game/world/WorldFacade.h"

namespace Debug::Console {

// Works on plain values and touches neither the world nor the server. itemIDs and counts grow
// together, so index i means the same item in both. Holding A x3 at price 10, B x0 at 5 and C x2
// at 0 gives a plan of A alone, count 3, gold 30.
SellPlan PlanSellAll(const std::vector<HeldItem>& held) {
    SellPlan plan;
    for (const HeldItem& item : held) {
        if (item.sellPrice < 1 || item.count < 1) continue;
        plan.itemIDs.push_back(item.itemID);
        plan.counts.push_back(item.count);
        // The count is widened before the multiplication, not after it: 100000 items at 50000 make
        // 5000000000, which does not fit in 32 bits.
        plan.gold += static_cast<std::int64_t>(item.count) * item.sellPrice;
    }
    return plan;
}

namespace {

// Missing game data and an id without a record both give null, which callers treat as an item that
// cannot be sold.
const GameData::JsonObject::Item* ItemOf(::World::WorldFacade& f, const std::string& itemID) {
    const auto* gd = f.GameData();
    return gd != nullptr ? gd->Get<GameData::JsonObject::Item>(std::string_view(itemID)) : nullptr;
}

// An item without an entity, or whose entity has no count, is held zero times.
std::int32_t Held(::World::WorldFacade& f, const std::string& itemID) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldInvenItemID(f.Context(), itemID);
    return e != nullptr && e->hasWorldInvenItemCount() ? e->worldInvenItemCount().Value : 0;
}

}  // namespace

void DebugConsole::SellItem(std::string itemID, std::int32_t count) {
    auto* f = World("item-sell");
    if (f == nullptr) return;
    const auto* item = ItemOf(*f, itemID);
    // The test for a positive count is needed beside the one against the stock: with 0 held, a
    // count of -1 would pass "held < count". The price is read last, after the null test has
    // passed.
    if (item == nullptr || count <= 0 || Held(*f, itemID) < count || item->sellPriceAmt <= 0) {
        Answer("item-sell: " + itemID + " x" + std::to_string(count) + " cannot be sold");
        return;
    }
    const std::int64_t gold = static_cast<std::int64_t>(count) * item->sellPriceAmt;
    // Both pre-changes are made before the request goes out, because the reply handlers below
    // check them or undo them.
    f->PreSpendItem(itemID, count);
    f->PreAddCurrency(CrnType::gold, gold);
    ZR::Param::InvenSellItem prm;
    prm.itemID = itemID;
    prm.count = count;
    ::World::ReplySteps<ZR::Endpoint::InvenSellItem> steps;
    // The facade is captured as a plain pointer and must outlive the reply; the other captures are
    // copies.
    steps.onSuccess = [f, say = Say(), itemID, count, gold](const ZR::FuncResBase& reply) {
        // The deltas mirror the pre-changes in sign: selling 3 at price 10 is checked as -3 items
        // and +30 gold.
        f->ValidatePreChangeItemDelta(reply, itemID, -count, 0);
        f->ValidatePreChangeCurrencyDelta(reply, CrnType::gold, gold, 0);
        say("item-sell " + itemID + " x" + std::to_string(count) + ": sold for " + std::to_string(gold) + " gold");
    };
    // Undoes the sale with the opposite calls and the captured amounts, so what is put back equals
    // what was taken without reading the price again.
    steps.onNotOK = [f, say = Say(), itemID, count, gold](const ZR::FuncResBase& reply) {
        f->PreSpendCurrency(CrnType::gold, gold);
        f->PreAddItem(itemID, count);
        say("item-sell " + itemID + ": refused (" + reply.fec + ")");
    };
    f->SendSeq<ZR::Endpoint::InvenSellItem>(prm, std::move(steps));
}

void DebugConsole::SellAllItems() {
    auto* f = World("item-sell-all");
    if (f == nullptr) return;
    std::vector<HeldItem> held;
    for (WorldEntity* e : f->Context().GetGroup(WorldMatcher::WorldInvenItemID()).GetEntities()) {
        const std::string& id = e->worldInvenItemID().Value;
        const auto* item = ItemOf(*f, id);
        // A missing count or an unknown item is entered as 0, which PlanSellAll then drops, so the
        // filtering stays in one place.
        held.push_back({id, e->hasWorldInvenItemCount() ? e->worldInvenItemCount().Value : 0,
                        item != nullptr ? item->sellPriceAmt : 0});
    }
    const SellPlan plan = PlanSellAll(held);
    if (plan.empty()) {
        Answer("item-sell-all: nothing to sell");
        return;
    }
    // Items are spent entry by entry, while the gold is added once as the plan's sum.
    for (std::size_t i = 0; i < plan.itemIDs.size(); ++i) f->PreSpendItem(plan.itemIDs[i], plan.counts[i]);
    f->PreAddCurrency(CrnType::gold, plan.gold);
    ZR::Param::InvenSellItems prm;
    // Copied, not moved, since both reply handlers still need the plan.
    prm.itemIDs = plan.itemIDs;
    prm.counts = plan.counts;
    ::World::ReplySteps<ZR::Endpoint::InvenSellItems> steps;
    steps.onSuccess = [f, say = Say(), plan](const ZR::FuncResBase& reply) {
        // The entry's index goes along with its delta, so the plan has to keep the order in which
        // the request listed the items.
        for (std::size_t i = 0; i < plan.itemIDs.size(); ++i)
            f->ValidatePreChangeItemDelta(reply, plan.itemIDs[i], -plan.counts[i], static_cast<std::int32_t>(i));
        f->ValidatePreChangeCurrencyDelta(reply, CrnType::gold, plan.gold, 0);
        say("item-sell-all: " + std::to_string(plan.itemIDs.size()) + " item(s) sold for " + std::to_string(plan.gold) +
            " gold");
    };
    steps.onNotOK = [f, say = Say(), plan](const ZR::FuncResBase& reply) {
        f->PreSpendCurrency(CrnType::gold, plan.gold);
        // Walks the same parallel lists as the spending loop, so each stack gets back the count it
        // lost.
        for (std::size_t i = 0; i < plan.itemIDs.size(); ++i) f->PreAddItem(plan.itemIDs[i], plan.counts[i]);
        say("item-sell-all: refused (" + reply.fec + ")");
    };
    f->SendSeq<ZR::Endpoint::InvenSellItems>(prm, std::move(steps));
}

}  // namespace Debug::Console
