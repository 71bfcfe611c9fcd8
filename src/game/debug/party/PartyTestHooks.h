#pragma once
// The party panel's test hooks: on every battle screen of a test build the panel's bottom holds
//   VictoryTestToggle  shows or hides the three buttons below
//   TestDefeat         a fighting battle on screen is lost at once (all units eliminated)
//   TestVictory        a fighting battle on screen is won at once
//   TestDamageOnOff    the battle's damage numbers off and on again ("데미지연출 ON"/"OFF")
//   TestBattleLogBtn   the battle log popup ("Party/TestLogPopup") of the panel's battle
//   TestBattleStatBtn  five rows of live stats of the units of the first five field slots
//   TestTimeText       the local time of day, to hundredths of a second
// The log and stat buttons show while the hub's test battle switch is on and follow it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/debug/TestTools.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/party/Party.h"
#include "platform/engine/SceneObject.h"

class Contexts;
namespace UI {
class EventManager;
}

namespace Debug::PartyTest {

class TestBattleStatItem;

using Debug::LocalTime;
// "HH:mm:ss.ff"
std::string TestTimeText(const LocalTime& t);
// The local time of day now.
LocalTime LocalTimeNow();

struct PartyTestEnv {
    // Whether the client is a test build (none: it is not, and the hooks do nothing).
    std::function<bool()> isTestBuild;
    // The battle on screen (none or empty: no battle is, and defeat and victory do nothing).
    std::function<std::string()> battleOnScreen;
    // The panel's clock (none: the local time of day).
    std::function<LocalTime()> localTime;
};

inline constexpr const char* kDamageOnText = "데미지연출 ON";
inline constexpr const char* kDamageOffText = "데미지연출 OFF";
inline constexpr std::int32_t kStatRows = 5;

class PartyTestHooks : public Engine::Behaviour, public UI::ITestBattleUIEventHandler, public UI::Party::IPartyTestHooks {
public:
    PartyTestHooks(UI::Party::Party& panel, PartyTestEnv env);
    ~PartyTestHooks() override;
    std::unique_ptr<Engine::Component> Clone() const override;

    // The set-up before the panel's first frame: finds its buttons, texts and stat panel, makes
    // the five stat rows and wires the buttons.
    void Setup();

    void OnToggleTestBattleButton(bool toggleOn) override;
    void TestVictoryToggleBtnClicked();
    void TestDefeat();
    void TestVictory();
    void TestDamageOnOff();
    void TestBattleLogBtnClicked();
    void TestBattleStatBtnClicked();
    void ShowTestBattleStat(bool show);
    void SetupTestBattleStatUI() override;
    void OnBattleReady() override;
    void Update() override;

    bool victoryToggleOn() const { return victoryToggle_; }
    bool statShown() const { return statShown_; }
    const std::vector<TestBattleStatItem*>& statRows() const { return rows_; }

private:
    bool Active() const;
    // A named object under the panel (none when destroyed or missing).
    Engine::SceneObject* Part(const std::weak_ptr<Engine::SceneObject>& handle) const;
    void EndFight(bool victory);

    UI::Party::Party* panel_;
    PartyTestEnv env_;
    UI::EventManager* bus_ = nullptr;  // the bus the hooks listen on, once they do
    bool victoryToggle_ = false;
    bool statShown_ = false;
    std::weak_ptr<Engine::SceneObject> logBtn_, statBtn_, statPanel_, timeText_, victoryToggleBtn_, defeatBtn_, victoryBtn_,
        damageBtn_;
    std::vector<TestBattleStatItem*> rows_;
};

// Binds the panels' test hooks (every party panel made later gets them); an empty env unbinds.
void BindPartyTestHooks(PartyTestEnv env);
void UnbindPartyTestHooks();

}  // namespace Debug::PartyTest
