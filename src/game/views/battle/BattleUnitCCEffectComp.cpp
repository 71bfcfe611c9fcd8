/*
 * Keeps one mark object for each crowd-control kind of a unit and switches it on or off as the
 * kind starts and ends. The marks sit in one array whose order is shared by the name table and the
 * kind-to-index switch. FindMarks fills the array and has to run before Initialize, which places
 * the marks on the body's box. InitializeBattleView then ties the component to one battle and its
 * pause, and Reset hides the marks and undoes that tie.
 */
#include "game/views/battle/BattleUnitCCEffectComp.h"

#include <cmath>
#include <stdexcept>

#include "game/base/gamedata/RecordEnums.h"
#include "game/views/BodyAssetContract.h"
#include "game/views/SceneFind.h"
#include "game/views/UnitEffectArtInfo.h"
#include "game/views/UnitViewParts.h"

namespace Views::Battle {

using GameEnums::CCType;

// The position in this table is the key: MarkIndex returns the same positions, so a name moved or
// inserted here needs its case changed too. SLEEP gives 5, and entry 5 is "sleep".
const std::array<const char*, BattleUnitCCEffectComp::kMarkCount>& BattleUnitCCEffectComp::MarkNames() {
    static const std::array<const char*, kMarkCount> names = {"stun",  "curse",  "shackle", "banish", "airborne",
                                                              "sleep", "disarm", "charm",   "puppet", "fear",
                                                              "taunt", "silence", "hill_stun"};
    return names;
}

namespace {

// The index of a kind's mark in field order; -1 for the kinds scaled instead (SHRINK, ENLARGE),
// -2 for the kinds without a mark.
int MarkIndex(CCType ccType) {
    switch (ccType) {
        case CCType::STUN: return 0;
        case CCType::CURSE: return 1;
        case CCType::SHACKLE: return 2;
        case CCType::BANISH: return 3;
        case CCType::AIRBORNE: return 4;
        case CCType::SLEEP: return 5;
        case CCType::DISARM: return 6;
        case CCType::CHARM: return 7;
        case CCType::PUPPET: return 8;
        case CCType::FEAR: return 9;
        case CCType::TAUNT: return 10;
        case CCType::SILENCE: return 11;
        case CCType::HILL_STUN: return 12;
        case CCType::SHRINK:
        case CCType::ENLARGE: return -1;
        default: return -2;
    }
}

}  // namespace

void BattleUnitCCEffectComp::FindMarks() {
    // A copy made by Clone carries the source's pointers, so the array is emptied before the early
    // returns; a view without the container then ends with no marks instead of another object's.
    effs_.fill(nullptr);
    if (gameObject() == nullptr) return;
    auto* cont = FindChildDeep(*gameObject(), BodyAssetContract::kCCEffCont);
    if (cont == nullptr) return;
    for (std::size_t i = 0; i < kMarkCount; ++i) effs_[i] = FindChildDeep(*cont, MarkNames()[i]);
}

void BattleUnitCCEffectComp::Initialize() {
    boundingBoxFollower_ = gameObject() != nullptr ? gameObject()->GetComponent<IBoundingBoxFollower>() : nullptr;
    for (auto* mark : effs_)
        if (mark != nullptr) SetPosition(*mark);
}

void BattleUnitCCEffectComp::SetPosition(Engine::SceneObject& mark) {
    const auto* art = mark.GetComponent<UnitEffectArtInfo>();
    if (art == nullptr || boundingBoxFollower_ == nullptr) return;
    // A body without its box has no size: every mark goes to the view's own place.
    const auto ext = boundingBoxFollower_->HasBox() ? boundingBoxFollower_->ExtentsLocal() : Engine::Vector3{};
    // The extents are half sizes, so twice their absolute value is the full size, whatever the
    // sign. Extents (0.5, 1) with anchor (0, 1.2) place the mark at x 0, y 2.4. The depth stays as
    // the template set it.
    mark.SetLocalPosition({2 * std::abs(ext.x) * art->Anchor.x, 2 * std::abs(ext.y) * art->Anchor.y, mark.localPosition().z});
}

void BattleUnitCCEffectComp::InitializeBattleView(const std::string& battleName) {
    battleName_ = battleName;
    RegisterPauseListeners();
    // The pause lists are what animates below the stun mark now (nothing when it is off).
    if (effs_[0] != nullptr)
        CollectLists(*effs_[0], false);
    else
        ClearLists();
}

void BattleUnitCCEffectComp::Reset() {
    for (auto* mark : effs_)
        if (mark != nullptr) mark->SetActive(false);
    // A non-empty battle name tells that the pause listeners are registered, so a second Reset
    // removes nothing.
    if (!battleName_.empty()) UnregisterPauseListeners();
    battleName_.clear();
}

Engine::SceneObject* BattleUnitCCEffectComp::MarkFor(CCType ccType) const {
    const int index = MarkIndex(ccType);
    // Both negative results end as null here, while ToggleEff throws for -2.
    return index >= 0 ? effs_[static_cast<std::size_t>(index)] : nullptr;
}

void BattleUnitCCEffectComp::ToggleEff(CCType ccType, bool toggle) {
    const int index = MarkIndex(ccType);
    // This test has to come before the next one, or SHRINK and ENLARGE would throw as well.
    if (index == -1) return;
    if (index < 0) throw std::out_of_range("ccType");
    if (auto* mark = effs_[static_cast<std::size_t>(index)]) mark->SetActive(toggle);
}

}  // namespace Views::Battle
