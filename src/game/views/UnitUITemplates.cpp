// The template types of a unit's interface objects: the HP bar object ("Views.Components.BattleUnitUI",
// its enemy or own-unit kind), its bars ("UIHp": HP or shield, the gauge images by path), the
// damage and heal number ("Views.Components.DamageNumPopup") and the sounds of an effect template
// ("Views.EffectSoundPlayer").
#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/views/UnitBodyTemplates.h"
#include "game/views/components/BattleUnitUI.h"
#include "game/views/components/DamageNumPopup.h"
#include "game/views/components/UIHp.h"
#include "game/views/effect/EffectSoundPlayer.h"

namespace Views {

namespace {

using Meta::ComponentFields;
using json = nlohmann::json;

// HPType is matched exactly, and a template that leaves it out gets an HP bar. The two gauge
// fields are read as references rather than as plain values.
void ReadBar(ComponentFields& f, Components::UIHp& bar) {
    const std::string type = f.String("HPType", "HP");
    if (type == "HP") {
        bar.type = Components::UIHp::Type::HP;
    } else if (type == "Shield") {
        bar.type = Components::UIHp::Type::Shield;
    } else {
        // Nothing is assigned to bar.type on this path; a spelling such as "shield" ends up here
        // as well.
        f.Fail("field HPType is " + type + ", neither HP nor Shield");
    }
    bar.HideWhenMax = f.Bool("HideWhenMax", true);
    bar.ForceShow = f.Bool("ForceShow", false);
    bar.GaugeBar = f.Ref("GaugeBar");
    bar.BackGaugeBar = f.Ref("BackGaugeBar");
}

// Mirrors ReadBar key by key, so a field added to one needs adding to the other. The flags are
// written even when they equal their defaults, and a type other than Shield goes out as "HP".
void WriteBar(const Components::UIHp& bar, json& out) {
    out["HPType"] = bar.type == Components::UIHp::Type::Shield ? "Shield" : "HP";
    out["HideWhenMax"] = bar.HideWhenMax;
    out["ForceShow"] = bar.ForceShow;
    Meta::PutRef(out, "GaugeBar", bar.GaugeBar);
    Meta::PutRef(out, "BackGaugeBar", bar.BackGaugeBar);
}

}  // namespace

// The initialiser of the local static runs on the first call only, so later calls register nothing
// again.
void RegisterUnitUITemplateTypes() {
    static const bool registered = [] {
        Meta::RegisterComponent<Components::BattleUnitUI>(
            "Views.Components.BattleUnitUI",
            [](ComponentFields& f, Components::BattleUnitUI& ui) { ui.ForMob = f.Bool("ForMob"); },
            [](const Components::BattleUnitUI& ui, json& out) { out["ForMob"] = ui.ForMob; });
        Meta::RegisterComponent<Components::UIHp>("UIHp", &ReadBar, &WriteBar);
        // Both callbacks are empty because a template of this type carries no fields; the entry
        // still ties the type name to the component.
        Meta::RegisterComponent<Components::DamageNumPopup>(
            "Views.Components.DamageNumPopup", [](ComponentFields&, Components::DamageNumPopup&) {},
            [](const Components::DamageNumPopup&, json&) {});
        // The ids are read and written under the same key as one list.
        Meta::RegisterComponent<Effect::EffectSoundPlayer>(
            "Views.EffectSoundPlayer",
            [](ComponentFields& f, Effect::EffectSoundPlayer& p) { p.SoundIDs = f.Strings("SoundIDs"); },
            [](const Effect::EffectSoundPlayer& p, json& out) { out["SoundIDs"] = p.SoundIDs; });
        return true;
    }();
    (void)registered;
}

}  // namespace Views
