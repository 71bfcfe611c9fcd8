/*
 * Builds everything a unit view test needs and records what the view does to its surroundings. The
 * fixture's constructor points the global log at its own vector and wires the fake services to the
 * manager and the shared assets. A test then makes a unit entity, binds a view to it and drains
 * the log with Take() to compare lines. The fakes either write a line or keep the last value in a
 * public field, so a test looks in one place or the other. The destructor resets a view that is
 * still bound before the contexts go away.
 */
#pragma once
// A battle unit view on a headless object tree with recording parts and services: a Battle and a
// BattleManager context, a unit entity, and the view bound to it. Everything the view asks of
// the world outside its object is written to `log` in order.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleEventSystems.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/FixtureAssets.h"
#include "game/views/SilentServices.h"
#include "game/views/battle/BattleUnitBuffDebuffEffectComp.h"
#include "game/views/battle/BattleUnitCCEffectComp.h"
#include "game/views/battle/BattleUnitView.h"
#include "game/views/battle/units/UnitViewRegistry.h"
#include "game/views/components/TintShader.h"
#include "platform/engine/Tween.h"

namespace ViewsTest {

using namespace Views::Battle;

// The static is built on the first call and then shared by the tests of the process, so whatever a
// test changes in it is still there for the next one.
inline FixtureAssets& SharedFixtureAssets() {
    static FixtureAssets assets;
    return assets;
}

// Points at the log of the running fixture and is null outside one. Log() drops its line when it
// is null, so the fakes can be called without a fixture.
inline std::vector<std::string>* gLog = nullptr;
inline void Log(std::string line) {
    if (gLog != nullptr) gLog->push_back(std::move(line));
}

// A box of fixed size that follows its object. With the unit at (2, 1, 3) under a field at the
// origin, the centre is (2, 1.4, 3).
struct FakeBox : Engine::ComponentOf<FakeBox>, IBoundingBoxFollower {
    Engine::Vector3 extents{0.5f, 0.4f, 0};
    Engine::Vector3 centerOffset{0, 0.4f, 0};
    bool HasBox() const override { return true; }
    Engine::Vector3 CenterWorld() const override { return gameObject()->position() + centerOffset; }
    Engine::Vector3 ExtentsWorld() const override { return extents; }
    // Subtracts only the position of the space. A rotation or scale on it would not show in the
    // result.
    Engine::Vector3 CenterIn(const Engine::SceneObject& space) const override { return CenterWorld() - space.position(); }
    Engine::Vector3 ExtentsLocal() const override { return extents; }
    Engine::Vector3 FollowerWorld() const override { return gameObject()->position(); }
};

struct FakeFaceDir : Engine::ComponentOf<FakeFaceDir>, IFaceDir {
    GameEnums::DirX dir = GameEnums::DirX::Left;
    void SetFaceDir(GameEnums::DirX d) override { dir = d; }
    GameEnums::DirX FaceDir() const override { return dir; }
};

// Writes nothing to the log. Tests read the last values from the fields.
struct FakeShadow : Engine::ComponentOf<FakeShadow>, IShadow {
    bool hidden = false, bossMark = false;
    float yDiff = 0;
    Views::Color color{1, 1, 1, 1};
    void SetHidden(bool h) override { hidden = h; }
    void ShowBossMark(bool b) override { bossMark = b; }
    void SetYDiff(float y) override { yDiff = y; }
    Views::Color SpriteColor() const override { return color; }
    void SetSpriteColor(Views::Color c) override { color = c; }
};

struct FakeBodyEffects : Engine::ComponentOf<FakeBodyEffects>, IUnitBodyEffects {
    void AddEffect(const std::string& id, const std::string& templ, BodyEffectClearType clear, BattleEntity* owner, float duration,
                   bool paused) override {
        // Gives a line such as "body+ a b 1 2.000000 paused owned". The clear type appears as its
        // enum number and std::to_string prints six decimals, so expected strings must spell both
        // that way. The last two words appear only when the effect is paused or has an owner.
        Log("body+ " + id + " " + templ + " " + std::to_string(static_cast<int>(clear)) + " " + std::to_string(duration) + (paused ? " paused" : "") +
            (owner != nullptr ? " owned" : ""));
    }
    void ClearEffect(const std::string& id) override { Log("body- " + id); }
    void ClearEffects() override { Log("body clear all"); }
    void OnStunFinished() override { Log("body stun finished"); }
    void Reset() override { Log("body reset"); }
};

struct FakeHpBar : IUnitHpBar {
    void Initialize(IBoundingBoxFollower* box) override { Log(box != nullptr ? "hp init" : "hp init none"); }
    void SetMaxHp(std::int64_t hp, bool hideWhenMax) override { Log("hp max " + std::to_string(hp) + (hideWhenMax ? " hide" : " show")); }
    void HideHP() override { Log("hp hide"); }
    void SetShow(bool show) override { Log(show ? "hp show" : "hp unshow"); }
    void SetSkillBeginIcon(const std::string& s) override { Log("hp icon " + s); }
    // Leaves no line, so moving the bar does not show in an expected log.
    void SetWorldPosition(Engine::Vector3) override {}
};

struct FakePopup : Engine::ComponentOf<FakePopup>, IDamageNumPopup {
    void SetNumber(const std::string& n) override { Log("number " + n); }
    void Popup(float up, float down, float stay, float fade, float upScale, float downScale, float) override {
        // Only the up, stay and upScale values reach the log. A change to the other timings or to
        // the down scale does not alter the line.
        Log("popup " + std::to_string(up) + " " + std::to_string(stay) + " " + std::to_string(upScale));
    }
    void SetTextColor(Views::Color c) override { Log("colour"); }
};

// Answers the view from plain fields that a test sets beforehand or between steps. The flags hold
// for the whole service and not per unit, so two units in one test get the same answers.
struct FakeServices : UnitViewServices {
    bool showEffects = true;
    bool airborne = false, stunned = false, inCombat = true, activePassive = false;
    std::map<std::string, float> constants;
    BattleManagerContext* btlMgr = nullptr;
    Meta::IEngineAssetService* assets = nullptr;
    float dt = 0.1f;
    FakeHpBar hpBar;
    Engine::SceneObject effects{"effects"};
    Engine::SceneObject canvas{"canvas"};
    std::vector<std::string> synergy;
    std::vector<SimpleEffectRequest> requests;

    bool IsShowBattleEffect() const override { return showEffects; }
    float GetConstant(const std::string& key) const override {
        // A key that is not in the map reads as 0, so a test that depends on a constant has to put
        // it there.
        auto it = constants.find(key);
        return it == constants.end() ? 0.0f : it->second;
    }
    Meta::IEngineAssetService* Assets() const override { return assets; }
    float FrameDeltaTime() const override { return dt; }
    BattleManagerContext* BattleManagerFor(const std::string&) const override { return btlMgr; }
    Engine::SceneObject* ShowSimpleEffect(const SimpleEffectRequest& r) override {
        Log("effect " + r.effectID + (r.parent == &canvas ? " on canvas" : ""));
        // Keeps the whole request, since the log line names only the effect and whether its parent
        // is the canvas. Position, lifetime and the rest are checked here.
        requests.push_back(r);
        // Only the damage number gets a real object, because its popup component is what the view
        // goes on to drive. Other effects are recorded and answered with null.
        if (r.effectID != "BattleText/damage_num") return nullptr;
        // The object belongs to the effects node and stays there for the life of the services,
        // since FinishSimpleEffect does nothing.
        auto& shown = effects.AddChild(std::make_unique<Engine::SceneObject>(r.effectID));
        shown.SetLocalPosition(r.localPosition);
        shown.AddComponent<FakePopup>();
        return &shown;
    }
    Engine::SceneObject* WorldUICanvas() override { return &canvas; }
    IUnitHpBar* GetUnitUIFor(bool forMob, const std::string&) override {
        Log(forMob ? "hp get mob" : "hp get user");
        // One bar serves every unit, mob or user. Only the log line tells which kind was asked
        // for.
        return &hpBar;
    }
    void ReturnUnitUI(IUnitHpBar&, const std::string& battle) override { Log("hp return " + battle); }
    void PlaySFX(const std::string&, const std::string& id) override { Log("sfx " + id); }
    // Nothing is shown, lent or played.
    void FinishSimpleEffect(Engine::SceneObject&) override {}
    void PlayPlainSFX(const std::string&, bool) override {}
    std::string DeadEffectPathFor(BattleEntity&, bool, bool) const override { return {}; }
    void OnFocusOnEvent(const std::string&, std::int32_t eid) override { Log("focus on " + std::to_string(eid)); }
    void OnFocusOffEvent(const std::string&, std::int32_t eid) override { Log("focus off " + std::to_string(eid)); }
    // The entity is ignored in this answer and the three below it.
    bool IsBtlUnitCCStun(BattleEntity&) const override { return stunned; }
    bool IsBtlUnitCCAirborne(BattleEntity&) const override { return airborne; }
    bool IsBtlUnitInCombat(BattleEntity&) const override { return inCombat; }
    bool HasActiveTypePassiveEffect(BattleEntity&) const override { return activePassive; }
    std::vector<std::string> SynergyBuffEffectIDs(std::int32_t, GameEnums::PartyType) const override { return synergy; }
};

// The object tree of a unit view template with a wolf body.
inline std::unique_ptr<Engine::SceneObject> MakeUnitTemplate(const std::string& skeletonName = "wolf_SkeletonData") {
    // The references taken below point into this tree. They stay valid after the return because
    // the nodes are owned through the root, which is moved out as a pointer.
    auto root = std::make_unique<Engine::SceneObject>("Unit");
    root->AddChild(std::make_unique<Engine::SceneObject>("hitEffCont"));
    root->AddChild(std::make_unique<Engine::SceneObject>("uiCont"));
    root->AddChild(std::make_unique<Engine::SceneObject>("unitBase"));
    auto& bodyBase = root->AddChild(std::make_unique<Engine::SceneObject>("bodyBase"));
    auto& bodyCont = bodyBase.AddChild(std::make_unique<Engine::SceneObject>("bodyCont"));
    auto& body = bodyCont.AddChild(std::make_unique<Engine::SceneObject>("body"));
    body.AddComponent<Engine::ParamAnimator>().runtimeController = "wolf";
    auto& skeleton = body.AddComponent<Engine::SkeletonAnimation>();
    auto data = std::make_shared<Engine::SkeletonData>();
    // Only the skeleton's name follows the parameter. The animator's controller and the art name
    // stay "wolf", so a test can vary one without the others.
    data->name = skeletonName;
    skeleton.skeletonData = data;
    body.AddComponent<Engine::SkeletonGhost>();
    auto& art = body.AddComponent<Views::UnitArtInfo>();
    art.name = "wolf";
    // The attack and the two skills use three different motions, so the one a view picked can be
    // told from the motion alone.
    art.attackMotionType = Views::UnitArtInfo::AttackMotionT::Attack1;
    art.SkillType = Views::UnitArtInfo::AttackMotionT::Skill3;
    art.SkillType_2nd = Views::UnitArtInfo::AttackMotionT::Skill1;
    art.AttackEffect = "Attack/wolf_hit";
    auto& halo = bodyBase.AddChild(std::make_unique<Engine::SceneObject>("bodyHalo"));
    halo.AddComponent<Engine::MeshCopier>();
    halo.AddComponent<Views::Components::TintShader>();
    auto& cc = root->AddChild(std::make_unique<Engine::SceneObject>("ccEffCont"));
    // The marks take their names from the component itself, so a new mark gets its node without a
    // change here. All of them start inactive, as do the buff and debuff nodes, so an active one
    // has been switched on since.
    for (const char* name : BattleUnitCCEffectComp::MarkNames()) cc.AddChild(std::make_unique<Engine::SceneObject>(name)).SetActive(false);
    cc.AddChild(std::make_unique<Engine::SceneObject>("buff")).SetActive(false);
    cc.AddChild(std::make_unique<Engine::SceneObject>("debuff")).SetActive(false);
    // The first four components are fakes behind the view's interfaces. The two effect components
    // after them are the real classes from the game code and work on the nodes built above.
    root->AddComponent<FakeBox>();
    root->AddComponent<FakeFaceDir>();
    root->AddComponent<FakeShadow>();
    root->AddComponent<FakeBodyEffects>();
    root->AddComponent<BattleUnitCCEffectComp>();
    root->AddComponent<BattleUnitBuffDebuffEffectComp>();
    return root;
}

// Members are destroyed in reverse order of declaration, so the field, with the unit object and
// its view, goes before the services, the contexts and the log that the view uses. Keep that order
// when adding members.
class UnitViewFixture : public ::testing::Test {
protected:
    UnitViewFixture() : battle("TestBattle"), manager("TestBattle") {
        // Set first, so that whatever the rest of the set-up logs is kept. The member already
        // exists, since members are built before the constructor's body runs.
        gLog = &log;
        RegisterBattleEntityIndices(battle);
        battle.SetBattleName("TestBattle");
        battle.isBattleListenerUI(true);
        manager.isBtlMgrListenerUI(true);
        services.btlMgr = &manager;
        services.assets = &SharedFixtureAssets();
        // Any other constant reads as 0 from the fake.
        services.constants = {{"CC_SHRINK_SCALE_RATE", 0.7f}, {"CC_ENLARGE_SCALE_RATE", 1.4f}};
        gdUnit.id = "U_WOLF";
        gdUnit.family = "WOLF";
        gdUnit.viewID = "WOLF_1";
        gdUnit.prefabPath = "Units/wolf";
        field.AddChild(MakeUnitTemplate());
        // A plain pointer into the field, which keeps ownership.
        unitObject = field.child(0);
        // Three different coordinates, so a swapped axis or a position taken from the origin shows
        // up in a comparison.
        unitObject->SetLocalPosition({2, 1, 3});
    }
    ~UnitViewFixture() override {
        // A view that the test has already unbound is left alone. The reset runs while the log
        // pointer is still set and the contexts are alive, which would no longer hold once the
        // members are being destroyed.
        if (view != nullptr && view->entity() != nullptr) view->Reset();
        gLog = nullptr;
    }

    // Ids count up from 101. Each unit is given the address of the same gdUnit, so records that a
    // test wants different must be changed there before the view is bound.
    BattleEntity& MakeUnit(GameEnums::TeamType team = GameEnums::TeamType::User) {
        auto* e = battle.CreateEntity();
        e->AddId(++lastId);
        e->AddBattleGDUnit(&gdUnit);
        e->AddBattleTeam(team);
        e->AddBattleFaceDir(GameEnums::DirX::Left);
        e->AddBattleFinalStatHP(1200);
        e->AddBattleUnitAtkSpeedRate(1.25f);
        e->AddBattleUnitMoveSpeedRate(0.8f);
        return *e;
    }

    // Makes the view (base class unless named), initialises and binds it.
    BattleUnitView& Bind(BattleEntity& unit, std::string_view className = UnitViewRegistry::kBaseClassName) {
        // The services go in before the view joins the object and before Initialize and SetEntity,
        // which may already call them. The raw pointer is taken before the move, since the unique
        // pointer is null afterwards.
        auto made = UnitViewRegistry::Create(className);
        made->SetServices(&services);
        view = made.get();
        unitObject->AdoptComponent(std::move(made));
        view->Initialize("Units/wolf", "", "", {});
        view->SetEntity(unit);
        return *view;
    }

    std::vector<std::string> Take() {
        // A moved-from vector has no specified content, so the clear makes sure the next call
        // returns only lines written after this one.
        auto out = std::move(log);
        log.clear();
        return out;
    }

    std::vector<std::string> log;
    BattleContext battle;
    BattleManagerContext manager;
    FakeServices services;
    GameData::JsonObject::Unit gdUnit;
    Engine::SceneObject field{"field"};
    Engine::SceneObject* unitObject = nullptr;
    // Owned by the unit object. It names the view bound last, which is the one the destructor
    // resets.
    BattleUnitView* view = nullptr;
    std::int32_t lastId = 100;
};

}  // namespace ViewsTest
