/*
 * Fills the account level-up popup and leads the player through stopping the account in two steps.
 * OpenAccountStopPopup pushes the phrase popup, whose button goes on to the last check only while
 * the typed phrase matches; the last check sends the call, and its answer opens a message whose OK
 * reboots the game. The popups resolve their template references against their own object at each
 * use, and the registration at the end ties those references to template fields and contracts.
 */
#include "game/ui/account/AccountPopups.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/meta/TextService.h"
#include "game/protocol/FuncRes.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/IconSupport.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"

namespace UI {

namespace {

using AccountButton = ButtonComponents::BaseButton;
using DarkableButton = ButtonComponents::DarkableButton;

// Only the first kind of button found gets the listener, so an object carrying several kinds still
// runs the action once per click, and the action is moved at most once. A missing object or one
// without a button is passed over silently, leaving the click without effect.
void BindAccountClick(Engine::SceneObject* object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->GetComponent<AccountButton>()) button->onClick.AddListener(std::move(action));
    else if (auto* dark = object->GetComponent<DarkableButton>()) dark->onClick.AddListener(std::move(action));
    else if (auto* plain = object->GetComponent<Engine::Button>()) plain->onClick.AddListener(std::move(action));
}

}  // namespace

// ---- the level-up popup ----

AccountLevelUpPopup::AccountLevelUpPopup(const AccountLevelUpPopup& o)
    : ModalUI(o), OldLevelText(o.OldLevelText), LevelText(o.LevelText), ValuIconGrid(o.ValuIconGrid) {}

// The reference can only be resolved against an object, so an instance without one has no grid to
// clean up.
AccountLevelUpPopup::~AccountLevelUpPopup() {
    if (gameObject())
        if (auto* grid = ValuIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*gameObject())) grid->CleanUp();
}

// With levels 9 and 10 and two results, the texts read "9" and "10" and the grid gets the valuable
// of the first result alone. Texts and grid are filled before the sound and the animation start.
void AccountLevelUpPopup::Init(std::int32_t oldLevel, std::int32_t newLevel, const std::vector<ZR::Res::AddValuResult>& results) {
    if (!gameObject()) return;
    Icons::SetTextOf(OldLevelText.Resolve(*gameObject()), std::to_string(oldLevel));
    Icons::SetTextOf(LevelText.Resolve(*gameObject()), std::to_string(newLevel));
    // The level's reward is the first result's final valuable; a level without one shows none.
    ZR::Types::Valu::ValuList valus;
    // The empty test must come first, since front() on an empty vector is undefined. A null
    // valuable is left out, so the grid is given either one real entry or an empty list.
    if (!results.empty() && results.front().FinalValuObj()) valus.push_back(results.front().FinalValuObj());
    if (auto* grid = ValuIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*gameObject())) grid->Init(valus);
    PlaySFX(kLevelUpSfx);
    AnimatorOn(*gameObject()).SetTrigger(kLevelUpTrigger);
}

// ---- the confirmation phrase ----

void AccountStopPopup::Awake() {
    if (gameObject()) BindAccountClick(btnStop.Resolve(*gameObject()), [this] { OnClickStop(); });
}

// The comparison is exact, so a trailing space or a different case fails. The expected phrase
// comes from the text service, so it follows the loaded texts. Without the field or the service
// the answer is false, which keeps the way to the last check shut.
bool AccountStopPopup::Matches() const {
    if (!gameObject()) return false;
    auto* field = ifStopStr.ResolveComponent<Engine::InputField>(*gameObject());
    const Meta::TextService* text = TextEnv::Of(*this).text;
    if (!field || !text) return false;
    return field->text() == text->Get(kConfirmTextID);
}

// The button's look is polled every update instead of following an input event, so it catches up
// with the typed text on the next update.
void AccountStopPopup::Update() {
    if (!gameObject()) return;
    if (auto* button = btnStop.ResolveComponent<DarkableButton>(*gameObject()))
        button->SetButtonState(Matches() ? DarkableButton::ButtonState::Normal : DarkableButton::ButtonState::Dark, false);
}

// The phrase is tested again here because the button's state dates from the last Update, and
// because the click may be bound to a kind of button that Update never darkens.
void AccountStopPopup::OnClickStop() {
    if (!Matches()) return;
    if (UIBattle* hub = UIBattle::Of(*this)) hub->PushModal(AccountStopCheckPopup::kTemplatePath);
}

Engine::SceneObject* OpenAccountStopPopup(UIBattle* hub) {
    return hub ? hub->PushModal(AccountStopPopup::kTemplatePath) : nullptr;
}

// ---- the last check ----

void AccountStopCheckPopup::Awake() {
    // The button is found by path, not through a template reference. If the path finds nothing, no
    // click is bound and no error is raised here.
    if (gameObject()) BindAccountClick(gameObject()->Find(kStopButtonPath), [this] { OnClickStop(); });
}

// The callbacks capture the service set and not the popup, which may be gone when the answer
// arrives. The hub is looked up anew at each stage, and a missing hub ends the sequence there.
void AccountStopCheckPopup::OnClickStop() {
    UIBattle* hub = UIBattle::Of(*this);
    World::WorldFacade* world = hub ? hub->env().world : nullptr;
    if (!world) return;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    world->CallStopAccount([services] {
        UIBattle* h = UIBattle::Of(services);
        if (!h) return;
        h->OpenMsgPopup(
            "PopUp_Account", "PopUp_Secession_Text_05", MsgPopup::ButtonFlag::OK,
            [services] {
                // This runs only on the player's OK, an open-ended time after the message
                // appeared, hence the second lookup.
                if (UIBattle* again = UIBattle::Of(services)) again->RebootGame();
            },
            std::string());
    });
}

// ---- registration ----

void RegisterAccountTemplateTypes() {
    static const bool registered = [] {
        using Meta::ComponentFields;
        using Meta::PutRef;
        using nlohmann::json;
        Meta::RegisterComponent<AccountLevelUpPopup>(
            "UI.AccountLevelUpPopup",
            [](ComponentFields& f, AccountLevelUpPopup& p) {
                ReadModalUIFields(f, p);
                // A further reference on this popup has to be added here, in the writer below and
                // in the hand-written copy constructor, or it is lost on loading, saving or
                // copying.
                p.OldLevelText = f.Ref("OldLevelText");
                p.LevelText = f.Ref("LevelText");
                p.ValuIconGrid = f.Ref("ValuIconGrid");
            },
            [](const AccountLevelUpPopup& p, json& out) {
                WriteModalUIFields(p, out);
                PutRef(out, "OldLevelText", p.OldLevelText);
                PutRef(out, "LevelText", p.LevelText);
                PutRef(out, "ValuIconGrid", p.ValuIconGrid);
            });
        Meta::RegisterComponent<AccountStopPopup>(
            "UI.AccountStopPopup",
            [](ComponentFields& f, AccountStopPopup& p) {
                ReadModalUIFields(f, p);
                p.ifStopStr = f.Ref("ifStopStr");
                p.btnStop = f.Ref("btnStop");
            },
            [](const AccountStopPopup& p, json& out) {
                WriteModalUIFields(p, out);
                PutRef(out, "ifStopStr", p.ifStopStr);
                PutRef(out, "btnStop", p.btnStop);
            });
        // The last check has no template references of its own, so only the shared modal fields
        // are read and written.
        Meta::RegisterComponent<AccountStopCheckPopup>(
            "UI.AccountStopCheckPopup", [](ComponentFields& f, AccountStopCheckPopup& p) { ReadModalUIFields(f, p); },
            [](const AccountStopCheckPopup& p, json& out) { WriteModalUIFields(p, out); });

        // Turns a template path into its prefab path: "OptionMenu/AccountLevelUpPopup" becomes
        // "Assets/Editor/Resources/TypeB/UI/OptionMenu/AccountLevelUpPopup.prefab".
        const auto asset = [](const char* subPath) { return std::string("Assets/Editor/Resources/TypeB/UI/") + subPath + ".prefab"; };
        // The Animator is listed because Init sets its trigger on the popup's own object.
        Meta::RegisterBindingContract({"UI.AccountLevelUpPopup",
                                       "ui",
                                       asset(AccountLevelUpPopup::kTemplatePath),
                                       {{"", "UI.AccountLevelUpPopup"},
                                        {"", "Animator"},
                                        {"OldLevelText", "Text"},
                                        {"LevelText", "Text"},
                                        {"ValuIconGrid", "UI.IconGrids.ValuIconGrid"}}});
        // DarkableButton is named here, although the click binding accepts other kinds, because
        // Update can only darken that one.
        Meta::RegisterBindingContract({"UI.AccountStopPopup",
                                       "ui",
                                       asset(AccountStopPopup::kTemplatePath),
                                       {{"", "UI.AccountStopPopup"},
                                        {"ifStopStr", "InputField"},
                                        {"btnStop", "UI.ButtonComponents.DarkableButton"}}});
        Meta::RegisterBindingContract({"UI.AccountStopCheckPopup",
                                       "ui",
                                       asset(AccountStopCheckPopup::kTemplatePath),
                                       {{"", "UI.AccountStopCheckPopup"}, {"btnStop", "Button"}}});
        return true;
    }();
    (void)registered;
}

}  // namespace UI
