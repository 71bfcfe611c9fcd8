/*
 * Connects three modal windows of the options menu to the functions held in SocialEnv. Each
 * window's Awake finds its buttons below its own object and binds them to handlers, which skip a
 * service function that is unset. The language window alone keeps state here: Start takes
 * selected_ from the current language, the toggles change it, and the change button hands it on to
 * be stored before the restart. The registration at the end ties the three types to their type
 * names, saved fields and prefab layouts.
 */
#include "game/ui/social/OptionWindows.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/social/SocialEnv.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"

namespace UI {

namespace {

using Dark = ButtonComponents::DarkableButton;
template <class At>
const Social::SocialEnv& Env(const At& at) {
    return Social::SocialEnv::Of(at);
}

// Binds to one component only, the first found in the order BaseButton, DarkableButton,
// Engine::Button, so an object carrying several of them does not run the action twice from here. A
// null object or one without a button is skipped silently, so a wrong path shows up only as a dead
// button.
void BindClick(Engine::SceneObject* object, std::function<void()> action) {
    if (object == nullptr) return;
    if (auto* button = object->GetComponent<ButtonComponents::BaseButton>()) button->onClick.AddListener(std::move(action));
    else if (auto* dark = object->GetComponent<Dark>()) dark->onClick.AddListener(std::move(action));
    else if (auto* plain = object->GetComponent<Engine::Button>()) plain->onClick.AddListener(std::move(action));
}

// Without a languageNumber function the answer is English (10), so a scene with no language
// service still gets a valid selection and keeps the Korean-only button hidden.
template <class At>
int CurrentLanguage(const At& at) {
    const auto& f = Env(at).languageNumber;
    return f ? f() : OptionLanguage::kEnglish;
}

// The address is itself a text looked up by ID, so a link is changed in the text data and not
// here. With no openURL function the press does nothing.
template <class At>
void OpenTextURL(const At& at, const char* textID) {
    if (const auto& open = Env(at).openURL) open(SceneText(at, textID));
}

}  // namespace

// ---------------------------------------------------------------- OptionLanguage

bool OptionLanguage::IsOffered(int language) {
    // Decides which toggles Start shows. Japanese (22), for example, has a constant but is not
    // listed, so its toggle is hidden even if the template holds one.
    return language == kEnglish || language == kKorean || language == kChineseSimplified || language == kThai;
}

// Only binds listeners; the toggles get their states in Start. A toggle that does not resolve is
// passed over and the others still work.
void OptionLanguage::Awake() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    for (const LanguageToggle& t : LanguageToggles) {
        auto* toggle = t.Toggle.ResolveComponent<Engine::Toggle>(*self);
        if (toggle == nullptr) continue;
        // Copied out of the loop's element so that the listener holds its own number and does not
        // depend on LanguageToggles staying as it is.
        const int language = t.Language;
        toggle->onValueChanged.AddListener([this, language](bool on) { OnValueChangedToggle(language, on); });
    }
    BindClick(ChangeButton.Resolve(*self), [this] { OnClickChangeButton(); });
    BindClick(self->Find("CloseButton"), [this] { CloseModal(); });
}

// Shows the offered toggles and marks the current language. With current language 10 the English
// toggle is on and the others are off, and the change button starts dark.
void OptionLanguage::Start() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    selected_ = CurrentLanguage(*this);
    for (const LanguageToggle& t : LanguageToggles) {
        Engine::SceneObject* object = t.Toggle.Resolve(*self);
        if (object == nullptr) continue;
        object->SetActive(IsOffered(t.Language));
        // Set without notifying: the listeners from Awake would otherwise treat the initial state
        // as a player's choice and play the select sound.
        if (auto* toggle = object->GetComponent<Engine::Toggle>()) toggle->SetIsOnWithoutNotify(t.Language == selected_);
    }
    // The list closes up over the languages not offered.
    if (!LanguageToggles.empty())
        if (Engine::SceneObject* first = LanguageToggles.front().Toggle.Resolve(*self))
            if (Engine::SceneObject* list = first->parent()) Engine::RebuildLayout(*list);
    RefreshChangeButton();
}

// Moving from English to Korean can raise an off event for 10 and an on event for 23. As the off
// event is dropped, selected_ ends at 23 in whichever order they arrive.
void OptionLanguage::OnValueChangedToggle(int language, bool on) {
    if (!on) return;
    PlaySFX("UI_SELECT");
    selected_ = language;
    RefreshChangeButton();
}

// Compares with the language in use, not with the previous choice. With 10 in use, choosing 23
// gives the normal state and going back to 10 gives the dark one again.
void OptionLanguage::RefreshChangeButton() {
    Engine::SceneObject* self = gameObject();
    auto* button = self != nullptr ? ChangeButton.ResolveComponent<Dark>(*self) : nullptr;
    if (button == nullptr) return;
    button->SetButtonState(selected_ == CurrentLanguage(*this) ? Dark::ButtonState::Dark : Dark::ButtonState::Normal,
                           false);
}

void OptionLanguage::OnClickChangeButton() {
    // The dark state only shows that nothing changes: the press stores and restarts all the same.
    const Social::SocialEnv& env = Env(*this);
    // Storing comes first so that the new number is handed over before the restart is requested.
    // The two functions are checked separately, so either one runs without the other.
    if (env.storeLanguage) env.storeLanguage(selected_);
    if (env.rebootGame) env.rebootGame();
}

// ---------------------------------------------------------------- OptionCommunity

void OptionCommunity::Awake() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    BindClick(btnFacebook.Resolve(*self), [this] { OnClickFacebookButton(); });
    BindClick(btnCafe.Resolve(*self), [this] { OnClickNaverCafe(); });
    BindClick(self->Find("CloseButton"), [this] { CloseModal(); });
}

// The button follows the language at the moment of this call; Awake does not set it, so it keeps
// its template state until Init runs.
void OptionCommunity::Init() {
    Engine::SceneObject* self = gameObject();
    if (Engine::SceneObject* cafe = self != nullptr ? btnCafe.Resolve(*self) : nullptr)
        cafe->SetActive(CurrentLanguage(*this) == OptionLanguage::kKorean);
}

void OptionCommunity::OnClickFacebookButton() { OpenTextURL(*this, "SYS_COMMUNITY_URL1"); }
void OptionCommunity::OnClickNaverCafe() { OpenTextURL(*this, "SYS_COMMUNITY_URL2"); }

// ---------------------------------------------------------------- OptionAccountManage

void OptionAccountManage::Awake() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    BindClick(self->Find(kConnectPath), [this] { OnClickConnectButton(); });
    BindClick(self->Find(kLoadPath), [this] { OnClickLoadButton(); });
    BindClick(self->Find("CloseButton"), [this] { CloseModal(); });
}

// Pushes the next window by its template path and leaves this one open.
void OptionAccountManage::OnClickConnectButton() {
    if (const auto& push = Env(*this).pushModal) push("OptionMenu/OptionAMConnect");
}

void OptionAccountManage::OnClickLoadButton() {
    if (const auto& push = Env(*this).pushModal) push("OptionMenu/OptionAMLoad");
}

// ---------------------------------------------------------------- registration

void RegisterOptionWindowTemplateTypes() {
    // The static's initialiser runs once, so repeated calls register nothing twice.
    static const bool registered = [] {
        using Meta::ComponentFields;
        using Meta::PutRef;
        using nlohmann::json;
        Meta::RegisterComponent<OptionLanguage>(
            "UI.OptionLanguage",
            [](ComponentFields& f, OptionLanguage& w) {
                ReadModalUIFields(f, w);
                // Two lists of one length: the engine's language numbers and their toggles.
                const std::vector<float> languages = f.Floats("Languages");
                // The loop below indexes languages by the number of toggles, so the equal length
                // checked here is what keeps languages[i] in range.
                const std::vector<Engine::ObjectRef> toggles = f.Refs("LanguageToggles");
                if (languages.size() != toggles.size()) f.Fail("Languages and LanguageToggles differ in length");
                // Cleared first so that reading into a filled component replaces its list and does
                // not append to it.
                w.LanguageToggles.clear();
                for (std::size_t i = 0; i < toggles.size(); ++i) w.LanguageToggles.push_back({static_cast<int>(languages[i]), toggles[i]});
                w.ChangeButton = f.Ref("ChangeButton");
            },
            [](const OptionLanguage& w, json& out) {
                WriteModalUIFields(w, out);
                // Splits the pairs into the two parallel lists the reader expects. Both are filled
                // in one loop, so entry i of each belongs to the same toggle; 23 is written as an
                // integer and comes back through a float unchanged.
                json languages = json::array();
                std::vector<Engine::ObjectRef> toggles;
                for (const auto& t : w.LanguageToggles) {
                    languages.push_back(t.Language);
                    toggles.push_back(t.Toggle);
                }
                out["Languages"] = languages;
                Meta::PutRefs(out, "LanguageToggles", toggles);
                PutRef(out, "ChangeButton", w.ChangeButton);
            });
        Meta::RegisterComponent<OptionCommunity>(
            "UI.OptionCommunity",
            [](ComponentFields& f, OptionCommunity& w) {
                ReadModalUIFields(f, w);
                w.btnFacebook = f.Ref("btnFacebook");
                w.btnCafe = f.Ref("btnCafe");
            },
            [](const OptionCommunity& w, json& out) {
                WriteModalUIFields(w, out);
                PutRef(out, "btnFacebook", w.btnFacebook);
                PutRef(out, "btnCafe", w.btnCafe);
            });
        Meta::RegisterComponent<OptionAccountManage>(
            "UI.OptionAccountManage", [](ComponentFields& f, OptionAccountManage& w) { ReadModalUIFields(f, w); },
            [](const OptionAccountManage& w, json& out) { WriteModalUIFields(w, out); });
        const std::string folder = "Assets/Editor/Resources/TypeB/UI/";
        // The path is built from the window's own constant, here
        // Assets/Editor/Resources/TypeB/UI/OptionMenu/OptionLanguage.prefab. The empty path is the
        // prefab's root. ChangeButton has to be a DarkableButton because RefreshChangeButton
        // resolves that type only, and the four toggles match the languages IsOffered accepts.
        Meta::RegisterBindingContract({"UI.OptionLanguage",
                                       "ui",
                                       folder + OptionLanguage::kTemplatePath + ".prefab",
                                       {{"", "UI.OptionLanguage"},
                                        {"Languages/English", "Toggle"},
                                        {"Languages/Korean", "Toggle"},
                                        {"Languages/ChineseSimplified", "Toggle"},
                                        {"Languages/Thai", "Toggle"},
                                        {"ChangeButton", "UI.ButtonComponents.DarkableButton"},
                                        {"CloseButton", "Button"}}});
        Meta::RegisterBindingContract({"UI.OptionCommunity",
                                       "ui",
                                       folder + OptionCommunity::kTemplatePath + ".prefab",
                                       {{"", "UI.OptionCommunity"}, {"FacebookButton", "Button"}, {"CafeButton", "Button"}, {"CloseButton", "Button"}}});
        // The button paths are the same constants Awake searches with, so the contract and the
        // lookup cannot drift apart.
        Meta::RegisterBindingContract({"UI.OptionAccountManage",
                                       "ui",
                                       folder + OptionAccountManage::kTemplatePath + ".prefab",
                                       {{"", "UI.OptionAccountManage"},
                                        {OptionAccountManage::kConnectPath, "Button"},
                                        {OptionAccountManage::kLoadPath, "Button"},
                                        {"CloseButton", "Button"}}});
        return true;
    }();
    (void)registered;
}

}  // namespace UI
