/*
 * Works out what the event screens display, from plain values to plain values. No function here
 * reads a clock, touches a widget or keeps state, so the order of calls does not matter, and
 * callers pass the current times, points and flags each time.
 */
#include "game/ui/sidemenu/EventRules.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace UI::SideMenu {

int BeginnersPassedDay(double gameTime, double startDayTime) {
    const double days = std::ceil((gameTime - startDayTime) / 86400.0);
    // Written as a negation so that NaN, which fails the comparison, also gives 0.
    if (!(days > 0)) return 0;
    // Capped before the cast, since converting a double beyond the range of int is undefined.
    if (days > 1e9) return 1000000000;
    return static_cast<int>(days);
}

BeginnersQuestDayButtonState BeginnersDayButtonState(int index, int selectedIndex, int passedDays) {
    if (index == selectedIndex) return BeginnersQuestDayButtonState::Selected;
    // Indices are zero-based: with 3 days passed, 0 to 2 are unlocked and 3 is locked.
    return index < passedDays ? BeginnersQuestDayButtonState::Unlocked : BeginnersQuestDayButtonState::Locked;
}

std::vector<std::size_t> BeginnersQuestRowOrder(const std::vector<GameEnums::AsmtState>& states) {
    // The rows are moved among their siblings as the screen moves them: every row to the end in
    // list order, each claimable one to the front, each claimed one to the end.
    std::list<std::size_t> order;
    for (std::size_t i = 0; i < states.size(); ++i) order.push_back(i);
    // Pushing to the front one by one reverses the claimable rows: {finish, done, neither, done}
    // becomes 1 0 2 3, then 3 1 0 2, and the last loop leaves 3 1 2 0.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i] == GameEnums::AsmtState::done) {
            order.remove(i);
            order.push_front(i);
        }
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i] == GameEnums::AsmtState::finish) {
            order.remove(i);
            order.push_back(i);
        }
    return {order.begin(), order.end()};
}

BeginnersPointTrack BeginnersPointTrackFor(const std::vector<std::int32_t>& thresholds, std::int32_t points, std::size_t taken) {
    BeginnersPointTrack t;
    if (thresholds.empty()) {
        t.trigger = "Obtained";
        return t;
    }
    // Once every step is taken, the last one stays on show. Thresholds 10, 30, 60 with 25 points
    // and 1 taken: need 30, prev 10, shown 15 of 20, gauge 0.75.
    const std::size_t index = taken < thresholds.size() ? taken : thresholds.size() - 1;
    const std::int64_t need = thresholds[index];
    const std::int64_t prev = index > 0 ? thresholds[index - 1] : 0;
    const std::int64_t span = need - prev;
    const std::int64_t shown = std::min(span, static_cast<std::int64_t>(points) - prev);
    t.span = static_cast<std::int32_t>(span);
    t.shown = static_cast<std::int32_t>(shown);
    // A step no wider than nothing is full once reached (no division by zero).
    t.gauge = span > 0 ? static_cast<float>(shown) / static_cast<float>(span) : (points >= need ? 1.0f : 0.0f);
    if (taken >= thresholds.size())
        t.trigger = "Obtained";
    else
        t.trigger = points >= need ? "Obtainable" : "Unobtainable";
    return t;
}

}  // namespace UI::SideMenu

namespace UI::SideMenu {

std::vector<std::size_t> AttendanceRowOrder(const std::vector<bool>& taken) {
    std::vector<std::size_t> order;
    // The first pass picks the rows not taken, the second the taken ones: {true, false, true,
    // false} gives 1 3 0 2.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < taken.size(); ++i)
            if (taken[i] == (pass == 1)) order.push_back(i);
    return order;
}

std::vector<ConnTimeStep> AccumulateSteps(std::vector<ConnTimeStep> rows, const std::vector<std::int32_t>& minLevels,
                                          const std::vector<std::int32_t>& minutes, std::int32_t connLevel) {
    auto listed = [](const std::vector<std::int32_t>& list, std::int32_t v) { return std::find(list.begin(), list.end(), v) != list.end(); };
    // An empty list of levels or minutes drops every row; both ends of a level range count as
    // inside.
    std::erase_if(rows, [&](const ConnTimeStep& r) {
        return !listed(minLevels, r.minLevel) || !listed(minutes, r.minute) || connLevel < r.minLevel || connLevel > r.maxLevel;
    });
    std::stable_sort(rows.begin(), rows.end(), [](const ConnTimeStep& a, const ConnTimeStep& b) {
        return a.minLevel != b.minLevel ? a.minLevel < b.minLevel : a.minute < b.minute;
    });
    return rows;
}

std::size_t AccumulateFocusRow(const std::vector<bool>& obtainable) {
    // The test for 0 keeps the unsigned index from wrapping around.
    for (std::size_t i = 0; i < obtainable.size(); ++i)
        if (obtainable[i]) return i == 0 ? 0 : i - 1;
    return 0;
}

std::optional<std::int64_t> NextRewardWait(const std::vector<ConnTimeStep>& steps, double connected) {
    std::optional<std::int64_t> wait;
    for (const ConnTimeStep& s : steps) {
        const double at = static_cast<double>(s.minute) * 60.0;
        if (at <= connected) continue;
        // Rounded down, so 599.5 s against a 10-minute step gives 0, which still differs from no
        // value.
        const auto w = static_cast<std::int64_t>(std::floor(at - connected));
        if (!wait || w < *wait) wait = w;
    }
    return wait;
}

}  // namespace UI::SideMenu

namespace UI::SideMenu {

RemainTimeTextPanelState RemainTimeStateFor(double remaining) {
    return remaining > 86400.0 ? RemainTimeTextPanelState::MoreThanDay : RemainTimeTextPanelState::LessThanDay;
}

FirstPaymentPanels FirstPaymentPanelsFor(bool countDone, bool mailDone, bool rewarded) {
    // Filled by position, so the field order of the struct matters. Showing one button at a time
    // relies on mailDone coming after countDone; all three true shows none.
    return {!countDone, countDone && !mailDone && !rewarded, mailDone && !rewarded};
}

AttendancePanels AttendancePanelsFor(bool ready, int open, bool finalTaken) {
    return {ready, open != 0 && !ready, open == 0 && !finalTaken, finalTaken};
}

// conditionMet has to stay true once the reward is taken, or the action and received panels show
// together.
OneTimeRewardPanels OneTimeRewardPanelsFor(bool conditionMet, bool taken) { return {!conditionMet, conditionMet && !taken, taken}; }

}  // namespace UI::SideMenu
