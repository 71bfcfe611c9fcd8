#pragma once
// Missile views on a headless field: a Battle and a BattleManager context with the entity-object
// lookup, recording services (effects, sounds, draws from the battle's stream), fake unit
// objects that answer as attackers and targets, and a missile object built as the pool builds
// it (a bare root with the view, the art template below it as "MissileArtPrefab").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleEventSystems.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/base/meta/RandomService.h"
#include "game/viewdata/BattleEnums.h"
#include "game/viewdata/MissileViewPorts.h"
#include "game/views/IBattleTargetView.h"
#include "game/views/MissileArtInfo.h"
#include "game/views/UnitViewServices.h"
#include "platform/engine/SceneObject.h"

namespace FieldViewsTest {

struct RecordingRandom final : Meta::IRandomService {
    std::vector<std::string> draws;
    void SetSeed(std::string_view, std::int32_t) override {}
    bool Bool(std::string_view, float) override { return false; }
    std::int32_t Int(std::string_view) override { return 0; }
    std::int32_t Int(std::string_view, std::int32_t) override { return 0; }
    std::int32_t Int(std::string_view, std::int32_t min, std::int32_t) override { return min; }
    float Float(std::string_view) override { return 0; }
    // Three quarters of the way from min to max.
    float Float(std::string_view key, float min, float max) override {
        draws.push_back(std::string(key) + " " + std::to_string(min) + " " + std::to_string(max));
        return min + (max - min) * 0.75f;
    }
};

struct RecordingServices final : Views::Battle::UnitViewServices {
    float dt = 0.1f;
    BattleManagerContext* manager = nullptr;
    RecordingRandom* random = nullptr;
    std::vector<Views::Battle::SimpleEffectRequest> effects;
    std::vector<std::string> sounds;
    float FrameDeltaTime() const override { return dt; }
    BattleManagerContext* BattleManagerFor(const std::string&) const override { return manager; }
    Engine::SceneObject* ShowSimpleEffect(const Views::Battle::SimpleEffectRequest& r) override {
        effects.push_back(r);
        return nullptr;
    }
    void PlaySFX(const std::string&, const std::string& id) override { sounds.push_back(id); }
    // Nothing is shown, lent or played.
    void FinishSimpleEffect(Engine::SceneObject&) override {}
    Engine::SceneObject* WorldUICanvas() override { return nullptr; }
    Views::Battle::IUnitHpBar* GetUnitUIFor(bool, const std::string&) override { return nullptr; }
    void ReturnUnitUI(Views::Battle::IUnitHpBar&, const std::string&) override {}
    void PlayPlainSFX(const std::string&, bool) override {}
    std::string DeadEffectPathFor(BattleEntity&, bool, bool) const override { return {}; }
    Meta::IRandomService* BattleRandom() const override { return random; }
};

// A unit's object as missiles see it: its shot point (the same for every bone) and ground point,
// its body centre and size, and whether it is shown.
struct FakeUnitView : Engine::ComponentOf<FakeUnitView>, ::Battle::Systems::IBattleAttackerView, Views::IBattleTargetView {
    ::Battle::Vector2 shot{1, 2};
    ::Battle::Vector2 ground{1, 1};
    ::Battle::Vector2 center{5, 1.5f};
    float width = 1, height = 2;
    bool active = true;
    ::Battle::Vector2 GetShotPosition(const std::string&) override { return shot; }
    ::Battle::Vector2 GetAttackerGroundPos() override { return ground; }
    ::Battle::Vector2 GetTargetCenter() override { return center; }
    float GetTargetWidth() const override { return width; }
    float GetTargetHeight() const override { return height; }
    bool IsTargetActive() const override { return active; }
};

class MissileFixture : public ::testing::Test {
protected:
    MissileFixture() : battle("TestBattle"), manager("TestBattle"), lookup(battle), events(battle) {
        RegisterBattleEntityIndices(battle);
        battle.SetBattleName("TestBattle");
        battle.isBattleListenerUI(true);
        battle.SetBattleObjectLookupService(&lookup);
        manager.isBtlMgrListenerUI(true);
        services.manager = &manager;
        services.random = &random;
        events.Initialize();
    }

    // Delivers the entity events of this step (the battle's event systems).
    void Deliver() { events.Execute(); }

    BattleEntity& MakeUnit(std::int32_t id, FakeUnitView** view = nullptr) {
        auto* e = battle.CreateEntity();
        e->AddId(id);
        e->AddBattleFaceDir(GameEnums::DirX::Right);
        auto& object = field.AddChild(std::make_unique<Engine::SceneObject>("unit" + std::to_string(id)));
        auto& v = object.AddComponent<FakeUnitView>();
        if (view != nullptr) *view = &v;
        lookup.SetLookup(id, &object);
        return *e;
    }

    // A missile entity aimed by `attacker` at `target` (0: none).
    BattleEntity& MakeMissile(std::int32_t id, std::int32_t attacker, std::int32_t target, ::Battle::Vector2 lastTargetPos = {}) {
        auto* e = battle.CreateEntity();
        e->AddId(id);
        e->AddBattleAttackerInfo(attacker, 0, nullptr, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, GameEnums::TeamType::User, nullptr, {}, {}, 0);
        e->AddBattleTargetInfo(target, lastTargetPos);
        return *e;
    }

    // The missile's object with its art below it, and the view of class V on the root.
    template <class V>
    V& MakeView(Views::MissileArtInfo* art = nullptr, Views::MissileSoundInfo* sound = nullptr) {
        auto& root = field.AddChild(std::make_unique<Engine::SceneObject>("missile"));
        auto& artObject = root.AddChild(std::make_unique<Engine::SceneObject>("MissileArtPrefab"));
        if (art != nullptr) artObject.AddComponent<Views::MissileArtInfo>() = *art;
        if (sound != nullptr) artObject.AddComponent<Views::MissileSoundInfo>() = *sound;
        auto made = std::make_unique<V>();
        made->SetServices(&services);
        V& view = *made;
        root.AdoptComponent(std::move(made));
        return view;
    }

    static Engine::Vector3 Local(const Engine::Component& c) { return c.gameObject()->localPosition(); }

    BattleContext battle;
    BattleManagerContext manager;
    EntityObjectLookup lookup;
    BattleEventSystems events;
    RecordingRandom random;
    RecordingServices services;
    Engine::SceneObject field{"field"};
};

}  // namespace FieldViewsTest
