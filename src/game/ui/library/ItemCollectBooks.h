#pragma once
// The gear, relic and monster catalogues of the collection book. Each lists game-data records on
// a virtualised card grid (pooled slots, one card per record in view, made by the valuable card
// factory) and opens a detail popup for a pressed card: the gear's stats at a chosen upgrade,
// the relic's set with its effects and members, the monster card's abilities. Nothing here calls
// the server or changes the account.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/types/Valu.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/cards/ItemCardSlots.h"
#include "game/ui/cards/MonsterCardDetail.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/library/CardGridWindow.h"
#include "game/ui/library/CollectBook.h"
#include "game/ui/library/LibraryRules.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"

namespace GameData::JsonObject {
class Gear;
class Relic;
class RelicSet;
class Item;
}  // namespace GameData::JsonObject

namespace UI::Museum {

// One cell of a relic card grid: the relic card it holds, a new-tag that follows the new-item
// mark of the card's relic entity, a selection mark and a lock mark. The collection book's relic
// grid pools these slots; its cards show game-data relics, which have no entity, so there the
// tag and the marks keep the template's state.
class RelicCardSlot final : public Engine::Behaviour, public IWorldConfNewAddedListener {
public:
    RelicCardSlot() = default;
    RelicCardSlot(const RelicCardSlot& o);
    ~RelicCardSlot() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RelicCardSlot>(*this); }

    Engine::ObjectRef RectTransform, SelectedMarkPanel, LockPanel, NewTag;

    // Holds the card under the slot's rectangle (local placement) as its first child; unless
    // `bOffAddedListener`, follows the new-item mark of the card's relic entity; then the tag.
    void SetRelicCard(UI::RelicCard* card, bool bOffAddedListener);
    UI::RelicCard* GetRelicCard() const { return _relicCard; }
    // Stops following the mark and drops the card.
    void UnsetRelicCard();
    // With the card's relic entity the tag shows exactly when its new-item mark is set; without
    // one the tag is left as it is.
    void UpdateNewTag();
    void SetActiveSelectMarkPanel(bool value) const;
    void SetActiveLockPanel(bool value) const;
    void SetSlotScale(float value);
    void SetLocalPosition(Engine::Vector3 vecLocalPosition);
    std::int32_t SlotIndex() const { return m_nSlotIndex; }
    void SetSlotIndex(std::int32_t nIndex) { m_nSlotIndex = nIndex; }
    void OnWorldConfNewAdded(WorldEntity* entity, bool value) override;
    void CleanUp() {}

private:
    Engine::SceneObject* Rect() const;

    UI::RelicCard* _relicCard = nullptr;
    std::int32_t m_nSlotIndex = 0;
    // The entity whose mark the slot follows (-1: none): the listener comes off the entity it
    // went on, found through the slot's own hub, even after the card has gone.
    std::int32_t listenedEid_ = -1;
};

}  // namespace UI::Museum

namespace UI::CollectBook {

enum class ECollectBookGearToggleType : std::int32_t { WEAPON = 0, ARMOR = 1, ACCESSORIES = 2 };
enum class ECollectBookMonsterToggleType : std::int32_t { NONE = 0, COMMON = 1, BOSS = 2 };

// The screen objects the values name ("" for NONE).
const char* ObjectName(ECollectBookGearEntryType type);
const char* ObjectName(ECollectBookGearToggleType type);
const char* ObjectName(ECollectBookMonsterToggleType type);

namespace ItemRules {
// DEFENSE TNK, OFFENSE FLEX, SUPPORT SPT; none for any other entry.
std::optional<GameEnums::Specialty> SpecialtyFor(ECollectBookGearEntryType entry);
GameEnums::GearPart PartFor(ECollectBookGearToggleType tab);
// The part of a gear id before its first "_L" (the whole id without one).
std::string SameGradeBase(const std::string& gearID);
// A stat value inside its value format: the value rounded to at most one decimal, no trailing zero.
std::string StatValueText(const std::string& format, float value);
// The grade icon's name under "Common/MonsterCardIcon/EquipmentGradeIcon/" (grades 0 to 4); none otherwise.
std::optional<std::string> GradeIconName(std::int32_t grade);
}  // namespace ItemRules

// One slot of a catalogue grid: the slot's card, made with it once, lies under its card panel.
class UICollectBookItemCardSlot final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "VillageLibrary/CollectBookItemCardSlot";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookItemCardSlot>(*this); }
    Engine::ObjectRef m_kCardPanel, m_kButton;

    std::int32_t SlotIndex() const { return index_; }
    void SetSlotIndex(std::int32_t i) { index_ = i; }
    Engine::SceneObject* Card() const { return card_; }
    void SetCard(Engine::SceneObject* card) { card_ = card; }

private:
    std::int32_t index_ = -1;
    Engine::SceneObject* card_ = nullptr;
};

// A catalogue's grid: it sits on the scrolled content; only the slots of the cells in view are
// shown, each with its card. Slots leaving the view go back to the pool with their cards, and the
// pictures the cards showed go back to the grid, which lends them to the next card showing the
// same entry: scrolling makes no objects once the pool covers a screenful.
class UICollectBookItemCardSlotGrid : public Engine::Behaviour {
public:
    UICollectBookItemCardSlotGrid() = default;
    UICollectBookItemCardSlotGrid(const UICollectBookItemCardSlotGrid& o);
    Engine::ObjectRef Viewport, ScrollRect;
    VillageLibrary::Rules::CellLayout Layout;
    float ItemCardSlotScale = 1.0f;

    void UpdateContent();
    void ClearViewingCards();
    void LateUpdate() override;
    std::size_t Count() const { return static_cast<std::size_t>(count_); }
    const std::vector<UICollectBookItemCardSlot*>& ViewingSlots() const { return window_.Viewing(); }
    std::size_t PooledCount() const { return pool_.size(); }
    std::size_t MadeSlots() const { return made_; }

protected:
    // Makes `count` slots with their cards and puts them in the pool.
    void FillPool(int count);
    // Shows `count` entries from the top: the content back at its origin, every shown slot given
    // back, the content sized, the cells in view filled.
    void ShowFromTop(std::int32_t count);
    // A new object below the scroll view (the grid's own parent without one), where the grid's
    // idle pictures of one kind wait.
    Engine::SceneObject& MakeWaitingParent(const std::string& name);
    // The template of the grid's slots.
    virtual const char* SlotTemplate() const { return UICollectBookItemCardSlot::kTemplate; }
    // A new slot has been given its card.
    virtual void SlotMade(UICollectBookItemCardSlot& slot) { (void)slot; }
    // Moves a slot, anchored at the content's top edge, to its cell (by its anchored position).
    virtual void MoveSlot(UICollectBookItemCardSlot& slot, Engine::Vector2 cell);
    // The card a new slot holds, made under its card panel; none: no slot.
    virtual Engine::SceneObject* CreateCard(Engine::SceneObject& panel) = 0;
    // Entry `index` on the slot's card, with the pictures lent for it.
    virtual void ResetCard(UICollectBookItemCardSlot& slot, std::int32_t index) = 0;
    // The card of a slot going back to the pool hands back what it was lent.
    virtual void ClearCard(UICollectBookItemCardSlot& slot) = 0;

private:
    UICollectBookItemCardSlot* GetCardSlot();
    void ReturnCardSlot(UICollectBookItemCardSlot& slot);

    std::int32_t count_ = 0;
    std::vector<UICollectBookItemCardSlot*> pool_;
    std::size_t made_ = 0;
    CardGridWindow<UICollectBookItemCardSlot> window_;
};

// The objects of a gear card that belong to the gear grid and move from card to card: the
// gear's thumbnail and the specialty icon, grade icon and frame from the grid's icon pools.
struct GearCardReuseElement {
    Engine::SceneObject* thumbnail = nullptr;
    Engine::SceneObject* specialtyIcon = nullptr;
    Engine::SceneObject* gradeIcon = nullptr;
    Engine::SceneObject* frame = nullptr;
    bool Empty() const { return !thumbnail && !specialtyIcon && !gradeIcon && !frame; }
    void Clear() { *this = {}; }
};

// The collection book's gear card: a gear card with no owned gear whose thumbnail and icons are
// lent by the grid (or, in the detail popup, made by the card as any gear card makes them). It
// takes the place of the template's own gear card on the card's object.
class UICollectBookGearCard final : public UI::GearCard {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookGearCard>(*this); }

    // Adds the card to the object of a template's gear card, whose parts it takes over (that card
    // is switched off); none when the object holds no gear card.
    static UICollectBookGearCard* ReplaceGearCard(Engine::SceneObject& cardObject, const UI::GearCard*& source);
    void Initialize(const UI::GearCard& source, const GameData::JsonObject::Gear* gear,
                    std::function<void(UICollectBookGearCard&)> onClick,
                    std::function<void(GearCardReuseElement&)> returnReuse);
    void InitializeByDetailInfoPopup(const UI::GearCard& source, const GameData::JsonObject::Gear& gear);
    void Reset(const GameData::JsonObject::Gear& gear, GearCardReuseElement& reuse);
    void ReturnReuseCardElementObject();
    void UpdateReuseObjest(GearCardReuseElement& reuse);
    static void ResetChangeGameObject(Engine::SceneObject& object, Engine::SceneObject& parent);
    void CopyGearCardUIComponent(const UI::GearCard& source);
    const GearCardReuseElement& Held() const { return held_; }

private:
    void HideOwnedParts();
    GearCardReuseElement held_;
    std::function<void(GearCardReuseElement&)> returnReuse_;
};

class UICollectBookGearCardSlotGrid final : public UICollectBookItemCardSlotGrid {
public:
    static constexpr int kSlotsAhead = 16;
    static constexpr const char* kCardTemplate = "Common/Valu/GearCard";
    // The slot carries the gear card slot beside the grid's own slot.
    static constexpr const char* kSlotTemplate = "VillageLibrary/CollectBookGearCardSlot";
    UICollectBookGearCardSlotGrid() = default;
    UICollectBookGearCardSlotGrid(const UICollectBookGearCardSlotGrid& o) : UICollectBookItemCardSlotGrid(o) {}
    ~UICollectBookGearCardSlotGrid() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookGearCardSlotGrid>(*this); }

    void Initialize(const GameData::JsonObject::Gear* defaultGear, std::function<void(UICollectBookGearCard&)> onClick);
    // The gear of one specialty and part, from the top; that pair's thumbnails are made on its
    // first show and lent again by index on later ones.
    void ShowGearCards(std::vector<const GameData::JsonObject::Gear*> gears, GameEnums::Specialty specialty,
                       GameEnums::GearPart part);
    // A card's lent objects back to their parents (and the icons to their pools).
    void ReturnReuseGearCardElementObject(GearCardReuseElement& element);
    // The thumbnails made so far, over every specialty and part.
    std::size_t ThumbnailCount() const;

protected:
    Engine::SceneObject* CreateCard(Engine::SceneObject& panel) override;
    void ResetCard(UICollectBookItemCardSlot& slot, std::int32_t index) override;
    void ClearCard(UICollectBookItemCardSlot& slot) override;
    const char* SlotTemplate() const override { return kSlotTemplate; }
    // The gear card slot holds the card at the grid's slot scale.
    void SlotMade(UICollectBookItemCardSlot& slot) override;
    // The gear card slot moves itself to its cell.
    void MoveSlot(UICollectBookItemCardSlot& slot, Engine::Vector2 cell) override;

private:
    using Pools = std::map<int, std::unique_ptr<UI::Asset::UIGameObjectPool>>;
    Engine::SceneObject* TakeIcon(Pools& pools, int key);
    void MakePools(Pools& pools, const std::string& folder, const std::vector<std::string>& names, int ahead,
                   Engine::SceneObject& parent);

    const GameData::JsonObject::Gear* default_ = nullptr;
    std::function<void(UICollectBookGearCard&)> onClick_;
    std::vector<const GameData::JsonObject::Gear*> m_listGearPartInfos;
    std::map<int, std::map<int, std::vector<Engine::SceneObject*>>> m_dicGearThumbnails;
    std::vector<Engine::SceneObject*>* m_listCurrentPartThumbanails = nullptr;
    Engine::SceneObject* m_kGearCardThumnailParent = nullptr;
    Engine::SceneObject* m_kGearCardFrameParent = nullptr;
    Engine::SceneObject* m_kGearCardSpecialityIconParent = nullptr;
    Engine::SceneObject* m_kGearCardGradeIconParent = nullptr;
    Pools m_dicSpecialtyIconPools, m_dicGradeIconPools, m_dicCardFramePools;
    // The pool each lent icon came from.
    std::map<const Engine::SceneObject*, UI::Asset::UIGameObjectPool*> poolOf_;
};

class UICollectBookRelicCardSlotGrid final : public UICollectBookItemCardSlotGrid {
public:
    static constexpr int kSlotsAhead = 20;
    static constexpr const char* kCardTemplate = "Common/Valu/RelicCard";
    // The slot carries the relic card slot beside the grid's own slot.
    static constexpr const char* kSlotTemplate = "VillageLibrary/CollectBookRelicCardSlot";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookRelicCardSlotGrid>(*this); }

    // One thumbnail per relic, made here; the first relic is the pooled cards' default.
    void Initialize(std::vector<const GameData::JsonObject::Relic*> relics,
                    std::function<void(UI::RelicCard&)> onClick);
    void ShowRelicCards();
    void ReturnThumbnailObject(Engine::SceneObject* thumbnail);
    std::size_t ThumbnailCount() const { return m_listThumnailObjects.size(); }

protected:
    Engine::SceneObject* CreateCard(Engine::SceneObject& panel) override;
    void ResetCard(UICollectBookItemCardSlot& slot, std::int32_t index) override;
    void ClearCard(UICollectBookItemCardSlot& slot) override;
    const char* SlotTemplate() const override { return kSlotTemplate; }
    // The relic card slot holds the card, without following a new-item mark, at the grid's
    // slot scale.
    void SlotMade(UICollectBookItemCardSlot& slot) override;
    // The relic card slot moves itself to its cell.
    void MoveSlot(UICollectBookItemCardSlot& slot, Engine::Vector2 cell) override;

private:
    std::vector<const GameData::JsonObject::Relic*> m_listRelicInfos;
    std::vector<Engine::SceneObject*> m_listThumnailObjects;
    Engine::SceneObject* m_kRelicCardThumnailParent = nullptr;
    std::function<void(UI::RelicCard&)> onClick_;
};

class UICollectBookMonsterCardSlotGrid final : public UICollectBookItemCardSlotGrid {
public:
    static constexpr int kSlotsAhead = 16;
    static constexpr const char* kCardTemplate = "Common/Valu/MonsterCard";
    // The slot carries the monster card slot beside the grid's own slot.
    static constexpr const char* kSlotTemplate = "VillageLibrary/CollectBookMonsterCardSlot";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookMonsterCardSlotGrid>(*this); }

    // A portrait per item of every list, made here, kept by item id; the first common item is
    // the pooled cards' default.
    void Initialize(std::map<ECollectBookMonsterToggleType, std::vector<std::string>> lists,
                    std::function<void(UI::MonsterCard&)> onClick);
    void ShowItemCards(ECollectBookMonsterToggleType type);
    void ReturnThumbnailObject(Engine::SceneObject* thumbnail);
    std::size_t ThumbnailCount() const { return m_dicThumbnailObjects.size(); }

protected:
    Engine::SceneObject* CreateCard(Engine::SceneObject& panel) override;
    void ResetCard(UICollectBookItemCardSlot& slot, std::int32_t index) override;
    void ClearCard(UICollectBookItemCardSlot& slot) override;
    const char* SlotTemplate() const override { return kSlotTemplate; }
    // The monster card slot takes a cell's size and the grid's slot scale, then holds the card.
    void SlotMade(UICollectBookItemCardSlot& slot) override;
    // The monster card slot moves itself to its cell.
    void MoveSlot(UICollectBookItemCardSlot& slot, Engine::Vector2 cell) override;

private:
    std::map<ECollectBookMonsterToggleType, std::vector<std::string>> m_dicItemCardInfos;
    ECollectBookMonsterToggleType m_eToggleType = ECollectBookMonsterToggleType::NONE;
    std::map<std::string, Engine::SceneObject*> m_dicThumbnailObjects;
    Engine::SceneObject* m_kMonsterCardThumbnailParent = nullptr;
    std::string default_;
    std::function<void(UI::MonsterCard&)> onClick_;
};

// The gear entry: one button per specialty.
class UICollectBookGearEntry final : public UICollectBook {
public:
    UICollectBookGearEntry() : UICollectBook(ECollectBookType::GEAR_COLLECT_ENTRY) {}
    void Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) override;
    void ShowGearCollectBook(ECollectBookGearEntryType entry);
    void Destroy() override;

private:
    std::vector<std::pair<Engine::Button*, std::uint64_t>> listeners_;
};

class UICollectBookGear final : public UICollectBook {
public:
    static constexpr const char* PATH_GEAR_CARD_DETAIL_INFO_POPUP = "VillageLibrary/EquipmentCollectBookCardDetail";
    using GearList = std::vector<const GameData::JsonObject::Gear*>;
    UICollectBookGear() : UICollectBook(ECollectBookType::GEAR_COLLECT_BOOK) {}
    void Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) override;
    void OpenContent() override;
    void CloseContent() override;
    void Destroy() override;
    void ShowGearCards(ECollectBookGearToggleType tab);
    void OnClickToggle(ECollectBookGearToggleType tab);
    void OnClickGearCard(UICollectBookGearCard& card);
    GearList FindSameGradeByGearID(const GameData::JsonObject::Gear& gear) const;
    ECollectBookGearEntryType EntryType() const { return m_eEntryType; }
    const GearList& Shown() const { return shown_; }
    UICollectBookGearCardSlotGrid* Grid() const { return grid_; }

private:
    const GearList& ListOf(const std::map<int, std::map<int, GearList>>& map, GameEnums::Specialty s, GameEnums::GearPart p) const;
    std::map<int, std::map<int, GearList>> m_dicAllGearInfos, m_dicLv1GearInfos;
    std::map<ECollectBookGearToggleType, Engine::Toggle*> m_dicToggles;
    std::vector<std::uint64_t> toggleListeners_;
    ECollectBookGearEntryType m_eEntryType = ECollectBookGearEntryType::NONE;
    UICollectBookGearCardSlotGrid* grid_ = nullptr;
    GearList shown_;
};

class UICollectBookRelic final : public UICollectBook {
public:
    static constexpr const char* PATH_RELIC_CARD_DETAIL_INFO_POPUP = "VillageLibrary/RelicCollectBookCardDetail";
    UICollectBookRelic() : UICollectBook(ECollectBookType::RELIC_COLLECT_BOOK) {}
    void Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) override;
    void OpenContent() override;
    void ShowRelicCards();
    void OnClickItemCard(UI::RelicCard& card);
    void Destroy() override;
    UICollectBookRelicCardSlotGrid* Grid() const { return grid_; }

private:
    std::vector<const GameData::JsonObject::Relic*> m_listRelicInfos;
    std::map<std::string, const GameData::JsonObject::RelicSet*> m_dicRelicSetInfos;
    UICollectBookRelicCardSlotGrid* grid_ = nullptr;
};

class UICollectBookMonster final : public UICollectBook {
public:
    static constexpr const char* PATH_MONSTER_CARD_DETAIL_INFO_POPUP = "VillageLibrary/MonsterCollectBookCardDetail";
    static constexpr ECollectBookMonsterToggleType DEFAULT_TOGGLE_TYPE = ECollectBookMonsterToggleType::COMMON;
    UICollectBookMonster() : UICollectBook(ECollectBookType::MONSTER_COLLECT_BOOK) {}
    void Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) override;
    void OpenContent() override;
    void CloseContent() override;
    void Destroy() override;
    void ShowMonsterCards(ECollectBookMonsterToggleType tab);
    void OnClickItemCard(UI::MonsterCard& card);
    const std::vector<std::string>& Shown() const { return shown_; }
    UICollectBookMonsterCardSlotGrid* Grid() const { return grid_; }

private:
    std::map<ECollectBookMonsterToggleType, std::vector<std::string>> items_;
    std::map<ECollectBookMonsterToggleType, Engine::Toggle*> m_dicToggles;
    std::vector<std::uint64_t> toggleListeners_;
    UICollectBookMonsterCardSlotGrid* grid_ = nullptr;
    std::vector<std::string> shown_;
};

// The gear's detail: its card, grade, specialty and part icons and its stats at the chosen
// upgrade (the level stepper runs over the same-grade list, 1 to 1).
class UICollectBookGearDetailInfoPopup final : public UI::ModalUI {
public:
    static constexpr std::int32_t MIN_GEAR_UPGRADE_VALUE = 0;
    static constexpr std::int32_t MAX_GEAR_UPGRADE_VALUE = 10;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookGearDetailInfoPopup>(*this); }
    UICollectBookGearDetailInfoPopup() = default;
    UICollectBookGearDetailInfoPopup(const UICollectBookGearDetailInfoPopup& o);
    ~UICollectBookGearDetailInfoPopup() override;

    Engine::ObjectRef m_kGearCardObject, m_kGradeIconPanel, m_kSpecialtyIconPanel, m_kGearPartIconPanel, m_kBasicStatTitleText,
        m_kBasicStatValueText, m_kEmptyBasicStatPanel, m_kLevelOverViewControl, m_kUpgradeOverViewControl, m_kCloseButton;
    // Each row: "StatTypeText" and "StatValueText" below the row's panel.
    std::vector<Engine::ObjectRef> m_listStatRows;

    void Initialize(const GameData::JsonObject::Gear& gear, std::vector<const GameData::JsonObject::Gear*> sameGrade);
    void UpdateOverviewInfo();
    void OnAndroidBackButton() override { CloseModal(); }
    UIOverViewControl& UpgradeControl() { return upgrade_; }
    UIOverViewControl& LevelControl() { return level_; }

private:
    void UpdateStats(const GameData::JsonObject::Gear& gear, std::int32_t upgrade);
    const GameData::JsonObject::Gear* gear_ = nullptr;
    std::vector<const GameData::JsonObject::Gear*> sameGrade_;
    UIOverViewControl level_, upgrade_;
    bool bound_ = false;
};

// The relic's detail: its card, its set's icon, name, effects and member relics.
class UICollectBookRelicDetailInfoPopup final : public UI::ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookRelicDetailInfoPopup>(*this); }
    Engine::ObjectRef m_kRelicCard, m_kSetIconPanel, m_kRelicSetText, m_kSetText, m_kSetEffectListLocalizedText, m_kAbilityRowRootTransform,
        m_kCloseButton;

    // The alpha of every second ability row's board.
    static constexpr float kAlternateRowAlpha = 0.5f;
    void Initialize(const GameData::JsonObject::Relic& relic, const GameData::JsonObject::RelicSet* set);
    // One ability row per text id, stacked from the top; the root takes the rows' total height.
    void UpdatePossibleAttachAbilityListText(const std::vector<std::string>& textIDs);
    void OnAndroidBackButton() override { CloseModal(); }

private:
    bool bound_ = false;
};

// The monster card's detail, as the alchemist's, with the common type icon and its text.
class UICollectBookMonsterCardDetailPopup final : public UI::MonsterCardDetailInfo {
public:
    static constexpr const char* MONSTER_TYPE_BOSS = "boss";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookMonsterCardDetailPopup>(*this); }
    Engine::ObjectRef m_kBossMonsterIcon, m_kCommonMonsterIcon, m_kIconText;
    void Init(const std::string& itemID) override;
};

}  // namespace UI::CollectBook
