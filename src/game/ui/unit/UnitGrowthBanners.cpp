/*
 * Plays the skill banners of the unit screen and decides which grades show a passive one. An Init
 * fills in the texts and icon and sets the animator to idle, then Play shows the object and fires
 * its trigger. The end arrives through OnPlayAfterEffectEvent, raised either by the clip's
 * animation event or, with no controller to play it, by the next Update. Stop ends a banner
 * without that call.
 */
#include "game/ui/unit/UnitGrowthBanners.h"

#include "game/base/GameEnums.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/meta/TextService.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/UIControls.h"

namespace UI::Unit {

namespace {
std::string TextOf(const Engine::SceneObject* at, const std::string& id) {
    // Without a text service the id itself is shown.
    const Meta::TextService* texts = UI::TextEnv::Of(at).text;
    return texts != nullptr ? texts->Get(id) : id;
}

using ScreenSteps::SetText;
}  // namespace

void SkillBannerBase::Awake() {
    // Play calls this again, so the flag keeps the handler from being chained twice. It is set
    // only once an animator is found, which lets a later call retry.
    if (hooked_ || gameObject() == nullptr) return;
    auto* animator = Animator.ResolveComponent<Engine::ControllerAnimator>(*gameObject());
    if (animator == nullptr) return;
    hooked_ = true;
    auto alive = gameObject()->Weak();
    // The handler installed earlier is kept and runs first. The weak reference is tested after it,
    // since that handler may have destroyed this banner.
    animator->onEvent = [this, alive, before = std::move(animator->onEvent)](const std::string& state,
                                                                             const Engine::AnimationEvent& e) {
        if (before) before(state, e);
        if (alive.expired() || e.function != "OnPlayAfterEffectEvent") return;
        playing_ = false;
        OnPlayAfterEffectEvent();
    };
}

Engine::ParamAnimator* SkillBannerBase::AnimatorOf() const {
    return gameObject() != nullptr ? Animator.ResolveComponent<Engine::ParamAnimator>(*gameObject()) : nullptr;
}

void SkillBannerBase::Fire(const char* trigger) {
    if (Engine::ParamAnimator* animator = AnimatorOf()) {
        // Clears triggers still pending, so an "Idle" set by Init cannot compete with a "Play"
        // fired in the same frame.
        animator->ResetTriggers();
        animator->SetTrigger(trigger);
    }
}

void SkillBannerBase::ToIdle() { Fire("Idle"); }

void SkillBannerBase::Play() {
    if (gameObject()) gameObject()->SetActive(true);
    Awake();
    playing_ = true;
    Engine::ParamAnimator* animator = AnimatorOf();
    // Nothing to play: the banner's end comes on the next frame.
    endNextFrame_ = animator == nullptr || !animator->HasController();
    Fire("Play");
}

void SkillBannerBase::Stop() {
    playing_ = false;
    endNextFrame_ = false;
    // Hidden at once; the animator's "Idle" state keeps it so.
    if (gameObject() != nullptr) gameObject()->SetActive(false);
    Fire("Idle");
}

void SkillBannerBase::Update() {
    if (!endNextFrame_) return;
    // Cleared before the end is reported, so a Play started from inside OnPlayAfterEffectEvent
    // keeps the flag it sets.
    endNextFrame_ = false;
    Stop();
    OnPlayAfterEffectEvent();
}

void SkillBannerBase::SetNameAndIcon(std::int32_t level, const std::string& nameTextID, const std::string& iconPath) {
    if (gameObject() == nullptr) return;
    SetText(SkillNameText.Resolve(*gameObject()), "UNIT_DETAIL_INFO_PASSIVE_SKILL_NAME_FORMAT",
            {ZR::Text::FormatArg(level), ZR::Text::FormatArg(TextOf(gameObject(), nameTextID))});
    // The icon is held weakly and belongs to its parent panel, so it is removed through that
    // parent. This happens even when the new path is empty, which leaves the panel without an
    // icon.
    if (auto old = icon_.lock(); old && old->parent()) old->parent()->DestroyChild(*old);
    icon_.reset();
    const UnitEnv& env = UnitEnv::Of(*this);
    Engine::SceneObject* parent = IconPanel.Resolve(*gameObject());
    if (parent != nullptr && env.makeIcon && !iconPath.empty())
        if (Engine::SceneObject* icon = env.makeIcon("ui_image", iconPath, *parent)) {
            icon->SetSiblingIndex(0);
            icon_ = icon->Weak();
        }
}

void ActiveSkillLevelUpAnimation::Init(const std::string& atvSkillID) {
    _atvSkillID = atvSkillID;
    ToIdle();
    const UnitEnv& env = UnitEnv::Of(*this);
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    const auto* skill = gameData != nullptr ? gameData->Get<GameData::JsonObject::UnitActiveSkill>(atvSkillID) : nullptr;
    const auto* c = skill != nullptr ? skill->GetConcept() : nullptr;
    // An unknown id leaves the previous name and icon in place; a skill without a concept goes on
    // with an empty name id and no icon.
    if (skill == nullptr) return;
    SetNameAndIcon(skill->skillLv, c != nullptr ? c->NameTextID() : std::string(), c != nullptr ? "UnitSkillIcons/" + c->iconPath : std::string());
}

void PassiveSkillGainAnimation::Init(const std::string& conceptID, std::int32_t level) {
    _conceptID = conceptID;
    _level = level;
    ToIdle();
    if (gameObject() == nullptr) return;
    SetText(AlarmText.Resolve(*gameObject()),
            level == 1 ? "UNIT_DETAIL_INFO_PASSIVE_SKILL_UNLOCKED" : "UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_UP");
    const UnitEnv& env = UnitEnv::Of(*this);
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    const auto* c = gameData != nullptr ? gameData->Get<GameData::JsonObject::UnitPassiveSkillConcept>(conceptID) : nullptr;
    // With no concept record the name id is built from the concept id: "abc" gives "UPN_abc", and
    // no icon is made.
    SetNameAndIcon(level, c != nullptr ? c->NameTextID() : "UPN_" + conceptID, c != nullptr ? "UnitPsvSkillIcon/" + c->iconPath : std::string());
}

// Rare and RarePlus skip only skill number 2: 1 and 3 return true, 2 returns false. Grades not
// named here show every banner.
bool ShowsPassiveBanner(std::int32_t unitGrade, std::int32_t skillNo) {
    using GameEnums::GradeName;
    const auto g = static_cast<GradeName>(unitGrade);
    if (g == GradeName::Common || g == GradeName::Uncommon) return false;
    if (g == GradeName::Rare || g == GradeName::RarePlus) return skillNo != 2;
    return true;
}

}  // namespace UI::Unit
