// The monster views on the unit-view fixture: their event tables, GIANT_4's statue finish,
// one handler per event after a rebind, and the skill-target views with GOLEM_10's draws from
// the battle's stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/base/meta/RandomService.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/viewdata/SkinViewEffectSO.h"
#include "game/views/battle/UnitViewFixture.h"
#include "game/views/battle/units/MonsterUnitViews.h"
#include "game/views/battle/units/SkillTargetUnitViews.h"

namespace {

using GameEnums::UnitSpineEvent;
using Views::Battle::BattleUnitView;
using Views::Battle::UnitViewRegistry;
using Views::Battle::Units::BattleUnitViewGOLEM_10;
using Views::Battle::Units::SkillTargetUnitView;

// The fixture's assets with one skin-effect asset for the family "MONSTER".
class SkinAssets final : public Meta::IEngineAssetService {
public:
    std::map<std::string, std::string> entries;  // action id -> effect id, for every view id

    // Only the path for the family MONSTER is answered here; any other path goes on to the shared
    // fixture assets. The table is stored under "DEFAULT", which is also named as the default view
    // id, so the unit's view id MONSTER_1 needs no table of its own. Each load copies entries as
    // they stand at that moment.
    Meta::AssetPtr LoadAssetSOAny(const std::string& pathInTypes) override {
        if (pathInTypes != "Effects/SkinEffectSOs/MONSTER") return base().LoadAssetSOAny(pathInTypes);
        Views::ActiveSkill::SkinViewEffectSO so;
        so.defaultViewID = "DEFAULT";
        so.effects["DEFAULT"] = entries;
        return std::make_shared<Views::ActiveSkill::SkinViewEffectAsset>("MONSTER", so);
    }
    void StartDownloadAssetsFromServerMulti(Meta::AssetUpdateMultiDownload, Meta::AssetFinishedMultiDownloadFile,
                                            Meta::AssetFinishedMultiDownload) override {}
    void StartLoadAssetBundles(int32_t, Meta::AssetLoading, Meta::AssetLoaded, bool) override {}
    void StartLoadAssetBundle(const std::string&, Meta::AssetLoaded) override {}
    void UnloadAssetBundleSync(const std::string&, bool) override {}
    void StartLoadAllAssetsInABs(int32_t, Meta::AssetLoading, Meta::AssetLoaded) override {}
    // Prefab loads through this service find nothing, so the tests compare effect ids from the log
    // and from recorded requests, not loaded objects.
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<Meta::PrefabAsset> LoadAssetPrefabUI(const std::string&) override { return std::nullopt; }
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string&) override { return std::nullopt; }
    std::shared_ptr<Meta::PrefabLoadRequest> LoadAssetPrefabAsync(const std::string&, const std::string&) override { return nullptr; }
    Meta::AssetPtr LoadAssetAny(const std::string&, const std::string&) override { return nullptr; }

protected:
    Meta::EngineStaticSOLoader& StaticSOLoader() override { return loader_; }

private:
    static ViewsTest::FixtureAssets& base() { return ViewsTest::SharedFixtureAssets(); }
    Meta::EngineStaticSOLoader loader_{*this};
};

// Scripted picks of the battle's stream, each draw recorded with its key and range.
class ScriptedRandom final : public Meta::IRandomService {
public:
    // Handed out from the front, one per ranged draw, and 0 once the list is empty. A pick is not
    // clamped to the asked range, so a test must script values that fit the list being drawn from.
    std::vector<std::int32_t> picks;
    std::vector<std::string> draws;
    void SetSeed(std::string_view, std::int32_t) override {}
    bool Bool(std::string_view, float) override { return false; }
    std::int32_t Int(std::string_view) override { return 0; }
    std::int32_t Int(std::string_view, std::int32_t) override { return 0; }
    // The one overload that records and follows the script; the others answer a fixed 0 or false
    // and leave no trace in draws. A call with key "TestBattle", 0 and 3 is noted as "TestBattle
    // 0..3", where the upper bound is the size of the list and so one past its last index.
    std::int32_t Int(std::string_view key, std::int32_t minValue, std::int32_t maxValue) override {
        draws.push_back(std::string(key) + " " + std::to_string(minValue) + ".." + std::to_string(maxValue));
        const std::int32_t pick = picks.empty() ? 0 : picks.front();
        if (!picks.empty()) picks.erase(picks.begin());
        return pick;
    }
    float Float(std::string_view) override { return 0; }
    float Float(std::string_view, float, float) override { return 0; }
};

struct MonsterServices : ViewsTest::FakeServices {
    ScriptedRandom random;
    std::vector<Views::Battle::SimpleEffectRequest> shown;
    // Keeps a copy of the request for the tests, then still runs the base fake, whose result goes
    // back to the view.
    Engine::SceneObject* ShowSimpleEffect(const Views::Battle::SimpleEffectRequest& r) override {
        shown.push_back(r);
        return FakeServices::ShowSimpleEffect(r);
    }
    // The method is const in the interface, but a draw changes picks and draws, hence the cast. It
    // is well defined because the fixture's service object is not itself const.
    Meta::IRandomService* BattleRandom() const override { return const_cast<ScriptedRandom*>(&random); }
};

class MonsterViewTest : public ViewsTest::UnitViewFixture {
protected:
    MonsterViewTest() {
        // The gaps matter as much as the entries. SE_KingSkull_SkillAtkEff4_1 is absent so that
        // its event shows nothing, HUMAN_M has only the second of its two effects, and
        // SE_Golem_SkillAtkEff6_3 has one variant where the view keeps two places. Filling a gap
        // changes what the tests below expect.
        skins.entries = {{"SE_KingSkull_SkillAtkEff3_1", "fx_skull_3_1"},
                         {"SE_KingSkull_SkillAtkEff4_2", "fx_skull_4_2"},
                         {"SE_Goblin_SkillAtkEff2", "fx_goblin_2"},
                         {"SE_Goblin_SkillAtkEff3_1", "fx_goblin_3_1"},
                         {"SE_Human_M_SkillAtkEff3_2", "fx_m14_b"},
                         {"SE_SkillThrow", "fx_throw"},
                         {"SE_Human_L_SkillAtkEff7_1", "fx_l22"},
                         {"SE_Hades_NormalAtkEff3_2", "fx_hades_at"},
                         {"SE_BigBird_SkillAtkEff1_1", "fx_bird_own"},
                         {"SE_BigBird_SkillAtkEff1_2", "fx_bird_at"},
                         {"SE_Golem_SkillAtkEff6_2_L_1", "L1"},
                         {"SE_Golem_SkillAtkEff6_2_L_2", "L2"},
                         {"SE_Golem_SkillAtkEff6_2_L_3", "L3"},
                         {"SE_Golem_SkillAtkEff6_2_R_1", "R1"},
                         {"SE_Golem_SkillAtkEff6_2_R_2", "R2"},
                         {"SE_Golem_SkillAtkEff6_2_R_3", "R3"},
                         {"SE_Golem_SkillAtkEff6_3_1", "T1"}};
        mine.btlMgr = &manager;
        mine.assets = &skins;
        // One family for every monster in these tests: the class is chosen by BindAs from its
        // suffix, while the skin table is found through this record and leads to the asset that
        // SkinAssets answers.
        gdUnit.family = "MONSTER";
        gdUnit.viewID = "MONSTER_1";
        // Must be in place before the first binding, since binding a view enters its object in
        // this lookup and target effects depend on finding it there.
        battle.SetBattleObjectLookupService(&lookup);
    }

    // Makes a view of the class named by the suffix, or the base view for an empty one, and binds
    // it to the unit. Without an object it goes on the fixture's own unit object and becomes the
    // view that Raise and StartSkill drive; with one, the current view stays as it is, so a target
    // can be bound after the caster. A test that binds a second view to the fixture's object
    // resets the first one beforehand.
    BattleUnitView& BindAs(BattleEntity& unit, const std::string& suffix, Engine::SceneObject* object = nullptr) {
        auto made = UnitViewRegistry::Create(suffix.empty() ? std::string(UnitViewRegistry::kBaseClassName)
                                                            : "Views.Battle.Units.BattleUnitView" + suffix);
        EXPECT_NE(made, nullptr) << suffix;
        made->SetServices(&mine);
        // Taken before the move below, after which made is empty and the scene object owns the
        // view.
        BattleUnitView* v = made.get();
        (object != nullptr ? object : unitObject)->AdoptComponent(std::move(made));
        v->Initialize("Units/wolf", "", "", {});
        v->SetEntity(unit);
        if (object == nullptr) view = v;
        return *v;
    }

    void Raise(UnitSpineEvent e) { view->unitSpineEventHandler()->Raise(e); }

    // The body effects logged since the last Take.
    std::vector<std::string> BodyEffects() {
        // Take empties the log, so lines of other kinds are dropped too and a second call sees
        // only what came later. From "body+ fx_skull_3_1 fx_skull_3_1 0 5.000000" the id starts at
        // 6, just after the prefix, and the next space is at 18, which leaves the 12 characters of
        // "fx_skull_3_1".
        std::vector<std::string> out;
        for (const std::string& line : Take())
            if (line.rfind("body+ ", 0) == 0) out.push_back(line.substr(6, line.find(' ', 6) - 6));
        return out;
    }

    // A second unit with a base view (its binding registers it in the battle's lookup), as a skill's target.
    BattleUnitView& Target(BattleEntity& target) {
        field.AddChild(ViewsTest::MakeUnitTemplate());
        Engine::SceneObject* object = field.child(field.childCount() - 1);
        // The z of 6 is there to be told apart: an effect shown at this unit is expected at (6, 2,
        // 0), so a z copied from the object would be noticed.
        object->SetLocalPosition({6, 2, 6});
        BattleUnitView& v = BindAs(target, "", object);
        targetView = &v;
        EXPECT_EQ(lookup.GetGameObject(target.id().Value), object) << "binding registers the view's object";
        return v;
    }

    // Starts a skill the way the view sees it: first a triggered-skill entity that names the
    // caster and perhaps a target, then the call on the view. The order matters because the view
    // takes its target during that call. The entity of the previous start is destroyed first, so
    // one at most is alive at a time.
    void StartSkill(BattleEntity& caster, BattleEntity* target) {
        for (BattleEntity* e : triggered) e->Destroy();
        triggered.clear();
        BattleEntity* t = battle.CreateEntity();
        t->AddBattleActiveSkillTriggered(caster.id().Value, "SKILL", false);
        if (target != nullptr) t->AddBattleTargetInfo(target->id().Value, {});
        triggered.push_back(t);
        view->OnUBASkillTriggered(caster, false);
    }

    // The views let their parts go before the services they hold are gone.
    ~MonsterViewTest() override {
        // This body runs before the members below are destroyed, so skins, mine and lookup still
        // exist while the views unbind. A view without an entity was already reset by its test and
        // is skipped.
        if (targetView != nullptr && targetView->entity() != nullptr) targetView->Reset();
        if (view != nullptr && view->entity() != nullptr) view->Reset();
    }

    SkinAssets skins;
    MonsterServices mine;
    EntityObjectLookup lookup{battle};
    // Not owned: the view belongs to its scene object. It stays null in tests that never call
    // Target.
    BattleUnitView* targetView = nullptr;
    std::vector<BattleEntity*> triggered;
};

// Each name is tried once as the view id with a family that has no class, and once as the family
// with a view id that has none, so both ways into the table are covered. GIANT_5 at the end shows
// that a name merely like a known one is not accepted.
TEST_F(MonsterViewTest, EveryTableClassIsFoundByItsNameAndAPlainFamilyGetsTheBaseView) {
    const char* suffixes[] = {"BIG_BIRD", "DELIVERY_MOB", "GIANT_4", "GOBLIN_15", "KING_SKULL_2_EVOL", "NM_SIENA", "ZOMBIE_11",
                              "BIG_BIRD_1", "GOLEM_10", "HADES_1", "HUMAN_M_012", "NM_HARRY", "SKELETON_12", "ZOMBIE_12"};
    for (const char* s : suffixes) {
        const std::string name = std::string("Views.Battle.Units.BattleUnitView") + s;
        EXPECT_TRUE(UnitViewRegistry::Has(name)) << s;
        EXPECT_EQ(UnitViewRegistry::ClassNameFor(s, "WOLF"), name) << "by view id";
        EXPECT_EQ(UnitViewRegistry::ClassNameFor("WOLF_9", s), name) << "by family";
    }
    EXPECT_EQ(UnitViewRegistry::ClassNameFor("WOLF_9", "WOLF"), "Views.Battle.BattleUnitView");
    EXPECT_FALSE(UnitViewRegistry::Has("Views.Battle.Units.BattleUnitViewGIANT_5"));
}

TEST_F(MonsterViewTest, KingSkullEventsShowTheirSkinEffectsOnTheOwnBody) {
    auto& unit = MakeUnit(GameEnums::TeamType::Enemy);
    BindAs(unit, "KING_SKULL_2_EVOL");
    Take();
    Raise(UnitSpineEvent::SE_KingSkull_SkillAtkEff3_1);
    Raise(UnitSpineEvent::SE_KingSkull_SkillAtkEff4_2);
    Raise(UnitSpineEvent::SE_KingSkull_SkillAtkEff4_1);  // no such action in the asset
    const auto lines = Take();
    const std::vector<std::string> expected = {"body+ fx_skull_3_1 fx_skull_3_1 0 5.000000", "body+ fx_skull_4_2 fx_skull_4_2 0 5.000000"};
    std::vector<std::string> body;
    // Other kinds of lines may be in the log, so only the body effects are compared, in their
    // order and with all their fields.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(body), [](const std::string& l) { return l.rfind("body+", 0) == 0; });
    EXPECT_EQ(body, expected);
    const auto* handler = view->unitSpineEventHandler();
    // The asset has no action for this event, yet the class handler is registered all the same: a
    // handler depends on the class, not on the skin table. The second one is counted only when the
    // view has sound info.
    EXPECT_EQ(handler->HandlerCount(UnitSpineEvent::SE_KingSkull_SkillAtkEff3_2), 1u + (view->unitSoundInfo() ? 1u : 0u));
}

TEST_F(MonsterViewTest, ActionIdsThatDifferFromTheEventAndTwoEffectsFromOneEvent) {
    auto& goblin = MakeUnit();
    BindAs(goblin, "GOBLIN_15");
    Take();
    // The asset also holds fx_goblin_3_1 under this event's own name, so a view that used the
    // event name as the action id would show that one instead.
    Raise(UnitSpineEvent::SE_Goblin_SkillAtkEff3_1);
    EXPECT_EQ(BodyEffects(), std::vector<std::string>({"fx_goblin_2"})) << "the id stored under GOBLIN_16's action";
    // The next binding uses the same unit object and replaces view, and the destructor resets only
    // the last one, so this view has to be let go here.
    view->Reset();

    auto& human = MakeUnit();
    BindAs(human, "HUMAN_M_014");
    Take();
    Raise(UnitSpineEvent::SE_Human_M_SkillAtkEff3);
    EXPECT_EQ(BodyEffects(), std::vector<std::string>({"fx_m14_b"})) << "only the id the asset holds shows";
}

TEST_F(MonsterViewTest, FieldEffectsStandAtTheUnitFacingLeftOrTheEntity) {
    auto& unit = MakeUnit();
    BindAs(unit, "HUMAN_L_022");
    // Turned after the binding, so a facing remembered from bind time would fail the check below.
    unit.ReplaceBattleFaceDir(GameEnums::DirX::Right);
    mine.shown.clear();
    Raise(UnitSpineEvent::SE_SkillThrow);
    ASSERT_EQ(mine.shown.size(), 1u);
    EXPECT_EQ(mine.shown[0].effectID, "fx_throw");
    EXPECT_EQ(mine.shown[0].faceDir, GameEnums::DirX::Right) << "the entity's facing at that moment";
    EXPECT_EQ(mine.shown[0].parent, &field);
    EXPECT_EQ(mine.shown[0].localPosition, (Engine::Vector3{2, 1, 0}));
    EXPECT_EQ(mine.shown[0].lifeTime, 5.0f);
    EXPECT_FALSE(mine.shown[0].layerByY);
}

TEST_F(MonsterViewTest, TubaShowsTheBaseAttackEffectThenItsSoundWave) {
    auto& unit = MakeUnit();
    BindAs(unit, "TUBA_MOB");
    Take();
    Raise(UnitSpineEvent::SE_NormalAtkThrow);
    const auto lines = Take();
    const auto base = std::find(lines.begin(), lines.end(), "effect Attack/wolf_hit");
    const auto wave = std::find(lines.begin(), lines.end(), "body+ Missiles/eff_sound_wave_1 Missiles/eff_sound_wave_1 0 5.000000");
    // Both must be found before they are compared: a missing wave would be lines.end(), which lies
    // after any found line, and the order check would pass for nothing. The wave's id is not in
    // the skin table of this fixture.
    ASSERT_NE(base, lines.end());
    ASSERT_NE(wave, lines.end());
    EXPECT_LT(base, wave);
}

TEST_F(MonsterViewTest, ARebindRegistersOneClassHandlerPerEvent) {
    auto& first = MakeUnit();
    BindAs(first, "KING_SKULL");
    // The count after the first binding serves as the measure, because handlers other than the
    // class's own may be on the same event.
    const std::size_t once = view->unitSpineEventHandler()->HandlerCount(UnitSpineEvent::SE_KingSkull_SkillAtkEff3_1);
    view->Reset();
    auto& second = MakeUnit();
    view->SetEntity(second);
    EXPECT_EQ(view->unitSpineEventHandler()->HandlerCount(UnitSpineEvent::SE_KingSkull_SkillAtkEff3_1), once);
    Take();
    // A handler left over from the first binding would run as well and put the effect in the list
    // twice.
    Raise(UnitSpineEvent::SE_KingSkull_SkillAtkEff3_1);
    EXPECT_EQ(BodyEffects(), std::vector<std::string>({"fx_skull_3_1"}));
}

TEST_F(MonsterViewTest, Giant4StopsItsAttackWhenTheStatueEnds) {
    auto& unit = MakeUnit();
    BindAs(unit, "GIANT_4");
    // Counts all stop_attack calls so far. The test compares against the count taken after
    // binding, so calls made by the binding itself do not matter, and BeginAttack must leave the
    // number alone.
    auto stops = [&] {
        const auto& calls = view->bodyAnimator()->calls();
        return std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.name == "stop_attack"; });
    };
    const auto before = stops();
    view->OnBattleEventUnitAnimCommand(&unit, GameEnums::UnitAnimCommand::LEONIDAS_StatueFinish);
    EXPECT_EQ(stops(), before + 1);
    view->OnBattleEventUnitAnimCommand(&unit, GameEnums::UnitAnimCommand::BeginAttack);
    EXPECT_EQ(stops(), before + 1);
}

TEST_F(MonsterViewTest, Golem10AlternatesItsShotSetsFromTheFacingSideAndDrawsFromTheBattleStream) {
    auto& golem = MakeUnit(GameEnums::TeamType::Enemy);
    auto& target = MakeUnit();
    auto& golemView = static_cast<BattleUnitViewGOLEM_10&>(BindAs(golem, "GOLEM_10"));
    // The sets are already filled by the binding, before any skill or event.
    EXPECT_EQ(golemView.leftShotEffs(), (std::vector<std::string>{"L1", "L2", "L3"}));
    EXPECT_EQ(golemView.atkEffs3(), (std::vector<std::string>{"T1", ""})) << "a missing action keeps its place, empty";
    Target(target);
    StartSkill(golem, &target);
    Take();
    // With the sides alternating from the left, the picks give index 0 of the left set (L1), 1 of
    // the right (R2), 2 of the left (L3), 0 of the right (R1) and 1 of the left (L2).
    mine.random.picks = {0, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i) Raise(UnitSpineEvent::SE_Golem_SkillAtkEff6_2);
    EXPECT_EQ(BodyEffects(), (std::vector<std::string>{"L1", "R2", "L3", "R1", "L2"})) << "facing Left: odd shots left, even shots right";
    EXPECT_EQ(mine.random.draws.size(), 5u);
    EXPECT_EQ(mine.random.draws[0], "TestBattle 0..3");

    // A new skill start resets the count; facing Right the first shot takes the right set.
    golem.ReplaceBattleFaceDir(GameEnums::DirX::Right);
    // Five shots were counted before this. Without the reset the next would be the sixth, an even
    // one, which facing Right would take from the left set; R1 proves that counting began again.
    // The picks are used up, so both draws give 0.
    StartSkill(golem, &target);
    Raise(UnitSpineEvent::SE_Golem_SkillAtkEff6_2);
    Raise(UnitSpineEvent::SE_Golem_SkillAtkEff6_3);
    EXPECT_EQ(BodyEffects(), (std::vector<std::string>{"R1", "T1"}));
    // The bound is 2 although only T1 is a real id: the empty place counts as a variant and can be
    // drawn.
    EXPECT_EQ(mine.random.draws.back(), "TestBattle 0..2");

    // With effects off nothing shows, yet every shot with a live target still draws.
    mine.showEffects = false;
    const std::size_t drawn = mine.random.draws.size();
    Raise(UnitSpineEvent::SE_Golem_SkillAtkEff6_2);
    Raise(UnitSpineEvent::SE_Golem_SkillAtkEff6_3);
    EXPECT_TRUE(BodyEffects().empty());
    EXPECT_EQ(mine.random.draws.size(), drawn + 2);
    // One shot after the new start and one with effects off. SE_Golem_SkillAtkEff6_3 draws from
    // the stream but does not add to this count.
    EXPECT_EQ(golemView.firstPartAtkEffectCount(), 2);

    // Without a target view a shot neither draws nor counts.
    mine.showEffects = true;
    // Only the view is unbound; the target entity itself lives on, so it is the lookup of its
    // object that now fails.
    targetView->Reset();
    EXPECT_EQ(lookup.GetGameObject(target.id().Value), nullptr) << "unbinding takes the object out of the lookup";
    Raise(UnitSpineEvent::SE_Golem_SkillAtkEff6_2);
    EXPECT_EQ(mine.random.draws.size(), drawn + 2);
    EXPECT_EQ(golemView.firstPartAtkEffectCount(), 2);
}

TEST_F(MonsterViewTest, TargetEffectsNeedTheTargetsViewAndTheTargetIsForgottenAtReset) {
    auto& bird = MakeUnit(GameEnums::TeamType::Enemy);
    auto& target = MakeUnit();
    BindAs(bird, "BIG_BIRD_1");
    Target(target);
    StartSkill(bird, nullptr);  // a skill without a target
    mine.shown.clear();
    Take();
    Raise(UnitSpineEvent::SE_BigBird_SkillAtkEff1);
    EXPECT_EQ(BodyEffects(), std::vector<std::string>({"fx_bird_own"}));
    EXPECT_TRUE(mine.shown.empty()) << "only the own part without a target";

    StartSkill(bird, &target);
    // The own part appears again too, but as a body effect in the log; shown holds simple effects
    // only.
    Raise(UnitSpineEvent::SE_BigBird_SkillAtkEff1);
    ASSERT_EQ(mine.shown.size(), 1u);
    EXPECT_EQ(mine.shown[0].effectID, "fx_bird_at");
    EXPECT_EQ(mine.shown[0].localPosition, (Engine::Vector3{6, 2, 0})) << "at the target's place";
    EXPECT_EQ(mine.shown[0].faceDir, GameEnums::DirX::Left);
    view->Reset();

    // HADES_1 shows its normal attack at its last skill's target, within one binding only.
    auto& hades = MakeUnit(GameEnums::TeamType::Enemy);
    BindAs(hades, "HADES_1");
    StartSkill(hades, &target);
    mine.shown.clear();
    // A normal attack event, yet its place comes from the target that the skill start left in the
    // view.
    Raise(UnitSpineEvent::SE_Hades_NormalAtkEff3_2);
    ASSERT_EQ(mine.shown.size(), 1u);
    EXPECT_EQ(mine.shown[0].effectID, "fx_hades_at");
    auto* hadesView = static_cast<SkillTargetUnitView*>(view);
    EXPECT_EQ(hadesView->targetEid(), target.id().Value);
    view->Reset();
    EXPECT_FALSE(hadesView->targetEid().has_value());
    auto& next = MakeUnit(GameEnums::TeamType::Enemy);
    // The skill entity of the first HADES_1 unit is still alive in the battle, and no new skill is
    // started for this unit. Nothing may show, so the target has to be dropped by Reset and not
    // found again by the new binding.
    view->SetEntity(next);
    mine.shown.clear();
    Raise(UnitSpineEvent::SE_Hades_NormalAtkEff3_2);
    EXPECT_TRUE(mine.shown.empty()) << "no target carried over from the last binding";
}

}  // namespace
