#pragma once
// Small widgets of the unit screens that show one aspect of a hero. The holder-driven ones
// (name, level, rarity, thumbnail and the name-and-skin panel) follow the World entity of a
// WorldEntityHolder on their own object: each replacement of the holder's entity redraws them.
// The others are filled by calls: a row of rarity stars, the held and required crystal with
// its value dot, a bottom icon greyed while its content is locked, the two synergy rows, and
// the relay of the detail screen's tab animations.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contexts/WorldEntity.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace GameData::JsonObject {
class Synergy;
}
namespace UI {
class WorldEntityHolder;
}
namespace UI {
class ValuDot;
}

namespace UI::Unit {

// The base of the holder-driven widgets: subscribes to the holder on its object when it first
// wakes and hands each replacement (with the entity held before) to OnEntityReplace.
class HolderWidget : public Engine::Behaviour {
public:
    HolderWidget() = default;
    HolderWidget(const HolderWidget& o) : Engine::Behaviour(o) {}
    void Awake() override;
    UI::WorldEntityHolder* Holder() const { return _worldEntityHolder; }
    // The holder's entity now, none when it holds none or it is gone.
    WorldEntity* HeldEntity() const;

protected:
    virtual void OnEntityReplace(WorldEntity* previous) = 0;
    UI::WorldEntityHolder* _worldEntityHolder = nullptr;

private:
    bool woken_ = false;
    // Gone with this widget: the holder's listener looks before it calls.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The family name of the held unit, on the descendant "NameText".
class NamePanel : public HolderWidget {
public:
    NamePanel() = default;
    NamePanel(const NamePanel& o) : HolderWidget(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NamePanel>(*this); }
    void Awake() override;

protected:
    void OnEntityReplace(WorldEntity* previous) override;

private:
    Engine::SceneObject* _nameText = nullptr;
};

// "lv." and the held unit's follow level, kept current while the unit is held.
class LevelPanel : public HolderWidget, public IWorldUnitFollowLevelListener {
public:
    LevelPanel() = default;
    LevelPanel(const LevelPanel& o) : HolderWidget(o), IWorldUnitFollowLevelListener(), levelText(o.levelText) {}
    ~LevelPanel() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LevelPanel>(*this); }
    Engine::ObjectRef levelText;
    void OnWorldUnitFollowLevel(WorldEntity* entity, int32_t value) override;

protected:
    void OnEntityReplace(WorldEntity* previous) override;

private:
    void Show(std::int32_t level);
    WorldEntity* listenedOn_ = nullptr;
};

// Reads the held unit's record and shows nothing.
class Rarity : public HolderWidget {
public:
    Rarity() = default;
    Rarity(const Rarity& o) : HolderWidget(o), isAbbreviation(o.isAbbreviation) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Rarity>(*this); }
    bool isAbbreviation = false;

protected:
    void OnEntityReplace(WorldEntity* previous) override;
};

// The held unit's thumbnail template, made under the widget's own object in place of every
// child it had. Without a holder it only shows what SetThumbnail is given.
class Thumbnail : public HolderWidget {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Thumbnail>(*this); }
    void SetThumbnail(const std::string& thumbnailPrefabPath);

protected:
    void OnEntityReplace(WorldEntity* previous) override;
};

// A row of square rarity stars as tall as the panel, made on demand.
class RarityStarPanel : public Engine::Behaviour {
public:
    RarityStarPanel() = default;
    RarityStarPanel(const RarityStarPanel& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RarityStarPanel>(*this); }
    void SetStarCount(std::int32_t count);
    std::size_t StarCount() const;

private:
    std::vector<std::weak_ptr<Engine::SceneObject>> _stars;
};

// The held and the required crystal: the held amount red while short of the requirement, and a
// value dot that lights once the requirement is held.
class CrystalPick : public Engine::Behaviour, public IWorldAnyVaultValueListener {
public:
    CrystalPick() = default;
    CrystalPick(const CrystalPick& o) : Engine::Behaviour(o), IWorldAnyVaultValueListener() {}
    ~CrystalPick() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CrystalPick>(*this); }
    static constexpr Engine::Color kShortColor{1, 0, 0, 1}, kEnoughColor{0, 0, 0, 1};

    void Awake() override;
    void Setup(std::int32_t reqCrystal);
    void SetCurCrystal(std::int64_t count);
    void SetReqCrystal(std::int32_t count);
    UI::ValuDot* ValuDot() const { return _valuDot; }
    void OnWorldAnyVaultValue(WorldEntity* entity, const std::shared_ptr<ZR::Res::VaultCrn>& value) override;

private:
    Engine::Text* _curCrystalText = nullptr;
    Engine::Text* _reqCrystalText = nullptr;
    std::int32_t _reqCrystalCount = 0;
    UI::ValuDot* _valuDot = nullptr;
    WorldEntity* listenedOn_ = nullptr;
};

// A level-up button of its own for one unit: the next level, the crystal and essence one level
// costs, pressable while the crystal, gold and essence are held, hidden at the maximum level. It
// follows the unit's level and the held currencies, and only raises its events: whoever places
// it decides what a press does.
class LevelUpButton : public Engine::Behaviour,
                      public IWorldUnitFollowLevelListener,
                      public IWorldAnyVaultValueListener {
public:
    LevelUpButton() = default;
    LevelUpButton(const LevelUpButton& o)
        : Engine::Behaviour(o), IWorldUnitFollowLevelListener(), IWorldAnyVaultValueListener(), button(o.button), NextLevelText(o.NextLevelText),
          RequireCrystalText(o.RequireCrystalText), RequireEssencePanel(o.RequireEssencePanel), RequireEssenceText(o.RequireEssenceText) {}
    ~LevelUpButton() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LevelUpButton>(*this); }

    Engine::ObjectRef button, NextLevelText, RequireCrystalText, RequireEssencePanel, RequireEssenceText;
    Engine::UIEvent<> ClickEvent, PointerDownEvent, PointerUpEvent;

    void Awake() override;
    void SetUnitEid(std::int32_t unitEid);
    void UnsetUnitEid();
    std::int32_t UnitEid() const { return _unitEid; }
    void UpdateButtonState();
    void OnClickEvent() { ClickEvent.Invoke(); }
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit() { OnPointerUp(); }
    void OnWorldUnitFollowLevel(WorldEntity*, std::int32_t) override { UpdateButtonState(); }
    void OnWorldAnyVaultValue(WorldEntity*, const std::shared_ptr<ZR::Res::VaultCrn>&) override { UpdateButtonState(); }

private:
    std::int32_t _unitEid = -1;
    bool _isPressed = false;
    bool wired_ = false;
    WorldEntity* unitListenedOn_ = nullptr;
    WorldEntity* vaultListenedOn_ = nullptr;
};

// A bottom icon button: pressable with its first label colour while its content is unlocked,
// grey and not pressable otherwise; it looks again on every change of the hero growth level.
class DetailInfoBottomIcon : public Engine::Behaviour, public IWorldHeroGrowthAnyUILevelListener {
public:
    DetailInfoBottomIcon() = default;
    DetailInfoBottomIcon(const DetailInfoBottomIcon& o)
        : Engine::Behaviour(o), IWorldHeroGrowthAnyUILevelListener(), unlockID(o.unlockID), button(o.button), text(o.text) {}
    ~DetailInfoBottomIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DetailInfoBottomIcon>(*this); }
    static constexpr Engine::Color kLockedColor{0.5f, 0.5f, 0.5f, 1};

    std::string unlockID;
    Engine::ObjectRef button, text;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void UpdateIcon();
    void OnWorldHeroGrowthAnyUILevel(WorldEntity* entity, int32_t value) override;

private:
    Engine::Color _oriTextColor{1, 1, 1, 1};
    bool started_ = false;
    WorldEntity* listenedOn_ = nullptr;
};

// A compact synergy row: the synergy's icon and name; its button raises ClickEvent.
class UnitDetailInfoCombinationSynergyRow : public Engine::Behaviour {
public:
    UnitDetailInfoCombinationSynergyRow() = default;
    UnitDetailInfoCombinationSynergyRow(const UnitDetailInfoCombinationSynergyRow& o)
        : Engine::Behaviour(o), SynergyIconPanel(o.SynergyIconPanel), SynergyNameText(o.SynergyNameText), Button(o.Button) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitDetailInfoCombinationSynergyRow>(*this); }

    Engine::ObjectRef SynergyIconPanel, SynergyNameText, Button;
    Engine::UIEvent<UnitDetailInfoCombinationSynergyRow&> ClickEvent;
    const std::string& SynergyID() const { return _synergyID; }
    void SetSynergyID(std::string id) { _synergyID = std::move(id); }

    void Awake() override;
    void Init(const std::string& synergyID);
    void UpdateSynergyIcon();
    void UpdateSynergyNameText();
    void UnsetSynergyIcon();
    void CleanUp();
    void OnClickEvent() { ClickEvent.Invoke(*this); }
    Engine::SceneObject* SynergyIcon() const { return _synergyIcon.lock().get(); }

private:
    std::string _synergyID;
    std::weak_ptr<Engine::SceneObject> _synergyIcon;
    bool wired_ = false;
};

// A full synergy row: icon, name, description and the effect lines. Every icon it makes stays
// with it, shown (one at most) or cached inactive under the row, so each is made once.
class UnitSynergyRow : public Engine::Behaviour {
public:
    UnitSynergyRow() = default;
    UnitSynergyRow(const UnitSynergyRow& o)
        : Engine::Behaviour(o), IconPanel(o.IconPanel), NameText(o.NameText), DescText(o.DescText), DetailDescText(o.DetailDescText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitSynergyRow>(*this); }
    using IconPair = std::pair<std::string, std::weak_ptr<Engine::SceneObject>>;

    Engine::ObjectRef IconPanel, NameText, DescText, DetailDescText;

    // Puts the shown icon back in the cache.
    void Init();
    // Shows a synergy; callers call Init() first.
    void Init(const GameData::JsonObject::Synergy& synergy);
    IconPair GetIcon(const std::string& synergyID);
    void ReturnIcon(IconPair pair);
    const IconPair& ShownIcon() const { return _icon; }
    const std::vector<IconPair>& IconCache() const { return _iconCache; }

private:
    std::vector<IconPair> _iconCache;
    IconPair _icon;
};

// Relays the end of the detail screen's tab animations: the transform clips of the animator it
// names call OnFinishTransformingToHeroAnimation and OnFinishTransformingToEquipmentAnimation
// by their clip events of those names.
class UnitDetailInfoTab : public Engine::Behaviour {
public:
    UnitDetailInfoTab() = default;
    UnitDetailInfoTab(const UnitDetailInfoTab& o) : Engine::Behaviour(o), Animator(o.Animator) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitDetailInfoTab>(*this); }
    // The object of the tab animator (Engine::ControllerAnimator) whose clip events are relayed.
    Engine::ObjectRef Animator;
    Engine::UIEvent<> TransformingToHeroFinishedEvent, TransformingToEquipmentFinishedEvent;
    void Awake() override;
    void Start() override { Awake(); }
    void OnFinishTransformingToHeroAnimation() { TransformingToHeroFinishedEvent.Invoke(); }
    void OnFinishTransformingToEquipmentAnimation() { TransformingToEquipmentFinishedEvent.Invoke(); }

private:
    bool hooked_ = false;
};

// The held unit's family name and skin name on the descendants "NameText" and "SkinText"; an
// emptied holder leaves the last names shown.
class UnitInfoNamePanel : public HolderWidget {
public:
    UnitInfoNamePanel() = default;
    UnitInfoNamePanel(const UnitInfoNamePanel& o) : HolderWidget(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitInfoNamePanel>(*this); }
    void Awake() override;
    void Init(const std::string& nameTextID, const std::string& skinTextID);
    void SetName(const std::string& nameTextID);
    void SetSkinName(const std::string& skinTextID);
    WorldEntity* UnitEntity() const { return _unitEntity; }

protected:
    void OnEntityReplace(WorldEntity* previous) override;

private:
    Engine::SceneObject* _nameText = nullptr;
    Engine::SceneObject* _skinText = nullptr;
    WorldEntity* _unitEntity = nullptr;
};

// The synergy description's value: the count of the synergy's only effect, else 0.
std::int32_t SynergyDescCount(const GameData::JsonObject::Synergy& synergy);
// The effect lines of a synergy: every passive effect's full text of every tier, each followed
// by a line break.
std::string SynergyDetailLines(const GameData::JsonObject::Synergy& synergy);

}  // namespace UI::Unit
