#pragma once
// The unit catalogue of the collection book: the unit view (a virtualised grid with one card per
// unit family, pooled slots, one thumbnail per family moved between cards), the family view
// (name, portrait, synopsis, one card per evolution slot) and the unit detail popup with its
// one-time collection reward ("colbook/takeUnitOpenReward"). A red dot marks a unit obtained
// whose reward was not taken yet, on its tree slot and on its family's card.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/UnitInfoPorts.h"
#include "game/ui/library/CardGridWindow.h"
#include "game/ui/library/CollectBook.h"
#include "game/ui/library/LibraryRules.h"
#include "platform/engine/ObjectRef.h"

namespace GameData::JsonObject {
class UnitTree;
class Unit;
}  // namespace GameData::JsonObject

namespace UI::CollectBook {

// The evolution slots of a family, by index; a slot's key into the family's rows is its name.
enum class EUnitTreeSlotRarityType : std::int32_t {
    NONE = -1, RARITY_0 = 0, RARITY_1, RARITY_2, RARITY_3, RARITY_4_A, RARITY_5_A, RARITY_6_A, RARITY_7_A,
    RARITY_4_B, RARITY_5_B, RARITY_6_B, RARITY_7_B, RARITY_4_C, RARITY_5_C, RARITY_6_C, RARITY_7_C,
};
const char* SlotName(EUnitTreeSlotRarityType slot);

// Whether a unit's reward waits (obtained, not taken); whether a family holds such a unit (the
// first row of the family in table order that does).
bool IsUnitRewardWaiting(const std::string& unitID);
bool IsFamilyRewardWaiting(const std::string& family);

class UICollectBookUnitCard final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "VillageLibrary/UnitCollectBookCard";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookUnitCard>(*this); }
    Engine::ObjectRef m_kThumbnailPanel, m_kButton;

    void Initialize(const GameData::JsonObject::UnitTree* row, std::function<void(UICollectBookUnitCard&)> onClick,
                    std::function<void(Engine::SceneObject&)> returnThumbnail);
    void Reset(const GameData::JsonObject::UnitTree* row, Engine::SceneObject* thumbnail);
    void UpdateThumbnail(Engine::SceneObject* thumbnail);
    void Clear();
    void OnClickUnitCard();
    const GameData::JsonObject::UnitTree* UnitTreeInfo() const { return row_; }

private:
    const GameData::JsonObject::UnitTree* row_ = nullptr;
    std::function<void(UICollectBookUnitCard&)> onClick_;
    std::function<void(Engine::SceneObject&)> returnThumbnail_;
    Engine::SceneObject* thumbnail_ = nullptr;
    bool bound_ = false;
};

class UICollectBookUnitCardSlot final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "VillageLibrary/UnitCollectBookCardSlot";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookUnitCardSlot>(*this); }
    Engine::ObjectRef m_kCardSlotTransform, m_kBadge;

    void SetUnitCard(UICollectBookUnitCard& card);
    UICollectBookUnitCard* GetUnitCard() const { return card_; }
    void SetSlotScale(float value);
    void SetSlotIndex(std::int32_t index) { index_ = index; }
    std::int32_t SlotIndex() const { return index_; }
    // The family's dot: on when a unit of the card's family waits for its reward.
    void SetBadge();
    bool IsBadgeOn() const;

private:
    UICollectBookUnitCard* card_ = nullptr;
    std::int32_t index_ = -1;
};

// The unit view's grid: the component sits on the scrolled content, its slots are its children.
class UICollectBookUnitCardSlotGrid final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookUnitCardSlotGrid>(*this); }
    UICollectBookUnitCardSlotGrid() = default;
    UICollectBookUnitCardSlotGrid(const UICollectBookUnitCardSlotGrid& o);
    static constexpr int kSlotsAhead = 20;

    Engine::ObjectRef Viewport, ScrollRect;
    VillageLibrary::Rules::CellLayout Layout;
    float ItemCardSlotScale = 1.0f;

    void Initialize(std::vector<const GameData::JsonObject::UnitTree*> rows, std::function<void(UICollectBookUnitCard&)> onClick);
    void ShowUnits();
    void UpdateContent();
    void ClearViewingCards();
    void LateUpdate() override;
    const std::vector<UICollectBookUnitCardSlot*>& ViewingSlots() const { return window_.Viewing(); }
    std::size_t PooledCount() const { return pool_.size(); }
    std::size_t MadeSlots() const { return made_; }

private:
    UICollectBookUnitCardSlot* GetCardSlot();
    void ReturnCardSlot(UICollectBookUnitCardSlot& slot);
    void UpdateContentSize();
    void ShowCard(UICollectBookUnitCardSlot& slot, std::int32_t index);

    std::vector<const GameData::JsonObject::UnitTree*> rows_;
    std::vector<Engine::SceneObject*> thumbnails_;
    Engine::SceneObject* thumbnailParent_ = nullptr;
    std::vector<UICollectBookUnitCardSlot*> pool_;
    std::function<void(UICollectBookUnitCard&)> onClick_;
    std::size_t made_ = 0;
    CardGridWindow<UICollectBookUnitCardSlot> window_;
};

class UICollectBookUnit final : public UICollectBook {
public:
    UICollectBookUnit() : UICollectBook(ECollectBookType::UNIT_COLLECT_BOOK) {}
    void Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) override;
    void OpenContent() override;
    void ShowUnitRarityTree();
    void OnClickUnitCard(UICollectBookUnitCard& card);
    UICollectBookUnitCardSlotGrid* Grid() const { return grid_; }

private:
    UICollectBookUnitCardSlotGrid* grid_ = nullptr;
};

// The family view's root: the name text, the scroll view and the slot objects in index order.
class UICollectBookUnitTreeSlotObjects final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookUnitTreeSlotObjects>(*this); }
    Engine::ObjectRef m_kUnitNameText, m_kScrollRect, m_kScrollContentTransform;
    std::vector<Engine::ObjectRef> m_listUnitTreeSlots;
};

class UICollectBookUnitTree final : public UICollectBook {
public:
    static constexpr const char* kDetailPopup = "VillageLibrary/UnitCollectBookCardDetail";
    UICollectBookUnitTree() : UICollectBook(ECollectBookType::UNIT_COLLECT_BOOK_TREE) {}
    void Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) override;
    void OpenContent() override;
    void CloseContent() override;
    void Destroy() override;
    void ShowUnitTree();
    void UpdateBadgeVisible();
    void OnClickUnitTreeCard(const GameData::JsonObject::UnitTree* row);

    struct TreeSlot {
        EUnitTreeSlotRarityType type = EUnitTreeSlotRarityType::NONE;
        Engine::SceneObject* object = nullptr;
        Engine::SceneObject* cardPanel = nullptr;
        Engine::SceneObject* card = nullptr;
        Engine::SceneObject* badge = nullptr;
        const GameData::JsonObject::UnitTree* row = nullptr;
    };
    const std::map<std::int32_t, TreeSlot>& Slots() const { return slots_; }
    const std::string& Family() const { return family_; }

private:
    void ShowCard(TreeSlot& slot, const GameData::JsonObject::UnitTree* row);
    UICollectBookUnitTreeSlotObjects* objects_ = nullptr;
    UICollectBookSynopsis synopsis_;
    Engine::SceneObject* portraitPanel_ = nullptr;
    Engine::SceneObject* portrait_ = nullptr;
    std::map<std::int32_t, TreeSlot> slots_;
    Engine::Vector2 restAnchored_;
    std::string family_;
};

class UICollectBookUnitCardDetailInfoPopup final : public UI::ModalUI {
public:
    static constexpr const char* kOpener = "colbook/takeUnitOpenReward";
    static constexpr const char* kRewardBundle = "COL_BOOK_UNIT_OPEN_REWARD";
    static constexpr const char* kBaseInfoPopup = "Common/Unit/UnitBaseInfo";
    static constexpr const char* kStatDetailPopup = "Common/Unit/UnitDetailStatInfo";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookUnitCardDetailInfoPopup>(*this); }
    UICollectBookUnitCardDetailInfoPopup() = default;
    UICollectBookUnitCardDetailInfoPopup(const UICollectBookUnitCardDetailInfoPopup& o);
    ~UICollectBookUnitCardDetailInfoPopup() override;

    Engine::ObjectRef m_kAcquiredButton, m_kUnacquiredButton, m_kAlreadyAcquiredButton, m_kCardSlotPanel,
        m_kUnitSpecialtyIcon, m_kSpecailtyText, m_kRegionIconPanel, m_kRegionText, m_kActiveSkillIconPanel,
        m_kActiveSkillText, m_kRewardAmount, m_kCloseButton, m_kNameText, m_kToolTipBackground, m_kToolTip,
        m_kStatDetailButton;
    std::vector<Engine::ObjectRef> m_listPassiveSkillIcons, m_listStatRows;

    void Initialize(const GameData::JsonObject::UnitTree* row, std::function<void()> onClosed);
    void UpdateRewardButton();
    void OnClickRewardButton();
    void OnClickCloseButton();
    void OnClickBaseInfoIcon();
    void OnClickStatDetailButton();
    // The passive skill of row `index` in the tooltip box, over its closing background.
    void OnClickPassiveSkillRow(std::size_t index);
    void OpenPassiveSkillTooltip(const std::string& passiveSkillID, Engine::Vector2 pivot, Engine::Vector3 position);
    void OnClickTooltipBackground();
    void OnAndroidBackButton() override { OnClickCloseButton(); }
    const std::string& UnitID() const { return unitID_; }
    Engine::SceneObject* RegionIcon() const { return regionIcon_; }
    Engine::SceneObject* ActiveSkillIcon() const { return activeSkillIcon_; }
    // The stats the rows and the stat detail popup show: the hero's base stats.
    const UI::UnitStatRecord& StatInfo() const { return stats_; }
    // The passive skill ids of the rows shown, in row order.
    const std::vector<std::string>& PassiveSkillIDs() const { return passiveIDs_; }

private:
    void Bind();
    void SetRewardAmount();
    void SetPassiveSkills();
    void SetStats();
    std::string unitID_;
    const GameData::JsonObject::Unit* unit_ = nullptr;
    UI::UnitStatRecord stats_;
    std::vector<std::string> passiveIDs_;
    std::function<void()> onClosed_;
    Engine::SceneObject* card_ = nullptr;
    Engine::SceneObject* regionIcon_ = nullptr;
    Engine::SceneObject* activeSkillIcon_ = nullptr;
    bool bound_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace UI::CollectBook
