/*
 * Tells the component registry how to read and write the reward screens' components, and records
 * which objects and components their prefabs should contain. Each registration pairs a type name
 * with a reader, which fills the component from its fields, and a writer, which puts them back
 * into json under the same keys. The contracts then refer to components by those type names, so a
 * name changed in one place has to change in the other. Everything runs through
 * RegisterRewardTemplateTypes, which does the work a single time.
 */
#include "game/ui/rewards/RewardTemplates.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/rewards/RewardSlotGrid.h"
#include "game/ui/rewards/TakeRewardShips.h"

namespace UI::Rewards {

namespace {

using nlohmann::json;
using Meta::ComponentFields;
using Meta::PutRef;
using Meta::PutRefs;
using Meta::RegisterComponent;

// For components with no stored fields: the type becomes known by name, while its reader and
// writer do nothing. A type that later gains a stored field needs a full RegisterComponent call
// instead.
template <class T>
void RegisterEmpty(const char* name) {
    RegisterComponent<T>(name, [](ComponentFields&, T&) {}, [](const T&, json&) {});
}

constexpr const char* kAssetPrefix = "Assets/Editor/Resources/TypeB/UI/";
// Wraps a short path into a full prefab path: "Common/CommonScrollPopup" becomes
// "Assets/Editor/Resources/TypeB/UI/Common/CommonScrollPopup.prefab". Callers therefore pass
// neither the folder prefix nor the extension.
std::string Asset(const char* subPath) { return std::string(kAssetPrefix) + subPath + ".prefab"; }

void RegisterPopup() {
    RegisterComponent<UI::CommonValuPopup>(
        "UI.CommonValuPopup",
        [](ComponentFields& f, UI::CommonValuPopup& p) {
            // The key strings here are the stored format. Each must match the writer's key below
            // letter for letter, spelling included, or a written value is not found again when
            // read.
            p.TitleText = f.Ref("TitleText");
            p.DescTextPanel = f.Ref("DescTextPanel");
            p.DescText = f.Ref("DescText");
            p.M1ValuIconGridPanel = f.Ref("M1ValuIconGridPanel");
            p.M1ValuIconGrid = f.Ref("M1ValuIconGrid");
            p.M2ValuIconGridPanel = f.Ref("M2ValuIconGridPanel");
            p.M2ValuIconGrid = f.Ref("M2ValuIconGrid");
            p.ScrollableValuIconGridPanel = f.Ref("ScrollableValuIconGridPanel");
            p.ScrollableValuIconGrid = f.Ref("ScrollableValuIconGrid");
            UI::ReadModalUIFields(f, p);
            // The component's present values go in as fallbacks, so the default times are kept in
            // the popup class and not repeated here.
            p.OptainAnimationGap = f.Float("OptainAnimationGap", p.OptainAnimationGap);
            p.OpeningAnimationLength = f.Float("OpeningAnimationLength", p.OpeningAnimationLength);
            // Zero is accepted for both times. One negative value, say a gap of -0.1, is enough to
            // fail, and the message covers both fields.
            if (p.OptainAnimationGap < 0 || p.OpeningAnimationLength < 0) f.Fail("animation times cannot be negative");
        },
        [](const UI::CommonValuPopup& p, json& out) {
            PutRef(out, "TitleText", p.TitleText);
            PutRef(out, "DescTextPanel", p.DescTextPanel);
            PutRef(out, "DescText", p.DescText);
            PutRef(out, "M1ValuIconGridPanel", p.M1ValuIconGridPanel);
            PutRef(out, "M1ValuIconGrid", p.M1ValuIconGrid);
            PutRef(out, "M2ValuIconGridPanel", p.M2ValuIconGridPanel);
            PutRef(out, "M2ValuIconGrid", p.M2ValuIconGrid);
            PutRef(out, "ScrollableValuIconGridPanel", p.ScrollableValuIconGridPanel);
            PutRef(out, "ScrollableValuIconGrid", p.ScrollableValuIconGrid);
            out["OptainAnimationGap"] = p.OptainAnimationGap;
            out["OpeningAnimationLength"] = p.OpeningAnimationLength;
        });
    // Only the two references are stored. The slots and borrowed icons are runtime state that Init
    // rebuilds, so they have no keys here.
    RegisterComponent<RewardSlotGrid>(
        "UI.Rewards.RewardSlotGrid",
        [](ComponentFields& f, RewardSlotGrid& g) {
            g.SlotTemplate = f.Ref("SlotTemplate");
            g.Content = f.Ref("Content");
        },
        [](const RewardSlotGrid& g, json& out) {
            PutRef(out, "SlotTemplate", g.SlotTemplate);
            PutRef(out, "Content", g.Content);
        });
    RegisterComponent<UI::VipLevelUpPopup>(
        "UI.VipLevelUpPopup",
        [](ComponentFields& f, UI::VipLevelUpPopup& p) {
            // The fields shared by modal screens are read by a common helper, which keeps their
            // keys out of this list; the writer calls its counterpart first as well.
            UI::ReadModalUIFields(f, p);
            p.BeforeIconSlot = f.Ref("BeforeIconSlot");
            p.AfterIconSlot = f.Ref("AfterIconSlot");
            p.ValuIconGrid = f.Ref("ValuIconGrid");
            p.BeforeLevel = f.Ref("BeforeLevel");
            p.AfterLevel = f.Ref("AfterLevel");
            p.TouchArea = f.Ref("TouchArea");
        },
        [](const UI::VipLevelUpPopup& p, json& out) {
            UI::WriteModalUIFields(p, out);
            PutRef(out, "BeforeIconSlot", p.BeforeIconSlot);
            PutRef(out, "AfterIconSlot", p.AfterIconSlot);
            PutRef(out, "ValuIconGrid", p.ValuIconGrid);
            PutRef(out, "BeforeLevel", p.BeforeLevel);
            PutRef(out, "AfterLevel", p.AfterLevel);
            PutRef(out, "TouchArea", p.TouchArea);
        });
    // This animation has nothing to store, yet it still needs its name registered to be known as a
    // component type.
    RegisterEmpty<UI::VipLevelChangedAnimation>("UI.VipLevelChangedAnimation");
}

void RegisterShips() {
    using namespace UI::EffectLayer;
    // Both idle ships store just the parent for their content. The icon or picture itself is
    // borrowed for each flight and so is never part of the template.
    RegisterComponent<TakeIdleRewardValuIconShip>(
        "UI.EffectLayer.TakeIdleRewardValuIconShip", [](ComponentFields& f, TakeIdleRewardValuIconShip& s) { s.ContentBase = f.Ref("ContentBase"); },
        [](const TakeIdleRewardValuIconShip& s, json& out) { PutRef(out, "ContentBase", s.ContentBase); });
    RegisterComponent<TakeIdleRewardIconImageShip>(
        "UI.EffectLayer.TakeIdleRewardIconImageShip", [](ComponentFields& f, TakeIdleRewardIconImageShip& s) { s.ContentBase = f.Ref("ContentBase"); },
        [](const TakeIdleRewardIconImageShip& s, json& out) { PutRef(out, "ContentBase", s.ContentBase); });
    // The controller gets its environment, config and location objects at run time through Setup
    // and SetLocationObjs, so there is no field to read. TakeMissionQuestRewardCrtl below differs
    // in having a stored parent for its ships.
    RegisterEmpty<TakeIdleRewardCtrl>("UI.EffectLayer.TakeIdleRewardCtrl");
    RegisterComponent<TakeMissionQuestRewardCrtl>(
        "UI.EffectLayer.TakeMissionQuestRewardCrtl",
        [](ComponentFields& f, TakeMissionQuestRewardCrtl& c) { c.m_kParentTransform = f.Ref("m_kParentTransform"); },
        [](const TakeMissionQuestRewardCrtl& c, json& out) { PutRef(out, "m_kParentTransform", c.m_kParentTransform); });
}

// Each contract entry pairs an object path below the prefab's root with a component type name. An
// empty path means the root itself, and an empty type asks for the object without naming a
// component.
void RegisterContracts() {
    // Both popup prefabs share one component and one layout, so a path changed here changes the
    // contract of both.
    auto popup = [](const char* subPath) {
        return Meta::BindingContract{"UI.CommonValuPopup",
                                     "ui",
                                     Asset(subPath),
                                     {{"", "UI.CommonValuPopup"},
                                      {"Title", "Text"},
                                      {"DescPanel", ""},
                                      {"DescPanel/Desc", "Text"},
                                      {"M1Panel/Grid", "UI.IconGrids.M1ValuIconGrid"},
                                      {"M1Panel/Grid/SlotPool", "UI.IconGrids.GridIconSlotPool"},
                                      {"M2Panel/Grid", "UI.Rewards.RewardSlotGrid"},
                                      {"ScrollPanel/Scroll/Viewport/Grid", "UI.Rewards.RewardSlotGrid"},
                                      {"TouchArea", "Button"}}};
    };
    Meta::RegisterBindingContract(popup("Common/CommonScrollPopup"));
    Meta::RegisterBindingContract(popup("Common/TutorialRewardPopup"));
    // The root appears twice because it carries two components, the popup and its Animator; one
    // entry holds one type.
    Meta::RegisterBindingContract({"UI.VipLevelUpPopup",
                                   "ui",
                                   Asset("Market/BlessingRewardPopup"),
                                   {{"", "UI.VipLevelUpPopup"},
                                    {"", "Animator"},
                                    {"BeforeIconSlot", ""},
                                    {"AfterIconSlot", ""},
                                    {"LevelBefore", "Text"},
                                    {"LevelAfter", "Text"},
                                    {"Rewards/ValuIconGrid", "UI.IconGrids.ValuIconGrid"},
                                    {"TouchArea", "Button"}}});
    // ContentBase is listed as a RectTransform because the borrowed icon is parented there. At run
    // time the ship's own object is used when that reference does not resolve.
    Meta::RegisterBindingContract({"UI.EffectLayer.TakeIdleRewardValuIconShip",
                                   "ui",
                                   Asset("Common/EffectLayer/TakeIdleRewardValuIconShip"),
                                   {{"", "UI.EffectLayer.TakeIdleRewardValuIconShip"}, {"", "RectTransform"}, {"ContentBase", "RectTransform"}}});
    Meta::RegisterBindingContract({"UI.EffectLayer.TakeIdleRewardIconImageShip",
                                   "ui",
                                   Asset("Common/EffectLayer/TakeIdleRewardIconImageShip"),
                                   {{"", "UI.EffectLayer.TakeIdleRewardIconImageShip"}, {"", "RectTransform"}, {"ContentBase", "RectTransform"}}});
}

}  // namespace

void RegisterRewardTemplateTypes() {
    // A function-local static is initialised once, even with concurrent first calls. If a
    // registration throws, the static stays uninitialised and the next call runs all three steps
    // again.
    static const bool registered = [] {
        RegisterPopup();
        RegisterShips();
        RegisterContracts();
        return true;
    }();
    (void)registered;
}

}  // namespace UI::Rewards
