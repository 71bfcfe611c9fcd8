/*
 * Teaches the component registry how to load and save tooltip components as JSON fields, and
 * declares which template objects and component types the tooltip boxes bind to. Everything hangs
 * off one function, which runs its whole list of registrations inside the initialiser of a local
 * static. Each registration pairs a reader, which fills a component from its named fields, with a
 * writer, which puts the same keys back into JSON. Small helpers convert object references and
 * colours, and a table-driven template covers boxes that hold only references. The binding
 * contracts come last and refer to components by the same name strings.
 */
#include "game/ui/tooltip/TooltipTemplates.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/tooltip/TooltipManager.h"

namespace UI::Tooltip {
namespace {

using Meta::ComponentFields;
using json = nlohmann::json;

// An unset reference becomes JSON null rather than being skipped, so its key still appears in the
// output. Both branches are wrapped in json because the conditional operator needs one common
// type, and a path and nullptr have none.
json RefJson(const Engine::ObjectRef& r) { return r.set ? json(r.path) : json(nullptr); }
json RefsJson(const std::vector<Engine::ObjectRef>& refs) {
    // Starting from json::array() matters for an empty list: a default-constructed json is null,
    // so no elements would give null instead of []. Unset references inside the list are kept as
    // null, so the other entries keep their positions.
    json out = json::array();
    for (const auto& r : refs) out.push_back(RefJson(r));
    return out;
}
// A missing key returns the fallback. Callers pass the field's current value, so leaving the key
// out keeps whatever colour the component was constructed with.
Engine::Color ColorOf(const ComponentFields& f, const char* key, Engine::Color fallback) {
    if (!f.Has(key)) return fallback;
    const auto v = f.Floats(key);
    // The count must be exactly four because v[0] to v[3] are indexed straight after, which relies
    // on Fail not returning. A list such as [1, 0.5, 0] has three numbers and ends here, so alpha
    // can't be left out.
    if (v.size() != 4) f.Fail(std::string(key) + " needs 4 numbers");
    return {v[0], v[1], v[2], v[3]};
}
// The order r, g, b, a has to match the indexes ColorOf reads. Alpha is written even when it is 1,
// so the result has the four numbers that ColorOf demands.
json ColorJson(const Engine::Color& c) { return json::array({c.r, c.g, c.b, c.a}); }

// For components with no fields to load or save: both callbacks are empty, so the type is known to
// the registry by name, while its input fields are ignored and nothing is added to its output.
template <class T>
void RegisterPlain(const char* name) {
    Meta::RegisterComponent<T>(name, [](ComponentFields&, T&) {}, [](const T&, json&) {});
}

// A unit box and its parts, by field name.
template <class T>
void RegisterUnitBox(const char* name, std::vector<std::pair<const char*, Engine::ObjectRef T::*>> parts) {
    // Each lambda captures its own copy of parts, because the parameter is gone once this function
    // returns. The copy holds only the key pointers, not the characters, so keys must outlive the
    // registration; string literals do, a temporary string's c_str() would not.
    Meta::RegisterComponent<T>(
        name,
        [parts](ComponentFields& f, T& t) {
            // The transform is common to these boxes and handled here, so it stays out of the
            // parts table. T must therefore have a member of this name.
            t.m_kTooltipTransform = f.Ref("m_kTooltipTransform");
            // Each pair joins a field key to a pointer to member: {"NameText",
            // &SkillTooltip::NameText} makes this t.NameText = f.Ref("NameText"). The writer walks
            // the same table, so a part added there is both loaded and saved.
            for (const auto& [key, member] : parts) t.*member = f.Ref(key);
        },
        [parts](const T& t, json& out) {
            out["m_kTooltipTransform"] = RefJson(t.m_kTooltipTransform);
            for (const auto& [key, member] : parts) out[key] = RefJson(t.*member);
        });
}

const char* const kUi = "ui";
// Builds the full prefab path from the part below the UI folder: "Pub/MissionQuestReward_Tooltip"
// gives "Assets/Editor/Resources/TypeB/UI/Pub/MissionQuestReward_Tooltip.prefab". Pass the name
// without a leading slash or extension, as both are supplied here.
std::string Asset(const std::string& subPath) { return "Assets/Editor/Resources/TypeB/UI/" + subPath + ".prefab"; }

}  // namespace

void RegisterTooltipTemplateTypes() {
    // The language runs this initialiser once, and threads arriving meanwhile wait for it. If a
    // registration throws, the static stays uninitialised and the next call starts again from the
    // first registration. Nothing called from inside may call this function again, since
    // re-entering the initialiser is undefined behaviour.
    static const bool done = [] {
        Meta::RegisterComponent<TooltipManager>(
            "UI.Tooltip.TooltipManager",
            [](ComponentFields& f, TooltipManager& m) {
                // Keys are repeated by hand in the reader and the writer. A new field needs both
                // lines with the same spelling, or a value that loads would be lost on saving.
                m.m_kTooltipView = f.Ref("m_kTooltipView");
                m.m_kTooltipCloseBackgroundObject = f.Ref("m_kTooltipCloseBackgroundObject");
            },
            [](const TooltipManager& m, json& out) {
                out["m_kTooltipView"] = RefJson(m.m_kTooltipView);
                out["m_kTooltipCloseBackgroundObject"] = RefJson(m.m_kTooltipCloseBackgroundObject);
            });
        Meta::RegisterComponent<UITextTooltip>(
            "UI.Tooltip.UITextTooltip",
            [](ComponentFields& f, UITextTooltip& t) {
                t.m_kTooltipTransform = f.Ref("m_kTooltipTransform");
                t.m_kTitle = f.Ref("m_kTitle");
                t.m_kText = f.Ref("m_kText");
                t.m_kContentSizeFilter = f.Ref("m_kContentSizeFilter");
            },
            [](const UITextTooltip& t, json& out) {
                out["m_kTooltipTransform"] = RefJson(t.m_kTooltipTransform);
                out["m_kTitle"] = RefJson(t.m_kTitle);
                out["m_kText"] = RefJson(t.m_kText);
                out["m_kContentSizeFilter"] = RefJson(t.m_kContentSizeFilter);
            });
        Meta::RegisterComponent<UIZoneRewardInfoTooltip>(
            "UI.Tooltip.UIZoneRewardInfoTooltip",
            [](ComponentFields& f, UIZoneRewardInfoTooltip& t) {
                t.m_kTooltipTransform = f.Ref("m_kTooltipTransform");
                // This field is a list, so it goes through Refs and RefsJson. Its length isn't
                // checked here.
                t.m_listRewardAmountElement = f.Refs("m_listRewardAmountElement");
            },
            [](const UIZoneRewardInfoTooltip& t, json& out) {
                out["m_kTooltipTransform"] = RefJson(t.m_kTooltipTransform);
                out["m_listRewardAmountElement"] = RefsJson(t.m_listRewardAmountElement);
            });
        Meta::RegisterComponent<UIMissionQuestRewardInfoTooltip>(
            "UI.Tooltip.UIMissionQuestRewardInfoTooltip",
            [](ComponentFields& f, UIMissionQuestRewardInfoTooltip& t) {
                t.m_kTooltipTransform = f.Ref("m_kTooltipTransform");
                t.m_listIconPanels = f.Refs("m_listIconPanels");
            },
            [](const UIMissionQuestRewardInfoTooltip& t, json& out) {
                out["m_kTooltipTransform"] = RefJson(t.m_kTooltipTransform);
                out["m_listIconPanels"] = RefsJson(t.m_listIconPanels);
            });
        // The unit screen's passive skill box and the collection book's, with the same parts.
        const auto readPassiveBox = [](ComponentFields& f, Tooltip::UnitDetailInfoPassiveSkillTooltip& t) {
            // This reader takes the unit screen's type by reference and also serves the collection
            // book's type, so a field added here reaches both.
            t.m_kTooltipTransform = f.Ref("m_kTooltipTransform");
            t.IconPanel = f.Ref("IconPanel");
            t.LockedPanel = f.Ref("LockedPanel");
            t.NameText = f.Ref("NameText");
            t.LevelText = f.Ref("LevelText");
            t.DescText = f.Ref("DescText");
            t.NextSkillLevelDescPanel = f.Ref("NextSkillLevelDescPanel");
            t.NextLevelText = f.Ref("NextLevelText");
            t.NextLevelDescText = f.Ref("NextLevelDescText");
            // The current colour is passed as the fallback, so the assignment leaves it unchanged
            // when the key is absent. The references above have no such fallback.
            t.InactiveColor = ColorOf(f, "InactiveColor", t.InactiveColor);
            t.ActiveColor = ColorOf(f, "ActiveColor", t.ActiveColor);
        };
        const auto writePassiveBox = [](const Tooltip::UnitDetailInfoPassiveSkillTooltip& t, json& out) {
            out["m_kTooltipTransform"] = RefJson(t.m_kTooltipTransform);
            out["IconPanel"] = RefJson(t.IconPanel);
            out["LockedPanel"] = RefJson(t.LockedPanel);
            out["NameText"] = RefJson(t.NameText);
            out["LevelText"] = RefJson(t.LevelText);
            out["DescText"] = RefJson(t.DescText);
            out["NextSkillLevelDescPanel"] = RefJson(t.NextSkillLevelDescPanel);
            out["NextLevelText"] = RefJson(t.NextLevelText);
            out["NextLevelDescText"] = RefJson(t.NextLevelDescText);
            out["InactiveColor"] = ColorJson(t.InactiveColor);
            out["ActiveColor"] = ColorJson(t.ActiveColor);
        };
        Meta::RegisterComponent<Tooltip::UnitDetailInfoPassiveSkillTooltip>("UI.Unit.UnitDetailInfoPassiveSkillTooltip",
                                                                            readPassiveBox, writePassiveBox);
        // The collection book's type converts to a reference to the unit screen's type, which lets
        // these thin lambdas forward to the shared pair. They capture the shared lambdas by value,
        // since those are locals of the initialiser. Fields belonging only to this type would be
        // handled here, after the forwarded call.
        Meta::RegisterComponent<Tooltip::UICollectBookPassiveSkillTooltip>(
            "UI.CollectBook.UICollectBookPassiveSkillTooltip",
            [readPassiveBox](ComponentFields& f, Tooltip::UICollectBookPassiveSkillTooltip& t) {
                readPassiveBox(f, t);
            },
            [writePassiveBox](const Tooltip::UICollectBookPassiveSkillTooltip& t, json& out) {
                writePassiveBox(t, out);
            });
        using Tooltip::RegionTooltip;
        using Tooltip::RoleTooltip;
        using Tooltip::SkillTooltip;
        // T is spelled out because it can't be deduced from a braced list. The compiler checks
        // that each member exists, but not that the key beside it matches, so a swapped pair would
        // load the wrong reference silently. Row order sets only the order of reads; nlohmann's
        // default json object sorts its keys.
        RegisterUnitBox<RoleTooltip>("UI.Unit.RoleTooltip", {{"SpecialtyNameText", &RoleTooltip::SpecialtyNameText},
                                                             {"SpecialtyDescText", &RoleTooltip::SpecialtyDescText},
                                                             {"SpecialtyIconPanel", &RoleTooltip::SpecialtyIconPanel},
                                                             {"SubspecialtyPanel", &RoleTooltip::SubspecialtyPanel},
                                                             {"SubspecialtyNameText", &RoleTooltip::SubspecialtyNameText},
                                                             {"SubspecialtyDescText", &RoleTooltip::SubspecialtyDescText},
                                                             {"SubspecialtyIconPanel", &RoleTooltip::SubspecialtyIconPanel},
                                                             {"SubspecialtyIconSlot", &RoleTooltip::SubspecialtyIconSlot},
                                                             {"AttackSpeedText", &RoleTooltip::AttackSpeedText}});
        RegisterUnitBox<RegionTooltip>("UI.Unit.RegionTooltip", {{"SynergyNameText", &RegionTooltip::SynergyNameText},
                                                                 {"SynergyDescText", &RegionTooltip::SynergyDescText},
                                                                 {"SynergyDetailDescText", &RegionTooltip::SynergyDetailDescText},
                                                                 {"SynergyIconPanel", &RegionTooltip::SynergyIconPanel}});
        RegisterUnitBox<SkillTooltip>("UI.Unit.SkillTooltip", {{"IconPanel", &SkillTooltip::IconPanel},
                                                               {"NameText", &SkillTooltip::NameText},
                                                               {"SkillCooltimeText", &SkillTooltip::SkillCooltimeText},
                                                               {"LevelText", &SkillTooltip::LevelText},
                                                               {"DescText", &SkillTooltip::DescText},
                                                               {"NextSkillLevelDescPanel", &SkillTooltip::NextSkillLevelDescPanel},
                                                               {"NextLevelText", &SkillTooltip::NextLevelText},
                                                               {"NextLevelDescText", &SkillTooltip::NextLevelDescText}});
        Meta::RegisterComponent<TextTooltipTouchListener>(
            "UI.TextTooltipTouchListener",
            [](ComponentFields& f, TextTooltipTouchListener& l) { l.m_strTooltipTextID = f.String("m_strTooltipTextID"); },
            [](const TextTooltipTouchListener& l, json& out) { out["m_strTooltipTextID"] = l.m_strTooltipTextID; });
        // Registry names are literals, not derived from the C++ type; this one has no namespace
        // prefix, and changing it changes the name under which the component is registered.
        RegisterPlain<UITooltipBackground>("UITooltipBackground");

        // What the boxes bind of their templates.
        Meta::RegisterBindingContract({"UI.Tooltip.UITextTooltip", kUi, Asset("MainLobby/Text_ToolTip"),
                                       {{"", "UI.Tooltip.UITextTooltip"}, {"Box", "RectTransform"}, {"Box/Title", "Text"},
                                        {"Box/Text", "Text"}, {"Box", "ContentSizeFitter"}}});
        Meta::RegisterBindingContract({"UI.Tooltip.UIZoneRewardInfoTooltip", kUi, Asset("MainLobby/ZoneReward_Popup"),
                                       {{"", "UI.Tooltip.UIZoneRewardInfoTooltip"}, {"Box", "RectTransform"},
                                        {"Box/Rewards/Gold/Amount", "Text"}, {"Box/Rewards/Crystal/Amount", "Text"},
                                        {"Box/Rewards/Essence/Amount", "Text"}}});
        // The icon panels are numbered from zero, so the four paths run from IconPanel0 to
        // IconPanel3.
        Meta::RegisterBindingContract({"UI.Tooltip.UIMissionQuestRewardInfoTooltip", kUi, Asset("Pub/MissionQuestReward_Tooltip"),
                                       {{"", "UI.Tooltip.UIMissionQuestRewardInfoTooltip"}, {"Box", "RectTransform"},
                                        {"Box/Rewards/IconPanel0", "RectTransform"}, {"Box/Rewards/IconPanel1", "RectTransform"},
                                        {"Box/Rewards/IconPanel2", "RectTransform"}, {"Box/Rewards/IconPanel3", "RectTransform"}}});
        // Contract paths spell out the nesting inside the template, while the component's field
        // keys are flat: the field NextLevelText is found at
        // Box/NextSkillLevelDescPanel/NextLevelText. Moving an object in the template means
        // changing its path here, not its key.
        Meta::RegisterBindingContract({"UI.Unit.UnitDetailInfoPassiveSkillTooltip", kUi, Asset("Common/Unit/PassiveTooltip"),
                                       {{"", "UI.Unit.UnitDetailInfoPassiveSkillTooltip"}, {"Box", "RectTransform"},
                                        {"Box/IconPanel", "RectTransform"}, {"Box/LockedPanel", ""}, {"Box/NameText", "Text"},
                                        {"Box/LevelText", "Text"}, {"Box/DescText", "Text"}, {"Box/NextSkillLevelDescPanel", ""},
                                        {"Box/NextSkillLevelDescPanel/NextLevelText", "Text"},
                                        {"Box/NextSkillLevelDescPanel/NextLevelDescText", "Text"}}});
        Meta::RegisterBindingContract({"UI.Unit.RoleTooltip", kUi, Asset("Common/Unit/RoleTooltip"),
                                       {{"", "UI.Unit.RoleTooltip"}, {"Box", "RectTransform"}, {"Box/SpecialtyIconPanel", "RectTransform"},
                                        {"Box/SpecialtyNameText", "Text"}, {"Box/SpecialtyDescText", "Text"},
                                        {"Box/SubspecialtyPanel", ""}, {"Box/SubspecialtyPanel/SubspecialtyIconPanel", ""},
                                        {"Box/SubspecialtyPanel/SubspecialtyIconPanel/SubspecialtyIconSlot", "RectTransform"},
                                        {"Box/SubspecialtyPanel/SubspecialtyNameText", "Text"},
                                        {"Box/SubspecialtyPanel/SubspecialtyDescText", "Text"}, {"Box/AttackSpeedText", "Text"}}});
        // Entries are pairs of path and component type, not a map by path, so one object can be
        // listed more than once. Box/SynergyDetailDescText appears twice because it must carry
        // both a Text and a UI.LocalizedText.
        Meta::RegisterBindingContract({"UI.Unit.RegionTooltip",
                                       kUi,
                                       Asset("Common/Unit/RegionTooltip"),
                                       {{"", "UI.Unit.RegionTooltip"},
                                        {"Box", "RectTransform"},
                                        {"Box/SynergyIconPanel", "RectTransform"},
                                        {"Box/SynergyNameText", "Text"},
                                        {"Box/SynergyDescText", "Text"},
                                        {"Box/SynergyDetailDescText", "Text"},
                                        {"Box/SynergyDetailDescText", "UI.LocalizedText"}}});
        // Differs from the passive skill contract in its parts by having SkillCooltimeText and no
        // LockedPanel.
        Meta::RegisterBindingContract({"UI.Unit.SkillTooltip", kUi, Asset("Common/Unit/SkillTooltip"),
                                       {{"", "UI.Unit.SkillTooltip"}, {"Box", "RectTransform"}, {"Box/IconPanel", "RectTransform"},
                                        {"Box/NameText", "Text"}, {"Box/SkillCooltimeText", "Text"}, {"Box/LevelText", "Text"},
                                        {"Box/DescText", "Text"}, {"Box/NextSkillLevelDescPanel", ""},
                                        {"Box/NextSkillLevelDescPanel/NextLevelText", "Text"},
                                        {"Box/NextSkillLevelDescPanel/NextLevelDescText", "Text"}}});
        // Reached only when every registration above has returned; the value just gives the static
        // something to hold.
        return true;
    }();
    (void)done;
}

}  // namespace UI::Tooltip
