/*
 * Carries a mission code from a shortcut over the event bus to a handler, which looks up the
 * navigator for that code and runs it. The navigators act through the callbacks of SideMenuEnv,
 * found from the handler's own object, and skip a callback that is not set. The handler hears
 * events only between being enabled and disabled, and its table is filled in Awake.
 */
#include "game/ui/sidemenu/Navigators.h"

#include "game/base/Log.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/VillagePorts.h"
#include "game/ui/sidemenu/SideMenuEnv.h"

namespace UI::SideMenu {

namespace {

// Closes every popup, then every menu, then selects a tab of the bottom bar.
class TabNavigator final : public UINavigator {
public:
    explicit TabNavigator(int tab) : tab_(tab) {}
    void Execute(const Engine::SceneObject* at) override {
        const SideMenuEnv& env = SideMenuEnv::Of(at);
        if (env.closeAllScreens) env.closeAllScreens();
        if (env.selectMainTab) env.selectMainTab(tab_);
    }

private:
    int tab_;
};

// Closes every screen and opens the village's train station, initialized as the village
// initializes it (its buttons, boards and back button are bound there).
class StationNavigator final : public UINavigator {
public:
    void Execute(const Engine::SceneObject* at) override {
        const SideMenuEnv& env = SideMenuEnv::Of(at);
        // Screens close before the push, so if the station cannot be opened the earlier screens
        // are already gone.
        if (env.closeAllScreens) env.closeAllScreens();
        Engine::SceneObject* menu = env.pushMenu ? env.pushMenu("VillageStation/VillageStation") : nullptr;
        if (menu == nullptr) {
            ZR::Log::Warning("navigator: the village train station could not be opened");
            return;
        }
        for (const auto& c : menu->components())
            if (auto* building = dynamic_cast<UI::IVillageBuildingMenu*>(c.get())) {
                building->Initialize([](bool) {});
                // Only the first component that is a village building menu is initialized.
                break;
            }
    }
};

}  // namespace

void RaiseExecuteUINavigator(const std::string& missionCode) {
    if (UI::GameInst::EventManager)
        UI::GameInst::EventManager->TriggerEvent<IExecuteUINavigatorEvent>(
            [missionCode](IExecuteUINavigatorEvent& e) { e.OnExecuteUINavatorEvent(missionCode); });
}

ExecuteUINavigatorEventHandler::~ExecuteUINavigatorEventHandler() { Listen(false); }

void ExecuteUINavigatorEventHandler::Listen(bool on) {
    // Repeated calls with the same value do nothing, so the destructor can call this after
    // OnDisable. Without an event manager or object the flag stays unchanged, and a later call can
    // try again.
    if (on == listening_ || !UI::GameInst::EventManager || gameObject() == nullptr) return;
    if (on) {
        UI::GameInst::EventManager->StartListening<IExecuteUINavigatorEvent>(*gameObject());
    } else {
        UI::GameInst::EventManager->StopListening<IExecuteUINavigatorEvent>(*gameObject());
    }
    listening_ = on;
}

// The copy constructor takes over only the base, so a clone starts with an empty table and needs
// this to fill it.
void ExecuteUINavigatorEventHandler::Awake() {
    // The main lobby is tab 2 of the bottom bar, the unit management tab 1.
    uiNavigatorByMissionCode["field#area#clear"] = std::make_unique<TabNavigator>(2);
    uiNavigatorByMissionCode["play#unit#levelup"] = std::make_unique<TabNavigator>(1);
    uiNavigatorByMissionCode["grade#Epic#unitget"] = std::make_unique<StationNavigator>();
}

void ExecuteUINavigatorEventHandler::OnExecuteUINavatorEvent(const std::string& missionCode) {
    const auto it = uiNavigatorByMissionCode.find(missionCode);
    if (it == uiNavigatorByMissionCode.end()) {
        ZR::Log::Warning("Unable to find mission guide for " + missionCode);
        return;
    }
    it->second->Execute(gameObject());
}

}  // namespace UI::SideMenu
