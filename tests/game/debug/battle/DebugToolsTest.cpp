// The test-scene tools: the dragger's key table (first key wins, Shift toggles the freezes with
// their messages, the HP, delay and speed bounds, the open log window) and the attack-area marks.
#include "game/debug/battle/DebugTools.h"

#include <set>
#include <vector>

#include "contexts/BattleEventSystems.h"
#include "contexts/BattleMatcher.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/battle/missiles/MissileFixture.h"

namespace FieldViewsTest {
namespace {

using namespace Views::Battle;

// Input is set through plain fields, while log lines and calls are collected in order. The
// defaults describe a test build with the mouse on the unit and nothing pressed, so a test sets
// only what differs.
struct FakePorts final : IDebugUnitDraggerPorts {
    bool testBuild = true, rightDown = false, rightUp = false, shift = false, onUnit = true, logOpen = false;
    std::set<DebugKey> keys;
    ::Battle::Vector2 mouse{4, 2};
    std::vector<std::string> logs, calls;
    bool IsTestBuild() const override { return testBuild; }
    bool RightButtonDown() const override { return rightDown; }
    bool RightButtonUp() const override { return rightUp; }
    bool ShiftHeld() const override { return shift; }
    bool KeyDown(DebugKey key) const override { return keys.count(key) > 0; }
    ::Battle::Vector2 MouseFieldPoint() const override { return mouse; }
    bool IsMouseOnUnit(const Engine::SceneObject&) const override { return onUnit; }
    bool IsLogWindowOpen() const override { return logOpen; }
    void Log(const std::string& line) override { logs.push_back(line); }
    void CreateBattleProxyDamage(BattleEntity&) override { calls.push_back("damage"); }
    void ActivateTestActiveEffects(BattleEntity&) override { calls.push_back("effects"); }
    void RemoveAllCCs(BattleEntity&) override { calls.push_back("remove cc"); }
    void DispelUnit(BattleEntity&) override { calls.push_back("dispel"); }
    void RecoveryUnit(BattleEntity&) override { calls.push_back("recover"); }
    void AddTestBodyEffect(Engine::SceneObject&) override { calls.push_back("body effect"); }
};

class DebugToolsTest : public MissileFixture {
protected:
    // The unit starts with the values the keys work on: 1000 of 1000 hit points, a delay of 0.25
    // and a speed of 0. Its scene object is looked up under the same number 1 it was made with,
    // and is linked to the entity before the dragger is added.
    DebugToolsTest() {
        gdUnit.id = "U_TEST";
        gdUnit.atkDelay_s = 2.0f;
        unit = &MakeUnit(1);
        unit->AddBattleGDUnit(&gdUnit);
        unit->AddBattleTeam(GameEnums::TeamType::User);
        unit->AddBattleFinalStatHP(1000);
        unit->AddBattleCurHP(1000);
        unit->AddBattleFinalStatAtkDelay(0.25f);
        unit->AddBattleFinalStatMoveSpeed(0.0f);
        unit->AddPosition(::Battle::Vector2{1, 1});
        auto& object = *lookup.GetGameObject(1);
        object.AddComponent<Views::EntityLinkerComp>().Link(*unit, battle, &manager);
        dragger = &object.AddComponent<DebugUnitDragger>();
        dragger->SetPorts(&ports);
    }
    // Unlinks while the base fixture's members still exist: the body of a derived destructor runs
    // before the base is torn down.
    ~DebugToolsTest() override { lookup.GetGameObject(1)->GetComponent<Views::EntityLinkerComp>()->UnLink(); }

    // Plays one frame. The keys are cleared afterwards, but shift stays as given until the next
    // Press, and the mouse fields of the ports carry over between frames.
    void Press(std::set<DebugKey> keys, bool shift = false) {
        ports.keys = std::move(keys);
        ports.shift = shift;
        dragger->Update();
        ports.keys.clear();
    }
    // Reads the requests that exist at this moment. The tests do not remove them, so the list
    // grows, and an unchanged size means that the last key made no request.
    std::vector<GameEnums::CCType> Requests() {
        std::vector<GameEnums::CCType> out;
        for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleProxyCC())) out.push_back(e->battleProxyCC().CCType);
        return out;
    }

    GameData::JsonObject::Unit gdUnit;
    BattleEntity* unit = nullptr;
    FakePorts ports;
    DebugUnitDragger* dragger = nullptr;
};

TEST_F(DebugToolsTest, OneKeyPerFrameTheFirstOfTheTableAndOnlyWithTheMouseOnTheUnit) {
    Press({DebugKey::B, DebugKey::S});
    EXPECT_EQ(Requests(), (std::vector<GameEnums::CCType>{GameEnums::CCType::STUN}));
    ports.onUnit = false;
    Press({DebugKey::B});
    EXPECT_EQ(Requests().size(), 1u);
    ports.onUnit = true;
    Press({DebugKey::Alpha7});  // fear needs a caster of another team in combat
    EXPECT_EQ(Requests().size(), 1u);
    ports.testBuild = false;
    Press({DebugKey::K});
    EXPECT_EQ(unit->battleCurHP().Value, 1000);
}

TEST_F(DebugToolsTest, ShiftWithOneTogglesTheNormalAttackFreezeWithItsMessages) {
    Press({DebugKey::Alpha1}, true);
    EXPECT_TRUE(unit->isBattleTestUnitFreezeNormalAttack());
    Press({DebugKey::Alpha1}, true);
    EXPECT_FALSE(unit->isBattleTestUnitFreezeNormalAttack());
    EXPECT_EQ(ports.logs, (std::vector<std::string>{"[테스트] 유닛(U_TEST) 의 일반 공격이 중지됩니다.",
                                                   "[테스트] 유닛(U_TEST) 의 일반 공격이 재개됩니다."}));
    // Shift turns the same key into another command: the two toggles made no request, while the
    // key alone asks for DISARM.
    EXPECT_TRUE(Requests().empty());
    Press({DebugKey::Alpha1});
    EXPECT_EQ(Requests(), (std::vector<GameEnums::CCType>{GameEnums::CCType::DISARM}));
}

TEST_F(DebugToolsTest, HealthDelayAndSpeedKeysKeepTheirBounds) {
    unit->ReplaceBattleCurHP(80);
    // From 80 this key stops at 1, so it cannot kill the unit; from 950 the next one stops at the
    // maximum of 1000.
    Press({DebugKey::F1});
    EXPECT_EQ(unit->battleCurHP().Value, 1);
    unit->ReplaceBattleCurHP(950);
    Press({DebugKey::F2});
    EXPECT_EQ(unit->battleCurHP().Value, 1000);
    Press({DebugKey::Quote});
    EXPECT_FLOAT_EQ(unit->battleFinalStatAtkDelay().Value, 0.1f);
    // Starts from the bounded 0.1, not from the initial 0.25, so the result is 0.1 + 0.2 = 0.3.
    Press({DebugKey::Semicolon});
    EXPECT_FLOAT_EQ(unit->battleFinalStatAtkDelay().Value, 0.3f);
    Press({DebugKey::Period});
    EXPECT_FLOAT_EQ(unit->battleFinalStatMoveSpeed().Value, 0.0f);
    Press({DebugKey::F3});
    Press({DebugKey::F3});
    EXPECT_EQ(unit->battleTestRandomValue().Value, 2);
}

TEST_F(DebugToolsTest, AnOpenLogWindowStopsTheKeysButNotTheDrag) {
    ports.logOpen = true;
    // rightDown marks only the frame of the press. That frame selects the unit, and the following
    // one drags it to the mouse at (4, 2) although the field is false again; rightUp ends the
    // drag. K is held in both frames and the hit points stay at 1000, so the open window blocks
    // the keys alone.
    ports.rightDown = true;
    Press({DebugKey::K});
    EXPECT_TRUE(dragger->selected());
    EXPECT_EQ(unit->position().Value, (::Battle::Vector2{1, 1}));  // the drag starts next frame
    ports.rightDown = false;
    Press({DebugKey::K});
    EXPECT_EQ(unit->position().Value, (::Battle::Vector2{4, 2}));
    EXPECT_EQ(unit->battleCurHP().Value, 1000);
    ports.rightUp = true;
    Press({});
    EXPECT_FALSE(dragger->selected());
}

// Counting is enough, since the number of lines tells how many marks were drawn over how many
// frames.
struct CountingLines final : IDebugLines {
    int lines = 0;
    void DrawLine(Engine::Vector3, Engine::Vector3, Color) override { ++lines; }
};

TEST_F(DebugToolsTest, AreaMarksLastThreeSecondsOfFrameTimeAndAPenetrationMarkOneFrame) {
    CountingLines lines;
    Engine::SceneObject camera("camera");
    float frame = 1.0f;
    auto& area = field.AddChild(std::make_unique<Engine::SceneObject>("area")).AddComponent<DebugBattleAtkEffectiveArea>();
    // The frame time comes from a callback that reads the local variable, so each Update counts as
    // one second.
    area.Setup(battle, &camera, [&] { return frame; }, &lines);
    for (int i = 0; i < 2; ++i) {
        auto* splash = battle.CreateEntity();
        splash->AddPosition(::Battle::Vector2{static_cast<float>(i), 0});
        splash->AddBattleSplashAttack(1.0f);
    }
    Deliver();
    EXPECT_EQ(area.MarkCount(), 2u);
    area.Update();
    area.Update();
    EXPECT_EQ(area.MarkCount(), 2u);
    // Two marks over two frames, with 102 lines for each mark.
    EXPECT_EQ(lines.lines, 4 * 102);
    // The third second still draws both marks before dropping them, which brings the total to 6 *
    // 102.
    area.Update();
    EXPECT_EQ(area.MarkCount(), 0u);

    auto* pene = battle.CreateEntity();
    pene->AddPosition(::Battle::Vector2{2, 0});
    pene->AddBattlePenetrationAttack(std::vector<int32_t>{});
    pene->AddBattleTimerPreAtkDelay(0.0f, true);
    // No Deliver precedes this: Update itself finds the penetration attack and draws its 102
    // lines, making 7 * 102, without keeping a mark.
    area.Update();
    EXPECT_EQ(area.MarkCount(), 0u);  // drawn in this frame and gone
    EXPECT_EQ(lines.lines, 7 * 102);
    pene->RemoveBattlePenetrationAttack();
}

}  // namespace
}  // namespace FieldViewsTest
