#pragma once
// The main layer's tab screens (village, unit management, main lobby, world map) and the panel
// that builds them once and switches exactly one on as the tab bar's selection events arrive.
#include <memory>

#include "game/ui/framework/HubPorts.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace UI {

class IVillageTab;

// The base of every tab screen: shown by enabling the canvas of its object.
class MainTab : public Engine::Behaviour {
public:
    MainTab() = default;
    MainTab(const MainTab& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MainTab>(*this); }

    Engine::UIEvent<> EnableCanvasEvent;

    // Takes the canvas of the tab's object.
    void Awake() override;
    // Enables or disables the canvas; enabling raises EnableCanvasEvent.
    virtual void EnableTab(bool enabled);
    // Called once by the panel right after the tab's object was made.
    virtual void Initialize() {}

protected:
    Engine::Canvas* _canvas = nullptr;
};

// What the panel asks of the unit management tab when it is selected.
class IManageTab {
public:
    virtual ~IManageTab() = default;
    virtual void UpdateSlotCountText() = 0;
};

// What the panel asks of the world map tab when it is selected.
class IWorldMapTab {
public:
    virtual ~IWorldMapTab() = default;
    virtual void ZoneResetting() = 0;
    // Hides the dungeon entry tooltip.
    virtual void HideDungeonTooltip() = 0;
    virtual void ResettingLandMark() = 0;
    virtual void ResettingFieldAreaFriend() = 0;
};

class MainTabPanel : public Engine::Behaviour, public IMainTabPanel {
public:
    MainTabPanel() = default;
    MainTabPanel(const MainTabPanel& o) : Engine::Behaviour(o), IMainTabPanel() {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MainTabPanel>(*this); }

    UI::MainTab* VillageTab() const { return village_; }
    UI::MainTab* ManageTab() const { return manage_; }
    UI::MainTab* MainTab() const { return main_; }
    UI::MainTab* ExpeditionTab() const { return expedition_; }

    // Creates the four tab screens under the panel, in order, initialising each once it exists:
    // "MainTabs/VillageTab", "Boutique/BoutiqueInven" and "MainLobby/MainLobby" of the "ui"
    // bundle, "NewWorldMap" of the "worldmap" bundle. A template that does not load leaves its
    // tab empty (a warning), and the handlers skip it.
    void Init() override;

    void OnVillageToggleSelectedEvent() override;
    void OnManageToggleSelectedEvent() override;
    void OnMainToggleSelectedEvent() override;
    void OnWorldToggleSelectedEvent() override;
    void OnLeagueToggleSelectedEvent() override;
    Engine::SceneObject* MainTabObject() const override;

private:
    void Show(const UI::MainTab* on);
    IVillageTab* Village() const;
    UI::MainTab* Make(const char* bundle, const char* subPath);
    UI::MainTab* village_ = nullptr;
    UI::MainTab* manage_ = nullptr;
    UI::MainTab* main_ = nullptr;
    UI::MainTab* expedition_ = nullptr;
};

}  // namespace UI
