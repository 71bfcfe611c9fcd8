#pragma once
// Reward fly-ins: small pictures of collected rewards fly across the interface to the board
// that holds them (hero experience to the account icon, gold to the gold counter, diamonds to
// the diamond counter, everything else to the inventory button), and the board plays its own
// arrival animation when the event bus tells it a ship landed.
//
// Each flying picture is a ship (a TakeRewardShipBase component on a pooled or made object)
// that owns its movement: a straight line (icon ships) or a Catmull-Rom curve through a random
// waypoint (picture ships), after a delay of its own, on unscaled time, so pausing or slowing
// the game does not slow the flights. All ships of one request start at once and wait out
// their delays; nothing is queued.
//
// Large grants are capped, not batched: at most 1000 pictures fly per valuable and 50 per
// mission request; the rest of the amount flies as nothing more.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/HubPorts.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tweener.h"

namespace Engine {
class Random;
}
namespace Battle {
struct TakeIdleRewardEffectConfig;
struct TakeMissionQuestRewardEffectConfig;
}  // namespace Battle
namespace GameData::JsonObject {
class IGameData;
}

namespace UI {
class EventManager;
class IFlyInContent;
}  // namespace UI

namespace UI::EffectLayer {

class TakeIdleRewardCtrl;

// Pictures flying between two given points (mission and quest rewards).
class ITakeMissionQuestRewardEventHandler {
public:
    virtual ~ITakeMissionQuestRewardEventHandler() = default;
    virtual void EnqueueIconImageDrops(const std::string& strIconImagePath, Engine::Vector3 vecStartPosition,
                                       Engine::Vector3 vecDestPosition, std::int32_t nPointAmount) = 0;
};

// The rates that place a curved path's waypoint.
struct CurveRates {
    float minDepthRate = 0;
    float maxDepthRate = 0;
    float widthRate = 0;
};

// The waypoint of a curved flight from `from` to `to`: a point at a random fraction (between
// the two depth rates) of the way, pushed sideways, perpendicular to the line, by a random
// amount of up to the distance times the width rate. Two draws of the random generator, the
// fraction first, in every case; a vertical or horizontal line (equal x or equal y) and equal
// points give a finite point (z is 0).
Engine::Vector3 CurveWayPoint(Engine::Vector3 from, Engine::Vector3 to, const CurveRates& rates, Engine::Random& random);

// The centre of an interface object's rect in canvas units (its position when it has no rect);
// the origin for none.
Engine::Vector3 LocationPosition(const Engine::SceneObject* location);
// Moves an object so that the centre of its rect is at the point.
void PlaceAt(Engine::SceneObject& object, Engine::Vector3 point);

// The base of every ship: the movement, its callbacks and the end of the ship.
class TakeRewardShipBase : public Engine::Behaviour {
public:
    TakeRewardShipBase() = default;
    TakeRewardShipBase(const TakeRewardShipBase& o) : Engine::Behaviour(o) {}
    ~TakeRewardShipBase() override;

    // Run when the movement ends (after the arrival).
    std::function<void()> OnMovementComplete;
    // Gives the ship's pooled content back; run once, when the ship has landed or when it is
    // destroyed before it lands (its content would otherwise go with it, lost to its pool).
    std::function<void()> ReturnContent;

    virtual void DestroyShip() {}
    virtual void OnKillLinearMovement() {}
    virtual void OnCompleteCurveMovement() {}
    virtual void OnKillLinearMovement(TargetLoc) {}
    virtual void OnCompleteCurveMovement(TargetLoc) {}
    virtual void ShowContent() = 0;

    // Waits the delay, shows the content, then moves in a straight line to the target over the
    // move time; at the end: the kill operation (with the target when one is given), the end
    // callback, DestroyShip.
    void SetupLinearMovement(Engine::Vector3 target, float delay, float moveTime, const TargetLoc* targetLoc = nullptr);
    // Waits the delay, then flies the Catmull-Rom path (current position, waypoint, target) over
    // the move time, linearly; when a scale is given it grows from (start, start) to (end, end)
    // over the same time. At the start: ShowContent; at the end: the completion operation (with
    // the target when one is given), the end callback, DestroyShip.
    void SetupCurveMovement(Engine::Vector3 target, float delay, float moveTime, const CurveRates& rates,
                            const float* startScale, const float* endScale, const TargetLoc* targetLoc = nullptr);
    // The path of the last curved movement (for tests and the catalogue).
    const std::vector<Engine::Vector3>& Path() const { return path_; }
    bool IsMoving() const { return tween_ && tween_->IsActive(); }
    // The delay of the current movement (0 without one) and its target, when it names one.
    float Delay() const { return tween_ ? tween_->Delay() : 0.0f; }
    bool HasTarget() const { return hasTarget_; }
    TargetLoc Target() const { return target_; }

protected:
    void KillMovement();

private:
    void EndLinear(const TargetLoc* targetLoc);
    Engine::TweenerHandle tween_;
    std::vector<Engine::Vector3> path_;
    bool hasTarget_ = false;
    TargetLoc target_ = TargetLoc::HeroIcon;
};

// Idle-reward ships broadcast their arrival on the bus.
class TakeIdleRewardShip : public TakeRewardShipBase {
public:
    TakeIdleRewardShip() = default;
    TakeIdleRewardShip(const TakeIdleRewardShip& o) : TakeRewardShipBase(o) {}
    void OnKillLinearMovement(TargetLoc target) override { Arrive(target); }
    void OnCompleteCurveMovement(TargetLoc target) override { Arrive(target); }
    // The bus the arrival goes to (set by the controller that launches the ship).
    UI::EventManager* bus = nullptr;

private:
    void Arrive(TargetLoc target);
};

class TakeIdleRewardValuIconShip final : public TakeIdleRewardShip {
public:
    TakeIdleRewardValuIconShip() = default;
    TakeIdleRewardValuIconShip(const TakeIdleRewardValuIconShip& o)
        : TakeIdleRewardShip(o), ContentBase(o.ContentBase) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TakeIdleRewardValuIconShip>(*this); }
    void ShowContent() override;
    // The parent of the icon (a relative path on the template).
    Engine::ObjectRef ContentBase;
    Engine::SceneObject* _valuIcon = nullptr;
};

class TakeIdleRewardIconImageShip final : public TakeIdleRewardShip {
public:
    TakeIdleRewardIconImageShip() = default;
    TakeIdleRewardIconImageShip(const TakeIdleRewardIconImageShip& o)
        : TakeIdleRewardShip(o), ContentBase(o.ContentBase) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TakeIdleRewardIconImageShip>(*this); }
    void ShowContent() override;
    Engine::ObjectRef ContentBase;
    Engine::SceneObject* _iconImage = nullptr;
};

class TakeMissionQuestRewardShip : public TakeRewardShipBase {
public:
    TakeMissionQuestRewardShip() = default;
    TakeMissionQuestRewardShip(const TakeMissionQuestRewardShip& o) : TakeRewardShipBase(o) {}
};

class TakeMissionQuestRewardIconImage final : public TakeMissionQuestRewardShip {
public:
    TakeMissionQuestRewardIconImage() = default;
    TakeMissionQuestRewardIconImage(const TakeMissionQuestRewardIconImage& o) : TakeMissionQuestRewardShip(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TakeMissionQuestRewardIconImage>(*this); }
    void ShowContent() override;
    void DestroyShip() override;
    Engine::SceneObject* m_kIconImage = nullptr;
};

// Where a controller finds what it needs; set once before the first request.
struct FlyInEnv {
    UI::EventManager* bus = nullptr;
    UI::IFlyInContent* content = nullptr;
    const GameData::JsonObject::IGameData* gameData = nullptr;
    // The generator of waypoints (the engine's general one when none).
    Engine::Random* random = nullptr;
};

// Flights of idle rewards and other grants from the chest box (or a given start) to the boards.
class TakeIdleRewardCtrl final : public Engine::Behaviour, public UI::ITakeIdleRewardEventHandler, public IIdleRewardFlyIn {
public:
    TakeIdleRewardCtrl() = default;
    TakeIdleRewardCtrl(const TakeIdleRewardCtrl& o) : Engine::Behaviour(o) {}
    ~TakeIdleRewardCtrl() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TakeIdleRewardCtrl>(*this); }

    // Binds the services and the configuration; it listens on the bus while enabled.
    void Setup(FlyInEnv env, std::shared_ptr<const Battle::TakeIdleRewardEffectConfig> config);
    void OnEnable() override;
    void OnDisable() override;
    // The services bound by the last Setup.
    const FlyInEnv& Env() const { return env_; }
    void SetLocationObjs(Engine::SceneObject* heroIconLoc, Engine::SceneObject* valuGoldLoc, Engine::SceneObject* valuDiamondLoc,
                         Engine::SceneObject* invenLoc, Engine::SceneObject* chestBoxLoc) override;

    void EnqueueValuIconDrops(const std::vector<ZR::Types::Valu::ValuObj>& valuObjs) override;
    void EnqueueIconImageDrops(const std::vector<ZR::Types::Valu::ValuObj>& valuObjs, Engine::Vector3 startPos) override;
    // The form without a start position does nothing.
    void EnqueueIconImageDrops(const std::vector<ZR::Types::Valu::ValuObj>&) {}

    Engine::Vector3 HeroIconPos() const { return LocationPosition(Live(heroIcon_)); }
    Engine::Vector3 ValuGoldPos() const { return LocationPosition(Live(gold_)); }
    Engine::Vector3 ValuDiamondPos() const { return LocationPosition(Live(diamond_)); }
    Engine::Vector3 InventoryPos() const { return LocationPosition(Live(inventory_)); }
    Engine::Vector3 ChestBoxPos() const { return LocationPosition(Live(chestBox_)); }
    Engine::Vector3 GetStartPosition() const { return ChestBoxPos(); }
    Engine::Vector3 GetTargetLocPos(TargetLoc target) const;

    // The board a valuable of a picture request flies to; false for valuables that fly nothing
    // (only currencies and hero experience fly pictures).
    static bool PictureTarget(const ZR::Types::Valu::ValuObj& valu, TargetLoc& target);

    static constexpr std::int32_t MaxPicturesPerValu = 1000;
    static constexpr const char* ValuIconShipPath = "Common/EffectLayer/TakeIdleRewardValuIconShip";
    static constexpr const char* IconImageShipPath = "Common/EffectLayer/TakeIdleRewardIconImageShip";

private:
    struct Loc {
        Engine::SceneObject* object = nullptr;
        std::weak_ptr<Engine::SceneObject> alive;
    };
    static Engine::SceneObject* Live(const Loc& l) { return l.alive.expired() ? nullptr : l.object; }
    static Loc Keep(Engine::SceneObject* o) { return o ? Loc{o, o->Weak()} : Loc{}; }
    void AddValuIconShip(const ZR::Types::Valu::ValuObj& valu, float delay, TargetLoc target);
    void AddIconImageShip(const std::string& path, float delay, TargetLoc target, Engine::Vector3 start);
    void Listen(bool on);

    FlyInEnv env_;
    std::shared_ptr<const Battle::TakeIdleRewardEffectConfig> config_;
    Loc heroIcon_, gold_, diamond_, inventory_, chestBox_;
    bool enabledNow_ = false, listening_ = false;
};

// Flights of mission and quest rewards between two given points.
class TakeMissionQuestRewardCrtl final : public Engine::Behaviour, public ITakeMissionQuestRewardEventHandler {
public:
    TakeMissionQuestRewardCrtl() = default;
    TakeMissionQuestRewardCrtl(const TakeMissionQuestRewardCrtl& o) : Engine::Behaviour(o), m_kParentTransform(o.m_kParentTransform) {}
    ~TakeMissionQuestRewardCrtl() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TakeMissionQuestRewardCrtl>(*this); }

    // Binds the services and the configuration; it listens on the bus while enabled.
    void Setup(FlyInEnv env, std::shared_ptr<const Battle::TakeMissionQuestRewardEffectConfig> config);
    void OnEnable() override;
    void OnDisable() override;
    // The services bound by the last Setup.
    const FlyInEnv& Env() const { return env_; }
    void EnqueueIconImageDrops(const std::string& strIconImagePath, Engine::Vector3 vecStartPosition, Engine::Vector3 vecDestPosition,
                               std::int32_t nPointAmount) override;

    // The parent of the ships (a relative path on the template; none: the controller's object).
    Engine::ObjectRef m_kParentTransform;
    static constexpr std::int32_t MaxPicturesPerRequest = 50;

private:
    void Listen(bool on);
    FlyInEnv env_;
    std::shared_ptr<const Battle::TakeMissionQuestRewardEffectConfig> config_;
    bool enabledNow_ = false, listening_ = false;
};

}  // namespace UI::EffectLayer
