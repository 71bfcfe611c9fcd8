// The views' data read from the fixture packages: body timing from skeleton names, the action
// delays, art settings, skins, skin effects, sounds and colour tables; the data assets and
// template markers read from package JSON.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/viewdata/AssetPaths.h"
#include "game/views/GlowColors.h"
#include "game/viewdata/SpineInfo.h"
#include "game/viewdata/UnitArtInfo.h"
#include "game/views/UnitEffectArtInfo.h"
#include "game/views/UnitSkin.h"
#include "game/views/UnitSoundInfo.h"
#include "game/viewdata/SkinViewEffectSO.h"
#include "game/views/battle/UnitActionDelay.h"
#include "game/views/FixtureAssets.h"
#include "game/views/UnitBodyTemplates.h"
#include "game/views/ViewDataAssets.h"
#include "game/views/cache/CacheHeader.h"
#include <nlohmann/json.hpp>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using GameEnums::UnitSpineEvent;
using Views::SpineInfo;
using Views::UnitArtInfo;
using T = UnitArtInfo::AttackMotionT;

// Compares the stored bits, so 0.0f and -0.0f count as different and a result off by one last
// place fails. EXPECT_FLOAT_EQ would let both through.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The frames run at 30 a second, as FrameToTime(-3) giving -0.1f shows, so 0.5 s stands for frame
// 15 and 1.5 s for frame 45. The results are compared bit for bit because the division must be
// done in single precision.
TEST(SpineInfoTest, FramesBecomeSingleFloatSecondsAndTryGetTakesTheFirstMatch) {
    ViewsTest::FixtureAssets assets;
    auto info = Views::LoadSpineInfoForSkeleton(assets, "wolf_SkeletonData");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(SameBits(info->AttackEventTime(1), 0.5f));
    EXPECT_TRUE(SameBits(info->SkillEventTime(3), 1.5f));
    EXPECT_TRUE(SameBits(info->AttackEventTime(2), 0.033333335f)) << "frame 1 as 1.0f / 30.0f";
    EXPECT_TRUE(SameBits(info->SkillEventTime(1), 0.0f));
    EXPECT_TRUE(SameBits(info->AppearMotionTime(), 1.0f));
    // A negative frame is divided like any other and not clamped: -3 / 30 gives -0.1 s.
    EXPECT_TRUE(SameBits(SpineInfo::FrameToTime(-3), -0.1f));

    // TryGet matches on type and name together and the name is case-sensitive. With the wrong type
    // or other letter case it returns null, which the next checks try one at a time.
    const auto* first = info->TryGet(SpineInfo::EventT::attack, "atk_interval");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->EventFrame, 9) << "the earlier of two entries with the same type and name";
    EXPECT_EQ(info->TryGet(SpineInfo::EventT::attack, "dash_start"), nullptr) << "right name, other type";
    EXPECT_EQ(info->TryGet(SpineInfo::EventT::attack, "ATK_INTERVAL"), nullptr);
    ASSERT_NE(info->TryGet(SpineInfo::EventT::move, "dash_start"), nullptr);
}

TEST(SpineInfoTest, SkeletonNamesThatAreTooShortOrNotPlainGiveNoTimingAndReachNoPackage) {
    ViewsTest::FixtureAssets assets;
    // The suffix "_SkeletonData" has 13 characters. The first two names are shorter than that, the
    // third leaves nothing in front of it, and the rest leave a slash, a backslash or a line break
    // in the part that would become the asset name.
    for (const char* name : {"", "wolf", "_SkeletonData", "../wolf_SkeletonData", "Units/wolf_SkeletonData",
                             "..\\wolf_SkeletonData", "wo\nlf_SkeletonData"}) {
        EXPECT_EQ(Views::LoadSpineInfoForSkeleton(assets, name), nullptr) << name;
    }
    // The count of the fixture's asset lookups is still zero after seven bad names, so each was
    // turned away before the asset service was asked. The plain but unknown name below is the
    // first to raise it.
    EXPECT_EQ(assets.lookups, 0);
    EXPECT_EQ(Views::LoadSpineInfoForSkeleton(assets, "nobody_SkeletonData"), nullptr);
    EXPECT_EQ(assets.lookups, 1);
    EXPECT_EQ(Views::LoadSpineInfoForSkeleton(assets, "nobody_SkeletonData"), nullptr);
    EXPECT_EQ(assets.lookups, 1) << "a missing asset is looked up once";
}

TEST(SpineInfoTest, AnAssetOfTheWrongShapeWarnsAndAnswersNone) {
    std::vector<std::string> warnings, errors;
    // The handlers capture the two local vectors by reference, so they may stay bound only while
    // those vectors live.
    ZR::Log::BindWarning([&](std::string_view l) { warnings.emplace_back(l); });
    ZR::Log::BindError([&](std::string_view l) { errors.emplace_back(l); });
    ViewsTest::FixtureAssets assets;
    EXPECT_EQ(Views::LoadSpineInfoForSkeleton(assets, "broken_SkeletonData"), nullptr);
    // Both handlers are unbound before the first ASSERT. A failing ASSERT returns from the test at
    // once, and a handler still bound then would write into vectors that are gone.
    ZR::Log::BindWarning(nullptr);
    ZR::Log::BindError(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("unknown event type jump"));
    EXPECT_TRUE(errors.empty());
}

// Builds an art record with only the fields the delay lookup needs. The name "wolf" turns up in
// the failure messages, and the custom motion names default to empty, which is how the tests ask
// for a Custom kind with no name.
UnitArtInfo Art(T attack, T skill, T skill2, std::string customAttack = {}, std::string customSkill = {}) {
    UnitArtInfo art;
    art.name = "wolf";
    art.attackMotionType = attack;
    art.SkillType = skill;
    art.SkillType_2nd = skill2;
    art.CustomAttackMotion = std::move(customAttack);
    art.CustomSkillMotion = std::move(customSkill);
    return art;
}

TEST(ActionDelayTest, EveryKindGivesItsEventTime) {
    ViewsTest::FixtureAssets assets;
    const auto info = Views::LoadSpineInfoForSkeleton(assets, "wolf_SkeletonData");
    ASSERT_NE(info, nullptr);
    // One art record with the delays expected for the attack, the first skill and the second
    // skill, in seconds. A slot left at NOT_SET is expected to give 999.
    struct Case {
        UnitArtInfo art;
        float attack, skill, skill2;
    };
    // The kind decides the time, not the slot it sits in. In the second row the skill slot holds
    // Attack1 and so gets the attack time 0.5, while in the third both skill slots are Custom and
    // read "atk_interval" at frame 9, which is 9 / 30 = 0.3 s.
    const std::vector<Case> cases = {
        {Art(T::Attack1, T::Skill3, T::NOT_SET), 0.5f, 1.5f, 999.0f},
        {Art(T::Attack2, T::Attack1, T::Skill1), 1.0f / 30.0f, 0.5f, 0.0f},
        {Art(T::NOT_SET, T::Custom, T::Custom, "", "atk_interval"), 999.0f, 9.0f / 30.0f, 9.0f / 30.0f},
        // A custom name found only among the "move" frames.
        {Art(T::Custom, T::Skill1, T::NOT_SET, "dash_start"), 6.0f / 30.0f, 0.0f, 999.0f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameBits(Views::Battle::GetAttackActionDelayFor(c.art, *info), c.attack));
        const auto [skill, skill2] = Views::Battle::GetSkillActionDelayFor(c.art, *info);
        EXPECT_TRUE(SameBits(skill, c.skill));
        EXPECT_TRUE(SameBits(skill2, c.skill2)) << "a second Custom skill uses CustomSkillMotion";
    }
    // As the binding writes them: a skill hitting at frame 0 would fire at once, so 1 s; the
    // second skill's delay is written as it is.
    const auto [first, second] = Views::Battle::GetSkillActionDelayFor(Art(T::Attack1, T::Skill1, T::Skill1), *info);
    // BoundPreDelay replaces anything below 0.001 s by 1 s and passes the rest through. 0.0009
    // becomes 1 and 0.001 stays, so the limit itself counts as a usable delay.
    EXPECT_EQ(Views::Battle::BoundPreDelay(first), 1.0f);
    EXPECT_EQ(second, 0.0f);
    EXPECT_EQ(Views::Battle::BoundPreDelay(0.0009f), 1.0f);
    EXPECT_EQ(Views::Battle::BoundPreDelay(0.001f), 0.001f);
}

TEST(ActionDelayTest, CustomMotionsWithoutNameOrFrameAndUnknownKindsFail) {
    ViewsTest::FixtureAssets assets;
    const auto info = Views::LoadSpineInfoForSkeleton(assets, "wolf_SkeletonData");
    ASSERT_NE(info, nullptr);
    // A missing name is a data error; a missing frame or an unknown kind is a motion not built.
    auto message = [&](const UnitArtInfo& art, bool forSkill) {
        // The delay itself is dropped; what counts is which exception type comes out and its text.
        // The prefix keeps the two types apart, and any other type leaves the lambda and fails the
        // test.
        try {
            Views::Battle::GetActionDelayFor(forSkill, art, *info, false);
        } catch (const ZRException& e) {
            return "data: " + std::string(e.what());
        } catch (const std::logic_error& e) {
            return "not built: " + std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(message(Art(T::Custom, T::Skill1, T::NOT_SET), false), "data: CustomAttackMotion for wolf not defined.");
    EXPECT_EQ(message(Art(T::Attack1, T::Custom, T::NOT_SET), true), "data: CustomSkillMotion for wolf not defined.");
    // Here the custom name is given but no frame carries it, so the failure is of the other kind
    // than with an empty name, and its text names both the motion and the unit.
    EXPECT_EQ(message(Art(T::Custom, T::Skill1, T::NOT_SET, "spin"), false),
              "not built: SpineInfo.CustomFrame for spin not defined. (in wolf)");
    // A value outside the enum is not mapped to some default kind; the lookup throws and puts the
    // number in the message.
    EXPECT_EQ(message(Art(static_cast<T>(77), T::Skill1, T::NOT_SET), false), "not built: UnitArtInfo.AttackT 77");
}

TEST(UnitArtInfoTest, SkillMotionNamesAndProjectiles) {
    // The flag of GetSkillMotionName picks the slot: false reads SkillType, true reads
    // SkillType_2nd. Skill3 maps to "skill_3", Custom to CustomSkillMotion, and NOT_SET or an
    // attack kind to "UNUSED".
    UnitArtInfo art = Art(T::Attack1, T::Skill3, T::NOT_SET, "", "spin");
    EXPECT_EQ(art.GetSkillMotionName(false), "skill_3");
    EXPECT_EQ(art.GetSkillMotionName(true), "UNUSED");
    art.SkillType_2nd = T::Custom;
    EXPECT_EQ(art.GetSkillMotionName(true), "spin");
    art.SkillType = T::Attack4;
    EXPECT_EQ(art.GetSkillMotionName(false), "UNUSED");
    // A skill counts as using the normal attack motion when its kind is an attack motion, and also
    // when no kind is set at all. Custom does not count.
    EXPECT_TRUE(art.IsSkillMotionUsingNormalAttackMotion());
    art.SkillType = T::NOT_SET;
    EXPECT_TRUE(art.IsSkillMotionUsingNormalAttackMotion());
    art.SkillType = T::Custom;
    EXPECT_FALSE(art.IsSkillMotionUsingNormalAttackMotion());
    // Both slots refuse a number that is no known kind by throwing, so it cannot pass for an
    // unused motion.
    art.SkillType = static_cast<T>(1006);
    EXPECT_THROW(art.GetSkillMotionName(false), std::out_of_range);
    art.SkillType_2nd = static_cast<T>(6);
    EXPECT_THROW(art.GetSkillMotionName(true), std::out_of_range);

    EXPECT_FALSE(art.HasProjectile());
    EXPECT_EQ(art.AnyProjectile(), "");
    UnitArtInfo shooter;
    // The empty entry must not reach the list, as it would otherwise be handed out as a
    // projectile.
    shooter.ProjectilesMore = {"", "arrow"};
    EXPECT_THAT(shooter.Projectiles(), ElementsAre("arrow"));
    // Projectiles() has already been called, so setting the field now changes nothing. The
    // projectile fields have to be filled before the first call.
    shooter.Projectile = "bolt";  // the list is built once
    EXPECT_THAT(shooter.Projectiles(), ElementsAre("arrow"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shooter.AnyProjectile(), "arrow");
}

// The setter strips spaces, tabs and line breaks from both ends, so a name made of nothing but
// white space ends up empty, the same as no bone.
TEST(UnitEffectArtInfoTest, DefaultsAndTheBoneNameKeptTrimmed) {
    Views::UnitEffectArtInfo info;
    EXPECT_EQ(info.artType, Views::UnitEffectArtInfo::ArtType::Anchor);
    EXPECT_EQ(info.RandomBoxRate, (Views::Vector2{1, 1}));
    info.SetBoneName("  head_eff\t");
    EXPECT_EQ(info.BoneName(), "head_eff");
    info.SetBoneName(" \n ");
    EXPECT_EQ(info.BoneName(), "");
}

TEST(UnitSkinTest, BodySkinThenCostumesAndMissingSkinsSkipped) {
    ViewsTest::FixtureAssets assets;
    const auto data = Views::LoadSkeletonData(assets, "Units/wolf/wolf_SkeletonData");
    ASSERT_NE(data, nullptr);
    // The merged skin takes the body skin's entries first and the costumes' after them. "nohat"
    // adds no entry and does not keep "hat_red" behind it from being added.
    const auto skin = Views::UnitSkin::CreateSkin(*data, "wolf01", "def", {"nohat", "hat_red"});
    EXPECT_EQ(skin.name, "UnitSkinGenerated");
    EXPECT_THAT(skin.entries, ElementsAre("body", "head", "hat"));
    // Without a body skin of that name the result is still built, from the costume alone.
    EXPECT_THAT(Views::UnitSkin::CreateSkin(*data, "wolf02", "def", {"hat_red"}).entries, ElementsAre("hat"));
}

TEST(SkinViewEffectTest, AnswersFromTheSkinElseTheDefaultView) {
    ViewsTest::FixtureAssets assets;
    const auto so = Views::ActiveSkill::SkinViewEffectSO::GetStatic(assets, "WOLF");
    ASSERT_NE(so, nullptr);
    // The same pointer comes back, so the second call reads no package and callers share one
    // object.
    EXPECT_EQ(so, Views::ActiveSkill::SkinViewEffectSO::GetStatic(assets, "WOLF")) << "kept once loaded";
    struct Case {
        const char* view;
        const char* action;
        std::optional<std::string> effect;
    };
    // WOLF_SNOW has its own HIT_EFF but takes SE_SkillThrow_0 from the default view. MISSILE_ID is
    // found in neither, which gives no value instead of an empty id.
    for (const Case& c : std::vector<Case>{{"WOLF_SNOW", "HIT_EFF", "fx_wolf_snow_hit"},
                                           {"WOLF_SNOW", "SE_SkillThrow_0", "fx_wolf_throw"},
                                           {"WOLF_GOLD", "HIT_EFF", "fx_wolf_hit"},
                                           {"WOLF_SNOW", "MISSILE_ID", std::nullopt}}) {
        EXPECT_EQ(so->GetEffectIDForSkin(c.view, c.action), c.effect) << c.view << " " << c.action;
    }
    // The default view named here is not in the table. An action missing from a known view and a
    // view missing altogether both give no value; neither throws.
    Views::ActiveSkill::SkinViewEffectSO noDefault;
    noDefault.defaultViewID = "GONE";
    noDefault.effects["A"]["HIT_EFF"] = "fx";
    EXPECT_EQ(noDefault.GetEffectIDForSkin("A", "X"), std::nullopt);
    EXPECT_EQ(noDefault.GetEffectIDForSkin("B", "HIT_EFF"), std::nullopt);

    // The earlier load has already raised the count, so it is noted here. The two names with a
    // slash must leave it as it is, which means they are refused before any lookup.
    const int before = assets.lookups;
    EXPECT_EQ(Views::ActiveSkill::SkinViewEffectSO::GetStatic(assets, "../WOLF"), nullptr);
    EXPECT_EQ(Views::ActiveSkill::SkinViewEffectSO::GetStatic(assets, "SkinEffectSOs/WOLF"), nullptr);
    EXPECT_EQ(assets.lookups, before);
    EXPECT_EQ(Views::ActiveSkill::SkinViewEffectSO::GetStatic(assets, "GOBLIN"), nullptr);

    EXPECT_TRUE(Views::ActiveSkill::SkinViewEffectSO::NoWhiteSpaceDic(so->effects));
    // The check covers the action names inside each view too: "HIT EFF" is enough to fail the
    // whole table. An empty string fails the single-name check as well.
    EXPECT_FALSE(Views::ActiveSkill::SkinViewEffectSO::NoWhiteSpaceDic({{"A", {{"HIT EFF", "fx"}}}}));
    EXPECT_FALSE(Views::ActiveSkill::SkinViewEffectSO::NoWhiteSpace(""));
}

// Makes a unit record with the three fields this test varies; all others keep their defaults.
GameData::JsonObject::Unit UnitRow(std::string id, std::string family, std::string prefabPath) {
    GameData::JsonObject::Unit unit;
    unit.id = std::move(id);
    unit.family = std::move(family);
    unit.prefabPath = std::move(prefabPath);
    return unit;
}

TEST(UnitSoundInfoTest, TemplateAssetFirstThenFamilyRebuiltOnlyForAnotherUnit) {
    ViewsTest::FixtureAssets assets;
    Views::UnitSoundInfo sounds;
    sounds.assets = &assets;
    // The template name comes from the last part of the prefab path with the blanks trimmed, so
    // "Units/ wolf " finds the wolf's sound asset. The family's asset is asked only for events the
    // template does not hold.
    sounds.Init(UnitRow("WOLF_01", "WOLF", "Units/ wolf "));
    EXPECT_EQ(sounds.GetSoundID(UnitSpineEvent::SE_NormalAtkMeleeHit), "snd_wolf_bite");
    // This event has two ids and either may be returned, so the test must accept both.
    EXPECT_THAT(sounds.GetSoundID(UnitSpineEvent::SE_Die), ::testing::AnyOf("snd_wolf_die_1", "snd_wolf_die_2"));
    EXPECT_EQ(sounds.GetSoundID(UnitSpineEvent::SE_SkillBegin), "") << "the template holds the category with no ids";
    EXPECT_EQ(sounds.GetSoundID(UnitSpineEvent::SE_FocusOn), "");
    const int lookups = assets.lookups;
    EXPECT_EQ(lookups, 2) << "two sound assets, each loaded once";
    // The family and path differ but the id does not, and the id alone decides whether the tables
    // are rebuilt. A change of the other two goes unnoticed until a unit with another id comes.
    sounds.Init(UnitRow("WOLF_01", "GOBLIN", "Units/goblin"));
    EXPECT_EQ(sounds.rebuilds(), 1) << "same unit id: nothing rebuilt";
    sounds.Init(UnitRow("GOBLIN_01", "GOBLIN", "Units/.."));  // a tail that is no plain name finds nothing
    EXPECT_EQ(sounds.rebuilds(), 2);
    EXPECT_EQ(sounds.GetSoundID(UnitSpineEvent::SE_NormalAtkMeleeHit), "") << "every entry replaced";
    EXPECT_EQ(sounds.GetSoundID(UnitSpineEvent::SE_Die), "");
}

TEST(ColorTableTest, NamedEntryElseDefaultElseNoneAndTheLaterDuplicateWins) {
    ViewsTest::FixtureAssets assets;
    const auto glow = assets.GetStaticSO<Views::GlowColorsAsset>(std::string(Views::AssetPaths::kGlowColors));
    ASSERT_NE(glow, nullptr);
    const Views::GlowColor* fire = glow->value.GetColor("FireRed");
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->GlowTint);
    EXPECT_EQ(fire->BlackColor, (Views::Color{0.6f, 0.1f, 0, 1}));
    // A name the table does not know gets the entry called "Default", so callers receive a usable
    // colour as long as that entry exists.
    EXPECT_EQ(glow->value.GetColor("Poison")->name, "Default");
    const auto numbers = assets.GetStaticSO<Views::NamedColorsAsset>(std::string(Views::AssetPaths::kDamageNumColors));
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->value.GetColor("Critical")->Color, (Views::Color{1, 0.8f, 0, 1}));
    Views::GlowColors noDefault;
    noDefault.Colors.push_back({"FireRed", true, false, Views::kWhite, Views::kBlack});
    EXPECT_EQ(noDefault.GetColor("Poison"), nullptr);
    // The lookup above already built the map from the list, so an entry added now is never seen.
    // Fill Colors completely before the first GetColor.
    noDefault.Colors.push_back({"Default", true, false, Views::kWhite, Views::kBlack});
    EXPECT_EQ(noDefault.GetColor("Poison"), nullptr) << "the map is built once, on the first lookup";
}

// A hand-placed effect reads its point, facing and effect id; a facing it does not know, or no
// effect id, is refused.
TEST(EffectEventTest, ReadsItsPointFacingAndEffectAndRefusesAFacingItDoesNotKnow) {
    using json = nlohmann::json;
    // The asset types must be registered before DecodeDataAsset can find the decoder for a type
    // name. The sound set test calls this again in the same run, so repeating it has to be
    // harmless.
    Views::RegisterViewDataAssets();
    // The cast gives null when the decoder made an asset of another type, so the null checks on
    // the results also check the type.
    const auto read = [](const json& j) {
        return std::dynamic_pointer_cast<const Views::EffectEventAsset>(Meta::DecodeDataAsset("EffectEvent", "e", j));
    };
    const auto right = read({{"Position", {{"x", 1.5}, {"y", -2}}}, {"FaceDir", "Right"}, {"EffectID", "eff_hit"}});
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->value.Position, (Battle::Vector2{1.5f, -2.0f}));
    EXPECT_EQ(right->value.FaceDir, GameEnums::DirX::Right);
    EXPECT_EQ(right->value.EffectID, "eff_hit");
    // Only the effect id is given, so the facing falls back to Left and the point to the origin.
    const auto plain = read({{"EffectID", "eff_hit"}});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->value.FaceDir, GameEnums::DirX::Left);
    EXPECT_EQ(plain->value.Position, (Battle::Vector2{0.0f, 0.0f}));
    // The effect id is present here, and in the next line the facing is valid, so each throw can
    // have only the one cause.
    EXPECT_THROW(read({{"FaceDir", "Up"}, {"EffectID", "eff_hit"}}), std::exception);
    EXPECT_THROW(read({{"FaceDir", "Left"}}), std::exception);
}

// A sound set reads its seven clip lists, a list left out as empty; a list of another kind is
// refused.
TEST(SoundEffectSOTest, ReadsItsSevenClipLists) {
    using json = nlohmann::json;
    Views::RegisterViewDataAssets();
    const auto set = std::dynamic_pointer_cast<const Views::SoundEffectSOAsset>(Meta::DecodeDataAsset(
        "Sound.SO.SoundEffectSO", "s",
        json{{"AttackClips", {"swing_1", "swing_2"}}, {"DeadClips", {"fall"}}, {"SpecialClipsB", {"x"}}}));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->value.AttackClips, (std::vector<std::string>{"swing_1", "swing_2"}));
    EXPECT_EQ(set->value.DeadClips, (std::vector<std::string>{"fall"}));
    EXPECT_EQ(set->value.SpecialClipsB, (std::vector<std::string>{"x"}));
    // A list the JSON does not name decodes as empty, whereas a number in place of a list throws,
    // as checked below.
    EXPECT_TRUE(set->value.HitClips.empty());
    EXPECT_TRUE(set->value.SpecialClipsA.empty());
    EXPECT_THROW(Meta::DecodeDataAsset("Sound.SO.SoundEffectSO", "s", json{{"HitClips", 3}}), std::exception);
}

// A pooled template's cache marker keeps its id and is switched off once the object is made.
TEST(CacheHeaderTest, KeepsItsIdAndSwitchesItselfOffWhenMade) {
    // The component types have to be registered first, or the reader would not know "CacheHeader"
    // in the source.
    Views::RegisterUnitBodyTemplateTypes();
    const nlohmann::json source = {{"name", "pooled"},
                                   {"components", {{{"type", "CacheHeader"}, {"CacheID", "Effects/eff_hit"}}}}};
    const auto prefab = Meta::SceneObjectFromJson(source);
    Engine::SceneObject parent("parent");
    // The parent owns the new object; the test holds only a reference to it.
    Engine::SceneObject& made = Engine::Instantiate(*prefab, parent, false);
    const auto* header = made.GetComponent<Views::Cache::CacheHeader>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->CacheID, "Effects/eff_hit");
    EXPECT_FALSE(header->enabled);
    // The prefab is written, read back and written again, and both texts must agree. Comparing
    // with the source text instead would fail on fields the writer adds by itself.
    EXPECT_EQ(Meta::SceneObjectToJson(*prefab),
              Meta::SceneObjectToJson(*Meta::SceneObjectFromJson(Meta::SceneObjectToJson(*prefab))));
}

}  // namespace
