#pragma once
// The floating number of one damage or heal amount: it pops up in size, shrinks back, holds,
// fades out, and its "uiCont" rises meanwhile, all on tweens of the tween clock (not paused
// with the battle). A new popup stops what is left of the previous one first.
#include <string>

#include "game/views/UnitViewParts.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIControls.h"

namespace Views::Components {

class DamageNumPopup : public Engine::Behaviour, public Battle::IDamageNumPopup {
public:
    // One popup's timing (seconds), scales and rise speed (units per second).
    struct Timing {
        float upTime, downTime, stayTime, fadeTime, upScale, downScale, offYSpeed;
        float Total() const { return upTime + downTime + stayTime + fadeTime; }
    };
    // The damage and heal numbers of the unit views: 1.0 s normal, 1.5 s critical.
    static constexpr Timing kNormal{0.1f, 0.1f, 0.3f, 0.5f, 1.5f, 0.75f, 0.2f};
    static constexpr Timing kCritical{0.2f, 0.2f, 0.6f, 0.5f, 2.5f, 0.9f, 0.2f};
    // The template of the number objects, and how long one lives before it goes back.
    static constexpr const char* kTemplate = "BattleText/damage_num";
    static constexpr float kLifeTime = 5.0f;

    DamageNumPopup() = default;
    DamageNumPopup(const DamageNumPopup& other) : Engine::Behaviour(other), Battle::IDamageNumPopup(), tweens(other.tweens) {}
    ~DamageNumPopup() override;

    // The clock of the popups; the default runner when unset.
    Engine::TweenRunner* tweens = nullptr;

    // Finds the text control and "uiCont".
    void Awake() override;
    void SetNumber(const std::string& num) override;
    void Popup(float upTime, float downTime, float stayTime, float fadeTime, float upScale, float downScale, float offYSpeed) override;
    // The text's colour (its alpha is the popup's fade).
    void SetTextColor(Color color) override;
    void Popup(const Timing& t) { Popup(t.upTime, t.downTime, t.stayTime, t.fadeTime, t.upScale, t.downScale, t.offYSpeed); }
    void Popup(bool critical) { Popup(critical ? kCritical : kNormal); }

    Engine::Text* text() const { return text_; }
    Engine::SceneObject* uiCont() const { return goUICont_; }
    bool Running() const { return popupSeq_ || moveSeq_; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DamageNumPopup>(*this); }

private:
    Engine::TweenRunner& Runner() { return tweens ? *tweens : Engine::TweenRunner::Default(); }
    Engine::Vector3& Scale();
    static void Stop(Engine::TweenHandle& seq);

    Engine::Text* text_ = nullptr;
    Engine::SceneObject* goUICont_ = nullptr;
    Engine::TweenHandle popupSeq_;
    Engine::TweenHandle moveSeq_;
};

}  // namespace Views::Components
