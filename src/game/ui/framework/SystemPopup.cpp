/*
 * Keeps a stack of system popups in which only the newest sits in PopupBase, and hosts that layer
 * together with the toast. Opening adds an instance to PopupBase and moves the one below it to
 * PopupBaseBack; closing detaches the top one and brings back the most recently moved. The black
 * background stays on while PopupBase has a child. GlobalUI::Initialize creates the layer from its
 * template and initializes it, which has to happen before Open can show anything.
 */
#include "game/ui/framework/SystemPopup.h"

#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "game/base/Log.h"
#include "game/meta/AssetService.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/MsgPopup.h"

namespace UI {

// Forwards the Start entity's network status to the popup layer. The entity is remembered so that
// the destructor can unregister from the same one.
struct SystemPopup::Listener : IStartAnyNetworkStatusListener {
    SystemPopup& popup;
    StartEntity* entity = nullptr;
    explicit Listener(SystemPopup& p) : popup(p) {}
    void OnStartAnyNetworkStatus(StartEntity*, bool networking, bool networkBusy) override {
        popup.OnStartAnyNetworkStatus(networking, networkBusy);
    }
};

SystemPopup::SystemPopup() = default;

// Copies only the base: part pointers, waiting popups and the listener start empty, so a clone
// looks up its own children in Initialize instead of pointing at the source's.
SystemPopup::SystemPopup(const SystemPopup& other) : Engine::Behaviour(other) {}

SystemPopup::~SystemPopup() {
    // The entity is given a raw listener pointer, so it must be removed before listener_ is freed;
    // an entity no longer enabled is not touched.
    if (listener_ && listener_->entity && listener_->entity->isEnabled())
        listener_->entity->RemoveStartAnyNetworkStatusListener(listener_.get());
}

void SystemPopup::Initialize(Meta::IEngineAssetService& assets, StartContext* start) {
    if (!Of(*this)) serviceName_.Register(*this);
    assets_ = &assets;
    Engine::SceneObject* go = gameObject();
    if (go) {
        // Parts already assigned are kept, and the name search fills only the gaps. A part not
        // found stays null, which the other methods check for.
        if (!BgBlack) BgBlack = FindDeep(*go, "BgBlack");
        if (!PopupBase) PopupBase = FindDeep(*go, "PopupBase");
        if (!PopupBaseBack) PopupBaseBack = FindDeep(*go, "PopupBaseBack");
        if (!NetworkStatusConnecting) NetworkStatusConnecting = FindDeep(*go, "NetworkStatusConnecting");
    }
    if (auto prefab = assets.LoadAssetPrefab(std::string("scene_ui"), std::string("SystemPopup")))
        popupPrefab_ = prefab->prefab();
    else
        ZR::Log::Warning("SystemPopup: the \"scene_ui\" package has no SystemPopup");
    if (BgBlack) BgBlack->SetActive(false);
    if (NetworkStatusConnecting) NetworkStatusConnecting->SetActive(false);
    // The listener_ test keeps a second Initialize from registering twice.
    if (start && !listener_)
        if (StartEntity* e = start->startNetworkStatusEntity()) {
            listener_ = std::make_unique<Listener>(*this);
            listener_->entity = e;
            e->AddStartAnyNetworkStatusListener(listener_.get());
        }
}

bool SystemPopup::IsPopupOn() const { return PopupBase && PopupBase->childCount() > 0; }

// Returns null when the layer has no PopupBase or template. It also returns null when the template
// lacks a MsgPopup, though the instance is then still shown.
MsgPopup* SystemPopup::Open(const std::string& title, const std::string& message, std::int32_t buttonFlag,
                            std::function<void()> listener, bool keepPopupOpen) {
    if (!PopupBase || !popupPrefab_) return nullptr;
    // The template is stored as a void pointer, so it is cast back to its real type before use.
    auto prefab = std::static_pointer_cast<const Meta::SceneObjectAsset>(popupPrefab_);
    Engine::SceneObject& go = Meta::PrefabAsset(prefab, "SceneUI/SystemPopup").CreateInst(*PopupBase, false);
    auto* popup = go.GetComponent<MsgPopup>();
    if (popup) {
        popup->SetTitleText(title);
        popup->SetMessageText(message);
        popup->SetButton(buttonFlag);
        if (listener) popup->AddButtonOnClickListener(MsgPopup::ButtonFlag::OK | MsgPopup::ButtonFlag::Yes, listener);
        if (!keepPopupOpen) {
            // The callback holds a raw this, so the weak pointer tells it whether the layer's
            // object still exists before ClosePopup is called.
            std::weak_ptr<Engine::SceneObject> self = gameObject()->Weak();
            popup->AddButtonOnClickListener(
                MsgPopup::ButtonFlag::OK | MsgPopup::ButtonFlag::Yes | MsgPopup::ButtonFlag::No | MsgPopup::ButtonFlag::Cancel, [this, self] {
                    if (!self.expired()) ClosePopup();
                });
        }
    }
    // The new popup must be the last child before PrevPopupToBack runs, because that method moves
    // the second to last.
    go.SetAsLastSibling();
    PrevPopupToBack();
    if (BgBlack) BgBlack->SetActive(true);
    return popup;
}

void SystemPopup::OpenSceneUIPopup(const std::string& popupName) {
    if (!assets_ || !PopupBase) return;
    auto prefab = assets_->LoadAssetPrefab(std::string("scene_ui"), popupName);
    if (!prefab) return;
    Engine::SceneObject& go = prefab->CreateInst(*PopupBase, false);
    go.SetAsLastSibling();
    PrevPopupToBack();
    if (BgBlack) BgBlack->SetActive(true);
}

// With A shown and B just added, A goes to PopupBaseBack and remainPopup_ becomes [A]; adding C
// then makes it [A, B]. A single child has nothing below it, so nothing moves.
void SystemPopup::PrevPopupToBack() {
    if (!PopupBase || !PopupBaseBack || PopupBase->childCount() < 2) return;
    Engine::SceneObject* below = PopupBase->child(PopupBase->childCount() - 2);
    below->SetParent(*PopupBaseBack, false);
    remainPopup_.push_back(below);
}

// Takes from the end of remainPopup_, so popups return in the reverse of the order they were
// pushed back: from [A, B], B comes first.
void SystemPopup::PrevPopupToFront() {
    if (remainPopup_.empty() || !PopupBase) return;
    Engine::SceneObject* prev = remainPopup_.back();
    remainPopup_.pop_back();
    prev->SetParent(*PopupBase, false);
}

void SystemPopup::ClosePopup() {
    if (!PopupBase || PopupBase->childCount() == 0) return;
    Engine::SceneObject* top = PopupBase->child(PopupBase->childCount() - 1);
    // Destroyed at the end of the frame: the button whose click closes it is still running.
    top->SetActive(false);
    // Detaching takes the popup out of PopupBase at once, so the child count below is already
    // right, while closed_ owns it until LateUpdate.
    if (auto detached = top->DetachFromParent()) closed_.push_back(std::move(detached));
    PrevPopupToFront();
    // Checked after the previous popup has returned, so the background goes off only when none
    // came back.
    if (BgBlack && PopupBase->childCount() == 0) BgBlack->SetActive(false);
}

void SystemPopup::LateUpdate() { closed_.clear(); }

void SystemPopup::SetShowNetworkStatusConnecting(bool active) {
    if (!NetworkStatusConnecting) return;
    NetworkStatusConnecting->SetActive(active);
    // The texts are refreshed each time the indicator is shown, those on inactive children
    // included.
    if (active)
        for (LocalizedText* t : NetworkStatusConnecting->GetComponentsInChildren<LocalizedText>(true)) t->ForceUpdateText();
}

void SystemPopup::OnStartAnyNetworkStatus(bool networking, bool networkBusy) {
    SetShowNetworkStatusConnecting(networking && networkBusy);
}

// ---- GlobalUI ----

GlobalUI::~GlobalUI() = default;

// A second holder in the same set returns early and leaves the registered name with the first.
void GlobalUI::Awake() {
    if (Of(*this)) return;
    serviceName_.Register(*this);
    isInitialized = false;
}

void GlobalUI::Initialize(Meta::IEngineAssetService& assets, StartContext* start) {
    if (isInitialized || !gameObject()) return;
    // Set before loading, so a template that fails to load is not tried again by a later call.
    isInitialized = true;
    if (auto prefab = assets.LoadAssetPrefab(std::string("scene_ui"), std::string("System/SystemPopup"))) {
        Engine::SceneObject& layer = prefab->CreateInst(*gameObject(), false);
        systemPopup = layer.GetComponent<SystemPopup>();
        if (systemPopup) systemPopup->Initialize(assets, start);
    } else {
        ZR::Log::Warning("GlobalUI: the \"scene_ui\" package has no System/SystemPopup");
    }
    if (!toastMessageBase) toastMessageBase = FindDeep(*gameObject(), "ToastMessageBase");
    // Without a dedicated base the toast goes directly under the holder itself.
    if (!toastMessageBase) toastMessageBase = gameObject();
    if (auto toast = assets.LoadAssetPrefab(std::string("scene_ui"), std::string("ToastMessage"))) {
        Engine::SceneObject& t = toast->CreateInst(*toastMessageBase, false);
        toastMessage = t.GetComponent<ToastMessage>();
    }
    // Puts the toast base after its siblings, the popup layer among them when it is a direct child
    // of the holder. The holder itself is never reordered.
    if (toastMessageBase != gameObject()) toastMessageBase->SetAsLastSibling();
}

void GlobalUI::OpenToastMessage(const std::string& textOrTextID, std::span<const ZR::Text::FormatArg> values) {
    // The sound plays even when no toast template was loaded.
    Controllers::AudioController::PlaySFX(std::string("UI_MESSAGE_POPUP"));
    if (toastMessage) toastMessage->Show(textOrTextID, values);
}

}  // namespace UI
