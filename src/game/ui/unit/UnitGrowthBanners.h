#pragma once
// The banners the unit detail screen plays when the shown hero's skills grow: one when the
// active skill gains a level, one when a passive skill opens or gains a level. A banner plays
// through its animator: "Idle" rests, "Play" shows it; its clip's event
// "OnPlayAfterEffectEvent" raises PlayAfterEffectEvent (the screen plays the next queued banner
// from there). A banner without an animator controller raises it at once when played.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/SceneObject.h"

namespace UI::Unit {

class SkillBannerBase : public Engine::Behaviour {
public:
    Engine::ObjectRef SkillNameText, IconPanel, Animator;
    Engine::UIEvent<> PlayAfterEffectEvent;

    void Awake() override;
    // Resets every trigger and fires "Play" (the banner shows).
    void Play();
    // Resets every trigger and fires "Idle" (the banner hides).
    void Stop();
    void OnPlayAfterEffectEvent() { PlayAfterEffectEvent.Invoke(); }
    void Update() override;
    bool IsPlaying() const { return playing_; }

protected:
    // Resets every trigger of the animator and fires "Idle".
    void ToIdle();
    // Shows the name "Lv.{0} {1}" text and the icon of a bundle path under IconPanel.
    void SetNameAndIcon(std::int32_t level, const std::string& nameTextID, const std::string& iconPath);

private:
    Engine::ParamAnimator* AnimatorOf() const;
    void Fire(const char* trigger);

    std::weak_ptr<Engine::SceneObject> icon_;
    bool playing_ = false;
    bool hooked_ = false;
    bool endNextFrame_ = false;
};

class ActiveSkillLevelUpAnimation : public SkillBannerBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ActiveSkillLevelUpAnimation>(*this); }
    void Init(const std::string& atvSkillID);
    const std::string& SkillID() const { return _atvSkillID; }

private:
    std::string _atvSkillID;
};

class PassiveSkillGainAnimation : public SkillBannerBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PassiveSkillGainAnimation>(*this); }
    Engine::ObjectRef AlarmText;
    void Init(const std::string& conceptID, std::int32_t level);
    const std::string& ConceptID() const { return _conceptID; }
    std::int32_t Level() const { return _level; }

private:
    std::string _conceptID;
    std::int32_t _level = 0;
};

// Whether a passive skill level opening at a unit level shows its banner, by the unit's grade
// and the skill's slot: never for Common and Uncommon heroes, not for slot 2 of Rare and
// RarePlus heroes, always otherwise.
bool ShowsPassiveBanner(std::int32_t unitGrade, std::int32_t skillNo);

}  // namespace UI::Unit
