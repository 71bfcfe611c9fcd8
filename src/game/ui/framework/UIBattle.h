#pragma once
// The interface hub of the battle scene: the one screen component that owns the scene's
// interface. It builds it from the template "SceneUI/BattleSceneUI" of the "ui" package, keeps
// its named parts, owns the menu stack (children of "MenuWinBase", last = top) and the modal
// stack (children of "ModalWinBase"), the two loading windows held by opener ids, the toast
// line and the message popups, forwards tooltip requests, answers whether anything covers the
// interface, and logs out or reboots. A screen reaches the hub it was made under as
// UIBattle::Of(*this).
//
// Stacks: a screen closes itself with MenuUI::CloseMenu / ModalUI::CloseModal; the hub, the
// only IUIEventHandler listener on the event bus, pops the top. After every push of a template
// and every pop: only the top modal is active, ModalBG is on while a modal is open; menus are
// active from the top down to and including the first full-screen one; "MenuWinBG" lies
// directly below a top menu that does not use the full screen; the main base is off while an
// active menu uses the full screen. Pops set a flag that the hub consumes once per frame
// (LateUpdate) with the stack-changed broadcasts to the currency board and the world map.
//
// Start-up runs in Start (the first frame of the hub's object), after SetEnv.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/base/text/Format.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/HubPorts.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

class Contexts;
namespace Meta {
class IEngineAssetService;
class ITimeService;
class PrefabAsset;
}  // namespace Meta
namespace World {
class WorldFacade;
}
namespace Engine {
class FrameLoop;
class ServiceSet;
}
namespace Views::Camera {
class UIScreenSpace;
}
namespace ZR::Types::Valu {
class ValuObj;
}
namespace ZR::Res {
struct AddValuResult;
}
namespace GameData::JsonObject {
class IGameData;
class Unit;
}

namespace UI {
class IGlobalTouch;
class MenuUI;
class ModalUI;
class MsgPopup;
class ToastMessage;
}  // namespace UI

namespace UI {

class UIBattle : public Engine::Behaviour, public UI::IUIEventHandler {
public:
    using FormatArgs = std::vector<ZR::Text::FormatArg>;

    struct Env {
        // Required: the hub's templates come from its "ui" package.
        Meta::IEngineAssetService* assets = nullptr;
        // Optional: the World loading-window and battle-lost listeners, the entry-battle
        // status and the VIP level (none: those steps are skipped).
        Contexts* contexts = nullptr;
        // Optional: the unlock records of the require-unlock toast.
        World::WorldFacade* world = nullptr;
        // Optional: the item records of the not-enough toast.
        const GameData::JsonObject::IGameData* gameData = nullptr;
        // Optional: the time rate logout and reboot set back to 1.
        Meta::ITimeService* time = nullptr;
        // Optional: the loop whose frames step the logout and reboot routines.
        Engine::FrameLoop* loop = nullptr;
        bool isTestBuild = false;
        // The local configuration's test mode "skillTester": "MainBase/SkillTester" is shown.
        bool skillTesterMode = false;
        // Whether the game-server client has a sequenced call waiting (none: never).
        std::function<bool()> isPendingNetwork;
        // Logout and reboot: the backends' stop, the request test and the scene change
        // ("LoadingScene" or "Launch2Scene"). Missing ones are skipped.
        std::function<void()> stopBackends;
        std::function<bool()> isSendingRequest;
        std::function<void(const std::string& sceneName)> startSceneChange;
    };

    UIBattle();
    UIBattle(const UIBattle& other);
    ~UIBattle() override;
    std::unique_ptr<Engine::Component> Clone() const override;

    // The hub an object or a component was made under (its service set names it); none
    // outside every hub.
    static UIBattle* Of(const Engine::SceneObject& object);
    static UIBattle* Of(const Engine::Component& component);
    static UIBattle* Of(const Engine::SceneObject* object) { return object ? Of(*object) : nullptr; }
    static UIBattle* Of(const Engine::ServiceSet* services);

    void SetEnv(Env env);
    const Env& env() const { return env_; }
    // Start-up: builds the interface and takes its parts (a missing named part fails with
    // ZRException naming it), listens on the bus and to the World and battle managers.
    void Start() override;
    // Consumes the stack-changed flag.
    void LateUpdate() override;

    // ---- menu and modal stacks ----
    Engine::SceneObject& PushMenu(const Meta::PrefabAsset& prefab);
    // The template of the "ui" package; none when the package has no such template or it does
    // not load, and then the log names it and the player sees the message popup
    // (kTemplateLoadFailedText). The same holds for PushModal.
    Engine::SceneObject* PushMenu(const std::string& uiSubPath);
    // Puts a kept object (popped with dontDestroyGameObject) on top again.
    Engine::SceneObject& PushMenu(Engine::SceneObject& go);
    void PopMenu(bool dontDestroyGameObject);
    Engine::SceneObject& PushModal(const Meta::PrefabAsset& prefab, bool forceDestroyPrevModals = false,
                                   const std::string& modalOpenSfxClipID = {});
    Engine::SceneObject* PushModal(const std::string& uiSubPath, bool forceDestroyPrevModals = false,
                                   const std::string& modalOpenSfxClipID = {});
    void PopModal();
    void ForceCloseAllModals();
    void ForceCloseAllMenu();
    void ForceCloseAllMenusAndModals();
    Engine::SceneObject* GetMenuWinBase() const { return _menuWinBase; }
    Engine::SceneObject* GetModalWinBase() const { return _modalWinBase; }
    Engine::SceneObject* GetModalBackground() const { return _modalBG; }
    Engine::SceneObject* GetMenuBackground() const { return _menuWinBG; }
    Engine::SceneObject* GetMainBase() const { return _mainBase; }
    // The menus and modals bottom to top (entries without a MenuUI / ModalUI included).
    std::vector<Engine::SceneObject*> MenuStack() const;
    std::vector<Engine::SceneObject*> ModalStack() const;
    UI::MenuUI* TopMenu() const;
    UI::ModalUI* TopModal() const;

    // The first entry, menus bottom to top then modals bottom to top, that is active in the
    // hierarchy and carries a T.
    template <class T>
    T* IsWindowOfTypeObject() const {
        for (Engine::SceneObject* e : MenuStack())
            if (e->activeInHierarchy())
                if (T* t = e->GetComponent<T>()) return t;
        for (Engine::SceneObject* e : ModalStack())
            if (e->activeInHierarchy())
                if (T* t = e->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    bool IsWindowOfTypeVisible() const {
        return IsWindowOfTypeObject<T>() != nullptr;
    }

    // ---- covering tests ----
    bool IsAnyMenuUIOpen() const;
    bool IsAnyModalUIOpen() const;
    bool IsAnyMenuModalWindowOpened() const;
    bool IsAnyLoadingWindowOpened() const;
    bool IsLoadingWindowOpened(const std::string& openerID) const;
    bool IsAnyBaseCoveringUIOpen() const;
    bool NotInterruptedByUI() const;
    bool IsPossibleAccountLevelUp() const { return NotInterruptedByUI(); }
    bool NotPendingNetwork() const;
    UI::MainTabIndex GetMainTabIndexSeleced() const;
    UI::IMainTabBar* GetMainTabToggleBar() const { return _mainTabToggleBar; }
    UI::IMainTabPanel* GetMainTabPanel() const { return mainTabPanel_; }
    // The kinds the currency board shows now (none without a board).
    std::vector<UI::EValuBoardCurrencyType> GetShowingValuTypes() const;
    UI::IValuBoard* GetValuBoardManager() const { return _valuBoardManager; }
    UI::MainLobby::ProgressMapManager* GetProgressMapManager() const { return _progressMapManager; }
    UI::IIdleRewardFlyIn* GetIdleRewardFlyIn() const { return idleRewardFlyIn_; }

    // ---- loading windows ----
    // "_NOT_DEFINED_" fails with ZRException "calling from deprecated implementation?".
    void OpenLoadingWindow(const std::string& openerID, bool fullcover);
    void CloseLoadingWindow(const std::string& openerID);
    // The World's events: an id already open is not opened twice.
    void OnWorldEventAnyOpenLoadingWindow(const std::string& openerID, bool fullCover);
    void OnWorldEventAnyCloseLoadingWindow(const std::string& openerID);
    const std::vector<std::string>& LoadingWinHeavyCallers() const { return _loadingWinHeavyCallers; }
    const std::vector<std::string>& LoadingWinLightCallers() const { return _loadingWinLightCallers; }
    Engine::SceneObject* LoadingWindowHeavy() const { return _loadingWindowHeavy; }
    Engine::SceneObject* LoadingWindowLight() const { return _loadingWindowLight; }

    // ---- toasts ----
    void OpenToastMessage(const std::string& textOrTextID, std::span<const ZR::Text::FormatArg> values = {});
    void PlayToastMessageSFX(const std::string& strTextOrTextID);
    void OpenValuNotEnoughToastMessage(const std::vector<ZR::Types::Valu::ValuObj>& valuObjs);
    void OpenValuNotEnoughToastMessage(const std::string& msg, const std::vector<ZR::Types::Valu::ValuObj>& valuObjs);
    void OpenRequireUnlockToastMessage(const std::string& unlockID, std::int32_t skipCount = 0);
    void OpenToastForSlotFullMailSent(const std::vector<ZR::Res::AddValuResult>& avrs);
    // The battle managers' battle-lost event: a time-over defeat (1) toasts "BTL_TIME_OVER_MSG"
    // on the main tab when nothing covers the interface.
    void OnBtlMgrProxyAnyBattleDefeated(const std::string& battleName, std::int32_t defeatType);
    UI::ToastMessage* GetToastMessage() const { return _toastMessage; }

    // ---- message popups (button flags: UI::MsgPopup::ButtonFlag) ----
    static constexpr const char* kMsgPopupTemplate = "Common/Popup";
    // The message of the popup shown when a screen's template does not load.
    static constexpr const char* kTemplateLoadFailedText = "UI_TEMPLATE_LOAD_FAILED";
    Engine::SceneObject* OpenMsgPopup(const std::string& title, const std::string& message, std::int32_t buttonFlag,
                                      std::function<void()> listener, const std::string& openSfxClipID,
                                      std::span<const ZR::Text::FormatArg> values);
    Engine::SceneObject* OpenMsgPopup(const std::string& title, const std::string& message, std::int32_t buttonFlag,
                                      std::function<void()> listener, const std::string& openSfxClipID);
    Engine::SceneObject* OpenMsgPopup(const std::string& message, std::int32_t buttonFlag, std::function<void()> listener,
                                      const std::string& openSfxClipID);
    void OpenGuidePopup(const std::string& guideID, std::function<void()> callback);
    Engine::SceneObject* OpenContTestUI(const std::string& menuID);

    // ---- reward displays (forwarded to the displays the interface assembly sets) ----
    void SetRewardDisplays(UI::IRewardDisplays* displays) { rewardDisplays_ = displays; }
    UI::IRewardDisplays* GetRewardDisplays() const { return rewardDisplays_; }
    // The popup, or none (no displays set, an area pass among the results, nothing to show).
    UI::ModalUI* OpenCommonValuPopupUI(const std::vector<ZR::Res::AddValuResult>& addValuResults, const std::string& desc,
                                       const std::string& openerTag);
    UI::ModalUI* OpenCommonValuPopupUI(const std::string& title, const std::vector<ZR::Res::AddValuResult>& addValuResults,
                                       const std::string& desc, const std::string& openerTag);
    UI::ModalUI* OpenTutorialRewardPopupUI(const std::vector<ZR::Res::AddValuResult>& addValuResults, const std::string& desc,
                                           const std::string& openerTag);
    // Tells the open reward popups on the event bus that a tutorial finished them.
    void ProcessCommonValuPopupFinishByTutorial();

    // ---- screens ----
    // Plays "UI_CHARACTER_POPUP" and pushes the kept "UnitDetailInfo" object.
    Engine::SceneObject* OpenUnitDetailInfo();
    void ShowIdleBattleUI();
    void HideIdleBattleUI();
    void SetSideMenuCanvas(Engine::Canvas* canvas) { _sideMenuCanvas = canvas; }

    // ---- tooltips (forwarded to the tooltip manager on "TooltipPanel") ----
    UI::ITooltipManager* GetTooltipManager() const { return _tooltipManager; }
    void OpenTextTooltip(Engine::Vector2 position, const std::string& strTitleTextID, const std::string& strDescTextID);
    // A unit's text tooltip: "family - skin" over the unit's description; a monster's: its skin
    // name over its description.
    void OpenTextTooltipByUnit(Engine::Vector2 position, const GameData::JsonObject::Unit& dUnit);
    void OpenTextTooltipByMonster(Engine::Vector2 position, const GameData::JsonObject::Unit& dUnitMon);
    void OpenPassiveTooltip(std::int32_t unitEid, const std::string& passiveSkillID, Engine::Vector2 pivot, Engine::Vector3 position);
    void OpenRoleTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position);
    void OpenRegionTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position);
    void OpenSkillTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position);
    void OpenZoneRewardTooltip(Engine::Vector2 position, std::int32_t eZoneOrder);
    void OpenQuestRewardTooltip(Engine::Vector2 position, const std::string& strPointRewardID);
    void CloseTooltip();

    // ---- logout and reboot ----
    void LogoutGame();
    void RebootGame();

    // ---- test builds ----
    bool TestBattleStatBtnOn() const { return _testBattleStatBtnOn; }
    void SetTestBattleStatBtnOn(bool value);

    // ---- parts ----
    Views::Camera::UIScreenSpace* ScreenSpace = nullptr;
    Views::Camera::UIScreenSpace* IdleBattleScreenSpace = nullptr;
    Engine::SceneObject* GetBottomMenu() const { return _bottomMenu; }
    Engine::SceneObject* GetUnitDetailInfoObject() const { return _unitDetailInfo; }
    // The touch effect of the interface: the first active one below the hub at start-up.
    UI::IGlobalTouch* GetGlobalTouch() const { return _globalTouch; }
    // Raised when the last modal leaves the modal stack.
    Engine::UIEvent<> ModalWinBaseClearedEvent;
    // Raised when the main base is switched back on.
    Engine::UIEvent<> MainBaseCanvasEnabledEvent;

    // IUIEventHandler
    void ModalUIClosed() override;
    void MenuUIClosed(bool dontDestroyGameObject) override;
    void ModalBGClicked() override;
    void MenuBGClicked() override;
    void CloseAllMenuUI() override;
    void CloseAllModalUI() override;

private:
    struct Listeners;
    void TemplateDidNotLoad(const char* kind, const std::string& uiSubPath);
    Engine::SceneObject& Required(const char* name) const;
    void SetMainBaseOn(bool on);
    bool IsMainBaseOn() const;
    void WalkCovered(const std::vector<Engine::SceneObject*>& entries);
    // Takes an entry off its stack; its object is destroyed at the end of the frame.
    void Bury(Engine::SceneObject& entry);
    void PlaceMenuBackgroundBelowTop();
    void HideMenuBackground();
    void ConsumeStackChanged();
    void StartLogoutRoutine(const char* sceneName);

    Env env_;
    bool started_ = false;
    Engine::SceneObject* _bottomMenu = nullptr;
    UI::IMainTabBar* _mainTabToggleBar = nullptr;
    UI::IMainTabPanel* mainTabPanel_ = nullptr;
    UI::IValuBoard* _valuBoardManager = nullptr;
    UI::MainLobby::ProgressMapManager* _progressMapManager = nullptr;
    UI::IIdleRewardFlyIn* idleRewardFlyIn_ = nullptr;
    UI::IRewardDisplays* rewardDisplays_ = nullptr;
    Engine::SceneObject* _mainBase = nullptr;
    Engine::Canvas* _mainBaseCanvas = nullptr;
    Engine::SceneObject* _boardBase = nullptr;  // "GameObject", the currency board's holder
    Engine::SceneObject* _menuWinBase = nullptr;
    Engine::SceneObject* _menuWinBG = nullptr;
    Engine::SceneObject* _modalWinBase = nullptr;
    Engine::SceneObject* _modalBG = nullptr;
    // Holds the menu background and the kept menus while they are out of the menu base.
    Engine::SceneObject* parking_ = nullptr;
    Engine::Canvas* _sideMenuCanvas = nullptr;
    Engine::SceneObject* _loadingWindowHeavy = nullptr;
    Engine::SceneObject* _loadingWindowLight = nullptr;
    std::vector<std::string> _loadingWinHeavyCallers, _loadingWinLightCallers;
    UI::ToastMessage* _toastMessage = nullptr;
    UI::ITooltipManager* _tooltipManager = nullptr;
    Engine::SceneObject* _unitDetailInfo = nullptr;
    UI::IGlobalTouch* _globalTouch = nullptr;
    bool _testBattleStatBtnOn = false;
    bool _isStackChanged = false;
    std::unique_ptr<Listeners> listeners_;
    std::vector<std::unique_ptr<Engine::SceneObject>> graveyard_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI
