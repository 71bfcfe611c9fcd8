#pragma once
// The unit card: the small portrait card of one hero, bound to a World unit entity (it follows
// the entity's changes through World listeners) or filled once from a unit game-data record.
// It turns the raw pointer into seven card events (press, release, click, hold, begin drag,
// drag, end drag) with its own thresholds:
//   - a press on the card (through the event system) records the pointer position, restarts
//     the hold time and raises PointerDownEvent;
//   - every frame while the button is held and the card is the selected object: a drag in
//     progress raises DragEvent; otherwise moving more than Threshold on one axis (y first; a
//     negative threshold switches its axis off) raises BeginDragEvent, and the hold time grows
//     by the unscaled frame time, raising HoldEvent once when it reaches HoldTime (> 0);
//   - a release (the button went up while selected, or the card lost the selection while
//     pressed) ends a drag (EndDragEvent), raises PointerUpEvent and, when no drag ended, clicks
//     if the pointer moved less than a tenth of an inch on each axis (at the screen's dpi, 96
//     when unknown) and the hold time was not reached;
//   - the application pausing or resuming during a drag ends it (EndDragEvent, PointerUpEvent).
// The card slot of the party panel holds a card and shows its state on its animator.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/GameEnums.h"
#include "game/ui/cards/ValuCard.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace GameData::JsonObject {
class Unit;
}
namespace UI::Asset {
class ObjectFromSPA;
}
namespace UI::Party {
class RegionIcon;
}
namespace UI::Badge {
class BadgeDot;
}

namespace UI::UnitCard {

class UnitThumbnail;
class UnitCardFrameColorSetter;
class UnitLevel;
class UnitSkinNameText;
class UnitShortNameText;
class UnitSpecialtyIcon;

// A region icon that shows the strength of its region's synergy (the party boards' region icon
// implements it); the card passes the grade to the icon it created.
class IRegionIconEffectGrade {
public:
    virtual ~IRegionIconEffectGrade() = default;
    virtual void SetEffectGrade(std::int32_t effectGrade) = 0;
};

// The badge dot's look and state as the card drives it (the badge widget reads them).
enum class BadgeViewType { New = 0, Alert = 1 };
struct BadgeDotState {
    bool manual = false;
    bool on = false;
    BadgeViewType viewType = BadgeViewType::Alert;
};

class UnitCard : public Engine::Selectable,
                 public IWorldConfLockedListener,
                 public IWorldGDUnitListener,
                 public IWorldUnitGearPartGABetterAvailListener,
                 public IWorldUnitGearPartGBBetterAvailListener,
                 public IWorldUnitGearPartGCBetterAvailListener,
                 public IWorldInvenAnyItemCountListener,
                 public IWorldUnitFollowLevelListener,
                 public IWorldUnitUpperPassiveSkillLevelUpAvailListener,
                 public IWorldConfNewAddedListener {
public:
    using Position = Engine::Vector3;

    UnitCard() = default;
    UnitCard(const UnitCard& o);
    ~UnitCard() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitCard>(*this); }

    // Designer values (owners may overwrite the first two).
    Engine::Vector2 Threshold{20, 20};
    float HoldTime = 0.38f;
    Engine::ObjectRef UnitThumbnailRef, UnitCardFrameColorSetterRef, UnitLevelRef, UnitSkinNameTextRef, UnitShortNameTextRef,
        UnitSpecialtyIconRef;
    Engine::ObjectRef RarityBackgroundPanel, RegionIconPanel, SkillIconPanel, FactionIconSlot;
    Engine::ObjectRef PowerPanel, LockPanel, NewPanel, BadgeDot;
    std::vector<Engine::ObjectRef> TranscendStars;

    Engine::UIEvent<UnitCard*> PointerDownEvent;
    Engine::UIEvent<UnitCard*> PointerUpEvent;
    Engine::UIEvent<UnitCard*> ClickEvent;
    Engine::UIEvent<UnitCard*, Position> HoldEvent;
    Engine::UIEvent<UnitCard*, Position> BeginDragEvent;
    Engine::UIEvent<UnitCard*, Position> DragEvent;
    Engine::UIEvent<UnitCard*> EndDragEvent;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetUnitEntity(WorldEntity* unitEntity);
    void SetUnitData(const GameData::JsonObject::Unit* gdUnit);
    WorldEntity* GetUnitEntity() const;
    const GameData::JsonObject::Unit* GetUnitData() const { return _unitData; }
    std::int32_t UnitEid() const { return _unitEid; }
    void CleanUp();

    bool IsActivePowerPanel() const { return _isActivePowerPanel; }
    void SetIsActivePowerPanel(bool value);
    void SetNewMark(bool show);
    void SetEnableBadgeDot(bool value);
    const BadgeDotState& BadgeDotView() const { return badge_; }
    // The slot that holds the card lends it its badge dot (none: the card's own).
    void SetBadgeDotObject(Engine::SceneObject* dot);
    void SetRegionIcon(const GameData::JsonObject::Unit* gdUnit);
    void SetRegionIcon(const std::string& region);
    void SetRegionIconNone();
    void SetRegionIconEffectGrade(std::int32_t effectGrade);
    void SetSkillIcon(const GameData::JsonObject::Unit* gdUnit);
    void SetSkillIconNone();
    void SetRarityBackground(GameEnums::GradeName gradeName);
    void SetUIStatEntity(WorldEntity*) {}

    // What the card created (for owners and tests).
    Engine::SceneObject* RarityBackground() const { return _rarityBackground.get(); }
    Engine::SceneObject* RegionIconObject() const { return _regionIcon.get(); }
    Engine::SceneObject* SkillIconObject() const { return _skillIcon.get(); }
    Engine::SceneObject* FactionIconObject() const;
    std::int32_t RegionEffectGrade() const { return regionEffectGrade_; }

    // The pointer machine's inputs (the selectable's own press handling runs first).
    void OnPointerDown(Engine::PointerEventData& e) override;
    // The application paused or resumed.
    void OnApplicationPause(bool paused);
    bool IsDragging() const { return _isDragging; }
    bool IsPointerHeld() const { return _isSelectedGameObject; }

    void OnWorldConfLocked(WorldEntity* entity, bool value) override;
    void OnWorldGDUnit(WorldEntity* entity, const GameData::JsonObject::Unit* gDUnit) override;
    void OnWorldUnitGearPartGABetterAvail(WorldEntity* entity, bool value) override;
    void OnWorldUnitGearPartGBBetterAvail(WorldEntity* entity, bool value) override;
    void OnWorldUnitGearPartGCBetterAvail(WorldEntity* entity, bool value) override;
    void OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t value) override;
    void OnWorldUnitFollowLevel(WorldEntity* entity, int32_t value) override;
    void OnWorldUnitUpperPassiveSkillLevelUpAvail(WorldEntity* entity, bool value) override;
    void OnWorldConfNewAdded(WorldEntity* entity, bool value) override;

private:
    template <class T>
    T* Part(const Engine::ObjectRef& r) const {
        return gameObject() ? r.ResolveComponent<T>(*gameObject()) : nullptr;
    }
    Engine::SceneObject* Obj(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void AddListeners(WorldEntity& e);
    void RemoveListeners();
    void RefreshFromEntity(WorldEntity& e);
    void UpdateLockPanel();
    void UpdateBadgeDot();
    void UpdateTranscendStars();
    void UpdateFactionIcon(const GameData::JsonObject::Unit* unit);
    void ReturnFactionIcon();
    void Release(const Engine::Vector3& pointer);
    Engine::Vector3 PointerPosition() const;
    bool IsSelectedObject() const;

    const GameData::JsonObject::Unit* _unitData = nullptr;
    std::int32_t _unitEid = -1;
    float _holdTime = 0;
    bool _isSelectedGameObject = false;
    bool _isDragging = false;
    Engine::Vector3 _pointerDownPosition;
    bool _isBadgeDotEnabled = false;
    bool _isActivePowerPanel = true;
    bool worldListening_ = false;  // the inventory listener on the World's listener entity
    WorldEntity* inventoryListenerE_ = nullptr;
    CreatedObject _regionIcon, _skillIcon, _rarityBackground;
    UI::Asset::ObjectFromSPA* _factionIcon = nullptr;
    std::weak_ptr<Engine::SceneObject> factionAlive_;
    Engine::SceneObject* badgeDotObject_ = nullptr;
    std::weak_ptr<Engine::SceneObject> badgeDotAlive_;
    BadgeDotState badge_;
    std::int32_t regionEffectGrade_ = 0;
    bool pausedSeen_ = false;
    bool badgeDirty_ = false;  // an inventory count changed since the last frame
};

class UnitCardSlot;
class IUnitCardSlot {
public:
    virtual ~IUnitCardSlot() = default;
    virtual UnitCard* GetUnitCard() = 0;
    virtual UnitCard* ReplaceUnitCard(UnitCard* card, const std::string& partyID) = 0;
};

class UnitCardSlot : public Engine::Behaviour, public IUnitCardSlot {
public:
    enum class State : std::int32_t { Empty = 0, Void = 1, Using = 2, Locked = 3 };
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitCardSlot>(*this); }

    bool IsInFieldSlot = false;
    std::int32_t Index = 0;
    Engine::ObjectRef Slot, DropHandler, Animator, PlusButton, LevelUpAvailableMark;
    // The lock panel's button: its click shows why the slot is locked (OnClickLock).
    Engine::ObjectRef LockButton;

    UnitCard* GetUnitCard() override;
    UnitCard* ReplaceUnitCard(UnitCard* card, const std::string& partyID) override;
    void SetState(State state);
    State GetState() const { return _state; }
    void OnClickLock();
    void OnClickPlus();
    // Each enabling applies the stored state again (an animator restarts when shown again).
    void OnEnable() override { SetState(_state); }
    // Binds the plus and lock buttons.
    void Start() override;

    static const char* TriggerOf(State state);

private:
    UnitCard* _unitCard = nullptr;
    std::weak_ptr<Engine::SceneObject> cardAlive_;
    State _state = State::Locked;
    bool plusBound_ = false;
    bool lockBound_ = false;
};

// Switches its own object on for an entity and off for none.
class UnitCardSlotObserver : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitCardSlotObserver>(*this); }
    void OnReplaceUnitCardEvent(WorldEntity* worldEntity);
};

// Registers the unit card components with the template registry and declares the contracts
// of the card template.
void RegisterUnitCardTemplateTypes();

}  // namespace UI::UnitCard
