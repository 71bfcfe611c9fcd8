#pragma once
// Two tools of test scenes, compiled only with the test tools (ZR_TEST_TOOLS) and active only in
// test builds:
//   DebugBattleAtkEffectiveArea  marks the reach of area attacks of "TestBattle" as debug lines
//   DebugUnitDragger             on a unit's view object: drag the unit with the right mouse
//                                button, change it with single keys (crowd control, pushes,
//                                healing, damage, stats, cooldowns, test freezes)
// Both act on the Battle context the way the battle logic does (components, request entities);
// the next battle step applies the changes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contexts/BattleComponents.h"
#include "game/contexts/battle/BattleFieldTypes.h"
#include "platform/engine/SceneObject.h"

class BattleContext;
class BattleEntity;

namespace Views::Battle {

using ::Battle::Vector2;

// The development views' debug lines, one frame each.
class IDebugLines {
public:
    virtual ~IDebugLines() = default;
    struct Color {
        float r = 0, g = 0, b = 0;
    };
    virtual void DrawLine(Engine::Vector3 from, Engine::Vector3 to, Color color) = 0;
};

class DebugBattleAtkEffectiveArea : public Engine::Behaviour,
                                    public IBattleAnySplashAttackListener,
                                    public IBattleActiveSkillAnyAuraListener,
                                    public IBattleTestAnyEffectiveAreaListener {
public:
    static constexpr float kShowTime = 3.0f;

    DebugBattleAtkEffectiveArea() = default;
    DebugBattleAtkEffectiveArea(const DebugBattleAtkEffectiveArea& other) : Engine::Behaviour(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DebugBattleAtkEffectiveArea>(*this); }

    // The "TestBattle" context, the idle battle camera's object, the frame clock and the lines.
    void Setup(BattleContext& testBattle, Engine::SceneObject* cameraTransform, std::function<float()> frameDelta, IDebugLines* lines);
    // Stops listening: the listener entity is destroyed (its owner calls it before the view goes).
    void Teardown();
    void Update() override;

    void OnBattleAnySplashAttack(BattleEntity* entity, float radius) override;
    void OnBattleActiveSkillAnyAura(BattleEntity* entity, int32_t ownerEID, const GameEnums::AuraType& type, float duration, float radius,
                                    const std::string& effectSetID) override;
    void OnBattleTestAnyEffectiveArea(BattleEntity* entity, const Vector2& pos, float radius) override;

    void AddLines(Vector2 pos, float radius, float speed, float showTime);
    void DrawLines(std::size_t index);
    std::size_t MarkCount() const { return timers_.size(); }

private:
    BattleContext* battle_ = nullptr;
    BattleEntity* listener_ = nullptr;
    Engine::SceneObject* camera_ = nullptr;
    std::function<float()> frameDelta_;
    IDebugLines* lines_ = nullptr;
    std::vector<std::pair<Vector2, Vector2>> xPosListLocal_;
    std::vector<std::pair<float, float>> xPosListWorld_;
    std::vector<float> timers_;
    std::vector<float> speeds_;
};

// The keys the dragger knows, in the order they are tested.
enum class DebugKey : std::int32_t {
    K, N, R, S, U, B, E, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Minus, Equals, Backspace, Alpha0,
    O, I, T, Y, H, Semicolon, Quote, Period, Slash, F1, F2, F3, X, Z, COUNT
};

// What the dragger reads of input, the cameras and the log console, and the battle-logic
// operations its keys call.
class IDebugUnitDraggerPorts {
public:
    virtual ~IDebugUnitDraggerPorts() = default;
    virtual bool IsTestBuild() const = 0;
    virtual bool RightButtonDown() const = 0;
    virtual bool RightButtonUp() const = 0;
    virtual bool ShiftHeld() const = 0;
    virtual bool KeyDown(DebugKey key) const = 0;
    // The field point under the mouse through the camera in use.
    virtual Vector2 MouseFieldPoint() const = 0;
    // A zero-length ray at the mouse hits the unit's "boxFollower" object.
    virtual bool IsMouseOnUnit(const Engine::SceneObject& unitViewObject) const = 0;
    // The log console exists, is shown and has its window open.
    virtual bool IsLogWindowOpen() const = 0;
    virtual void Log(const std::string& line) = 0;

    // Battle logic.
    virtual void CreateBattleProxyDamage(BattleEntity& target) = 0;
    virtual void ActivateTestActiveEffects(BattleEntity& unit) = 0;
    virtual void RemoveAllCCs(BattleEntity& unit) = 0;
    virtual void DispelUnit(BattleEntity& unit) = 0;
    virtual void RecoveryUnit(BattleEntity& unit) = 0;
    // The test body effect ("BE/" and the test asset's effect name) on the unit view for 5 s.
    virtual void AddTestBodyEffect(Engine::SceneObject& unitViewObject) = 0;
};

class DebugUnitDragger : public Engine::Behaviour {
public:
    DebugUnitDragger() = default;
    DebugUnitDragger(const DebugUnitDragger& other) : Engine::Behaviour(other), ports_(other.ports_) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DebugUnitDragger>(*this); }

    void SetPorts(IDebugUnitDraggerPorts* ports) { ports_ = ports; }
    void Update() override;
    bool selected() const { return selected_; }

private:
    BattleEntity* Unit() const;
    void HandleKey(BattleEntity& unit);
    void RequestCC(BattleEntity& unit, GameEnums::CCType type, float duration, bool castByOpponent = false);
    void ToggleFreeze(BattleEntity& unit, bool (BattleEntity::*has)() const, void (BattleEntity::*set)(bool), const char* stopped,
                      const char* resumed);

    IDebugUnitDraggerPorts* ports_ = nullptr;
    bool selected_ = false;
};

}  // namespace Views::Battle
