#include "platform/engine/SceneObject.h"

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
    copy->localPosition_ = localPosition_;
    for (const auto& c : components_) copy->Attach(c->Clone());
    for (const auto& ch : children_) copy->AddChild(ch->Clone());
    return copy;
}

SceneObject& Instantiate(const SceneObject& original, SceneObject& parent, bool worldPositionStays) {
    auto copy = original.Clone();
    copy->SetName(original.name() + "(Clone)");
    if (worldPositionStays) copy->SetLocalPosition(original.position());
    return parent.AddChild(std::move(copy), worldPositionStays);
}

SceneObject& Scene::Add(std::unique_ptr<SceneObject> root) {
    roots_.push_back(std::move(root));
    return *roots_.back();
}

SceneObject& Scene::Instantiate(const SceneObject& original) {
    auto copy = original.Clone();
    copy->SetName(original.name() + "(Clone)");
    copy->SetLocalPosition(original.position());
    return Add(std::move(copy));
}

bool Scene::Destroy(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == root; });
    if (it == roots_.end()) return false;
    if (object.parent()) return object.parent()->DestroyChild(object);
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    roots_.erase(it);
    return true;
}

}  // namespace Engine
