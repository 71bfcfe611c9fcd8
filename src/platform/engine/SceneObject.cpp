#include "platform/engine/SceneObject.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/FlagScope.h"
#include "platform/engine/Services.h"

namespace Engine {

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child, bool worldPositionStays) {
    const Vector3 world = child->position();
    child->parent_ = this;
    if (worldPositionStays) child->SetPosition(world);
    children_.push_back(std::move(child));
    return *children_.back();
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    if (!parent_) return nullptr;
    const Vector3 world = position();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    localPosition_ = world;
    return self;
}

bool SceneObject::IsSelfOrAncestorOf(const SceneObject& other) const {
    for (const SceneObject* p = &other; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

bool SceneObject::SetParent(SceneObject& newParent, bool worldPositionStays) {
    if (!parent_ || IsSelfOrAncestorOf(newParent)) return false;
    const Vector3 local = localPosition_;
    auto self = DetachFromParent();
    if (!worldPositionStays) self->localPosition_ = local;
    newParent.AddChild(std::move(self), worldPositionStays);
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
    // The behaviours are listed before any of them awakes (an Awake may add objects or
    // components), into a list kept from call to call on this thread; a call made from inside
    // an Awake lists into one of its own.
    thread_local std::vector<Behaviour*> kept;
    thread_local bool running = false;
    std::vector<Behaviour*> own;
    const bool nested = running;
    std::vector<Behaviour*>& behaviours = nested ? own : kept;
    behaviours.clear();
    Collect<Behaviour>(behaviours, true);
    const FlagScope pass(running);
    for (Behaviour* b : behaviours) {
        ServicesOf(*b);  // the set it is made under, remembered before its code runs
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

SceneObject& Scene::Add(std::unique_ptr<SceneObject> root) {
    if (services_ && !root->services()) root->SetServices(services_);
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

template <class Fn>
void Scene::EachBehaviour(Fn fn) {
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
    for (auto& [b, alive] : behaviours) {
        // Skip what an earlier behaviour of this pass destroyed, disabled or deactivated.
        if (alive.expired() || PendingDestroy(*b->gameObject()) || !b->enabled || !b->gameObject()->activeInHierarchy()) continue;
        fn(*b);
    }
    updating_ = nested;
    behaviours.clear();
    auto doomed = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& [object, alive] : doomed)
        if (!alive.expired()) DestroyNow(*object);  // not gone with an earlier doomed branch
}

void Scene::Update() {
    EachBehaviour([](Behaviour& b) {
        if (!b.started_) {
            b.started_ = true;
            b.Start();
        }
        b.Update();
    });
}

void Scene::LateUpdate() {
    EachBehaviour([](Behaviour& b) {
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
