/*
 * Slides a wrapping row of objects along precomputed pins and turns pointer gestures and transform
 * changes into events. Init builds the pins and must run before a new centre is asked for, because
 * a step without pins gives up at once. A request starts one tween sequence per moving object;
 * when the last of them ends, OnSequenceEnded starts the next step if the wanted centre is not
 * reached yet. In the swipe layer, the press finds the object behind, and the later pointer events
 * depend on that find. The transform watch compares a snapshot taken in LateUpdate with the
 * previous one.
 */
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "game/ui/framework/RectPlacement.h"
#include "platform/engine/RectLayout.h"

namespace UI {
namespace {

Engine::Vector3 ToVector3(Engine::Vector2 v) { return {v.x, v.y, 0}; }

void SetUniformScale(Engine::SceneObject& o, float s) {
    if (auto* rt = o.GetComponent<Engine::RectTransform>()) rt->localScale = {s, s};
}

// Reads x alone, which is enough because SetUniformScale writes the same value to x and y. An
// object without a RectTransform counts as scale 1.
float UniformScale(const Engine::SceneObject& o) {
    const auto* rt = o.GetComponent<Engine::RectTransform>();
    return rt ? rt->localScale.x : 1.0f;
}

}  // namespace

// ----- carousel -----

AutoFocusingGameObjectListPanel::AutoFocusingGameObjectListPanel(const AutoFocusingGameObjectListPanel& o)
    : Engine::Behaviour(o),
      Viewport(o.Viewport),
      Gameobjects(o.Gameobjects),
      PinCountInViewport(o.PinCountInViewport),
      CenterGameObjectScale(o.CenterGameObjectScale),
      FixedGameObjectScale(o.FixedGameObjectScale),
      GameObjectScaleGap(o.GameObjectScaleGap),
      AnimationPlayTime(o.AnimationPlayTime),
      ExpectationMapManager(o.ExpectationMapManager) {}

// Killing the sequences keeps the tweens from moving objects that may outlive the panel.
AutoFocusingGameObjectListPanel::~AutoFocusingGameObjectListPanel() {
    // The sequences' callbacks hold only a weak handle; stop the moves themselves too.
    for (auto& [index, seq] : _animationTweenerSequences)
        if (seq) seq->Kill(false);
}

// Does not wrap: an index outside 0 .. S - 1 gives null, so callers with a running index pass it
// through GetRefinedGameObjectIndex first.
Engine::SceneObject* AutoFocusingGameObjectListPanel::GameObjectAt(std::int32_t index) const {
    if (!gameObject() || index < 0 || index >= ObjectCount()) return nullptr;
    return Gameobjects[static_cast<std::size_t>(index)].Resolve(*gameObject());
}

// An empty row gives 0, which GameObjectAt still answers with null.
std::int32_t AutoFocusingGameObjectListPanel::GetRefinedGameObjectIndex(std::int32_t index) const {
    const std::int32_t s = ObjectCount();
    if (s <= 0) return 0;
    // A full wrap: indices more than one row away land inside as well.
    std::int32_t r = index % s;
    // The remainder keeps the sign of the dividend in C++: with 5 objects, -7 % 5 is -2, which
    // becomes 3.
    if (r < 0) r += s;
    return r;
}

// Jumps an object to a pin without animation: position, scale and drawing order together. An
// object that does not resolve or a pin out of range is skipped silently, so a gap in the list
// does not stop the rest of the row.
void AutoFocusingGameObjectListPanel::PlaceOnPin(std::int32_t objectIndex, std::size_t pin) {
    Engine::SceneObject* o = GameObjectAt(GetRefinedGameObjectIndex(objectIndex));
    if (!o || pin >= _pinPositions.size()) return;
    Place::SetPivotPoint(*o, {_pinPositions[pin].x, _pinPositions[pin].y});
    SetUniformScale(*o, _pinScales[pin]);
    o->SetSiblingIndex(static_cast<std::size_t>(std::max(_pinSiblingIndexes[pin], 0)));
}

void AutoFocusingGameObjectListPanel::Init(std::int32_t centerGameObjectIndex) {
    const std::int32_t n = std::max<std::int32_t>(PinCountInViewport, 1);
    const std::int32_t pins = n + 2;
    _pinPositions.assign(static_cast<std::size_t>(pins), {});
    _pinScales.assign(static_cast<std::size_t>(pins), 1.0f);
    _pinSiblingIndexes.assign(static_cast<std::size_t>(pins), 0);

    // Both corners stay zero when the viewport does not resolve; the spacing is then 0 and the
    // pins all fall on one point.
    Engine::Vector2 tl{}, br{};
    if (const auto* view = gameObject() ? Viewport.ResolveComponent<Engine::RectTransform>(*gameObject()) : nullptr) {
        Engine::Vector2 c[4];
        Place::Corners(*view, c);
        tl = c[1];
        br = c[3];
    }
    // One pin in the viewport has no spacing.
    const float spacing = n > 1 ? std::fabs(br.x - tl.x) / static_cast<float>(n - 1) : 0.0f;
    const float y = tl.y - std::fabs(br.y - tl.y) / 2;
    const std::int32_t h = pins / 2;
    // Pins 1 .. n span the viewport from edge to edge, pins 0 and n + 1 lie one spacing outside.
    // With 5 pins over a width of 400 starting at x = 0, the spacing is 100 and the seven pins
    // stand at -100, 0, 100, 200, 300, 400 and 500, the centre being pin 3.
    for (std::int32_t k = 0; k < pins; ++k) {
        const auto at = static_cast<std::size_t>(k);
        _pinPositions[at] = {tl.x + spacing * static_cast<float>(k - 1), y, 0};
        // Drawing order rises towards the centre from both sides. For 5 pins it is 0, 1, 2, 6, 5,
        // 4, 3, so each index is used once and the centre has the highest.
        _pinSiblingIndexes[at] = k < h ? k : n + h + 1 - k;
        // A positive fixed scale gives the same size to every pin but the centre. Otherwise the
        // size falls by the gap per pin: 1.2 with a gap of 0.05 gives 1.15 beside the centre and
        // 1.05 at the outside pins of a row of 5.
        if (FixedGameObjectScale > 0)
            _pinScales[at] = k == h ? CenterGameObjectScale : FixedGameObjectScale;
        else
            _pinScales[at] = CenterGameObjectScale - GameObjectScaleGap * static_cast<float>(std::abs(k - h));
    }

    // Both indexes start equal, so the row counts as settled and asking for this same centre
    // starts no step.
    _centerGameObjectIndex = centerGameObjectIndex;
    _currentCenterGameObjectIndex = centerGameObjectIndex;
    const std::int32_t s = ObjectCount();
    const std::int32_t from = centerGameObjectIndex - n / 2;
    // With 5 pins and centre 0 the loop starts at object -2 on pin 1, which puts object 0 on pin
    // 3. Objects that find no pin in the viewport are stacked on the right outside pin n + 1.
    for (std::int32_t j = 0; j < s; ++j) PlaceOnPin(from + j, static_cast<std::size_t>(std::min(j + 1, n + 1)));
}

// The target is stored before the step is tried, so a request made while objects move is not lost:
// the running step finds it when its last sequence ends.
void AutoFocusingGameObjectListPanel::SetCenterGameObjectIndex(std::int32_t index, bool pathfinder) {
    _centerGameObjectIndex = index;
    _pathfinder = pathfinder;
    PlayFocusingAnimation();
}

// Runs a single step of the slide. It picks the neighbour that becomes the centre, puts the
// objects at both ends of the row on their starting pins, then tweens each object of the row to
// the pin beside it.
void AutoFocusingGameObjectListPanel::PlayFocusingAnimation() {
    if (_currentCenterGameObjectIndex == _centerGameObjectIndex || !_activeAnimationTweenerIndexes.empty()) {
        animationEnd = true;
        return;
    }
    const std::int32_t s = ObjectCount();
    const std::int32_t n = std::max<std::int32_t>(PinCountInViewport, 1);
    Engine::SceneObject* target = GameObjectAt(GetRefinedGameObjectIndex(_centerGameObjectIndex));
    if (s == 0 || !target || _pinPositions.empty()) {
        animationEnd = true;
        return;
    }
    subscribed_ = true;

    // The fourth pin decides the direction (the last one on rows of fewer pins).
    const std::size_t judge = std::min<std::size_t>(3, _pinPositions.size() - 1);
    // The direction comes from where the target stands now, not from comparing indexes, so the row
    // can take the way across its ends. With 8 objects and centre 0, object 7 stands on pin 2,
    // left of pin 3, and is reached in one step instead of seven.
    const bool targetLeft = Place::PivotPoint(*target).x < _pinPositions[judge].x;
    std::int32_t next = _centerGameObjectIndex;
    if (std::abs(_currentCenterGameObjectIndex - _centerGameObjectIndex) > 1)
        next = GetRefinedGameObjectIndex(targetLeft ? _currentCenterGameObjectIndex - 1 : _currentCenterGameObjectIndex + 1);
    // The current centre advances before the tweens run; OnSequenceEnded compares it with the
    // wanted one to decide on a further step.
    _currentCenterGameObjectIndex = next;

    // When there are as many objects as viewport pins, none waits outside. The object leaving at
    // one edge must then reappear at the other, so n objects move instead of n + 1.
    const bool full = s == n;
    std::int32_t first = 0, last = 0;
    std::size_t firstPin = 0;
    if (targetLeft) {
        // The row slides right.
        first = next - n / 2;
        last = full ? first + n - 1 : first + n;
        // For 5 pins, more than 5 objects and centre c, object c - 3 enters from pin 0 and object
        // c + 2 leaves from pin 5 to pin 6. In a full row those two are the same object, so it
        // jumps to pin 0 and the last one moved is c + 1, from pin 4.
        PlaceOnPin(first, 0);
        PlaceOnPin(last, static_cast<std::size_t>(full ? n - 1 : n));
        firstPin = 1;
    } else {
        // The row slides left.
        last = next + n / 2;
        first = full ? last - n + 1 : last - n;
        PlaceOnPin(first, full ? 2 : 1);
        PlaceOnPin(last, static_cast<std::size_t>(n + 1));
        firstPin = full ? 1 : 0;
    }

    animationEnd = false;
    Engine::TweenerRunner& runner = runner_ ? *runner_ : Engine::TweenerRunner::Unscaled();
    // Expires with the panel, so a late completion callback does not touch a dead one. Copies do
    // not take over life_; each panel has its own.
    const std::weak_ptr<int> alive = life_;
    for (std::int32_t i = first; i <= last; ++i) {
        const std::size_t pin = firstPin + static_cast<std::size_t>(i - first);
        const std::int32_t index = GetRefinedGameObjectIndex(i);
        Engine::SceneObject* o = GameObjectAt(index);
        if (!o || pin >= _pinPositions.size()) continue;
        // The tweens hold the object weakly: if it is destroyed during the slide, the getters
        // return defaults and the setters do nothing.
        const std::weak_ptr<Engine::SceneObject> obj = o->Weak();
        const Engine::Vector3 to = _pinPositions[pin];
        const float scale = _pinScales[pin];
        const std::int32_t sibling = _pinSiblingIndexes[pin];
        auto move = Engine::TweenerRunner::Nested<Engine::Vector3>(
            [obj] { auto p = obj.lock(); return p ? ToVector3(Place::PivotPoint(*p)) : Engine::Vector3{}; },
            [obj](const Engine::Vector3& v) { if (auto p = obj.lock()) Place::SetPivotPoint(*p, {v.x, v.y}); }, to, AnimationPlayTime);
        auto grow = Engine::TweenerRunner::Nested<float>(
            [obj] { auto p = obj.lock(); return p ? UniformScale(*p) : 1.0f; },
            [obj](const float& v) { if (auto p = obj.lock()) SetUniformScale(*p, v); }, scale, AnimationPlayTime);
        // Serves as a timed call, not as a blend: it ignores its value and sets the drawing order.
        auto order = Engine::TweenerRunner::Nested<float>(
            [] { return 0.0f; },
            [obj, sibling](const float&) { if (auto p = obj.lock()) p->SetSiblingIndex(static_cast<std::size_t>(std::max(sibling, 0))); }, 1.0f,
            0.0f);
        auto seq = runner.Sequence();
        // Move and scale run together; the drawing order changes at 80 percent of the way, at 0.14
        // s for a play time of 0.175 s.
        seq->Append(move).Join(grow).Insert(AnimationPlayTime * 0.8f, order);
        seq->OnComplete([this, alive, index] {
            if (!alive.expired()) OnSequenceEnded(index);
        });
        // A step that catches an object still moving replaces its sequence.
        if (auto old = _animationTweenerSequences.find(index); old != _animationTweenerSequences.end() && old->second)
            old->second->Kill(false);
        _animationTweenerSequences[index] = seq;
        // Each index is listed once, because OnSequenceEnded removes one entry per finished object
        // and the step ends only when the list is empty.
        if (std::find(_activeAnimationTweenerIndexes.begin(), _activeAnimationTweenerIndexes.end(), index) ==
            _activeAnimationTweenerIndexes.end())
            _activeAnimationTweenerIndexes.push_back(index);
    }
    // No sequence was started, so no callback will come to close the step; it is closed here.
    if (_activeAnimationTweenerIndexes.empty()) {
        subscribed_ = false;
        animationEnd = true;
    }
}

void AutoFocusingGameObjectListPanel::OnSequenceEnded(std::int32_t objectIndex) {
    _animationTweenerSequences.erase(objectIndex);
    const auto found = std::find(_activeAnimationTweenerIndexes.begin(), _activeAnimationTweenerIndexes.end(), objectIndex);
    animationEnd = true;
    if (found == _activeAnimationTweenerIndexes.end()) return;
    _activeAnimationTweenerIndexes.erase(found);
    if (!_activeAnimationTweenerIndexes.empty() || !subscribed_) return;
    // Cleared before the next step starts, since PlayFocusingAnimation sets it again for its own
    // sequences.
    subscribed_ = false;
    if (_centerGameObjectIndex != _currentCenterGameObjectIndex) PlayFocusingAnimation();
}

// ----- swipe layer -----

namespace {
std::function<double()>& WallClock() {
    static std::function<double()> clock;
    return clock;
}
double Now() {
    if (WallClock()) return WallClock()();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// An empty function brings the steady clock back, as Now() uses the replacement only when one is
// set.
void SwipeEventTrigger::SetWallClock(std::function<double()> clock) { WallClock() = std::move(clock); }

// The raw pointer is handed out only while the weak handle shows that the object still lives.
Engine::SceneObject* SwipeEventTrigger::BehindTarget() const { return behindAlive_.expired() ? nullptr : _behindTraget; }

// Finds the object behind by casting through the whole tree from its root and taking the hit that
// follows this layer. If there is none, the target stays null and release, exit and click of this
// press do nothing.
void SwipeEventTrigger::OnPointerDown(Engine::PointerEventData& e) {
    _isDragging = false;
    _behindTraget = nullptr;
    behindAlive_.reset();
    Engine::SceneObject* self = gameObject();
    if (!self) return;
    Engine::SceneObject* root = self;
    while (root->parent()) root = root->parent();
    const auto hits = Engine::RaycastAll({root}, e.position, e.screenSize, e.camera);
    for (std::size_t i = 0; i < hits.size(); ++i)
        if (hits[i].object == self) {
            if (i + 1 < hits.size()) {
                _behindTraget = hits[i + 1].object;
                behindAlive_ = _behindTraget->Weak();
            }
            break;
        }
    if (!_behindTraget) return;
    _fingerDown = e.position;
    _fingerUp = e.position;
    _fingerDownTime = Now();
    _fingerUpTime = _fingerDownTime;
    Engine::ExecuteHierarchy<Engine::IPointerDownHandler>(_behindTraget, [&](Engine::IPointerDownHandler& h) { h.OnPointerDown(e); });
}

// Stays set after the release and is cleared by the next press, so the click that follows a drag
// is held back even if the drag was no swipe.
void SwipeEventTrigger::OnBeginDrag(Engine::PointerEventData&) { _isDragging = true; }

void SwipeEventTrigger::OnPointerUp(Engine::PointerEventData& e) {
    Engine::SceneObject* behind = BehindTarget();
    if (!behind) return;
    _fingerUp = e.position;
    _fingerUpTime = Now();
    DetectSwipe();
    // Looked up again because a swipe listener may have destroyed the object in the meantime.
    if ((behind = BehindTarget()))
        Engine::ExecuteHierarchy<Engine::IPointerUpHandler>(behind, [&](Engine::IPointerUpHandler& h) { h.OnPointerUp(e); });
}

// Needs a drag that is both quick and long enough, then sorts it by angle. A movement of (-50, 10)
// has length 51 and angle 169, which raises Right; (50, -10) gives -11, turned into 349, which
// raises Left. Steep movements between the two sectors raise nothing.
void SwipeEventTrigger::DetectSwipe() {
    if (!_isDragging) return;
    if (_fingerUpTime - _fingerDownTime > static_cast<double>(_timeThreshold)) return;
    const float dx = _fingerUp.x - _fingerDown.x, dy = _fingerUp.y - _fingerDown.y;
    if (std::sqrt(dx * dx + dy * dy) < _swipeThreshold) return;
    float angle = std::atan2(dy, dx) * 57.29578f;
    if (angle < 0) angle += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float; this folds it back to 0.
    if (angle >= 360.0f) angle -= 360.0f;
    if (angle >= 135.0f && angle < 225.0f)
        SwipeEvent.Invoke(SwipeDirection::Right);
    else if (angle >= 315.0f || angle < 45.0f)
        SwipeEvent.Invoke(SwipeDirection::Left);
}

void SwipeEventTrigger::OnPointerExit(Engine::PointerEventData& e) {
    if (Engine::SceneObject* behind = BehindTarget())
        Engine::ExecuteHierarchy<Engine::IPointerExitHandler>(behind, [&](Engine::IPointerExitHandler& h) { h.OnPointerExit(e); });
}

void SwipeEventTrigger::OnPointerClick(Engine::PointerEventData& e) {
    if (_isDragging) return;
    if (Engine::SceneObject* behind = BehindTarget())
        Engine::ExecuteHierarchy<Engine::IPointerClickHandler>(behind, [&](Engine::IPointerClickHandler& h) { h.OnPointerClick(e); });
}

// ----- transform watch -----

void TransformChangedEventTrigger::Awake() {
    // Listeners added before Awake are dropped here, so they have to be added afterwards.
    TransformChangedEvent.RemoveAllListeners();
    TransformChangedEvent.AddListener([](Engine::SceneObject*) {});
    // Taking the starting state as the baseline keeps the first LateUpdate from reporting the
    // initial placement as a change.
    last_ = Take();
}

// Without a RectTransform only local position and parent are compared. A new parent counts as a
// change as well; rotation is not recorded.
TransformChangedEventTrigger::Snapshot TransformChangedEventTrigger::Take() const {
    Snapshot s;
    const Engine::SceneObject* go = gameObject();
    if (!go) return s;
    s.local = go->localPosition();
    s.parent = go->parent();
    if (const auto* rt = go->GetComponent<Engine::RectTransform>()) {
        s.anchored = rt->anchoredPosition;
        s.size = rt->sizeDelta;
        s.scale = rt->localScale;
        s.pivot = rt->pivot;
    }
    return s;
}

void TransformChangedEventTrigger::LateUpdate() {
    const Snapshot now = Take();
    if (now == last_) return;
    // Stored before the listeners run, so a move made by a listener is reported at the next
    // LateUpdate.
    last_ = now;
    TransformChangedEvent.Invoke(gameObject());
}

}  // namespace UI
