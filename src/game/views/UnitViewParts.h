#pragma once
// The parts a battle unit view finds on its object and drives: the body's bounding box and
// bones, facing, visibility and appearance, the shadow, the body effects, the shield, the
// handlers that follow the entity, and the HP bar taken from the battle's interface pool. Each is
// an interface here; the concrete components derive from Engine::Component and from one of them,
// and the view finds them on its object by interface. A part that is missing is skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "game/views/ViewTypes.h"
#include "platform/engine/SceneObject.h"

class BattleEntity;

namespace GameEnums {
enum class DirX : std::int32_t;
}
namespace ZR::EntityView::BattleView {
enum class BodyEffectClearType : std::int32_t;
}

namespace Views::Battle {

using BodyEffectClearType = ::ZR::EntityView::BattleView::BodyEffectClearType;

// The box "box" of the body.
class IBoundingBoxFollower {
public:
    virtual ~IBoundingBoxFollower() = default;
    virtual void Initialize(const std::string& bodyContName) {}
    virtual bool HasBox() const = 0;
    // Centre and half extents in world space.
    virtual Engine::Vector3 CenterWorld() const = 0;
    virtual Engine::Vector3 ExtentsWorld() const = 0;
    // Centre in the space of an object (the view's parent, the view itself).
    virtual Engine::Vector3 CenterIn(const Engine::SceneObject& space) const = 0;
    // Half extents in the view's own space.
    virtual Engine::Vector3 ExtentsLocal() const = 0;
    // Where the follower itself stands in world space: the body's ground point that the shadow
    // sits under (not the box's centre, which is half a body above it).
    virtual Engine::Vector3 FollowerWorld() const = 0;
};

class IBoneFollower {
public:
    virtual ~IBoneFollower() = default;
    virtual void Initialize() {}
    virtual Engine::Vector3 GetBonePositionInField(const std::string& boneName) const = 0;
    // The bone's position in the space of an object (an effect container).
    virtual Engine::Vector3 GetBonePositionIn(const std::string& boneName, const Engine::SceneObject& space) const = 0;
};

class IFaceDir {
public:
    virtual ~IFaceDir() = default;
    virtual void Initialize(Engine::SceneObject* body, bool skeleton) {}
    virtual void SetFaceDir(GameEnums::DirX dir) = 0;
    virtual GameEnums::DirX FaceDir() const = 0;
};

class IUnitAppearance {
public:
    virtual ~IUnitAppearance() = default;
    virtual void Initialize(const std::string& bodyTemplatePath, const std::string& bodySkinID, const std::string& skinSuffix,
                            const std::vector<std::string>& costumeSkins) = 0;
};

class IShadow {
public:
    virtual ~IShadow() = default;
    virtual void Initialize(IBoundingBoxFollower* box, float altitude) {}
    virtual void SetHidden(bool hidden) = 0;
    virtual void ShowBossMark(bool show) = 0;
    virtual void SetYDiff(float yDiff) = 0;
    // The shadow's sprite colour (its alpha fades on death).
    virtual Color SpriteColor() const = 0;
    virtual void SetSpriteColor(Color color) = 0;
};

// Effects attached to the body.
class IUnitBodyEffects {
public:
    virtual ~IUnitBodyEffects() = default;
    virtual void Initialize() {}
    virtual void PreparePool(const std::string& battleName) {}
    virtual void InitializeBattleView(const std::string& battleName) {}
    virtual void AddEffect(const std::string& effectID, const std::string& templateID, BodyEffectClearType clearType,
                           BattleEntity* owner, float duration, bool startPaused) = 0;
    virtual void ClearEffect(const std::string& effectID) = 0;
    virtual void ClearEffects() = 0;
    // Clears the effects that wait for the end of a stun.
    virtual void OnStunFinished() = 0;
    virtual void Reset() = 0;
};

// The HP bar of a unit.
class IUnitHpBar {
public:
    virtual ~IUnitHpBar() = default;
    virtual void Initialize(IBoundingBoxFollower* box) = 0;
    virtual void SetMaxHp(std::int64_t maxHp, bool hideWhenMax) = 0;
    virtual void HideHP() = 0;
    virtual void SetShow(bool show) = 0;
    virtual void SetSkillBeginIcon(const std::string& state) = 0;
    virtual void SetWorldPosition(Engine::Vector3 position) = 0;
};

// A part that follows the bound entity through listeners of its own (position, facing,
// visibility, HP and shield values).
class IEntityFollower {
public:
    virtual ~IEntityFollower() = default;
    virtual void SetEntity(BattleEntity& entity) = 0;
    virtual void UnsetEntity() = 0;
};

class IUnitPositionEventHandler : public IEntityFollower {};
class IFaceDirEventHandler : public IEntityFollower {
public:
    virtual void SetFaceDirComp(IFaceDir* faceDir) {}
};
class IVisibleEventHandler : public IEntityFollower {};
class IHealthPointEventHandler : public IEntityFollower {
public:
    virtual void SetHpDisplay(IUnitHpBar* hpBar) = 0;
};
// The popup of a damage or heal number, below the shown number effect.
class IDamageNumPopup {
public:
    virtual ~IDamageNumPopup() = default;
    virtual void SetNumber(const std::string& number) = 0;
    virtual void Popup(float upTime, float downTime, float stayTime, float fadeTime, float upScale, float downScale, float offYSpeed) = 0;
    // The colour of the text below the popup.
    virtual void SetTextColor(Color color) = 0;
};

class IShieldView {
public:
    virtual ~IShieldView() = default;
    virtual void SetEntity(BattleEntity& entity) = 0;
};

}  // namespace Views::Battle
