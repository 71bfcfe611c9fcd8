/*
 * Wraps each library slot in an adapter that stays in a map, so a slot handed out again comes with
 * the same adapter. Get looks the adapter up or builds it, and Return unwraps it. Both look for
 * the pool on their own object at every call.
 */
#include "game/ui/grids/IconSlotPoolPort.h"

#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconSlots.h"

namespace UI::IconGrids {

class IconSlotPoolPort::Slot final : public IIconGridSlot {
public:
    explicit Slot(IconSlots::IconSlot& slot) : slot_(&slot), alive_(slot.gameObject()->Weak()) {}
    // Null once the slot's object is gone; the accessors test this before they touch the raw
    // pointer.
    IconSlots::IconSlot* slot() const { return alive_.expired() ? nullptr : slot_; }
    Engine::SceneObject* GetIconSlotTF() override { return slot() ? slot_->GetIconSlotTF() : nullptr; }
    Engine::RectTransform* GetIconSlotRT() override { return slot() ? slot_->GetIconSlotRT() : nullptr; }
    void Init(Engine::SceneObject* icon) override {
        if (slot()) slot_->Init(icon ? icon->GetComponent<Icons::Icon>() : nullptr);
    }
    Engine::SceneObject* Icon() const override {
        Icons::Icon* icon = slot() ? slot_->Icon() : nullptr;
        return icon ? icon->gameObject() : nullptr;
    }
    void CleanUp() override {}
    bool GivesIconBack() const override { return true; }

private:
    IconSlots::IconSlot* slot_;
    std::weak_ptr<Engine::SceneObject> alive_;
};

IconSlotPoolPort::IconSlotPoolPort() = default;
// The adapters are not copied: a copied port starts with an empty map and builds its own.
IconSlotPoolPort::IconSlotPoolPort(const IconSlotPoolPort& o) : Engine::ComponentOf<IconSlotPoolPort>(o) {}
IconSlotPoolPort::~IconSlotPoolPort() = default;

IconSlots::IconSlotPool* IconSlotPoolPort::Pool() const {
    return gameObject() ? gameObject()->GetComponent<IconSlots::IconSlotPool>() : nullptr;
}

IIconGridSlot* IconSlotPoolPort::Get() {
    IconSlots::IconSlotPool* pool = Pool();
    IconSlots::IconSlot* slot = pool ? pool->Get() : nullptr;
    if (!slot || !slot->gameObject()) return nullptr;
    auto& port = slots_[slot];
    // A new slot can get a destroyed one's address and so find its expired adapter, which must be
    // replaced.
    if (!port || !port->slot()) port = std::make_unique<Slot>(*slot);
    return port.get();
}

void IconSlotPoolPort::Return(IIconGridSlot* slot) {
    auto* port = dynamic_cast<Slot*>(slot);
    IconSlots::IconSlotPool* pool = Pool();
    if (!port || !pool || !port->slot()) return;
    pool->Return(port->slot());
}

}  // namespace UI::IconGrids
