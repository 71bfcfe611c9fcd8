#pragma once
// The bottom menus of the battle scene's interface.
//
// MainTabToggleBar: the five tabs at the bottom (village, hero management, main, world,
// league). It raises one selection event per tab for the hub's main tab panel, plays the tab's
// insert sound and music, records the tab chosen last, clears the heroes' new marks when the
// player leaves the management tab, and answers the back key when nothing else takes it (on
// the main tab: the quit confirmation; elsewhere: back to the main tab).
//
// BottomMenu: the older six-tab menu (not loaded by the hub; a back-key control and a receiver
// of the bus's bottom-menu events like the five-tab bar); its static TAB_NOW_INDEX is the
// shared record of the main tab selected last. BottomMenuToggle decorates one tab toggle of it:
// a content that lifts while on, and a dimmed icon while the tab's content is locked.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ContentUnlock.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Tweener.h"

namespace UI {

class MainTab;

// Bus events that switch the bottom menu's tab.
class IBottomMenuEventHandler {
public:
    virtual ~IBottomMenuEventHandler() = default;
    virtual void ToggleBottomMenuTab(std::int32_t index) = 0;
    virtual void ToggleBottomMenuVillageForceGoToTemple() = 0;
};

class MainTabToggleBar : public Engine::Behaviour,
                         public UI::IMainTabBar,
                         public IBtlMgrAnyBackgroundIDListener,
                         public UI::IBottomMenuEventHandler {
public:
    using ToggleState = UI::BaseAnimationToggleComponents::ToggleState;
    static constexpr const char* kIdleBattle = "IdleBattle";

    MainTabToggleBar() = default;
    MainTabToggleBar(const MainTabToggleBar& o);
    // The bar of "Common/BottomMenu_02" of the "ui" bundle, instantiated under `parent` (the
    // hub's "SafeAreaPanel2") and named "BottomMenu_02", so the tutorials' paths
    // ".../SafeAreaPanel2/BottomMenu_02/Village/Btn/TogglePanel/Toggle" reach its toggles. None
    // when the template does not load or holds no bar.
    static MainTabToggleBar* Create(Engine::SceneObject& parent);
    ~MainTabToggleBar() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MainTabToggleBar>(*this); }

    // The five tab toggles in MainTabIndex order (objects holding a BaseToggle).
    std::vector<Engine::ObjectRef> Toggles;
    Engine::UIEvent<> VillageToggleSelectedEvent, ManageToggleSelectedEvent, MainToggleSelectedEvent, WorldToggleSelectedEvent,
        LeagueToggleSelectedEvent;

    MainTabIndex SelectedToggleIndex() const { return selectedToggleIndex_; }
    // The hub's view of the bar.
    MainTabIndex GetSelectedIndex() const override { return selectedToggleIndex_; }
    // Sets the tab's toggle to Selected as a tap would (without forcing).
    void SelectTab(MainTabIndex index) override { Select(index); }
    void AddTabSelectedListener(MainTabIndex index, std::function<void()> handler) override;
    UI::ButtonComponents::BaseToggle* Toggle(std::int32_t index) const;
    bool IsMainToggleSelected() const { return selectedToggleIndex_ == MainTabIndex::MAIN; }
    // The back key, when no loading window, story, blocker, tooltip, modal or menu takes it.
    void OnAndroidBackButton() override;
    void OnBtlMgrAnyBackgroundID(BattleManagerEntity* entity, const std::string& value) override;

    // An index outside 0 to 4 is ignored (TAB_NOW_INDEX keeps its value).
    void ToggleBottomMenuTab(std::int32_t index) override;
    // The hero grade popup sends it after closing every menu and modal: the bar takes the
    // player to the village tab and opens its hall there, as the six-tab menu does.
    void ToggleBottomMenuVillageForceGoToTemple() override;
    void OnClickLockedLeagueButton();
    void OnClickLockedExpeditionButton();

    void OnVillageToggleStateChanged(ToggleState state) { OnTab(MainTabIndex::VILLAGE, state); }
    void OnManageToggleStateChanged(ToggleState state) { OnTab(MainTabIndex::MANAGE, state); }
    void OnMainToggleStateChanged(ToggleState state) { OnTab(MainTabIndex::MAIN, state); }
    void OnWorldToggleStateChanged(ToggleState state) { OnTab(MainTabIndex::WORLD, state); }
    void OnLeagueToggleStateChanged(ToggleState state) { OnTab(MainTabIndex::LEAGUE, state); }

    // Binds the toggles' state events to the handlers.
    void Awake() override;
    // Follows the idle battle's background and selects the main tab.
    void Start() override;
    // Listens on the event bus while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTab(MainTabIndex tab, ToggleState state);
    void Select(MainTabIndex tab);
    void UnsetNewMarks();
    MainTabIndex selectedToggleIndex_ = MainTabIndex::MANAGE;
    std::int32_t mainTabSelections_ = 0;  // selections of the main tab since it was last left
    bool listeningBus_ = false;
    bool listeningBackground_ = false;
};

// What the six-tab menu asks of its tab screens. The hub makes the five-tab bar, not this menu,
// and no tab screen implements it yet: a menu made without such screens leaves out the steps
// that would ask them.
class IBottomMenuScreen {
public:
    virtual ~IBottomMenuScreen() = default;
    virtual void OnAndroidBackButton() {}
    virtual bool IsBuildingOpen() const { return false; }
    virtual void HideAllBuildingPanels() {}
    virtual void ShowTemple(bool) {}
    // The village's entry-battle button.
    Engine::UIEvent<> ShowEntryBattleButtonPressed;
};

class BottomMenu : public Engine::Behaviour,
                   public UI::IAndroidBackButtonControl,
                   public IBtlMgrAnyBackgroundIDListener,
                   public UI::IBottomMenuEventHandler {
public:
    // The main tab selected last (written by the five-tab bar too).
    static inline std::int32_t TAB_NOW_INDEX = 2;
    static constexpr std::int32_t kTabCount = 6;

    BottomMenu() = default;
    BottomMenu(const BottomMenu& o);
    ~BottomMenu() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BottomMenu>(*this); }

    // Six engine toggles: village, units, field, market, room, arena.
    std::vector<Engine::ObjectRef> Toggles;
    void SetMainTab(UI::MainTab* tab, std::int32_t index);
    std::int32_t CurrentTabID() const { return _currentTabID; }
    // From the event bus, which it listens on from its start while enabled. An index outside
    // the six tabs is ignored.
    void ToggleBottomMenuTab(std::int32_t index) override;
    void ToggleBottomMenuVillageForceGoToTemple() override;
    void OnAndroidBackButton() override;
    void OnClickArenaToggle();
    void OnBtlMgrAnyBackgroundID(BattleManagerEntity* entity, const std::string& value) override;

    void Awake() override;
    void Start() override;

private:
    void OnToggle(std::int32_t index, bool on);
    void ShowTab(std::int32_t tab);
    Engine::Toggle* ToggleAt(std::int32_t index) const;
    std::array<UI::MainTab*, kTabCount> _mainTabs{};
    std::int32_t _currentTabID = 1;
    bool listeningBackground_ = false;
    bool listeningBus_ = false;
};

// The decoration of one tab toggle of a bottom menu.
class BottomMenuToggle : public Engine::Behaviour,
                         public Engine::IPointerDownHandler,
                         public IWorldHeroGrowthAnyUILevelListener,
                         public IWorldMainDungeonAnyZoneListener {
public:
    BottomMenuToggle() = default;
    BottomMenuToggle(const BottomMenuToggle& o);
    ~BottomMenuToggle() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BottomMenuToggle>(*this); }

    float ContentDisplacementValue = -16;
    float ContentMoveAnimationTime = 0.3f;
    float AlphaTransitionTime = 0.3f;
    UnlockContentsType UnlockContentType = UnlockContentsType::NONE;

    void Start() override;
    void UpdateLockDisplay();
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnWorldHeroGrowthAnyUILevel(WorldEntity* entity, int32_t value) override;
    void OnWorldMainDungeonAnyZone(WorldEntity* entity, int32_t zone) override;

private:
    void OnValueChanged(bool on);
    Engine::Toggle* _toggle = nullptr;
    Engine::SceneObject* _content = nullptr;
    Engine::SceneObject* _dimmedIcon = nullptr;
    Engine::Vector3 _contentPosition;
    std::shared_ptr<Engine::Tweener> tween_;
    bool listening_ = false;
};

}  // namespace UI
