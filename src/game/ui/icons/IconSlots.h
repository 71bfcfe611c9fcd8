#pragma once
// Slots that grids place icons in, and the pool of slots. A slot holds one icon as its first
// child; cleaning the slot up gives the icon back to the icon pool.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/meta/AssetService.h"
#include "game/services/GameObjectPool.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI::Icons {
class Icon;
}

namespace UI::IconSlots {

enum class IconSlotPanelState : std::int32_t { Normal = 0, Pressed = 1 };

class IIconSlot {
public:
    virtual ~IIconSlot() = default;
    virtual Engine::SceneObject* GetIconSlotTF() = 0;
    virtual Engine::RectTransform* GetIconSlotRT() = 0;
};

class IconSlot;
class IconSlotClickEvent : public Engine::UIEvent<Engine::PointerEventData&, IconSlot*> {};

class IconSlot : public Engine::Behaviour, public IIconSlot {
public:
    IconSlot() = default;
    IconSlot(const IconSlot& o) : Engine::Behaviour(o), SlotPanel(o.SlotPanel) {}

    Engine::ObjectRef SlotPanel;

    // ----- virtual operations, in slot order -----
    Engine::SceneObject* GetIconSlotTF() override { return gameObject(); }
    Engine::RectTransform* GetIconSlotRT() override { return gameObject() ? gameObject()->GetComponent<Engine::RectTransform>() : nullptr; }
    // Holds the icon and makes it the slot's first child.
    virtual void Init(Icons::Icon* icon);
    // Gives the held icon back to the icon pool and forgets it.
    virtual void CleanUp();

    Engine::RectTransform* RectTransform() { return GetIconSlotRT(); }
    Icons::Icon* Icon() const;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<IconSlot>(*this); }

private:
    Icons::Icon* icon_ = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
};

class MonsterIconSlot : public IconSlot {
public:
    MonsterIconSlot() = default;
    MonsterIconSlot(const MonsterIconSlot& o) : IconSlot(o), BossPanel(o.BossPanel) {}
    Engine::ObjectRef BossPanel;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MonsterIconSlot>(*this); }
};

// A pool of slots of one slot template, owned by its grid.
class IconSlotPool : public Engine::Behaviour {
public:
    IconSlotPool() = default;
    IconSlotPool(const IconSlotPool& o) : Engine::Behaviour(o), IconSlotPrefab(o.IconSlotPrefab) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<IconSlotPool>(*this); }

    // The slot template (set by the grid that owns the pool).
    std::optional<Meta::PrefabAsset> IconSlotPrefab;

    // A free slot, or a new instance of the template; inactive; none without a template.
    IconSlot* Get();
    // Cleans the slot up, parks it inactive under the pool (local placement kept).
    void Return(IconSlot* slot);
    std::size_t FreeCount() const { return free_.size(); }

private:
    std::vector<std::pair<IconSlot*, std::weak_ptr<Engine::SceneObject>>> free_;
};

}  // namespace UI::IconSlots

namespace UI::Icons {

// The mark of the idle reward's gold effect objects; it has no behaviour of its own.
class IdleStackEffect final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<IdleStackEffect>(*this); }
};

// Builds the idle reward's gold effect ("MainLobby/FX_AutoHuntingRewardGold" of the "ui" bundle)
// whatever key it is asked for; what it made is never parked again: a returned effect goes.
class IdleStackEffectPool : public Utilities::GameObjectPool<std::string, IdleStackEffect, IdleStackEffectPool> {
public:
    static constexpr const char* kTemplate = "MainLobby/FX_AutoHuntingRewardGold";
    IdleStackEffectPool() = default;
    IdleStackEffectPool(const IdleStackEffectPool& o) : GameObjectPool(o) {}
    static IdleStackEffectPool* Instance() { return BaseInstance(); }

    // Fails with ZRException when the "ui" bundle has no such template.
    IdleStackEffect* Create(const std::string& key, Engine::SceneObject* parent, bool worldPositionStays);
    std::string PreReturn(IdleStackEffect*) { return {}; }
    // Destroys the effect instead of parking it.
    void ReturnObj(IdleStackEffect* effect) override;
};

}  // namespace UI::Icons
