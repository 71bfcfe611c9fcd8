#include "game/ui/dungeon/NightmareRules.h"

#include <algorithm>

namespace UI::Nightmare {

StagePlace PlaceOfStage(std::int32_t stage, std::int32_t roomsPerGroup) {
    if (roomsPerGroup <= 0 || stage < 1) return {};
    return {(stage - 1) / roomsPerGroup, (stage - 1) % roomsPerGroup};
}

bool NextStageButtonShown(std::int32_t nextStage, std::int32_t maxPlayStage, std::int32_t roomsPerGroup) {
    if (roomsPerGroup <= 1 || nextStage > maxPlayStage) return false;
    return nextStage % roomsPerGroup != 1;
}

PopupFace FaceForNextStage(std::int32_t nextStage, std::int32_t maxPlayStage) {
    PopupFace f;
    f.cleared = maxPlayStage < nextStage;
    f.titleTextID = f.cleared ? "NIGHTMARE_CLEAR_TITLE" : "NIGHTMARE_STEP";
    f.descEmpty = f.cleared;
    f.challengeDark = f.cleared;
    f.challengeTextID = f.cleared ? "BTN_NIGHTMARE_CLEAR" : "NIGHTMARE_LOBBY_START";
    return f;
}

namespace {

bool SameKind(const ZR::Types::Valu::ValuObj& a, const ZR::Types::Valu::ValuObj& b) {
    return a.category == b.category && a.GetTypeNameInCategory() == b.GetTypeNameInCategory();
}

}  // namespace

void MergedRewards::AddStage(const ZR::Types::Valu::ValuList& rewards, const ZR::Types::Valu::ValuList& stageCandidates) {
    for (const auto& v : rewards)
        if (v != nullptr) ZR::Types::Valu::ValuObjUtil::AddValuIntoListMergingIMMUTABLE(merged, v);
    for (const auto& c : stageCandidates) {
        if (c == nullptr) continue;
        const bool listed = std::any_of(candidates.begin(), candidates.end(), [&](const auto& e) { return SameKind(*e, *c); });
        if (!listed) candidates.push_back(c);
    }
}

ZR::Types::Valu::ValuList MergedRewards::All() const {
    ZR::Types::Valu::ValuList all = merged;
    all.insert(all.end(), candidates.begin(), candidates.end());
    return all;
}

void ActionStack::Step(float unscaledDelta) {
    if (actions_.empty()) return;
    if (elapsed_ <= delay_) elapsed_ += unscaledDelta;
    if (elapsed_ <= delay_) return;
    elapsed_ = 0.0f;
    std::function<void()> top = std::move(actions_.back());
    actions_.pop_back();
    if (top) top();
}

}  // namespace UI::Nightmare
