/*
 * Puts icons into grid slots and recycles the slots. Init places an icon under its slot, CleanUp
 * hands it to the icon pool, and the slot pool's Return runs that cleanup before parking the slot
 * for a later Get. Slot and pool both keep a raw pointer beside a weak reference to the scene
 * object, and test the reference before they use the pointer. Init replaces the held icon without
 * returning it, so CleanUp has to come before a second Init.
 */
#include "game/ui/icons/IconSlots.h"

#include "game/base/ZRException.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconEnv.h"

namespace UI::IconSlots {

Icons::Icon* IconSlot::Icon() const { return iconAlive_.expired() ? nullptr : icon_; }

void IconSlot::Init(Icons::Icon* icon) {
    icon_ = icon;
    iconAlive_ = icon && icon->gameObject() ? icon->gameObject()->Weak() : std::weak_ptr<Engine::SceneObject>();
    if (!icon || !icon->gameObject()) return;
    Engine::SceneObject* go = icon->gameObject();
    if (go->parent() != gameObject()) go->SetParent(*gameObject(), false);
    go->SetAsFirstSibling();
}

void IconSlot::CleanUp() {
    Icons::Icon* icon = Icon();
    // Copied before the fields are reset, because the pool takes the reference along with the
    // icon.
    const auto alive = iconAlive_;
    icon_ = nullptr;
    iconAlive_.reset();
    if (icon) Icons::IconPool::Return(icon, alive);
}

IconSlot* IconSlotPool::Get() {
    while (!free_.empty()) {
        auto [slot, alive] = free_.back();
        free_.pop_back();
        // An entry whose scene object is gone is dropped here, and the search goes on with the
        // next newest.
        if (!alive.expired()) return slot;
    }
    if (!IconSlotPrefab || !IconSlotPrefab->prefab()) return nullptr;
    Engine::SceneObject& inst = IconSlotPrefab->CreateInst(*gameObject(), false);
    // Made inactive like a parked slot, so callers activate either kind themselves.
    inst.SetActive(false);
    auto* slot = inst.GetComponent<IconSlot>();
    if (!slot) slot = &inst.AddComponent<IconSlot>();
    return slot;
}

void IconSlotPool::Return(IconSlot* slot) {
    if (!slot || !slot->gameObject()) return;
    slot->CleanUp();
    free_.emplace_back(slot, slot->gameObject()->Weak());
    slot->gameObject()->SetActive(false);
    if (slot->gameObject()->parent() != gameObject()) slot->gameObject()->SetParent(*gameObject(), false);
}

}  // namespace UI::IconSlots

namespace UI::Icons {

IdleStackEffect* IdleStackEffectPool::Create(const std::string&, Engine::SceneObject* parent, bool worldPositionStays) {
    auto* assets = IconEnv::Of(*this).assets;
    const auto prefab = assets ? assets->LoadAssetPrefabUI(kTemplate) : std::nullopt;
    if (!prefab || !prefab->prefab()) throw ZRException(std::string("prefab ") + kTemplate + " not found.");
    Engine::SceneObject& inst = prefab->CreateInst(parent ? *parent : *gameObject(), worldPositionStays);
    auto* effect = inst.GetComponent<IdleStackEffect>();
    return effect != nullptr ? effect : &inst.AddComponent<IdleStackEffect>();
}

void IdleStackEffectPool::ReturnObj(IdleStackEffect* effect) {
    Engine::SceneObject* go = effect->gameObject();
    if (go->parent() != nullptr) go->parent()->DestroyChild(*go);
}

}  // namespace UI::Icons
