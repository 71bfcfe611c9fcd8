// The unit bodies of the fixture packages as the client makes them: the unit view template with
// its parts, the body of a unit row below its body container, the skeleton data the body names
// and the timing asset of that skeleton, and the missiles the body's art settings fire.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "FixtureAssets.h"
#include "game/base/ZRException.h"
#include "game/meta/AssetPackage.h"
#include "game/views/SceneFind.h"
#include "game/viewdata/SkinViewEffectSO.h"
#include "game/viewdata/SpineInfo.h"
#include "game/viewdata/UnitArtInfo.h"
#include "game/views/UnitBodyTemplates.h"
#include "game/views/components/UnitAppearenceComp.h"
#include "platform/engine/AnimatorController.h"

namespace ViewsTest {
namespace {

using json = nlohmann::json;

json Rows(const std::string& table) {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/gamedata/tables/" + table + ".json");
    return json::parse(in).at("rows");
}

// The view object of a unit row, its body made by the appearance part.
std::unique_ptr<Engine::SceneObject> MakeView(FixtureAssets& assets, const json& unit) {
    auto view = assets.LoadAssetPrefab("Battle/UnitInBattle");
    if (!view) throw std::runtime_error("no unit view template");
    Engine::SceneObject holder("holder");
    view->CreateInst(holder, false);
    auto made = holder.child(0)->DetachFromParent();
    auto* appearance = made->GetComponent<Views::Components::UnitAppearenceComp>();
    if (appearance == nullptr) throw std::runtime_error("the unit view template has no appearance part");
    appearance->assets = &assets;
    appearance->Initialize(unit.at("prefabPath").get<std::string>(), unit.at("bodySkinID").get<std::string>(), "def", {});
    return made;
}

TEST(UnitBodies, EveryUnitRowHasABodyWithItsSkeletonTimingAndMissiles) {
    Views::RegisterUnitBodyTemplateTypes();
    FixtureAssets assets;
    assets.servePrefabs = true;
    json stats = json::object();
    for (const json& s : Rows("UnitStat")) stats[s.at("id").get<std::string>()] = s;
    // The named frames the heroes' skills and the moves time themselves by: a body without one
    // of them stops its battle when that skill is cast.
    const std::pair<Views::SpineInfo::EventT, const char*> frames[] = {
        {Views::SpineInfo::EventT::attack, "atk_interval"}, {Views::SpineInfo::EventT::attack, "attack1_end"},
        {Views::SpineInfo::EventT::attack, "SE_NormalAtkThrow"}, {Views::SpineInfo::EventT::attack, "meteor_start"},
        {Views::SpineInfo::EventT::attack, "recovery"}, {Views::SpineInfo::EventT::attack, "skill_1"},
        {Views::SpineInfo::EventT::attack, "skill_atk_2"}, {Views::SpineInfo::EventT::attack, "skill_fire"},
        {Views::SpineInfo::EventT::attack, "skill_hit"}, {Views::SpineInfo::EventT::attack, "skill_stun"},
        {Views::SpineInfo::EventT::attack, "skill_second_1"}, {Views::SpineInfo::EventT::attack, "skill_second_3"},
        {Views::SpineInfo::EventT::move, "dash_start"}, {Views::SpineInfo::EventT::move, "dig_down_skill"},
        {Views::SpineInfo::EventT::move, "dig_up"}, {Views::SpineInfo::EventT::move, "dig_down_normal"}};
    int ranged = 0;
    for (const json& unit : Rows("Unit")) {
        const std::string id = unit.at("id").get<std::string>();
        SCOPED_TRACE(id);
        std::unique_ptr<Engine::SceneObject> view;
        ASSERT_NO_THROW(view = MakeView(assets, unit));
        Engine::SceneObject* bodyCont = Views::FindChildDeep(*view, "bodyCont");
        ASSERT_NE(bodyCont, nullptr);
        auto* skeleton = bodyCont->GetComponentInChildren<Engine::SkeletonAnimation>(true);
        ASSERT_NE(skeleton, nullptr);
        ASSERT_NE(skeleton->skeletonData, nullptr);
        EXPECT_TRUE(skeleton->Box("box").has_value());
        const auto* art = bodyCont->GetComponentInChildren<Views::UnitArtInfo>(true);
        ASSERT_NE(art, nullptr);
        EXPECT_NE(skeleton->skeletonData->FindBone(art->ShotBoneName), nullptr);
        // The skin the appearance generated holds the body skin of the row.
        EXPECT_EQ(skeleton->skin.name, "UnitSkinGenerated");

        const auto timing = Views::LoadSpineInfoForSkeleton(assets, skeleton->skeletonData->name);
        ASSERT_NE(timing, nullptr);
        EXPECT_GT(timing->AttackEventTime(1), 0.0f);
        EXPECT_GT(timing->SkillEventTime(1), 0.0f);
        const bool hero = unit.value("ownable", false);
        if (hero) {
            for (const auto& [type, name] : frames) EXPECT_NE(timing->TryGet(type, name), nullptr) << name;
        }

        // A hero that reaches far fires missiles, and each missile it names has a template.
        const double reach = stats.at(unit.at("unitStatID").get<std::string>()).at("atkRange").get<double>();
        if (hero && reach >= 3) {
            ++ranged;
            EXPECT_NE(art->attackBehaviorType, Views::UnitArtInfo::AttackBehaviourT::Melee);
        }
        for (const std::string& missile : art->Projectiles()) EXPECT_TRUE(assets.LoadAssetPrefab(missile).has_value()) << missile;
        for (const std::string& effect : art->NormalMeleeAtkHitEffects)
            EXPECT_TRUE(assets.LoadAssetPrefab("effects", effect).has_value()) << effect;
    }
    EXPECT_GE(ranged, 10);
    // The missiles the skills fire by name.
    for (const char* missile : {"Effects/Missiles/eff_shot_heal", "Effects/Missiles/eff_dark_shot_2"})
        EXPECT_TRUE(assets.LoadAssetPrefab(missile).has_value()) << missile;
    EXPECT_TRUE(assets.LoadAssetPrefab("effects", "SimpleEffect").has_value());
}

// Every body's animator drives its skeleton: the skill and attack triggers the unit view sets
// play the skeleton's motion of that name, and stepping the skeleton raises that motion's
// named events in order (the skill glow waits for the skill's trigger event); leaving the
// motion early (the cancel trigger) stops its events.
TEST(UnitBodies, EveryBodysAnimatorPlaysItsMotionsOnTheSkeletonWithTheirEvents) {
    Views::RegisterUnitBodyTemplateTypes();
    FixtureAssets assets;
    assets.servePrefabs = true;
    int driven = 0;
    for (const json& unit : Rows("Unit")) {
        SCOPED_TRACE(unit.at("id").get<std::string>());
        std::unique_ptr<Engine::SceneObject> view;
        ASSERT_NO_THROW(view = MakeView(assets, unit));
        auto* skeleton = view->GetComponentInChildren<Engine::SkeletonAnimation>(true);
        ASSERT_NE(skeleton, nullptr);
        auto* animator = skeleton->gameObject()->GetComponent<Engine::ControllerAnimator>();
        // A body without an animator (the portal's gate) plays only what its view asks.
        if (animator == nullptr) continue;
        ++driven;
        std::vector<std::string> events;
        skeleton->onEvent = [&](int, const std::string& name) { events.push_back(name); };
        ASSERT_NE(skeleton->GetCurrent(0), nullptr) << "the default state plays nothing";
        EXPECT_EQ(skeleton->GetCurrent(0)->animation, animator->CurrentState());

        animator->SetSpeed(2);
        animator->SetTrigger("SKILL_skill_1");
        animator->Update(0);
        ASSERT_NE(skeleton->GetCurrent(0), nullptr);
        EXPECT_EQ(skeleton->GetCurrent(0)->animation, "skill_1");
        EXPECT_EQ(skeleton->timeScale, 2.0f) << "the skeleton plays at the animator's speed";
        for (int i = 0; i < 20; ++i) skeleton->Update(0.02f);
        EXPECT_EQ(events, (std::vector<std::string>{"SE_SkillBegin", "SE_SkillTrigger"}));

        events.clear();
        animator->SetSpeed(1);
        animator->SetTrigger("attack");
        animator->Update(0);
        EXPECT_EQ(skeleton->GetCurrent(0)->animation, "attack");
        EXPECT_EQ(skeleton->timeScale, 1.0f);
        skeleton->Update(0.02f);
        animator->SetTrigger("stop_attack");
        animator->Update(0);
        EXPECT_EQ(skeleton->GetCurrent(0)->animation, animator->CurrentState());
        for (int i = 0; i < 60; ++i) skeleton->Update(0.02f);
        EXPECT_EQ(events, (std::vector<std::string>{"SE_NormalAtkBegin"})) << "the cancelled attack still hit";
    }
    EXPECT_GE(driven, 30);
}

// The skin-effect keys the heroes' (and the wolf's) skills read find an effect or missile of the
// packages through their family's table (a missing key would show nothing, or pick among fewer missiles).
TEST(UnitBodies, TheHeroesSkillsFindTheirSkinEffectsAndTheObjectsTheyName) {
    FixtureAssets assets;
    Views::RegisterUnitBodyTemplateTypes();
    assets.servePrefabs = true;
    struct Read {
        const char* family;
        std::vector<const char*> effects, missiles;
    };
    const Read reads[] = {
        {"HEIDI", {"COW_L_1", "COW_L_2", "COW_L_3", "COW_R_1", "COW_R_2", "COW_R_3"}, {}},
        {"HILL", {"HIT_EFF", "CRI_EFF"}, {}},
        {"RIR_UDE", {"BUFF_EFF_1", "BUFF_EFF_2", "DEBUFF_EFF", "NORMAL_HIT_EFF"}, {"N_MISSILE_1", "N_MISSILE_2"}},
        {"ROZUV", {}, {"SKILL", "HEAL_1", "HEAL_2", "HEAL_3"}},
        {"VUZUVOZ",
         {},
         {"DISH_MISSILE_1", "DISH_MISSILE_2", "DISH_MISSILE_3", "DISH_MISSILE_4", "DISH_MISSILE_5", "DISH_MISSILE_6"}},
        {"ZURE", {}, {"MISSILE_1", "MISSILE_2"}},
        {"CLING", {}, {"CLOCK_HANDS_1", "CLOCK_HANDS_2"}},
        {"SALVADOR", {"FINISH_HIT"}, {}},
        {"SMIRE", {"HIT_EFF_1", "HIT_EFF_2", "CRI_EFF"}, {}},
        {"ZIZUVADAZ", {"DMG_EFF_1", "DMG_EFF_2", "A_EFF_IDS_1", "A_EFF_IDS_5", "A_EFF_IDS_9"}, {}},
        // A monster's skill reads its family's table the same way.
        {"WOLF", {"HIT_EFF"}, {}},
    };
    for (const Read& read : reads) {
        const auto table = Views::ActiveSkill::SkinViewEffectSO::GetStatic(assets, read.family);
        ASSERT_NE(table, nullptr) << read.family;
        const std::string view = std::string(read.family) + "_CLASSIC";
        for (const char* key : read.effects) {
            const auto id = table->GetEffectIDForSkin(view, key);
            ASSERT_TRUE(id.has_value()) << read.family << " " << key;
            EXPECT_TRUE(assets.LoadAssetPrefab("effects", *id).has_value()) << *id;
        }
        for (const char* key : read.missiles) {
            const auto id = table->GetEffectIDForSkin(view, key);
            ASSERT_TRUE(id.has_value()) << read.family << " " << key;
            EXPECT_TRUE(assets.LoadAssetPrefab(*id).has_value()) << *id;
        }
    }
}

TEST(UnitBodies, ArtSettingsAndSkeletonBodiesReadAndFailWithWhatIsWrong) {
    Views::RegisterUnitBodyTemplateTypes();
    const json source = {{"name", "body"},
                         {"components",
                          {{{"type", "Views.UnitArtInfo"},
                            {"attackMotionType", "Attack2"},
                            {"SkillType", "Custom"},
                            {"CustomSkillMotion", "skill_charge"},
                            {"attackBehaviorType", "DropFire"},
                            {"Projectile", "Effects/Missiles/eff_orb"},
                            {"ProjectilesMore", {"", "Effects/Missiles/eff_arrow"}},
                            {"Altitude", 0.5}},
                           {{"type", "Views.SkeletonBody"}, {"skeletonData", "Units/wolf/wolf_SkeletonData"}}}}};
    auto body = Meta::SceneObjectFromJson(source);
    const auto* art = body->GetComponent<Views::UnitArtInfo>();
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->attackMotionType, Views::UnitArtInfo::AttackMotionT::Attack2);
    EXPECT_EQ(art->GetSkillMotionName(false), "skill_charge");
    EXPECT_EQ(art->SkillType_2nd, Views::UnitArtInfo::AttackMotionT::NOT_SET);
    EXPECT_EQ(art->attackBehaviorType, Views::UnitArtInfo::AttackBehaviourT::DropFire);
    EXPECT_EQ(art->Projectiles(), (std::vector<std::string>{"Effects/Missiles/eff_orb", "Effects/Missiles/eff_arrow"}));
    EXPECT_EQ(art->ShotBoneName, "shot_eff");
    EXPECT_FLOAT_EQ(art->Altitude, 0.5f);
    // What is written reads back the same.
    const json written = Meta::SceneObjectToJson(*body);
    EXPECT_EQ(Meta::SceneObjectToJson(*Meta::SceneObjectFromJson(written)), written);

    // The skeleton comes from the data asset the body names, once.
    FixtureAssets assets;
    auto* skeletonBody = body->GetComponent<Views::SkeletonBody>();
    ASSERT_NE(skeletonBody, nullptr);
    Engine::SkeletonAnimation& skeleton = skeletonBody->Attach(assets);
    ASSERT_NE(skeleton.skeletonData, nullptr);
    EXPECT_EQ(skeleton.skeletonData->name, "wolf_SkeletonData");
    EXPECT_EQ(&skeletonBody->Attach(assets), &skeleton);
    Engine::SceneObject other("other");
    auto& missing = other.AddComponent<Views::SkeletonBody>();
    missing.skeletonData = "Units/wolf/none_SkeletonData";
    EXPECT_THROW(missing.Attach(assets), ZRException);
    EXPECT_EQ(other.GetComponent<Engine::SkeletonAnimation>(), nullptr);

    // A motion or behaviour the art settings do not know, or a body naming no skeleton data.
    for (const json& bad : {json{{"type", "Views.UnitArtInfo"}, {"attackBehaviorType", "Teleport"}},
                            json{{"type", "Views.UnitArtInfo"}, {"SkillType", "Skill7"}},
                            json{{"type", "Views.SkeletonBody"}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_ANY_THROW(Meta::SceneObjectFromJson({{"name", "bad"}, {"components", {bad}}}));
    }
}

}  // namespace
}  // namespace ViewsTest
