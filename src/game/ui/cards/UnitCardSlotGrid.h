#pragma once
// The scrolling grid of hero cards of every hero list: given World unit entities, it sorts them
// by a sort chain and builds unit cards only for the rows the viewport shows, in pooled slots;
// cards are cached per unit guid, so scrolling back reuses the same card. Each slot carries
// marks (selected, joined, banned, ascendable, defence, unselectable, party-joined) that callers
// drive with lists of unit entity ids. The sort menu beside it only raises events.
//
// Layout (local space of the grid object, y up, rows going down):
//   columns = max(0, floor((W - pad.left - pad.right + spacing.x) / (cell.x + spacing.x))), W the
//   viewport's width in the grid's space; rows = ceil(count / columns) (0 without a column);
//   visible rows from floor(|min(T, 0)| / P) to ceil(|min(B, 0)| / P), T and B the viewport's
//   top and bottom in the grid's space, P the row pitch.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnums.h"
#include "game/ui/cards/UnitCard.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace UI {
struct CardEnv;
}

namespace UI::CardSlots {

enum class SortType : std::int32_t {
    AcquireTime = 0, Grade = 1, Level = 2, Power = 3, Element = 4, Class = 5, AwakeLevel = 6, Origin = 7, Part = 8,
    Name = 9, RemainTime = 10
};
enum class SortOrderType : std::int32_t { Ascend = 0, Descend = 1 };

struct Padding {
    std::int32_t left = 0, right = 0, top = 0, bottom = 0;
};

class UnitCardSlot : public Engine::Behaviour {
public:
    UnitCardSlot() = default;
    UnitCardSlot(const UnitCardSlot& o);
    ~UnitCardSlot() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitCardSlot>(*this); }

    Engine::ObjectRef Slot;  // the card holder
    Engine::ObjectRef PartyJoinedIcon, Cover, CheckMark, BannedMark, AscendableMark, LockIcon, HashtagPointBonusTag, JoinMark,
        DefenseUnitMark, UnselectableMark, BadgeDot;
    Engine::UIEvent<UnitCardSlot*> UnitCardSettedEvent;
    Engine::UIEvent<UnitCardSlot*> UnitCardSlotClickEvent;

    void SetUnitCard(GameEnums::PartyType partyType, UI::UnitCard::UnitCard* card);
    UI::UnitCard::UnitCard* UnsetUnitCard();
    UI::UnitCard::UnitCard* GetUnitCard() const;
    GameEnums::PartyType PartyType() const { return _partyType; }
    void SetSlotScale(float scale);
    void ShowPartyJoinedIcon(bool show);
    void ShowHashtagPointBonusTag(bool show);
    void SetActiveCheckMark(bool on);
    void SetActiveBannedMark(bool on);
    void SetActiveAscendableMark(bool on);
    void SetActiveLockIcon(bool on);
    void SetActiveJoinMark(bool on);
    void SetActiveDefenseUnitMark(bool on);
    void SetActiveUnselectableMark(bool on);
    bool IsCheckMarkActive() const;
    bool IsLockIconActive() const;
    bool IsMarkShown(const Engine::ObjectRef& mark) const;
    bool IsPartyJoined(UI::UnitCard::UnitCard* card) const;

private:
    void SetMark(const Engine::ObjectRef& mark, bool on);
    void UpdateCoverState();
    void OnCardClick(UI::UnitCard::UnitCard* card);
    GameEnums::PartyType _partyType = GameEnums::PartyType::Default;
    UI::UnitCard::UnitCard* _unitCard = nullptr;
    std::weak_ptr<Engine::SceneObject> cardAlive_;
    std::uint64_t clickListener_ = 0;
};

class UnitCardSlotGrid : public Engine::Behaviour, public IWorldAnyUnitWillBeDestroyedListener, public IWorldPartyUnitEidsListener {
public:
    using Comparison = std::function<int(WorldEntity& x, WorldEntity& y)>;
    using Position = Engine::Vector3;

    UnitCardSlotGrid();
    UnitCardSlotGrid(const UnitCardSlotGrid& o);
    ~UnitCardSlotGrid() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitCardSlotGrid>(*this); }

    GameEnums::PartyType _partyType = GameEnums::PartyType::Default;
    float HoldTime = 0.5f;
    Engine::ObjectRef RectTransform;  // the content rectangle
    Engine::ObjectRef Viewport;
    Padding padding;
    Engine::Vector2 CellSize{100, 100};
    Engine::Vector2 Spacing{0, 0};
    Engine::ObjectRef SlotGrid;  // parent of the slots
    float _unitCardSlotScale = 1.0f;
    bool sortAvailable = true;
    bool IsInBoutiqueInven = false;
    std::string slotTemplate = "Boutique/UnitCardSlot";
    std::string cardTemplate = "UnitCard/UnitCard";

    Engine::UIEvent<UI::UnitCard::UnitCard*> UnitCardClickEvent;
    Engine::UIEvent<UI::UnitCard::UnitCard*, Position> UnitCardHoldEvent;
    Engine::UIEvent<UI::UnitCard::UnitCard*> UnitCardPointerUpEvent;
    Engine::UIEvent<UI::UnitCard::UnitCard*, Position> UnitCardBeginDragEvent;
    Engine::UIEvent<UnitCardSlot*> UnitCardSlotClickEvent;
    Engine::UIEvent<UnitCardSlot*> UnitCardSettedEvent;
    // Applied before every sort chain; the default is the party-joined comparison.
    Comparison CustomPreSortComparisonFunc;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void SetUnitEntities(const std::vector<WorldEntity*>& units);
    const std::vector<std::int32_t>& GetUnitEids() const { return _unitEids; }
    void SetSortType(SortType type);
    void SetSortOrderType(SortOrderType order);
    void OnSetSortType(SortType type);
    void OnSetSortOrderType(SortOrderType order);
    bool IsAvailableSortType(SortType type) const { return _sortComparisons.count(type) != 0; }
    void SetPartyType(GameEnums::PartyType type) { _partyType = type; }
    // The lists are kept by reference (the caller keeps them alive while the grid shows): a
    // caller that changes its list and calls again shows it. Selecting and banning through the
    // grid edit the caller's list (the grid's own before a caller gives one).
    void SetJoinedUnit(const std::vector<std::int32_t>& eids);
    void SetAscendableUnit(const std::vector<std::int32_t>& eids);
    void SetDefenseUnit(const std::vector<std::int32_t>& eids);
    void SetUnselectableUnit(const std::vector<std::int32_t>& eids);
    void SetSelectedUnitEids(std::vector<std::int32_t>& eids);
    void SelectUnit(std::int32_t eid);
    void DeselectUnit(std::int32_t eid);
    void SetBannedUnitEids(std::vector<std::int32_t>& eids);
    void BannUnit(std::int32_t eid);
    const std::vector<std::int32_t>& SelectedUnitEids() const { return *_selectedUnitEids; }
    void SetShowPartyJoinedIconCheckMark(bool show);
    void SetEnableBadgeDot(bool enabled) { _isBadgeDotEnabled = enabled; }
    void SetUnitCardSlotScale(float scale);
    void ResetScrollPosition();
    void FocusUnitCard(std::int32_t eid);
    std::vector<UI::UnitCard::UnitCard*> GetUnitCards() const;
    const std::map<std::int32_t, UnitCardSlot*>& GetCells() const { return _cells; }

    // The layout rules, public for owners that place other things beside the grid.
    std::int32_t GetCellCountX() const;
    std::int32_t GetCellCountY() const;
    void UpdateContentSize();
    void UpdateContent();
    void Sort();
    Engine::Vector3 SlotPosition(std::int32_t index, std::int32_t columns) const;
    std::size_t PooledSlotCount() const { return _unitCardSlotPool.size(); }
    std::size_t CachedCardCount() const { return _unitCardCache.size(); }

    void OnWorldAnyUnitWillBeDestroyed(WorldEntity* entity) override;
    void OnWorldPartyUnitEids(WorldEntity* entity, const std::vector<int32_t>& value) override;

    static bool IsPartyJoined(const CardEnv& env, std::int32_t unitEid);

private:
    struct Corners {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    // The viewport's top-left and bottom-right corners in the grid object's local space.
    Corners ViewportInGrid() const;
    Engine::RectTransform* ContentRect() const;
    Engine::SceneObject* SlotGridObject() const;
    UnitCardSlot* TakeSlot();
    UI::UnitCard::UnitCard* GetUnitCard(WorldEntity& unit);
    void ReturnUnitCard(UI::UnitCard::UnitCard* card);
    void ReturnSlot(UnitCardSlot* slot);
    void RefreshMarks(const std::vector<std::int32_t>& list, void (UnitCardSlot::*set)(bool));
    void SetActivePartyJoinedListener(bool on);
    void OnSetUnitEntities();
    int ComparePartyJoined(WorldEntity& x, WorldEntity& y) const;
    int CompareAcquireTime(WorldEntity& x, WorldEntity& y) const;
    void RegisterSortChains();

    std::map<std::int32_t, UnitCardSlot*> _cells;
    // The slot template's pivot, read from the first slot made (the placement counts from it).
    Engine::Vector2 slotPivot_{0.5f, 0.5f};
    // Each cell's object: a cell lifted out of the grid (under a tutorial's board) may be
    // destroyed with its new parent before the grid is.
    std::map<std::int32_t, std::weak_ptr<Engine::SceneObject>> _cellObjects;
    std::vector<UnitCardSlot*> _unitCardSlotPool;
    std::unordered_map<std::string, UI::UnitCard::UnitCard*> _unitCardCache;
    SortType _sortType = SortType::AcquireTime;
    SortOrderType _sortOrderType = SortOrderType::Ascend;
    std::vector<std::int32_t> _unitEids;
    bool unitEidsSet_ = false;
    const std::vector<std::int32_t> empty_;
    std::vector<std::int32_t> ownSelected_, ownBanned_;
    std::vector<std::int32_t>* _selectedUnitEids = &ownSelected_;
    const std::vector<std::int32_t>* _joinedUnitEids = &empty_;
    const std::vector<std::int32_t>* _defenseUnitEids = &empty_;
    const std::vector<std::int32_t>* _unselectableUnitEids = &empty_;
    const std::vector<std::int32_t>* _ascendableUnitEids = &empty_;
    std::vector<std::int32_t>* _bannedUnitEids = &ownBanned_;
    bool _showPartyJoinedIconCheckMark = false;
    bool _isActivePartyJoinedListener = false;
    bool _isBadgeDotEnabled = false;
    std::map<SortType, std::vector<Comparison>> _sortComparisons;
    bool _unitRemoved = false;
    bool destroyListening_ = false;
    Engine::Vector3 lastGridPosition_;
    bool positionSeen_ = false;
    std::vector<WorldEntity*> partyListened_;
};

class SortMenu : public Engine::Behaviour {
public:
    struct SortTypeTuple {
        SortType Item1 = SortType::AcquireTime;
        std::string Item2;  // the label's text id
    };
    SortMenu() = default;
    SortMenu(const SortMenu& o)
        : Engine::Behaviour(o), SortTypeIndex(o.SortTypeIndex), SortTypeDropdown(o.SortTypeDropdown),
          SortOrderAscendImage(o.SortOrderAscendImage), SortOrderDescendImage(o.SortOrderDescendImage), SortOrderButton(o.SortOrderButton),
          AllSortType(o.AllSortType) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SortMenu>(*this); }

    std::int32_t SortTypeIndex = 0;
    SortOrderType sortOrderType = SortOrderType::Ascend;
    Engine::ObjectRef SortTypeDropdown, SortOrderAscendImage, SortOrderDescendImage, SortOrderButton;
    std::vector<SortTypeTuple> AllSortType;
    Engine::UIEvent<SortType> SortTypeChangedEvent;
    Engine::UIEvent<SortOrderType> SortOrderTypeChangedEvent;

    void Awake() override;
    void Start() override;
    SortType GetSortType() const;
    void SetSortTypeWithoutNotify(SortType type);
    void SetSortOrderTypeWithoutNotify(SortOrderType order);
    void SetSortTypeIndex(std::int32_t index);
    void SetSortOrderType(SortOrderType order);
    void OnSortTypeChanged(std::int32_t index);
    void OnClickSortOrderButton();
    void OnClickSortTypeButtonEvent();
    // The labels the dropdown shows, in list order.
    const std::vector<std::string>& Labels() const { return labels_; }
    // The dropdown's option list (its "Template" child): open while the player picks a type.
    bool IsListShown() const;
    void ShowList(bool show);

private:
    void ShowOrderImages();
    void ShowDropdownLabel(std::size_t index);
    Engine::SceneObject* ListObject() const;
    void BuildList(Engine::SceneObject& list);
    void PickFromList(std::int32_t index);
    std::vector<std::string> labels_;
    std::vector<std::weak_ptr<Engine::SceneObject>> listItems_;
    bool bound_ = false;
};

void RegisterUnitCardSlotGridTemplateTypes();

}  // namespace UI::CardSlots

ZR_ENUM_NAMES(UI::CardSlots::SortType, AcquireTime, Grade, Level, Power, Element, Class, AwakeLevel, Origin, Part, Name,
              RemainTime)
ZR_ENUM_NAMES(UI::CardSlots::SortOrderType, Ascend, Descend)
