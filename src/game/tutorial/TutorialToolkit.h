#pragma once
// What tutorial players, chapters and sections reach of the rest of the client: the interface
// root below which they look controls up by path, the World facade, the time service, the story
// player, the hub's main tab bar, the tutorial asset package and the game log. The client's
// interface assembly fills one toolkit for the hub; tests fill one over their own objects. The
// getters answer what the client holds at the time of the call; nothing is cached.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/gamedata/Records.h"

namespace Engine {
class SceneObject;
struct Vector3;
struct Vector2;
}
namespace Meta {
class ITimeService;
}
namespace World {
class IWorldInstService;
class WorldFacade;
}  // namespace World
namespace Views::Field {
class BattleRoot;
}
namespace UI {
class IMainTabBar;
class IStoryPlayer;
class UIBattle;
}  // namespace UI
class BattleContext;
class BattleManagerContext;
class MetaContext;
namespace ZR::Res {
struct AddValuResult;
}

namespace ZR::Tutorial {

class IEventBus;

class ITutorialToolkit {
public:
    virtual ~ITutorialToolkit() = default;
    virtual Engine::SceneObject* GetTutorialHostLoadingWindow() = 0;
    // The hub's object; paths such as "BattleSceneUI/MenuWinBase/UnitDetailInfo" start below it.
    virtual Engine::SceneObject* GetUIRoot() = 0;
    // The contexts of the battle of a battle name ("MainBattle" and the others); none for a name
    // that is not a battle name, and where no battles are set up.
    virtual BattleManagerContext* GetBattleManagerContext(const std::string& battleName) = 0;
    virtual BattleContext* GetBattleContext(const std::string& battleName) = 0;
    // The battle scene's root (none without a battle scene).
    virtual Views::Field::BattleRoot* GetBattleRoot() = 0;
    virtual World::WorldFacade* GetWorldContext() = 0;
    virtual MetaContext* GetMetaContext() = 0;
    // The loaded game data (none before it loads).
    virtual const GameData::JsonObject::IGameData* GetGameDataService() = 0;
    virtual World::IWorldInstService* GetWorldInstService() = 0;
    // The game-data constant of a key as T (int32_t, int64_t, float, double, bool or
    // std::string); the type's default when the row is missing or no game data is loaded.
    template <class T>
    T GetConstant(std::string_view key) {
        const GameData::JsonObject::IGameData* data = GetGameDataService();
        return data ? GameData::JsonObject::GetConstant<T>(*data, key) : T{};
    }
    virtual Meta::ITimeService* GetTimeService() = 0;
    virtual UI::IStoryPlayer* GetStoryPlayer() = 0;
    virtual IEventBus& GetEventBus() = 0;
    virtual UI::UIBattle* GetBattleSceneUI() = 0;
    virtual UI::IMainTabBar* GetMainTabToggleBar() = 0;
    // The real (unscaled) time of the frame, in seconds: waits that run through a pause count it.
    virtual float GetUnscaledDeltaTime() = 0;
    // Whether the primary pointer (the first mouse button or the first touch) went down in the
    // last input frame, anywhere on the screen: steps that go on, or drop their highlight, at the
    // player's first touch read it once per frame.
    virtual bool PrimaryPointerWentDown() = 0;
    // One "common_tutorial" game-log record {tid, category 0, step}, every time.
    virtual void SendTutorialLog(const std::string& tutorialID, std::int32_t sectionIndex) = 0;

    // The hub's state that decides whether a chapter may start over the lobby.
    virtual bool IsProgressMapGoingToNextZone() = 0;  // the progress map moves on by itself
    virtual bool NotInterruptedByUI() = 0;             // no window, loading window or story
    virtual bool NotPendingNetwork() = 0;              // no sequenced call waits for its reply
    virtual bool IsFieldBattleScreenVisible() = 0;
    virtual bool IsZoneEnterPopupVisible() = 0;
    // The battle named "MainBattle": its manager's state entity is in combat; its logic service
    // finds the user team's bench and the bench lists a unit (a World id of 0 or more). False
    // while the battle, its service or the entity does not exist.
    virtual bool IsMainBattleInCombat() = 0;
    virtual bool MainBattleBenchHoldsUnit() = 0;
    // The battle the battle scene shows ("MainBattle", "IdleBattle"; empty without a scene).
    virtual std::string GetCurrentBattleName() = 0;
    // Where the view of a unit of the battle named `battleName` (its battle entity id) shows on
    // the screen through the battle scene's active battle-field camera: a point in pixels
    // (bottom-left origin) and the size of that screen. False while the unit has no view or no
    // camera shows the battle.
    virtual bool ProjectBattleUnit(const std::string& battleName, std::int32_t battleEid, Engine::Vector3& screenPoint,
                                   Engine::Vector2& screenSize) = 0;
    // The hub's light loading window under an opener id.
    virtual void OpenLoadingWindow(const std::string& openerID) = 0;
    virtual void CloseLoadingWindow(const std::string& openerID) = 0;
    // Opens the hub's message popup (empty title, one OK button, the popup's opening sound).
    virtual void OpenErrorPopup(const std::string& message) = 0;
    // Opens the common reward popup with what a reply added (no description, no opener tag);
    // `closed` runs when the player closes it (at once when no popup could open).
    virtual void OpenRewardPopup(const std::vector<ZR::Res::AddValuResult>& added, std::function<void()> closed) = 0;

    // The asset package "tutorial": a load completes in a later frame (loaded or not); a template
    // instance is made under `parent` (none when the package has no such template); an unload
    // drops every object loaded from it.
    virtual void LoadTutorialPackage(std::function<void(bool loaded)> done) = 0;
    virtual Engine::SceneObject* CreateChapterInstance(const std::string& templatePath, Engine::SceneObject& parent) = 0;
    virtual void UnloadTutorialPackage() = 0;
};

}  // namespace ZR::Tutorial
