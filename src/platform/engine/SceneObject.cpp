#include "platform/engine/SceneObject.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/FlagScope.h"
#include "platform/engine/Services.h"

namespace Engine {

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
}

void Behaviour::SetEnabled(bool on) {
    if (enabled.on_ == on) return;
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
    if (runs) OnEnable();
    else OnDisable();
}

SceneObject::~SceneObject() {
    dying_ = true;
    // Below a parent on its way out every hook has run already.
    if (!parent_ || !parent_->dying_) SyncHooks();
}

bool SceneObject::LiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->dying_) return false;
    return true;
}

bool SceneObject::InScene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_ != nullptr;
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

void SceneObject::SyncHooks() {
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
    for (auto& [b, alive] : behaviours)
        if (!alive.expired()) b->SyncHooks(inScene);
    behaviours.clear();
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (!parent_ || parent_->LiveInHierarchy()) SyncHooks();
}

void SceneObject::Link(std::unique_ptr<SceneObject>& child, bool worldPositionStays) {
    const Vector3 world = child->position();
    child->parent_ = this;
    if (worldPositionStays) child->SetPosition(world);
    children_.push_back(std::move(child));
}

void SceneObject::Unlink() {
    const Vector3 world = position();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    it->release();
    siblings.erase(it);
    parent_ = nullptr;
    localPosition_ = world;
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child, bool worldPositionStays) {
    SceneObject& placed = *child;
    const bool was = placed.LiveInHierarchy();
    Link(child, worldPositionStays);
    if (placed.LiveInHierarchy() != was) placed.SyncHooks();
    return placed;
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    if (!parent_) return nullptr;
    const bool was = LiveInHierarchy();
    Unlink();
    std::unique_ptr<SceneObject> self(this);
    if (LiveInHierarchy() != was) SyncHooks();
    return self;
}

bool SceneObject::IsSelfOrAncestorOf(const SceneObject& other) const {
    for (const SceneObject* p = &other; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

bool SceneObject::SetParent(SceneObject& newParent, bool worldPositionStays) {
    if (!parent_ || IsSelfOrAncestorOf(newParent)) return false;
    const bool was = LiveInHierarchy();
    const Vector3 local = localPosition_;
    Unlink();
    std::unique_ptr<SceneObject> self(this);
    if (!worldPositionStays) localPosition_ = local;
    newParent.Link(self, worldPositionStays);
    if (LiveInHierarchy() != was) SyncHooks();
    return true;
}

std::size_t SceneObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const std::size_t from = GetSiblingIndex();
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from < to)
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from), siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    else if (to < from)
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to), siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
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
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return false;
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    children_.erase(it);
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
    for (auto& root : roots) root.reset();
}

SceneObject& Scene::Add(std::unique_ptr<SceneObject> root) {
    if (services_ && !root->services()) root->SetServices(services_);
    root->scene_ = this;
    roots_.push_back(std::move(root));
    return *roots_.back();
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
    return !alive.expired() && b.enabled && b.gameObject()->activeInHierarchy() && !PendingDestroy(*b.gameObject());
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
    for (const auto& root : roots_) AppendComponentsInChildren(*root, false, found);
    // The behaviours out at once creep up to new heights now and then: a pass that outgrew the
    // lists leaves them room for three times what it found, so that a later height seldom
    // outgrows them again.
    if (!nested && found.capacity() != room) found.reserve(3 * found.size());
    if (behaviours.capacity() < found.size()) behaviours.reserve(found.capacity());
    for (Behaviour* b : found) behaviours.emplace_back(b, b->gameObject()->Weak());
    updating_ = true;
    // Newcomers first hear OnEnable, all of them before any Start, as objects made since the
    // last pass would have heard it when they were made.
    if (enter)
        for (auto& [b, alive] : behaviours)
            if (!b->entered_ && StillRuns(*b, alive)) {
                b->entered_ = true;
                b->SyncHooks(true);
            }
    // Every call is checked for: what an earlier call of the pass (this behaviour's own
    // included) destroyed, disabled or deactivated runs nothing more.
    for (auto& [b, alive] : behaviours)
        if (StillRuns(*b, alive)) fn(*b, alive);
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
        if (!PendingDestroy(object)) pendingDestroy_.emplace_back(&object, object.Weak());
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
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return;
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    roots_.erase(it);
}

}  // namespace Engine
