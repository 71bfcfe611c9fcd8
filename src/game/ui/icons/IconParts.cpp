/*
 * Runs the animated and pooled pieces that icons show: the hold effect, a prefab image, the
 * region-point panel, the equip animation and a visibility test. Animator events drive the flow:
 * Play or Start hooks a handler, and the clip's named event calls back into the component to
 * finish the step. These handlers keep a raw pointer to the component beside a weak pointer to its
 * scene object, and check the weak one before each use. Pooled effects and icons are given back
 * before another is shown and on destruction.
 */
#include "game/ui/icons/IconParts.h"

#include "game/base/EnumNames.h"
#include "game/meta/AssetService.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/icons/IconEnv.h"
#include "platform/engine/AnimatorController.h"

#include <algorithm>

namespace UI {

namespace {
Engine::ControllerAnimator* ControllerOf(Engine::SceneObject* o) { return o ? o->GetComponent<Engine::ControllerAnimator>() : nullptr; }
}  // namespace

// ---------------------------------------------------------------- HoldEffectAnimationEventHandler

HoldEffectAnimationEventHandler::~HoldEffectAnimationEventHandler() {
    // registered_ is set only once Start has found an event manager, so an object that never
    // started skips the removal.
    if (registered_ && gameObject())
        if (UI::EventManager* events = Icons::IconEnv::Events(*this))
            events->StopListening<IHoldEffectAnimationEventHandler>(*gameObject());
}

void HoldEffectAnimationEventHandler::Start() {
    if (UI::EventManager* events = Icons::IconEnv::Events(*this)) {
        events->StartListening<IHoldEffectAnimationEventHandler>(*gameObject());
        registered_ = true;
    }
}

void HoldEffectAnimationEventHandler::Play(Engine::Vector3 worldPosition, std::function<void()> callback) {
    Engine::SceneObject* effect = HoldEffectAnimation.Resolve(*gameObject());
    if (effect) {
        effect->SetActive(true);
        float height = 0;
        if (auto* rt = effect->GetComponent<Engine::RectTransform>()) height = rt->rect().height;
        // The effect is raised by its own rect height: at y 100 with a height of 40 it lands at
        // 140. Without a RectTransform the height stays 0 and it sits on the given position.
        effect->SetPosition({worldPosition.x, worldPosition.y + height, worldPosition.z});
        if (auto* animator = ControllerOf(effect)) {
            animator->SetSpeed(Speed);
            // The clip's end event runs the completion steps; a copy of the object re-hooks it here.
            std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
            HoldEffectAnimationEventHandler* self = this;
            animator->onEvent = [alive, self](const std::string&, const Engine::AnimationEvent& ev) {
                if (!alive.expired() && ev.function == "OnHoldEffectAnimationFinishedEvent") self->OnHoldEffectAnimationFinishedEvent();
            };
            // Starts the controller's default state, or its first listed state when no default is
            // named.
            if (auto* controller = animator->controller().get()) animator->Play(controller->defaultState.empty() && !controller->states.empty()
                                                                                   ? controller->states.front().name
                                                                                   : controller->defaultState);
        }
    }
    // The callback is queued even when no effect or animator was found; it then waits until the
    // finish event runs it or Stop drops it.
    callbacks_.push_back(std::move(callback));
}

// Drops the waiting callbacks without calling them, so a hold broken off early never reports
// completion.
void HoldEffectAnimationEventHandler::Stop() {
    if (Engine::SceneObject* effect = HoldEffectAnimation.Resolve(*gameObject())) effect->SetActive(false);
    callbacks_.clear();
}

void HoldEffectAnimationEventHandler::OnHoldEffectAnimationFinishedEvent() {
    // Callbacks may call Play or Stop, which change callbacks_, so the loop walks a copy.
    const auto copy = callbacks_;
    std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    for (const auto& cb : copy) {
        if (cb) cb();
        // A callback may destroy this object; after that no member may be touched, and Stop would
        // do so.
        if (alive.expired()) return;
    }
    Stop();
}

// ---------------------------------------------------------------- ImagePanel

Engine::SceneObject* ImagePanel::ShownImage() const {
    // The panel holds the image only weakly, so the returned pointer is good only while the scene
    // keeps the object; do not store it.
    auto o = _image.lock();
    return o ? o.get() : nullptr;
}

void ImagePanel::DrawImage(const std::string& imagePath) {
    // The old image goes before the new one is loaded, so a missing asset service or prefab leaves
    // the panel empty rather than showing a stale picture.
    if (Engine::SceneObject* shown = ShownImage()) gameObject()->DestroyChild(*shown);
    _image.reset();
    auto* assets = Icons::IconEnv::Of(*this).assets;
    if (!assets) return;
    const auto prefab = assets->LoadAssetPrefab(ResoruceType, imagePath);
    if (!prefab || !prefab->prefab()) return;
    Engine::SceneObject& inst = prefab->CreateInst(*gameObject(), false);
    inst.SetName("Image");
    _image = inst.Weak();
}

// Tints only the image shown now; the colour is not stored, so an image drawn later starts with
// its prefab's own colour.
void ImagePanel::OnSetColorTintEvent(Engine::Color color) {
    if (Engine::SceneObject* shown = ShownImage())
        if (auto* image = shown->GetComponent<Engine::Image>()) image->color = color;
}

}  // namespace UI

namespace UI::IconComponent {

// ---------------------------------------------------------------- RegionPointPanel

RegionPointPanel::~RegionPointPanel() { _regionIcon.Return(); }

// Can be called again for another region, since the previous icon is returned first. The region's
// enum name completes the template path, and a point of 3 reads "+3".
void RegionPointPanel::Init(GameEnums::Region region, std::int32_t point) {
    _regionIcon.Return();
    _regionIcon.Show("IconComponent/UnitIconComponent/RegionIcons/Supplies_" + ZR::EnumToString(region), RegionIconSlot.Resolve(*gameObject()));
    if (Engine::SceneObject* t = PointText.Resolve(*gameObject()))
        if (auto* text = t->GetComponent<Engine::Text>()) text->text = "+" + std::to_string(point);
}

// ---------------------------------------------------------------- IconAnimator

IconAnimator::~IconAnimator() { _equipFX.Return(); }

Engine::Component* IconAnimator::AnimatorComponent() const {
    // A reference that is set but does not resolve gives no animator; the icon's own object is
    // used only when the reference is unset.
    Engine::SceneObject* o = Animator.set ? Animator.Resolve(*gameObject()) : gameObject();
    return ControllerOf(o);
}

void IconAnimator::Start() {
    _isInitialized = true;
    if (auto* animator = static_cast<Engine::ControllerAnimator*>(AnimatorComponent())) {
        std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        IconAnimator* self = this;
        animator->onEvent = [alive, self](const std::string&, const Engine::AnimationEvent& ev) {
            if (alive.expired()) return;
            if (ev.function == "OnPlayEquipFXEvent") self->OnPlayEquipFXEvent();
            if (ev.function == "OnEquipAnimationFinishedEvent") self->OnEquipAnimationFinishedEvent();
        };
    }
}

void IconAnimator::OnEnable() {
    // Does nothing until Start has run. Later enables clear an effect left from the last use and
    // send the animator back to idle.
    if (!_isInitialized) return;
    _equipFX.Return();
    if (auto* animator = static_cast<Engine::ControllerAnimator*>(AnimatorComponent())) animator->SetTrigger("Idle");
}

void IconAnimator::PlayEquipAnimation(const std::string& aniName) {
    auto* animator = static_cast<Engine::ControllerAnimator*>(AnimatorComponent());
    if (!animator) return;
    if (const auto& controller = animator->controller()) {
        // Clears every trigger the transitions test, so one still pending, such as "Idle" from
        // OnEnable, cannot compete with the animation asked for.
        for (const auto& t : controller->transitions)
            for (const auto& c : t.conditions)
                if (c.kind == Engine::AnimatorCondition::Kind::Trigger) animator->ResetTrigger(c.parameter);
    }
    animator->SetTrigger(aniName);
}

void IconAnimator::OnPlayEquipFXEvent() {
    // A repeated event replaces the running effect, so at most one is out of the pool for this
    // icon.
    _equipFX.Return();
    if (!_equipFX.Show("Common/Unit/FX_Equip", gameObject())) return;
    // The effect's own animator ends the effect when its clip ends.
    if (auto* fx = ControllerOf(_equipFX.object())) {
        std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        IconAnimator* self = this;
        fx->onStateEnded = [alive, self](const std::string&) {
            if (!alive.expired()) self->OnEquipFXFinished();
        };
    }
}

void IconAnimator::OnEquipFXFinished() {
    // The handler is removed while the instance is still held, because the pool may lend it to
    // another user whose clip end should not reach this icon.
    if (auto* fx = ControllerOf(_equipFX.object())) fx->onStateEnded = nullptr;
    _equipFX.Return();
}

void IconAnimator::OnEquipAnimationFinishedEvent() { EquipAnimationFinishedEvent.Invoke(); }

}  // namespace UI::IconComponent

namespace UI::Icons {

namespace {
Engine::Vector2& ScreenSize() {
    // One size shared by all empty icons, 1280 by 720 until SetScreenSize changes it.
    static Engine::Vector2 size{1280, 720};
    return size;
}
}  // namespace

void EmptyIcon::SetScreenSize(Engine::Vector2 size) { ScreenSize() = size; }

void EmptyIcon::Update() {
    auto* rt = gameObject()->GetComponent<Engine::RectTransform>();
    // Without a RectTransform the last visibility result stands.
    if (!rt) return;
    Engine::Vector2 c[4];
    rt->GetWorldCorners(c, ScreenSize());
    // The corners are reduced to an upright bounding box, so the test also works for a rotated or
    // flipped rect, whose corners come in no fixed order of size.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const Engine::Vector2 screen = ScreenSize();
    // Visible means the box overlaps or just touches the screen: x from -50 to 10 passes because
    // 10 >= 0, while -50 to -1 fails.
    _isVisible = maxX >= 0 && maxY >= 0 && minX <= screen.x && minY <= screen.y;
}

}  // namespace UI::Icons
