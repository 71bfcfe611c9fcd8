#pragma once
// The unit-view fixture set up for the hero views: skin-effect tables from the fixture
// packages, object templates made in code (the chain line and CARTER's speakers carry view
// components the package format does not hold), bones, the battle's object lookup, a scripted
// battle stream and recorded simple effects.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/base/meta/RandomService.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/meta/AssetService.h"
#include "game/views/UnitEffectArtInfo.h"
#include "game/views/battle/UnitViewFixture.h"
#include "game/views/battle/missiles/AnchorViews.h"
#include "platform/engine/BoneFollower.h"
#include "platform/engine/LineRenderer.h"

namespace HeroViewsTest {

using namespace Views::Battle;
using GameEnums::DirX;
using GameEnums::UnitAnimCommand;
using GameEnums::UnitSpineEvent;

// Bones at fixed points of the unit object's own space.
struct FakeBones : Engine::ComponentOf<FakeBones>, IBoneFollower {
    std::map<std::string, Engine::Vector3> bones;
    Engine::Vector3 Bone(const std::string& name) const {
        auto it = bones.find(name);
        return it == bones.end() ? Engine::Vector3{} : it->second;
    }
    Engine::Vector3 GetBonePositionInField(const std::string& name) const override { return gameObject()->position() + Bone(name); }
    Engine::Vector3 GetBonePositionIn(const std::string& name, const Engine::SceneObject& space) const override {
        return gameObject()->position() + Bone(name) - space.position();
    }
};

// The fixture packages for data assets; the templates of the group "effects" made here.
class HeroAssets final : public Meta::IEngineAssetService {
public:
    std::map<std::string, std::shared_ptr<const Meta::SceneObjectAsset>> templates;
    std::vector<std::string> prefabLoads;

    void AddTemplate(const std::string& path, std::unique_ptr<Engine::SceneObject> root) {
        templates[path] = std::make_shared<Meta::SceneObjectAsset>(path, std::move(root));
    }

    Meta::AssetPtr LoadAssetSOAny(const std::string& pathInTypes) override { return ViewsTest::SharedFixtureAssets().LoadAssetSOAny(pathInTypes); }
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string& group, const std::string& path) override {
        prefabLoads.push_back(group + "/" + path);
        auto it = templates.find(path);
        if (group != "effects" || it == templates.end()) return std::nullopt;
        return Meta::PrefabAsset(it->second, path);
    }
    void StartDownloadAssetsFromServerMulti(Meta::AssetUpdateMultiDownload, Meta::AssetFinishedMultiDownloadFile,
                                            Meta::AssetFinishedMultiDownload) override {}
    void StartLoadAssetBundles(int32_t, Meta::AssetLoading, Meta::AssetLoaded, bool) override {}
    void StartLoadAssetBundle(const std::string&, Meta::AssetLoaded) override {}
    void UnloadAssetBundleSync(const std::string&, bool) override {}
    void StartLoadAllAssetsInABs(int32_t, Meta::AssetLoading, Meta::AssetLoaded) override {}
    std::optional<Meta::PrefabAsset> LoadAssetPrefabUI(const std::string&) override { return std::nullopt; }
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string&) override { return std::nullopt; }
    std::shared_ptr<Meta::PrefabLoadRequest> LoadAssetPrefabAsync(const std::string&, const std::string&) override { return nullptr; }
    Meta::AssetPtr LoadAssetAny(const std::string&, const std::string&) override { return nullptr; }

protected:
    Meta::EngineStaticSOLoader& StaticSOLoader() override { return loader_; }

private:
    Meta::EngineStaticSOLoader loader_{*this};
};

// Scripted picks of the battle's stream; each draw is recorded with its key and list size.
class ListRandom final : public Meta::IRandomService {
public:
    std::vector<std::int32_t> picks;
    std::vector<std::string> draws;
    void SetSeed(std::string_view, std::int32_t) override {}
    bool Bool(std::string_view, float) override { return false; }
    std::int32_t Int(std::string_view) override { return 0; }
    std::int32_t Int(std::string_view, std::int32_t) override { return 0; }
    std::int32_t Int(std::string_view key, std::int32_t minValue, std::int32_t maxValue) override {
        draws.push_back(std::string(key) + " " + std::to_string(minValue) + ".." + std::to_string(maxValue));
        const std::int32_t pick = picks.empty() ? 0 : picks.front();
        if (!picks.empty()) picks.erase(picks.begin());
        return pick;
    }
    float Float(std::string_view) override { return 0; }
    float Float(std::string_view, float, float) override { return 0; }
};

struct HeroServices : ViewsTest::FakeServices {
    ListRandom random;
    bool feared = false;
    Meta::IRandomService* BattleRandom() const override { return const_cast<ListRandom*>(&random); }
    bool IsBtlUnitCCFear(BattleEntity&) const override { return feared; }
    std::string DadiduzaChainMaterialFor(const std::string& viewID) const override { return "dadiduza_mat:" + viewID; }
    std::string DoviChainMaterialFor(const std::string& viewID) const override { return "dovi_mat:" + viewID; }
};

// The "DadiduzaChain" template: a line and its chain view.
inline std::unique_ptr<Engine::SceneObject> MakeChainTemplate() {
    auto chain = std::make_unique<Engine::SceneObject>("DadiduzaChain");
    chain->AddComponent<Engine::LineRenderer>();
    chain->AddComponent<Views::Battle::Missiles::ChainView>();
    return chain;
}

class HeroViewFixture : public ViewsTest::UnitViewFixture {
protected:
    HeroViewFixture() {
        heroServices.btlMgr = &manager;
        heroServices.assets = &assets;
        heroServices.constants = services.constants;
        battle.SetBattleObjectLookupService(&lookup);
        targetGd.id = "U_TARGET";
        targetGd.family = "WOLF";
        targetGd.viewID = "WOLF_1";
        targetGd.prefabPath = "Units/wolf";
    }
    ~HeroViewFixture() override {
        for (BattleUnitView* v : bound)
            if (v->entity() != nullptr) v->Reset();
        view = nullptr;
    }

    // A hero unit of the family and view id, bound to the class the registry picks for it.
    BattleUnitView& BindHero(BattleEntity& unit, const std::string& family, const std::string& viewID) {
        gdUnit.family = family;
        gdUnit.viewID = viewID;
        return BindOn(unit, unitObject, UnitViewRegistry::ClassNameFor(gdUnit));
    }
    // The same on an object of its own (a second view of the fixture's unit record).
    BattleUnitView& BindHeroOnNewObject(BattleEntity& unit, const std::string& family, const std::string& viewID) {
        gdUnit.family = family;
        gdUnit.viewID = viewID;
        field.AddChild(ViewsTest::MakeUnitTemplate());
        Engine::SceneObject* object = field.child(field.childCount() - 1);
        BattleUnitView& v = BindOn(unit, object, UnitViewRegistry::ClassNameFor(gdUnit));
        view = &v;
        return v;
    }

    BattleUnitView& BindOn(BattleEntity& unit, Engine::SceneObject* object, const std::string& className) {
        auto made = UnitViewRegistry::Create(className);
        EXPECT_NE(made, nullptr) << className;
        made->SetServices(&heroServices);
        BattleUnitView* v = made.get();
        object->AdoptComponent(std::move(made));
        v->Initialize("Units/wolf", "", "", {});
        v->SetEntity(unit);
        bound.push_back(v);
        if (object == unitObject) view = v;
        return *v;
    }

    // A unit with a base view on an object of its own at (6, 2), registered in the lookup.
    BattleUnitView& Target(BattleEntity& target, Engine::Vector3 at = {6, 2, 6}, std::map<std::string, Engine::Vector3> bones = {}) {
        field.AddChild(ViewsTest::MakeUnitTemplate());
        Engine::SceneObject* object = field.child(field.childCount() - 1);
        object->SetLocalPosition(at);
        if (!bones.empty()) object->AddComponent<FakeBones>().bones = std::move(bones);
        target.ReplaceBattleGDUnit(&targetGd);
        BattleUnitView& v = BindOn(target, object, std::string(UnitViewRegistry::kBaseClassName));
        EXPECT_EQ(lookup.GetGameObject(target.id().Value), object);
        return v;
    }

    void Raise(UnitSpineEvent e) { view->unitSpineEventHandler()->Raise(e); }
    void Command(BattleEntity& unit, UnitAnimCommand c) { view->OnBattleEventUnitAnimCommand(&unit, c); }

    // The ids of the body effects added since the last Take, on any view.
    std::vector<std::string> BodyEffects() {
        std::vector<std::string> out;
        for (const std::string& line : Take())
            if (line.rfind("body+ ", 0) == 0) out.push_back(line.substr(6, line.find(' ', 6) - 6));
        return out;
    }
    // The simple effects shown since the last call.
    std::vector<SimpleEffectRequest> Shown() {
        auto out = std::move(heroServices.requests);
        heroServices.requests.clear();
        return out;
    }

    // The unit's triggered-skill entity aimed at a target (none for a skill without one).
    void TriggerSkill(BattleEntity& caster, BattleEntity* target, ::Battle::Vector2 lastPosition = {}) {
        for (BattleEntity* e : triggered) e->Destroy();
        triggered.clear();
        BattleEntity* t = battle.CreateEntity();
        t->AddBattleActiveSkillTriggered(caster.id().Value, "SKILL", false);
        if (target != nullptr) t->AddBattleTargetInfo(target->id().Value, lastPosition);
        triggered.push_back(t);
    }

    // The unit's main normal attack entity aimed at a target.
    BattleEntity& MainAttack(BattleEntity& attacker, std::int32_t targetEid, ::Battle::Vector2 lastPosition = {}) {
        BattleEntity* a = battle.CreateEntity();
        a->AddId(++lastId);
        a->AddBattleAttackerInfo(attacker.id().Value, 0, nullptr, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 GameEnums::TeamType::User, nullptr, {}, DirX::Left, 0);
        a->isBattleNormalAttack(true);
        a->isBattleMainAttack(true);
        a->AddBattleTargetInfo(targetEid, lastPosition);
        return *a;
    }

    std::vector<std::string> AnimatorLog() const { return view->bodyAnimator()->CallLog(); }

    HeroAssets assets;
    HeroServices heroServices;
    EntityObjectLookup lookup{battle};
    GameData::JsonObject::Unit targetGd;
    std::vector<BattleUnitView*> bound;
    std::vector<BattleEntity*> triggered;
};

}  // namespace HeroViewsTest
