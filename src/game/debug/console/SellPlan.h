#pragma once
// Which items the console's "item-sell-all" sells: every held item whose sell price is 1 or
// more, its whole count, in the order the inventory is walked; the i-th item sold is the i-th
// item pre-change the reply reports back.
#include <cstdint>
#include <string>
#include <vector>

namespace Debug::Console {

struct HeldItem {
    std::string itemID;
    std::int32_t count = 0;
    std::int32_t sellPrice = 0;
};

struct SellPlan {
    std::vector<std::string> itemIDs;
    std::vector<std::int32_t> counts;
    std::int64_t gold = 0;
    bool empty() const { return itemIDs.empty(); }
};

SellPlan PlanSellAll(const std::vector<HeldItem>& held);

}  // namespace Debug::Console
