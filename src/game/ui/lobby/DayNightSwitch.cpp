/*
 * Turns the scroll view's position between two markers into a normalized time and plays a
 * one-second clip at that time on up to two animators. Awake looks everything up once, and Update
 * works from the cached pointers. If a marker or the scroll view is missing, Update does nothing;
 * a missing animator is just skipped.
 */
#include "game/ui/lobby/DayNightSwitch.h"

#include <cmath>
#include <functional>

#include "game/ui/lobby/ProgressMap.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/UIControls.h"

namespace UI::MainLobby {

namespace {

// A descendant of that name, searched depth first through every descendant.
Engine::SceneObject* FindDescendant(Engine::SceneObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (Engine::SceneObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

Engine::RectTransform* RectOf(Engine::SceneObject* o) { return o != nullptr ? o->GetComponent<Engine::RectTransform>() : nullptr; }

// The world x of an interface object: its canvas centre.
float WorldX(const Engine::RectTransform& rect) {
    Engine::Vector2 c[4];
    rect.GetCanvasCorners(c);
    return (c[0].x + c[2].x) / 2;
}

// The village clip, one second from day to night, held at the point it is set to.
std::shared_ptr<const Engine::AnimatorController> VillageController() {
    // Built on first use, then shared by every switch in the process.
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "DayNight";
        c->states = {{DayNightSwitch::STATE_NAME, 1.0f, false, 1.0f, {}, {}}};
        c->Finish();
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}

}  // namespace

// With day at 100 and night at 500, a scroll of 300 gives 200 / 400 = 0.5, and 500 gives 1, cut to
// 0.99. The signs cancel when night lies left of day: 500, 100 and a scroll of 400 give 0.25.
float DayNightSwitch::Position(float scrollX, float dayX, float nightX) {
    const float span = nightX - dayX;
    if (span == 0.0f) return 0.0f;
    const float t = (scrollX - dayX) / span;
    // NaN fails every comparison, so a plain `t <= 0` would let it through to the last line, which
    // would return MAX_POSITION.
    if (!(t > 0.0f)) return 0.0f;  // NaN shows the day
    return t < MAX_POSITION ? t : MAX_POSITION;
}

void DayNightSwitch::Awake() {
    Engine::SceneObject& self = *gameObject();
    _rtDayCenter = RectOf(FindDescendant(self, "DayCenter"));
    _rtNightCenter = RectOf(FindDescendant(self, "NightCenter"));
    _rtScrollCenter = RectOf(ScrollSnap.set ? ScrollSnap.Resolve(self) : nullptr);
    const auto take = [&](const Engine::ObjectRef& ref) -> Engine::ControllerAnimator* {
        Engine::SceneObject* at = ref.set ? ref.Resolve(self) : nullptr;
        if (at == nullptr) return nullptr;
        Engine::ControllerAnimator& animator = UI::ControllerOn(*at, VillageController());
        // At speed 0 the clip does not advance by itself between the points Update sets.
        animator.SetSpeed(0);
        return &animator;
    };
    _bgAnimator = take(BgAnimator);
    _villlageAnimator = take(VillageAnimator);
}

void DayNightSwitch::Update() {
    if (_rtDayCenter == nullptr || _rtNightCenter == nullptr || _rtScrollCenter == nullptr) return;
    last_ = Position(WorldX(*_rtScrollCenter), WorldX(*_rtDayCenter), WorldX(*_rtNightCenter));
    for (Engine::ControllerAnimator* animator : {_bgAnimator, _villlageAnimator})
        if (animator != nullptr) animator->Play(STATE_NAME, last_);
}

}  // namespace UI::MainLobby
