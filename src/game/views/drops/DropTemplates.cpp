/*
 * Registers the component types found in drop templates by name, then the contracts that tie
 * object names of the ordinary drop templates to those types. Curves are the only values read from
 * or written to JSON, and ReadCurve and WriteCurve share the same four key names, so a written
 * curve can be read back. All of it runs from RegisterDropTemplateTypes, whose later calls do
 * nothing.
 */
#include "game/views/drops/DropTemplates.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/components/VisibleComp.h"
#include "game/views/drops/DropViews.h"
#include "game/views/helpers/ProjectileComps.h"

namespace Views::Drops {

namespace {

using Meta::ComponentFields;
using json = nlohmann::json;

template <class T>
void RegisterPlain(const char* name) {
    // Both callbacks are empty: no field is read into the component and nothing is put into the
    // JSON, so the type is known by its name alone.
    Meta::RegisterComponent<T>(name, [](ComponentFields&, T&) {}, [](const T&, json&) {});
}

// A curve as its keys: [{"time", "value", "inTangent", "outTangent"}, ...].
Engine::AnimationCurve ReadCurve(const ComponentFields& f, const json& keys, const char* field) {
    if (!keys.is_array()) f.Fail(std::string("field ") + field + " is not a list of curve keys");
    std::vector<Engine::CurveKey> out;
    out.reserve(keys.size());
    for (const json& k : keys) {
        if (!k.is_object()) f.Fail(std::string("field ") + field + " holds a key that is not an object");
        Engine::CurveKey key;
        for (auto [name, slot] : {std::pair{"time", &key.time}, std::pair{"value", &key.value},
                                  std::pair{"inTangent", &key.inTangent}, std::pair{"outTangent", &key.outTangent}}) {
            const auto it = k.find(name);
            // A member that is left out keeps the default of CurveKey: {"time": 1, "value": 2}
            // sets those two and leaves both tangents as constructed.
            if (it == k.end()) continue;
            if (!it->is_number()) f.Fail(std::string("field ") + field + " has a key whose " + name + " is not a number");
            *slot = it->get<float>();
        }
        out.push_back(key);
    }
    return Engine::AnimationCurve(std::move(out));
}

json WriteCurve(const Engine::AnimationCurve& curve) {
    json keys = json::array();
    for (const Engine::CurveKey& k : curve.keys())
        keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return keys;
}

void ReadCurvedProjectile(ComponentFields& f, Helpers::CurvedProjectileComp& c) {
    const json& j = f.json();
    // A missing or null field leaves the component's own curve in place.
    if (const auto it = j.find("Curve"); it != j.end() && !it->is_null()) c.Curve = ReadCurve(f, *it, "Curve");
    if (const auto it = j.find("Curves"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) f.Fail("field Curves is not a list of curves");
        // Appends in list order to what Curves already holds; an empty list adds nothing.
        for (const json& curve : *it) c.Curves.push_back(ReadCurve(f, curve, "Curves"));
    }
}

// Writes both fields even when there is nothing in them: a curve without keys becomes an empty
// list, which ReadCurve accepts.
void WriteCurvedProjectile(const Helpers::CurvedProjectileComp& c, json& out) {
    out["Curve"] = WriteCurve(c.Curve);
    json curves = json::array();
    for (const Engine::AnimationCurve& curve : c.Curves) curves.push_back(WriteCurve(curve));
    out["Curves"] = std::move(curves);
}

// "DropGold" gives "Assets/Editor/Resources/TypeB/Battle/DropGold.prefab".
std::string BattleAsset(const char* subPath) { return std::string("Assets/Editor/Resources/TypeB/Battle/") + subPath + ".prefab"; }

}  // namespace

void RegisterDropTemplateTypes() {
    // A local static is initialised once, even with several threads calling, so no type or
    // contract is registered twice. The bool exists only to carry that guard.
    static const bool registered = [] {
        // The drop views find their authored children (the body and the warp effect) by name
        // when they are bound, so neither view has fields of its own.
        RegisterPlain<DropItemView>("Views.Drops.DropItemView");
        RegisterPlain<DropCustomView>("Views.Drops.DropCustomView");
        RegisterPlain<EntityLinkerComp>("Views.EntityLinkerComp");
        RegisterPlain<Components::VisibleComp>("Views.Components.VisibleComp");
        Meta::RegisterComponent<Helpers::CurvedProjectileComp>("Views.Helpers.CurvedProjectileComp", &ReadCurvedProjectile,
                                                               &WriteCurvedProjectile);
        // An ordinary drop: the view with its companions on the root, the body (which the arc
        // moves) and the warp effect that replaces it at the end of the stay.
        for (const char* drop : {"DropGold", "DropCrystal", "DropEssence"}) {
            // The three contracts differ only in their asset path. DropCustomView is registered as
            // a type above but gets no contract here.
            Meta::RegisterBindingContract({"Views.Drops.DropItemView", "battle", BattleAsset(drop),
                                           {{"", "Views.Drops.DropItemView"},
                                            {"", "Views.EntityLinkerComp"},
                                            {"", "Views.Components.VisibleComp"},
                                            {"BodyObject", "Views.Helpers.CurvedProjectileComp"},
                                            {"IdleWarpEffect", ""}}});
        }
        return true;
    }();
    (void)registered;
}

}  // namespace Views::Drops
