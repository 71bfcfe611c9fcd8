/*
 * Plays touch effects, switches the touch-blocking cover and applies the button skin. GlobalTouch
 * polls the frame's pointer input and replays the selected effect object, while the cover handler
 * waits for bus events between its Start and its destruction. The skin is copied onto the button's
 * components whenever OnSkinUI runs.
 */
#include "game/ui/controls/Touch.h"

#include <stdexcept>

#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/EventManager.h"
#include "platform/engine/Effects.h"
#include "platform/engine/Input.h"

namespace UI {

namespace GlobalTouch {

void GlobalTouch::Start() {
    for (const Engine::ObjectRef& ref : TouchEffects)
        if (Engine::SceneObject* effect = ref.Resolve(*gameObject())) effect->SetActive(false);
}

void GlobalTouch::Update() {
    const Engine::InputState* input = FrameEnv::Of(*this).pointerInput;
    if (input == nullptr) return;
    // Touches that begin in the same frame share the one selected effect, so it ends up at the
    // last position handled, with the mouse coming after the touches.
    for (const Engine::Touch& t : input->touches)
        if (t.phase == Engine::TouchPhase::Began) ShowTouchEffect(t.position);
    if (input->mouseButtonDown) ShowTouchEffect(input->mousePosition);
}

void GlobalTouch::ShowTouchEffect(Engine::Vector3 position) {
    if (_selEffIdx < 0 || static_cast<std::size_t>(_selEffIdx) >= TouchEffects.size()) return;
    Engine::SceneObject* effect = TouchEffects[static_cast<std::size_t>(_selEffIdx)].Resolve(*gameObject());
    if (effect == nullptr) return;
    // The effect object is reused and not hidden again here, so its particles are restarted
    // explicitly for every touch.
    effect->SetActive(true);
    effect->SetPosition({position.x, position.y, 0});
    for (Engine::ParticleEffect* p : effect->GetComponentsInChildren<Engine::ParticleEffect>(true)) p->Restart();
}

void GlobalTouch::SetNextEffect() {
    // The check also prevents a modulo by zero. With 3 effects, index 2 wraps to (2 + 1) % 3 = 0.
    if (TouchEffects.empty()) return;
    _selEffIdx = static_cast<std::int32_t>((static_cast<std::size_t>(_selEffIdx) + 1) % TouchEffects.size());
}

}  // namespace GlobalTouch

ActivateTouchBlockCoverEventHandler::~ActivateTouchBlockCoverEventHandler() {
    // Only an instance that registered in Start has to leave the bus. Copies begin with the flag
    // false, so a clone that was never started skips this.
    if (!listening_) return;
    if (EventManager* bus = FrameEnv::Of(*this).events; bus != nullptr && gameObject() != nullptr)
        bus->StopListening<IActivateTouchBlockCoverEventHandler>(*gameObject());
}

void ActivateTouchBlockCoverEventHandler::Start() {
    if (EventManager* bus = FrameEnv::Of(*this).events) {
        bus->StartListening<IActivateTouchBlockCoverEventHandler>(*gameObject());
        listening_ = true;
    }
}

void ActivateTouchBlockCoverEventHandler::OnActivateTouchBlockCoverEvent(bool value) {
    if (Engine::SceneObject* cover = TouchBlockCover.Resolve(*gameObject())) cover->SetActive(value);
}

void FlexibleUIButton::OnSkinUI() {
    auto* button = gameObject()->GetComponent<Engine::Button>();
    auto* image = gameObject()->GetComponent<Engine::Image>();
    // Checked before anything is written, so a missing part leaves the button as it was. A skin
    // assigned after Awake takes effect only when OnSkinUI is called again.
    if (button == nullptr || image == nullptr || skinData == nullptr) return;
    spriteSwap = true;
    button->targetGraphic = Engine::ObjectRef{"", true};
    image->sprite = skinData->ButtonSprite;
    image->type = Engine::ImageType::Sliced;
    spriteState = skinData->ButtonSpriteState;
    // The colour comes last, so the sprites are already replaced when an invalid type throws.
    switch (ButtonT) {
        case ButtonType::Default: image->color = skinData->DefaultColor; break;
        case ButtonType::Confirm: image->color = skinData->ConfirmColor; break;
        case ButtonType::Decline: image->color = skinData->DeclineColor; break;
        case ButtonType::Warning: image->color = skinData->WarningColor; break;
        default: throw std::out_of_range("FlexibleUIButton: button type out of range");
    }
}

}  // namespace UI
