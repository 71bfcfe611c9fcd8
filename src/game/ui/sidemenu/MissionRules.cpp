/*
 * Turns row states and point totals into row orders, a gauge value, chest states and chest
 * positions, keeping nothing between calls. The orders come back as indices into the caller's
 * vector, so they hold only while that vector keeps its order. Quest and achievement lists share
 * one grouping pass and differ in the comparison, while the newcomer list sorts by sort order
 * alone and ignores the state.
 */
#include "game/ui/sidemenu/MissionRules.h"

#include <algorithm>
#include <array>

#include "game/base/text/CultureOrder.h"

namespace UI::SideMenu {

using GameEnums::AsmtState;

namespace {

// A lower number is shown earlier. The result is also the index into the five groups of
// GroupedOrder, so it must stay within 0 to 4; -1 marks a row in no group.
int MissionGroupOf(const OrderRow& r) {
    switch (r.state) {
        case AsmtState::done: return 0;
        case AsmtState::doing: return r.progressed ? 1 : 2;
        case AsmtState::finish: return 3;
        case AsmtState::locked: return 4;
        default: return -1;
    }
}

template <class Less>
std::vector<std::size_t> GroupedOrder(const std::vector<OrderRow>& rows, Less less) {
    std::vector<std::size_t> out;
    // Rows in no group stay where moving every row to the front left them: reverse list order.
    for (std::size_t i = rows.size(); i-- > 0;)
        if (MissionGroupOf(rows[i]) < 0) out.push_back(i);
    std::array<std::vector<std::size_t>, 5> groups;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int g = MissionGroupOf(rows[i]);
        if (g >= 0) groups[static_cast<std::size_t>(g)].push_back(i);
    }
    for (auto& g : groups) {
        std::stable_sort(g.begin(), g.end(), [&](std::size_t a, std::size_t b) { return less(rows[a], rows[b]); });
        out.insert(out.end(), g.begin(), g.end());
    }
    return out;
}

}  // namespace

std::vector<std::size_t> QuestRowOrder(const std::vector<OrderRow>& rows) {
    // By id in the current culture's text order.
    return GroupedOrder(rows, [](const OrderRow& a, const OrderRow& b) { return ZR::Text::CultureLess(a.id, b.id); });
}

std::vector<std::size_t> AchievementRowOrder(const std::vector<OrderRow>& rows) {
    return GroupedOrder(rows, [](const OrderRow& a, const OrderRow& b) { return a.sortOrder < b.sortOrder; });
}

std::vector<std::size_t> NewcomerAchievementRowOrder(const std::vector<OrderRow>& rows) {
    // Sorted descending (stable), each moved to the front in turn.
    std::vector<std::size_t> desc(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) desc[i] = i;
    std::stable_sort(desc.begin(), desc.end(), [&](std::size_t a, std::size_t b) { return rows[a].sortOrder > rows[b].sortOrder; });
    // Reading the sorted list backwards also flips ties: sort orders 5, 5, 3 sort to indices 0, 1,
    // 2 and come out as 2, 1, 0.
    return {desc.rbegin(), desc.rend()};
}

float ChestGauge(const std::vector<std::int32_t>& p, float shown) {
    const std::size_t n = p.size();
    if (n == 0) return 0;
    if (n == 1) return shown >= static_cast<float>(p[0]) ? 1.0f : 0.0f;
    std::size_t a = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<float>(p[i]) < shown) a = i;
    // With chests at 10, 20 and 40 and 30 shown, a is 1, b is 2 and step is 0.5, so the gauge
    // reads 0.5 + 0.5 * 10 / 20 = 0.75.
    const std::size_t b = std::min(a + 1, n - 1);
    const float step = 1.0f / static_cast<float>(n - 1);
    // Past the last chest (a zero-length last segment): the gauge stays full at that chest.
    if (p[b] == p[a]) return std::min(1.0f, static_cast<float>(a) * step);
    return static_cast<float>(a) * step + step * (shown - static_cast<float>(p[a])) / static_cast<float>(p[b] - p[a]);
}

RewardChestState ChestStateFor(std::int32_t requirement, float compared, const std::vector<std::int32_t>& rcvd) {
    // A received chest wins over the points, so it stays obtained even when they are below its
    // requirement.
    if (std::find(rcvd.begin(), rcvd.end(), requirement) != rcvd.end()) return RewardChestState::Obtained;
    return compared >= static_cast<float>(requirement) ? RewardChestState::Obtainable : RewardChestState::Locked;
}

float ChestX(float left, float right, std::size_t n, std::size_t i) {
    if (n < 2) return left;
    return left + (right - left) / static_cast<float>(n - 1) * static_cast<float>(i);
}

}  // namespace UI::SideMenu
