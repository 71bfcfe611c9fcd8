#pragma once
// Small widgets of the unit and gear screens: one rarity or upgrade star (filled, empty or
// hidden), the holder of one World entity that tells the widgets beside it when it is given
// another, the two-image lock toggle, the base of a gold-priced level-up button (pressable only
// while the player holds the cost: equal counts as enough), and the panel that shows the gold
// and region pieces an action needs, a shortfall in orange.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

class WorldEntity;
namespace ZR::Res {
struct VaultCrn;
}

namespace UI {

enum class ERarityStarState : std::int32_t { FILLED = 0, EMPTY = 1, INACTIVE = 2 };

class UIRarityStar : public Engine::Behaviour {
public:
    UIRarityStar() = default;
    UIRarityStar(const UIRarityStar& o) : Engine::Behaviour(o), m_kFilledColor(o.m_kFilledColor), m_kEmptyColor(o.m_kEmptyColor) {}
    ~UIRarityStar() override { m_kRarityImage = nullptr; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIRarityStar>(*this); }

    Engine::Color m_kFilledColor{1, 1, 1, 1};
    Engine::Color m_kEmptyColor{0, 0, 0, 128.0f / 255.0f};

    void Initialize() { m_kRarityImage = gameObject()->GetComponent<Engine::Image>(); }
    void SetState(ERarityStarState eState);
    void SetVisible(bool bIsVisible);
    Engine::Image* RarityImage() const { return m_kRarityImage; }

private:
    Engine::Image* m_kRarityImage = nullptr;
};

class WorldEntityHolder : public Engine::Behaviour {
public:
    // Receives the entity held before.
    using OnEntityReplaceEventHandler = Engine::UIEvent<WorldEntity*>;

    WorldEntityHolder();
    WorldEntityHolder(const WorldEntityHolder& o);
    ~WorldEntityHolder() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WorldEntityHolder>(*this); }

    WorldEntity* Entity = nullptr;
    OnEntityReplaceEventHandler OnEntityReplace;

    virtual void ReplaceEntity(WorldEntity* entity);
    void ClearOnEntitySetEventHandler() { OnEntityReplace.RemoveAllListeners(); }
};

class LockingDevice : public Engine::Behaviour {
public:
    LockingDevice() = default;
    LockingDevice(const LockingDevice& o) : Engine::Behaviour(o), LockImage(o.LockImage), UnlockImage(o.UnlockImage) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LockingDevice>(*this); }

    bool IsLock = false;
    Engine::ObjectRef LockImage;
    Engine::ObjectRef UnlockImage;

    void Lock();
    void Unlock();
};

// The base of a level-up button that costs gold. It follows the player's gold and one unit's
// follow level; the concrete button says what set-up, the two World events and a press do.
class GoldLevelUpButton : public Engine::Behaviour {
public:
    GoldLevelUpButton();
    GoldLevelUpButton(const GoldLevelUpButton& o);
    ~GoldLevelUpButton() override;

    Engine::ObjectRef Button;
    Engine::ObjectRef Cost;
    Engine::ObjectRef LevelUp;
    Engine::Color EnableTextColor{1, 1, 1, 1};
    Engine::Color DisableTextColorA{0.6f, 0.2f, 0.2f, 1};
    Engine::Color DisableTextColorB{0.5f, 0.5f, 0.5f, 1};

    // ----- the concrete button's operations, in slot order -----
    virtual void Initialize() = 0;
    virtual void OnWorldAnyVaultValue(WorldEntity* entity, const ZR::Res::VaultCrn& vaultCrn) = 0;
    virtual void OnWorldUnitFollowLevel(WorldEntity* entity, std::int32_t worldLevel) = 0;
    virtual void OnLevelUpButtonPressed() = 0;

    // Registers for vault changes on the World's vault-currency listener entity.
    void Awake() override;
    void SetEntity(WorldEntity* entity);
    void UnsetEntity() { _targetEntity = nullptr; }
    std::int64_t GetCurrentGold() const;
    void SetCost(std::int32_t cost);
    void UpdateInteractable(bool isInteractable);

    WorldEntity* TargetEntity() const { return _targetEntity; }
    std::int64_t CurrentCost() const { return _cost; }

private:
    struct Listener;
    void Unregister();
    WorldEntity* _targetEntity = nullptr;
    WorldEntity* _currencyListenerE = nullptr;
    std::int64_t _cost = 0;
    std::unique_ptr<Listener> listener_;
    // The units registered for follow levels (entity and its id), so that the registrations go
    // when the button does.
    std::vector<std::pair<WorldEntity*, std::int32_t>> followed_;
};

struct RequireRegionPiecePanel {
    Engine::ObjectRef GameObject;
    GameEnums::Region Region = GameEnums::Region::NULL_VAL;
    Engine::ObjectRef RequireRegionPieceText;
};

class RequireResourcePanel : public Engine::Behaviour {
public:
    RequireResourcePanel() = default;
    RequireResourcePanel(const RequireResourcePanel& o)
        : Engine::Behaviour(o), GoldPanel(o.GoldPanel), RequireGoldText(o.RequireGoldText), RequireRegionPiecePanels(o.RequireRegionPiecePanels) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RequireResourcePanel>(*this); }

    Engine::ObjectRef GoldPanel;
    Engine::ObjectRef RequireGoldText;
    std::vector<RequireRegionPiecePanel> RequireRegionPiecePanels;

    void SetActiveGoldPanel(bool isActive);
    void SetRequireGoldText(std::int32_t requireGold, std::int32_t gold);
    void SetActiveRequireRegionPiecePanel(GameEnums::Region region, bool isActive);
    void SetRequireRegionPieceText(GameEnums::Region region, std::int32_t requireRegionPiece, std::int32_t regionPiece);

private:
    const RequireRegionPiecePanel* LineOf(GameEnums::Region region) const;
};

}  // namespace UI
