#pragma once
// The system popup layer above everything, independent of the battle scene (start-up, server
// and account messages), with the connecting indicator; and GlobalUI, the persistent holder of
// that layer and of the global toast. Only the newest system popup is in "PopupBase"; the ones
// it pushed back wait in "PopupBaseBack" until the newer ones close. The first of each made in
// a service set is named in it: the scenes and the screens under that set find them there.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/base/text/Format.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"

class StartContext;
namespace Meta {
class IEngineAssetService;
class PrefabAsset;
}  // namespace Meta

namespace UI {

class MsgPopup;
class ToastMessage;

class SystemPopup : public Engine::Behaviour {
public:
    SystemPopup();
    SystemPopup(const SystemPopup& other);
    ~SystemPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SystemPopup>(*this); }

    // The layer named in the set an object or component lies under (none outside one).
    template <class Where>
    static SystemPopup* Of(const Where& where) {
        return Engine::NamedOf<SystemPopup>(where);
    }

    // Authored parts.
    Engine::SceneObject* BgBlack = nullptr;
    Engine::SceneObject* PopupBase = nullptr;
    Engine::SceneObject* PopupBaseBack = nullptr;
    Engine::SceneObject* NetworkStatusConnecting = nullptr;

    // Loads "SystemPopup" of the "scene_ui" package, hides the background and the indicator,
    // listens to the Start context's network status (none: not listened to).
    void Initialize(Meta::IEngineAssetService& assets, StartContext* start = nullptr);
    bool IsPopupOn() const;
    MsgPopup* Open(const std::string& title, const std::string& message, std::int32_t buttonFlag,
                   std::function<void()> listener, bool keepPopupOpen = false);
    void OpenSceneUIPopup(const std::string& popupName);
    void PrevPopupToBack();
    void PrevPopupToFront();
    void ClosePopup();
    void SetShowNetworkStatusConnecting(bool active);
    void OnStartAnyNetworkStatus(bool networking, bool networkBusy);
    // Destroys the popups closed in this frame.
    void LateUpdate() override;
    // The popups waiting behind the shown one, most recent last.
    const std::vector<Engine::SceneObject*>& remainPopup() const { return remainPopup_; }

private:
    struct Listener;
    Meta::IEngineAssetService* assets_ = nullptr;
    std::shared_ptr<const void> popupPrefab_;  // the loaded template (a SceneObjectAsset)
    std::vector<Engine::SceneObject*> remainPopup_;
    std::unique_ptr<Listener> listener_;
    std::vector<std::unique_ptr<Engine::SceneObject>> closed_;
    Engine::ServiceName<SystemPopup> serviceName_;
};

class GlobalUI : public Engine::Behaviour {
public:
    GlobalUI() = default;
    GlobalUI(const GlobalUI& other) : Engine::Behaviour(other), toastMessageBase(other.toastMessageBase) {}
    ~GlobalUI() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GlobalUI>(*this); }

    // The holder named in the set an object or component lies under (none outside one).
    template <class Where>
    static GlobalUI* Of(const Where& where) {
        return Engine::NamedOf<GlobalUI>(where);
    }
    void Awake() override;

    Engine::SceneObject* toastMessageBase = nullptr;
    bool isInitialized = false;
    ToastMessage* toastMessage = nullptr;
    SystemPopup* systemPopup = nullptr;

    // Once: "System/SystemPopup" under itself and its Initialize, "ToastMessage" under
    // toastMessageBase (both from the "scene_ui" package).
    void Initialize(Meta::IEngineAssetService& assets, StartContext* start = nullptr);
    void OpenToastMessage(const std::string& textOrTextID, std::span<const ZR::Text::FormatArg> values = {});

private:
    Engine::ServiceName<GlobalUI> serviceName_;
};

}  // namespace UI
