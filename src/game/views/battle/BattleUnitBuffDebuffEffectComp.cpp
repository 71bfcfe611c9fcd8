/*
 * Shows a unit's buff and debuff marks, fits them to its body and hides each when its time is up.
 * Awake finds the marks, and Initialize, which has to follow it, measures the body and places
 * them. The show methods switch a mark on and set its timer, which Update runs down in battle
 * time. InitializeBattleView starts listening for battle pauses, and Reset hides the marks and
 * ends the listening.
 */
#include "game/views/battle/BattleUnitBuffDebuffEffectComp.h"

#include <algorithm>
#include <cmath>

#include "game/views/BodyAssetContract.h"
#include "game/views/SceneFind.h"
#include "game/views/UnitEffectArtInfo.h"
#include "game/views/UnitViewParts.h"

namespace Views::Battle {

void BattleUnitBuffDebuffEffectComp::FindMarks() {
    // Cleared first, so a failed search leaves null and not a mark from an earlier search.
    buffEff_ = debuffEff_ = nullptr;
    if (gameObject() == nullptr) return;
    auto* cont = FindChildDeep(*gameObject(), BodyAssetContract::kCCEffCont);
    if (cont == nullptr) return;
    // Searched below the container only, so an object named "buff" elsewhere in the unit isn't
    // taken.
    buffEff_ = FindChildDeep(*cont, "buff");
    debuffEff_ = FindChildDeep(*cont, "debuff");
}

void BattleUnitBuffDebuffEffectComp::Initialize() {
    boundingBoxFollower_ = gameObject() != nullptr ? gameObject()->GetComponent<IBoundingBoxFollower>() : nullptr;
    // Without a follower the marks keep the place and scale they have.
    if (boundingBoxFollower_ == nullptr) return;
    const auto ext = boundingBoxFollower_->HasBox() ? boundingBoxFollower_->ExtentsLocal() : Engine::Vector3{};
    // Extents are half sizes and may carry a sign, hence the doubling and the absolute value.
    bodyWidth_ = 2 * std::abs(ext.x);
    bodyHeight_ = 2 * std::abs(ext.y);
    if (buffEff_ != nullptr) SetTransform(*buffEff_);
    if (debuffEff_ != nullptr) SetTransform(*debuffEff_);
}

void BattleUnitBuffDebuffEffectComp::SetTransform(Engine::SceneObject& mark) {
    if (const auto* art = mark.GetComponent<UnitEffectArtInfo>())
        mark.SetLocalPosition({bodyWidth_ * art->Anchor.x, bodyHeight_ * art->Anchor.y, mark.localPosition().z});
    // The tighter side decides, so the mark keeps its proportions: a body 1.12 high and 1.02 wide
    // gives ratios of 2 and 1, and k is 1. The factor multiplies the scale the mark already has.
    const float k = std::min(bodyHeight_ / kRefHeight, bodyWidth_ / kRefWidth);
    auto& t = TransformOf(mark);
    t.localScale = {t.localScale.x * k, t.localScale.y * k, t.localScale.z * k};
}

void BattleUnitBuffDebuffEffectComp::InitializeBattleView(const std::string& battleName) {
    battleName_ = battleName;
    RegisterPauseListeners();
}

void BattleUnitBuffDebuffEffectComp::Reset() {
    buffDuration_ = debuffDuration_ = 0;
    HideAllEff();
    // The name has to be cleared after this test, since it tells that a battle was bound. A second
    // Reset finds it empty and doesn't unregister again.
    if (!battleName_.empty()) UnregisterPauseListeners();
    battleName_.clear();
}

void BattleUnitBuffDebuffEffectComp::ShowBuffEff(float duration) {
    if (buffEff_ != nullptr) buffEff_->SetActive(true);
    // A shorter effect never cuts a longer one: with 2 seconds left, a duration of 5 gives 5 and a
    // duration of 1 leaves 2. If neither value is above 0, the mark stays on until it is hidden
    // explicitly.
    buffDuration_ = std::max(buffDuration_, duration);
}

void BattleUnitBuffDebuffEffectComp::ShowDebuffEff(float duration) {
    if (debuffEff_ != nullptr) debuffEff_->SetActive(true);
    debuffDuration_ = std::max(debuffDuration_, duration);
}

void BattleUnitBuffDebuffEffectComp::HideAllEff() {
    HideBuffEff();
    HideDebuffEff();
}

// Switches the mark off but leaves its timer alone, which is why Reset zeroes the timers itself.
void BattleUnitBuffDebuffEffectComp::HideBuffEff() {
    if (buffEff_ != nullptr) buffEff_->SetActive(false);
}

void BattleUnitBuffDebuffEffectComp::HideDebuffEff() {
    if (debuffEff_ != nullptr) debuffEff_->SetActive(false);
}

void BattleUnitBuffDebuffEffectComp::Update() {
    // The mark is hidden once, in the frame that crosses zero: 0.1 left and a step of 0.25 give
    // -0.15, and later frames skip the block.
    if (buffDuration_ > 0) {
        buffDuration_ -= GetBattleDeltaTime();
        if (buffDuration_ <= 0) HideBuffEff();
    }
    if (debuffDuration_ > 0) {
        debuffDuration_ -= GetBattleDeltaTime();
        if (debuffDuration_ <= 0) HideDebuffEff();
    }
}

void BattleUnitBuffDebuffEffectComp::PauseMark(Engine::SceneObject* mark, bool pause) {
    if (mark == nullptr) return;
    for (auto* p : mark->GetComponentsInChildren<Engine::ParticleEffect>(false)) {
        if (pause) p->Pause();
        else if (p->isPaused()) p->Play();
    }
    // Resuming sets the speed to 1 and doesn't restore an earlier value.
    for (auto* a : mark->GetComponentsInChildren<Engine::ParamAnimator>(false)) a->SetSpeed(pause ? 0.0f : 1.0f);
    for (auto* s : mark->GetComponentsInChildren<Engine::SkeletonAnimation>(false)) s->timeScale = pause ? 0.0f : 1.0f;
}

void BattleUnitBuffDebuffEffectComp::OnBtlMgrAnyPaused(BattleManagerEntity*) {
    PauseMark(buffEff_, true);
    PauseMark(debuffEff_, true);
}

void BattleUnitBuffDebuffEffectComp::OnBtlMgrAnyUnpaused(BattleManagerEntity*) {
    PauseMark(buffEff_, false);
    PauseMark(debuffEff_, false);
}

}  // namespace Views::Battle
