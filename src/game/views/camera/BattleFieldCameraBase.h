#pragma once
// The battle cameras. The battle field is 16 world units wide and 10 high (x 0 to 16, y 0 to 10)
// in the space of the camera's parent; an orthographic camera moves inside it and draws into the
// horizontal band of the screen that an interface screen space covers. All positions here are
// local positions in the camera's parent.
//
// The base keeps the bounds of the camera position for the current zoom, clamps positions into
// them, derives the viewport from the screen space and binds the camera to the Battle and
// BattleManager contexts of one battle name. It also holds the drag rules that the follow, idle
// and entry cameras share: every press inside the view starts the drag mode, the scene then
// follows the finger sideways, and following resumes a while after the release.
//
// The battle root switches the cameras through the root's camera port: SetCameraEnabled
// activates or deactivates the camera's object and runs the enable and disable hooks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "game/views/camera/CameraServices.h"
#include "game/views/FieldPorts.h"
#include "platform/ecs/Group.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tweener.h"

class BattleEntity;
class BattleContext;
class BattleManagerContext;
class BattleManagerEntity;

namespace Views::Camera {

class BattleFieldCameraBase : public Engine::Behaviour, public Field::IBattleCamera {
public:
    static constexpr float BATTLE_FIELD_WIDTH = 16.0f;
    static constexpr float BATTLE_FIELD_HEIGHT = 10.0f;
    static constexpr float BATTLE_FIELD_CENTER_X = 8.0f;
    static constexpr float BATTLE_FIELD_CENTER_Y = 3.5f;

    // Share of the half view height that must stay inside the field at the bottom and the top.
    float yLimitRate = 0.6f;

    BattleFieldCameraBase() = default;
    BattleFieldCameraBase(const BattleFieldCameraBase& other);
    ~BattleFieldCameraBase() override;

    // What the camera reaches outside its object; set by whoever creates it (none: nothing).
    void SetServices(CameraServices* services) { services_ = services; }
    CameraServices* services() const { return services_; }

    void Awake() override;

    // How far the camera is zoomed, for the background layers.
    virtual float GetCameraSizeRate() = 0;
    // The starting position, computed once; subclasses extend it.
    virtual void Initialize();
    void SetupBattle(const std::string& battleName) override;
    virtual void ResetBattle();
    // Enable and disable hooks (the object or the component switched on or off).
    void OnEnable() override {}
    void OnDisable() override;
    virtual void UpdateViewPort();

    // Activates or deactivates the camera's object; its OnEnable / OnDisable run on a change
    // (a new camera's OnEnable at once).
    void SetCameraActive(bool active);
    // The battle root's port.
    Engine::SceneObject* cameraObject() override { return gameObject(); }
    void SetCameraEnabled(bool enabled) override { SetCameraActive(enabled); }

    // Attaches a screen space (none detaches) and updates the viewport from it.
    void SetScreenSpace(UIScreenSpace* value);
    UIScreenSpace* screenSpace() const { return screenSpace_; }
    void OnScreenSpaceTransformChangedEvent();

    // The point clamped into the bounds (the maximum tested first); y is clamped only when
    // `reviseY`, otherwise it is the camera's current y; z is always the current z.
    Engine::Vector3 GetRevisedPosition(Engine::Vector3 pos, bool reviseY) const;
    // View size and bounds from the orthographic size and the aspect.
    void UpdateViewSize();

    Engine::Camera* camera() const { return camera_; }
    float viewWidth() const { return viewSizeX_; }
    float viewHeight() const { return viewSizeY_; }
    float minX() const { return minX_; }
    float maxX() const { return maxX_; }
    float minY() const { return minY_; }
    float maxY() const { return maxY_; }
    const Engine::Vector3& initialPos() const { return initialPos_; }
    bool battleSetupFinished() const { return battleSetupFinished_; }
    BattleContext* battleContext() const { return battleContext_; }
    BattleManagerContext* battleManagerContext() const { return battleManagerContext_; }
    bool isDragging() const { return isDragging_; }

    // The camera's local position in its parent.
    Engine::Vector3 Position() const;
    void SetLocalPosition(Engine::Vector3 p);

protected:
    // The drag rules: the press and release rules, then the move rule while dragging.
    void HandlePressAndRelease();
    void HandleDragMove();
    bool InfiniteCameraCanSeePoint(Engine::Vector3 screenPosition) const;
    void StartDrag(Engine::Vector3 inputPos);
    void Drag(Engine::Vector3 inputPos);
    void FinishDrag() { isDragging_ = false; }
    // Whether a press may start a drag now, and the switch into the drag mode.
    virtual bool CanStartDrag() const { return true; }
    virtual void EnterDragMode() = 0;
    virtual bool IsInDragMode() const = 0;
    // The revised position with reviseY false.
    void SetPosition(Engine::Vector3 pos) { SetLocalPosition(GetRevisedPosition(pos, false)); }

    // Adds or removes this camera as any-listener of a kind on the BattleManager's listener
    // entity (removal only when the context, the entity and the listener component exist).
    BattleManagerEntity* ListenerEntity() const;
    void RemoveCombatListener(IBtlMgrAnyStateCombatListener& listener) const;

    Engine::TweenerRunner& Tweens() const;
    // Keeps a handle of a tween the camera started: the camera kills its live tweens when it
    // goes, so no tween calls into a destroyed camera.
    template <class T>
    std::shared_ptr<T> Own(std::shared_ptr<T> tween) {
        std::erase_if(ownedTweens_, [](const std::weak_ptr<Engine::Tweener>& w) { return w.expired(); });
        ownedTweens_.push_back(tween);
        return tween;
    }
    float DeltaTime() const { return services_ != nullptr ? services_->DeltaTime() : 0.0f; }
    bool IsSkillTester() const { return services_ != nullptr && services_->IsSkillTester(); }
    // "IdleBattle" when no BattleManager context is bound or it has no battle name.
    std::string BoundBattleName() const;
    // The idle battle's screen space for "IdleBattle", the entry battles' one otherwise.
    UIScreenSpace* ScreenSpaceForBattle(const std::string& battleName) const;

    CameraServices* services_ = nullptr;
    Engine::Camera* camera_ = nullptr;
    UIScreenSpace* screenSpace_ = nullptr;
    // The screen space's object, so that a camera outliving it (a story's own camera and screen
    // space go with their story, in either order) does not reach into it.
    std::weak_ptr<Engine::SceneObject> screenSpaceObject_;
    bool screenSpaceOnObject_ = false;
    int screenSpaceSubscription_ = 0;
    BattleContext* battleContext_ = nullptr;
    BattleManagerContext* battleManagerContext_ = nullptr;
    Ecs::Group<BattleEntity>* units_ = nullptr;
    float viewSizeX_ = 0, viewSizeY_ = 0;
    float minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
    Engine::Vector3 initialPos_;
    bool battleSetupFinished_ = false;

    // Drag data.
    bool isDragging_ = false;
    Engine::Vector3 oldPos_;
    Engine::Vector3 dragStartPos_;
    Engine::Camera* mainCamera_ = nullptr;

private:
    void DropScreenSpaceSubscription();
    std::vector<std::weak_ptr<Engine::Tweener>> ownedTweens_;
    Engine::Vector3 ParentSpacePointOf(const Engine::Camera& through, Engine::Vector3 screen) const;
};

// Follows the front-most unit at a fixed orthographic size of 4.15 and can be dragged sideways.
class BattleFieldCameraFollow : public BattleFieldCameraBase, public IBtlMgrAnyStateCombatListener {
public:
    enum class Mode : std::int32_t { Follow = 0, Drag = 1 };
    static constexpr float kOrthographicSize = 4.15f;

    float ModeTransitionTime = 1.5f;
    float FollowTime = 1.0f;

    BattleFieldCameraFollow() = default;
    BattleFieldCameraFollow(const BattleFieldCameraFollow& other);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleFieldCameraFollow>(*this); }

    float GetCameraSizeRate() override { return 0.0f; }
    void Initialize() override;
    void SetupBattle(const std::string& battleName) override;
    void ResetBattle() override;
    void OnEnable() override { Initialize(); }
    void OnDisable() override;
    void Update() override;
    void OnBtlMgrAnyStateCombat(BattleManagerEntity* entity) override;

    void SetMode(Mode mode);
    Mode mode() const { return mode_; }
    void RemoveListeners();
    bool IsUnitExist(GameEnums::TeamType team) const;
    float GetSpearheadPositionX(GameEnums::TeamType team) const;
    void Follow();
    void UpdateModeTransitionRemainTime();
    const Engine::Vector3& targetPos() const { return targetPos_; }
    const std::shared_ptr<Engine::ValueTweener<Engine::Vector3>>& followTweener() const { return followTweener_; }

protected:
    void EnterDragMode() override { SetMode(Mode::Drag); }
    bool IsInDragMode() const override { return mode_ == Mode::Drag; }

private:
    void KillFollowTweener();

    Mode mode_ = Mode::Follow;
    float modeTransitionRemainTime_ = 0;
    // Start of the user side's front search; stays 0.
    float battlefieldPosX_ = 0;
    Engine::Vector3 targetPos_;
    std::shared_ptr<Engine::ValueTweener<Engine::Vector3>> followTweener_;
};

// The camera of a story scene: only its size rate, which the background layers read.
class BattleFieldCameraStory : public BattleFieldCameraBase {
public:
    float MIN_ORTHOGRAPHIC_SIZE = 3.2f;
    float MAX_ORTHOGRAPHIC_SIZE = 3.7f;

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleFieldCameraStory>(*this); }
    // -1 at the smallest size, 1 at the largest, not clamped.
    float GetCameraSizeRate() override;

protected:
    void EnterDragMode() override {}
    bool IsInDragMode() const override { return false; }
};

}  // namespace Views::Camera
