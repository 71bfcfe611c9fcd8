/*
 * Connects the unit dragger and the attack-area marks to the running client. ClientDraggerPorts
 * answers the dragger's questions from the test tools' environment and the battle root's cameras,
 * fetched anew at each call, and passes its battle operations to the logic service of the unit's
 * own context. TestBattleFieldTools drives the frame: Setup binds one battle, Update places
 * draggers, empties the line list, lets the marks fill it and hands it to the line view, and
 * Teardown undoes the binding. The ports are one shared object, so the services of the latest
 * Setup count for every dragger.
 */
#include "game/debug/battle/FieldTools.h"

#include <cmath>
#include <string>

#include "contexts/BattleComponents.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/base/Log.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/LogicService.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/debug/TestTools.h"
#include "game/debug/battle/DebugLineView.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/viewdata/BattleEnums.h"
#include "game/viewdata/FieldConfig.h"
#include "game/views/BoundingBoxFollowerComp.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/field/BattleRoot.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Services.h"

namespace Views::Battle {

namespace {

constexpr std::int64_t kTestDamage = 999999999;
constexpr const char* kTestAttackerID = "TEST";
// Looked up as a unit id in the game data to fill in the attacker of the test effects; no such
// unit has to be on the field for the lookup.
constexpr const char* kTestBuffCaster = "REDEDED_CLASSIC";
constexpr float kTestBodyEffectTime = 5.0f;
// A unit whose body has no box is picked where the window draws its stand-in: a box this wide
// and high standing on the unit's place.
constexpr float kStandInWidth = 0.6f, kStandInHeight = 0.9f;

// Each query asks for the pointer again instead of keeping it. An unset hook gives null, which the
// button and key queries turn into false.
const Engine::InputState* FieldInput() {
    const ::Debug::ToolsEnv& tools = ::Debug::Tools();
    return tools.fieldInput ? tools.fieldInput() : nullptr;
}

// The camera the battle root uses now: the idle battle camera while it is in use, else the
// entry battle camera.
Engine::SceneObject* CameraObject() {
    const Views::Field::BattleRoot* root = Views::Field::BattleRoot::Current();
    if (root == nullptr) return nullptr;
    Views::Field::IBattleCamera* camera =
        root->IsCurrentUsingIdleBattleCam() ? root->GetIdleBattleCamera() : root->GetEntryBattleCamera();
    return camera != nullptr ? camera->cameraObject() : nullptr;
}

::Battle::LogicService* LogicOf(BattleEntity& unit) {
    // The cast is unchecked: the unit must belong to a BattleContext. A battle without the service
    // component gives null, which the callers take as nothing to do.
    auto& battle = static_cast<BattleContext&>(unit.context());
    return battle.hasBattleLogicService() ? battle.battleLogicService().instance : nullptr;
}

std::shared_ptr<const ::Battle::ActiveEffectTestConfig> TestConfig(const Engine::ServiceSet* services) {
    return ::Battle::ActiveEffectTestConfig::Get(::UI::BattleScreens::ScreenEnv::Of(services).assets);
}

}  // namespace

Engine::Key EngineKeyOf(DebugKey key) {
    using Engine::Key;
    // There is no default case, so a compiler with switch warnings can report a new DebugKey that
    // has no entry here. COUNT and values outside the enum end at Key::COUNT.
    switch (key) {
        case DebugKey::K: return Key::K;
        case DebugKey::N: return Key::N;
        case DebugKey::R: return Key::R;
        case DebugKey::S: return Key::S;
        case DebugKey::U: return Key::U;
        case DebugKey::B: return Key::B;
        case DebugKey::E: return Key::E;
        case DebugKey::Alpha1: return Key::Alpha1;
        case DebugKey::Alpha2: return Key::Alpha2;
        case DebugKey::Alpha3: return Key::Alpha3;
        case DebugKey::Alpha4: return Key::Alpha4;
        case DebugKey::Alpha5: return Key::Alpha5;
        case DebugKey::Alpha6: return Key::Alpha6;
        case DebugKey::Alpha7: return Key::Alpha7;
        case DebugKey::Alpha8: return Key::Alpha8;
        case DebugKey::Alpha9: return Key::Alpha9;
        case DebugKey::Minus: return Key::Minus;
        case DebugKey::Equals: return Key::Equals;
        case DebugKey::Backspace: return Key::Backspace;
        case DebugKey::Alpha0: return Key::Alpha0;
        case DebugKey::O: return Key::O;
        case DebugKey::I: return Key::I;
        case DebugKey::T: return Key::T;
        case DebugKey::Y: return Key::Y;
        case DebugKey::H: return Key::H;
        case DebugKey::Semicolon: return Key::Semicolon;
        case DebugKey::Quote: return Key::Quote;
        case DebugKey::Period: return Key::Period;
        case DebugKey::Slash: return Key::Slash;
        case DebugKey::F1: return Key::F1;
        case DebugKey::F2: return Key::F2;
        case DebugKey::F3: return Key::F3;
        case DebugKey::X: return Key::X;
        case DebugKey::Z: return Key::Z;
        case DebugKey::COUNT: break;
    }
    return Key::COUNT;
}

// ---------------------------------------------------------------- the dragger's ports

ClientDraggerPorts& ClientDraggerPorts::Instance() {
    // Built on first use and kept until the program ends, so the raw pointer given to draggers
    // stays valid after a battle is torn down.
    static ClientDraggerPorts ports;
    return ports;
}

void ClientDraggerPorts::SetServices(const Engine::ServiceSet* services) {
    // The token is a shared pointer to a pointer, so the set is read through it at the time of
    // use. Null services drop the token.
    services_ = services != nullptr ? services->Token() : nullptr;
}

bool ClientDraggerPorts::IsTestBuild() const {
    const ::Debug::ToolsEnv& tools = ::Debug::Tools();
    return tools.isTestBuild && tools.isTestBuild();
}

bool ClientDraggerPorts::RightButtonDown() const {
    const Engine::InputState* input = FieldInput();
    return input != nullptr && input->rightButtonDown;
}

bool ClientDraggerPorts::RightButtonUp() const {
    const Engine::InputState* input = FieldInput();
    return input != nullptr && input->rightButtonUp;
}

bool ClientDraggerPorts::ShiftHeld() const {
    const Engine::InputState* input = FieldInput();
    return input != nullptr && input->shiftHeld;
}

bool ClientDraggerPorts::KeyDown(DebugKey key) const {
    const Engine::InputState* input = FieldInput();
    return input != nullptr && input->KeyDown(EngineKeyOf(key));
}

std::optional<Engine::Vector3> ClientDraggerPorts::MouseWorldPoint() const {
    const Engine::InputState* input = FieldInput();
    Engine::SceneObject* object = CameraObject();
    const Engine::Camera* camera = object != nullptr ? object->GetComponent<Engine::Camera>() : nullptr;
    if (input == nullptr || camera == nullptr) return std::nullopt;
    // The depth passed is 0; both callers below read only x and y of the result.
    return camera->ScreenToWorldPoint({input->mousePosition.x, input->mousePosition.y, 0});
}

Vector2 ClientDraggerPorts::MouseFieldPoint() const {
    const auto world = MouseWorldPoint();
    Engine::SceneObject* camera = CameraObject();
    if (!world || camera == nullptr) return {};
    // The point in the camera's own space, moved by the camera's place in its parent: the field
    // point under the mouse.
    const Engine::Vector3 local = *world - camera->position();
    // With the camera at world (100, 50), its place in its parent (3, 2) and the mouse at world
    // (104, 51), local is (4, 1) and the field point (7, 3). Only offsets are used, so this fits a
    // parent that is neither rotated nor scaled.
    return {local.x + camera->localPosition().x, local.y + camera->localPosition().y};
}

bool ClientDraggerPorts::IsMouseOnUnit(const Engine::SceneObject& unitViewObject) const {
    const auto world = MouseWorldPoint();
    if (!world) return false;
    const auto* box = unitViewObject.GetComponent<Views::BoundingBoxFollowerComp>();
    if (box != nullptr && box->HasBox()) {
        // Extents are half sizes measured from the centre, taken absolute so that a negative one
        // still works: centre x 2 and extent -0.5 accept 1.5 to 2.5. Depth is ignored.
        const Engine::Vector3 c = box->CenterWorld(), e = box->ExtentsWorld();
        return std::abs(world->x - c.x) <= std::abs(e.x) && std::abs(world->y - c.y) <= std::abs(e.y);
    }
    const Engine::Vector3 at = unitViewObject.position();
    return std::abs(world->x - at.x) <= kStandInWidth / 2 && world->y >= at.y && world->y <= at.y + kStandInHeight;
}

bool ClientDraggerPorts::IsLogWindowOpen() const {
    const ::Debug::ToolsEnv& tools = ::Debug::Tools();
    return tools.logWindowOpen && tools.logWindowOpen();
}

void ClientDraggerPorts::Log(const std::string& line) { ZR::Log::Debug(line); }

void ClientDraggerPorts::CreateBattleProxyDamage(BattleEntity& target) {
    // The attacker is named by an id string and the User team rather than by an entity; that team
    // is fixed, whatever team the target has.
    if (::Battle::LogicService* logic = LogicOf(target))
        logic->CreateBattleProxyDamage(kTestDamage, kTestDamage, kTestAttackerID, GameEnums::TeamType::User,
                                       target.id().Value, false, -1, false);
}

void ClientDraggerPorts::ActivateTestActiveEffects(BattleEntity& unit) {
    ::Battle::LogicService* logic = LogicOf(unit);
    const auto config = TestConfig(services_ ? *services_ : nullptr);
    if (logic == nullptr || config == nullptr) return;
    ::Battle::AttackerInfoComponent attacker;
    // The attacker gets the unit's own team, so the effects arrive as if cast from its side. A
    // unit without a team component gives the default TeamType value.
    attacker.Team = unit.hasBattleTeam() ? unit.battleTeam().Value : GameEnums::TeamType{};
    const ::Debug::ToolsEnv& tools = ::Debug::Tools();
    // Without game data GDUnit keeps its default and the effects are still activated.
    if (const ::GameData::JsonObject::IGameData* gd = tools.gameData ? tools.gameData() : nullptr)
        attacker.GDUnit = gd->Get<::GameData::JsonObject::Unit>(std::string_view(kTestBuffCaster));
    for (const std::string& setID : config->testActiveEffectSetIDs)
        logic->ActivateActiveSkillBuffs(setID, attacker, unit, -1, 0.0f);
}

void ClientDraggerPorts::RemoveAllCCs(BattleEntity& unit) {
    if (::Battle::LogicService* logic = LogicOf(unit)) logic->RemoveAllCCs(unit);
}

void ClientDraggerPorts::DispelUnit(BattleEntity& unit) {
    if (::Battle::LogicService* logic = LogicOf(unit)) logic->DispelUnit(unit, false);
}

void ClientDraggerPorts::RecoveryUnit(BattleEntity& unit) {
    if (::Battle::LogicService* logic = LogicOf(unit)) logic->RecoveryUnit(unit);
}

void ClientDraggerPorts::AddTestBodyEffect(Engine::SceneObject& unitViewObject) {
    auto* view = unitViewObject.GetComponent<BattleUnitView>();
    auto* linker = unitViewObject.GetComponent<EntityLinkerComp>();
    const auto config = TestConfig(services_ ? *services_ : nullptr);
    // The view and the config are required. The linker is not: without one the effect is added
    // with a null entity.
    if (view == nullptr || config == nullptr) return;
    const std::string effect = "BE/" + std::string(::Battle::EffIdName(config->effID));
    view->AddBodyEffect(effect, effect, ZR::EntityView::BattleView::BodyEffectClearType::AfterTime,
                        linker != nullptr ? linker->entity() : nullptr, kTestBodyEffectTime);
}

// ---------------------------------------------------------------- placement

TestBattleFieldTools::TestBattleFieldTools() = default;
// Teardown is needed here because members are destroyed in reverse order of declaration: lines_
// would go before area_, which was given its address. If Setup is still in force, the battle
// context must still exist at this point, since the listener entity is destroyed in it.
TestBattleFieldTools::~TestBattleFieldTools() { Teardown(); }

void TestBattleFieldTools::Setup(BattleContext& testBattle, const Engine::ServiceSet* services) {
    // A repeated Setup first gives up the earlier battle's listener, so marks never come from two
    // battles at once.
    Teardown();
    ClientDraggerPorts::Instance().SetServices(services);
    battle_ = &testBattle;
    area_ = std::make_unique<DebugBattleAtkEffectiveArea>();
    const Views::Field::BattleRoot* root = Views::Field::BattleRoot::Current();
    // The marks keep the idle camera found now, while Update asks for the camera in use every
    // frame. Without a battle root they get null.
    Views::Field::IBattleCamera* idle = root != nullptr ? root->GetIdleBattleCamera() : nullptr;
    // The marks age with the engine's frame time, not the battle's.
    area_->Setup(
        testBattle, idle != nullptr ? idle->cameraObject() : nullptr,
        [] {
            // Looked up at each call, so the clock may be replaced between frames; without one the
            // marks get a time step of 0.
            const Engine::Clock* clock = ::Debug::Tools().clock;
            return clock != nullptr ? clock->DeltaTime() : 0.0f;
        },
        &lines_);
}

void TestBattleFieldTools::Update() {
    if (battle_ == nullptr) return;
    PlaceDraggers(*battle_);
    // The order matters: the list is emptied, the marks write this frame's lines, then the view
    // reads them. Emptying after the marks would leave nothing to draw, and not emptying would
    // pile up lines from frame to frame.
    lines_.BeginFrame();
    if (area_ != nullptr) area_->Update();
    // Created on the first frame and kept through Teardown, which only detaches it, so a later
    // Setup uses the same view again.
    if (lineView_ == nullptr) lineView_ = std::make_unique<DebugLineView>();
    lineView_->Update(lines_, CameraObject());
}

void TestBattleFieldTools::Teardown() {
    // The area has to stop listening before it is destroyed, so its own Teardown comes before the
    // reset. On a second call area_ is already null and this is skipped.
    if (area_ != nullptr) area_->Teardown();
    area_.reset();
    if (lineView_ != nullptr) lineView_->Detach();
    // Null stops Update until the next Setup. Draggers already placed stay on their unit views, as
    // nothing here removes them.
    battle_ = nullptr;
    lines_.BeginFrame();
}

// Can run every frame, since a view that has a dragger is passed over: with five linked views of
// which two have one it returns 3, and 0 on the next call if nothing changed.
std::size_t TestBattleFieldTools::PlaceDraggers(BattleContext& battle) {
    if (!battle.hasBattleObjectLookupService()) return 0;
    const EntityObjectLookup* lookup = battle.ObjLookup();
    if (lookup == nullptr) return 0;
    std::size_t placed = 0;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnit())) {
        if (!e->hasId()) continue;
        // The view is found through the entity's id. A unit whose view does not exist yet is
        // skipped and gets its dragger on a later frame.
        Engine::SceneObject* view = lookup->GetGameObject(e->id().Value);
        if (view == nullptr || view->GetComponent<EntityLinkerComp>() == nullptr ||
            view->GetComponent<DebugUnitDragger>() != nullptr)
            continue;
        view->AddComponent<DebugUnitDragger>().SetPorts(&ClientDraggerPorts::Instance());
        ++placed;
    }
    return placed;
}

}  // namespace Views::Battle
