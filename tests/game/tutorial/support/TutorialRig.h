#pragma once
// The tutorial over fakes: a World facade on the scripted server (game data rows inline), an
// interface root of plain objects, a toolkit that records logs, popups and loading windows, a
// story player and a tab bar to set, and chapter templates kept in memory.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/meta/TimeService.h"
#include "game/tutorial/EventBus.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/framework/HubPorts.h"
#include "game/world/support/WorldRig.h"
#include "platform/engine/Clock.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/SceneObject.h"

namespace TutorialTest {

struct FakeStories : ZR::IStoryPlayer {
    bool busy = false;
    std::vector<std::vector<std::string>> played;
    std::function<void(bool)> pending;
    bool IsBusy() const override { return busy; }
    void LoadAndPlayStories(const std::vector<std::string>& ids, std::function<void(bool)> cb) override {
        played.push_back(ids);
        pending = std::move(cb);
    }
};

struct FakeTabs : UI::IMainTabBar {
    UI::MainTabIndex selected = UI::MainTabIndex::MAIN;
    UI::MainTabIndex GetSelectedIndex() const override { return selected; }
    void SelectTab(UI::MainTabIndex i) override { selected = i; }
    void AddTabSelectedListener(UI::MainTabIndex, std::function<void()>) override {}
};

struct FakeTime : Meta::ITimeService {
    float rate = 1;
    void SetTimeRate(float v) override { rate = v; }
    float GetTimeRateForTest() const override { return 1; }
    void SetTimeRateForTest(float) override {}
    float GetTimeRate() const override { return rate; }
    float GetDeltaTime() const override { return 0.02f * rate; }
};

class FakeToolkit final : public ZR::Tutorial::ITutorialToolkit {
public:
    explicit FakeToolkit(World::WorldFacade& world) : world_(world) {}
    Engine::SceneObject* GetTutorialHostLoadingWindow() override { return loadingWindow; }
    Engine::SceneObject* GetUIRoot() override { return root ? root : &uiRoot; }
    World::WorldFacade* GetWorldContext() override { return &world_; }
    ::Contexts* GetContexts() override { return contexts; }
    Meta::ITimeService* GetTimeService() override { return &time; }
    ZR::IStoryPlayer* GetStoryPlayer() override { return &stories; }
    ZR::Tutorial::IEventBus& GetEventBus() override { return bus; }
    ::UIBattle* GetBattleSceneUI() override { return nullptr; }
    UI::IMainTabBar* GetMainTabToggleBar() override { return &tabs; }
    float GetUnscaledDeltaTime() override { return unscaledDt; }
    bool PrimaryPointerWentDown() override { return events.PrimaryPointerWentDown(); }
    void SendTutorialLog(const std::string& id, std::int32_t index) override { logs.push_back(id + ":" + std::to_string(index)); }
    bool IsProgressMapGoingToNextZone() override { return mapMoving; }
    bool NotInterruptedByUI() override { return !interrupted; }
    bool NotPendingNetwork() override { return !pending; }
    bool IsFieldBattleScreenVisible() override { return fieldBattleVisible; }
    bool IsZoneEnterPopupVisible() override { return zoneEnterVisible; }
    bool IsMainBattleInCombat() override { return mainInCombat; }
    bool MainBattleBenchHoldsUnit() override { return benchHoldsUnit; }
    std::string GetCurrentBattleName() override { return currentBattle; }
    bool ProjectBattleUnit(const std::string& battle, std::int32_t eid, Engine::Vector3& at, Engine::Vector2& screen) override {
        const auto it = unitScreenPoints.find(eid);
        if (battle != "MainBattle" || it == unitScreenPoints.end()) return false;
        at = it->second;
        screen = {1280, 720};
        return true;
    }
    void OpenLoadingWindow(const std::string& id) override { loading.push_back("open " + id); }
    void CloseLoadingWindow(const std::string& id) override { loading.push_back("close " + id); }
    void OpenErrorPopup(const std::string& message) override { popups.push_back(message); }
    void OpenRewardPopup(const std::vector<ZR::Res::AddValuResult>& added, std::function<void()> closed) override {
        rewardPopups.push_back(added.size());
        closeRewardPopup = std::move(closed);
    }
    void LoadTutorialPackage(std::function<void(bool)> done) override {
        ++loads;
        if (deferLoads)
            pendingLoads.push_back(std::move(done));
        else
            done(true);
    }
    Engine::SceneObject* CreateChapterInstance(const std::string& path, Engine::SceneObject& parent) override {
        const auto it = templates.find(path);
        if (it == templates.end()) return nullptr;
        Engine::SceneObject& made = Engine::Instantiate(*it->second, parent, false);
        made.SetName(it->second->name());  // as the asset service names its instances
        return &made;
    }
    void UnloadTutorialPackage() override { ++unloads; }

    Engine::SceneObject uiRoot{"UIRoot"};
    Engine::SceneObject* root = nullptr;  // an interface root of a test's own in place of uiRoot
    Engine::SceneObject* loadingWindow = nullptr;
    ::Contexts* contexts = nullptr;
    ZR::Tutorial::EventBus bus;
    // The interface's input: tests press through it (PressAnywhere) as the client does.
    Engine::EventSystem events;
    // One input frame in which the first mouse button goes down and comes up at a point of the
    // screen; the next frame carries no press.
    void PressAnywhere(float x = 10, float y = 10) {
        Engine::InputState input;
        input.mousePosition = {x, y, 0};
        input.mouseButtonDown = true;
        events.Process(input);
    }
    void InputFrame() { events.Process(Engine::InputState{}); }
    FakeStories stories;
    FakeTabs tabs;
    FakeTime time;
    float unscaledDt = 1.0f / 30;
    bool mapMoving = false, interrupted = false, pending = false, fieldBattleVisible = false;
    bool zoneEnterVisible = false, mainInCombat = false, benchHoldsUnit = false;
    bool deferLoads = false;
    std::string currentBattle;
    std::map<std::int32_t, Engine::Vector3> unitScreenPoints;  // battle entity id -> screen pixels
    std::vector<std::function<void(bool)>> pendingLoads;
    int loads = 0, unloads = 0;
    std::vector<std::string> logs, popups, loading;
    std::vector<std::size_t> rewardPopups;  // the number of rewards each popup showed
    std::function<void()> closeRewardPopup;
    std::map<std::string, std::unique_ptr<Engine::SceneObject>> templates;

private:
    World::WorldFacade& world_;
};

// A child object of `parent` named `name`.
inline Engine::SceneObject& Child(Engine::SceneObject& parent, const std::string& name) {
    return parent.AddChild(std::make_unique<Engine::SceneObject>(name));
}

inline Engine::ObjectRef Ref(const std::string& path) { return Engine::ObjectRef{path, true}; }

}  // namespace TutorialTest
