#pragma once
// The order and gauge rules of the missions menu, apart from the screens: the row order of the
// quest and achievement lists, the quest-point gauge and the chest states.
#include <cstdint>
#include <string>
#include <vector>

#include "game/world/WorldEnums.h"

namespace UI::SideMenu {

// One row as the list order sees it.
struct OrderRow {
    GameEnums::AsmtState state = GameEnums::AsmtState::none;
    bool progressed = false;  // in progress with some progress
    std::string id;           // the quest's assessment id (quest lists)
    std::int32_t sortOrder = 0;  // the group's sort order (achievement lists)
};

// The visible order of the rows (indices into `rows`): rows in state none first, in reverse list
// order; then cleared, started, unstarted, claimed and locked rows, each group by key ascending
// (stable). Quest lists key by id, achievement lists by sort order.
std::vector<std::size_t> QuestRowOrder(const std::vector<OrderRow>& rows);
std::vector<std::size_t> AchievementRowOrder(const std::vector<OrderRow>& rows);
// The newcomer list: ascending sort order, equal values in reverse creation order.
std::vector<std::size_t> NewcomerAchievementRowOrder(const std::vector<OrderRow>& rows);

// The gauge value for the shown points over the chests' requirements sorted ascending: 0 at the
// first chest, i/(n-1) at chest i, linear between; negative below the first chest. A single
// chest reads 1 once its points are reached and 0 below them; points past the last chest read 1.
float ChestGauge(const std::vector<std::int32_t>& sortedPoints, float shownPoints);

enum class RewardChestState { Locked = 0, Obtainable = 1, Obtained = 2 };
RewardChestState ChestStateFor(std::int32_t requirement, float comparedPoints, const std::vector<std::int32_t>& pointRcvds);

// The x of chest i of n along a gauge from left to right (a single chest sits at the left end).
float ChestX(float left, float right, std::size_t n, std::size_t i);

}  // namespace UI::SideMenu
