/*
 * Plays a damage number with two tween sequences that run side by side. One grows the object,
 * shrinks it, holds and fades the text; the other lifts the child container over the same total
 * time. A new Popup stops both before it starts, and the destructor does so too because their
 * callbacks hold raw pointers to this object and its children.
 */
#include "game/views/components/DamageNumPopup.h"

#include "game/views/BodyAssetContract.h"
#include "game/views/SceneFind.h"
#include "platform/engine/Effects.h"

namespace Views::Components {

DamageNumPopup::~DamageNumPopup() {
    Stop(popupSeq_);
    Stop(moveSeq_);
}

void DamageNumPopup::Awake() {
    Engine::SceneObject* go = gameObject();
    if (!go) return;
    text_ = go->GetComponentInChildren<Engine::Text>(false);
    goUICont_ = FindChildDeep(*go, BodyAssetContract::kUiCont);
}

void DamageNumPopup::SetNumber(const std::string& num) {
    if (text_) text_->text = num;
}

void DamageNumPopup::SetTextColor(Color color) {
    if (text_) text_->color = {color.r, color.g, color.b, color.a};
}

void DamageNumPopup::Stop(Engine::TweenHandle& seq) {
    if (!seq) return;
    // The completion callback goes first, so that killing the sequence cannot run it. The handle
    // is taken by reference and ends up null, which makes a second Stop do nothing.
    seq->ClearOnComplete();
    seq->Kill(false);
    seq = nullptr;
}

// Needs a scene object; Popup checks for one before its first use.
Engine::Vector3& DamageNumPopup::Scale() {
    Engine::SceneObject* go = gameObject();
    auto* t = go->GetComponent<Engine::LocalTransform>();
    if (!t) t = &go->AddComponent<Engine::LocalTransform>();
    return t->localScale;
}

void DamageNumPopup::Popup(float upTime, float downTime, float stayTime, float fadeTime, float upScale, float downScale, float offYSpeed) {
    Stop(popupSeq_);
    Stop(moveSeq_);
    if (!gameObject()) return;

    // The start scale is read inside the callable given to the sequence, so the shrink can begin
    // from what the growth left. From 0.5 to 1.5 at e = 0.25 the scale is 0.75.
    auto scaleTo = [this](float to) {
        return [this, to]() -> Engine::TweenSequence::Apply {
            const Engine::Vector3 from = Scale();
            return [this, from, to](float e) {
                Scale() = {from.x + (to - from.x) * e, from.y + (to - from.y) * e, from.z + (to - from.z) * e};
            };
        };
    };
    popupSeq_ = Runner().Sequence("damage number popup");
    // A step without duration is applied at once and not queued.
    if (upTime <= 0) {
        Scale() = {upScale, upScale, upScale};
    } else {
        popupSeq_->Append(upTime, scaleTo(upScale));
    }
    if (downTime <= 0) {
        Scale() = {downScale, downScale, downScale};
    } else {
        popupSeq_->Append(downTime, scaleTo(downScale));
    }
    if (stayTime > 0) popupSeq_->AppendInterval(stayTime);
    if (text_) {
        if (fadeTime <= 0) {
            text_->color.a = 0;
        } else {
            text_->color.a = 1;
            Engine::Text* text = text_;
            popupSeq_->Append(fadeTime, [text]() -> Engine::TweenSequence::Apply {
                const float from = text->color.a;
                return [text, from](float e) { text->color.a = from + (0.0f - from) * e; };
            });
        }
    }
    popupSeq_->OnComplete([this] {
        if (popupSeq_) popupSeq_->ClearOnComplete();
        popupSeq_ = nullptr;
    });

    const float y0 = gameObject()->localPosition().y;
    Engine::SceneObject* uiCont = goUICont_;
    if (uiCont) uiCont->SetLocalPosition({0, 0, 0});
    const float total = upTime + downTime + stayTime + fadeTime;
    moveSeq_ = Runner().Sequence("damage number rise");
    if (uiCont) {
        // With times 0.1, 0.1, 0.5 and 0.3, offYSpeed 0.8 and y0 at 0, the container rises to 0.8
        // in one second.
        const float target = y0 + total * offYSpeed;
        moveSeq_->Append(total, [uiCont, target]() -> Engine::TweenSequence::Apply {
            const float from = uiCont->localPosition().y;
            return [uiCont, from, target](float e) {
                // Reads the position afresh and changes only y, so x and z set by others during
                // the rise are kept.
                Engine::Vector3 p = uiCont->localPosition();
                p.y = from + (target - from) * e;
                uiCont->SetLocalPosition(p);
            };
        });
    } else {
        moveSeq_->AppendInterval(total);
    }
    moveSeq_->OnComplete([this] {
        if (moveSeq_) moveSeq_->ClearOnComplete();
        moveSeq_ = nullptr;
    });
}

}  // namespace Views::Components
