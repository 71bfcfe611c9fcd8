#pragma once
// The popups the launch opens on the system popup layer before login: the age check and the
// parental e-mail certificate, the terms and push consent, the account block notice and the
// asset-download warning and retry. Each reports back through the actions it was built with.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/ui/scene/SceneRefs.h"
#include "game/ui/framework/LifeFlag.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"
#include "platform/engine/UIControls.h"

namespace UI::Popup {

// One argument of a popup's Build: a text, an action or a number.
using PopupParam = std::variant<std::string, std::function<void()>, double>;

class PopupBase : public Engine::Behaviour, public SceneRefHolder {
public:
    // Set by the system popup layer: removes the topmost system popup.
    std::function<void()> closeCallback;
    virtual void Build(const std::vector<PopupParam>& params);
    virtual void OnClose();

protected:
    static std::function<void()> ActionAt(const std::vector<PopupParam>& params, std::size_t index);
    void CloseSelf();
};

// Opens a popup template of the "scene_ui" package on the system popup layer of the set `where`
// lies under, builds it with the arguments and sets its close callback; none when the layer or
// the template is missing.
PopupBase* OpenSceneUIPopupIn(const Engine::ServiceSet* services, const std::string& name,
                              const std::vector<PopupParam>& params);
template <class Where>
PopupBase* OpenSceneUIPopup(const Where& where, const std::string& name, const std::vector<PopupParam>& params) {
    return OpenSceneUIPopupIn(Engine::ServicesOf(where), name, params);
}

class AccGDPRAgePopup : public PopupBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AccGDPRAgePopup>(*this); }
    static constexpr int32_t MIN_AGE = 0, MAX_AGE = 100, RESTRICT_AGE = 16;
    Engine::SceneObject* scrollBar = nullptr;
    Engine::SceneObject* textAge = nullptr;
    Engine::SceneObject* btnSub = nullptr;
    Engine::SceneObject* btnAdd = nullptr;
    Engine::SceneObject* btnConfirm = nullptr;

    void Awake() override;
    void Build(const std::vector<PopupParam>& params) override;
    void OnClickSubAge();
    void OnClickAddAge();
    void OnValueChanged();
    void OnClose() override;
    int32_t curAge() const { return curAge_; }

private:
    void Refresh();
    int32_t curAge_ = 0;
    std::function<void()> popupCallback;
};

class AccGDPRAgeCertificatePopup : public PopupBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AccGDPRAgeCertificatePopup>(*this); }
    Engine::SceneObject* btnBack = nullptr;
    Engine::SceneObject* btnCertificate = nullptr;
    Engine::SceneObject* btnExit = nullptr;
    void Awake() override;
    void Build(const std::vector<PopupParam>& params) override;
    void OnClickBack();
    void OnClickCertificate();
    void OnClickGameExit();

private:
    std::function<void()> popupCallback;
};

class AccGDPRAgeCertificateProcPopup : public PopupBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AccGDPRAgeCertificateProcPopup>(*this); }
    Engine::SceneObject* ifEmail = nullptr;
    Engine::SceneObject* loading = nullptr;
    Engine::SceneObject* btnBack = nullptr;
    Engine::SceneObject* btnSend = nullptr;
    Engine::SceneObject* btnCertified = nullptr;
    void Awake() override;
    void Build(const std::vector<PopupParam>& params) override;
    void OnClickBack();
    void OnClickSendMail();
    void OnClickCertificateSuccess();
    const std::string& randomKeyForCertificate() const { return randomKey_; }

private:
    std::function<void()> popupCallback;
    std::string randomKey_;
    LifeFlag alive_;
};

class AccServiceAgreementPopup : public PopupBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AccServiceAgreementPopup>(*this); }
    enum class TOGGLE_TYPE : int32_t { SERVICE = 0, POLICY = 1, PUSH = 2, PUSHNIGHT = 3 };
    struct ToggleInfo {
        Engine::SceneObject* toggle = nullptr;
        bool isNecessary = false;
        TOGGLE_TYPE toggleType = TOGGLE_TYPE::SERVICE;
    };
    Engine::SceneObject* toggleService = nullptr;
    Engine::SceneObject* togglePolicy = nullptr;
    Engine::SceneObject* togglePush = nullptr;
    Engine::SceneObject* togglePushNight = nullptr;
    Engine::SceneObject* buttonStart = nullptr;    // a darkable button
    Engine::SceneObject* buttonAllAgree = nullptr;
    // The info buttons beside the service and the policy toggles.
    Engine::SceneObject* buttonServiceInfo = nullptr;
    Engine::SceneObject* buttonPolicyInfo = nullptr;
    Engine::SceneObject* lockedPopup = nullptr;
    static constexpr float AllClickStartDelay = 0.5f;

    void Awake() override;
    void Update() override;
    void Build(const std::vector<PopupParam>& params) override;
    void CheckCanStart();
    void OnClickToggleInfo(int32_t index);
    void OnClickToggleChanged(int32_t index);
    void OnClickAllClickAndStart();
    void OnClickStart();
    bool startShownNormal() const { return startNormal_; }

private:
    bool IsOn(std::size_t i) const;
    std::vector<ToggleInfo> toggleInfos;
    bool isStartUsingAllClick = false;
    bool startNormal_ = false;
    float startIn_ = -1;
    Engine::Color startColor_{0, 0, 0, -1};
    std::function<void()> popupCallback;
};

class AccBlockPopup : public PopupBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AccBlockPopup>(*this); }
    Engine::SceneObject* textId = nullptr;
    Engine::SceneObject* textDesc = nullptr;
    Engine::SceneObject* textNickname = nullptr;
    Engine::SceneObject* button = nullptr;
    void Awake() override;
    // One text argument: the account record of the account-access reply as JSON.
    void Build(const std::vector<PopupParam>& params) override;
    void Update() override;
    void OnClickButton();

private:
    bool isUpdateTime = false;
    double deleteTime_ = 0;
};

class ABDownloadWarningPopup : public PopupBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ABDownloadWarningPopup>(*this); }
    Engine::SceneObject* textDesc = nullptr;
    Engine::SceneObject* buttonOk = nullptr;
    void Awake() override;
    void Build(const std::vector<PopupParam>& params) override;
    void OnClickOk();

private:
    std::function<void()> callback;
};

class ABDownloadRetryPopup : public PopupBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ABDownloadRetryPopup>(*this); }
    Engine::SceneObject* buttonRetry = nullptr;
    Engine::SceneObject* buttonRestart = nullptr;
    void Awake() override;
    void Build(const std::vector<PopupParam>& params) override;
    void OnClickRetry();
    void OnClickRestartGame();

private:
    std::function<void()> retryABDownloadCallback, retryDataDownLoadCallback;
};

// The maintenance notice of the game-server client: title and message (text ids), the answer's
// action and the end time (epoch seconds; negative: none); it counts down to the end time and
// stays open when the time is up, until its button closes it and runs the action.
class ServerCheckPopup : public PopupBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ServerCheckPopup>(*this); }
    Engine::SceneObject* textTitle = nullptr;
    Engine::SceneObject* textDesc = nullptr;
    Engine::SceneObject* textTimeLeft = nullptr;
    Engine::SceneObject* button = nullptr;
    void Awake() override;
    void Build(const std::vector<PopupParam>& params) override;
    void Update() override;
    void OnClose() override;
    double endTime() const { return endTime_; }

private:
    void ShowTimeLeft();
    double endTime_ = -1;
    std::function<void()> clickCB;
};

// The update-required notice: title and message (text ids) and the action of its button (the
// store page); the popup stays open after it.
class UpdateRequirePopup : public PopupBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UpdateRequirePopup>(*this); }
    Engine::SceneObject* textTitle = nullptr;
    Engine::SceneObject* textDesc = nullptr;
    Engine::SceneObject* button = nullptr;
    void Awake() override;
    void Build(const std::vector<PopupParam>& params) override;
    void OnClickBtn();

private:
    std::function<void()> clickCB;
};

// "{0:D2}:{1:D2}:{2:D2}" of the whole hours, minutes and seconds left (at least 0).
std::string TimeLeftText(double seconds);

}  // namespace UI::Popup
