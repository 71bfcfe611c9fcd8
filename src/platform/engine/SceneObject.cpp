#include "platform/engine/SceneObject.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/FlagScope.h"
#include "platform/engine/Services.h"

#include <cstdio>

namespace Engine {

namespace {

void WriteHierarchyError(std::string_view message) {
    std::fprintf(stderr, "engine: %.*s\n", static_cast<int>(message.size()), message.data());
}

HierarchyErrorSink hierarchyErrorSink = &WriteHierarchyError;

// Sets bits of an object's flag set for as long as it lives, and clears the ones it set unless
// the object is gone by then (a hook may destroy the object whose flags these are).
class BitScope {
public:
    BitScope(std::uint8_t& bits, std::uint8_t set, std::weak_ptr<SceneObject> alive)
        : bits_(bits), set_(static_cast<std::uint8_t>(set & ~bits)), alive_(std::move(alive)) {
        bits_ = static_cast<std::uint8_t>(bits_ | set_);
    }
    ~BitScope() {
        if (set_ != 0 && !alive_.expired()) bits_ = static_cast<std::uint8_t>(bits_ & ~set_);
    }
    BitScope(const BitScope&) = delete;
    BitScope& operator=(const BitScope&) = delete;

private:
    std::uint8_t& bits_;
    std::uint8_t set_;
    std::weak_ptr<SceneObject> alive_;
};

constexpr std::uint8_t kInOnEnable = 1, kInOnDisable = 2;

}  // namespace

HierarchyErrorSink SetHierarchyErrorSink(HierarchyErrorSink sink) {
    return std::exchange(hierarchyErrorSink, sink != nullptr ? sink : &WriteHierarchyError);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    component->kinds_ = KindsOf(*component);
    component->index_ = static_cast<std::uint32_t>(components_.size());
    components_.push_back(std::move(component));
    if (Scene* scene = SceneOf(); scene != nullptr && LiveInHierarchy()) scene->EnterComponent(*components_.back());
}

bool SceneObject::Before(const SceneObject* a, const SceneObject* b) {
    if (a == b) return false;
    std::size_t da = 0, db = 0;
    for (const SceneObject* p = a->parent(); p; p = p->parent()) ++da;
    for (const SceneObject* p = b->parent(); p; p = p->parent()) ++db;
    const SceneObject* x = a;
    const SceneObject* y = b;
    for (; da > db; --da) x = x->parent();
    for (; db > da; --db) y = y->parent();
    if (x == y) return x == a;
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->siblingIndex_ < y->siblingIndex_;
}

bool SceneObject::Under(const SceneObject* o, const SceneObject& top) {
    for (; o; o = o->parent_)
        if (o == &top) return true;
    return false;
}

void Behaviour::SetEnabled(bool on) {
    if (enabled.on_ == on) return;
    // Undoing the change whose hook is running would call that hook again, and so on.
    if ((inHook_ & (on ? kInOnEnable : kInOnDisable)) != 0) {
        std::string message = on ? "enabling" : "disabling";
        message += " a behaviour of \"";
        if (gameObject() != nullptr) message += gameObject()->Path();
        message += on ? "\" from inside its own OnEnable is refused" : "\" from inside its own OnDisable is refused";
        hierarchyErrorSink(message);
        return;
    }
    enabled.on_ = on;
    if (gameObject() != nullptr) SyncHooks(!entered_ && gameObject()->InScene());
}

void Behaviour::StartHooksNow() {
    if (entered_ || !awake_) return;
    entered_ = true;
    SyncHooks(true);
}

void Behaviour::SyncHooks(bool inScene) {
    if (!entered_) {
        if (!awake_ || !inScene) return;
        entered_ = true;
    }
    const SceneObject* o = gameObject();
    const bool runs = enabled.on_ && o != nullptr && o->LiveInHierarchy();
    if (runs == hooksOn_) return;
    hooksOn_ = runs;
    const BitScope hook(inHook_, runs ? kInOnEnable : kInOnDisable,
                        o != nullptr ? gameObject()->Weak() : std::weak_ptr<SceneObject>());
    if (runs) OnEnable();
    else OnDisable();
}

SceneObject::~SceneObject() {
    // Destroyed as a child (or a root of a scene) it heard its hooks before it was taken out.
    if (dying_) return;
    dying_ = true;
    // Below a parent on its way out every hook has run already.
    if (!parent_ || !parent_->dying_) SyncHooks();
}

bool SceneObject::Going() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->dying_) return true;
    return false;
}

bool SceneObject::BeginDestroy() {
    if (Going()) return false;
    if (Scene* scene = SceneOf(); scene != nullptr && LiveInHierarchy()) scene->Leave(*this);
    dying_ = true;
    SyncHooks();
    return true;
}

bool SceneObject::Refuses(std::uint8_t walk, std::string_view change) const {
    if ((walking_ & walk) == 0) return false;
    std::string message(change);
    message += " of \"";
    message += Path();
    message += walk == kStarting
                   ? "\" is refused: it would start the object again while its start is still telling its behaviours"
                   : "\" is refused: it would stop the object again while its stop is still telling its behaviours";
    hierarchyErrorSink(message);
    return true;
}

bool SceneObject::LiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->dying_) return false;
    return true;
}

bool SceneObject::InScene() const { return SceneOf() != nullptr; }

Scene* SceneObject::SceneOf() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void SceneObject::Shown(SceneObject& child) {
    const auto at = std::partition_point(shown_.begin(), shown_.end(),
                                         [&](const SceneObject* o) { return o->siblingIndex_ < child.siblingIndex_; });
    shown_.insert(at, &child);
}

void SceneObject::Hidden(const SceneObject& child) {
    const auto at = std::find(shown_.begin(), shown_.end(), &child);
    if (at != shown_.end()) shown_.erase(at);
}

void SceneObject::RenumberChildren(std::size_t from) {
    for (std::size_t i = from; i < children_.size(); ++i) children_[i]->siblingIndex_ = static_cast<std::uint32_t>(i);
}

void SceneObject::CollectHooked(bool inScene,
                                std::vector<std::pair<Behaviour*, std::weak_ptr<const SceneObject>>>& out) const {
    for (const auto& c : components_)
        if (auto* b = ComponentAs<Behaviour>(c.get()); b != nullptr && (b->entered_ || (inScene && b->awake_)))
            out.emplace_back(b, token_);
    // A behaviour that runs, or ran until now, has every object above it active.
    for (const auto& child : children_)
        if (child->active_) child->CollectHooked(inScene, out);
}

void SceneObject::SyncHooks(std::uint8_t walk) {
    // The behaviours are listed before any hook runs (a hook may add, move or destroy
    // objects), into a list kept from call to call on this thread; a change made from inside
    // a hook lists into one of its own. Each is told its own state as it is when its turn
    // comes, so a hook that changes another object leaves every behaviour told its latest.
    using Entry = std::pair<Behaviour*, std::weak_ptr<const SceneObject>>;
    thread_local std::vector<Entry> kept;
    thread_local bool running = false;
    std::vector<Entry> own;
    std::vector<Entry>& behaviours = running ? own : kept;
    behaviours.clear();
    const bool inScene = !dying_ && InScene();
    CollectHooked(inScene, behaviours);
    if (behaviours.empty()) return;
    const FlagScope pass(running);
    const BitScope walking(walking_, walk, walk != 0 ? token_ : std::weak_ptr<SceneObject>());
    for (auto& [b, alive] : behaviours)
        if (!alive.expired()) b->SyncHooks(inScene);
    behaviours.clear();
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    const bool reaches = !parent_ || parent_->LiveInHierarchy();
    const std::uint8_t walk = reaches && !dying_ ? (active ? kStarting : kStopping) : 0;
    if (walk != 0 && Refuses(walk, active ? "showing" : "hiding")) return;
    Scene* scene = reaches && !dying_ ? SceneOf() : nullptr;
    if (scene != nullptr && !active) scene->Leave(*this);
    active_ = active;
    if (parent_ != nullptr) {
        if (active) parent_->Shown(*this);
        else parent_->Hidden(*this);
    }
    if (scene != nullptr && active) scene->Enter(*this);
    if (reaches) SyncHooks(walk);
}

void SceneObject::Link(std::unique_ptr<SceneObject>& child, bool worldPositionStays) {
    const Vector3 world = child->position();
    child->parent_ = this;
    if (worldPositionStays) child->SetPosition(world);
    child->siblingIndex_ = static_cast<std::uint32_t>(children_.size());
    children_.push_back(std::move(child));
    // The shown list has room for every child: showing a child never grows it.
    if (shown_.capacity() < children_.capacity()) shown_.reserve(children_.capacity());
    SceneObject& placed = *children_.back();
    if (placed.active_) shown_.push_back(&placed);
    if (Scene* scene = SceneOf(); scene != nullptr && placed.LiveInHierarchy()) scene->Enter(placed);
}

void SceneObject::Unlink() {
    if (Scene* scene = SceneOf(); scene != nullptr && LiveInHierarchy()) scene->Leave(*this);
    const Vector3 world = position();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it != siblings.end()) {
        it->release();
        if (active_) parent_->Hidden(*this);
        const std::size_t at = static_cast<std::size_t>(it - siblings.begin());
        siblings.erase(it);
        parent_->RenumberChildren(at);
    }
    parent_ = nullptr;
    localPosition_ = world;
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child, bool worldPositionStays) {
    SceneObject& placed = *child;
    const bool was = placed.LiveInHierarchy();
    Link(child, worldPositionStays);
    const bool now = placed.LiveInHierarchy();
    if (now != was) placed.SyncHooks(placed.WalkTo(was, now));
    return placed;
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    if (!parent_) return nullptr;
    const bool was = LiveInHierarchy();
    // An object below one on its way out may leave it (a pool takes its objects back from a
    // closing screen's hooks); the object being destroyed itself stays where it is.
    if (dying_) {
        hierarchyErrorSink("taking \"" + Path() + "\" out of its parent is refused: it is being destroyed");
        return nullptr;
    }
    if (Refuses(WalkTo(was, active_), "taking out")) return nullptr;
    Unlink();
    std::unique_ptr<SceneObject> self(this);
    const bool now = LiveInHierarchy();
    if (now != was) SyncHooks(WalkTo(was, now));
    return self;
}

bool SceneObject::IsSelfOrAncestorOf(const SceneObject& other) const {
    for (const SceneObject* p = &other; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

bool SceneObject::SetParent(SceneObject& newParent, bool worldPositionStays) {
    if (!parent_ || IsSelfOrAncestorOf(newParent)) return false;
    if (dying_ || newParent.Going()) {
        hierarchyErrorSink("moving \"" + Path() + "\" under \"" + newParent.Path() +
                           "\" is refused: one of them is being destroyed");
        return false;
    }
    const bool was = LiveInHierarchy();
    if (Refuses(WalkTo(was, active_ && newParent.LiveInHierarchy()), "moving")) return false;
    const Vector3 local = localPosition_;
    Unlink();
    std::unique_ptr<SceneObject> self(this);
    if (!worldPositionStays) localPosition_ = local;
    newParent.Link(self, worldPositionStays);
    const bool now = LiveInHierarchy();
    if (now != was) SyncHooks(WalkTo(was, now));
    return true;
}

std::size_t SceneObject::GetSiblingIndex() const { return parent_ ? siblingIndex_ : 0; }

void SceneObject::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const std::size_t from = GetSiblingIndex();
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from == to) return;
    // The object's branch leaves the scene's lists at its old place and joins at the new one.
    Scene* scene = LiveInHierarchy() ? SceneOf() : nullptr;
    if (scene != nullptr) scene->Leave(*this);
    if (from < to)
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from), siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    else if (to < from)
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to), siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    parent_->RenumberChildren(std::min(from, to));
    if (active_) {
        parent_->Hidden(*this);
        parent_->Shown(*this);
    }
    if (scene != nullptr) scene->Enter(*this);
}

void SceneObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;  // "a//b" and a trailing "/" step nowhere
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == name) { next = c.get(); break; }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

bool SceneObject::DestroyChild(SceneObject& child) {
    auto found = [&] {
        return std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    };
    if (found() == children_.end()) return false;
    // Its hooks run while it is still in place; one of them may destroy this object (and the
    // child with it) or another child.
    const std::weak_ptr<SceneObject> self = token_;
    const std::weak_ptr<SceneObject> alive = child.token_;
    if (!child.BeginDestroy()) return true;  // already on its way out
    if (self.expired() || alive.expired()) return true;
    auto it = found();
    if (it == children_.end()) return true;
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    const std::size_t at = static_cast<std::size_t>(it - children_.begin());
    if (doomed->active_) Hidden(*doomed);
    children_.erase(it);
    RenumberChildren(at);
    return true;
}

std::unique_ptr<SceneObject> SceneObject::Clone() const {
    auto copy = std::make_unique<SceneObject>(name_);
    copy->active_ = active_;
    copy->layer_ = layer_;
    copy->localPosition_ = localPosition_;
    for (const auto& c : components_) copy->Attach(c->Clone());
    for (const auto& ch : children_) copy->AddChild(ch->Clone());
    return copy;
}

ServiceSet* SceneObject::services() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->services_) {
            if (!servicesSeen_ || *servicesSeen_ != o->services_) servicesSeen_ = o->services_->Token();
            return o->services_;
        }
    return servicesSeen_ ? *servicesSeen_ : nullptr;
}

void SceneObject::AwakeAll() {
    // The behaviours are listed before any of them awakes (an Awake may add, or destroy,
    // objects or components), into a list kept from call to call on this thread; a call made
    // from inside an Awake lists into one of its own.
    using Entry = std::pair<Behaviour*, std::weak_ptr<const SceneObject>>;
    thread_local std::vector<Behaviour*> found;
    thread_local std::vector<Entry> kept;
    thread_local bool running = false;
    std::vector<Behaviour*> ownFound;
    std::vector<Entry> own;
    const bool nested = running;
    std::vector<Behaviour*>& listed = nested ? ownFound : found;
    std::vector<Entry>& behaviours = nested ? own : kept;
    listed.clear();
    behaviours.clear();
    Collect<Behaviour>(listed, true);
    for (Behaviour* b : listed) behaviours.emplace_back(b, b->gameObject()->Weak());
    listed.clear();
    const FlagScope pass(running);
    for (auto& [b, alive] : behaviours) {
        if (alive.expired()) continue;  // destroyed by an earlier Awake
        ServicesOf(*b);  // the set it is made under, remembered before its code runs
        b->awake_ = true;
        b->Awake();
    }
    behaviours.clear();
}

SceneObject& Instantiate(const SceneObject& original, SceneObject& parent, bool worldPositionStays) {
    auto copy = original.Clone();
    copy->SetName(original.name() + "(Clone)");
    if (worldPositionStays) copy->SetLocalPosition(original.position());
    SceneObject& placed = parent.AddChild(std::move(copy), worldPositionStays);
    placed.AwakeAll();
    return placed;
}

namespace {
constexpr std::string_view kCloneMark = "(Clone)";
}  // namespace

std::unique_ptr<SceneObject> CloneDormant(const SceneObject& original) {
    auto copy = original.Clone();
    std::string name = copy->TakeName();
    name.reserve(name.size() + kCloneMark.size());
    copy->SetName(std::move(name));
    return copy;
}

SceneObject& Awaken(std::unique_ptr<SceneObject> dormant, SceneObject& parent, bool worldPositionStays) {
    std::string name = dormant->TakeName();
    name.append(kCloneMark);
    dormant->SetName(std::move(name));
    // A detached copy of a root object stands where the original stands: placing it keeps that
    // world position or its local one, as Instantiate places its copy.
    SceneObject& placed = parent.AddChild(std::move(dormant), worldPositionStays);
    placed.AwakeAll();
    return placed;
}

Scene::~Scene() {
    auto roots = std::move(roots_);
    roots_.clear();
    for (auto& list : live_) list.clear();
    for (auto& root : roots) root->scene_ = nullptr;
    for (auto& root : roots) root.reset();
}

SceneObject& Scene::Add(std::unique_ptr<SceneObject> root) {
    if (services_ && !root->services()) root->SetServices(services_);
    root->scene_ = this;
    root->siblingIndex_ = static_cast<std::uint32_t>(roots_.size());
    roots_.push_back(std::move(root));
    SceneObject& added = *roots_.back();
    if (added.LiveInHierarchy()) Enter(added);
    return added;
}

void Scene::RenumberRoots(std::size_t from) {
    for (std::size_t i = from; i < roots_.size(); ++i) roots_[i]->siblingIndex_ = static_cast<std::uint32_t>(i);
}

void Scene::CollectLive(const SceneObject& o, std::vector<Component*> (&found)[kComponentKindCount]) {
    for (const auto& c : o.components_)
        if (c->kinds_ != 0)
            for (std::size_t k = 0; k < kComponentKindCount; ++k)
                if (c->Is(static_cast<ComponentKind>(k))) found[k].push_back(c.get());
    for (const SceneObject* child : o.shown_)
        if (!child->dying_) CollectLive(*child, found);
}

void Scene::Enter(const SceneObject& top) {
    // Filled and emptied within the call (which calls no code of a component).
    thread_local std::vector<Component*> found[kComponentKindCount];
    CollectLive(top, found);
    for (std::size_t k = 0; k < kComponentKindCount; ++k) {
        if (found[k].empty()) continue;
        std::vector<Component*>& list = live_[k];
        const auto at = std::partition_point(list.begin(), list.end(),
                                             [&](const Component* c) { return SceneObject::Before(c->owner_, &top); });
        list.insert(at, found[k].begin(), found[k].end());
        found[k].clear();
    }
}

std::pair<std::size_t, std::size_t> Scene::LiveRange(ComponentKind kind, const SceneObject& top) const {
    const std::vector<Component*>& list = live_[static_cast<std::size_t>(kind)];
    if (top.parent_ == nullptr) {
        // A root's branch: the components whose root is it, found by the roots' places alone.
        auto place = [](const Component* c) {
            const SceneObject* o = c->owner_;
            while (o->parent_) o = o->parent_;
            return o->siblingIndex_;
        };
        const auto from = std::partition_point(list.begin(), list.end(),
                                               [&](const Component* c) { return place(c) < top.siblingIndex_; });
        const auto to =
            std::partition_point(from, list.end(), [&](const Component* c) { return place(c) <= top.siblingIndex_; });
        return {static_cast<std::size_t>(from - list.begin()), static_cast<std::size_t>(to - list.begin())};
    }
    const auto from = std::partition_point(list.begin(), list.end(),
                                           [&](const Component* c) { return SceneObject::Before(c->owner_, &top); });
    auto to = from;
    while (to != list.end() && SceneObject::Under((*to)->owner_, top)) ++to;
    return {static_cast<std::size_t>(from - list.begin()), static_cast<std::size_t>(to - list.begin())};
}

void Scene::Leave(const SceneObject& top) {
    ++leaves_;
    for (std::size_t k = 0; k < kComponentKindCount; ++k) {
        std::vector<Component*>& list = live_[k];
        if (list.empty()) continue;
        const auto [from, to] = LiveRange(static_cast<ComponentKind>(k), top);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(to));
    }
}

void Scene::EnterComponent(Component& component) {
    const SceneObject* o = component.owner_;
    for (std::size_t k = 0; k < kComponentKindCount; ++k) {
        if (!component.Is(static_cast<ComponentKind>(k))) continue;
        std::vector<Component*>& list = live_[k];
        const auto at = std::partition_point(list.begin(), list.end(), [&](const Component* c) {
            return c->owner_ == o || SceneObject::Before(c->owner_, o);
        });
        list.insert(at, &component);
    }
}

void Scene::SetServices(ServiceSet* services) {
    for (const auto& root : roots_)
        if (root->services() == services_) root->SetServices(services);
    services_ = services;
}

SceneObject& Scene::Instantiate(const SceneObject& original) {
    auto copy = original.Clone();
    copy->SetName(original.name() + "(Clone)");
    copy->SetLocalPosition(original.position());
    SceneObject& placed = Add(std::move(copy));
    placed.AwakeAll();
    return placed;
}

bool Scene::PendingDestroy(const SceneObject& object) const {
    for (const SceneObject* p = &object; p; p = p->parent())
        for (const auto& pending : pendingDestroy_)
            if (pending.first == p) return true;
    return false;
}

bool Scene::StillRuns(const Behaviour& b, const std::weak_ptr<const SceneObject>& alive) const {
    // The object first: a behaviour whose object is gone is gone with it.
    // Then the scene: one taken out of this scene (or moved into another) during the pass has left it.
    return !alive.expired() && b.enabled && b.gameObject()->activeInHierarchy() && b.gameObject()->SceneOf() == this &&
           !PendingDestroy(*b.gameObject());
}

template <class Fn>
void Scene::EachBehaviour(bool enter, Fn fn) {
    // The lists of the last pass are reused (a pass within a pass, which a behaviour may start,
    // takes lists of its own), so a frame like the one before allocates nothing here.
    std::vector<std::pair<Behaviour*, std::weak_ptr<const SceneObject>>> ownBehaviours;
    std::vector<Behaviour*> ownFound;
    const bool nested = updating_;
    auto& behaviours = nested ? ownBehaviours : passBehaviours_;
    auto& found = nested ? ownFound : passFound_;
    behaviours.clear();
    found.clear();
    const std::size_t room = found.capacity();
    for (Component* c : Live(ComponentKind::Behaviour)) found.push_back(static_cast<Behaviour*>(c));
    // The behaviours out at once creep up to new heights now and then: a pass that outgrew the
    // lists leaves them room for three times what it found, so that a later height seldom
    // outgrows them again.
    if (!nested && found.capacity() != room) found.reserve(3 * found.size());
    if (behaviours.capacity() < found.size()) behaviours.reserve(found.capacity());
    for (Behaviour* b : found) behaviours.emplace_back(b, b->gameObject()->Weak());
    // Every behaviour of the snapshot was live when it was taken: while nothing has left the lists
    // since (no object hidden, moved, reordered or destroyed), each is still there and runs if it
    // is enabled; after a change each is checked in full (its object first). Objects doomed by
    // an outer pass are still in the lists: a pass begun with any is checked in full throughout.
    const bool settled = pendingDestroy_.empty();
    const std::uint64_t calm = leaves_;
    updating_ = true;
    // Newcomers first hear OnEnable, all of them before any Start, as objects made since the
    // last pass would have heard it when they were made.
    if (enter)
        for (auto& [b, alive] : behaviours)
            if (!alive.expired() && !b->entered_ && StillRuns(*b, alive)) {
                b->entered_ = true;
                b->SyncHooks(true);
            }
    // Every call is checked for: what an earlier call of the pass (this behaviour's own
    // included) destroyed, disabled or deactivated runs nothing more.
    for (auto& [b, alive] : behaviours)
        if (settled && leaves_ == calm ? static_cast<bool>(b->enabled) : StillRuns(*b, alive)) fn(*b, alive);
    updating_ = nested;
    behaviours.clear();
    auto doomed = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& [object, alive] : doomed)
        if (!alive.expired()) DestroyNow(*object);  // not gone with an earlier doomed branch
}

void Scene::Update() {
    EachBehaviour(true, [this](Behaviour& b, const std::weak_ptr<const SceneObject>& alive) {
        if (!b.entered_) {  // enabled or shown by another newcomer's OnEnable
            b.entered_ = true;
            b.SyncHooks(true);
            if (!StillRuns(b, alive)) return;
        }
        if (!b.started_) {
            b.started_ = true;
            b.Start();
            if (!StillRuns(b, alive)) return;
        }
        b.Update();
    });
}

void Scene::LateUpdate() {
    EachBehaviour(false, [](Behaviour& b, const std::weak_ptr<const SceneObject>&) {
        if (b.started_) b.LateUpdate();
    });
}

bool Scene::Destroy(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == root; });
    if (it == roots_.end()) return false;
    if (updating_) {
        if (!PendingDestroy(object)) {
            pendingDestroy_.emplace_back(&object, object.Weak());
            ++leaves_;
        }
        return true;
    }
    DestroyNow(object);
    return true;
}

void Scene::DestroyNow(SceneObject& object) {
    if (object.parent()) {
        object.parent()->DestroyChild(object);
        return;
    }
    auto found = [&] {
        return std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    };
    if (found() == roots_.end()) return;
    // As for a child: the hooks run while the root is still in the scene.
    const std::weak_ptr<SceneObject> alive = object.Weak();
    if (!object.BeginDestroy() || alive.expired()) return;
    auto it = found();
    if (it == roots_.end()) return;
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    const std::size_t at = static_cast<std::size_t>(it - roots_.begin());
    roots_.erase(it);
    RenumberRoots(at);
}

}  // namespace Engine
