#pragma once
// The main lobby: the main tab of the hub's tab panel ("MainLobby/MainLobby"), with the idle
// battle running behind it. It holds the progress map with its idle-reward panel and chest box,
// the area title, the enter button, the chat console opener, the chest-box effect that receives
// battle drops and the notice board.
//
// The enter flow (the enter button, or the progress map advancing on its own): a zone to try at
// or past LAST_ZONE_NUMBER shows "TOASTMSG_CONTENTS_NOT_OPEN"; without a zone after it nothing
// opens; otherwise the enter animation ("MainLobby/EnterAnimation") plays over the next zone's
// flag, and at its end the zone entry menu ("MainLobby/ZoneEnterPopup") opens for the zone.
// Every outcome lowers the touch-block cover. The enter button takes touches only while the
// progress map plays no animation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
class ControllerAnimator;
struct AnimatorController;
}  // namespace Engine

namespace UI {

namespace Asset {
class ObjectFromSPA;
}
using Asset::ObjectFromSPA;

class UIFieldTitleInfo;
namespace MainLobby {
class ProgressMapManager;
}

// What the tutorials ask of the lobby.
class IMainLobbyUI {
public:
    virtual ~IMainLobbyUI() = default;
    virtual bool IsProgressMapPlayingAnimation() const = 0;
};

namespace MainLobby {

namespace EnterButtonComponents {
enum class ButtonState : std::int32_t { Appearing = 0, Normal = 1 };
}

class EnterButton : public ButtonComponents::BaseButton {
public:
    using ButtonState = EnterButtonComponents::ButtonState;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EnterButton>(*this); }

    Engine::ObjectRef ButtonAnimator;
    bool alwaysButtonActive = false;

    ButtonState State() const { return _buttonState; }
    void SetButtonState(ButtonState state, bool bForce);
    // The touch panel object (shown while the button takes touches).
    Engine::SceneObject* TouchPanelObject() const;
    void SetTouchActive(bool active);

    void Start() override;
    void OnEnable() override;
    // The appear animation ended.
    void OnAppearingAnimationFinished() { SetButtonState(ButtonState::Normal, true); }

    // The appear animation's clip: "Appearing" plays once, then "Normal".
    static std::shared_ptr<const Engine::AnimatorController> DefaultController();

private:
    Engine::ControllerAnimator* Animator();
    ButtonState _buttonState = ButtonState::Normal;
    bool hooked_ = false;
};

// Sits on the enter button's animated object and receives its animation events.
class ButtonAnimationEventListener : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ButtonAnimationEventListener>(*this); }
    Engine::ObjectRef ButtonRef, ButtonBackgroundAnimatorRef;
    void OnAppearingAnimationFinished();
    void OnPlayBackgroundAnimationEvent();
};

class EnterAnimation : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EnterAnimation>(*this); }

    Engine::ObjectRef BackgroundDarkingAnimtionPanelRef, PokingDestinationAnimationPanelRef;
    Engine::UIEvent<> AnimationFinishedEvent;

    // Centres both panels on the destination (canvas units).
    void Init(Engine::Vector3 destinationPosition);
    // Activates the darkening panel; its clip raises the poking event, the poking clip its
    // landing and finish events.
    void Play();
    void OnPlayPokingAnimationEvent();
    void OnFinishLandingSwordEvent();
    void OnPokingAnimationFinishedEvent();

    // The darkening clip (the poking event at its end) and the poking clip (landing, finish).
    static std::shared_ptr<const Engine::AnimatorController> DarkingController();
    static std::shared_ptr<const Engine::AnimatorController> PokingController();

private:
    Engine::SceneObject* Panel(const Engine::ObjectRef& ref) const;
};

class UIDropItemToChestBox : public Engine::Behaviour, public IDropItemToChestBoxEventHandler {
public:
    UIDropItemToChestBox() = default;
    UIDropItemToChestBox(const UIDropItemToChestBox& o);
    UIDropItemToChestBox& operator=(const UIDropItemToChestBox&) = delete;
    ~UIDropItemToChestBox() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIDropItemToChestBox>(*this); }

    Engine::ObjectRef endPointRef, guideRef, boxEffectAnimatorRef;
    // Corners of the guide rectangle in canvas units (zero until the object starts), read again
    // at each drop: the lobby may be laid out anew after it started (a screen fitted later).
    Engine::Vector3 m_vecGuideTopLeft{}, m_vecGuideBottomRight{};
    std::vector<ObjectFromSPA*> _listEffectSPAs;

    void Awake() override;
    void Start() override;
    void DropItemToChestBox(GameEnums::BattleDrop dropType) override;
    void PlayIdleStackRewardEffect();
    void OnDestroy();

    static const std::string& EffectPath(GameEnums::BattleDrop dropType);
    // Spares each effect path's first copy comes with: the drops of a long idle battle fly
    // a dozen effects of a kind at once now and then, and those are made at the kind's first
    // drop rather than at the lobby's first few peaks.
    static constexpr std::size_t kEffectFirstSpares = 12;

private:
    void ReadGuideCorners();
    void Land(ObjectFromSPA* effect);
    bool listening_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

namespace NoticeBoard {

class NoticePaper : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NoticePaper>(*this); }
    std::function<void()> FuncOnClickNoticePaper;
    Engine::ObjectRef TouchPanelRef;
    void Initialize(std::function<void()> funcOnClickNoticePaper);
    void OnClickPaper();
};

class NoticeBoardManager : public Engine::Behaviour {
public:
    static constexpr int MAX_NOTICE_PAPER_COUNT = 8;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NoticeBoardManager>(*this); }
    Engine::ObjectRef m_kPanelContentsTrnasform;
    void Initialize() {}
    // Eight papers "MainLobby/NoticePaper" under the contents.
    void CreateNoticePanels();
    void Start() override;
    // The first-payment event's window ("Event/FirstPaymentEvent").
    void OnClickNoticePaper();
    std::size_t PaperCount() const { return papers_; }

private:
    std::size_t papers_ = 0;
};

}  // namespace NoticeBoard

// The lobby's prompts that only show and close (the store-review prompt after a stage that asks
// for it): the close button, the back key and the confirm button close it.
class LobbyPromptPopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LobbyPromptPopup>(*this); }
    Engine::ObjectRef CloseButton, ConfirmButton;
    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
};
// The store-review prompt: its confirm button is the review button, which opens the game's store
// page (the address the texts give, http or https only) in the browser and leaves the prompt open.
class StoreReviewPopup final : public LobbyPromptPopup {
public:
    static constexpr const char* kStorePageTextID = "URL_STORE_REVIEW";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StoreReviewPopup>(*this); }
    void Start() override;
    void OnClickGoToReview();
};

class MainLobby : public UI::MainTab, public IMainLobbyUI, public UI::ILobbyTab {
public:
    static constexpr const char* CHATTING_UNLOCK_ID = "chatting_open";

    MainLobby() = default;
    MainLobby(const MainLobby& o);
    MainLobby& operator=(const MainLobby&) = delete;
    ~MainLobby() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MainLobby>(*this); }

    // Authored.
    Engine::ObjectRef fieldTitleInfoRef, progressMapManagerRef, enterButtonRef, chattingConsoleRef, openChattingConsoleButtonRef,
        noticeBoardRef;

    UIFieldTitleInfo* m_kFieldTitleInfo = nullptr;
    ProgressMapManager* m_kProgressMapManager = nullptr;
    EnterButton* enterButton = nullptr;
    Engine::SceneObject* chattingConsole = nullptr;
    Engine::SceneObject* openChattingConsoleButton = nullptr;

    void Awake() override;
    void Start() override;
    void EnableTab(bool enabled) override;
    void Initialize() override;
    bool IsProgressMapPlayingAnimation() const override;

    void OnClickEnterButton();
    void OnClickOpenChattingConsoleBtn();
    ProgressMapManager* GetProgressMapManager() const override { return m_kProgressMapManager; }
    Engine::SceneObject* GetChestBox() const override;
    // The zone the running enter flow tries (0 while none runs).
    std::int32_t ZoneToTry() const { return zoneToTry_; }
    // The enter animation being played, if any.
    Engine::SceneObject* PlayingEnterAnimation() const { return enterAnimation_; }

    // Shown again after its start: the idle battle's view comes back; hidden: it goes.
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyEnterButtonTouch();
    void FinishEnterAnimation();
    static void ActivateTouchBlockCover(bool value);
    bool _started = false;
    bool initialized_ = false;
    std::int32_t zoneToTry_ = 0;
    Engine::SceneObject* enterAnimation_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace MainLobby

}  // namespace UI
