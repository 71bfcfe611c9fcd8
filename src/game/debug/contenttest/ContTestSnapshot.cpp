/*
 * Lists, saves, deletes and loads named snapshots over the session, for both a console window and
 * a screen of the test main scene. SnapshotList holds the shared logic; its two users wire the
 * buttons, call BeginRefresh and then ListSnapshot. BeginRefresh empties the rows and blocks the
 * buttons until EndRefresh, which ListSnapshot calls once its reply is in or when nothing could be
 * sent. Listing and saving go through the test tools' session, deleting and loading through the
 * world facade. Replies can arrive after the list is gone, so callbacks hold a weak token from
 * alive_ and test it before touching the list.
 */
#include "game/debug/contenttest/ContTestSnapshot.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>
#include <utility>

#include "game/backend/Reply.h"
#include "game/debug/TestTools.h"
#include "game/meta/AssetService.h"
#include "game/protocol/Json.h"
#include "game/protocol/Requests.h"
#include "game/protocol/SocialReplies.h"
#include "game/protocol/TypedCall.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/framework/SystemPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace Debug::ContTest {

namespace {

using Flag = UI::MsgPopup::ButtonFlag;

// The session calls of the test tools, in the form the typed calls take.
struct ToolsSession {
    using L2CBFunc = std::function<void(const Q407::Backend::L3FuncRes&)>;
    using L2CBFail = std::function<void()>;
    // Gives the tools' callSession hook the interface that ZR::Proto::Call expects of a session.
    template <class M>
    bool CallSessionAPI(const std::string& cmd, const M& prm, L2CBFunc good, L2CBFail fail) {
        // Without a hook neither callback runs; the false return is the caller's only sign that no
        // reply will come.
        if (!Tools().callSession) return false;
        // The hook takes text, so the typed parameters are turned into JSON and serialized first.
        const ZR::Proto::Json request = prm;
        return Tools().callSession(cmd, request.dump(), std::move(good), std::move(fail));
    }
};

// A popup of the snapshot list in the system popup layer (the hub's message popup where there
// is no such layer).
void Popup(const Engine::SceneObject* at, const std::string& message, std::int32_t buttons = Flag::OK,
           std::function<void()> onYes = nullptr) {
    // The return after opening matters: onYes is moved into the first popup and must not be used
    // again. With neither a layer nor a hub nothing is shown and onYes never runs.
    if (UI::SystemPopup* layer = UI::SystemPopup::Of(at)) {
        layer->Open(kSnapshotTitle, message, buttons, std::move(onYes));
        return;
    }
    if (UI::UIBattle* hub = UI::UIBattle::Of(at))
        hub->OpenMsgPopup(kSnapshotTitle, message, buttons, std::move(onYes), "UI_MESSAGE_POPUP");
}

// The asset service: the interface's, or the scenes' outside the battle scene.
Meta::IEngineAssetService* Assets(const Engine::SceneObject* at) {
    // Can still return null when neither environment has a service, so callers test the result.
    if (Meta::IEngineAssetService* assets = UI::FrameEnv::Of(at).assets) return assets;
    return UI::SceneEnv::Of(at).assets;
}

// An empty text counts as blank too, since nothing is found in it: "" and "  " are blank, " a" is
// not.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

}  // namespace

// The date is in seconds since the epoch; its fraction is dropped and the result is in the
// device's local time zone. tm_year counts from 1900 and tm_mon from 0, so year 124, month 2, day
// 7 at 9:05:02 gives "240307 09:05:02".
std::string SnapshotDateText(double createDate) {
    const auto whole = static_cast<std::time_t>(createDate);
    std::tm local{};
    localtime_r(&whole, &local);
    return fmt::format("{:02}{:02}{:02} {:02}:{:02}:{:02}", local.tm_year % 100, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

// ---- a row ----

void SnapshotInstUI::Start() {
    // A row without its touch button still shows its texts but can't be selected by touch.
    auto* touch = gameObject() != nullptr ? InstTouch.ResolveComponent<UI::AnimationButton>(*gameObject()) : nullptr;
    if (touch == nullptr) return;
    const std::weak_ptr<const bool> alive = alive_;
    touch->OnClick.AddListener([this, alive] {
        if (!alive.expired()) SnapshotInstSelected.Invoke(*this);
    });
}

// The name is stored before the object is checked, because Name() is what deleting and loading
// send, whatever the text shows.
void SnapshotInstUI::Init(const std::string& name, const std::string& date) {
    name_ = name;
    if (gameObject() == nullptr) return;
    if (auto* t = NameText.ResolveComponent<Engine::Text>(*gameObject())) t->text = name;
    if (auto* t = DateText.ResolveComponent<Engine::Text>(*gameObject())) t->text = date;
}

// The mark's active state is the selection itself; no separate flag exists. A row without a mark
// therefore never counts as selected.
void SnapshotInstUI::SetSelected(bool selected) {
    if (Engine::SceneObject* mark = gameObject() != nullptr ? Selected.Resolve(*gameObject()) : nullptr)
        mark->SetActive(selected);
}

bool SnapshotInstUI::IsSelected() const {
    const Engine::SceneObject* mark = gameObject() != nullptr ? Selected.Resolve(*gameObject()) : nullptr;
    return mark != nullptr && mark->activeSelf();
}

// ---- the list ----

Engine::SceneObject* SnapshotList::Ref(const Engine::ObjectRef& ref) const {
    // Null means either no list object or a reference that doesn't resolve; callers treat both as
    // an absent part and go on.
    Engine::SceneObject* self = ListObject();
    return self != nullptr ? ref.Resolve(*self) : nullptr;
}

// The input field wins whenever it exists, even when it is empty. The shown text is read only if
// there is no input component.
std::string SnapshotList::TypedName() const {
    Engine::SceneObject* field = Ref(SnapshotNameInputField);
    auto* input = field != nullptr ? field->GetComponent<Engine::InputField>() : nullptr;
    if (input != nullptr) return input->text();
    Engine::SceneObject* text = Ref(SnapshotNameInputText);
    auto* shown = text != nullptr ? text->GetComponent<Engine::Text>() : nullptr;
    return shown != nullptr ? shown->text : std::string();
}

void SnapshotList::AddButtonHandlers() {
    // Both the window and the screen may be shown again without the handlers having been removed.
    // A second registration would run each action twice per press.
    if (!handlers_.empty()) return;
    const std::weak_ptr<const bool> alive = alive_;
    const std::pair<const Engine::ObjectRef*, void (SnapshotList::*)()> buttons[] = {
        {&SaveButton, &SnapshotList::OnSaveButtonPressed},
        {&DeleteButton, &SnapshotList::OnDeleteButtonPressed},
        {&LoadButton, &SnapshotList::OnLoadButtonPressed}};
    for (const auto& [ref, handler] : buttons) {
        Engine::SceneObject* object = Ref(*ref);
        auto* button = object != nullptr ? object->GetComponent<UI::AnimationButton>() : nullptr;
        if (button == nullptr) continue;
        // The handler is a member pointer from the table above, copied into the listener because
        // the table ends with this call.
        const auto id = button->OnClick.AddListener([this, alive, handler] {
            if (!alive.expired()) (this->*handler)();
        });
        // The id is kept with its button, as RemoveButtonHandlers needs both.
        handlers_.emplace_back(button, id);
    }
}

// The buttons are held as plain pointers, so this has to run while they still exist. Clearing the
// list lets AddButtonHandlers wire them again.
void SnapshotList::RemoveButtonHandlers() {
    for (auto& [button, id] : handlers_) button->OnClick.RemoveListener(id);
    handlers_.clear();
}

void SnapshotList::BeginRefresh() {
    _refreshing = true;
    // Dropped before the rows are destroyed, so that no pointer to a destroyed row remains for
    // GetSelectedSnapshot.
    _snapshots.clear();
    if (Engine::SceneObject* rows = Ref(SnapshotInsts))
        while (rows->childCount() > 0) rows->DestroyChild(*rows->child(rows->childCount() - 1));
    // The empty mark is hidden as well: until the reply arrives it isn't known whether there are
    // snapshots.
    if (Engine::SceneObject* empty = Ref(SnapshotEmpty)) empty->SetActive(false);
    if (Engine::SceneObject* loading = Ref(SnapshotLoading)) loading->SetActive(true);
}

void SnapshotList::EndRefresh() {
    if (Engine::SceneObject* loading = Ref(SnapshotLoading)) loading->SetActive(false);
    _refreshing = false;
}

// Expects BeginRefresh to have run: it neither clears old rows nor shows the loading mark.
void SnapshotList::ListSnapshot() {
    const std::weak_ptr<const bool> alive = alive_;
    ToolsSession session;
    const bool sent = ZR::Proto::Call<ZR::Endpoint::SnapshotListSnapshots>(
        session, ZR::Param::SnapshotListSnapshot{}, [this, alive](const ZR::Res::SnapshotListSnapshot& reply) {
            if (alive.expired()) return;
            // After a failed reply the rows stay empty and the empty mark stays hidden, but the
            // refresh still ends so the buttons work.
            if (reply.IsOK()) {
                std::vector<std::pair<std::string, double>> entries;
                for (const auto& s : reply.snapshots) entries.emplace_back(s.name, s.createDate);
                ShowList(entries);
            }
            EndRefresh();
        });
    // No reply will come, so the refresh must end here or the buttons would stay blocked.
    if (!sent) EndRefresh();
}

void SnapshotList::ShowList(const std::vector<std::pair<std::string, double>>& entries) {
    Engine::SceneObject* rows = Ref(SnapshotInsts);
    Meta::IEngineAssetService* assets = Assets(ListObject());
    auto prefab = assets != nullptr ? assets->LoadAssetPrefab("ui", kSnapshotRowTemplate) : std::nullopt;
    // Without the container or the template no rows are made, yet the empty mark below still
    // follows the entries.
    if (rows != nullptr && prefab) {
        const std::weak_ptr<const bool> alive = alive_;
        // Rows are made from the last entry to the first: a reply of A, B, C is shown as C, B, A.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            Engine::SceneObject& made = prefab->CreateInst(*rows, false);
            auto* row = made.GetComponent<SnapshotInstUI>();
            if (row == nullptr) continue;
            row->Init(it->first, SnapshotDateText(it->second));
            row->SetSelected(false);
            row->SnapshotInstSelected.AddListener([this, alive](SnapshotInstUI& touched) {
                if (!alive.expired()) OnInstTouched(touched);
            });
            _snapshots.push_back(row);
        }
        // Once for all rows, after the last one is in place.
        Engine::RebuildLayout(*rows);
    }
    if (Engine::SceneObject* empty = Ref(SnapshotEmpty)) empty->SetActive(entries.empty());
}

void SnapshotList::OnInstTouched(SnapshotInstUI& instUI) {
    // Compares addresses, not names, so exactly the touched row is marked and the others lose
    // their mark.
    for (SnapshotInstUI* row : _snapshots) row->SetSelected(row == &instUI);
    Engine::SceneObject* field = Ref(SnapshotNameInputField);
    if (auto* input = field != nullptr ? field->GetComponent<Engine::InputField>() : nullptr)
        input->SetText(instUI.Name());
}

// Null right after a refresh, since new rows start unselected; a selection doesn't survive a new
// list.
SnapshotInstUI* SnapshotList::GetSelectedSnapshot() const {
    for (SnapshotInstUI* row : _snapshots)
        if (row->IsSelected()) return row;
    return nullptr;
}

void SnapshotList::OnSaveButtonPressed() {
    if (_refreshing) return;
    const std::string name = TypedName();
    if (Blank(name)) {
        Popup(ListObject(), kSnapshotNameEmptyText);
        return;
    }
    // Only after the name is accepted, so that a blank name leaves the rows and the selection as
    // they were.
    BeginRefresh();
    ZR::Param::SnapshotSaveSnapshot prm;
    prm.ssname = name;
    const std::weak_ptr<const bool> alive = alive_;
    ToolsSession session;
    const bool sent = ZR::Proto::Call<ZR::Endpoint::SnapshotSaveSnapshot>(
        session, prm, [this, alive, name](const ZR::FuncResBase& reply) {
            if (alive.expired()) return;
            if (reply.IsOK()) {
                // The field is cleared on success only; after a duplicate the typed name stays
                // there to be edited.
                if (Engine::SceneObject* field = Ref(SnapshotNameInputField))
                    if (auto* input = field->GetComponent<Engine::InputField>()) input->SetText(std::string());
                Popup(ListObject(), name + " saved!");
            } else if (reply.fec == "SSNAME_DUPL") {
                Popup(ListObject(), "ERROR: Snapshot name " + name + " already exists.");
            }
            // Also after a failure, because BeginRefresh has already removed the rows.
            ListSnapshot();
        });
    if (!sent) EndRefresh();
}

void SnapshotList::OnDeleteButtonPressed() {
    if (_refreshing) return;
    SnapshotInstUI* selected = GetSelectedSnapshot();
    if (selected == nullptr) {
        Popup(ListObject(), kSelectToDeleteText);
        return;
    }
    // Copied now: the row may be destroyed by a refresh before the question is answered.
    const std::string name = selected->Name();
    const std::weak_ptr<const bool> alive = alive_;
    Popup(ListObject(), "Are you sure to delete " + name + "?", Flag::Yes | Flag::No, [this, alive, name] {
        // Checked again because the popup was open in between and another refresh may have begun.
        if (alive.expired() || _refreshing) return;
        World::WorldFacade* world = UI::FrameEnv::Of(ListObject()).world;
        if (world == nullptr) return;
        BeginRefresh();
        ZR::Param::SnapshotDeleteSnapshot prm;
        prm.ssname = name;
        World::ReplySteps<ZR::Endpoint::SnapshotDeleteSnapshot> steps;
        // The facade is told not to apply changes from the reply; the new list is fetched instead.
        steps.applyChanges = false;
        auto onReply = [this, alive, name](const ZR::FuncResBase& reply) {
            if (alive.expired()) return;
            if (reply.fec == "INVALID_SNAPSHOT_NAME") Popup(ListObject(), "ERROR: Invalid snapshot name: " + name);
            ListSnapshot();
        };
        // Success and failure share one handler, since both end in a fresh list and only the error
        // code decides about the popup.
        steps.onSuccess = onReply;
        steps.onNotOK = onReply;
        world->SendSeq<ZR::Endpoint::SnapshotDeleteSnapshot>(prm, std::move(steps));
    });
}

// Follows the same steps as deleting up to the reply: select, confirm, check again, send. A
// successful load leads to a logout instead of a new list.
void SnapshotList::OnLoadButtonPressed() {
    if (_refreshing) return;
    SnapshotInstUI* selected = GetSelectedSnapshot();
    if (selected == nullptr) {
        Popup(ListObject(), kSelectToLoadText);
        return;
    }
    const std::string name = selected->Name();
    const std::weak_ptr<const bool> alive = alive_;
    // The hub is taken now: a window closed meanwhile is under none.
    Popup(ListObject(), "Load " + name + "?", Flag::Yes | Flag::No,
          [this, alive, name, services = Engine::ServicesOf(ListObject())] {
              if (alive.expired() || _refreshing) return;
              World::WorldFacade* world = UI::FrameEnv::Of(ListObject()).world;
              if (world == nullptr) return;
              BeginRefresh();
              ZR::Param::SnapshotLoadSnapshot prm;
              prm.ssname = name;
              World::ReplySteps<ZR::Endpoint::SnapshotLoadSnapshot> steps;
              // The account the reply would change is replaced as a whole: the client logs in again.
              steps.applyChanges = false;
              steps.onSuccess = [this, alive, services](const ZR::FuncResBase&) {
                  // A window closed meanwhile still leaves for the title: the account is another now.
                  if (!alive.expired()) OnSnapshotLoaded();
                  else if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->LogoutGame();
              };
              steps.onNotOK = [this, alive, name](const ZR::FuncResBase& reply) {
                  if (alive.expired()) return;
                  if (reply.fec == "INVALID_SNAPSHOT_NAME")
                      Popup(ListObject(), "ERROR: Invalid snapshot name: " + name);
                  // The list comes back, so that the buttons work again after a failed load.
                  ListSnapshot();
              };
              world->SendSeq<ZR::Endpoint::SnapshotLoadSnapshot>(prm, std::move(steps));
          });
}

// ---- the console window ----

SnapshotList::SnapshotList(const SnapshotList& o)
    : SaveButton(o.SaveButton),
      DeleteButton(o.DeleteButton),
      LoadButton(o.LoadButton),
      SnapshotNameInputField(o.SnapshotNameInputField),
      SnapshotNameInputText(o.SnapshotNameInputText),
      SnapshotInsts(o.SnapshotInsts),
      SnapshotEmpty(o.SnapshotEmpty),
      SnapshotLoading(o.SnapshotLoading) {}

// Copies the references only. A clone starts without handlers and rows and wires the buttons of
// its own object when it is enabled.
ContTestSnapshot::ContTestSnapshot(const ContTestSnapshot& o) : ContTestWindowBase(o), SnapshotList(o) {}

// BeginRefresh comes before the call because an unsent call ends the refresh at once; the other
// way round the buttons would stay blocked.
void ContTestSnapshot::OnEnable() {
    AddButtonHandlers();
    BeginRefresh();
    ListSnapshot();
}

void ContTestSnapshot::OnSnapshotLoaded() {
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->LogoutGame();
}

// ---- the test main scene's screen ----

SnapshotUI::SnapshotUI(const SnapshotUI& o) : Behaviour(o), SnapshotList(o), CloseButton(o.CloseButton) {}

// Hide took the handlers away, so each showing wires them again and fetches a new list.
void SnapshotUI::Show() {
    if (gameObject() == nullptr) return;
    gameObject()->SetActive(true);
    Engine::RebuildLayout(*gameObject());
    AddButtonHandlers();
    BeginRefresh();
    ListSnapshot();
}

// The event belongs to the button, so the pointer is good only as long as the button exists; null
// when there is none.
Engine::UIEvent<>* SnapshotUI::CloseClicked() {
    auto* button = gameObject() != nullptr ? CloseButton.ResolveComponent<UI::AnimationButton>(*gameObject()) : nullptr;
    return button != nullptr ? &button->OnClick : nullptr;
}

// Hiding doesn't expire the token: a list reply still on its way fills the hidden screen and ends
// the refresh.
void SnapshotUI::Hide() {
    RemoveButtonHandlers();
    if (gameObject() != nullptr) gameObject()->SetActive(false);
}

// Returns null when the template can't be loaded or has no SnapshotUI on its root. The screen is
// handed over hidden, so it sends nothing more until Show is called.
UI::ISnapshotScreen* MakeSnapshotScreen(Engine::SceneObject& holder) {
    Meta::IEngineAssetService* assets = Assets(&holder);
    auto prefab = assets != nullptr ? assets->LoadAssetPrefab("ui", "SceneUI/TestMainSnapshot") : std::nullopt;
    if (!prefab) return nullptr;
    Engine::SceneObject& made = prefab->CreateInst(holder, false);
    auto* screen = made.GetComponent<SnapshotUI>();
    if (screen != nullptr) screen->Hide();
    return screen;
}

}  // namespace Debug::ContTest
