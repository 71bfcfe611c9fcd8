#pragma once
// The small interfaces through which the interface hub and the back key reach widgets that
// live in other folders: the bottom tab bar and the tab panel, the tooltip manager, the story
// player, the back-key blockers (guide and tutorial hosts), and the currency board's events.
// The widgets derive from these; the hub finds them on its template by dynamic type.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI {

// The tabs of the bottom tab bar, by index.
enum class MainTabIndex : std::int32_t { VILLAGE = 0, MANAGE = 1, MAIN = 2, WORLD = 3, LEAGUE = 4 };

// The bottom tab bar ("Common/BottomMenu_02"). The hub takes the first one on its instance.
class IMainTabBar {
public:
    virtual ~IMainTabBar() = default;
    virtual MainTabIndex GetSelectedIndex() const = 0;
    // Selects a tab as a click on it would (its selection handlers run).
    virtual void SelectTab(MainTabIndex index) = 0;
    // Adds a handler run whenever the tab becomes selected.
    virtual void AddTabSelectedListener(MainTabIndex index, std::function<void()> handler) = 0;
    // The back key reaching the tab bar: on the main tab the quit confirmation
    // ("CONFIRM_APPLICATION_QUIT", Yes and No, "UI_MESSAGE_POPUP"; Yes quits), on any other tab
    // the main tab is selected. A tab bar may replace it.
    virtual void OnAndroidBackButton();
};

// The tab panel ("Tabs" of the hub's template): builds the tab screens and switches them.
class IMainTabPanel {
public:
    virtual ~IMainTabPanel() = default;
    virtual void Init() = 0;
    virtual void OnVillageToggleSelectedEvent() = 0;
    virtual void OnManageToggleSelectedEvent() = 0;
    virtual void OnMainToggleSelectedEvent() = 0;
    virtual void OnWorldToggleSelectedEvent() = 0;
    virtual void OnLeagueToggleSelectedEvent() = 0;
    // The main tab's screen object (the main lobby); none before Init or when it did not load.
    virtual Engine::SceneObject* MainTabObject() const { return nullptr; }
};

namespace MainLobby {
class ProgressMapManager;
}

// The main lobby as the hub sees it: the chest box the idle rewards fly from and its progress
// map manager.
class ILobbyTab {
public:
    virtual ~ILobbyTab() = default;
    virtual Engine::SceneObject* GetChestBox() const = 0;
    virtual MainLobby::ProgressMapManager* GetProgressMapManager() const = 0;
};

namespace Tooltip {
class ITooltipData;
}

// The tooltip manager on "TooltipPanel". Positions are screen positions (pixels, bottom-left
// origin), pivots fractions of the tooltip's rect.
class ITooltipManager {
public:
    virtual ~ITooltipManager() = default;
    virtual void Initialize() {}
    virtual bool IsTooltipOpened() const = 0;
    virtual void CloseCurrentOpenedTooltip() = 0;
    virtual void ShowTextTooltip(Engine::Vector2 position, const std::string& title, const std::string& desc) = 0;
    virtual void OpenPassiveSkillTooltip(std::int32_t unitEid, const std::string& passiveSkillID, Engine::Vector2 pivot,
                                         Engine::Vector3 position) {}
    virtual void OpenRoleTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position) {}
    virtual void OpenRegionTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position) {}
    virtual void OpenSkillTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position) {}
    virtual void ShowZoneRewardTooltip(Engine::Vector2 position, std::int32_t zoneFlagOrder) {}
    virtual void ShowMissionQuestRewardTooltip(Engine::Vector2 position, const std::string& pointRewardID) {}
    // The account data the reward boxes read (not owned; none: the zone box opens nothing and the
    // quest box shows no rewards). The interface assembly hands it when the hub has started.
    virtual void SetData(const Tooltip::ITooltipData* data) {}
    virtual const Tooltip::ITooltipData* Data() const { return nullptr; }
};

// The scene's story player (UI::Story::StoryPlayer): whether it is playing a story (the back key
// and the covering tests wait), and the requests screens send it. A request while it is busy
// is answered at once with false.
class IStoryPlayer {
public:
    virtual ~IStoryPlayer() = default;
    virtual bool IsBusy() const = 0;
    // Plays the stories in order; cbFinished(lastStorySkipped) once at the end (a skip ends the
    // list).
    virtual void LoadAndPlayStories(const std::vector<std::string>&, std::function<void(bool)> cbFinished) {
        if (cbFinished) cbFinished(false);
    }
    // Plays one story; cbFinished(skipped) is optional.
    virtual void LoadAndPlayStory(const std::string&, bool /*autoFinish*/, bool /*fromMainBattle*/,
                                  std::function<void(bool)> cbFinished) {
        if (cbFinished) cbFinished(false);
    }
    virtual bool IsPlayingStoryAutoFinish() const { return false; }
    virtual bool IsPlayingStoryTutoBattle() const { return false; }
};

// A back-key blocker (the guide host while a guide plays, the tutorial host while a tutorial
// player runs); registered with UI::UIManager::AddBackButtonBlockableObject.
class IBackButtonBlockableObject {
public:
    virtual ~IBackButtonBlockableObject() = default;
    virtual bool IsBlockingBackButton() const = 0;
};

// What a currency board can show: a currency (1 to 4) or the count of the item whose id is the
// member's name (5 to 16). The same numbers as the World facade's kinds.
enum class EValuBoardCurrencyType : std::int32_t {
    NONE = 0, GOLD = 1, DIAMOND = 2, CRYSTAL = 3, ESSENCE = 4,
    herocoin = 5, regioncoin = 6, dungeoncoin = 7, leaguecoin = 8, GACHA_PASS_NORMAL = 9, GACHA_PASS_REGION = 10,
    GACHA_PASS_FREE = 11, TICKET_CLASH = 12, TICKET_ECLIPSE = 13, WORLD_ECHO = 14, GACHA_PASS_PICKUP = 15,
    UNIT_RESET_TICKET = 16,
};

// The currency board's events on the event bus: the hub switches its touches with the stacks.
class IValuBoardEventHandler {
public:
    virtual ~IValuBoardEventHandler() = default;
    virtual void DisableTouch() = 0;
    virtual void EnableTouch() = 0;
    virtual void SetMailboxBadgeUpdateDisabled(bool disabled) = 0;
    virtual void ShowValu(const std::vector<EValuBoardCurrencyType>& listValuTypes) = 0;
    virtual void EnableTouchInModal() = 0;
    virtual void DisableTouchInModal() = 0;
};

// The currency board on "ValuBoard" as the hub sees it: the kinds it shows now (a screen that
// changes them reads them first, to show them again when it closes) and the icon slots the
// idle-reward fly-ins land on.
class IValuBoard {
public:
    virtual ~IValuBoard() = default;
    virtual std::vector<EValuBoardCurrencyType> GetShowingValuTypes() const = 0;
    virtual Engine::SceneObject* AccountIconSlotObject() const = 0;
    virtual Engine::SceneObject* GoldIconSlotObject() const = 0;
    virtual Engine::SceneObject* DiamondIconSlotObject() const = 0;
};

}  // namespace UI

namespace ZR::Res {
struct AddValuResult;
struct AddValuResultByGacha;
}

namespace UI {

class ModalUI;

// The hub's reward displays (the common reward popup and its tutorial form), which the reward
// folder provides and the client's interface assembly hands to the hub. Each answers the popup,
// or none when nothing opened (an area pass among the results shows a toast instead; nothing
// left to show).
class IRewardDisplays {
public:
    virtual ~IRewardDisplays() = default;
    virtual ModalUI* OpenCommonValuPopupUI(const std::vector<ZR::Res::AddValuResult>& addValuResults, const std::string& desc,
                                           const std::string& openerTag) = 0;
    virtual ModalUI* OpenCommonValuPopupUI(const std::string& title, const std::vector<ZR::Res::AddValuResult>& addValuResults,
                                           const std::string& desc, const std::string& openerTag) = 0;
    virtual ModalUI* OpenTutorialRewardPopupUI(const std::vector<ZR::Res::AddValuResult>& addValuResults,
                                               const std::string& desc, const std::string& openerTag) = 0;
    // Replaces a container's children with one card per pulled valuable (a unit card for a new
    // hero); a port without cards says so in the log.
    virtual void AddValuCardToTransformFromGacha(Engine::SceneObject& contentTransform,
                                                 const std::vector<ZR::Res::AddValuResult>& addValuResults);
    virtual void AddValuCardToTransformFromGacha(Engine::SceneObject& contentTransform,
                                                 const std::vector<ZR::Res::AddValuResultByGacha>& addValuResults);
};

// The places the idle-reward fly-ins land on.
enum class TargetLoc : std::int32_t { HeroIcon = 0, ValuGold = 1, Inventory = 2, ValuDiamond = 3 };

// Raised on the event bus when an idle-reward ship lands on its target (the currency board and
// the side menu's inventory button play their arrival effects).
class ITakeIdleRewardUIEffectHandler {
public:
    virtual ~ITakeIdleRewardUIEffectHandler() = default;
    virtual void TriggerIdleRewardEarnEffect(TargetLoc target) = 0;
};

// The idle-reward fly-in layer of the hub: the hub gives it the five places its flights start
// from and land on.
class IIdleRewardFlyIn {
public:
    virtual ~IIdleRewardFlyIn() = default;
    virtual void SetLocationObjs(Engine::SceneObject* heroIconLoc, Engine::SceneObject* valuGoldLoc,
                                 Engine::SceneObject* valuDiamondLoc, Engine::SceneObject* invenLoc,
                                 Engine::SceneObject* chestBoxLoc) = 0;
};

}  // namespace UI
