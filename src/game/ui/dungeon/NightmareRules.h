#pragma once
// The nightmare ladder's rules the screens share, kept apart from the screens so that they read
// as tables: where a stage sits (its group and room), what the main popup shows for the next
// stage, the victory result's next button, the merged rewards of a run of stages (the skip's
// list, the weekly reward so far) and the popup's queue of follow-up steps.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/base/types/Valu.h"

namespace UI::Nightmare {

// Stage s (from 1) of a ladder of R stages per group: group index (s - 1) div R, room index
// (s - 1) mod R, both from 0; the group number is the index plus 1. R of 0 or less places every
// stage nowhere (indexes -1).
struct StagePlace {
    std::int32_t groupIndex = -1;
    std::int32_t roomIndex = -1;
    std::int32_t GroupNo() const { return groupIndex + 1; }
};
StagePlace PlaceOfStage(std::int32_t stage, std::int32_t roomsPerGroup);

// The victory result's next button: the next stage is playable and lies in the group of the
// stage just cleared (next mod R is not 1). With one stage per group every next stage starts a
// new group, so the button never shows (the plain "mod R != 1" test would show it always).
bool NextStageButtonShown(std::int32_t nextStage, std::int32_t maxPlayStage, std::int32_t roomsPerGroup);

// What the main popup shows for the next stage n with highest playable stage p.
struct PopupFace {
    bool cleared = false;         // p < n: every stage played
    std::string titleTextID;      // "NIGHTMARE_CLEAR_TITLE" or "NIGHTMARE_STEP" (formatted with n)
    bool descEmpty = false;       // no group description when cleared
    bool challengeDark = false;   // the challenge button's state
    std::string challengeTextID;  // "BTN_NIGHTMARE_CLEAR" or "NIGHTMARE_LOBBY_START"
};
PopupFace FaceForNextStage(std::int32_t nextStage, std::int32_t maxPlayStage);

// Merges one stage's rewards into a run's lists: rewards of equal valuables add their amounts;
// a candidate is added unless one of the same category and type is already listed.
struct MergedRewards {
    ZR::Types::Valu::ValuList merged;
    ZR::Types::Valu::ValuList candidates;
    void AddStage(const ZR::Types::Valu::ValuList& rewards, const ZR::Types::Valu::ValuList& stageCandidates);
    // The merged list followed by the candidates.
    ZR::Types::Valu::ValuList All() const;
};

// The popup's follow-up steps: the last pushed runs first, one step at a time, each once more
// than `delay` seconds of real time have passed since the one before.
class ActionStack {
public:
    explicit ActionStack(float delay = 1.0f) : delay_(delay) {}
    void Push(std::function<void()> action) { actions_.push_back(std::move(action)); }
    // The time since the last step (set to the delay: the next step runs on the next frame).
    void SetElapsed(float seconds) { elapsed_ = seconds; }
    // One frame of `unscaledDelta` seconds; runs at most one step.
    void Step(float unscaledDelta);
    bool Empty() const { return actions_.empty(); }
    std::size_t Size() const { return actions_.size(); }

private:
    std::vector<std::function<void()>> actions_;
    float delay_ = 1.0f;
    float elapsed_ = 0.0f;
};

}  // namespace UI::Nightmare
