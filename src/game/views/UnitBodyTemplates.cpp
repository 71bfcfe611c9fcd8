/*
 * Registers the component types that unit body templates carry, and brings a body's skeleton to
 * life. RegisterUnitBodyTemplateTypes pairs each type name with a reader and a writer; the readers
 * fill missing keys with defaults and fail on enum text that matches nothing, and the writers use
 * the same keys and the same enum tables. At run time SkeletonBody::Attach turns the two strings
 * its reader stored into a skeleton animation, and FollowAnimator makes an animator on the same
 * object choose what that skeleton plays.
 */
#include "game/views/UnitBodyTemplates.h"

#include <nlohmann/json.hpp>

#include "game/base/ZRException.h"
#include "game/meta/AssetService.h"
#include "game/meta/ComponentRegistry.h"
#include "game/views/BoundingBoxFollowerComp.h"
#include "game/views/FieldViewTemplates.h"
#include "game/views/UnitEffectArtInfo.h"
#include "game/viewdata/UnitArtInfo.h"
#include "game/views/ViewDataAssets.h"
#include "game/views/ViewEventHandlers.h"
#include "game/views/cache/CacheHeader.h"
#include "game/views/helpers/FieldHelpers.h"
#include "game/views/components/UnitViewEventHandlers.h"
#include "game/views/components/FaceDirComp.h"
#include "game/views/components/UnitAppearenceComp.h"
#include "game/views/components/UnitBodyBoneFollowerComp.h"
#include "game/views/drops/DropTemplates.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/MaterialProperties.h"

namespace Views {

namespace {

using Meta::ComponentFields;
using json = nlohmann::json;
using Motion = UnitArtInfo::AttackMotionT;
using Behaviour = UnitArtInfo::AttackBehaviourT;

// Pairs the text a template uses with the enum value. ReadEnum searches by name and EnumName by
// value, each taking the first match, so neither column may hold duplicates.
struct MotionName {
    const char* name;
    Motion value;
};
// A motion left out of this table cannot be read from a template and is written as an empty name.
constexpr MotionName kMotions[] = {
    {"Attack1", Motion::Attack1}, {"Attack2", Motion::Attack2}, {"Attack3", Motion::Attack3}, {"Attack4", Motion::Attack4},
    {"Attack5", Motion::Attack5}, {"Attack6", Motion::Attack6}, {"Skill1", Motion::Skill1},   {"Skill2", Motion::Skill2},
    {"Skill3", Motion::Skill3},   {"Skill4", Motion::Skill4},   {"Skill5", Motion::Skill5},   {"Skill6", Motion::Skill6},
    {"Custom", Motion::Custom},   {"NOT_SET", Motion::NOT_SET},
};
// The lookups are templates over the table type, so a row type only has to offer `name` and
// `value`.
struct BehaviourName {
    const char* name;
    Behaviour value;
};
constexpr BehaviourName kBehaviours[] = {
    {"Melee", Behaviour::Melee}, {"FollowFire", Behaviour::FollowFire}, {"CurveFire", Behaviour::CurveFire},
    {"DropFire", Behaviour::DropFire}, {"Custom", Behaviour::Custom},
};

using EffArt = UnitEffectArtInfo::ArtType;
using EffScale = UnitEffectArtInfo::ScaleT;
struct EffArtName {
    const char* name;
    EffArt value;
};
constexpr EffArtName kEffArts[] = {
    {"Anchor", EffArt::Anchor}, {"BoneFollow", EffArt::BoneFollow}, {"RandomInBox", EffArt::RandomInBox}};
struct EffScaleName {
    const char* name;
    EffScale value;
};
constexpr EffScaleName kEffScales[] = {{"NoScale", EffScale::NoScale},
                                       {"FitWidth", EffScale::FitWidth},
                                       {"FitHeight", EffScale::FitHeight},
                                       {"FitMin", EffScale::FitMin},
                                       {"FitMax", EffScale::FitMax}};

// Looks the field's text up in the table by exact, case-sensitive match: "Melee" gives
// Behaviour::Melee, while "melee" fails. Only a missing key yields the fallback; a key that is
// present with unknown or empty text is an error.
template <class Enum, class Table>
Enum ReadEnum(const ComponentFields& f, const char* key, const Table& table, Enum fallback) {
    if (!f.Has(key)) return fallback;
    const std::string name = f.String(key);
    for (const auto& entry : table)
        if (name == entry.name) return entry.value;
    // No return follows, so this function relies on Fail not coming back.
    f.Fail(std::string("field ") + key + " names no value: " + name);
}

// The reverse of ReadEnum. A value without a row gives an empty string, which ReadEnum would
// reject when the template is read again.
template <class Enum, class Table>
const char* EnumName(Enum value, const Table& table) {
    for (const auto& entry : table)
        if (entry.value == value) return entry.name;
    return "";
}

void ReadArtInfo(ComponentFields& f, UnitArtInfo& a) {
    // The name comes from the template object itself, not from a field, which is why WriteArtInfo
    // does not write it.
    a.name = f.object().name();
    a.attackMotionType = ReadEnum(f, "attackMotionType", kMotions, Motion::Attack1);
    a.CustomAttackMotion = f.String("CustomAttackMotion");
    a.SkillType = ReadEnum(f, "SkillType", kMotions, Motion::Skill1);
    a.CustomSkillMotion = f.String("CustomSkillMotion");
    // The second skill defaults to NOT_SET while the first defaults to Skill1, so a template that
    // is silent about both has one skill motion, not two.
    a.SkillType_2nd = ReadEnum(f, "SkillType_2nd", kMotions, Motion::NOT_SET);
    a.CustomSkillMotion_2nd = f.String("CustomSkillMotion_2nd");
    a.attackBehaviorType = ReadEnum(f, "attackBehaviorType", kBehaviours, Behaviour::Melee);
    a.AttackEffect = f.String("AttackEffect");
    a.NormalMeleeAtkHitEffects = f.Strings("NormalMeleeAtkHitEffects");
    a.NormalMeleeAtkCriHitEffects = f.Strings("NormalMeleeAtkCriHitEffects");
    a.Projectile = f.String("Projectile");
    a.ProjectilesMore = f.Strings("ProjectilesMore");
    // "shot_eff" applies when the key is missing.
    a.ShotBoneName = f.String("ShotBoneName", "shot_eff");
    a.Altitude = f.Float("Altitude", 0);
}

// Writes every field, defaults included, so a later change of a reader default does not alter
// templates already written. A key renamed here must be renamed in ReadArtInfo too.
void WriteArtInfo(const UnitArtInfo& a, json& out) {
    out["attackMotionType"] = EnumName(a.attackMotionType, kMotions);
    out["CustomAttackMotion"] = a.CustomAttackMotion;
    out["SkillType"] = EnumName(a.SkillType, kMotions);
    out["CustomSkillMotion"] = a.CustomSkillMotion;
    out["SkillType_2nd"] = EnumName(a.SkillType_2nd, kMotions);
    out["CustomSkillMotion_2nd"] = a.CustomSkillMotion_2nd;
    out["attackBehaviorType"] = EnumName(a.attackBehaviorType, kBehaviours);
    out["AttackEffect"] = a.AttackEffect;
    out["NormalMeleeAtkHitEffects"] = a.NormalMeleeAtkHitEffects;
    out["NormalMeleeAtkCriHitEffects"] = a.NormalMeleeAtkCriHitEffects;
    out["Projectile"] = a.Projectile;
    out["ProjectilesMore"] = a.ProjectilesMore;
    out["ShotBoneName"] = a.ShotBoneName;
    out["Altitude"] = a.Altitude;
}

Vector2 ReadPair(const ComponentFields& f, const char* key, Vector2 fallback) {
    if (!f.Has(key)) return fallback;
    const std::vector<float> v = f.Floats(key);
    // The size is checked before indexing: [0.5] or [1, 2, 3] fails here instead of reading past
    // the end or dropping a number.
    if (v.size() != 2) f.Fail(std::string("field ") + key + " is not two numbers");
    return {v[0], v[1]};
}

void ReadEffectArtInfo(ComponentFields& f, UnitEffectArtInfo& a) {
    a.artType = ReadEnum(f, "artType", kEffArts, EffArt::Anchor);
    a.Anchor = ReadPair(f, "Anchor", {});
    // Goes through the setter so the stored name is trimmed; WriteEffectArtInfo then writes the
    // trimmed form, not the text first read.
    a.SetBoneName(f.String("BoneName"));
    // A missing rate means 1 on both axes, the same as the member's own initial value.
    a.RandomBoxRate = ReadPair(f, "RandomBoxRate", {1, 1});
    a.ScaleType = ReadEnum(f, "ScaleType", kEffScales, EffScale::NoScale);
    a.nonPausable = f.Bool("nonPausable", false);
}

void WriteEffectArtInfo(const UnitEffectArtInfo& a, json& out) {
    out["artType"] = EnumName(a.artType, kEffArts);
    // Two numbers in braces become a JSON array, the form ReadPair expects.
    out["Anchor"] = {a.Anchor.x, a.Anchor.y};
    out["BoneName"] = a.BoneName();
    out["RandomBoxRate"] = {a.RandomBoxRate.x, a.RandomBoxRate.y};
    out["ScaleType"] = EnumName(a.ScaleType, kEffScales);
    out["nonPausable"] = a.nonPausable;
}

// Registers a type whose template entry has no settings: the reader ignores whatever fields are
// given and the writer adds none. A type that gains a field needs a full registration instead.
template <class T>
void RegisterPlain(const char* name) {
    Meta::RegisterComponent<T>(name, [](ComponentFields&, T&) {}, [](const T&, json&) {});
}

}  // namespace

// Does its work once per object. The order matters: the data is loaded before any component is
// added, so a failed load leaves the object as it was.
Engine::SkeletonAnimation& SkeletonBody::Attach(Meta::IEngineAssetService& assets) {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) throw ZRException("a skeleton body on no object");
    // A second call returns here, which also keeps FollowAnimator from chaining another callback
    // that would start each animation twice.
    if (auto* existing = self->GetComponent<Engine::SkeletonAnimation>()) return *existing;
    auto data = LoadSkeletonData(assets, skeletonData);
    if (!data) throw ZRException("skeleton data " + skeletonData + " of body " + self->name() + " is not found");
    auto& skeleton = self->AddComponent<Engine::SkeletonAnimation>();
    // `data` is empty after this move; the mesh name below is therefore read through the skeleton.
    skeleton.skeletonData = std::move(data);
    skeleton.skin.name = skin;
    // The skeleton draws through its renderer's material block (the tint and glows of the body).
    if (self->GetComponent<Engine::RendererProperties>() == nullptr) self->AddComponent<Engine::RendererProperties>();
    // The skeleton's mesh: what a mesh copier copies (the skill glow's halo) and a mesh renderer
    // draws as the skeleton's figure.
    if (self->GetComponent<Engine::MeshFilter>() == nullptr)
        self->AddComponent<Engine::MeshFilter>().sharedMesh =
            std::make_shared<Engine::Mesh>(Engine::Mesh{skeleton.skeletonData->name});
    // Comes last because FollowAnimator may start an animation at once, which needs the skeleton
    // data and skin in place.
    if (auto* animator = self->GetComponent<Engine::ControllerAnimator>()) FollowAnimator(*animator, skeleton);
    return skeleton;
}

// Hooks the animator's state callback so that entering a state starts the animation of the same
// name on track 0.
void SkeletonBody::FollowAnimator(Engine::ControllerAnimator& animator, Engine::SkeletonAnimation& skeleton) {
    // Both sit on this object and go with it, so the callback may hold them. A callback the
    // animator already had still runs first.
    auto play = [&animator, &skeleton](const std::string& state) {
        // An animator without a controller knows no states and takes the same path as an unknown
        // state name.
        const Engine::AnimatorState* entered =
            animator.controller() ? animator.controller()->FindState(state) : nullptr;
        // The null test must stay first, since the second half reads `entered->loop`.
        if (entered == nullptr || !skeleton.SetAnimation(0, state, entered->loop)) {
            // A state the skeleton has no animation for shows no motion, and raises no event of
            // the motion before it.
            skeleton.ClearTrack(0);
            return;
        }
        // Computed only on entry, so a later change of the animator's speed shows at the next
        // state. An animator speed of 1.5 and a state speed of 2 give a time scale of 3.
        skeleton.timeScale = animator.speed() * entered->speed;
    };
    if (!animator.onStateEntered) {
        animator.onStateEntered = play;
    } else {
        // The earlier callback is copied into the new one, because assigning onStateEntered
        // replaces the function it held.
        animator.onStateEntered = [before = animator.onStateEntered, play](const std::string& state) mutable {
            before(state);
            play(state);
        };
    }
    // The animator may have entered its state before this hook existed; without this call the
    // skeleton would stay still until the next state change.
    if (!animator.CurrentState().empty()) play(animator.CurrentState());
}

// May be called repeatedly: the static initializer runs its body once, even with several threads
// calling. If a registration throws, the static stays uninitialized and the next call starts again
// from the top.
void RegisterUnitBodyTemplateTypes() {
    static const bool registered = [] {
        RegisterViewDataAssets();
        Meta::RegisterComponent<UnitArtInfo>("Views.UnitArtInfo", &ReadArtInfo, &WriteArtInfo);
        // How a mark or body effect sits on the body (its effect templates carry it).
        Meta::RegisterComponent<UnitEffectArtInfo>("Views.UnitEffectArtInfo", &ReadEffectArtInfo, &WriteEffectArtInfo);
        Meta::RegisterComponent<SkeletonBody>(
            "Views.SkeletonBody",
            [](ComponentFields& f, SkeletonBody& b) {
                b.skeletonData = f.String("skeletonData");
                // Checked while the template is read, so an empty name is reported there and not
                // later, when Attach tries to load it.
                if (b.skeletonData.empty()) f.Fail("field skeletonData is empty");
                b.skin = f.String("skin", "default");
            },
            [](const SkeletonBody& b, json& out) {
                out["skeletonData"] = b.skeletonData;
                out["skin"] = b.skin;
            });
        RegisterPlain<Components::UnitAppearenceComp>("Views.Components.UnitAppearenceComp");
        RegisterPlain<BoundingBoxFollowerComp>("Views.BoundingBoxFollowerComp");
        RegisterPlain<Helpers::ShadowComp>("Views.Helpers.ShadowComp");
        Meta::RegisterComponent<Helpers::ShadowBox>(
            "Views.Helpers.ShadowBox",
            [](ComponentFields& f, Helpers::ShadowBox& b) {
                b.width = f.Float("width", 1);
                b.height = f.Float("height", 1);
                // Written as a negated comparison so that NaN is refused along with zero and
                // negative sizes; a plain `<= 0` would let NaN through.
                if (!(b.width > 0) || !(b.height > 0)) f.Fail("a shadow box needs a width and a height above 0");
            },
            [](const Helpers::ShadowBox& b, json& out) {
                out["width"] = b.width;
                out["height"] = b.height;
            });
        RegisterPlain<Components::UnitBodyBoneFollowerComp>("Views.Components.UnitBodyBoneFollowerComp");
        RegisterPlain<Refactor::UnitPositionEventHandler>("Views.Refactor.UnitPositionEventHandler");
        RegisterPlain<FaceDirEventHandler>("Views.FaceDirEventHandler");
        Meta::RegisterComponent<Components::FaceDirComp>(
            "Views.Components.FaceDirComp", [](ComponentFields&, Components::FaceDirComp&) {},
            [](const Components::FaceDirComp&, json&) {});
        Meta::RegisterComponent<Cache::CacheHeader>(
            "CacheHeader", [](ComponentFields& f, Cache::CacheHeader& h) { h.CacheID = f.String("CacheID", ""); },
            [](const Cache::CacheHeader& h, json& out) { out["CacheID"] = h.CacheID; });
        // These three calls sit inside the once-only block, so they too run once through this
        // path.
        Drops::RegisterDropTemplateTypes();
        RegisterFieldViewTemplateTypes();
        RegisterUnitUITemplateTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace Views
