#pragma once
// The gear upgrade's point model: what a gear would become if the picked materials were spent
// (the target step and the points inside it), the points the player pays for, and the
// automatic choice of materials (cheapest first, just enough to complete the step the gear works
// towards, or to fill the last step).
//
// A gear of grade g stands at step s (0 to L) with p points gathered towards step s + 1;
// req(k) are the points from step k - 1 to k, C(k) their running sum, T = C(s) + p its total.
// Sums are taken in 64 bits and held at the 32-bit range, so table data that would overflow
// gives the largest step, not a wrapped one.
#include <cstdint>
#include <utility>
#include <vector>

namespace UI::Gear {

enum class ESelectedColdGearState : std::int32_t {
    NONE = 0,
    PREVIEW_MAX_UPGRADE_STEP = 1,
    ALREADY_MAX_UPGRADE_STEP = 2,
    POSSIBLE_ADD = 3,
    POSSIBLE_RELEASE = 4,
    IMPOSSIBLE_ADD = 5,
};

class GearUpgradePreviewInfo {
public:
    // req(1) ... req(L) of the gear's grade; L is their count.
    void Initialize(const std::vector<std::int32_t>& stepPoints);
    std::int32_t LimitUpgradeStep() const { return static_cast<std::int32_t>(req_.size()); }
    // C(k); 0 for a step without an entry.
    std::int32_t GetRequireUpgradeStepPoint(std::int32_t step) const;
    // req(k); 0 for a step without an entry.
    std::int32_t StepPoint(std::int32_t step) const;
    // T of a gear at step s with p points.
    std::int32_t CalculateUpdateStatckedPoint(std::int32_t step, std::int32_t stackedPoint) const;

    // The preview for one more (or one less) unit of m points on a gear at step s with p points.
    ESelectedColdGearState CheckPossibleSelectMaterial(std::int32_t point, std::int32_t step, std::int32_t stackedPoint);
    ESelectedColdGearState CheckPossibleUnselectMaterial(std::int32_t point, std::int32_t step, std::int32_t stackedPoint);
    // The state of the picks as they stand: at step L already, filling step L, or neither.
    ESelectedColdGearState CheckIsFulledStackedPoint(std::int32_t step, std::int32_t targetStep) const;
    // The points the picks cost: P, or C(L) - T once they fill step L (points beyond it are not
    // paid for); 0 while nothing is picked.
    std::int32_t PointsToPay(bool anyPicked, std::int32_t step, std::int32_t stackedPoint) const;
    void CleanUp();

    std::int32_t PreviewStackedPoint = 0;
    std::int32_t PreviewNextUpgradeStep = 0;
    std::int32_t PreviewCalculateStackedPoint = 0;

private:
    ESelectedColdGearState Walk(std::int64_t total, std::int32_t step, std::int32_t point, bool release);
    std::vector<std::int32_t> req_;
    std::vector<std::int64_t> cumulative_;  // C(1) ... C(L)
};

// One material of the list, in list order: its World entity, the units not yet picked and the
// points one unit gives.
struct UpgradeMaterial {
    std::int32_t eid = -1;
    std::int32_t unitsLeft = 0;
    std::int32_t point = 0;
};

// The automatic choice: one unit at a time, in list order, until the picks fill step L or pass
// the goal step (the target the preview works towards, else s + 1). The unit that reaches the
// goal is counted. A gear at step L takes nothing. Returns (entity, units) in list order; the
// preview holds the picks' result.
std::vector<std::pair<std::int32_t, std::int32_t>> AutoSelectMaterials(GearUpgradePreviewInfo& preview, std::int32_t step,
                                                                       std::int32_t stackedPoint,
                                                                       const std::vector<UpgradeMaterial>& materials);

}  // namespace UI::Gear
