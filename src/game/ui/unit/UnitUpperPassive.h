#pragma once
// The upper passive skill of a hero: the icon board of the unit detail screen and the popup in
// which the player unlocks it (free once the hero reaches the unlock level) and raises it level
// by level, each level paying an item and asking a minimum hero rarity. The level the screen
// shows moves only with the server's reply; the popup's events tell the screen it moved.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"

class WorldEntity;
namespace GameData::JsonObject {
class UpperPassiveSkill_V3;
class Unit;
}  // namespace GameData::JsonObject
namespace ZR::Types::Valu {
class ValuObj;
}

namespace UI::Unit {

// These read the game data of the hub `at` was made under.
// The record of an upper passive group's level (none without one).
const GameData::JsonObject::UpperPassiveSkill_V3* UpperPassiveRecord(const Engine::SceneObject* at,
                                                                     const std::string& unitID, std::int32_t level);
// The lowest level row's rarity: a hero below it has no upper passive skill; -1 without rows.
std::int32_t UpperPassiveLowestRarity(const Engine::SceneObject* at);

// The small board of the unit detail screen: the skill's icon, its level, the lock and the
// unlockable covers; its button opens the popup (the screen listens).
class UnitDetailInfoUpperPassiveSkillIconPanel : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override;
    Engine::ObjectRef SkillIconPanel, SkillLevelPanel, SkillLevelText, LockPanel, UnlockablePanel, BadgeDot;

    // The icon of the level-1 record below level 2, else that of the level; the level text
    // empty below 1.
    void Init(const std::string& unitID, std::int32_t level);
    void SetLocked();
    void SetUnlockable();
    void SetUnlocked();
    void CleanUp();
    void UnsetSkillIcon();
    std::int32_t Level() const { return _level; }
    Engine::SceneObject* SkillIcon() const { return _skillIcon.lock().get(); }

private:
    void Panels(bool lock, bool unlockable, bool level);
    std::weak_ptr<Engine::SceneObject> _skillIcon;
    std::string _unitID;
    std::int32_t _level = 0;
};

// One level's description in the popup: icon, level and the effects' full texts, one a line.
class UpperPassiveSkillDescPanel : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override;
    Engine::ObjectRef SkillLevelText, SkillDescText, SkillIconSlot;
    void Init(const std::string& unitID, std::int32_t level);
    void UnsetSkillIcon();
    std::int32_t Level() const { return _level; }

private:
    std::weak_ptr<Engine::SceneObject> _skillIcon;
    std::string _unitID;
    std::int32_t _level = 0;
};

class UnitUpperPassiveSkillInfo : public UI::ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override;
    Engine::ObjectRef TitleText, SkillDescPanel, NextSkillDescPointerPanel, NextSkillDescPanel, UnlockLevelTextPanel, UnlockLevelText;
    Engine::ObjectRef UnlockButton, LevelUpButton, MaxLevelTextPanel, CostBoard, RequireGradeText, CloseButton;
    Engine::ObjectRef UpperPassiveSkillLevelUpEffectAnimator, UpperPassiveSkillUnlockedEffectAnimator;
    Engine::Color UnlockLevelTextColor{1, 1, 1, 1}, NotEnoughUnlockLevelTextColor{1, 0.3f, 0.3f, 1};
    // Raised after an unlock or a level-up reply was applied, with the record of the level reached.
    Engine::UIEvent<const GameData::JsonObject::UpperPassiveSkill_V3*> UpperPassiveSkillUnlockedEvent, UpperPassiveSkillLevelUpEvent;

    void Awake() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void Init(std::int32_t unitEid);
    void UpdateAllComponent();
    std::int32_t GetSkillLevel() const;
    bool IsUnlockable() const;
    bool IsMaxLevel() const;
    std::int64_t GetReqLevelUpCostCount() const;
    std::int32_t GetReqUnitRarity() const;
    void OnClickUnlockButton();
    void OnClickLevelUpButton();
    std::int32_t GetUnitEid() const { return _unitEid; }
    // The modal's own handlers of its two events: the effect's "Play", then a refresh.
    void OnUpperPassiveSkillUnlockedEvent();
    void OnUpperPassiveSkillLevelUpEvent();

private:
    WorldEntity* Unit() const;
    const GameData::JsonObject::Unit* Record() const;
    std::string GroupID() const;
    std::int32_t HeroLevel() const;
    void RequestLevelUp(std::function<void()> callback);
    void Wire();
    std::int32_t _unitEid = -1;
    bool wired_ = false;
};

}  // namespace UI::Unit
