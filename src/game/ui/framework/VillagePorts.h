#pragma once
// The village tab as the tab bar and the tab panel reach it, and what a building's screen offers
// the village hub that opens it. The hub ("MainTabs/VillageTab") opens a building menu by pushing
// its template; a menu that takes the hub's close callback implements IVillageBuildingMenu, and a
// building shown in place under the hub implements IVillageInPlaceBuilding.
#include <functional>

#include "platform/engine/Services.h"

namespace UI {

// The village hub on the village tab.
class IVillageTab {
public:
    virtual ~IVillageTab() = default;
    // The back key while the village tab is selected: true when the hub took it (a building shown
    // in place); false leaves it to the tab bar, which then selects the main tab.
    virtual bool OnVillageBackKey() = 0;
    // Hides the buildings shown in place and shows the village scroll again (the tab bar shows the
    // village or the main tab).
    virtual void HideAllBuildingUIs() = 0;
    // Whether a building's screen is shown in place.
    virtual bool IsBuildingOpen() const = 0;
    // The back sound of leaving a building shown in place (the village toggle switched on).
    virtual void PlayBackSound() = 0;
    // Opens the hall straight away.
    virtual void ShowTemple(bool show) = 0;

    // The village tab named in the hub an object or component was made under (none before the
    // village tab is made or after it is gone).
    template <class Where>
    static IVillageTab* Of(const Where& where) {
        return Engine::NamedOf<IVillageTab>(where);
    }
};

// A building menu that takes the hub's close callback (the market, the train station): the hub
// calls Initialize right after pushing it; the menu calls onClose(true) when it closes.
class IVillageBuildingMenu {
public:
    virtual ~IVillageBuildingMenu() = default;
    virtual void Initialize(std::function<void(bool)> onClose) = 0;
};

// A building shown in place under the hub (the library, the alchemist house), made once.
class IVillageInPlaceBuilding {
public:
    virtual ~IVillageInPlaceBuilding() = default;
    virtual void Show(bool show) = 0;
    // The back key while it is shown (a building may close an inner view first).
    virtual void OnAndroidBackButton() = 0;
    // What the building runs when the player leaves it (its back event or back button): the hub
    // hides it and shows the village again.
    virtual void SetBackHandler(std::function<void()> onBack) = 0;
};

}  // namespace UI
