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
};

namespace Tooltip {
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
};
}  // namespace Tooltip

}  // namespace UI

namespace ZR {

// The scene's story player (Views::StoryPlayer): whether it is playing a story (the back key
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

}  // namespace ZR

namespace UI {

// The currency types the currency board shows (defined with the board).
enum class EValuBoardCurrencyType : std::int32_t;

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

}  // namespace UI
