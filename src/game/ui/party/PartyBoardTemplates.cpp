// The template components of the party boards (region and synergy boards, the party member
// board, the member state panels and their animators) and the region icon every unit card shows,
// with the contract of the synergy cell.
#include "game/ui/party/PartyBoardTemplates.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/party/boards/MemberState.h"
#include "game/ui/party/boards/PartyMemberBoard.h"
#include "game/ui/party/boards/SynergyBoards.h"

namespace UI::Party {

namespace {

using nlohmann::json;
using Meta::ComponentFields;
using Meta::PutRef;
using Meta::PutRefs;
using Meta::RegisterComponent;

// Registers a component type that has no fields to load or save. The name still has to be
// registered, so that a template naming it can be matched to T.
template <class T>
void RegisterEmpty(const char* name) {
    // The first function loads fields into the component and the second writes them out; with both
    // empty, T keeps its default state and the JSON object is left as it was passed in.
    RegisterComponent<T>(name, [](ComponentFields&, T&) {}, [](const T&, json&) {});
}

// The prefix ends in a slash and Asset adds the extension, so callers pass a bare sub path:
// "Common/Talent/SynergyEffectCell" becomes
// "Assets/Editor/Resources/TypeB/UI/Common/Talent/SynergyEffectCell.prefab".
constexpr const char* kAssetPrefix = "Assets/Editor/Resources/TypeB/UI/";
std::string Asset(const char* subPath) { return std::string(kAssetPrefix) + subPath + ".prefab"; }

// Each type gets a reader and a writer that must agree on every key. A key changed on one side
// only would make a saved component lose that field when it is loaded again.
void RegisterBoards() {
    using namespace UI::Party;
    RegisterComponent<RegionEffectPanel>(
        "UI.Party.RegionEffectPanel",
        [](ComponentFields& f, RegionEffectPanel& p) {
            p.IconSlot = f.Ref("IconSlot");
            p.Count = f.Ref("Count");
            p.Button = f.Ref("Button");
            // The panel's current format is passed as the fallback, so a component without this
            // key keeps the default set in the class.
            p.CountFormat = f.String("CountFormat", p.CountFormat);
        },
        [](const RegionEffectPanel& p, json& out) {
            PutRef(out, "IconSlot", p.IconSlot);
            PutRef(out, "Count", p.Count);
            PutRef(out, "Button", p.Button);
            out["CountFormat"] = p.CountFormat;
        });
    // The board holds a list of panels, hence Refs and PutRefs rather than the single forms used
    // for the fields of one panel.
    RegisterComponent<RegionEffectBoard>(
        "UI.Party.RegionEffectBoard", [](ComponentFields& f, RegionEffectBoard& b) { b.RegionEffectPanels = f.Refs("RegionEffectPanels"); },
        [](const RegionEffectBoard& b, json& out) { PutRefs(out, "RegionEffectPanels", b.RegionEffectPanels); });
    RegisterComponent<SynergyEffectCell>(
        "UI.Party.SynergyEffectCell",
        [](ComponentFields& f, SynergyEffectCell& c) {
            c.Animator = f.Ref("Animator");
            c.Slot = f.Ref("Slot");
            c.Count = f.Ref("Count");
        },
        [](const SynergyEffectCell& c, json& out) {
            PutRef(out, "Animator", c.Animator);
            PutRef(out, "Slot", c.Slot);
            PutRef(out, "Count", c.Count);
        });
    RegisterEmpty<SynergyEffectBoard>("UI.Party.SynergyEffectBoard");
    RegisterEmpty<SynergyIconList>("UI.SynergyIconList");
    // The name string is the key of the type and is written out by hand. Renaming or moving the
    // C++ type does not change it, and it must stay as the template data spells it.
    RegisterComponent<UI::PartyMemberBoard>(
        "UI.PartyMemberBoard",
        [](ComponentFields& f, UI::PartyMemberBoard& b) {
            b.MemberIcons = f.Refs("MemberIcons");
            b.RegionEffectBoard = f.Ref("RegionEffectBoard");
            b.PartyPowerText = f.Ref("PartyPowerText");
        },
        [](const UI::PartyMemberBoard& b, json& out) {
            PutRefs(out, "MemberIcons", b.MemberIcons);
            PutRef(out, "RegionEffectBoard", b.RegionEffectBoard);
            PutRef(out, "PartyPowerText", b.PartyPowerText);
        });
    RegisterEmpty<UI::MemberUnitIcon>("UI.MemberUnitIcon");
    RegisterEmpty<UI::PartyTab::OpenManagePartyButton>("UI.PartyTab.OpenManagePartyButton");
    RegisterEmpty<UI::EditPartyFinishedButton>("UI.EditPartyFinishedButton");
}

// Reads the named references of a component (missing ones stay unset).
template <class T>
void RegisterRefs(const char* name, std::vector<std::pair<const char*, Engine::ObjectRef T::*>> refs) {
    // Builds the reader and the writer from one table, so the two cannot drift apart in their
    // keys. It fits only types whose registered fields are all single ObjectRef members; lists and
    // strings need a handwritten pair. The table holds plain character pointers, so the keys must
    // be string literals or otherwise live as long as the registration.
    RegisterComponent<T>(
        name,
        [refs](ComponentFields& f, T& c) {
            // The table is captured by copy, because this function runs long after the parameter
            // is gone. For the entry "HPGauge" the line amounts to c.HPGauge = f.Ref("HPGauge").
            for (const auto& [key, member] : refs) c.*member = f.Ref(key);
        },
        [refs](const T& c, json& out) {
            for (const auto& [key, member] : refs) PutRef(out, key, c.*member);
        });
}

// A new single reference on a table-driven type needs one more row here, which covers both loading
// and saving.
void RegisterMemberState() {
    using namespace UI::Party;
    RegisterRefs<MemberStatePanel>("UI.Party.MemberStatePanel", {{"HPGaugePanel", &MemberStatePanel::HPGaugePanel},
                                                                 {"HPGauge", &MemberStatePanel::HPGauge},
                                                                 {"SkillGaugePanel", &MemberStatePanel::SkillGaugePanel},
                                                                 {"SkillGauge", &MemberStatePanel::SkillGauge},
                                                                 {"DeadCover", &MemberStatePanel::DeadCover},
                                                                 {"SkillIconFrame", &MemberStatePanel::SkillIconFrame},
                                                                 {"JoinCooltimeCover", &MemberStatePanel::JoinCooltimeCover}});
    RegisterRefs<BattleResultAnimator>("UI.Party.BattleResultAnimator",
                                       {{"GoldTextPanel", &BattleResultAnimator::GoldTextPanel},
                                        {"GoldText", &BattleResultAnimator::GoldText},
                                        {"CrystalTextPanel", &BattleResultAnimator::CrystalTextPanel},
                                        {"CrystalText", &BattleResultAnimator::CrystalText},
                                        {"Animator", &BattleResultAnimator::Animator},
                                        {"VictoryTitleOrg", &BattleResultAnimator::VictoryTitleOrg},
                                        {"VictoryTitleChina", &BattleResultAnimator::VictoryTitleChina},
                                        {"DefeatTitleOrg", &BattleResultAnimator::DefeatTitleOrg},
                                        {"DefeatTitleChina", &BattleResultAnimator::DefeatTitleChina},
                                        {"RewardOrbCreationPosition", &BattleResultAnimator::RewardOrbCreationPosition}});
    // Written out by hand because ValuCardSlots is a list of references, which the table of
    // RegisterRefs cannot hold.
    RegisterComponent<StageClearAnimator>(
        "UI.Party.StageClearAnimator",
        [](ComponentFields& f, StageClearAnimator& a) {
            a.GoldTextPanel = f.Ref("GoldTextPanel");
            a.GoldText = f.Ref("GoldText");
            a.CrystalTextPanel = f.Ref("CrystalTextPanel");
            a.CrystalText = f.Ref("CrystalText");
            a.Animator = f.Ref("Animator");
            a.TitleOrg = f.Ref("TitleOrg");
            a.TitleChina = f.Ref("TitleChina");
            a.RewardOrbCreationPosition = f.Ref("RewardOrbCreationPosition");
            // The spelling of this key is part of the data format, so it has to stay the same
            // here, in the writer and in the templates.
            a.ValuCardSlots = f.Refs("ValuCardSlots");
        },
        [](const StageClearAnimator& a, json& out) {
            PutRef(out, "GoldTextPanel", a.GoldTextPanel);
            PutRef(out, "GoldText", a.GoldText);
            PutRef(out, "CrystalTextPanel", a.CrystalTextPanel);
            PutRef(out, "CrystalText", a.CrystalText);
            PutRef(out, "Animator", a.Animator);
            PutRef(out, "TitleOrg", a.TitleOrg);
            PutRef(out, "TitleChina", a.TitleChina);
            PutRef(out, "RewardOrbCreationPosition", a.RewardOrbCreationPosition);
            PutRefs(out, "ValuCardSlots", a.ValuCardSlots);
        });
    // These two keys begin with a small letter, unlike those of the other types; JSON keys are
    // case-sensitive, so they must not be brought into line.
    RegisterRefs<BossNotiAnimator>("UI.Party.BossNotiAnimator",
                                   {{"titleOrg", &BossNotiAnimator::titleOrg}, {"titleChina", &BossNotiAnimator::titleChina}});
}

// Ties the cell's prefab to the components it is expected to carry. Slot and Count are also
// reference keys that the cell's reader loads, so renaming either means changing the reader, the
// writer and this contract together. Animator is loaded too but is not part of the contract.
void RegisterBoardContracts() {
    Meta::RegisterBindingContract({"UI.Party.SynergyEffectCell",
                                   "ui",
                                   Asset("Common/Talent/SynergyEffectCell"),
                                   {{"", "UI.Party.SynergyEffectCell"}, {"Slot", "RectTransform"}, {"Count", "Text"}}});
}

}  // namespace

// Can be called on its own or through RegisterPartyBoardTemplateTypes, in either order and any
// number of times.
void RegisterRegionIconType() {
    // A function-local static is initialised once, even with several threads calling, so the
    // registration runs on the first call and later calls pass straight through. Were it to throw,
    // the static would stay uninitialised and the next call would run the whole body again.
    static const bool registered = [] {
        using UI::Party::RegionIcon;
        RegisterComponent<RegionIcon>(
            "UI.Party.RegionIcon", [](ComponentFields& f, RegionIcon& i) { i.EffectAnimator = f.Ref("EffectAnimator"); },
            [](const RegionIcon& i, json& out) { PutRef(out, "EffectAnimator", i.EffectAnimator); });
        return true;
    }();
    (void)registered;
}

void RegisterPartyBoardTemplateTypes() {
    // The same once-only guard as for the region icon, with its own static. Nothing called from
    // this body may call this function again, since re-entering the initialisation of a static is
    // undefined behaviour.
    static const bool registered = [] {
        // The region icon has its own guard, so it is not registered twice when a unit card has
        // already asked for it.
        RegisterRegionIconType();
        RegisterBoards();
        RegisterMemberState();
        // Comes after RegisterBoards, which registers the cell type that the contract refers to by
        // name.
        RegisterBoardContracts();
        return true;
    }();
    (void)registered;
}

}  // namespace UI::Party
