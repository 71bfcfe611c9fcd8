/*
 * Tells the Meta registry how scene, popup and option components are read from and written to
 * template data, and which objects and component types their prefabs bind. RegisterScene is the
 * path for components with object references: it fills the table that ResolveSceneRefs later walks
 * and installs a reader that stores the references unresolved in authoredRefs. Components without
 * such references go to Meta::RegisterComponent directly. The public entry points each do their
 * work once per process, and nothing is registered until they are called, so they must run before
 * a template naming these types is read.
 */
#include "game/ui/scene/SceneTemplates.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/scene/LoadingScene.h"
#include "game/ui/scene/OptionPopups.h"
#include "game/ui/scene/PreLoginPopups.h"
#include "game/ui/scene/SceneControllers.h"

namespace UI {

namespace {

using Meta::ComponentFields;
using nlohmann::json;

// A scene component: its named object references, then the fields of its own.
template <class T>
void RegisterScene(const char* name, SceneRefTable<T> refs, std::function<void(ComponentFields&, T&)> read = {},
                   std::function<void(const T&, json&)> write = {}) {
    // The table is kept per type T, so ResolveSceneRefs must be called with the same T that is
    // registered here; for an unregistered type the table is empty and not even the reset to null
    // happens. The keys are stored as plain char pointers, which is why they have to be string
    // literals or otherwise outlive the table.
    SceneRefsOf<T>() = refs;
    Meta::RegisterComponent<T>(
        name,
        [refs, read](ComponentFields& f, T& c) {
            // Reading into a component that already carries references replaces them. Without the
            // clear, a second read would leave the old entries beside the new ones, and both would
            // be written out again.
            c.authoredRefs.clear();
            // Only keys present in the template get an entry. With canvasTransform given,
            // Launch2SceneController ends up with one pair in authoredRefs, which ResolveSceneRefs
            // turns into the pointer; without it the list stays empty and the pointer is set to
            // null.
            for (const auto& [key, member] : refs)
                if (f.Has(key)) c.authoredRefs.emplace_back(key, f.Ref(key));
            // Both callbacks default to an empty std::function, and calling an empty one throws
            // std::bad_function_call, hence the test here and in the writer.
            if (read) read(f, c);
        },
        [write](const T& c, json& out) {
            // Writes from authoredRefs, not from the resolved pointers, so a reference the
            // template left out stays out, and a pointer changed at run time is not saved.
            for (const auto& [key, ref] : c.authoredRefs) Meta::PutRef(out, key.c_str(), ref);
            if (write) write(c, out);
        });
}

// RegisterScene for components that also carry the modal fields. References are handled first,
// then ReadModalUIFields or WriteModalUIFields works on the same component and the same JSON
// object, so a reference key must not collide with a modal field's key.
template <class T>
void RegisterModal(const char* name, SceneRefTable<T> refs) {
    RegisterScene<T>(
        name, std::move(refs), [](ComponentFields& f, T& c) { ReadModalUIFields(f, c); },
        [](const T& c, json& out) { WriteModalUIFields(c, out); });
}

// SceneName is in no reader or writer here, so template data cannot set it and saving a controller
// does not keep it.
void RegisterControllers() {
    // The current value is passed as the fallback, so a template without the key keeps the class
    // default, here Launch2Scene. The writer puts the name out even when it equals that default.
    Meta::RegisterComponent<LaunchSceneController>(
        "LaunchSceneController", [](ComponentFields& f, LaunchSceneController& c) { c.NextSceneName = f.String("NextSceneName", c.NextSceneName); },
        [](const LaunchSceneController& c, json& out) { out["NextSceneName"] = c.NextSceneName; });
    // The two fields take different routes: the reference to canvasTransform waits in authoredRefs
    // until it is resolved, while NextSceneName goes straight into its member.
    RegisterScene<Launch2SceneController>(
        "Launch2SceneController", {{"canvasTransform", &Launch2SceneController::canvasTransform}},
        [](ComponentFields& f, Launch2SceneController& c) { c.NextSceneName = f.String("NextSceneName", c.NextSceneName); },
        [](const Launch2SceneController& c, json& out) { out["NextSceneName"] = c.NextSceneName; });
    // The template key "fade" fills fadeObject, not the member named fade: the table can hold only
    // SceneObject pointers, and fade is an Engine::Image pointer.
    RegisterScene<Launch3SceneController>(
        "Launch3SceneController", {{"fade", &Launch3SceneController::fadeObject}},
        [](ComponentFields& f, Launch3SceneController& c) {
            c.NextSceneName = f.String("NextSceneName", c.NextSceneName);
        },
        [](const Launch3SceneController& c, json& out) { out["NextSceneName"] = c.NextSceneName; });
    Meta::RegisterComponent<FadeMask>(
        "FadeMask",
        [](ComponentFields& f, FadeMask& m) {
            // Each time falls back on its own. A template giving only FadeInDelay leaves a fresh
            // mask with 0.5 for FadeOutDelay and 1.0 for FadeOutStartInterval.
            m.FadeInDelay = f.Float("FadeInDelay", m.FadeInDelay);
            m.FadeOutDelay = f.Float("FadeOutDelay", m.FadeOutDelay);
            m.FadeOutStartInterval = f.Float("FadeOutStartInterval", m.FadeOutStartInterval);
            // Checked after all three are read, so one message covers whichever is negative; zero
            // passes. FadeMask itself marks "no fade waiting" with a delay below zero, so that
            // range is not free for real times.
            if (m.FadeInDelay < 0 || m.FadeOutDelay < 0 || m.FadeOutStartInterval < 0) f.Fail("fade times cannot be negative");
        },
        [](const FadeMask& m, json& out) {
            out["FadeInDelay"] = m.FadeInDelay;
            out["FadeOutDelay"] = m.FadeOutDelay;
            out["FadeOutStartInterval"] = m.FadeOutStartInterval;
        });
    // Registered with neither callback: RootCanvas is all that is read or written for this type.
    RegisterScene<LoadingSceneController>("LoadingSceneController", {{"RootCanvas", &LoadingSceneController::RootCanvas}});
    // rotSpeed has no range check: a negative value turns the object the other way and zero keeps
    // it still.
    Meta::RegisterComponent<Spinner>(
        "Spinner", [](ComponentFields& f, Spinner& s) { s.rotSpeed = f.Float("rotSpeed", s.rotSpeed); },
        [](const Spinner& s, json& out) { out["rotSpeed"] = s.rotSpeed; });
    // The empty reader and writer still make the type name known to the registry. The skin name is
    // a constant of the class, not template data.
    Meta::RegisterComponent<CharTestSetup>(
        "CharTestSetup", [](ComponentFields&, CharTestSetup&) {}, [](const CharTestSetup&, json&) {});
}

// Each string is a key in the template data and each member the field it fills. Nothing checks one
// against the other: all members have the same pointer type, so a swapped pair still compiles. A
// key changed only here no longer matches f.Has, and the field is null after resolving.
void RegisterTitle() {
    RegisterScene<LoadingSceneUI>("LoadingSceneUI", {{"TestControls", &LoadingSceneUI::TestControls},
                                                     {"TouchToStartArea", &LoadingSceneUI::TouchToStartArea},
                                                     {"TouchShowTestCtrls", &LoadingSceneUI::TouchShowTestCtrls},
                                                     {"TitleOrg", &LoadingSceneUI::TitleOrg},
                                                     {"TitleChina", &LoadingSceneUI::TitleChina},
                                                     {"TouchToStartText", &LoadingSceneUI::TouchToStartText},
                                                     {"CopyrightText", &LoadingSceneUI::CopyrightText},
                                                     {"ChinaHealthyText", &LoadingSceneUI::ChinaHealthyText},
                                                     {"DataCKGaugeBar", &LoadingSceneUI::DataCKGaugeBar},
                                                     {"DataCKGauge", &LoadingSceneUI::DataCKGauge},
                                                     {"DataCKGaugeText", &LoadingSceneUI::DataCKGaugeText},
                                                     {"GaugeNoticeText", &LoadingSceneUI::GaugeNoticeText},
                                                     {"animBGAni", &LoadingSceneUI::animBGAni},
                                                     {"animCI", &LoadingSceneUI::animCI}});
    // The spelling of these names is what template data is matched against, and the LoadingSceneUI
    // contract repeats TitleLangauge letter for letter, so a rename in C++ alone must leave the
    // strings as they are.
    RegisterScene<TitleLangauge>("TitleLangauge", {{"Korean", &TitleLangauge::Korean},
                                                   {"English", &TitleLangauge::English},
                                                   {"Japanse", &TitleLangauge::Japanse},
                                                   {"Chinese", &TitleLangauge::Chinese},
                                                   {"German", &TitleLangauge::German},
                                                   {"French", &TitleLangauge::French},
                                                   {"Thai", &TitleLangauge::Thai}});
    Meta::RegisterComponent<UITitleScreenSfx>("UITitleScreenSfx", [](ComponentFields&, UITitleScreenSfx&) {},
                                              [](const UITitleScreenSfx&, json&) {});
    // This name carries the "UI." prefix, unlike the others in this function. The LoadingSceneUI
    // contract asks for the same string at its Version object, and the two have to agree.
    Meta::RegisterComponent<BuildVersion>("UI.BuildVersion", [](ComponentFields&, BuildVersion&) {}, [](const BuildVersion&, json&) {});
}

// The using directive shortens only the C++ types; the registered names are spelled out in full.
// Each of them comes back in RegisterContracts as the owner and again in the first binding, so
// renaming a popup touches three places.
void RegisterPopups() {
    using namespace UI::Popup;
    RegisterScene<AccGDPRAgePopup>("UI.Popup.AccGDPRAgePopup", {{"scrollBar", &AccGDPRAgePopup::scrollBar},
                                                                {"textAge", &AccGDPRAgePopup::textAge},
                                                                {"btnSub", &AccGDPRAgePopup::btnSub},
                                                                {"btnAdd", &AccGDPRAgePopup::btnAdd},
                                                                {"btnConfirm", &AccGDPRAgePopup::btnConfirm}});
    RegisterScene<AccGDPRAgeCertificatePopup>("UI.Popup.AccGDPRAgeCertificatePopup",
                                              {{"btnBack", &AccGDPRAgeCertificatePopup::btnBack},
                                               {"btnCertificate", &AccGDPRAgeCertificatePopup::btnCertificate},
                                               {"btnExit", &AccGDPRAgeCertificatePopup::btnExit}});
    RegisterScene<AccGDPRAgeCertificateProcPopup>("UI.Popup.AccGDPRAgeCertificateProcPopup",
                                                  {{"ifEmail", &AccGDPRAgeCertificateProcPopup::ifEmail},
                                                   {"loading", &AccGDPRAgeCertificateProcPopup::loading},
                                                   {"btnBack", &AccGDPRAgeCertificateProcPopup::btnBack},
                                                   {"btnSend", &AccGDPRAgeCertificateProcPopup::btnSend},
                                                   {"btnCertified", &AccGDPRAgeCertificateProcPopup::btnCertified}});
    // The fields hold scene objects, not controls. The contract is what names the component
    // expected on them, such as Toggle for the object at Toggles/ToggleService.
    RegisterScene<AccServiceAgreementPopup>("UI.Popup.AccServiceAgreementPopup",
                                            {{"toggleService", &AccServiceAgreementPopup::toggleService},
                                             {"togglePolicy", &AccServiceAgreementPopup::togglePolicy},
                                             {"togglePush", &AccServiceAgreementPopup::togglePush},
                                             {"togglePushNight", &AccServiceAgreementPopup::togglePushNight},
                                             {"buttonStart", &AccServiceAgreementPopup::buttonStart},
                                             {"buttonAllAgree", &AccServiceAgreementPopup::buttonAllAgree},
                                             {"buttonServiceInfo", &AccServiceAgreementPopup::buttonServiceInfo},
                                             {"buttonPolicyInfo", &AccServiceAgreementPopup::buttonPolicyInfo},
                                             {"lockedPopup", &AccServiceAgreementPopup::lockedPopup}});
    // Registered once although two prefabs use it; RegisterContracts gives each prefab a contract
    // of its own.
    RegisterScene<AccBlockPopup>("UI.Popup.AccBlockPopup", {{"textId", &AccBlockPopup::textId},
                                                            {"textDesc", &AccBlockPopup::textDesc},
                                                            {"textNickname", &AccBlockPopup::textNickname},
                                                            {"button", &AccBlockPopup::button}});
    RegisterScene<ABDownloadWarningPopup>("UI.Popup.ABDownloadWarningPopup",
                                          {{"textDesc", &ABDownloadWarningPopup::textDesc}, {"buttonOk", &ABDownloadWarningPopup::buttonOk}});
    RegisterScene<ABDownloadRetryPopup>("UI.Popup.ABDownloadRetryPopup", {{"buttonRetry", &ABDownloadRetryPopup::buttonRetry},
                                                                          {"buttonRestart", &ABDownloadRetryPopup::buttonRestart}});
    RegisterScene<ServerCheckPopup>("UI.Popup.ServerCheckPopup", {{"textTitle", &ServerCheckPopup::textTitle},
                                                                  {"textDesc", &ServerCheckPopup::textDesc},
                                                                  {"textTimeLeft", &ServerCheckPopup::textTimeLeft},
                                                                  {"button", &ServerCheckPopup::button}});
    RegisterScene<UpdateRequirePopup>("UI.Popup.UpdateRequirePopup", {{"textTitle", &UpdateRequirePopup::textTitle},
                                                                      {"textDesc", &UpdateRequirePopup::textDesc},
                                                                      {"button", &UpdateRequirePopup::button}});
}

// These types go through RegisterModal. With RegisterScene they would still compile, but their
// modal fields would be neither read nor written.
void RegisterOptions() {
    RegisterModal<OptionAccountLink>("UI.OptionAccountLink", {{"AccountLinkButton", &OptionAccountLink::AccountLinkButton}});
    RegisterModal<OptionAccountLogout>("UI.OptionAccountLogout", {{"LogoutButton", &OptionAccountLogout::LogoutButton}});
    RegisterModal<OptionServiceAgree>("UI.OptionServiceAgree", {{"PersonalInfoButton", &OptionServiceAgree::PersonalInfoButton},
                                                                {"TosButton", &OptionServiceAgree::TosButton}});
}

// Takes the path without its extension: "GDPR/AgePopup" becomes
// "Assets/Editor/Resources/TypeA/SceneUI/GDPR/AgePopup.prefab".
std::string SceneUIAsset(const std::string& subPath) { return "Assets/Editor/Resources/TypeA/SceneUI/" + subPath + ".prefab"; }
// The root differs from SceneUIAsset even when the sub-path starts with SceneUI:
// "SceneUI/TestMainSceneUI" becomes
// "Assets/Editor/Resources/TypeB/UI/SceneUI/TestMainSceneUI.prefab".
std::string UIAsset(const std::string& subPath) { return "Assets/Editor/Resources/TypeB/UI/" + subPath + ".prefab"; }

// A contract gives the owner type, the package, the asset path and a list pairing object paths
// with component types. The object paths are separate from the reference keys above:
// AccGDPRAgePopup has the key btnSub, while its contract names the object BtnSub. Changing one
// does not change the other.
void RegisterContracts() {
    using B = std::vector<Meta::Binding>;
    // Fixes the package to scene_ui and the root to SceneUIAsset, so it does not fit prefabs of
    // the ui package. The bindings come in by value and are moved on, so each call has to build
    // its own list.
    auto popup = [](const char* owner, const char* subPath, B bindings) {
        Meta::RegisterBindingContract({owner, "scene_ui", SceneUIAsset(subPath), std::move(bindings)});
    };
    popup("UI.Popup.AccGDPRAgePopup", "GDPR/AgePopup",
          {{"", "UI.Popup.AccGDPRAgePopup"}, {"AgeScrollbar", "Scrollbar"}, {"AgeText", "Text"}, {"BtnSub", "Button"},
           {"BtnAdd", "Button"}, {"BtnConfirm", "Button"}});
    popup("UI.Popup.AccGDPRAgeCertificatePopup", "GDPR/AgePopup_03",
          {{"", "UI.Popup.AccGDPRAgeCertificatePopup"}, {"BtnBack", "Button"}, {"BtnCertificate", "Button"}, {"BtnExit", "Button"}});
    popup("UI.Popup.AccGDPRAgeCertificateProcPopup", "GDPR/AgePopup_04",
          {{"", "UI.Popup.AccGDPRAgeCertificateProcPopup"}, {"EmailInput", "InputField"}, {"Loading", ""}, {"BtnBack", "Button"},
           {"BtnSend", "Button"}, {"BtnCertified", "Button"}});
    popup("UI.Popup.AccServiceAgreementPopup", "GDPR/AgreePopup",
          {{"", "UI.Popup.AccServiceAgreementPopup"}, {"Toggles/ToggleService", "Toggle"}, {"Toggles/TogglePolicy", "Toggle"},
           {"Toggles/TogglePush", "Toggle"}, {"Toggles/TogglePushNight", "Toggle"}, {"BtnStart", "Button"},
           {"BtnAllAgree", "Button"}, {"LockedPopup", ""}});
    // Both prefabs share one owner and one list, so a binding added here applies to both of them.
    for (const char* path : {"GDPR/BlobPopup", "GDPR/BlobPopup_02"})
        popup("UI.Popup.AccBlockPopup", path,
              {{"", "UI.Popup.AccBlockPopup"}, {"TextId", "Text"}, {"TextDesc", "Text"}, {"TextNickname", "Text"}, {"Button", "Button"}});
    popup("UI.Popup.ABDownloadWarningPopup", "GDPR/DataCKPopup",
          {{"", "UI.Popup.ABDownloadWarningPopup"}, {"TextDesc", "Text"}, {"BtnOk", "Button"}});
    popup("UI.Popup.ABDownloadRetryPopup", "GDPR/DataCKPopup_02",
          {{"", "UI.Popup.ABDownloadRetryPopup"}, {"BtnRetry", "Button"}, {"BtnRestart", "Button"}});
    popup("UI.Popup.ServerCheckPopup", "ServerCheckPopup",
          {{"", "UI.Popup.ServerCheckPopup"}, {"Title", "Text"}, {"Desc", "Text"}, {"TimeLeft", "Text"}, {"BtnOk", "Button"}});
    popup("UI.Popup.UpdateRequirePopup", "UpdateRequirePopup",
          {{"", "UI.Popup.UpdateRequirePopup"}, {"Title", "Text"}, {"Desc", "Text"}, {"BtnUpdate", "Button"}});
    // The list reaches into nested objects: the subtitle carries TitleLangauge and Version carries
    // UI.BuildVersion, both registered in RegisterTitle. The TestControls paths are not under
    // ZR_TEST_TOOLS, so they belong to the contract in every build.
    Meta::RegisterBindingContract({"LoadingSceneUI",
                                   "scene_ui",
                                   SceneUIAsset("LoadingSceneUI"),
                                   {{"", "LoadingSceneUI"},
                                    {"TouchToStartArea", "Button"},
                                    {"TouchToStartArea/TouchToStartText", "Text"},
                                    {"Gauge", ""},
                                    {"Gauge/Fill", "Image"},
                                    {"Gauge/Percent", "Text"},
                                    {"Gauge/Notice", "Text"},
                                    {"Background", "Animator"},
                                    {"Title", "Animator"},
                                    {"Title/TitleOrg", ""},
                                    {"Title/TitleChina", ""},
                                    {"Title/TitleOrg/Subtitle", "TitleLangauge"},
                                    {"Copyright", "Text"},
                                    {"Version", "UI.BuildVersion"},
                                    {"TestControls/btn_restart", "Button"},
                                    {"TestControls/btn_goto_next", "Button"},
                                    {"TestControls/btn_google_login", "Button"},
                                    {"TestControls/toggle_auto_start", "Toggle"}}});
    // The option prefabs are in package ui and therefore skip the popup helper. Throughout these
    // contracts ui goes with UIAsset and scene_ui with SceneUIAsset; keep the pairs together when
    // adding one.
    Meta::RegisterBindingContract({"UI.OptionAccountLink",
                                   "ui",
                                   UIAsset("OptionMenu/OptionAccountLinkPopup"),
                                   {{"", "UI.OptionAccountLink"}, {"AccountLinkButton", "Button"}}});
    Meta::RegisterBindingContract(
        {"UI.OptionServiceAgree",
         "ui",
         UIAsset("OptionMenu/OptionServiceAgree"),
         {{"", "UI.OptionServiceAgree"}, {"PersonalInfoButton", "Button"}, {"TosButton", "Button"}}});
}

}  // namespace

#if ZR_TEST_TOOLS
// RegisterSceneTemplateTypes does not call this, so a client with the test tools has to call both
// to have all the types.
void RegisterTestMainSceneTemplateTypes() {
    static const bool registered = [] {
        Meta::RegisterComponent<TestMainSceneController>(
            "TestMainSceneController", [](ComponentFields&, TestMainSceneController&) {},
            [](const TestMainSceneController&, json&) {});
        // The version texts, _version to _serverURL, are missing from this table because they are
        // LocalizedText pointers and it holds only SceneObject pointers. Their objects appear in
        // the contract below instead, as the Value objects under VersionInfo.
        RegisterScene<TestMainSceneUI>("TestMainSceneUI", {{"StartGame", &TestMainSceneUI::StartGame},
                                                           {"GoToTitle", &TestMainSceneUI::GoToTitle},
                                                           {"TestScene1", &TestMainSceneUI::TestScene1},
                                                           {"SnapshotButton", &TestMainSceneUI::SnapshotButton},
                                                           {"SnapshotUI", &TestMainSceneUI::SnapshotUI}});
        Meta::RegisterBindingContract({"TestMainSceneUI",
                                       "ui",
                                       UIAsset("SceneUI/TestMainSceneUI"),
                                       {{"", "TestMainSceneUI"},
                                        {"StartGame", "Button"},
                                        {"GoToTitle", "Button"},
                                        {"TestScene1", "Button"},
                                        {"SnapshotButton", "Button"},
                                        {"SnapshotUI", "RectTransform"},
                                        {"VersionInfo/BuildInfo/Value", "UI.LocalizedText"},
                                        {"VersionInfo/DataInfo/Value", "UI.LocalizedText"},
                                        {"VersionInfo/OperaInfo/Value", "UI.LocalizedText"},
                                        {"VersionInfo/PlanInfo/Value", "UI.LocalizedText"},
                                        {"VersionInfo/ServerInfo/Value", "UI.LocalizedText"}}});
        return true;
    }();
    (void)registered;
}
#endif

// RegisterContracts runs last, when the scene types its bindings name have been registered by the
// four calls before it. A new group of components belongs ahead of it.
void RegisterSceneTemplateTypes() {
    // The initializer of a function-local static runs on the first call only, and C++ makes
    // concurrent first callers wait for it, so repeated calls register nothing twice. Should a
    // registration throw, the static stays uninitialized and the next call starts again from the
    // first group.
    static const bool registered = [] {
        RegisterControllers();
        RegisterTitle();
        RegisterPopups();
        RegisterOptions();
        RegisterContracts();
        return true;
    }();
    (void)registered;
}

}  // namespace UI
