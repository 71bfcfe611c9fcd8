#pragma once
// The blacksmith: a scrolled grid of gear cards that keeps card objects only for the cells inside
// its viewport (GearCardSlotGrid, with pooled slots and cards), the grid of every gear instance
// of the account (GearInventory), the result popup "Blacksmith/GearDecompositionResult" with the
// pieces of a decomposition by part (filled by its Init alone: no server call stands behind it),
// the picker "Blacksmith/GearPicker" of the unworn gears that fit one part of a unit, and the
// item widgets (count, name, thumbnail) of an inventory item. The family sends no server calls.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/Log.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/ui/cards/ItemCardSlots.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/gear/GearEnv.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"

namespace UI {
class GearCard;
}
namespace GameData::JsonObject {
struct Item;
}

namespace UI::Gear {

// Raised with the card that was touched.
class GearCardClickEvent : public Engine::UIEvent<UI::GearCard*> {};

// One cell of the gear card grid (the cards' kit holds it: the collection book pools it too).
using CardSlots::GearCardSlot;

struct GridPadding {
    std::int32_t left = 0, right = 0, top = 0, bottom = 0;
};

// The rows and cells a viewport shows. With no column nothing is shown (first > last).
struct GearGridRange {
    std::int32_t columns = 0, first = 0, last = -1;
};
// Columns from the viewport's width in the grid's space; the visible cells from its top and
// bottom y (the grid's top at 0, y growing upwards) for `count` entries.
std::int32_t GearGridColumns(float viewportWidth, const GridPadding& padding, float cellWidth, float spacingX);
GearGridRange GearGridVisible(std::int32_t columns, float top, float bottom, float cellHeight, float spacingY, std::int32_t count);

// The geometry the scrolled card grids share (the blacksmith's gear cards, the alchemist's
// monster cards): a grid sits on its content rectangle, anchored and pivoted at the middle of
// its top edge, and its cells run left to right, then down, inside its padding.
struct CardGridGeometry {
    const Engine::SceneObject* grid;
    const Engine::ObjectRef& viewport;
    const GridPadding& padding;
    Engine::Vector2 cellSize, spacing;

    // The viewport's top-left and bottom-right corners in the grid's space, the grid's top edge
    // at y = 0; false without the grid's or the viewport's rectangle.
    bool ViewportCorners(Engine::Vector2& topLeft, Engine::Vector2& bottomRight) const;
    // The columns the viewport holds (0 without a viewport).
    std::int32_t Columns() const;
    // Sizes the content rectangle for `count` cells.
    void SizeContent(std::size_t count) const;
    // Moves a slot into `cell`.
    void Place(Engine::SceneObject& slot, std::int32_t cell) const;
    // Anchors a new slot on the grid's pivot, sized as a cell.
    void AnchorSlot(Engine::SceneObject& slot) const;
};

// The idle cards or slots of a card grid: one is taken back shown, or made from its template
// under the grid's content when none is idle, and given back hidden.
template <class T>
class CardGridPool {
public:
    // An idle object, else a new one (`made` tells which); none when the template makes no T
    // (the log names `what` and the template).
    T* Take(Engine::SceneObject* parent, const std::string& templatePath, const char* what, bool& made) {
        made = false;
        if (!idle_.empty()) {
            T* t = idle_.back();
            idle_.pop_back();
            t->gameObject()->SetActive(true);
            return t;
        }
        const GearEnv& env = GearEnv::Of(parent);
        Engine::SceneObject* o = env.makeUI && parent != nullptr ? env.makeUI(templatePath, *parent) : nullptr;
        T* t = o != nullptr ? o->template GetComponent<T>() : nullptr;
        if (t == nullptr) {
            ZR::Log::Warning(std::string(what) + templatePath);
            return nullptr;
        }
        made = true;
        return t;
    }
    void Give(T& t) {
        t.gameObject()->SetActive(false);
        idle_.push_back(&t);
    }
    std::size_t size() const { return idle_.size(); }

private:
    std::vector<T*> idle_;
};

// The scrolled grid of gear cards; it sits on the content rectangle it sizes.
class GearCardSlotGrid : public Engine::Behaviour {
public:
    GearCardSlotGrid() = default;
    GearCardSlotGrid(const GearCardSlotGrid& o);
    ~GearCardSlotGrid() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearCardSlotGrid>(*this); }

    // The slot and card templates (interface package paths).
    std::string GearCardSlotPrefab = "Blacksmith/GearCardSlot";
    std::string GearCardPrefab = "Common/Valu/GearCard";
    Engine::ObjectRef Viewport, SlotGrid;
    GridPadding Padding;
    Engine::Vector2 CellSize{120, 160};
    Engine::Vector2 Spacing;
    float _gearCardSlotScale = 1.0f;
    UI::Gear::GearCardClickEvent GearCardClickEvent;

    void SetAllGearEid(std::vector<std::int32_t> eids);
    void SetAllSelectedGearEid(std::vector<std::int32_t> eids);
    // The gears whose slots carry the lock mark (kept like the selection).
    void SetAllLockedGearEid(std::vector<std::int32_t> eids);
    void UpdateContentSize();
    void UpdateContent();
    void ResetScrollPosition();
    // Disabled, the content moves back to the top.
    void OnDisable() override { ResetScrollPosition(); }
    const std::map<std::int32_t, GearCardSlot*>& GetCells() const { return _cells; }
    const std::vector<std::int32_t>& AllGearEid() const { return _allGearEid; }
    UI::GearCard* GetGearCard(WorldEntity& entity);
    void ReturnGearCard(UI::GearCard& card);
    GearCardSlot* GetGearCardSlot();
    void ReturnGearCardSlot(GearCardSlot& slot);
    void OnClickGearCardEvent(UI::GearCard* card) { GearCardClickEvent.Invoke(card); }
    // Idle slots and cards (for tests).
    std::size_t PooledSlots() const { return _gearCardSlotPool.size(); }
    std::size_t PooledCards() const { return _gearCardPool.size(); }

    void LateUpdate() override;

private:
    CardGridGeometry Geometry() const { return {gameObject(), Viewport, Padding, CellSize, Spacing}; }

    std::map<std::int32_t, GearCardSlot*> _cells;
    CardGridPool<GearCardSlot> _gearCardSlotPool;
    CardGridPool<UI::GearCard> _gearCardPool;
    std::vector<std::int32_t> _allGearEid, _allSelectedGearEid, allLockedGearEid_;
    Engine::Vector3 lastPosition_;
    bool havePosition_ = false;
};

// A grid of every gear instance of the account, in the World group's order.
class GearInventory : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearInventory>(*this); }
    Engine::ObjectRef SlotGrid;

    void Start() override;
    // Stores the part only: the listing shows every part.
    void SetFilter(GameEnums::GearPart part) { _gearPart = part; }
    void UpdateSlotGrid();
    GearCardSlotGrid* Grid() const;

private:
    GameEnums::GearPart _gearPart = GameEnums::GearPart::GA;
    bool started_ = false;
};

// The pieces of each part a decomposition gave.
class GearDecompositionResult : public UI::ModalUI {
public:
    GearDecompositionResult() = default;
    GearDecompositionResult(const GearDecompositionResult& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearDecompositionResult>(*this); }
    static constexpr const char* kTemplate = "Blacksmith/GearDecompositionResult";

    Engine::ObjectRef GAPieceCountText, GBPieceCountText, GCPieceCountText, CloseButton, OKButton;

    void Awake() override;
    void Init(const std::map<GameEnums::GearPart, std::int32_t>& allPieceCount);
    void OnClickCloseButton() { CloseModal(); }
    void OnClickOKButton() { CloseModal(); }
    void OnAndroidBackButton() override { CloseModal(); }

private:
    bool wired_ = false;
};

// The unworn gears of the account that fit one part of a unit (the record's part, no wearer,
// the unit's specialty), the highest grade first, then by gear id; their entity ids.
std::vector<std::int32_t> FittingGearEids(Engine::ServiceSet* at, WorldEntity& unit, GameEnums::GearPart part);

// A modal grid of the unworn gears that fit one part of a unit.
class GearPicker : public UI::ModalUI {
public:
    GearPicker() = default;
    GearPicker(const GearPicker& o) : UI::ModalUI(o), SlotGrid(o.SlotGrid), EmptyText(o.EmptyText), CancelButton(o.CancelButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearPicker>(*this); }
    static constexpr const char* kTemplate = "Blacksmith/GearPicker";

    Engine::ObjectRef SlotGrid, EmptyText, CancelButton;
    // Declared for the screens that would act on a pick; nothing raises them.
    Engine::UIEvent<> EquipFinishedEvent, ReplaceFinishedEvent;

    void Awake() override;
    void Init(WorldEntity& unitEntity, GameEnums::GearPart part) { Init(unitEntity, part, std::string()); }
    void Init(WorldEntity& unitEntity, GameEnums::GearPart part, const std::string& gearGuid);
    void OnClickGearCardEvent(UI::GearCard*) {}
    void OnClickCancelButton() { CloseModal(); }
    void OnAndroidBackButton() override { CloseModal(); }
    GearCardSlotGrid* Grid() const;
    std::int32_t UnitEid() const { return _unitEid; }
    GameEnums::GearPart Part() const { return _part; }

private:
    bool wired_ = false;
    std::int32_t _unitEid = -1;
    GameEnums::GearPart _part = GameEnums::GearPart::GA;
    std::string _gearGuid;
};

// The count of an inventory item, as `Format` with {0} the count; it follows the item's count.
class EquipCount : public Engine::Behaviour, public IWorldInvenAnyItemCountListener {
public:
    EquipCount() = default;
    EquipCount(const EquipCount& o) : Engine::Behaviour(o), IWorldInvenAnyItemCountListener(), Text(o.Text), Format(o.Format) {}
    ~EquipCount() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EquipCount>(*this); }
    Engine::ObjectRef Text;
    std::string Format = "{0}";

    void Awake() override;
    void SetEquipEntityEvent(WorldEntity* entity);
    void OnSetEquipEntityEvent();
    void SetEquipDataEvent(const GameData::JsonObject::Item* item);
    void SetCount(std::int32_t count);
    void OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t value) override;

private:
    std::int32_t equipEid_ = -1;
    WorldEntity* listened_ = nullptr;
};

// The localised name of an inventory item.
class EquipNameText : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EquipNameText>(*this); }
    Engine::ObjectRef Text;
    void OnSetEquipDataEvent(const GameData::JsonObject::Item* item);
};

// The picture of an inventory item: "EquipThumbnails/<item id>" of the image package, made under
// the widget (the one made before destroyed).
class EquipThumbnail : public Engine::Behaviour {
public:
    EquipThumbnail() = default;
    EquipThumbnail(const EquipThumbnail& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EquipThumbnail>(*this); }
    void OnSetEquipDataEvent(const GameData::JsonObject::Item* item);
    void SetThumbnail(const std::string& path);
    Engine::SceneObject* Thumbnail() const { return _thumbnail.expired() ? nullptr : _thumbnail.lock().get(); }

private:
    std::weak_ptr<Engine::SceneObject> _thumbnail;
};

}  // namespace UI::Gear
