/*
 * Lets the player change the account portrait and greeting, and shows a level that follows the
 * world's growth value. Both popups work alike: they start from the value the world holds for the
 * player, send a request only if it was changed, and keep a loading window open until the reply. A
 * reply may come after its popup is gone, so it closes the loading window through the service set
 * and touches the popup only after checking alive_. The portrait popup also borrows a pooled icon,
 * which goes back when the popup closes or is destroyed.
 */
#include "game/ui/social/ProfilePopups.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/encoding/Utils.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/meta/ComponentRegistry.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconSupport.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace UI {

namespace {

// Accepts a component or a service set. The reply handlers pass the service set, because by then
// their popup may no longer exist.
template <class At>
const Social::SocialEnv& Env(const At& at) {
    return Social::SocialEnv::Of(at);
}
// Can be null, so callers check it before use.
template <class At>
World::WorldFacade* World(const At& at) {
    return Env(at).world;
}

// The first button type found gets the listener and the rest are not tried; a null object is
// ignored.
void BindClick(Engine::SceneObject* object, std::function<void()> action) {
    if (object == nullptr) return;
    if (auto* button = object->GetComponent<ButtonComponents::BaseButton>()) button->onClick.AddListener(std::move(action));
    else if (auto* dark = object->GetComponent<ButtonComponents::DarkableButton>()) dark->onClick.AddListener(std::move(action));
    else if (auto* plain = object->GetComponent<Engine::Button>()) plain->onClick.AddListener(std::move(action));
}

// An empty string stands for no world, no player entity and no portrait alike. OnClickSelectButton
// compares against this value to tell whether the choice has changed.
template <class At>
std::string OwnPortrait(const At& at) {
    World::WorldFacade* world = World(at);
    WorldEntity* self = world != nullptr ? world->GetUserSelf() : nullptr;
    return self != nullptr && self->hasWorldUserPortrait() ? self->worldUserPortrait().Value : std::string();
}

// Gives an empty string when no greeting is known, so submitting an empty field then counts as
// unchanged.
template <class At>
std::string OwnGreeting(const At& at) {
    World::WorldFacade* world = World(at);
    WorldEntity* self = world != nullptr ? world->GetUserSelf() : nullptr;
    return self != nullptr && self->hasWorldUserGreeting() ? self->worldUserGreeting().Value : std::string();
}

template <class At>
const GameData::JsonObject::IGameData* GD(const At& at) {
    World::WorldFacade* world = World(at);
    return world != nullptr ? world->GameData() : nullptr;
}

// The hero unit a portrait shows; none for an unknown portrait.
template <class At>
const GameData::JsonObject::Unit* PortraitUnit(const At& at, const std::string& portraitID) {
    const GameData::JsonObject::IGameData* gd = GD(at);
    const auto* row = gd != nullptr && !portraitID.empty() ? gd->Get<GameData::JsonObject::UserPortrait>(portraitID) : nullptr;
    // A row is only found when gd is set, so gd needs no second check here.
    return row != nullptr ? gd->Get<GameData::JsonObject::Unit>(row->unitID) : nullptr;
}

}  // namespace

// Puts a pooled account icon into the slot and records it in held. The icon held before goes back
// first, so a caller can refresh repeatedly without piling up icons, and held is left empty if any
// later step gives up.
void TakeOwnPortrait(PooledPortrait& held, Engine::SceneObject* slot, const std::string& portraitID) {
    ReturnOwnPortrait(held);
    Icons::IconPool* pool = Icons::IconPool::Of(slot);
    if (slot == nullptr || pool == nullptr) return;
    auto* icon = dynamic_cast<Icons::AccountIcon*>(pool->Get("AccountIcon", slot));
    if (icon == nullptr) return;
    icon->Init(portraitID);
    icon->SetTouchPanelActive(false);
    Engine::SceneObject* object = icon->gameObject();
    const auto* slotRect = slot->GetComponent<Engine::RectTransform>();
    if (auto* rect = object->GetComponent<Engine::RectTransform>(); rect != nullptr && slotRect != nullptr && rect->sizeDelta.y > 0) {
        // The smaller ratio fits the whole icon into the slot without distortion. A 200 by 200
        // icon in a 100 by 50 slot gets min(0.5, 0.25) = 0.25 and is drawn 50 by 50. The width is
        // raised to at least 1 and the height was checked above, so neither division is by zero.
        const float scale = std::min(slotRect->sizeDelta.x / std::max(rect->sizeDelta.x, 1.0f), slotRect->sizeDelta.y / rect->sizeDelta.y);
        rect->localScale = {scale, scale};
        rect->anchoredPosition = {0, 0};
    }
    object->SetActive(true);
    held.icon = icon;
    // The weak handle lets ReturnOwnPortrait find out whether the icon's object was destroyed in
    // the meantime, for example together with its slot.
    held.alive = object->Weak();
}

// Can be called repeatedly: held is emptied before the icon is handled, so a second call finds
// nothing to return. An icon whose object has expired is dropped without being touched, since its
// pointer would dangle.
void ReturnOwnPortrait(PooledPortrait& held) {
    Icons::AccountIcon* icon = held.icon;
    const auto alive = held.alive;
    held = {};
    if (icon == nullptr || alive.expired()) return;
    // With no pool reachable from the icon, its clean-up is done here before the return.
    if (Icons::IconPool::Of(*icon) == nullptr) icon->CleanUp();
    Icons::IconPool::Return(icon, alive);
}

// ---------------------------------------------------------------- ChangeAccountIconPopup

ChangeAccountIconPopup::ChangeAccountIconPopup(const ChangeAccountIconPopup& o)
    : ModalUI(o), AccountIconSlot(o.AccountIconSlot), SkinNameText(o.SkinNameText), FamilyNameText(o.FamilyNameText), AccountIconGrid(o.AccountIconGrid) {}

// The flag is cleared first, so a reply that arrives later does not call CloseModal on a destroyed
// popup. Returning the preview does nothing if CleanUpViews has already done it.
ChangeAccountIconPopup::~ChangeAccountIconPopup() {
    *alive_ = false;
    ReturnOwnPortrait(preview_);
    // A popup that goes without having been filled (a template instance never opened) still
    // cleans its empty grid; the component goes before the children of its object. A filled grid
    // was cleaned up when the popup closed.
    Engine::SceneObject* self = gameObject();
    if (auto* grid = self != nullptr ? AccountIconGrid.ResolveComponent<IconGrids::AccountIconGrid>(*self) : nullptr)
        if (grid->GetIconSlots().empty() && !grid->IsCleanedUp()) grid->CleanUp();
}

void ChangeAccountIconPopup::Awake() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    BindClick(self->Find(kSelectButtonPath), [this] { OnClickSelectButton(); });
    // Goes through the back-button handler, so the close button is also held back while a loading
    // window is open.
    BindClick(self->Find("CloseButton"), [this] { OnAndroidBackButton(); });
    if (auto* grid = AccountIconGrid.ResolveComponent<IconGrids::AccountIconGrid>(*self))
        grid->IconClickEvent.AddListener([this](std::int32_t index) { OnClickAccountIcon(index); });
}

// Fills the popup for one opening. The grid is filled before Refresh, which marks the selected
// portrait in it. The choice starts at the portrait in use, so pressing select straight away sends
// nothing.
void ChangeAccountIconPopup::Init() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    choices_.clear();
    World::WorldFacade* world = World(*this);
    // Only portraits whose hero unit has a count above zero are offered. The grid receives
    // choices_ in this same order, which is what lets OnClickAccountIcon use the clicked index
    // directly.
    if (const auto* gd = GD(*this); gd != nullptr && world != nullptr)
        for (const auto* row : gd->GetList<GameData::JsonObject::UserPortrait>())
            if (row != nullptr && world->GetHeroStatUnitGet(row->unitID) > 0) choices_.push_back(row->id);
    if (auto* grid = AccountIconGrid.ResolveComponent<IconGrids::AccountIconGrid>(*self)) {
        // The grid's click listener goes with its clean-up: bind it again for this opening.
        grid->IconClickEvent.RemoveAllListeners();
        grid->IconClickEvent.AddListener([this](std::int32_t index) { OnClickAccountIcon(index); });
        grid->Init(choices_);
    }
    portraitID_ = OwnPortrait(*this);
    Refresh();
    // Init may run for several openings of one popup; the flag keeps the close listener from being
    // added again each time.
    if (!closeRegistered_) {
        closeRegistered_ = true;
        OnClose.AddListener([this] { CleanUpViews(); });
    }
}

// Runs from OnClose. It gives back the preview icon, then clears the grid's selection and its
// icons, so the next Init starts from an empty grid.
void ChangeAccountIconPopup::CleanUpViews() {
    ReturnOwnPortrait(preview_);
    Engine::SceneObject* self = gameObject();
    if (auto* grid = self ? AccountIconGrid.ResolveComponent<IconGrids::AccountIconGrid>(*self) : nullptr) {
        grid->SetSelectedPortraitIDs({});
        grid->CleanUp();
    }
}

// Redraws everything that depends on portraitID_: the preview icon, the two names and the mark in
// the grid. A portrait without a known unit gets empty names, so those of the previous choice do
// not linger.
void ChangeAccountIconPopup::Refresh() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    TakeOwnPortrait(preview_, AccountIconSlot.Resolve(*self), portraitID_);
    const auto* unit = PortraitUnit(*this, portraitID_);
    Icons::SetTextOf(SkinNameText.Resolve(*self),
                     unit != nullptr ? SceneText(*this, unit->SkinNameTextID) : std::string());
    Icons::SetTextOf(FamilyNameText.Resolve(*self),
                     unit != nullptr ? SceneText(*this, unit->FamilyNameTextID()) : std::string());
    if (auto* grid = AccountIconGrid.ResolveComponent<IconGrids::AccountIconGrid>(*self)) grid->SetSelectedPortraitIDs({portraitID_});
}

void ChangeAccountIconPopup::OnClickAccountIcon(int index) {
    // With three choices the indices 0 to 2 pass; -1 and 3 are ignored. The sign is tested before
    // the cast, which would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= choices_.size()) return;
    SetPortraitID(choices_[static_cast<std::size_t>(index)]);
}

// Changes the popup's choice only; nothing is sent until the select button is pressed.
void ChangeAccountIconPopup::SetPortraitID(const std::string& portraitID) {
    portraitID_ = portraitID;
    Refresh();
}

void ChangeAccountIconPopup::OnClickSelectButton() {
    World::WorldFacade* world = World(*this);
    // With an unchanged portrait, or without a world or a player entity, there is nothing to send,
    // so the popup just closes.
    if (portraitID_ == OwnPortrait(*this) || world == nullptr || world->GetUserSelf() == nullptr) {
        CloseModal();
        return;
    }
    const Social::SocialEnv& env = Env(*this);
    // Opened before the request so that a reply arriving at once has its loading window to close.
    if (env.openLoading) env.openLoading(kLoadingID);
    // The handlers hold the flag weakly and the service set directly. After the popup is
    // destroyed, lock fails or the flag reads false, and this is not used.
    std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    auto done = [this, alive, services] {
        // Closes the loading window before looking at the popup, so the screen is released even
        // when the popup is gone.
        if (const auto& close = Env(services).closeLoading) close(kLoadingID);
        if (auto a = alive.lock(); a && *a) CloseModal();
    };
    // A refusal puts the old portrait back and leaves the popup open on the choice.
    world->CallSetUserPortrait(portraitID_, done, [alive, services](const ZR::FuncResBase&) {
        if (const auto& close = Env(services).closeLoading) close(kLoadingID);
        (void)alive;
    });
}

// Ignored while a loading window is open, so the popup stays until the reply is in. Without a hub
// there is nothing to ask and the popup closes.
void ChangeAccountIconPopup::OnAndroidBackButton() {
    UIBattle* hub = UIBattle::Of(*this);
    if (hub != nullptr && hub->IsAnyLoadingWindowOpened()) return;
    CloseModal();
}

// ---------------------------------------------------------------- ChangeGreetingPopup

ChangeGreetingPopup::ChangeGreetingPopup(const ChangeGreetingPopup& o) : ModalUI(o), GreetingInputField(o.GreetingInputField) {}

// Tells replies still under way that the popup is gone; their handlers check this flag before
// calling OnReply.
ChangeGreetingPopup::~ChangeGreetingPopup() { *alive_ = false; }

void ChangeGreetingPopup::Awake() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    BindClick(self->Find(kChangeButtonPath), [this] { OnClickChangeButton(); });
    BindClick(self->Find("CloseButton"), [this] { CloseModal(); });
}

void ChangeGreetingPopup::Start() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    // Puts in the current greeting without notifying, so filling the field is not reported as an
    // edit.
    if (auto* input = GreetingInputField.ResolveComponent<Engine::InputField>(*self))
        input->SetTextWithoutNotify(OwnGreeting(*this));
}

// Maps a reply's failure code to how it is shown and which text is used. GREETING_TOO_LONG becomes
// a toast and GREETING_BAD_WORD a message popup; other codes give a default view.
ChangeGreetingPopup::RefusalView ChangeGreetingPopup::RefusalFor(const std::string& fec) {
    if (fec == "GREETING_TOO_LONG") return {Refusal::Toast, "TOASTMSG_FAIL_GREETING_TOO_LONG"};
    if (fec == "GREETING_BAD_WORD") return {Refusal::Message, "TOASTMSG_FAIL_GREETING_CAN_NOT_USE"};
    return {};
}

// Checks in order of cost: an unchanged greeting closes the popup, a blocked word is refused
// locally, and only then is a request sent. Both local exits come before the loading window opens,
// so neither has to close it.
void ChangeGreetingPopup::OnClickChangeButton() {
    Engine::SceneObject* self = gameObject();
    auto* input = self != nullptr ? GreetingInputField.ResolveComponent<Engine::InputField>(*self) : nullptr;
    if (input == nullptr) return;
    const std::string greeting = input->text();
    if (greeting == OwnGreeting(*this)) {
        CloseModal();
        return;
    }
    const Social::SocialEnv& env = Env(*this);
    // The word check is created for the publish edition at each press and has to be initialised
    // before it is asked. A hit shows a toast and leaves the popup open with the text for editing.
    const auto checker = Utilities::BlockedWorldHelper::Create(SceneEnv::Of(*this).publishEdition);
    checker->Init();
    if (checker->IsBlockedWord(greeting)) {
        if (env.toast) env.toast("TOASTMSG_FAIL_GREETING_CAN_NOT_USE");
        return;
    }
    World::WorldFacade* world = env.world;
    if (world == nullptr) return;
    if (env.openLoading) env.openLoading(kLoadingID);
    std::weak_ptr<bool> alive = alive_;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Builds the success and the failure handler from one body: reply(true) and reply(false)
    // differ only in the ok they pass to OnReply, so both close the loading window in the same
    // way.
    auto reply = [this, alive, services, greeting](bool ok) {
        return [this, alive, services, ok, greeting](const ZR::FuncResBase& r) {
            if (const auto& close = Env(services).closeLoading) close(kLoadingID);
            if (auto a = alive.lock(); a && *a) OnReply(r, ok, greeting);
        };
    };
    world->CallSetGreeting(greeting, reply(true), reply(false));
}

// Success closes the popup; a refusal leaves it open so that the text can be corrected. A blocked
// word found by the server is shown in a message popup, while the local check uses a toast with
// the same text ID.
void ChangeGreetingPopup::OnReply(const ZR::FuncResBase& reply, bool ok, const std::string&) {
    if (ok) {
        CloseModal();
        return;
    }
    const Social::SocialEnv& env = Env(*this);
    const RefusalView view = RefusalFor(reply.fec);
    if (view.kind == Refusal::Toast && env.toast) env.toast(view.textID);
    else if (view.kind == Refusal::Message && env.messagePopup) env.messagePopup("", view.textID, "UI_MESSAGE_POPUP");
}

// ---------------------------------------------------------------- UserIcon

struct UserIcon::Listener final : IWorldHeroGrowthAnyUILevelListener {
    explicit Listener(UserIcon& i) : icon(i) {}
    void OnWorldHeroGrowthAnyUILevel(WorldEntity*, int32_t value) override { icon.Show(value); }
    // The icon owns its listener, so this reference stays valid for as long as the listener
    // exists.
    UserIcon& icon;
};

UserIcon::UserIcon() : listener_(std::make_unique<Listener>(*this)) {}
// A copy gets a listener of its own that points back to the copy; sharing the source's would
// update the wrong icon. The listening state is not carried over, so the copy registers in its own
// Awake.
UserIcon::UserIcon(const UserIcon& o) : Engine::Behaviour(o), LevelText(o.LevelText), listener_(std::make_unique<Listener>(*this)) {}
// The listener is removed here, before the members are destroyed, so the world entity is not left
// with a pointer to a deleted listener.
UserIcon::~UserIcon() { StopListening(); }

namespace {
template <class At>
WorldEntity* UIListenerEntity(const At& at) {
    World::WorldFacade* world = World(at);
    return world != nullptr ? world->Context().worldListenerUIEntity() : nullptr;
}
}  // namespace

// Without a listener entity nothing is registered, and listening_ then tells StopListening that
// there is nothing to remove.
void UserIcon::Awake() {
    if (WorldEntity* e = UIListenerEntity(*this)) {
        e->AddWorldHeroGrowthAnyUILevelListener(listener_.get());
        listening_ = true;
    }
}

// The entity is looked up again because it may have gone since Awake, and its listener component
// is checked before the removal. The flag is cleared first, so a second call does nothing.
void UserIcon::StopListening() {
    if (!listening_) return;
    listening_ = false;
    if (WorldEntity* e = UIListenerEntity(*this); e != nullptr && e->hasWorldHeroGrowthAnyUILevelListener())
        e->RemoveWorldHeroGrowthAnyUILevelListener(listener_.get());
}

// Shows the level already known; the listener brings the later values. Without a world or a level,
// 0 is shown.
void UserIcon::Start() {
    World::WorldFacade* world = World(*this);
    Show(world != nullptr && world->Context().hasWorldHeroGrowthUILevel() ? world->Context().worldHeroGrowthUILevel().Value : 0);
}

void UserIcon::Show(int level) {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    // D2 pads to at least two digits, as in .NET formats: 7 becomes 07 and 12 stays 12. The result
    // is inserted into the LEVEL text.
    Icons::SetTextOf(LevelText.Resolve(*self),
                     Icons::FormatText(gameObject(), "LEVEL", {ZR::Text::FormatNumber(level, "D2")}));
}

// ---------------------------------------------------------------- registration

void RegisterProfilePopupTemplateTypes() {
    // A static initialiser, so the body runs once however often the function is called.
    static const bool registered = [] {
        using Meta::ComponentFields;
        using Meta::PutRef;
        using nlohmann::json;
        Meta::RegisterComponent<ChangeAccountIconPopup>(
            "UI.ChangeAccountIconPopup",
            [](ComponentFields& f, ChangeAccountIconPopup& p) {
                ReadModalUIFields(f, p);
                // The names read here have to match those written below, or a saved popup loses
                // the reference when it is loaded.
                p.AccountIconSlot = f.Ref("AccountIconSlot");
                p.SkinNameText = f.Ref("SkinNameText");
                p.FamilyNameText = f.Ref("FamilyNameText");
                p.AccountIconGrid = f.Ref("AccountIconGrid");
            },
            [](const ChangeAccountIconPopup& p, json& out) {
                WriteModalUIFields(p, out);
                PutRef(out, "AccountIconSlot", p.AccountIconSlot);
                PutRef(out, "SkinNameText", p.SkinNameText);
                PutRef(out, "FamilyNameText", p.FamilyNameText);
                PutRef(out, "AccountIconGrid", p.AccountIconGrid);
            });
        Meta::RegisterComponent<ChangeGreetingPopup>(
            "UI.ChangeGreetingPopup",
            [](ComponentFields& f, ChangeGreetingPopup& p) {
                ReadModalUIFields(f, p);
                p.GreetingInputField = f.Ref("GreetingInputField");
            },
            [](const ChangeGreetingPopup& p, json& out) {
                WriteModalUIFields(p, out);
                PutRef(out, "GreetingInputField", p.GreetingInputField);
            });
        // Reads and writes no modal fields, because UserIcon is a plain Behaviour and not a
        // ModalUI.
        Meta::RegisterComponent<UserIcon>(
            "UI.UserIcon", [](ComponentFields& f, UserIcon& i) { i.LevelText = f.Ref("LevelText"); },
            [](const UserIcon& i, json& out) { PutRef(out, "LevelText", i.LevelText); });
        const std::string folder = "Assets/Editor/Resources/TypeB/UI/";
        // Lists the objects the prefab has to hold and their component types. The slot needs a
        // RectTransform because TakeOwnPortrait takes the icon's scale from its size.
        Meta::RegisterBindingContract({"UI.ChangeAccountIconPopup",
                                       "ui",
                                       folder + ChangeAccountIconPopup::kTemplatePath + ".prefab",
                                       {{"", "UI.ChangeAccountIconPopup"},
                                        {"Preview/AccountIconSlot", "RectTransform"},
                                        {"Preview/SkinNameText", "Text"},
                                        {"Preview/FamilyNameText", "Text"},
                                        {"IconList/Viewport/AccountIconGrid", "UI.IconGrids.AccountIconGrid"},
                                        {ChangeAccountIconPopup::kSelectButtonPath, "Button"},
                                        {"CloseButton", "Button"}}});
        // The InputField entry matters most: without that component Start fills in nothing and
        // OnClickChangeButton returns at once.
        Meta::RegisterBindingContract({"UI.ChangeGreetingPopup",
                                       "ui",
                                       folder + ChangeGreetingPopup::kTemplatePath + ".prefab",
                                       {{"", "UI.ChangeGreetingPopup"},
                                        {"GreetingInputField", "InputField"},
                                        {ChangeGreetingPopup::kChangeButtonPath, "Button"},
                                        {"CloseButton", "Button"}}});
        return true;
    }();
    (void)registered;
}

}  // namespace UI
