// The inspector's template components: the window with its filter buttons, its OK button and
// the list its rows stand under, and the row with its four texts.
#include <nlohmann/json.hpp>
#include <string>

#include "game/debug/passive/PassiveEffectInspector.h"
#include "game/meta/ComponentRegistry.h"

namespace Debug::ContTest {

namespace {

// Joined with a template name and ".prefab" to form a contract's path: the row's becomes
// "Assets/Editor/Resources/TypeB/UI/ContTest/Unit/PassiveEffectItem.prefab".
constexpr const char* kPrefix = "Assets/Editor/Resources/TypeB/UI/";

// The window's references, each named in the template as the field is.
constexpr std::pair<const char*, Engine::ObjectRef ContTestPassiveEffect::*> kWindowRefs[] = {
    {"psvSkillButton", &ContTestPassiveEffect::psvSkillButton},
    {"synergyButton", &ContTestPassiveEffect::synergyButton},
    {"hashtagButton", &ContTestPassiveEffect::hashtagButton},
    {"gearButton", &ContTestPassiveEffect::gearButton},
    {"relicButton", &ContTestPassiveEffect::relicButton},
    {"relicSetButton", &ContTestPassiveEffect::relicSetButton},
    {"embassySkillButton", &ContTestPassiveEffect::embassySkillButton},
    {"embassyBonusSkillButton", &ContTestPassiveEffect::embassyBonusSkillButton},
    {"abyssButton", &ContTestPassiveEffect::abyssButton},
    {"okButton", &ContTestPassiveEffect::okButton},
    {"listTransform", &ContTestPassiveEffect::listTransform},
};

// Pairs a template key with a pointer to the member it fills. The reader and the writer both loop
// over this table, so a new reference added here is loaded and saved without touching either; one
// left out is neither.
constexpr std::pair<const char*, Engine::ObjectRef ContTestPassiveEffectItem::*> kRowRefs[] = {
    {"effectID", &ContTestPassiveEffectItem::effectID},
    {"useType", &ContTestPassiveEffectItem::useType},
    {"parentName", &ContTestPassiveEffectItem::parentName},
    {"descText", &ContTestPassiveEffectItem::descText},
};

}  // namespace

// Registers a reader and a writer for each component, then a contract naming the objects and
// component types its prefab has to hold. A renamed object in a prefab needs the same change in
// the contract's paths.
void RegisterPassiveEffectInspectorTemplateTypes() {
    Meta::RegisterComponent<ContTestPassiveEffect>(
        "UI.ContTest.ContTestPassiveEffect",
        [](Meta::ComponentFields& f, ContTestPassiveEffect& w) {
            // The modal base has fields of its own; they are read here and written below by a
            // matching pair of calls, so both sides must keep theirs.
            UI::ReadModalUIFields(f, w);
            for (const auto& [name, ref] : kWindowRefs) w.*ref = f.Ref(name);
        },
        [](const ContTestPassiveEffect& w, nlohmann::json& out) {
            UI::WriteModalUIFields(w, out);
            // Uses the same keys as the reader, so what is written can be read back into the same
            // members.
            for (const auto& [name, ref] : kWindowRefs) Meta::PutRef(out, name, w.*ref);
        });
    Meta::RegisterComponent<ContTestPassiveEffectItem>(
        "UI.ContTest.ContTestPassiveEffectItem",
        [](Meta::ComponentFields& f, ContTestPassiveEffectItem& r) {
            // A row derives from Engine::Behaviour directly, so there are no modal fields to read
            // before its references.
            for (const auto& [name, ref] : kRowRefs) r.*ref = f.Ref(name);
        },
        [](const ContTestPassiveEffectItem& r, nlohmann::json& out) {
            for (const auto& [name, ref] : kRowRefs) Meta::PutRef(out, name, r.*ref);
        });

    // The entry with an empty path stands for the prefab's root, which carries the window
    // component itself. The nine filter entries ask for "Button" and the OK entry for
    // "UI.AnimationButton", matching the component types Wire looks up; changing a type on one
    // side alone would leave that button without a listener.
    Meta::BindingContract window{"UI.ContTest.ContTestPassiveEffect",
                                 "ui",
                                 std::string(kPrefix) + kInspectorTemplate + ".prefab",
                                 {{"", "UI.ContTest.ContTestPassiveEffect"},
                                  {"Window/Filters/PsvSkillButton", "Button"},
                                  {"Window/Filters/SynergyButton", "Button"},
                                  {"Window/Filters/HashtagButton", "Button"},
                                  {"Window/Filters/GearButton", "Button"},
                                  {"Window/Filters/RelicButton", "Button"},
                                  {"Window/Filters/RelicSetButton", "Button"},
                                  {"Window/Filters/EmbassySkillButton", "Button"},
                                  {"Window/Filters/EmbassyBonusSkillButton", "Button"},
                                  {"Window/Filters/AbyssButton", "Button"},
                                  {"Window/List", "ScrollRect"},
                                  {"Window/List/Viewport/Content", "VerticalLayoutGroup"},
                                  {"Window/OkButton", "UI.AnimationButton"}}};
    Meta::RegisterBindingContract(std::move(window));
    // These paths are object names and start with a capital, "EffectID", while the reference keys
    // in kRowRefs follow the fields, "effectID"; the two spellings are not interchangeable.
    Meta::RegisterBindingContract({"UI.ContTest.ContTestPassiveEffectItem",
                                   "ui",
                                   std::string(kPrefix) + kInspectorRowTemplate + ".prefab",
                                   {{"", "UI.ContTest.ContTestPassiveEffectItem"},
                                    {"EffectID", "Text"},
                                    {"UseType", "Text"},
                                    {"ParentName", "Text"},
                                    {"DescText", "Text"}}});
}

}  // namespace Debug::ContTest
