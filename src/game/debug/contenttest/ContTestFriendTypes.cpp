// The component types and template contracts of the console's friend lists: the friend list,
// the recommendations and the search, and their two kinds of rows.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/debug/contenttest/ContTestFriendList.h"
#include "game/debug/contenttest/ContTestTypes.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/MenuUI.h"

namespace Debug::ContTest {

namespace FriendTypes {

using Meta::ComponentFields;
using nlohmann::json;

constexpr const char* kPrefix = "Assets/Editor/Resources/TypeB/UI/ContTest/";

// Pairs a field's key with the member that holds its reference, so one list drives both the
// reading and the writing of a component, and for rows the contract as well.
template <class W>
using Refs = std::vector<std::pair<const char*, Engine::ObjectRef W::*>>;

// A window whose references all lie under "Window/", with the kinds the contract wants there.
template <class W>
void RegisterWindow(const char* type, const char* path, const Refs<W>& refs,
                    std::vector<std::pair<std::string, std::string>> bindings) {
    // The callers below pass refs as a temporary, so both lambdas copy the list and stay usable
    // after this function returns.
    Meta::RegisterComponent<W>(
        type,
        [refs](ComponentFields& f, W& w) {
            // The modal fields and CloseButton are handled here for each window, so a caller lists
            // only the references its own class adds. The writer goes through the same fields in
            // the same order.
            UI::ReadModalUIFields(f, w);
            w.CloseButton = f.Ref("CloseButton");
            for (const auto& [key, member] : refs) w.*member = f.Ref(key);
        },
        [refs](const W& w, json& out) {
            UI::WriteModalUIFields(w, out);
            Meta::PutRef(out, "CloseButton", w.CloseButton);
            for (const auto& [key, member] : refs) Meta::PutRef(out, key, w.*member);
        });
    // The path is joined from three parts: "Account/FriendList" becomes
    // "Assets/Editor/Resources/TypeB/UI/ContTest/Account/FriendList.prefab".
    Meta::BindingContract contract{type, "ui", std::string(kPrefix) + path + ".prefab", {{"", type}}};
    contract.bindings.push_back({"Window/CloseButton", "UI.AnimationButton"});
    // Unlike in RegisterRow, the reference keys add nothing to the contract. A window's children
    // lie deeper than their keys say, so the caller gives each full path with its kind. The list
    // was taken by value, which lets its strings be moved out.
    for (auto& [child, kind] : bindings) contract.bindings.push_back({std::move(child), std::move(kind)});
    Meta::RegisterBindingContract(std::move(contract));
}

// Registers a row type whose reference keys are also the names of its template's children, so each
// key becomes a contract entry too. Only children without a reference, such as the buttons, come
// in through bindings.
template <class R>
void RegisterRow(const char* type, const char* templatePath, const Refs<R>& refs,
                 std::vector<std::pair<std::string, std::string>> bindings) {
    Meta::RegisterComponent<R>(
        type,
        [refs](ComponentFields& f, R& r) {
            for (const auto& [key, member] : refs) r.*member = f.Ref(key);
        },
        [refs](const R& r, json& out) {
            for (const auto& [key, member] : refs) Meta::PutRef(out, key, r.*member);
        });
    // A row's template path already starts with "ContTest/", so kPrefix is not used here; it would
    // put that folder in twice.
    Meta::BindingContract contract{
        type, "ui", std::string("Assets/Editor/Resources/TypeB/UI/") + templatePath + ".prefab", {{"", type}}};
    // AccountIconBase is wanted as a RectTransform and any other key as a Text. A row reference of
    // a third kind would need this choice extended.
    for (const auto& [key, member] : refs)
        contract.bindings.push_back({key, std::string(key) == "AccountIconBase" ? "RectTransform" : "Text"});
    for (auto& [child, kind] : bindings) contract.bindings.push_back({std::move(child), std::move(kind)});
    Meta::RegisterBindingContract(std::move(contract));
}

}  // namespace FriendTypes

void RegisterContTestFriendTemplateTypes() {
    using FriendTypes::Refs;
    using Row = ContTestAccountFriendListRow;
    // Two groups times seven actions make 14 button entries, from "Actions/sendFrReq" to
    // "CheatActions/receiveFrPoint". They are built from kFriendActions, so a new action there
    // also becomes a child the template must have.
    std::vector<std::pair<std::string, std::string>> actions;
    for (const char* group : {"Actions/", "CheatActions/"})
        for (const char* action : kFriendActions)
            actions.push_back({std::string(group) + action, "UI.AnimationButton"});
    // The row type is given explicitly because it can't be deduced from braced lists.
    FriendTypes::RegisterRow<Row>("UI.ContTest.ContTestAccountFriendListRow", Row::kTemplate,
                                  {{"AccountIconBase", &Row::AccountIconBase},
                                   {"UserID", &Row::UserID},
                                   {"Nickname", &Row::Nickname},
                                   {"HeroLevel", &Row::HeroLevel},
                                   {"ConnState", &Row::ConnState},
                                   {"OneTwoText", &Row::OneTwoText}},
                                  std::move(actions));
    using Reco = ContTestAccountFriendRecoListRow;
    // These five fields belong to the shared row base; a pointer to a base member converts to the
    // pointer to a member of Reco that the list holds.
    FriendTypes::RegisterRow<Reco>(
        "UI.ContTest.ContTestAccountFriendRecoListRow", Reco::kTemplate,
        {{"AccountIconBase", &Reco::AccountIconBase},
         {"UserID", &Reco::UserID},
         {"Nickname", &Reco::Nickname},
         {"HeroLevel", &Reco::HeroLevel},
         {"ConnState", &Reco::ConnState}},
        {{"SendReqButton", "UI.AnimationButton"}, {"SendReqByOtherButton", "UI.AnimationButton"}});

    using List = ContTestAccountFriendList;
    // "FriendRows" is the key of the component's field, while the longer path is where the
    // contract wants the layout group that holds the rows.
    FriendTypes::RegisterWindow<List>("UI.ContTest.ContTestAccountFriendList", List::kPath,
                                      Refs<List>{{"FriendRows", &List::FriendRows}},
                                      {{"Window/List/Viewport/FriendRows", "VerticalLayoutGroup"}});
    using RecoList = ContTestAccountFriendRecoList;
    FriendTypes::RegisterWindow<RecoList>("UI.ContTest.ContTestAccountFriendRecoList", RecoList::kPath,
                                          Refs<RecoList>{{"RecoFriendRows", &RecoList::RecoFriendRows}},
                                          {{"Window/List/Viewport/RecoFriendRows", "VerticalLayoutGroup"}});
    using Search = ContTestAccountFriendSearchList;
    // SearchButton appears only in the contract: the class has no reference field for it, yet the
    // template must still provide the button.
    FriendTypes::RegisterWindow<Search>("UI.ContTest.ContTestAccountFriendSearchList", Search::kPath,
                                        Refs<Search>{{"KeywordInputField", &Search::KeywordInputField},
                                                     {"SearchResultRows", &Search::SearchResultRows}},
                                        {{"Window/KeywordInputField", "InputField"},
                                         {"Window/SearchButton", "UI.AnimationButton"},
                                         {"Window/List/Viewport/SearchResultRows", "VerticalLayoutGroup"}});
}

}  // namespace Debug::ContTest
