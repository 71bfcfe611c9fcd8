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
#include "game/ui/cards/MonsterCardDetail.h"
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

// One slot of a catalogue grid: the card lies under its card panel, the button presses it.
class UICollectBookItemCardSlot final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "VillageLibrary/CollectBookItemCardSlot";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookItemCardSlot>(*this); }
    Engine::ObjectRef m_kCardPanel, m_kButton;

    std::int32_t SlotIndex() const { return index_; }
    void SetSlotIndex(std::int32_t i) { index_ = i; }
    Engine::SceneObject* Card() const { return card_; }
    void SetCard(Engine::SceneObject* card) { card_ = card; }
    void Bind(std::function<void(std::int32_t)> onClick);

private:
    std::int32_t index_ = -1;
    Engine::SceneObject* card_ = nullptr;
    std::function<void(std::int32_t)> onClick_;
    bool bound_ = false;
};

// A catalogue's grid: it sits on the scrolled content; only the slots of the rows in view hold
// cards, the others wait in the pool.
class UICollectBookItemCardSlotGrid : public Engine::Behaviour {
public:
    UICollectBookItemCardSlotGrid() = default;
    UICollectBookItemCardSlotGrid(const UICollectBookItemCardSlotGrid& o);
    Engine::ObjectRef Viewport, ScrollRect;
    VillageLibrary::Rules::CellLayout Layout;

    // Shows the valuables from the top; a pressed card gives its index.
    void Show(std::vector<ZR::Types::Valu::ValuPtr> entries, std::function<void(std::size_t)> onClick);
    void UpdateContent();
    void ClearViewingCards();
    void LateUpdate() override;
    std::size_t Count() const { return entries_.size(); }
    const std::vector<UICollectBookItemCardSlot*>& ViewingSlots() const { return window_.Viewing(); }
    std::size_t PooledCount() const { return pool_.size(); }
    std::size_t MadeSlots() const { return made_; }

private:
    UICollectBookItemCardSlot* GetCardSlot();
    void ReturnCardSlot(UICollectBookItemCardSlot& slot);
    void ShowCard(UICollectBookItemCardSlot& slot, std::int32_t index);

    std::vector<ZR::Types::Valu::ValuPtr> entries_;
    std::function<void(std::size_t)> onClick_;
    std::vector<UICollectBookItemCardSlot*> pool_;
    std::size_t made_ = 0;
    CardGridWindow<UICollectBookItemCardSlot> window_;
};

class UICollectBookGearCardSlotGrid final : public UICollectBookItemCardSlotGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookGearCardSlotGrid>(*this); }
};
class UICollectBookRelicCardSlotGrid final : public UICollectBookItemCardSlotGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookRelicCardSlotGrid>(*this); }
};
class UICollectBookMonsterCardSlotGrid final : public UICollectBookItemCardSlotGrid {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookMonsterCardSlotGrid>(*this); }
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
    void OnClickGearCard(std::size_t index);
    GearList FindSameGradeByGearID(const GameData::JsonObject::Gear& gear) const;
    ECollectBookGearEntryType EntryType() const { return m_eEntryType; }
    const GearList& Shown() const { return shown_; }
    UICollectBookItemCardSlotGrid* Grid() const { return grid_; }

private:
    const GearList& ListOf(const std::map<int, std::map<int, GearList>>& map, GameEnums::Specialty s, GameEnums::GearPart p) const;
    std::map<int, std::map<int, GearList>> m_dicAllGearInfos, m_dicLv1GearInfos;
    std::map<ECollectBookGearToggleType, Engine::Toggle*> m_dicToggles;
    std::vector<std::uint64_t> toggleListeners_;
    ECollectBookGearEntryType m_eEntryType = ECollectBookGearEntryType::NONE;
    UICollectBookItemCardSlotGrid* grid_ = nullptr;
    GearList shown_;
};

class UICollectBookRelic final : public UICollectBook {
public:
    static constexpr const char* PATH_RELIC_CARD_DETAIL_INFO_POPUP = "VillageLibrary/RelicCollectBookCardDetail";
    UICollectBookRelic() : UICollectBook(ECollectBookType::RELIC_COLLECT_BOOK) {}
    void Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) override;
    void OpenContent() override;
    void ShowRelicCards();
    void OnClickItemCard(std::size_t index);
    void Destroy() override;
    UICollectBookItemCardSlotGrid* Grid() const { return grid_; }

private:
    std::vector<const GameData::JsonObject::Relic*> m_listRelicInfos;
    std::map<std::string, const GameData::JsonObject::RelicSet*> m_dicRelicSetInfos;
    UICollectBookItemCardSlotGrid* grid_ = nullptr;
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
    void OnClickItemCard(std::size_t index);
    const std::vector<std::string>& Shown() const { return shown_; }
    UICollectBookItemCardSlotGrid* Grid() const { return grid_; }

private:
    std::map<ECollectBookMonsterToggleType, std::vector<std::string>> items_;
    std::map<ECollectBookMonsterToggleType, Engine::Toggle*> m_dicToggles;
    std::vector<std::uint64_t> toggleListeners_;
    UICollectBookItemCardSlotGrid* grid_ = nullptr;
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

    void Initialize(const GameData::JsonObject::Relic& relic, const GameData::JsonObject::RelicSet* set);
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
