// The component types and template contracts of the console's account windows (connection,
// snapshots, cheats, account information), its resource-control window, and the snapshot
// screen of the test main scene.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "game/debug/contenttest/ContTestAccount.h"
#include "game/debug/contenttest/ContTestConnect.h"
#include "game/debug/contenttest/ContTestFriend.h"
#include "game/debug/contenttest/ContTestMisc.h"
#include "game/debug/contenttest/ContTestRefFields.h"
#include "game/debug/contenttest/ContTestSnapshot.h"
#include "game/debug/contenttest/ContTestTypes.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/MenuUI.h"

namespace Debug::ContTest {

namespace {

using Meta::ComponentFields;
using nlohmann::json;

constexpr const char* kPrefix = "Assets/Editor/Resources/TypeB/UI/ContTest/";
constexpr const char* kUIPrefix = "Assets/Editor/Resources/TypeB/UI/";

using RefFields::ReadWindow;
using RefFields::WriteWindow;

// A window with one row container under "Window/", its close button and its button template.
template <class W>
void RegisterButtonsWindow(const char* type, const char* path, const char* rowsName, Engine::ObjectRef W::*rows,
                           const char* layout, const char* buttonType, const char* buttonPath) {
    RefFields::RegisterRefComponent<W>(type, {{rowsName, rows}}, true);
    Meta::RegisterBindingContract(
        {type,
         "ui",
         std::string(kPrefix) + path + ".prefab",
         {{"", type}, {"Window/CloseButton", "UI.AnimationButton"}, {std::string("Window/") + rowsName, layout}}});
    Meta::RegisterBindingContract({buttonType,
                                   "ui",
                                   std::string(kPrefix) + buttonPath + ".prefab",
                                   {{"", "UI.AnimationButton"}, {"Text", "Text"}}});
}

using List = SnapshotList;
const std::pair<const char*, Engine::ObjectRef List::*> kListRefs[] = {
    {"SaveButton", &List::SaveButton},
    {"DeleteButton", &List::DeleteButton},
    {"LoadButton", &List::LoadButton},
    {"SnapshotNameInputField", &List::SnapshotNameInputField},
    {"SnapshotNameInputText", &List::SnapshotNameInputText},
    {"SnapshotInsts", &List::SnapshotInsts},
    {"SnapshotEmpty", &List::SnapshotEmpty},
    {"SnapshotLoading", &List::SnapshotLoading}};

void ReadList(ComponentFields& f, List& l) {
    for (const auto& [key, member] : kListRefs) l.*member = f.Ref(key);
}
void WriteList(const List& l, json& out) {
    for (const auto& [key, member] : kListRefs) Meta::PutRef(out, key, l.*member);
}

// The list's parts under `base` ("Window/" for the console window).
void AddListBindings(Meta::BindingContract& c, const std::string& base) {
    for (const char* b : {"SaveButton", "DeleteButton", "LoadButton"})
        c.bindings.push_back({base + "Buttons/" + b, "UI.AnimationButton"});
    c.bindings.push_back({base + "SnapshotNameInputField", "InputField"});
    c.bindings.push_back({base + "SnapshotNameInputField/Text", "Text"});
    c.bindings.push_back({base + "SnapshotInsts", "VerticalLayoutGroup"});
    c.bindings.push_back({base + "SnapshotEmpty", "Text"});
    c.bindings.push_back({base + "SnapshotLoading", "Text"});
}

using Info = ContTestAccountInfo;
const std::pair<const char*, Engine::ObjectRef Info::*> kInfoRefs[] = {
    {"GameUserID", &Info::GameUserID},     {"Nickname", &Info::Nickname},
    {"NewNickname", &Info::NewNickname},   {"Greeting", &Info::Greeting},
    {"NewGreeting", &Info::NewGreeting},   {"Portrait", &Info::Portrait},
    {"HeroLevel", &Info::HeroLevel},       {"HeroExp", &Info::HeroExp},
    {"HeroExpToAdd", &Info::HeroExpToAdd}, {"HeroExpStacked", &Info::HeroExpStacked}};
const char* const kInfoButtons[] = {"HeroExpAddButton",     "HeroLevelUpdateButton", "ChangeNicknameButton",
                                    "ChangeGreetingButton", "SetPortraitButton",     "StopAccountButton"};

}  // namespace

void RegisterContTestAccountTemplateTypes() {
    RegisterButtonsWindow<ContTestAccountCheat>(
        "UI.ContTest.ContTestAccountCheat", ContTestAccountCheat::kPath, "CheatButtons",
        &ContTestAccountCheat::CheatButtons, "VerticalLayoutGroup", "UI.ContTest.CheatButton", "Account/CheatButton");
    Meta::RegisterComponent<Info>(
        "UI.ContTest.ContTestAccountInfo",
        [](ComponentFields& f, Info& w) {
            ReadWindow(f, w);
            for (const auto& [key, member] : kInfoRefs) w.*member = f.Ref(key);
        },
        [](const Info& w, json& out) {
            WriteWindow(w, out);
            for (const auto& [key, member] : kInfoRefs) Meta::PutRef(out, key, w.*member);
        });
    Meta::BindingContract info{"UI.ContTest.ContTestAccountInfo",
                               "ui",
                               std::string(kPrefix) + Info::kPath + ".prefab",
                               {{"", "UI.ContTest.ContTestAccountInfo"}, {"Window/CloseButton", "UI.AnimationButton"}}};
    for (const auto& [key, member] : kInfoRefs) {
        const std::string k = key;
        const bool input = k.starts_with("New") || k == "HeroExpToAdd";
        info.bindings.push_back({"Window/" + k, input ? "InputField" : "Text"});
    }
    for (const char* b : kInfoButtons)
        info.bindings.push_back({std::string("Window/Buttons/") + b, "UI.AnimationButton"});
    Meta::RegisterBindingContract(std::move(info));

    RegisterButtonsWindow<ContTestSystemConnect>("UI.ContTest.ContTestSystemConnect", ContTestSystemConnect::kPath,
                                                 "ConnectButtons", &ContTestSystemConnect::ConnectButtons,
                                                 "GridLayoutGroup", "UI.ContTest.ConnectButton",
                                                 "Account/ConnectButton");
    RegisterButtonsWindow<ContTestSystemResCtrl>("UI.ContTest.ContTestSystemResCtrl", ContTestSystemResCtrl::kPath,
                                                 "CtrlButtons", &ContTestSystemResCtrl::CtrlButtons,
                                                 "VerticalLayoutGroup", "UI.ContTest.ResCtrlButton",
                                                 "System/ResCtrlButton");

    RegisterButtonsWindow<ContTestMiscExchange>("UI.ContTest.ContTestMiscExchange", ContTestMiscExchange::kPath,
                                                "ExchangeRows", &ContTestMiscExchange::ExchangeRows,
                                                "VerticalLayoutGroup", "UI.ContTest.MiscButton", "Misc/MiscButton");
    RegisterButtonsWindow<ContTestMiscOTReward>("UI.ContTest.ContTestMiscOTReward", ContTestMiscOTReward::kPath,
                                                "OTRewardButtons", &ContTestMiscOTReward::OTRewardButtons,
                                                "GridLayoutGroup", "UI.ContTest.MiscButton", "Misc/MiscButton");
    Meta::RegisterComponent<ContTestMiscStoryMain>(
        "UI.ContTest.ContTestMiscStoryMain",
        [](ComponentFields& f, ContTestMiscStoryMain& w) {
            ReadWindow(f, w);
            w.StoryMainRows = f.Ref("StoryMainRows");
            w.StoryBookID = f.String("StoryBookID");
        },
        [](const ContTestMiscStoryMain& w, json& out) {
            WriteWindow(w, out);
            Meta::PutRef(out, "StoryMainRows", w.StoryMainRows);
            out["StoryBookID"] = w.StoryBookID;
        });
    Meta::RegisterBindingContract({"UI.ContTest.ContTestMiscStoryMain",
                                   "ui",
                                   std::string(kPrefix) + ContTestMiscStoryMain::kPath + ".prefab",
                                   {{"", "UI.ContTest.ContTestMiscStoryMain"},
                                    {"Window/CloseButton", "UI.AnimationButton"},
                                    {"Window/StoryMainRows", "GridLayoutGroup"}}});
    Meta::RegisterBindingContract({"UI.ContTest.StoryChapterButton",
                                   "ui",
                                   std::string(kPrefix) + "Misc/StoryChapterButton.prefab",
                                   {{"", "UI.AnimationButton"}, {"Text", "Text"}}});
    Meta::RegisterComponent<ContTestMiscStoryChapter>(
        "UI.ContTest.ContTestMiscStoryChapter",
        [](ComponentFields& f, ContTestMiscStoryChapter& w) {
            ReadWindow(f, w);
            w.TitleText = f.Ref("TitleText");
            w.StoryIDRows = f.Ref("StoryIDRows");
        },
        [](const ContTestMiscStoryChapter& w, json& out) {
            WriteWindow(w, out);
            Meta::PutRef(out, "TitleText", w.TitleText);
            Meta::PutRef(out, "StoryIDRows", w.StoryIDRows);
        });
    Meta::RegisterBindingContract({"UI.ContTest.ContTestMiscStoryChapter",
                                   "ui",
                                   std::string(kPrefix) + ContTestMiscStoryChapter::kPath + ".prefab",
                                   {{"", "UI.ContTest.ContTestMiscStoryChapter"},
                                    {"Window/CloseButton", "UI.AnimationButton"},
                                    {"Window/TitleText", "Text"},
                                    {"Window/StoryIDRows", "VerticalLayoutGroup"}}});
    Meta::RegisterBindingContract({"UI.ContTest.StoryIDButton",
                                   "ui",
                                   std::string(kPrefix) + "Misc/StoryIDButton.prefab",
                                   {{"", "UI.AnimationButton"}, {"Text", "Text"}}});

    using Friend = ContTestAccountFriend;
    static const std::pair<const char*, Engine::ObjectRef Friend::*> kFriendRefs[] = {
        {"FriendCount", &Friend::FriendCount},
        {"SendReqCount", &Friend::SendReqCount},
        {"ReceiveReqCount", &Friend::ReceiveReqCount},
        {"FriendPoint", &Friend::FriendPoint}};
    Meta::RegisterComponent<Friend>(
        "UI.ContTest.ContTestAccountFriend",
        [](ComponentFields& f, Friend& w) {
            ReadWindow(f, w);
            for (const auto& [key, member] : kFriendRefs) w.*member = f.Ref(key);
        },
        [](const Friend& w, json& out) {
            WriteWindow(w, out);
            for (const auto& [key, member] : kFriendRefs) Meta::PutRef(out, key, w.*member);
        });
    Meta::BindingContract friends{
        "UI.ContTest.ContTestAccountFriend",
        "ui",
        std::string(kPrefix) + Friend::kPath + ".prefab",
        {{"", "UI.ContTest.ContTestAccountFriend"}, {"Window/CloseButton", "UI.AnimationButton"}}};
    for (const auto& [key, member] : kFriendRefs) friends.bindings.push_back({std::string("Window/") + key, "Text"});
    for (const auto& b : Friend::Buttons())
        friends.bindings.push_back({std::string("Window/Buttons/") + b.name, "UI.AnimationButton"});
    Meta::RegisterBindingContract(std::move(friends));

    using Social = ContTestAccountSocial;
    static const std::pair<const char*, Engine::ObjectRef Social::*> kSocialRefs[] = {
        {"AddButton", &Social::AddButton},
        {"UserIDInputField", &Social::UserIDInputField},
        {"UserIDInputText", &Social::UserIDInputText},
        {"SocialUserRows", &Social::SocialUserRows}};
    Meta::RegisterComponent<Social>(
        "UI.ContTest.ContTestAccountSocial",
        [](ComponentFields& f, Social& w) {
            ReadWindow(f, w);
            for (const auto& [key, member] : kSocialRefs) w.*member = f.Ref(key);
        },
        [](const Social& w, json& out) {
            WriteWindow(w, out);
            for (const auto& [key, member] : kSocialRefs) Meta::PutRef(out, key, w.*member);
        });
    Meta::RegisterBindingContract({"UI.ContTest.ContTestAccountSocial",
                                   "ui",
                                   std::string(kPrefix) + Social::kPath + ".prefab",
                                   {{"", "UI.ContTest.ContTestAccountSocial"},
                                    {"Window/CloseButton", "UI.AnimationButton"},
                                    {"Window/AddButton", "UI.AnimationButton"},
                                    {"Window/UserIDInputField", "InputField"},
                                    {"Window/UserIDInputField/Text", "Text"},
                                    {"Window/SocialUserRows", "VerticalLayoutGroup"}}});
    using SocialRow = ContTestAccountSocialUserRow;
    static const std::pair<const char*, Engine::ObjectRef SocialRow::*> kSocialRowRefs[] = {
        {"AccountIconBase", &SocialRow::AccountIconBase},
        {"UserID", &SocialRow::UserID},
        {"Nickname", &SocialRow::Nickname},
        {"HeroLevel", &SocialRow::HeroLevel}};
    Meta::RegisterComponent<SocialRow>(
        "UI.ContTest.ContTestAccountSocialUserRow",
        [](ComponentFields& f, SocialRow& r) {
            for (const auto& [key, member] : kSocialRowRefs) r.*member = f.Ref(key);
        },
        [](const SocialRow& r, json& out) {
            for (const auto& [key, member] : kSocialRowRefs) Meta::PutRef(out, key, r.*member);
        });
    Meta::RegisterBindingContract({"UI.ContTest.ContTestAccountSocialUserRow",
                                   "ui",
                                   std::string(kPrefix) + "Account/SocialUserRow.prefab",
                                   {{"", "UI.ContTest.ContTestAccountSocialUserRow"},
                                    {"AccountIconBase", "RectTransform"},
                                    {"UserID", "Text"},
                                    {"Nickname", "Text"},
                                    {"HeroLevel", "Text"}}});

    Meta::RegisterComponent<SnapshotInstUI>(
        "UI.SnapshotInstUI",
        [](ComponentFields& f, SnapshotInstUI& r) {
            r.Selected = f.Ref("Selected");
            r.NameText = f.Ref("NameText");
            r.DateText = f.Ref("DateText");
            r.InstTouch = f.Ref("InstTouch");
        },
        [](const SnapshotInstUI& r, json& out) {
            Meta::PutRef(out, "Selected", r.Selected);
            Meta::PutRef(out, "NameText", r.NameText);
            Meta::PutRef(out, "DateText", r.DateText);
            Meta::PutRef(out, "InstTouch", r.InstTouch);
        });
    Meta::RegisterBindingContract({"UI.SnapshotInstUI",
                                   "ui",
                                   std::string(kUIPrefix) + kSnapshotRowTemplate + ".prefab",
                                   {{"", "UI.SnapshotInstUI"},
                                    {"Selected", "Image"},
                                    {"NameText", "Text"},
                                    {"DateText", "Text"},
                                    {"InstTouch", "UI.AnimationButton"}}});
    Meta::RegisterComponent<ContTestSnapshot>(
        "UI.ContTest.ContTestSnapshot",
        [](ComponentFields& f, ContTestSnapshot& w) {
            ReadWindow(f, w);
            ReadList(f, w);
        },
        [](const ContTestSnapshot& w, json& out) {
            WriteWindow(w, out);
            WriteList(w, out);
        });
    Meta::BindingContract snapshot{
        "UI.ContTest.ContTestSnapshot",
        "ui",
        std::string(kPrefix) + ContTestSnapshot::kPath + ".prefab",
        {{"", "UI.ContTest.ContTestSnapshot"}, {"Window/CloseButton", "UI.AnimationButton"}}};
    AddListBindings(snapshot, "Window/");
    Meta::RegisterBindingContract(std::move(snapshot));
    Meta::RegisterComponent<SnapshotUI>(
        "UI.SnapshotUI",
        [](ComponentFields& f, SnapshotUI& s) {
            ReadList(f, s);
            s.CloseButton = f.Ref("CloseButton");
        },
        [](const SnapshotUI& s, json& out) {
            WriteList(s, out);
            Meta::PutRef(out, "CloseButton", s.CloseButton);
        });
    Meta::BindingContract scene{"UI.SnapshotUI",
                                "ui",
                                std::string(kUIPrefix) + "SceneUI/TestMainSnapshot.prefab",
                                {{"", "UI.SnapshotUI"}, {"Window/CloseButton", "UI.AnimationButton"}}};
    AddListBindings(scene, "Window/");
    Meta::RegisterBindingContract(std::move(scene));
}

}  // namespace Debug::ContTest
