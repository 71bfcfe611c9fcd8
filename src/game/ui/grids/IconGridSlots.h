#pragma once
// The slots a grid places its icons in, as the grid sees them: a slot is an interface object
// that holds one icon as its first child, and a slot pool hands slots out and takes them back.
// GridIconSlot and GridIconSlotPool are the plain implementation (a pool of copies of one slot
// template); the icon library's slots plug in through the same two interfaces.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI::IconGrids {

class IIconGridSlot {
public:
    virtual ~IIconGridSlot() = default;
    virtual Engine::SceneObject* GetIconSlotTF() = 0;
    virtual Engine::RectTransform* GetIconSlotRT() = 0;
    // Holds the icon and makes it the slot's first child.
    virtual void Init(Engine::SceneObject* icon) = 0;
    // The icon held (none after CleanUp or when it no longer exists).
    virtual Engine::SceneObject* Icon() const = 0;
    // Forgets the icon (the grid has given it back already).
    virtual void CleanUp() = 0;
    // True for slots whose pool gives the held icon back itself when the slot is returned.
    virtual bool GivesIconBack() const { return false; }
};

class IIconGridSlotPool {
public:
    virtual ~IIconGridSlotPool() = default;
    // A free slot, inactive; none when the pool cannot make one.
    virtual IIconGridSlot* Get() = 0;
    // Cleans the slot up and parks it inactive under the pool.
    virtual void Return(IIconGridSlot* slot) = 0;
};

class GridIconSlot : public Engine::ComponentOf<GridIconSlot>, public IIconGridSlot {
public:
    GridIconSlot() = default;
    GridIconSlot(const GridIconSlot& o) : Engine::ComponentOf<GridIconSlot>(o) {}
    Engine::SceneObject* GetIconSlotTF() override { return gameObject(); }
    Engine::RectTransform* GetIconSlotRT() override;
    void Init(Engine::SceneObject* icon) override;
    Engine::SceneObject* Icon() const override;
    void CleanUp() override;

private:
    Engine::SceneObject* icon_ = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
};

// A pool of copies of one slot template, parked under the pool's own (inactive) object.
class GridIconSlotPool : public Engine::ComponentOf<GridIconSlotPool>, public IIconGridSlotPool {
public:
    GridIconSlotPool() = default;
    GridIconSlotPool(const GridIconSlotPool& o) : Engine::ComponentOf<GridIconSlotPool>(o), IconSlotPrefab(o.IconSlotPrefab) {}
    // The slot template as an object of the template (relative to the pool's object; usually an
    // inactive child), copied when the first slot is made; SetTemplate gives one directly.
    Engine::ObjectRef IconSlotPrefab;
    // The slot template: an object with a rect transform (a GridIconSlot is added when missing).
    void SetTemplate(std::unique_ptr<Engine::SceneObject> slotTemplate);

    IIconGridSlot* Get() override;
    void Return(IIconGridSlot* slot) override;
    std::size_t FreeCount() const { return free_.size(); }
    // Slots made so far (free or handed out).
    std::size_t CreatedCount() const { return created_; }

private:
    std::shared_ptr<const Engine::SceneObject> template_;
    std::vector<std::pair<IIconGridSlot*, std::weak_ptr<Engine::SceneObject>>> free_;
    std::size_t created_ = 0;
};

}  // namespace UI::IconGrids
