/*
 * Implements a slot that holds one icon and a pool that recycles such slots. Get reuses a parked
 * slot or clones the template, and Return clears the slot, hides it and parks it under the pool's
 * object. Icons and parked slots are tracked with weak references, because scene objects can be
 * destroyed behind their backs.
 */
#include "game/ui/grids/IconGridSlots.h"

namespace UI::IconGrids {

Engine::RectTransform* GridIconSlot::GetIconSlotRT() {
    return gameObject() ? gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
}

void GridIconSlot::Init(Engine::SceneObject* icon) {
    icon_ = icon;
    iconAlive_ = icon ? icon->Weak() : std::weak_ptr<Engine::SceneObject>();
    if (icon && gameObject()) {
        // Reparented without keeping the world position, then put first among the children.
        if (icon->parent() != gameObject()) icon->SetParent(*gameObject(), false);
        icon->SetAsFirstSibling();
    }
}

Engine::SceneObject* GridIconSlot::Icon() const { return iconAlive_.expired() ? nullptr : icon_; }

void GridIconSlot::CleanUp() {
    icon_ = nullptr;
    iconAlive_.reset();
}

void GridIconSlotPool::SetTemplate(std::unique_ptr<Engine::SceneObject> slotTemplate) {
    // The component is added up front so that copies made in Get have one to return.
    if (slotTemplate && !slotTemplate->GetComponent<GridIconSlot>()) slotTemplate->AddComponent<GridIconSlot>();
    template_ = std::move(slotTemplate);
}

IIconGridSlot* GridIconSlotPool::Get() {
    while (!free_.empty()) {
        auto [slot, alive] = free_.back();
        free_.pop_back();
        // Parked slots whose object has since been destroyed are dropped here.
        if (!alive.expired()) return slot;
    }
    if (!template_ && IconSlotPrefab.set && gameObject())
        if (const Engine::SceneObject* authored = IconSlotPrefab.Resolve(*gameObject())) {
            // Cloned once, on first need; later slots are copied from this clone.
            std::unique_ptr<Engine::SceneObject> copy = authored->Clone();
            copy->SetActive(true);
            SetTemplate(std::move(copy));
        }
    if (!template_ || !gameObject()) return nullptr;
    Engine::SceneObject& made = Engine::Instantiate(*template_, *gameObject(), false);
    made.SetActive(false);
    ++created_;
    return made.GetComponent<GridIconSlot>();
}

void GridIconSlotPool::Return(IIconGridSlot* slot) {
    if (!slot) return;
    // The grid has cleaned the slot already; doing it again is harmless.
    slot->CleanUp();
    Engine::SceneObject* go = slot->GetIconSlotTF();
    if (!go) return;
    go->SetActive(false);
    if (gameObject() && go->parent() != gameObject()) go->SetParent(*gameObject(), false);
    free_.push_back({slot, go->Weak()});
}

}  // namespace UI::IconGrids
