#pragma once
// The village hub on the village tab ("MainTabs/VillageTab"): a vertical scroll with the seven
// building buttons, each in one of three states (open, ready to open, locked) that follow the
// World, and the roaming worker figures. A tap on an open building opens its screen (five menus
// pushed on the menu stack, the library and the alchemist house shown in place under the hub),
// a tap on a building that may be opened sends the open command, a tap on a locked one shows what
// opens it. The hub also takes the village tab's back key. It is a plain component beside the
// tab's own UI.MainTab, whose switching on it follows (the scroll goes back to its top).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "contexts/WorldComponents.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/VillagePorts.h"
#include "game/world/WorldEnums.h"
#include "platform/engine/ObjectRef.h"

namespace UI::Village {

using GameEnums::VillageBuildings;

// What a building of the hub is: its button below the hub, its screen and how the screen opens.
struct BuildingRow {
    VillageBuildings building;
    const char* buttonPath;  // "<Part>/Building", found below the hub by the part's name
    const char* screenTemplate;
    bool inPlace;            // shown under the hub rather than pushed as a menu
    const char* insertSfx;   // empty: the insert sound stops instead
    const char* visitCategory;  // empty: no visit event
    const char* visitType;
};
// The seven buildings in enumeration order.
const std::array<BuildingRow, 7>& BuildingRows();

class VillageUI final : public Engine::Behaviour,
                        public UI::IVillageTab,
                        public IWorldHeroGrowthAnyUILevelListener,
                        public IWorldMainDungeonAnyZoneListener {
public:
    static constexpr const char* kTemplate = "MainTabs/VillageTab";
    static constexpr const char* BACK_SFX_ID = "UI_BACK";

    VillageUI() = default;
    VillageUI(const VillageUI& o);
    ~VillageUI() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<VillageUI>(*this); }

    // Authored: the scroll's viewport and content, the buildings' animators.
    Engine::ObjectRef Viewport, Content;
    Engine::ObjectRef marketAnimator, villageLibraryAnimator, templeAnimator, stationAnimator, galleryAnimator,
        embassyAnimator, guildAnimator;

    void Awake() override;
    void Start() override;

    // The tap of a building's button.
    void HandleVillageButton(VillageBuildings building);
    void ShowMarket(bool show);
    void ShowVillageLibrary(bool show);
    void ShowTemple(bool show) override;
    void ShowTrainStation(bool show);
    void ShowMuseum(bool show);
    void ShowEmbassy(bool show);
    void ShowGuild(bool show);
    // Shows or hides the village scroll; showing also puts gold and diamonds on the currency
    // board, stops the insert sound and plays the village music.
    void ShowVillageScroll(bool show);
    // Plays BACK_SFX_ID when a building is shown in place (the village toggle switched on).
    void PlayBackSFXFromVillageButtonClicked();
    void PlayBackSound() override { PlayBackSFXFromVillageButtonClicked(); }
    // Scrolls back to the top (the tab is shown).
    void OnEnableCanvasEvent();
    // The triggers of all buildings from the World: "open", else "ready", else "lock".
    void RefreshAllBuildingAnimations();

    // IVillageTab
    bool OnVillageBackKey() override;
    void HideAllBuildingUIs() override;
    bool IsBuildingOpen() const override { return _curBuilding != VillageBuildings::NULL_VAL; }

    void OnWorldHeroGrowthAnyUILevel(WorldEntity* entity, int32_t level) override;
    void OnWorldMainDungeonAnyZone(WorldEntity* entity, int32_t zone) override;

    VillageBuildings CurrentBuilding() const { return _curBuilding; }
    Engine::SceneObject* VillageScroll() const { return _goVillageScroll; }
    // The button object of a building (none when the template lacks it).
    Engine::SceneObject* BuildingButton(VillageBuildings building) const;
    // The trigger set last on a building's animator ("open", "ready", "lock" or "unlock").
    const std::string& LastTrigger(VillageBuildings building) const;

private:
    void RefreshBuildingAnimation(VillageBuildings building);
    void SetBuildingTrigger(VillageBuildings building, const std::string& trigger);
    void OpenBuildingScreen(VillageBuildings building);
    // bgm: a Sound::EDefaultBGMType, NONE for no change; openSfx: empty for none.
    void OpenBuildingMenu(const BuildingRow& row, std::int32_t bgm, const char* openSfx);
    void ShowInPlace(const BuildingRow& row, bool show);
    Engine::SceneObject* AnimatorObject(VillageBuildings building) const;
    void Listen(bool on);

    VillageBuildings _curBuilding = VillageBuildings::NULL_VAL;
    Engine::SceneObject* _goVillageScroll = nullptr;
    std::array<Engine::SceneObject*, 7> _dicBuildingAnimators{};
    std::array<std::string, 7> lastTriggers_{};
    std::array<Engine::SceneObject*, 7> inPlaceObjects_{};
    std::array<UI::IVillageInPlaceBuilding*, 7> inPlace_{};
    bool listening_ = false;
    bool started_ = false;
    Engine::ServiceSet* villageSet_ = nullptr;  // where this tab is named as the hub's village tab
};

}  // namespace UI::Village
