/*
 * Registers the component types that battle field templates use, each under a fixed string name,
 * with one function that fills the component from template fields and one that writes those fields
 * to JSON. Types with no fields to carry go through RegisterPlain; layers, missile art and a few
 * others bring their own pair, whose two halves must agree on the field names. The last entries
 * are binding contracts, which tie an asset path built by GroupAsset to component type names. The
 * whole set runs from RegisterFieldViewTemplateTypes, once per process.
 */
#include "game/views/FieldViewTemplates.h"

#include <nlohmann/json.hpp>

#include "game/base/res/EngineResourceHelper.h"
#include "game/meta/ComponentRegistry.h"
#include "game/views/HealthPointEventHandler.h"
#include "game/views/MissileArtInfo.h"
#include "game/views/ViewEventHandlers.h"
#include "game/views/battle/BattleBackgroundView.h"
#include "game/views/battle/BattlePortalView.h"
#include "game/views/battle/BattleUnitBuffDebuffEffectComp.h"
#include "game/views/battle/BattleUnitCCEffectComp.h"
#include "game/views/battle/WardView.h"
#include "game/views/battle/missiles/AnchorViews.h"
#include "game/views/battle/units/ChainGaitSpeakerUnitViews.h"
#include "game/views/battle/units/ReturnPositionMarkView.h"
#include "game/views/camera/BattleFieldCameraBase.h"
#include "game/views/components/BattleUnitBodyEffectComp.h"
#include "game/views/components/BattleUnitUI.h"
#include "game/views/components/ShieldComp.h"
#include "game/views/components/UnitViewEventHandlers.h"
#include "game/views/helpers/FieldHelpers.h"

namespace Views {

namespace {

using Meta::ComponentFields;
using json = nlohmann::json;

// The asset name of a template of an asset group, as the views load it by group and path.
std::string GroupAsset(const char* group, const std::string& path) {
    using Utilities::EngineResourceHelper;
    // The group is first turned into its folder name, and the path passed in carries no extension,
    // because ".prefab" is appended here.
    return "Assets/Editor/Resources/" +
           EngineResourceHelper::CreateResourcePath(EngineResourceHelper::FolderNameOf(group), path) + ".prefab";
}

// For a component with nothing to configure: both the reader and the writer are empty, so only the
// name and the type are recorded. A type that gains a template field has to move to a full
// RegisterComponent call, or the field is neither read nor written.
template <class T>
void RegisterPlain(const char* name) {
    Meta::RegisterComponent<T>(
        name, [](ComponentFields&, T&) {}, [](const T&, json&) {});
}

// A layer without FollowRate keeps the rate it was constructed with, while a missing ScaleRate is
// set to 0.
void ReadLayer(ComponentFields& f, Battle::BattleBGLayer& layer) {
    if (f.Has("FollowRate")) {
        const std::vector<float> rate = f.Floats("FollowRate");
        // Fail must not return here, since the next line indexes both entries; a list of one or
        // three numbers is refused rather than padded or cut.
        if (rate.size() != 2) f.Fail("field FollowRate is not two numbers");
        layer.FollowRate = {rate[0], rate[1]};
    }
    layer.ScaleRate = f.Float("ScaleRate", 0);
}

// Writes both fields even when they hold defaults, with FollowRate in the two-number form that
// ReadLayer demands: x 0.5 and y 0 become [0.5, 0].
void WriteLayer(const Battle::BattleBGLayer& layer, json& out) {
    out["FollowRate"] = {layer.FollowRate.x, layer.FollowRate.y};
    out["ScaleRate"] = layer.ScaleRate;
}

// Missing speeds become 0 and missing flags false, whatever the component held before.
// TargetAnchor is the exception: without the field the component's own anchor stays, so a changed
// default in MissileArtInfo shows through for that field only.
void ReadMissileArt(ComponentFields& f, MissileArtInfo& a) {
    a.MoveSpeed = f.Float("MoveSpeed", 0);
    a.SpinSpeed = f.Float("SpinSpeed", 0);
    a.ApplyAngle = f.Bool("ApplyAngle", false);
    a.HideWhenLifted = f.Bool("HideWhenLifted", false);
    if (f.Has("TargetAnchor")) {
        const std::vector<float> anchor = f.Floats("TargetAnchor");
        if (anchor.size() != 2) f.Fail("field TargetAnchor is not two numbers");
        a.TargetAnchor = {anchor[0], anchor[1]};
    }
    a.HitEff = f.String("HitEff");
    a.HitEffsMore = f.Strings("HitEffsMore");
    a.CriEff = f.String("CriEff");
    a.CriEffsMore = f.Strings("CriEffsMore");
}

// The mirror of ReadMissileArt. A field added to one has to be added to the other under the same
// key, or a written template loses it when read again.
void WriteMissileArt(const MissileArtInfo& a, json& out) {
    out["MoveSpeed"] = a.MoveSpeed;
    out["SpinSpeed"] = a.SpinSpeed;
    out["ApplyAngle"] = a.ApplyAngle;
    out["HideWhenLifted"] = a.HideWhenLifted;
    out["TargetAnchor"] = {a.TargetAnchor.x, a.TargetAnchor.y};
    out["HitEff"] = a.HitEff;
    out["HitEffsMore"] = a.HitEffsMore;
    out["CriEff"] = a.CriEff;
    out["CriEffsMore"] = a.CriEffsMore;
}

}  // namespace

// The work sits in the initializer of a function-local static, so the first call registers and
// later calls do nothing, also when threads race for the first call. If a registration throws, the
// static stays uninitialized and the next call starts again from the first entry.
void RegisterFieldViewTemplateTypes() {
    static const bool registered = [] {
        // The entity views of the background and other pools, and the parallax layers.
        RegisterPlain<Battle::BattleBackgroundView>("Views.Battle.BattleBackgroundView");
        // A layer has fields, so it takes the named reader and writer above instead of
        // RegisterPlain.
        Meta::RegisterComponent<Battle::BattleBGLayer>("Views.Battle.BattleBGLayer", &ReadLayer, &WriteLayer);
        Meta::RegisterComponent<Battle::BazaarBackgroundView>(
            "Views.Battle.BazaarBackgroundView",
            [](ComponentFields& f, Battle::BazaarBackgroundView& v) {
                // Only the references are stored at this point, in members with the suffix Ref;
                // the template keys have no such suffix.
                v.crowdLeftRef = f.Ref("crowdLeft");
                v.crowdRightRef = f.Ref("crowdRight");
            },
            [](const Battle::BazaarBackgroundView& v, json& out) {
                Meta::PutRef(out, "crowdLeft", v.crowdLeftRef);
                Meta::PutRef(out, "crowdRight", v.crowdRightRef);
            });
        RegisterPlain<Battle::BattlePortalView>("Views.Battle.BattlePortalView");
        RegisterPlain<Battle::WardView>("Views.Battle.WardView");
        RegisterPlain<Battle::VuzuvozWardView>("Views.Battle.VuzuvozWardView");
        RegisterPlain<Battle::Units::ReturnPositionMarkView>("Views.Battle.Units.ReturnPositionMarkView");
        // What those views and the unit view find on their own objects.
        RegisterPlain<PositionEventHandler>("Views.PositionEventHandler");
        RegisterPlain<Refactor::VisibleEventHandler>("Views.Refactor.VisibleEventHandler");
        RegisterPlain<HealthPointEventHandler>("Views.HealthPointEventHandler");
        RegisterPlain<Components::HealthPointComp>("Views.Components.HealthPointComp");
        RegisterPlain<Battle::BattleUnitCCEffectComp>("Views.Battle.BattleUnitCCEffectComp");
        RegisterPlain<Battle::BattleUnitBuffDebuffEffectComp>("Views.Battle.BattleUnitBuffDebuffEffectComp");
        RegisterPlain<Components::BattleUnitBodyEffectComp>("Views.Components.BattleUnitBodyEffectComp");
        RegisterPlain<Components::ShieldComp>("Views.Components.ShieldComp");
        // A story scene's own field camera, which the story's background follows.
        Meta::RegisterComponent<Camera::BattleFieldCameraStory>(
            "Views.Camera.BattleFieldCameraStory",
            [](ComponentFields& f, Camera::BattleFieldCameraStory& c) {
                // The component's present value serves as the default, so a template may override
                // one limit and leave the other as it is.
                c.MIN_ORTHOGRAPHIC_SIZE = f.Float("MIN_ORTHOGRAPHIC_SIZE", c.MIN_ORTHOGRAPHIC_SIZE);
                c.MAX_ORTHOGRAPHIC_SIZE = f.Float("MAX_ORTHOGRAPHIC_SIZE", c.MAX_ORTHOGRAPHIC_SIZE);
                // Checked after both reads, so a single overridden limit is compared with the
                // default of the other. The negated form refuses equal limits, such as 5 and 5,
                // and also a NaN, for which a plain "max <= min" test would be false and let it
                // pass.
                if (!(c.MAX_ORTHOGRAPHIC_SIZE > c.MIN_ORTHOGRAPHIC_SIZE))
                    f.Fail("MAX_ORTHOGRAPHIC_SIZE must be above MIN_ORTHOGRAPHIC_SIZE");
            },
            [](const Camera::BattleFieldCameraStory& c, json& out) {
                out["MIN_ORTHOGRAPHIC_SIZE"] = c.MIN_ORTHOGRAPHIC_SIZE;
                out["MAX_ORTHOGRAPHIC_SIZE"] = c.MAX_ORTHOGRAPHIC_SIZE;
            });
        // The field's small helpers a template places.
        RegisterPlain<Helpers::CopyY2ZPositionComp>("Views.Helpers.CopyY2ZPositionComp");
        // The registered name has no "Helpers" part although the C++ type lives in that namespace.
        // Templates go by the string, so it must not be adjusted to match the type.
        RegisterPlain<Helpers::TurnOnRendererOnEnable>("Views.TurnOnRendererOnEnable");
        // The chain line a chain-throwing hero stretches to its anchor.
        Meta::RegisterComponent<Battle::Missiles::ChainView>(
            "ChainView",
            [](ComponentFields& f, Battle::Missiles::ChainView& c) { c.lineMaterial = f.String("lineMaterial"); },
            [](const Battle::Missiles::ChainView& c, json& out) { out["lineMaterial"] = c.lineMaterial; });
        // The tuning and hit sounds a missile's art template carries.
        Meta::RegisterComponent<MissileArtInfo>("Views.MissileArtInfo", &ReadMissileArt, &WriteMissileArt);
        // Both lists are kept exactly as the template gives them, empty entries included;
        // MissileSoundInfo picks one entry at random when a sound is asked for.
        Meta::RegisterComponent<MissileSoundInfo>(
            "Views.MissileSoundInfo",
            [](ComponentFields& f, MissileSoundInfo& s) {
                s.HitSoundIDs = f.Strings("HitSoundIDs");
                s.HitBySkillSoundIDs = f.Strings("HitBySkillSoundIDs");
            },
            [](const MissileSoundInfo& s, json& out) {
                out["HitSoundIDs"] = s.HitSoundIDs;
                out["HitBySkillSoundIDs"] = s.HitBySkillSoundIDs;
            });
        // The effect templates the heroes' own views load by name: DADIDUZA's (and DOVI's) chain
        // line, and CARTER's speakers, which his view places by their art settings.
        using Battle::Units::BattleUnitViewCARTER;
        using Battle::Units::ChainObject;
        // Group and template name come from ChainObject's own constants, so the contract follows
        // when they change. "ChainView" repeats the string under which that component is
        // registered above, and the two must stay equal.
        Meta::RegisterBindingContract({"Views.Battle.Units.ChainObject",
                                       ChainObject::kAssetGroup,
                                       GroupAsset(ChainObject::kAssetGroup, ChainObject::kTemplate),
                                       {{"", "LineRenderer"}, {"", "ChainView"}}});
        // One contract for each speaker template. Numbering starts at 1 and includes
        // kSpeakerCount, so a count of 3 gives the prefix followed by "1", "2" and "3"; starting
        // at 0 would name a template outside that series and miss the last one.
        for (int n = 1; n <= BattleUnitViewCARTER::kSpeakerCount; ++n)
            Meta::RegisterBindingContract(
                {"Views.Battle.Units.BattleUnitViewCARTER",
                 "effects",
                 GroupAsset("effects", BattleUnitViewCARTER::kSpeakerTemplatePrefix + std::to_string(n)),
                 {{"", "Views.UnitEffectArtInfo"}}});
        return true;
    }();
    (void)registered;
}

}  // namespace Views
