#pragma once
// Tint and glow of a renderer's material through its property block: a multiplied tint colour,
// an added black colour and a drop shadow (scale, offset, colour). A static tint stays until it
// is cleared; glows are tween sequences per channel (tint, black, shadow scale, offset, colour)
// on the tween clock, not on the battle's pause. When the last running channel ends and no
// static tint is set, the renderer gets back the property block it had at setup.
#include <memory>

#include "game/views/ViewTypes.h"
#include "platform/engine/MaterialProperties.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

namespace Views::Components {

class TintShader : public Engine::Behaviour {
public:
    static constexpr const char* kPropColor = "_Color";
    static constexpr const char* kPropBlack = "_Black";
    static constexpr const char* kPropShadowScale = "_ShadowScale";
    static constexpr const char* kPropShadowOff = "_ShadowOff";
    static constexpr const char* kPropShadowColor = "_ShadowColor";

    TintShader() = default;
    TintShader(const TintShader& other);
    ~TintShader() override;

    // The clock of the glows; the default runner when unset.
    Engine::TweenRunner* tweens = nullptr;

    void Start() override { InitSetup(); }
    // Finds the renderer on the own object, saves its property block and writes the values once.
    void InitSetup();
    bool initSetupDone() const { return initSetupDone_; }
    void UpdateColors();
    void UpdateShadow();

    Color TintColor() const { return tintColor_; }
    void SetTintColor(Color c);
    Color BlackColor() const { return blackColor_; }
    void SetBlackColor(Color c);
    float ShadowScale() const { return shadowScale_; }
    void SetShadowScale(float s);
    Vector2 ShadowOff() const { return shadowOff_; }
    void SetShadowOff(Vector2 o);
    Color ShadowColor() const { return shadowColor_; }
    void SetShadowColor(Color c);

    void SetTint(Color tintColor);
    void ClearTint();
    void ResetPropBlockIfNoSeq();

    // Toward white + (tintColor − white) × power (power limited to [0, 1]), then back to white.
    void GlowTint(float power, float upTime, float stayTime, float downTime, Color tintColor);
    // From the colour of the moment to upColor, then to downColor.
    void GlowTint(float upTime, float stayTime, float downTime, Color upColor, Color downColor);
    // Toward black + (blackColor − black) × power, then back to black; keeps the static tint flag.
    void GlowBlack(float power, float upTime, float stayTime, float downTime, Color blackColor);
    void GlowShadow(float startScale, float downTime, Color startColor, Color endColor, Vector2 startOff);

    // base + (color − base) × clamp(power, 0, 1) on r, g, b and a.
    static Color GlowTarget(Color base, Color color, float power);

    bool staticTintSet() const { return staticTintSet_; }
    bool AnyChannelRunning() const;
    bool TintRunning() const { return glowSeqTint_ != nullptr; }
    bool BlackRunning() const { return glowSeqBlack_ != nullptr; }
    const Engine::MaterialPropertyBlock& orgMaterialPropBlock() const { return orgMaterialPropBlock_; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TintShader>(*this); }

private:
    Engine::TweenRunner& Runner() { return tweens ? *tweens : Engine::TweenRunner::Default(); }
    static void Stop(Engine::TweenHandle& seq);
    // The sequence of one colour channel: up (or at once), stay, down; `done` clears its field.
    Engine::TweenHandle ColorGlow(Color& field, Color target, Color back, float upTime, float stayTime, float downTime,
                                  Engine::TweenHandle TintShader::*slot);
    void Ended(Engine::TweenHandle TintShader::*slot);

    Engine::RendererProperties* renderer_ = nullptr;
    Color tintColor_ = kWhite;
    Color blackColor_ = kBlack;
    float shadowScale_ = 0;
    Vector2 shadowOff_;
    Color shadowColor_ = kBlack;
    Engine::MaterialPropertyBlock orgMaterialPropBlock_;
    Engine::MaterialPropertyBlock materialPropBlock_;
    Engine::TweenHandle glowSeqBlack_, glowSeqTint_, glowSeqShadowScale_, glowSeqShadowOff_, glowSeqShadowColor_;
    bool staticTintSet_ = false;
    bool initSetupDone_ = false;
};

}  // namespace Views::Components
