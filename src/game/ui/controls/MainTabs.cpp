/*
 * Builds the tab screens from templates once and then switches between them by their canvases, so
 * a hidden tab keeps its object. Init fills the tab pointers through Make, and each selection
 * handler passes its tab to Show and adds the work that tab needs. Until Init has run the pointers
 * are null and the handlers show nothing.
 */
#include "game/ui/controls/MainTabs.h"

#include <string>

#include "game/base/Log.h"
#include "game/meta/AssetService.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/VillagePorts.h"

namespace UI {

void MainTab::Awake() { _canvas = gameObject()->GetComponent<Engine::Canvas>(); }

void MainTab::EnableTab(bool enabled) {
    if (_canvas != nullptr) _canvas->enabled = enabled;
    // Raised on each enabling call, even when the tab was already on or its object has no canvas.
    if (enabled) EnableCanvasEvent.Invoke();
}

MainTab* MainTabPanel::Make(const char* bundle, const char* subPath) {
    Meta::IEngineAssetService* assets = FrameEnv::Of(*this).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefab(bundle, subPath) : std::nullopt;
    if (!prefab) {
        ZR::Log::Warning(std::string("MainTabPanel: no template ") + bundle + "/" + subPath);
        return nullptr;
    }
    Engine::SceneObject& made = prefab->CreateInst(*gameObject(), false);
    UI::MainTab* tab = made.GetComponent<UI::MainTab>();
    if (tab != nullptr) tab->Initialize();
    return tab;
}

void MainTabPanel::Init() {
    village_ = Make("ui", "MainTabs/VillageTab");
    manage_ = Make("ui", "Boutique/BoutiqueInven");
    main_ = Make("ui", "MainLobby/MainLobby");
    expedition_ = Make("worldmap", "NewWorldMap");
    ZR::Log::Debug("MainTabPanel: tabs made at " + std::to_string(FrameEnv::Of(*this).RealtimeSinceStartup()) + " s");
}

void MainTabPanel::Show(const UI::MainTab* on) {
    // Null tabs are skipped before the comparison, so passing null turns every existing tab off.
    for (UI::MainTab* tab : {village_, manage_, main_, expedition_})
        if (tab != nullptr) tab->EnableTab(tab == on);
}

// The village screen is a component of its own beside the village tab's UI.MainTab.
IVillageTab* MainTabPanel::Village() const {
    return village_ != nullptr && village_->gameObject() != nullptr
               ? village_->gameObject()->GetComponent<IVillageTab>()
               : nullptr;
}

// Showing the village or the main tab hides the buildings the village shows in place (coming back
// to the village from one plays the back sound).
void MainTabPanel::OnVillageToggleSelectedEvent() {
    if (auto* village = Village()) {
        // Ask before hiding: HideAllBuildingUIs closes the buildings, and the answer decides
        // whether the back sound plays.
        if (village->IsBuildingOpen()) village->PlayBackSound();
        village->HideAllBuildingUIs();
    }
    Show(village_);
}

void MainTabPanel::OnManageToggleSelectedEvent() {
    Show(manage_);
    // The pointer has the base tab type; a screen that does not implement IManageTab is still
    // shown, just without the slot count update.
    if (auto* manage = dynamic_cast<IManageTab*>(manage_)) manage->UpdateSlotCountText();
}

void MainTabPanel::OnMainToggleSelectedEvent() {
    if (auto* village = Village()) village->HideAllBuildingUIs();
    Show(main_);
}

void MainTabPanel::OnWorldToggleSelectedEvent() {
    Show(expedition_);
    if (auto* map = dynamic_cast<IWorldMapTab*>(expedition_)) {
        map->ZoneResetting();
        map->HideDungeonTooltip();
        map->ResettingLandMark();
        map->ResettingFieldAreaFriend();
    }
}

// None of the panel's tabs belongs to this selection, so all of them are switched off.
void MainTabPanel::OnLeagueToggleSelectedEvent() { Show(nullptr); }

Engine::SceneObject* MainTabPanel::MainTabObject() const { return main_ ? main_->gameObject() : nullptr; }

}  // namespace UI
