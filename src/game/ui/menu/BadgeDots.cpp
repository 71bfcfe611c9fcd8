/*
 * Shows badge state held by world entities on menu objects. Target id strings are trimmed and
 * parsed, a BadgeRegistrations member subscribes the component to the entity behind each one, and
 * a change makes the component recompute from all its targets instead of applying that change
 * alone. BadgeDot adds its targets up into a number, BadgeAnim plays one of two clips, and
 * BadgeDotPool makes dots from a prefab. The entities are given raw listener pointers, so both
 * components withdraw them in their destructors and before registering their whole list again.
 */
#include "game/ui/menu/BadgeDots.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/ZRException.h"
#include "game/meta/AssetService.h"
#include "game/ui/controls/FrameEnv.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/UIControls.h"

namespace UI::Badge {

namespace {

// Can be null; the callers then register nothing and treat every badge as off.
World::WorldFacade* Facade(const Engine::SceneObject* at) { return FrameEnv::Of(at).world; }

std::string Trim(const std::string& s) {
    const auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && isSpace(static_cast<unsigned char>(s[e - 1]))) --e;
    // " a b\n" gives b = 1 and e = 4, so "a b": inner blanks stay. In an all-blank string b
    // reaches e and the result is empty.
    return s.substr(b, e - b);
}

// The entity of a target that already exists (nothing is made).
WorldEntity* Existing(const Engine::SceneObject* at, const std::string& id) {
    World::WorldFacade* f = Facade(at);
    return f != nullptr ? ContextsExtensions::GetEntityWithWorldBadgeTargetID(f->Context(), id) : nullptr;
}

void SetObjectActive(const Engine::SceneObject& from, const Engine::ObjectRef& ref, bool active) {
    if (Engine::SceneObject* o = ref.Resolve(from)) o->SetActive(active);
}

}  // namespace

// Blank entries are dropped, so the result can be shorter than the input and its indices need not
// match. {" a ", "", "b"} gives two targets. Duplicates are kept.
std::vector<TargetID> ParseTargetIDs(const std::vector<std::string>& ids) {
    std::vector<TargetID> out;
    for (const std::string& raw : ids) {
        std::string id = Trim(raw);
        if (!id.empty()) out.emplace_back(std::move(id));
    }
    return out;
}

void BadgeRegistrations::Register(const Engine::SceneObject* at, IWorldBadgeAnyAlertOnListener* alert,
                                  IWorldBadgeAnyContNumListener* count, const TargetID& target) {
    World::WorldFacade* f = Facade(at);
    if (f == nullptr) return;
    WorldEntity* e = World::GetBadgeEntity(*f, target);
    if (e == nullptr) return;
    // An entity that has both components is followed through its alert only. One that has neither
    // gets no listener and is not recorded.
    if (e->hasWorldBadgeAlertOn()) {
        e->AddWorldBadgeAnyAlertOnListener(alert);
        // Records the id and the kind of listener, not the entity pointer, so RemoveAll can look
        // the entity up afresh.
        registered_.push_back({target.id, true});
    } else if (e->hasWorldBadgeContNum()) {
        e->AddWorldBadgeAnyContNumListener(count);
        registered_.push_back({target.id, false});
    }
}

void BadgeRegistrations::RemoveAll(const Engine::SceneObject* at, IWorldBadgeAnyAlertOnListener* alert,
                                   IWorldBadgeAnyContNumListener* count) {
    for (const Registered& r : registered_) {
        // Looked up without creating anything, because removal also runs from destructors; an
        // entity that no longer exists has nothing to remove.
        WorldEntity* e = Existing(at, r.id);
        if (e == nullptr) continue;
        if (r.alert && e->hasWorldBadgeAnyAlertOnListener()) e->RemoveWorldBadgeAnyAlertOnListener(alert, true);
        if (!r.alert && e->hasWorldBadgeAnyContNumListener()) e->RemoveWorldBadgeAnyContNumListener(count, true);
    }
    // Emptying the list makes a repeated call harmless, such as OnDisable followed by the
    // destructor.
    registered_.clear();
}

// ---- BadgeDot ----

BadgeDot::BadgeDot(const BadgeDot& o)
    : Engine::Behaviour(o),
      IWorldBadgeAnyAlertOnListener(),
      IWorldBadgeAnyContNumListener(),
      viewType(o.viewType),
      TargetIDs(o.TargetIDs),
      Manual(o.Manual),
      IsTempUpdateDisabled(o.IsTempUpdateDisabled),
      Content(o.Content),
      TypeAlert(o.TypeAlert),
      TypeNumber(o.TypeNumber),
      TypeNew(o.TypeNew),
      Number(o.Number) {}

BadgeDot::~BadgeDot() { registrations_.RemoveAll(gameObject(), this, this); }

// Activates one of the three looks and turns the others off; a look whose reference does not
// resolve is skipped.
void BadgeDot::SetViewType(ViewType viewT) {
    viewType = viewT;
    SetObjectActive(*gameObject(), TypeAlert, viewT == ViewType::Alert);
    SetObjectActive(*gameObject(), TypeNumber, viewT == ViewType::Number);
    SetObjectActive(*gameObject(), TypeNew, viewT == ViewType::New);
}

void BadgeDot::AddTargetID(const std::string& targetID) {
    // Compares the untrimmed strings, as they are stored in TargetIDs.
    if (std::find(TargetIDs.begin(), TargetIDs.end(), targetID) != TargetIDs.end()) return;
    TargetIDs.push_back(targetID);
    _targetIDs = ParseTargetIDs(TargetIDs);
    const std::string id = Trim(targetID);
    // Registers the new target alone; going through the whole list here would add the listener
    // again for the earlier ones.
    if (!id.empty()) registrations_.Register(gameObject(), this, this, TargetID(id));
    UpdateBadge();
}

void BadgeDot::SetManualOn(bool visible) {
    // Ignored unless the dot is manual, because the next UpdateBadge would replace the value with
    // the targets' total.
    if (Manual) SetContNum(visible ? 1 : 0);
}

void BadgeDot::SetManualNum(std::int32_t num) {
    if (Manual) SetContNum(num);
}

void BadgeDot::SetContNum(std::int32_t contNum) {
    shown_ = contNum;
    // Zero and negative numbers hide the content, though the text below is written either way.
    SetObjectActive(*gameObject(), Content, contNum > 0);
    if (auto* text = Number.ResolveComponent<Engine::Text>(*gameObject())) text->text = std::to_string(contNum);
}

void BadgeDot::SetTempUpdateDisabled(bool disabled) {
    if (disabled == IsTempUpdateDisabled) return;
    IsTempUpdateDisabled = disabled;
    // While updates are disabled the listeners drop changes without noting them, so the total is
    // computed anew on enabling.
    if (!disabled) UpdateBadge();
}

void BadgeDot::UpdateBadge() {
    // Cleared before the manual check, so a manual dot lists no targets as on.
    TargetIDsAutoOn.clear();
    if (Manual) return;
    World::WorldFacade* f = Facade(gameObject());
    // A lit alert adds 1 and a count adds its value: one lit alert with counts of 3 and 0 gives 4
    // and two entries in TargetIDsAutoOn. Without a facade the total stays 0 and the content is
    // hidden.
    std::int32_t total = 0;
    for (const TargetID& target : _targetIDs) {
        if (f == nullptr || target.type == World::Badge::BadgeType::NULL_) continue;
        WorldEntity* e = World::GetBadgeEntity(*f, target);
        if (e == nullptr) continue;
        if (e->hasWorldBadgeAlertOn()) {
            if (e->worldBadgeAlertOn().Value) {
                total += 1;
                TargetIDsAutoOn.push_back({target.id, 1});
            }
        } else if (e->hasWorldBadgeContNum() && e->worldBadgeContNum().Value > 0) {
            const std::int32_t n = e->worldBadgeContNum().Value;
            // Counts are small; the sum saturates rather than wrapping.
            total = n > INT32_MAX - total ? INT32_MAX : total + n;
            TargetIDsAutoOn.push_back({target.id, n});
        }
    }
    SetContNum(total);
}

void BadgeDot::Start() {
    SetViewType(viewType);
    _targetIDs = ParseTargetIDs(TargetIDs);
    // AddTargetID may have registered targets before Start; they are withdrawn first so the loop
    // does not register them twice.
    registrations_.RemoveAll(gameObject(), this, this);
    for (const TargetID& t : _targetIDs) registrations_.Register(gameObject(), this, this, t);
    UpdateBadge();
}

void BadgeDot::OnWorldBadgeAnyAlertOn(WorldEntity*, bool) {
    // The reported value is not used, since the number shown depends on all the targets.
    if (!IsTempUpdateDisabled) UpdateBadge();
}

void BadgeDot::OnWorldBadgeAnyContNum(WorldEntity*, int32_t) {
    if (!IsTempUpdateDisabled) UpdateBadge();
}

// ---- BadgeDotPool ----

BadgeDot* BadgeDotPool::Create(ViewType viewType, Engine::SceneObject* parent, bool worldPositionStays) {
    Meta::IEngineAssetService* assets = FrameEnv::Of(*this).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefab("ui", "Common/BadgeDot") : std::nullopt;
    // Also reached when there is no asset service, not just when the prefab is missing.
    if (!prefab) throw ZRException("prefab UI/Common/BadgeDot not found.");
    // Without a parent the dot is placed under the pool's own object.
    Engine::SceneObject& made = prefab->CreateInst(parent != nullptr ? *parent : *gameObject(), worldPositionStays);
    auto* dot = made.GetComponent<BadgeDot>();
    if (dot == nullptr) {
        // The instance is already in the scene, so it is taken out before the throw to leave no
        // stray object behind.
        made.parent()->DestroyChild(made);
        throw ZRException("Common/BadgeDot doesn't have BadgeDot component.");
    }
    // This also stores the type in the dot, so its Start applies the same look again.
    dot->SetViewType(viewType);
    return dot;
}

// ---- BadgeAnim ----

BadgeAnim::BadgeAnim(const BadgeAnim& o)
    : Engine::Behaviour(o),
      IWorldBadgeAnyAlertOnListener(),
      IWorldBadgeAnyContNumListener(),
      anim(o.anim),
      onClipName(o.onClipName),
      offClipName(o.offClipName),
      TargetIDs(o.TargetIDs) {}

BadgeAnim::~BadgeAnim() { registrations_.RemoveAll(gameObject(), this, this); }

void BadgeAnim::Start() {
    // Holds the controller's state names, read once here. Without an animator or controller the
    // list stays empty and Refresh returns early.
    animClipNames.clear();
    if (auto* animator = anim.ResolveComponent<Engine::ControllerAnimator>(*gameObject()); animator && animator->controller())
        for (const Engine::AnimatorState& s : animator->controller()->states) animClipNames.push_back(s.name);
    Register();
}

void BadgeAnim::Register() {
    // Dropping the old registrations first lets this be called again after TargetIDs has changed.
    registrations_.RemoveAll(gameObject(), this, this);
    _targetIDs = ParseTargetIDs(TargetIDs);
    for (const TargetID& t : _targetIDs) registrations_.Register(gameObject(), this, this, t);
    Refresh();
}

void BadgeAnim::OnDisable() {
    registrations_.RemoveAll(gameObject(), this, this);
    // With no targets left, Refresh would choose the off clip until Register parses the list
    // again.
    _targetIDs.clear();
}

void BadgeAnim::Refresh() {
    auto* animator = anim.ResolveComponent<Engine::ControllerAnimator>(*gameObject());
    const auto has = [&](const std::string& n) { return std::find(animClipNames.begin(), animClipNames.end(), n) != animClipNames.end(); };
    // Both clips have to exist, even though one is played, so an animator set up for just one of
    // them is left alone.
    if (animator == nullptr || !has(onClipName) || !has(offClipName)) return;
    World::WorldFacade* f = Facade(gameObject());
    bool lit = false;
    for (const TargetID& target : _targetIDs) {
        WorldEntity* e = f != nullptr ? World::GetBadgeEntity(*f, target) : nullptr;
        if (e == nullptr) continue;
        // An alert decides by itself when the entity has one; otherwise a count of 1 or more
        // lights the badge and 0 does not. The first lit target settles the result.
        if (e->hasWorldBadgeAlertOn() ? e->worldBadgeAlertOn().Value
                                      : e->hasWorldBadgeContNum() && e->worldBadgeContNum().Value >= 1) {
            lit = true;
            break;
        }
    }
    animator->Play(lit ? onClipName : offClipName);
}

void BadgeAnim::OnWorldBadgeAnyAlertOn(WorldEntity*, bool) { Refresh(); }
void BadgeAnim::OnWorldBadgeAnyContNum(WorldEntity*, int32_t) { Refresh(); }

}  // namespace UI::Badge
