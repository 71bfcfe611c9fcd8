/*
 * Registers the party screens' components under their template names, each with one function that
 * fills the fields from a template and one that writes them back to JSON. It then declares, prefab
 * by prefab, which object paths the screens bind and which component type is named for each path.
 * The two halves are joined only by strings: a type name used in a binding has to be spelled as it
 * was registered, and a field key has to be the same in its reader and its writer. The lambdas
 * capture nothing, so all they work on is passed in as arguments.
 */
#include "game/ui/party/PartyTemplates.h"

#include <nlohmann/json.hpp>
#include <string>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/PartyInput.h"

namespace UI::Party {
namespace {

using nlohmann::json;
using Meta::ComponentFields;

// An unset reference leaves its key out of the object altogether, so the output tells "not set"
// apart from a reference that has a path.
void Put(json& out, const char* key, const Engine::ObjectRef& r) {
    if (r.set) out[key] = r.path;
}
// Unlike the single reference above, a list writes its key in every case and does not test the set
// flag. Each entry keeps its position, so the third reference stays at index 2 even when an
// earlier one is unset.
void Put(json& out, const char* key, const std::vector<Engine::ObjectRef>& refs) {
    // Starting from an explicit array makes an empty list come out as []; a default json value
    // would be written as null.
    json list = json::array();
    for (const auto& r : refs) list.push_back(r.path);
    out[key] = list;
}

// Common start of the prefab paths below. It is a plain char pointer, so each use wraps it in
// std::string before appending, since two C strings cannot be added. With
// "Party/ManageParty.prefab" it gives "Assets/Editor/Resources/TypeB/UI/Party/ManageParty.prefab".
constexpr const char* kPrefix = "Assets/Editor/Resources/TypeB/UI/";

}  // namespace

void RegisterPartyTemplateTypes() {
    // Brings in the DragHandler and ScrollRect types; the manage contract further down names
    // "UI.ManageParty.ScrollRect" for its candidate grid.
    UI::ManageParty::RegisterPartyInputTemplateTypes();
    Meta::RegisterComponent<Party>(
        "UI.Party.Party",
        [](ComponentFields& f, Party& p) {
            // The two lists are read with Refs and the other fields with Ref. A new field needs a
            // line here and a matching Put below, or it is lost on one of the two ways.
            p.UnitCardSlots = f.Refs("UnitCardSlots");
            p.MemberStatePanels = f.Refs("MemberStatePanels");
            p.ShuffleLayer = f.Ref("ShuffleLayer");
            p.DestinationUnitCardSlotSign = f.Ref("DestinationUnitCardSlotSign");
            p.UnitCardSlotPrepareEffect = f.Ref("UnitCardSlotPrepareEffect");
            p.UnitCardSelectFrontParticleEffect = f.Ref("UnitCardSelectFrontParticleEffect");
            p.UnitCardSelectBackwardParticleEffect = f.Ref("UnitCardSelectBackwardParticleEffect");
            p.SpeedButtonAnimator = f.Ref("SpeedButtonAnimator");
            // Keys are case-sensitive, and this one starts with a lower-case letter, unlike its
            // neighbours.
            p.bossNotiAnimator = f.Ref("bossNotiAnimator");
            p.PartyBoard = f.Ref("PartyBoard");
            p.RegionEffectBoard = f.Ref("RegionEffectBoard");
        },
        [](const Party& p, json& out) {
            Put(out, "UnitCardSlots", p.UnitCardSlots);
            Put(out, "MemberStatePanels", p.MemberStatePanels);
            Put(out, "ShuffleLayer", p.ShuffleLayer);
            Put(out, "DestinationUnitCardSlotSign", p.DestinationUnitCardSlotSign);
            Put(out, "UnitCardSlotPrepareEffect", p.UnitCardSlotPrepareEffect);
            Put(out, "UnitCardSelectFrontParticleEffect", p.UnitCardSelectFrontParticleEffect);
            Put(out, "UnitCardSelectBackwardParticleEffect", p.UnitCardSelectBackwardParticleEffect);
            Put(out, "SpeedButtonAnimator", p.SpeedButtonAnimator);
            Put(out, "bossNotiAnimator", p.bossNotiAnimator);
            Put(out, "PartyBoard", p.PartyBoard);
            Put(out, "RegionEffectBoard", p.RegionEffectBoard);
        });
    // The registered name is independent of the C++ scope: the class lives in UI::Party, yet
    // templates and contracts refer to it as "UI.ManageParty.ManageParty".
    Meta::RegisterComponent<ManageParty>(
        "UI.ManageParty.ManageParty",
        [](ComponentFields& f, ManageParty& m) {
            // The menu fields are read through the same field reader before the fields of this
            // class, so the keys listed below must not be reused for something else.
            UI::ReadMenuUIFields(f, m);
            m.MemberUnitCardSlots = f.Refs("MemberUnitCardSlots");
            m.TitleText = f.Ref("TitleText");
            m.PartyPowerText = f.Ref("PartyPowerText");
            m.UnitCardSlotPrepareEffect = f.Ref("UnitCardSlotPrepareEffect");
            m.CardDragArea = f.Ref("CardDragArea");
            m.UnitCardSelectFrontParticleEffect = f.Ref("UnitCardSelectFrontParticleEffect");
            m.UnitCardSelectBackwardParticleEffect = f.Ref("UnitCardSelectBackwardParticleEffect");
            m.UnitCardFocusAnimator = f.Ref("UnitCardFocusAnimator");
            m.RevertButton = f.Ref("RevertButton");
            m.SaveButton = f.Ref("SaveButton");
            m.EnterButtonPanel = f.Ref("EnterButtonPanel");
            m.EnterButton = f.Ref("EnterButton");
            m.BackButton = f.Ref("BackButton");
            m.CloseButton = f.Ref("CloseButton");
            m.AboutOutFieldDeckEffectButton = f.Ref("AboutOutFieldDeckEffectButton");
            m.UnitCardSlotGrid = f.Ref("UnitCardSlotGrid");
            // This is a reference to the object that holds the scroll view, not the
            // UI::ManageParty::ScrollRect component itself.
            m.ScrollRect = f.Ref("ScrollRect");
            m.RegionFilter = f.Ref("RegionFilter");
            m.SortMenu = f.Ref("SortMenu");
            m.PowerToggle = f.Ref("PowerToggle");
        },
        [](const ManageParty& m, json& out) {
            Put(out, "MemberUnitCardSlots", m.MemberUnitCardSlots);
            Put(out, "TitleText", m.TitleText);
            Put(out, "PartyPowerText", m.PartyPowerText);
            Put(out, "UnitCardSlotPrepareEffect", m.UnitCardSlotPrepareEffect);
            Put(out, "CardDragArea", m.CardDragArea);
            Put(out, "UnitCardSelectFrontParticleEffect", m.UnitCardSelectFrontParticleEffect);
            Put(out, "UnitCardSelectBackwardParticleEffect", m.UnitCardSelectBackwardParticleEffect);
            Put(out, "UnitCardFocusAnimator", m.UnitCardFocusAnimator);
            Put(out, "RevertButton", m.RevertButton);
            Put(out, "SaveButton", m.SaveButton);
            Put(out, "EnterButtonPanel", m.EnterButtonPanel);
            Put(out, "EnterButton", m.EnterButton);
            Put(out, "BackButton", m.BackButton);
            Put(out, "CloseButton", m.CloseButton);
            Put(out, "AboutOutFieldDeckEffectButton", m.AboutOutFieldDeckEffectButton);
            Put(out, "UnitCardSlotGrid", m.UnitCardSlotGrid);
            Put(out, "ScrollRect", m.ScrollRect);
            Put(out, "RegionFilter", m.RegionFilter);
            Put(out, "SortMenu", m.SortMenu);
            Put(out, "PowerToggle", m.PowerToggle);
        });
    // Here even the last part of the name differs from the class: ManagePartyUnitCardSlot is
    // "UI.ManageParty.UnitCardSlot" in templates, and the slot bindings below use that spelling.
    Meta::RegisterComponent<ManagePartyUnitCardSlot>(
        "UI.ManageParty.UnitCardSlot",
        [](ComponentFields& f, ManagePartyUnitCardSlot& s) {
            s.Slot = f.Ref("Slot");
            s.DropHandler = f.Ref("DropHandler");
            s.JoinMark = f.Ref("JoinMark");
            s.NewTag = f.Ref("NewTag");
            s.LockPanel = f.Ref("LockPanel");
            s.BannedMark = f.Ref("BannedMark");
            s.IsInFieldSlot = f.Bool("IsInFieldSlot");
        },
        [](const ManagePartyUnitCardSlot& s, json& out) {
            Put(out, "Slot", s.Slot);
            Put(out, "DropHandler", s.DropHandler);
            Put(out, "JoinMark", s.JoinMark);
            Put(out, "NewTag", s.NewTag);
            Put(out, "LockPanel", s.LockPanel);
            Put(out, "BannedMark", s.BannedMark);
            // A bool has no unset state, so it is assigned directly and written even when false,
            // while the references above go through Put and may be left out.
            out["IsInFieldSlot"] = s.IsInFieldSlot;
        });
    // The drop handler has no template fields, hence the two empty functions. It is still
    // registered because the ten member slots bind a component by this type name.
    Meta::RegisterComponent<ManagePartyDropHandler>(
        "UI.ManageParty.DropHandler", [](ComponentFields&, ManagePartyDropHandler&) {}, [](const ManagePartyDropHandler&, json&) {});
    // The three popups follow the same pattern: the modal fields are read first, then the
    // references of the popup itself.
    Meta::RegisterComponent<ManagePartySavePopup>(
        "UI.ManageParty.ManagePartySavePopup",
        [](ComponentFields& f, ManagePartySavePopup& p) {
            UI::ReadModalUIFields(f, p);
            p.ExitButton = f.Ref("ExitButton");
            p.SaveNExitButton = f.Ref("SaveNExitButton");
            p.CloseButton = f.Ref("CloseButton");
        },
        [](const ManagePartySavePopup& p, json& out) {
            Put(out, "ExitButton", p.ExitButton);
            Put(out, "SaveNExitButton", p.SaveNExitButton);
            Put(out, "CloseButton", p.CloseButton);
        });
    // This popup is registered under "UI.Party", while the other two use "UI.ManageParty". Its
    // contract below repeats the same name, so a change has to be made in both places.
    Meta::RegisterComponent<ManagePartySameUnitChange>(
        "UI.Party.ManagePartySameUnitChange",
        [](ComponentFields& f, ManagePartySameUnitChange& p) {
            UI::ReadModalUIFields(f, p);
            p.OldMemberUnitCard = f.Ref("OldMemberUnitCard");
            p.NewMemberUnitCard = f.Ref("NewMemberUnitCard");
            p.ConfirmButton = f.Ref("ConfirmButton");
            p.CloseButton = f.Ref("CloseButton");
        },
        [](const ManagePartySameUnitChange& p, json& out) {
            Put(out, "OldMemberUnitCard", p.OldMemberUnitCard);
            Put(out, "NewMemberUnitCard", p.NewMemberUnitCard);
            Put(out, "ConfirmButton", p.ConfirmButton);
            Put(out, "CloseButton", p.CloseButton);
        });
    Meta::RegisterComponent<AboutOutFieldDeckEffectPopup>(
        "UI.ManageParty.AboutOutFieldDeckEffectPopup",
        [](ComponentFields& f, AboutOutFieldDeckEffectPopup& p) {
            UI::ReadModalUIFields(f, p);
            p.BaseEffectText = f.Ref("BaseEffectText");
            p.BonusEffectText = f.Ref("BonusEffectText");
            p.CloseButton = f.Ref("CloseButton");
        },
        [](const AboutOutFieldDeckEffectPopup& p, json& out) {
            Put(out, "BaseEffectText", p.BaseEffectText);
            Put(out, "BonusEffectText", p.BonusEffectText);
            Put(out, "CloseButton", p.CloseButton);
        });

    // What the screens bind of their templates.
    Meta::BindingContract manage{"UI.ManageParty.ManageParty", "ui", std::string(kPrefix) + "Party/ManageParty.prefab", {}};
    // The contract starts with an empty binding list because the slot paths are generated in a
    // loop; the popups' contracts are short enough to be written as one initializer.
    manage.bindings.push_back({"", "UI.ManageParty.ManageParty"});
    // Slots are numbered from 0, so the paths run from "MemberSlots/Slot0" to "MemberSlots/Slot9".
    // For i = 3 the three entries are "MemberSlots/Slot3", "MemberSlots/Slot3/DropHandler" and
    // "MemberSlots/Slot3/LockPanel", which makes 30 bindings for the ten slots. A prefab with
    // another number of slots needs this bound changed with it.
    for (int i = 0; i < 10; ++i) {
        const std::string slot = "MemberSlots/Slot" + std::to_string(i);
        manage.bindings.push_back({slot, "UI.ManageParty.UnitCardSlot"});
        manage.bindings.push_back({slot + "/DropHandler", "UI.ManageParty.DropHandler"});
        manage.bindings.push_back({slot + "/LockPanel", "Button"});
    }
    // These paths share the type "Button", so they are kept as a list of strings and the type is
    // added once. A button with another component type, such as the enter button below, needs its
    // own entry.
    for (const char* b : {"Buttons/RevertButtonHolder/RevertButton", "Buttons/SaveButtonHolder/SaveButton",
                          "Header/BackButtonHolder/BackButton", "Header/CloseButtonHolder/CloseButton",
                          "MemberSlots/AboutOutFieldDeckEffectButtonHolder/AboutOutFieldDeckEffectButton"})
        manage.bindings.push_back({b, "Button"});
    manage.bindings.push_back({"Header/TitleText", "Text"});
    manage.bindings.push_back({"Header/PartyPowerText", "Text"});
    // The candidate grid with its scroll view and list controls.
    manage.bindings.push_back({"ScrollRect", "UI.ManageParty.ScrollRect"});
    // The grid sits two levels below the scroll view. Paths spell out every parent, so moving or
    // renaming "Viewport" in the prefab breaks this entry although the grid itself is unchanged.
    manage.bindings.push_back({"ScrollRect/Viewport/UnitCardSlotGrid", "UI.Boutique.UnitCardSlotGrid"});
    manage.bindings.push_back({"ListControls/RegionFilter", "UI.RegionFilterPanel"});
    manage.bindings.push_back({"ListControls/SortMenu", "UI.Boutique.SortMenu"});
    manage.bindings.push_back({"ListControls/PowerToggle", "Toggle"});
    // The sort controls are bound one by one as well as their menu: the type button is a plain
    // "Button", whereas the order button has a component type of its own.
    manage.bindings.push_back({"ListControls/SortMenu/SortTypeButton", "Button"});
    manage.bindings.push_back({"ListControls/SortMenu/SortOrderButton", "UI.SortOrderButton"});
    // Names the item inside the drop-down's "Template" object, not an entry of an opened list.
    manage.bindings.push_back({"ListControls/SortMenu/SortTypeButton/Template/Item", "Button"});
    manage.bindings.push_back(
        {"Buttons/EnterButtonPanel/EnterButtonHolder/EnterButton", "UI.ButtonComponents.DarkableButton"});
    // The touch panel is a descendant of the enter button bound just above, so the two paths have
    // to change together when the button moves.
    manage.bindings.push_back(
        {"Buttons/EnterButtonPanel/EnterButtonHolder/EnterButton/ButtonPanel/Touch", "UI.TouchPanel"});
    manage.bindings.push_back({"HoldEffect", "UI.HoldEffectAnimationEventHandler"});
    // The contract is moved into the registry, so further bindings have to be added before this
    // call.
    Meta::RegisterBindingContract(std::move(manage));
    // Both cards are listed by path without naming a component type, while the two buttons name
    // "Button".
    Meta::RegisterBindingContract({"UI.Party.ManagePartySameUnitChange", "ui",
                                   std::string(kPrefix) + "Party/ManagePartySameUnitChange.prefab",
                                   {{"", "UI.Party.ManagePartySameUnitChange"},
                                    {"Window/OldMemberUnitCard", ""},
                                    {"Window/NewMemberUnitCard", ""},
                                    {"Window/ConfirmButtonHolder/ConfirmButton", "Button"},
                                    {"Window/CloseButtonHolder/CloseButton", "Button"}}});
    // The objects to bind are the buttons themselves, one level below their holders.
    Meta::RegisterBindingContract({"UI.ManageParty.ManagePartySavePopup", "ui", std::string(kPrefix) + "Party/ManagePartySavePopup.prefab",
                                   {{"", "UI.ManageParty.ManagePartySavePopup"},
                                    {"Window/ExitButtonHolder/ExitButton", "Button"},
                                    {"Window/SaveNExitButtonHolder/SaveNExitButton", "Button"}}});
    Meta::RegisterBindingContract({"UI.ManageParty.AboutOutFieldDeckEffectPopup", "ui",
                                   std::string(kPrefix) + "Party/AboutOutFieldDeckEffectPopup.prefab",
                                   {{"", "UI.ManageParty.AboutOutFieldDeckEffectPopup"},
                                    {"Window/BaseEffectText", "Text"},
                                    {"Window/BonusEffectText", "Text"}}});
    // A second contract for the management screen, covering an effect prefab from "Common/"
    // instead of "Party/". The suffix in its name keeps it distinct from the main contract
    // registered above.
    Meta::RegisterBindingContract({"UI.ManageParty.ManageParty (synergy effect)", "ui", std::string(kPrefix) + "Common/Synergy_FX.prefab",
                                   {{"", "Animator"}}});
}

}  // namespace UI::Party
