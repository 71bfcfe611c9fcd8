#pragma once
// The field tools as the client places them in the test battle: the unit dragger's ports over the
// client (the field's pointer and key input, the battle root's cameras, the log console, the
// battle logic of the unit's battle), the recorder of the attack-area marks' debug lines, and the
// placement that the test battle screen runs every frame (a dragger on every unit view of
// "TestBattle" that has none, the attack-area marks on the test battle's context and the
// development view that draws their lines).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/debug/battle/DebugTools.h"

namespace Engine {
struct InputState;
class ServiceSet;
enum class Key : std::uint8_t;
}  // namespace Engine

namespace Views::Battle {

class DebugLineView;

// The engine key of a dragger key.
Engine::Key EngineKeyOf(DebugKey key);

// The dragger's ports over the client, read through the test tools' environment each call (so a
// dragger left on a pooled unit view never holds anything that goes away). Without field input
// no button or key is ever down; without a battle camera the mouse is never on a unit.
class ClientDraggerPorts final : public IDebugUnitDraggerPorts {
public:
    // The one instance every placed dragger uses.
    static ClientDraggerPorts& Instance();
    // The hub whose screen sets up the field tools: the test effects' configuration comes from its
    // assets (remembered weakly: none once its set is gone).
    void SetServices(const Engine::ServiceSet* services);

    bool IsTestBuild() const override;
    bool RightButtonDown() const override;
    bool RightButtonUp() const override;
    bool ShiftHeld() const override;
    bool KeyDown(DebugKey key) const override;
    Vector2 MouseFieldPoint() const override;
    bool IsMouseOnUnit(const Engine::SceneObject& unitViewObject) const override;
    bool IsLogWindowOpen() const override;
    void Log(const std::string& line) override;

    void CreateBattleProxyDamage(BattleEntity& target) override;
    void ActivateTestActiveEffects(BattleEntity& unit) override;
    void RemoveAllCCs(BattleEntity& unit) override;
    void DispelUnit(BattleEntity& unit) override;
    void RecoveryUnit(BattleEntity& unit) override;
    void AddTestBodyEffect(Engine::SceneObject& unitViewObject) override;

    // The mouse's world point through the camera in use; none without input or camera.
    std::optional<Engine::Vector3> MouseWorldPoint() const;

private:
    std::shared_ptr<Engine::ServiceSet* const> services_;
};

// The debug lines of this frame, kept for a development view to draw (the marks draw every frame
// again, so the list is emptied before each frame's marks).
class DebugLineRecorder final : public IDebugLines {
public:
    struct Line {
        Engine::Vector3 from, to;
        Color color;
    };
    void DrawLine(Engine::Vector3 from, Engine::Vector3 to, Color color) override {
        lines_.push_back({from, to, color});
    }
    void BeginFrame() { lines_.clear(); }
    const std::vector<Line>& lines() const { return lines_; }

private:
    std::vector<Line> lines_;
};

// What the test battle screen keeps of the field tools while it is open.
class TestBattleFieldTools {
public:
    TestBattleFieldTools();
    TestBattleFieldTools(const TestBattleFieldTools&) = delete;
    TestBattleFieldTools& operator=(const TestBattleFieldTools&) = delete;
    ~TestBattleFieldTools();

    // Once the test battle's context exists: the attack-area marks listen to it; the draggers
    // read the services of the screen's hub.
    void Setup(BattleContext& testBattle, const Engine::ServiceSet* services);
    // Every frame: draggers on the unit views that have none, then the marks' frame.
    void Update();
    // The marks stop listening (their listener entity is destroyed); safe to call twice.
    void Teardown();

    bool IsSetUp() const { return battle_ != nullptr; }
    const DebugBattleAtkEffectiveArea* area() const { return area_.get(); }
    const DebugLineRecorder& lines() const { return lines_; }
    // The development view that draws the lines, under the battle camera in use.
    const DebugLineView* lineView() const { return lineView_.get(); }

    // A dragger on every unit view of the battle that has an entity linker and no dragger yet;
    // the number placed.
    static std::size_t PlaceDraggers(BattleContext& battle);

private:
    BattleContext* battle_ = nullptr;
    std::unique_ptr<DebugBattleAtkEffectiveArea> area_;
    DebugLineRecorder lines_;
    std::unique_ptr<DebugLineView> lineView_;
};

}  // namespace Views::Battle
