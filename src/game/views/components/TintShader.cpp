/*
 * Keeps tint, black and shadow values in fields and writes them into the renderer's property block
 * on every change. Glows are tween sequences that step through the same setters or fields, one
 * handle per channel, so a new glow replaces only its own channel. A handle is non-null exactly
 * while its channel counts as running, and each sequence that completes goes through Ended, which
 * decides whether the original block may return. Values set before InitSetup stay in the fields
 * and are written by it.
 */
#include "game/views/components/TintShader.h"

#include <algorithm>

namespace Views::Components {

namespace {
std::array<float, 4> ToArray(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

// Copies the values and the clock only. Handles stay behind because their callbacks hold the
// source's address, and the renderer and saved block belong to the source's object; the copy gets
// its own from InitSetup.
TintShader::TintShader(const TintShader& other)
    : Engine::Behaviour(other),
      tweens(other.tweens),
      tintColor_(other.tintColor_),
      blackColor_(other.blackColor_),
      shadowScale_(other.shadowScale_),
      shadowOff_(other.shadowOff_),
      shadowColor_(other.shadowColor_) {}

TintShader::~TintShader() {
    // Running glows call back into this component: they end with it.
    for (Engine::TweenHandle* seq : {&glowSeqBlack_, &glowSeqTint_, &glowSeqShadowScale_, &glowSeqShadowOff_, &glowSeqShadowColor_})
        Stop(*seq);
}

void TintShader::InitSetup() {
    renderer_ = gameObject() ? gameObject()->GetComponent<Engine::RendererProperties>() : nullptr;
    // Saved before the first write below, because this is the block that ResetPropBlockIfNoSeq
    // gives back.
    if (renderer_) renderer_->GetPropertyBlock(orgMaterialPropBlock_);
    // Has to be set before the two updates, which return early while it is false.
    initSetupDone_ = true;
    UpdateColors();
    UpdateShadow();
}

void TintShader::UpdateColors() {
    if (!initSetupDone_ || !renderer_) return;
    // Starts from the renderer's current block, so the shadow values and properties set elsewhere
    // are carried along when the block is written back.
    renderer_->GetPropertyBlock(materialPropBlock_);
    materialPropBlock_.Set(kPropColor, ToArray(tintColor_));
    materialPropBlock_.Set(kPropBlack, ToArray(blackColor_));
    renderer_->SetPropertyBlock(materialPropBlock_);
}

void TintShader::UpdateShadow() {
    if (!initSetupDone_ || !renderer_) return;
    renderer_->GetPropertyBlock(materialPropBlock_);
    materialPropBlock_.SetFloat(kPropShadowScale, shadowScale_);
    materialPropBlock_.Set(kPropShadowOff, {shadowOff_.x, shadowOff_.y, 0, 0});
    materialPropBlock_.Set(kPropShadowColor, ToArray(shadowColor_));
    renderer_->SetPropertyBlock(materialPropBlock_);
}

void TintShader::SetTintColor(Color c) {
    tintColor_ = c;
    UpdateColors();
}
void TintShader::SetBlackColor(Color c) {
    blackColor_ = c;
    UpdateColors();
}
void TintShader::SetShadowScale(float s) {
    shadowScale_ = s;
    UpdateShadow();
}
void TintShader::SetShadowOff(Vector2 o) {
    shadowOff_ = o;
    UpdateShadow();
}
void TintShader::SetShadowColor(Color c) {
    shadowColor_ = c;
    UpdateShadow();
}

void TintShader::Stop(Engine::TweenHandle& seq) {
    if (!seq) return;
    // The callback goes first, so that stopping a sequence cannot run Ended and put the original
    // block back while a new glow or tint is being set up.
    seq->ClearOnComplete();
    seq->Kill(false);
    seq = nullptr;
}

void TintShader::SetTint(Color tintColor) {
    // A glow still running would overwrite the static colour on its next step.
    Stop(glowSeqTint_);
    SetTintColor(tintColor);
    staticTintSet_ = true;
}

void TintShader::ClearTint() {
    SetTintColor(kWhite);
    // The flag has to fall before the reset check, which keeps the block as long as a static tint
    // is set.
    staticTintSet_ = false;
    ResetPropBlockIfNoSeq();
}

bool TintShader::AnyChannelRunning() const {
    return glowSeqBlack_ || glowSeqTint_ || glowSeqShadowScale_ || glowSeqShadowOff_ || glowSeqShadowColor_;
}

// If tint ends while black still glows, nothing happens here; the end of black then restores the
// block. Only the renderer is reset, the colour and shadow fields keep their values.
void TintShader::ResetPropBlockIfNoSeq() {
    if (AnyChannelRunning() || staticTintSet_) return;
    if (initSetupDone_ && renderer_) renderer_->SetPropertyBlock(orgMaterialPropBlock_);
}

// Halfway (power 0.5) from white to red (1, 0, 0, 1) gives (1, 0.5, 0.5, 1); a power of 3 counts
// as 1 and gives red itself.
Color TintShader::GlowTarget(Color base, Color color, float power) {
    const float p = std::clamp(power, 0.0f, 1.0f);
    return {base.r + (color.r - base.r) * p, base.g + (color.g - base.g) * p, base.b + (color.b - base.b) * p,
            base.a + (color.a - base.a) * p};
}

// The slot is emptied before the reset check, otherwise the channel that just ended would still
// count as running and the block would never return.
void TintShader::Ended(Engine::TweenHandle TintShader::*slot) {
    if (Engine::TweenHandle& seq = this->*slot) seq->ClearOnComplete();
    (this->*slot) = nullptr;
    ResetPropBlockIfNoSeq();
}

// Builds up, stay and down as one sequence: times 0.1, 0.2 and 0.3 last 0.6 s. With an upTime of 0
// or less the target colour is written at once, before the sequence starts, and 0.5 s remain. The
// caller must store the returned handle in the same slot it passes, since Ended clears that one.
Engine::TweenHandle TintShader::ColorGlow(Color& field, Color target, Color back, float upTime, float stayTime, float downTime,
                                          Engine::TweenHandle TintShader::*slot) {
    Color* value = &field;
    const bool isTint = value == &tintColor_;
    // Kept small: the tween's writer holds this, the start and the end in place (no allocation).
    auto write = [this, value](Color c) {
        *value = c;
        UpdateColors();
    };
    // Two stages: the outer function reads the start colour when it is called, not when the
    // sequence is built, so the down step can start from the colour the up step reached.
    auto tweenTo = [value, write](Color to) {
        return [value, write, to]() -> Engine::TweenSequence::Apply {
            const Color from = *value;
            return [write, from, to](float e) { write(LerpColor(from, to, e)); };
        };
    };
    Engine::TweenHandle seq = Runner().Sequence(isTint ? "glow tint" : "glow black");
    if (upTime <= 0) {
        write(target);
    } else {
        seq->Append(upTime, tweenTo(target));
    }
    if (stayTime > 0) seq->AppendInterval(stayTime);
    seq->Append(downTime, tweenTo(back));
    seq->OnComplete([this, slot] { Ended(slot); });
    return seq;
}

void TintShader::GlowTint(float power, float upTime, float stayTime, float downTime, Color tintColor) {
    Stop(glowSeqTint_);
    // The glow takes over from a static tint; with the flag left set, the original block could not
    // come back when the glow ends.
    staticTintSet_ = false;
    glowSeqTint_ = ColorGlow(tintColor_, GlowTarget(kWhite, tintColor, power), kWhite, upTime, stayTime, downTime, &TintShader::glowSeqTint_);
}

void TintShader::GlowTint(float upTime, float stayTime, float downTime, Color upColor, Color downColor) {
    Stop(glowSeqTint_);
    staticTintSet_ = false;
    glowSeqTint_ = ColorGlow(tintColor_, upColor, downColor, upTime, stayTime, downTime, &TintShader::glowSeqTint_);
}

void TintShader::GlowBlack(float power, float upTime, float stayTime, float downTime, Color blackColor) {
    Stop(glowSeqBlack_);
    glowSeqBlack_ = ColorGlow(blackColor_, GlowTarget(kBlack, blackColor, power), kBlack, upTime, stayTime, downTime,
                              &TintShader::glowSeqBlack_);
}

// The start values are written first, because each tween below reads its starting point from the
// fields. The three channels end separately, and the block is restored only after the last of
// them.
void TintShader::GlowShadow(float startScale, float downTime, Color startColor, Color endColor, Vector2 startOff) {
    SetShadowScale(startScale);
    SetShadowColor(startColor);
    SetShadowOff(startOff);

    Stop(glowSeqShadowColor_);
    glowSeqShadowColor_ = Runner().Sequence("glow shadow colour");
    glowSeqShadowColor_->Append(downTime, [this, endColor]() -> Engine::TweenSequence::Apply {
        const Color from = shadowColor_;
        return [this, from, endColor](float e) { SetShadowColor(LerpColor(from, endColor, e)); };
    });
    glowSeqShadowColor_->OnComplete([this] { Ended(&TintShader::glowSeqShadowColor_); });

    Stop(glowSeqShadowScale_);
    glowSeqShadowScale_ = Runner().Sequence("glow shadow scale");
    auto scaleTo = [this](float to) {
        return [this, to]() -> Engine::TweenSequence::Apply {
            const float from = shadowScale_;
            return [this, from, to](float e) { SetShadowScale(from + (to - from) * e); };
        };
    };
    // From a startScale of 1.5 the shadow shrinks to 1 over downTime, then the zero-length step
    // drops it to 0, so no shadow is left at its resting size.
    glowSeqShadowScale_->Append(downTime, scaleTo(1.0f)).Append(0.0f, scaleTo(0.0f));
    glowSeqShadowScale_->OnComplete([this] { Ended(&TintShader::glowSeqShadowScale_); });

    Stop(glowSeqShadowOff_);
    glowSeqShadowOff_ = Runner().Sequence("glow shadow offset");
    glowSeqShadowOff_->Append(downTime, [this]() -> Engine::TweenSequence::Apply {
        const Vector2 from = shadowOff_;
        // An offset of (0.2, -0.4) is (0.1, -0.2) at e = 0.5 and zero at e = 1.
        return [this, from](float e) { SetShadowOff({from.x - from.x * e, from.y - from.y * e}); };
    });
    glowSeqShadowOff_->OnComplete([this] { Ended(&TintShader::glowSeqShadowOff_); });
}

}  // namespace Views::Components
