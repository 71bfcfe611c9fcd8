#pragma once
// Value cards: the large framed pictures of one valuable. A card shows either a live World
// entity (a gear, a relic, an inventory stack), following it through World listeners until
// CleanUp, or a bare valuable / game-data record that never changes. Every card derives from
// ValuCard, which creates its decorations from templates by asset path; a card's clicks are
// raised through its own click event, which carries the card.
//
// Panels and parts are object references relative to the card's object (as templates write
// them); the objects a card creates under its panels are kept by weak handles.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace ZR::Types::Valu {
class ValuObj;
}
namespace GameData::JsonObject {
class Gear;
class Relic;
class Item;
}  // namespace GameData::JsonObject
namespace Engine {
class ParamAnimator;
}

namespace UI {

// An object a card created (none, or destroyed elsewhere: both read as empty).
class CreatedObject {
public:
    Engine::SceneObject* get() const { return weak_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    void Set(Engine::SceneObject* o) {
        ptr_ = o;
        weak_ = o ? o->Weak() : std::weak_ptr<Engine::SceneObject>();
    }
    void Reset() { Set(nullptr); }

private:
    Engine::SceneObject* ptr_ = nullptr;
    std::weak_ptr<Engine::SceneObject> weak_;
};

class ValuCard : public Engine::Behaviour {
public:
    ValuCard() = default;
    // A copy binds its own button when it awakes.
    ValuCard(const ValuCard& o) : Engine::Behaviour(o), cardAnimator(o.cardAnimator) {}
    // The card's animator (relative path; none: no drop animation).
    Engine::ObjectRef cardAnimator;

    // Sets the animator trigger "drop".
    void ShowDropEffect();
    // A template by its path within its type (the asset service's one-argument lookup), or an
    // interface template by sub path, created under the panel with its local placement; a
    // missing template leaves `go` unchanged. A created object replaces nothing by itself.
    static void InstantiateGameObject(Engine::SceneObject* panel, CreatedObject& go, const std::string& prefabPath);
    static void InstantiateUIGameObject(Engine::SceneObject* panel, CreatedObject& go, const std::string& prefabPath);
    // The same from a named bundle ("ui_image", "images").
    static void InstantiateBundleObject(Engine::SceneObject* panel, CreatedObject& go, const std::string& bundle,
                                        const std::string& subPath);
    static void DestroyGameObject(CreatedObject& go);
    // Takes the card's handler off the button it bound, so that the card can go while its
    // object stays (a card replaced by another component on the same object).
    void UnbindButton();

protected:
    Engine::SceneObject* Ref(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    template <class T>
    T* RefC(const Engine::ObjectRef& r) const {
        return gameObject() ? r.ResolveComponent<T>(*gameObject()) : nullptr;
    }
    void SetText(const Engine::ObjectRef& r, const std::string& text) const;
    void ShowObject(const Engine::ObjectRef& r, bool show) const;
    // Binds the card's button (when the template has one) to OnClickButton, once.
    void BindButton(const Engine::ObjectRef& button);
    virtual void OnClickButton() {}

private:
    bool buttonBound_ = false;
    Engine::Button* boundButton_ = nullptr;
    std::uint64_t buttonListener_ = 0;
};

// The name text of a gear card: the gear's name from the game data's queries (without them, its
// text id through the interface's texts).
class GearNameText : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearNameText>(*this); }
    Engine::ObjectRef NameText;  // authored
    void Init(const GameData::JsonObject::Gear& gearData);
};

class GearCard : public ValuCard,
                 public IWorldGearMCItemIDListener,
                 public IWorldConfLockedListener,
                 public IWorldGearAnyUpgradeListener {
public:
    GearCard() = default;
    GearCard(const GearCard& o);
    ~GearCard() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GearCard>(*this); }

    Engine::ObjectRef ThumbnailPanel, GradeIconPanel, FramePanel, SpecialtyIconPanel;
    Engine::ObjectRef NameText, LevelText, UpgradeText, CountText;
    Engine::ObjectRef VoidUpgradeIcon, EnchantIcon, VoidEnchantIcon, LockPanel, Button;
    Engine::UIEvent<GearCard*> ClickEvent;

    void Awake() override;
    void Init(std::int32_t gearEid);
    void Init(const ZR::Types::Valu::ValuObj& valuObj);
    void CleanUp();
    std::int32_t GetGearEid() const { return _gearEid; }
    const GameData::JsonObject::Gear* GearData() const { return _gearData; }
    void OnClickButton() override { ClickEvent.Invoke(this); }

    void OnWorldGearMCItemID(WorldEntity* entity, const std::string& value) override;
    void OnWorldConfLocked(WorldEntity* entity, bool value) override;
    void OnWorldGearAnyUpgrade(WorldEntity* entity, int32_t value) override;

protected:
    WorldEntity* GearEntity() const;
    void UpdateAll(std::int32_t count);
    void UpdateThumbnail();
    void UpdateGradeIcon();
    void UpdateFrame();
    void UpdateLock();
    void UpdateName();
    void UpdateLevel();
    void UpdateUpgrade();
    void UpdateCount(std::int32_t count);
    void UpdateSpecialty();
    void UpdateEnchant();

    std::int32_t _gearEid = -1;
    const GameData::JsonObject::Gear* _gearData = nullptr;
    CreatedObject _thumbnail, _gradeIcon, _frame, _specialtyIcon;
};

class RelicCard : public ValuCard,
                  public IWorldUnitFollowLevelListener,
                  public IWorldRelicMCItemIDListener,
                  public IWorldConfLockedListener {
public:
    RelicCard() = default;
    RelicCard(const RelicCard& o);
    ~RelicCard() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RelicCard>(*this); }

    std::vector<Engine::ObjectRef> AllRelicRestoreLevelStar;
    Engine::ObjectRef RelicIconPanel, RelicSetIconPanel, RelicNameText, EnchantIcon, VoidEnchantIcon, LockPanel, Button;
    Engine::UIEvent<RelicCard*> ClickEvent;
    // Gives a borrowed picture back to its owner.
    std::function<void(Engine::SceneObject*)> m_funcRetrunThumnail;

    void Awake() override;
    void Init(std::int32_t eid);
    void Init(const GameData::JsonObject::Relic& gdRelic);
    void CleanUp();
    std::int32_t GetRelicEid() const { return _relicEid; }
    WorldEntity* GetRelicEntity() const;
    const GameData::JsonObject::Relic* RelicInfo() const { return _gdRelic; }
    void OnClickButton() override { ClickEvent.Invoke(this); }

    // Pictures lent by the collection book.
    void InitializeByCollectBook(const GameData::JsonObject::Relic& kRelicInfo, std::function<void(RelicCard*)> funcOnClick,
                                 std::function<void(Engine::SceneObject*)> funcReturnThumnail);
    void ResetByCollectBook(const GameData::JsonObject::Relic& kRelicInfo, Engine::SceneObject* kThumbnail);
    void InitializeByCollectBookDetailPopup(const GameData::JsonObject::Relic& kRelicInfo, Engine::SceneObject* kThumbnail);
    void Clear();

    void OnWorldUnitFollowLevel(WorldEntity* entity, int32_t value) override;
    void OnWorldRelicMCItemID(WorldEntity* entity, const std::string& value) override;
    void OnWorldConfLocked(WorldEntity* entity, bool value) override;

private:
    void UpdateRelicIcon();
    void UpdateRelicIcon(Engine::SceneObject* lent);
    void UpdateName();
    void UpdateStars();
    void UpdateSetIcon();
    void UpdateEnchant();
    void UpdateLock();

    std::int32_t _relicEid = -1;
    const GameData::JsonObject::Relic* _gdRelic = nullptr;
    CreatedObject _relicIcon, _relicSetIcon;
    bool iconLent_ = false;
};

class RelicPotCard : public ValuCard, public IWorldInvenAnyItemCountListener {
public:
    RelicPotCard() = default;
    RelicPotCard(const RelicPotCard& o);
    ~RelicPotCard() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RelicPotCard>(*this); }

    Engine::ObjectRef RelicSetIconPanel, RelicPotNameText, RelicPotCountText, Button;
    Engine::UIEvent<RelicPotCard*> ClickEvent;

    void Awake() override;
    void Init(const ZR::Types::Valu::ValuObj& valuObj);
    void Init(const std::string& itemID);
    void CleanUp();
    std::string GetItemID() const;
    void OnClickButton() override { ClickEvent.Invoke(this); }
    void OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t value) override;

private:
    void UpdateSetIcon();
    void UpdateCount();
    void RemoveListener();

    const GameData::JsonObject::Item* _gdItem = nullptr;
    std::int32_t _count = 0;
    WorldEntity* _listenerE = nullptr;
    CreatedObject _relicSetIcon;
};

class MonsterCard : public ValuCard, public IWorldInvenAnyItemCountListener {
public:
    MonsterCard() = default;
    MonsterCard(const MonsterCard& o);
    ~MonsterCard() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MonsterCard>(*this); }

    Engine::ObjectRef ThumbnailPanel, TypeIconPanel, CountText, NameText, Button;
    Engine::UIEvent<MonsterCard*> ClickEvent;

    void Awake() override;
    void Init(const std::string& itemID);
    void Init(const std::string& itemID, std::int32_t count);
    void Init(const ZR::Types::Valu::ValuObj& valuObj);
    void CleanUp();
    const std::string& GetMonsterID() const { return _itemID; }
    std::int32_t Count() const { return _count; }
    void OnClickButton() override { ClickEvent.Invoke(this); }
    void OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t value) override;

    // The collection book lends its portrait and shows the monster's type with two icons of its
    // own under the type-icon panel, made once, the common one on and the boss one off.
    static constexpr const char* kBookCommonTypeIcon = "Common/MonsterCardIcon/CommonMonsterIcon";
    static constexpr const char* kBookBossTypeIcon = "Common/MonsterCardIcon/BossMonsterIcon";
    void InitFromCollectBook(const std::string& strItemID, std::function<void(MonsterCard*)> funcOnClickItemCard,
                             std::function<void(Engine::SceneObject*)> funcReturnProtrait);
    void Reset(const std::string& strItemID, Engine::SceneObject* kCreatedThumbnail);
    // Hands the lent portrait back (the card leaves the collection book's view).
    void ClearFromCollectBook();

private:
    void UpdateAll();
    void UpdateName();
    void UpdateCount();
    void RemoveListener();

    std::string _itemID;
    std::int32_t _count = 0;
    WorldEntity* _listenerE = nullptr;
    CreatedObject _thumbnail, _typeIcon;
    // The collection book's type icons: made once, the common one shown.
    CreatedObject bookCommonIcon_, bookBossIcon_;
    std::function<void(Engine::SceneObject*)> returnPortrait_;
    CreatedObject lentPortrait_;
};

class PieceCard : public ValuCard {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PieceCard>(*this); }
    Engine::ObjectRef ThumbnailPanel, NameText, CountText;

    virtual void CleanUp() {}
    virtual void Init(const ZR::Types::Valu::ValuObj&) {}
    virtual void Init(std::int32_t eid) { _eid = eid; }
    std::int32_t GetEid() const { return _eid; }
    void SetCountText(std::int32_t value);

protected:
    // Shared by both pieces: the item, its picture "<folder><key>" from "ui_image", its name.
    void Fill(const GameData::JsonObject::Item& item, std::int32_t count);
    void FillFromEntity(std::int32_t eid);
    void FillFromValu(const ZR::Types::Valu::ValuObj& valuObj);
    virtual std::string PiecePicturePath(const GameData::JsonObject::Item&) const { return {}; }
    std::int32_t _eid = -1;
    CreatedObject _thumbnail;
};

class FamilyPieceCard : public PieceCard {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FamilyPieceCard>(*this); }
    void Init(const ZR::Types::Valu::ValuObj& valuObj) override;
    void Init(std::int32_t eid) override;

protected:
    std::string PiecePicturePath(const GameData::JsonObject::Item& item) const override;
};

class RegionPieceCard : public PieceCard {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RegionPieceCard>(*this); }
    void Init(const ZR::Types::Valu::ValuObj& valuObj) override;
    void Init(std::int32_t eid) override;

protected:
    std::string PiecePicturePath(const GameData::JsonObject::Item& item) const override;
};

// The three simple cards of the card factory.
class CurrencyCard : public ValuCard {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CurrencyCard>(*this); }
    Engine::ObjectRef thumbnailPanel, nameText, amountText;
    void SetValuObj(const ZR::Types::Valu::ValuObj& valuObj);
};

class HeroXPCard : public ValuCard {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<HeroXPCard>(*this); }
    Engine::ObjectRef amountText;
    void SetCard(std::int32_t count);
};

class InventoryCard : public ValuCard {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<InventoryCard>(*this); }
    Engine::ObjectRef thumbnailPanel, nameText, subCatText, amountText;
    void SetValuItem(const ZR::Types::Valu::ValuObj& valuObj);
};

// Registers the card components with the template registry.
void RegisterValuCardTemplateTypes();

}  // namespace UI
