/*
 * Turns a count of picked points into the step a gear would reach and the points left inside that
 * step. Initialize must load the step table first, since the lookups read the sums it builds. The
 * two material checks form a new total and hand it to Walk, which writes the three Preview fields;
 * the later check and PointsToPay read that state back. AutoSelectMaterials drives the same checks
 * unit by unit, so its picks land in the preview it was given.
 */
#include "game/ui/gear/GearUpgradeModel.h"

#include <algorithm>
#include <limits>

namespace UI::Gear {

namespace {

std::int32_t Held(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void GearUpgradePreviewInfo::Initialize(const std::vector<std::int32_t>& stepPoints) {
    req_ = stepPoints;
    cumulative_.clear();
    std::int64_t sum = 0;
    // The sums stay in 64 bits here and are held to 32 bits when read. Points {100, 200, 300} give
    // {100, 300, 600}.
    for (std::int32_t r : req_) cumulative_.push_back(sum += r);
}

std::int32_t GearUpgradePreviewInfo::GetRequireUpgradeStepPoint(std::int32_t step) const {
    // Step 0 falls outside the table and gives 0, which is the right base for a gear not yet
    // upgraded.
    return step >= 1 && step <= LimitUpgradeStep() ? Held(cumulative_[static_cast<std::size_t>(step - 1)]) : 0;
}

std::int32_t GearUpgradePreviewInfo::StepPoint(std::int32_t step) const {
    return step >= 1 && step <= LimitUpgradeStep() ? req_[static_cast<std::size_t>(step - 1)] : 0;
}

std::int32_t GearUpgradePreviewInfo::CalculateUpdateStatckedPoint(std::int32_t step, std::int32_t stackedPoint) const {
    return Held(std::int64_t{GetRequireUpgradeStepPoint(step)} + stackedPoint);
}

ESelectedColdGearState GearUpgradePreviewInfo::Walk(std::int64_t total, std::int32_t step, std::int32_t point, bool release) {
    const std::int32_t limit = LimitUpgradeStep();
    PreviewCalculateStackedPoint = Held(total);
    std::int32_t target = 0;
    if (step + 1 <= limit) {
        // The target is the first step the total does not complete, capped at the limit. With sums
        // {100, 300, 600}, a total of 250 from step 0 gives target 2, and 350 gives 3.
        target = step + 1;
        while (target < limit && GetRequireUpgradeStepPoint(target) <= total) ++target;
    }
    // For target 1 the total already is the points inside the step. A total of 350 with target 3
    // leaves 350 - 300 = 50.
    if (target >= 2) PreviewCalculateStackedPoint = Held(total - GetRequireUpgradeStepPoint(target - 1));
    // The caller added or took off the point in total using the old PreviewStackedPoint, so the
    // field changes only now.
    PreviewStackedPoint = Held(std::int64_t{PreviewStackedPoint} + (release ? -std::int64_t{point} : std::int64_t{point}));
    PreviewNextUpgradeStep = target;
    if (target == limit && PreviewCalculateStackedPoint >= StepPoint(limit)) return ESelectedColdGearState::PREVIEW_MAX_UPGRADE_STEP;
    return release ? ESelectedColdGearState::POSSIBLE_RELEASE : ESelectedColdGearState::POSSIBLE_ADD;
}

ESelectedColdGearState GearUpgradePreviewInfo::CheckPossibleSelectMaterial(std::int32_t point, std::int32_t step, std::int32_t stackedPoint) {
    // Returning before Walk leaves the preview fields untouched.
    if (step == LimitUpgradeStep()) return ESelectedColdGearState::ALREADY_MAX_UPGRADE_STEP;
    const std::int64_t total = std::int64_t{CalculateUpdateStatckedPoint(step, stackedPoint)} + PreviewStackedPoint + point;
    return Walk(total, step, point, false);
}

ESelectedColdGearState GearUpgradePreviewInfo::CheckPossibleUnselectMaterial(std::int32_t point, std::int32_t step, std::int32_t stackedPoint) {
    const std::int64_t total = std::int64_t{CalculateUpdateStatckedPoint(step, stackedPoint)} + PreviewStackedPoint - point;
    return Walk(total, step, point, true);
}

ESelectedColdGearState GearUpgradePreviewInfo::CheckIsFulledStackedPoint(std::int32_t step, std::int32_t targetStep) const {
    const std::int32_t limit = LimitUpgradeStep();
    if (step == limit) return ESelectedColdGearState::ALREADY_MAX_UPGRADE_STEP;
    if (targetStep == limit && PreviewCalculateStackedPoint >= StepPoint(limit)) return ESelectedColdGearState::PREVIEW_MAX_UPGRADE_STEP;
    return ESelectedColdGearState::POSSIBLE_ADD;
}

std::int32_t GearUpgradePreviewInfo::PointsToPay(bool anyPicked, std::int32_t step, std::int32_t stackedPoint) const {
    if (!anyPicked) return 0;
    // Picks may overshoot the last step: with a full sum of 600 and a gear at 550, units worth 120
    // cost 50.
    if (CheckIsFulledStackedPoint(step, PreviewNextUpgradeStep) == ESelectedColdGearState::PREVIEW_MAX_UPGRADE_STEP)
        return Held(std::int64_t{GetRequireUpgradeStepPoint(LimitUpgradeStep())} - CalculateUpdateStatckedPoint(step, stackedPoint));
    return PreviewStackedPoint;
}

void GearUpgradePreviewInfo::CleanUp() {
    PreviewStackedPoint = 0;
    PreviewNextUpgradeStep = 0;
}

std::vector<std::pair<std::int32_t, std::int32_t>> AutoSelectMaterials(GearUpgradePreviewInfo& preview, std::int32_t step,
                                                                       std::int32_t stackedPoint,
                                                                       const std::vector<UpgradeMaterial>& materials) {
    std::vector<std::pair<std::int32_t, std::int32_t>> picked;
    // A gear at the last step takes nothing: every check would refuse, and counting the units
    // anyway would spend every material for no point.
    if (step >= preview.LimitUpgradeStep()) return picked;
    // Read before the loop because each accepted check moves PreviewNextUpgradeStep.
    const std::int32_t goal = preview.PreviewNextUpgradeStep != 0 ? preview.PreviewNextUpgradeStep : step + 1;
    for (const UpgradeMaterial& m : materials) {
        std::int32_t units = 0;
        bool done = false;
        for (std::int32_t u = 0; u < m.unitsLeft && !done; ++u) {
            ++units;
            const ESelectedColdGearState state = preview.CheckPossibleSelectMaterial(m.point, step, stackedPoint);
            // The target passes the goal once the goal step is complete. With 100 points needed
            // and units of 40, the third unit (120) stops the loop. When the goal is the last step
            // the target cannot pass it, so the full state ends the loop instead.
            done = state == ESelectedColdGearState::PREVIEW_MAX_UPGRADE_STEP || preview.PreviewNextUpgradeStep > goal;
        }
        if (units > 0) picked.emplace_back(m.eid, units);
        if (done) break;
    }
    return picked;
}

}  // namespace UI::Gear
