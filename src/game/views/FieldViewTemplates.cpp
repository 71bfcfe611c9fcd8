#include "game/views/FieldViewTemplates.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/views/HealthPointEventHandler.h"
#include "game/views/ViewEventHandlers.h"
#include "game/views/battle/BattleBackgroundView.h"
#include "game/views/battle/BattlePortalView.h"
#include "game/views/battle/BattleUnitBuffDebuffEffectComp.h"
#include "game/views/battle/BattleUnitCCEffectComp.h"
#include "game/views/battle/WardView.h"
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

template <class T>
void RegisterPlain(const char* name) {
    Meta::RegisterComponent<T>(
        name, [](ComponentFields&, T&) {}, [](const T&, json&) {});
}

void ReadLayer(ComponentFields& f, Battle::BattleBGLayer& layer) {
    if (f.Has("FollowRate")) {
        const std::vector<float> rate = f.Floats("FollowRate");
        if (rate.size() != 2) f.Fail("field FollowRate is not two numbers");
        layer.FollowRate = {rate[0], rate[1]};
    }
    layer.ScaleRate = f.Float("ScaleRate", 0);
}

void WriteLayer(const Battle::BattleBGLayer& layer, json& out) {
    out["FollowRate"] = {layer.FollowRate.x, layer.FollowRate.y};
    out["ScaleRate"] = layer.ScaleRate;
}

}  // namespace

void RegisterFieldViewTemplateTypes() {
    static const bool registered = [] {
        // The entity views of the background and other pools, and the parallax layers.
        RegisterPlain<Battle::BattleBackgroundView>("Views.Battle.BattleBackgroundView");
        Meta::RegisterComponent<Battle::BattleBGLayer>("Views.Battle.BattleBGLayer", &ReadLayer, &WriteLayer);
        Meta::RegisterComponent<Battle::BazaarBackgroundView>(
            "Views.Battle.BazaarBackgroundView",
            [](ComponentFields& f, Battle::BazaarBackgroundView& v) {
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
                c.MIN_ORTHOGRAPHIC_SIZE = f.Float("MIN_ORTHOGRAPHIC_SIZE", c.MIN_ORTHOGRAPHIC_SIZE);
                c.MAX_ORTHOGRAPHIC_SIZE = f.Float("MAX_ORTHOGRAPHIC_SIZE", c.MAX_ORTHOGRAPHIC_SIZE);
                if (!(c.MAX_ORTHOGRAPHIC_SIZE > c.MIN_ORTHOGRAPHIC_SIZE))
                    f.Fail("MAX_ORTHOGRAPHIC_SIZE must be above MIN_ORTHOGRAPHIC_SIZE");
            },
            [](const Camera::BattleFieldCameraStory& c, json& out) {
                out["MIN_ORTHOGRAPHIC_SIZE"] = c.MIN_ORTHOGRAPHIC_SIZE;
                out["MAX_ORTHOGRAPHIC_SIZE"] = c.MAX_ORTHOGRAPHIC_SIZE;
            });
        // The field's small helpers a template places.
        RegisterPlain<Helpers::CopyY2ZPositionComp>("Views.Helpers.CopyY2ZPositionComp");
        RegisterPlain<Helpers::TurnOnRendererOnEnable>("Views.TurnOnRendererOnEnable");
        return true;
    }();
    (void)registered;
}

}  // namespace Views
