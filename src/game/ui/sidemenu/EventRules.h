#pragma once
// The day, order and point rules of the beginner's quest, apart from its screen.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/world/WorldEnums.h"

namespace UI::SideMenu {

// The days passed since the event's start day: ceil((now - start) / 86400). A whole day
// exactly still counts as that day; a time before the start counts 0; NaN counts 0.
int BeginnersPassedDay(double gameTime, double startDayTime);

enum class BeginnersQuestDayButtonState { Locked = 0, Unlocked = 1, Selected = 2 };
// Selected at the selected index whatever the day, else Unlocked below the passed days, else Locked.
BeginnersQuestDayButtonState BeginnersDayButtonState(int index, int selectedIndex, int passedDays);

// The visible order of the mission rows (indices into `states`, given in ascending `no`):
// claimable rows first (highest first), then the others ascending, then the claimed rows ascending.
std::vector<std::size_t> BeginnersQuestRowOrder(const std::vector<GameEnums::AsmtState>& states);

// The point track: the step the gauge shows, its text values and the button trigger.
struct BeginnersPointTrack {
    std::int32_t shown = 0;  // points into the step (capped at the step's span)
    std::int32_t span = 0;   // the step's span (its threshold less the previous one)
    float gauge = 0;
    std::string trigger;     // "Obtained", "Obtainable" or "Unobtainable"
};
// `thresholds` in table order, `points` the event's points, `taken` the steps taken.
BeginnersPointTrack BeginnersPointTrackFor(const std::vector<std::int32_t>& thresholds, std::int32_t points, std::size_t taken);

}  // namespace UI::SideMenu

namespace UI::SideMenu {

// The seven-day rows' order (indices into `taken`, given by ascending day): the rows not taken
// yet first, then the taken ones, each in day order.
std::vector<std::size_t> AttendanceRowOrder(const std::vector<bool>& taken);

// A connection-time reward step as the accumulated popup picks it.
struct ConnTimeStep {
    std::string id;
    std::int32_t minLevel = 0, maxLevel = 0, minute = 0;
};
// The steps the popup shows: those whose minimum level and minute the event lists and whose
// level range holds the account's level, by minimum level, then minute.
std::vector<ConnTimeStep> AccumulateSteps(std::vector<ConnTimeStep> rows, const std::vector<std::int32_t>& minLevels,
                                          const std::vector<std::int32_t>& minutes, std::int32_t connLevel);
// The row to scroll to: the one before the first obtainable row (row 0 when that is the first,
// or when none is obtainable).
std::size_t AccumulateFocusRow(const std::vector<bool>& obtainable);
// The wait in whole seconds for the earliest step still ahead of `connected` seconds; none when
// every step is behind.
std::optional<std::int64_t> NextRewardWait(const std::vector<ConnTimeStep>& steps, double connected);

}  // namespace UI::SideMenu

namespace UI::SideMenu {

// The remaining-time panel of the event windows: more than a day (strictly above 86,400 s)
// or at most one.
enum class RemainTimeTextPanelState { LessThanDay = 0, MoreThanDay = 1 };
RemainTimeTextPanelState RemainTimeStateFor(double remaining);

// The first-payment window's buttons: the market until the purchase is counted, then the mail
// box until the reward mail is counted, then the receive button until the reward is taken.
struct FirstPaymentPanels {
    bool openMarket = false, openMailBox = false, receiveReward = false;
    bool operator==(const FirstPaymentPanels&) const = default;
};
FirstPaymentPanels FirstPaymentPanelsFor(bool countDone, bool mailDone, bool rewarded);

// The attendance window's buttons: `ready` some day can be checked now, `open` the days not
// checked yet, `finalTaken` the final reward taken.
struct AttendancePanels {
    bool checkAttendance = false, attendanceChecked = false, receiveFinalReward = false, finalRewardReceived = false;
    bool operator==(const AttendancePanels&) const = default;
};
AttendancePanels AttendancePanelsFor(bool ready, int open, bool finalTaken);

// The one-time-reward windows (the nightmare and account-link events): the action button
// until the event's condition is met, then the receive button until the reward is taken.
struct OneTimeRewardPanels {
    bool action = false, receiveReward = false, rewardReceived = false;
    bool operator==(const OneTimeRewardPanels&) const = default;
};
OneTimeRewardPanels OneTimeRewardPanelsFor(bool conditionMet, bool taken);

}  // namespace UI::SideMenu
