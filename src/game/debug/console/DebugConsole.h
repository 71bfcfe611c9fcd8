#pragma once
// The debug console's host: the component that, when first started, registers the console's
// commands with the in-game log console (one a row of its command table, in the table's order)
// and carries the methods behind them. Commands reach the account through the World facade,
// the interface through its hub, and the engine, the audio and the stored settings through the
// console's environment, which the client binds in test builds. Every command returns at once;
// server replies arrive later on the main thread and answer in the console's log.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/world/WorldServer.h"
#include "platform/engine/SceneObject.h"

class Contexts;
namespace World {
class WorldFacade;
}
namespace Engine {
class SettingsStore;
}
namespace GameData::JsonObject {
class IGameData;
}

namespace Debug::Console {

class LogConsole;

// What the console reaches of the client. An empty hook: the command that needs it answers that
// it cannot run here.
struct ConsoleEnv {
    // The context root; set in test builds only (outside them the commands reach nothing).
    Contexts* contexts = nullptr;
    std::function<World::WorldFacade*()> world;
    std::function<const GameData::JsonObject::IGameData*()> gameData;
    Engine::SettingsStore* settings = nullptr;
    // The engine's log (the console's own log gets the same line).
    std::function<void(const std::string&)> engineLog;

    // Hides the console window (the log console's own object).
    std::function<void()> hideConsole;
    // The test game-speed rate (the entry object's GameSpeedRate).
    std::function<void(float)> setGameSpeedRate;
    // The engine's fixed step in seconds.
    std::function<void(float)> setFixedDeltaTime;
    // Music and sound effects on or off: the players follow and the choice is stored.
    std::function<void(bool)> setBgmOn, setSfxOn;
    // The roots of every scene (the object search of "findtype").
    std::function<std::vector<Engine::SceneObject*>()> sceneRoots;
    // The live-operations document hash in force now (mail calls carry it).
    std::function<std::string()> goHashForNow;
    // Plays one story to its end (auto-finish on, not from the main battle).
    std::function<void(const std::string&)> playStory;
    // Sends a session call of the game server (beside the queue of sequenced calls); false when
    // it was not sent. Bound in test builds only.
    std::function<bool(const std::string& cmd, const ZR::Proto::Json& prm, World::IWorldServer::L2CBFunc good,
                       World::IWorldServer::L2CBFail fail)>
        callSession;
    // Stops every server client of the client (an account snapshot was loaded on the server).
    std::function<void()> stopBackends;
    // Opens a message with one OK button in the system popup layer; the button runs `onOK`.
    std::function<void(const std::string& title, const std::string& message, std::function<void()> onOK)> popup;
};

void BindConsoleEnv(ConsoleEnv env);
void UnbindConsoleEnv();
const ConsoleEnv& Env();

// The stored test setting the asset download reads.
inline constexpr const char* kLoadAllAssetsKey = "test_load_all_assets_in_ab";

// A component class that nothing carries: "findtype" counts it (always 0).
class NeverExistClass : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NeverExistClass>(*this); }
};

class DebugConsole : public Engine::Behaviour {
public:
    // The log console the commands register with and answer in; none: the process-wide one.
    LogConsole* console = nullptr;

    DebugConsole() = default;
    DebugConsole(const DebugConsole& other) : Behaviour(other), console(other.console) {}
    // The commands go with the host whose methods they run.
    ~DebugConsole() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DebugConsole>(*this); }
    void Start() override;

    // Registers the commands once (later calls do nothing).
    void RegisterCommands(LogConsole& target);
    bool registered() const { return registered_; }

    // ---- engine, view and audio switches ----
    void HideMe();
    void SetGameSpeed(std::string strTxt);
    void UnloadUnusedAssets();
    void SetLoadAllAssetsInAB(bool loadAll);
    void FindObjectsOfType();
    void OpenGuidePopup(std::string guideID);
    void SwitchBattleCamera();
    void SwitchUIRoot();
    void SwitchUIRootTop();
    void SwitchUIRootBottom();
    void SwitchBattleSystem();
    void SwitchOtherSystems();
    void SetBgm(std::string onOff);
    void SetSfx(std::string onOff);
    void SwitchProfiler();
    void RebootGame();
    void SetFixedFrame(std::string strTxt);
    void SetTargetFrame(std::string strTxt);
    void SwitchBattleEffect();
    void SetPreloadSlime(std::int32_t count);
    void SetSlimeCool(float cool);
    void DumpObjCacheData();
    void PlayStory(std::string storyID);
    void ShowActiveSkillText(std::string activeSkillID);

    // ---- account ----
    void AddValu(std::string valuTxt);
    void AddValuWithPopup(std::string valuTxt);
    void AddValuRepeated(std::string valuTxt, std::int32_t repeat);
    void AddValuRepeatedWithPopup(std::string valuTxt, std::int32_t repeat);
    void AddAllUnits(bool grownUp, bool missingOnly);
    void SpendValu(std::string valuTxt);
    void GetWorldStateI(std::string wsKey);
    void SetNickname(std::string nickname);
    void ShowHeroLevel();
    void SetHeroLevel(std::int32_t level);
    void DisassembleNewestUnits(std::int32_t count);
    void DoNothingWithText(std::string text);
    void DoNothing();
    void GetUserConfigGameDay();
    void GetUserConfigBool(std::string key);
    void GetUserConfigInt(std::string key);
    void SetUserConfigBool(std::string key, bool value, std::int32_t forGameDay);
    void SetUserConfigInt(std::string key, std::int32_t value, std::int32_t forGameDay);
    void UnsetNewUnits();
    void UnsetNewRelics();

    // ---- listings ----
    void ListInventory(std::string category);
    void RemoveUnitEntity(std::int32_t eid);
    void ShowUnit(std::string unitGuid);
    void ListUnits();
    void ListGears();
    void ShowGear(std::string gearGuid);

    // ---- village ----
    void ShowVillageOpens();
    void OpenVillageBuilding(std::string buildingID);

    // ---- inventory ----
    void SellItem(std::string itemID, std::int32_t count);
    void SellAllItems();

    // ---- gear ----
    void PutOnGear(std::string unitGuid, std::string cgID);
    void PutOnGearAuto(std::string unitGuid);
    void TakeOffGear(std::string unitGuid, std::string part);
    void TakeOffGearAll(std::string unitGuid);
    void SwitchGear(std::string unitGuid1, std::string unitGuid2, std::string strGearPart);

    // ---- mail ----
    void ListDropBox();
    void ReadMailTo1(std::string msgGUID);
    void ReceiveMailTo1(std::string msgGUID);
    void DeleteMailTo1(std::string msgGUID);
    void ReadMailNoti(std::string msgGUID);
    void ReceiveMailNoti(std::string msgGUID);
    void DeleteMailNoti(std::string msgGUID);
    void DeleteAllMail();
    void SendRandomMails(std::int32_t count);

    // ---- snapshots ----
    void SaveSnapshot(std::string ssname);
    void ListSnapshots();
    void LoadSnapshot(std::string ssname);
    void DeleteSnapshot(std::string ssname);
    void SaveUnitSnap(std::string ssname, std::string unitGuid);
    void ListUnitSnaps();
    void LoadUnitSnap(std::string ssname);
    void DeleteUnitSnap(std::string ssname);

    // ---- idle rewards ----
    void PrintIdleStack();
    void UpdateIdleStack();
    void TakeIdleStack();

    // ---- main battle ----
    void WinMainBattle();
    void LoseMainBattle();
    void NextStage(std::int32_t stage);
    void SwitchUserAI();

    // ---- field, battles, shop and arena ----
    void StartFieldBattle();
    void FinishFieldBattle(bool win);
    void JoinUnit(std::string unitID, std::int32_t slotIdx);
    void StartTestBattle();
    void ListShopTab(std::string shopTab);
    void QueryRank(std::string tableID);
    void QueryArenaInfo();
    void FindArenaMatch();

    // ---- progress ----
    void ShowBadge(std::string targetID);
    void ListAchievements();
    void FinishAchievement(std::string groupID);
    void FinishAllAchievements();
    void ListQuests();
    void FinishQuest(std::string openID);
    void FinishQuestsInTab(std::string tab);
    void TakeConnTimeEventReward(std::string eventID, std::int32_t minute);
    void ListStoryBooks();
    void TurnOffBadge(std::string targetID);
    void FinishDailyEvent();
    void TakeDailyEventReward();
    void TakeLoginEventReward(std::string eventID, std::int32_t day);
    void TakeColBookUnitReward(std::string unitID);
    void UnlockStoryBook(std::string storyBookID);
    void FinishStoryBookChapter(std::string storyBookID);

    // Writes one line to the console's log. The commands answer every call in the log, also a
    // call that sends and changes nothing (an unmet precondition, a read-only reply): an addition
    // for the developer at the console, who otherwise could not tell a refused command from a
    // slow one. Nothing else shows or is sent for such a call.
    void Answer(const std::string& line);
    // Writes lines to the console's log from a server reply: it holds the log console, which
    // outlives the host's object (the loading screen's test controls may remove that first).
    std::function<void(const std::string&)> Say();

private:
    World::WorldFacade* World(const char* command);
    void AddValuable(const std::string& valuTxt, std::int32_t repeat, bool showPopup);
    void ReadMail(const std::string& msgType, const std::string& msgGUID);
    void ReceiveMail(const std::string& msgType, const std::string& msgGUID);
    void DeleteMail(const std::string& msgType, const std::string& msgGUID);
    void EngineLog(const std::string& line);
    LogConsole& Target();

    template <class... A>
    void Add(LogConsole& target, const char* word, const char* description, const char* method,
             std::vector<std::string> argNames, void (DebugConsole::*fn)(A...));

    bool registered_ = false;
};

// "on", "true" and "1" mean on; every other text (capitals too) means off.
bool IsOnText(const std::string& onOff);

// A snapshot's creation time (epoch seconds) in local time, as "yyMMdd HH:mm:ss".
std::string SnapshotTimeText(double epochSeconds);

// The process-wide log console of the client.
LogConsole& TheConsole();

}  // namespace Debug::Console
