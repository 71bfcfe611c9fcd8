/*
 * Runs the test battle from hand-over to exit. BeginTestBattle marks the World as being in the
 * test battle and asks the idle battle to tear down; a starter object waits for that, then pushes
 * the screen if asked and shows the new battle's view. The screen's buttons place units, start and
 * reset the fight and change the time rate, while Update steps the waits for a restart, for the
 * unattended unit test and for leaving. The screen closes either after the give-up delay or on the
 * server's finish reply, and closed_ lets only one of them do it.
 */
#include "game/debug/testbattle/TestBattleUI.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldMatcher.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/Log.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "game/debug/TestTools.h"
#include "game/debug/battle/FieldTools.h"
#include "game/debug/battlelog/TestBattleStatItem.h"
#include "game/debug/testbattle/TestBattlePickers.h"
#include "game/debug/testbattle/TestBattleSwitches.h"
#include "game/meta/TimeService.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/viewdata/FieldConfig.h"
#include "game/views/field/ViewEvents.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldServices.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/Random.h"
#include "platform/engine/UIControls.h"

namespace Debug::TestBattle {

using GameEnums::TeamType;
using UI::BattleScreens::ScreenEnv;
using Views::Field::IViewEventHandler;

namespace {

constexpr const char* kIdle = "IdleBattle";
constexpr const char* kFinishCmd = "field/finishBattle";
constexpr const char* kResultTemplate = "EntryBattle/EntryBattleResult";

template <class T>
void Broadcast(const std::function<void(T&)>& f) {
    if (UI::GameInst::EventManager != nullptr) UI::GameInst::EventManager->TriggerEvent<T>(f);
}

// The game's own button type is tried first and the engine's only when that is absent, so an
// object carrying both gets a single handler. A null object is skipped, which lets callers pass an
// unresolved reference straight in.
void OnClick(Engine::SceneObject* o, std::function<void()> handler) {
    if (o == nullptr) return;
    if (auto* b = o->GetComponent<UI::ButtonComponents::BaseButton>()) b->onClick.AddListener(std::move(handler));
    else if (auto* e = o->GetComponent<Engine::Button>()) e->onClick.AddListener(std::move(handler));
}

Meta::ITimeService* Time(const Engine::SceneObject* at) { return ScreenEnv::Of(at).time; }

// Without a time service the rate reads as 1, so the pause label shows a running fight, while
// SetTimeRate does nothing.
float TimeRate(const Engine::SceneObject* at) {
    Meta::ITimeService* t = Time(at);
    return t != nullptr ? t->GetTimeRate() : 1.0f;
}

void SetTimeRate(const Engine::SceneObject* at, float rate) {
    if (Meta::ITimeService* t = Time(at)) t->SetTimeRate(rate);
}

// Every World entity whose passive-effect instance belongs to the test battle is destroyed.
void CleanupTestBattlePassiveEffectEs(const Engine::SceneObject* at) {
    const ScreenEnv& env = ScreenEnv::Of(at);
    if (env.contexts == nullptr) return;
    // The loop only sets the destroyed flag on the matching entities; it does not remove them
    // itself.
    for (WorldEntity* e : env.contexts->world().GetGroup(WorldMatcher::WorldPassiveEffectInst()).GetEntities())
        if (e->worldPassiveEffectInst().ParentType == GameEnums::PassiveEffectParentType::TEST_BATTLE)
            e->isWorldDestroyed(true);
}

// Both ways of closing the screen end here. The idle view is asked for first, and only then is the
// test battle's pool cleared.
void ShowIdleBattleAgain() {
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.ShowBattleView(kIdle, true); });
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.ClearPool(kBattleName); });
}

// Waits for the idle battle's teardown and hands over to the test battle.
class TestBattleStarter final : public IBtlMgrEventAnyIdleBattleTeardownedListener,
                                public std::enable_shared_from_this<TestBattleStarter> {
public:
    // This slot is what keeps a waiting starter alive: the listener entity is given a raw `this`,
    // and the local pointer in BeginTestBattle ends with that call.
    static std::shared_ptr<TestBattleStarter>& Pending() {
        static std::shared_ptr<TestBattleStarter> pending;
        return pending;
    }
    // Detaching on destruction keeps the entity from calling a listener that no longer exists.
    ~TestBattleStarter() override { StopListening(); }
    void Listen(BattleManagerEntity& listener, bool pushScreen, Engine::ServiceSet* services) {
        listener.AddBtlMgrEventAnyIdleBattleTeardownedListener(this);
        listeningOn_ = &listener;
        pushScreen_ = pushScreen;
        services_ = services;
    }
    // Clearing listeningOn_ makes a repeated call do nothing. That case is normal: the teardown
    // handler calls this, and the destructor then calls it again.
    void StopListening() {
        if (listeningOn_ != nullptr && listeningOn_->hasBtlMgrEventAnyIdleBattleTeardownedListener())
            listeningOn_->RemoveBtlMgrEventAnyIdleBattleTeardownedListener(this);
        listeningOn_ = nullptr;
    }
    void OnBtlMgrEventAnyIdleBattleTeardowned(BattleManagerEntity* entity) override {
        // The slot emptied below may be the last other owner, yet pushScreen_ and services_ are
        // still read after it; this local pointer keeps the object alive until the handler
        // returns.
        auto self = shared_from_this();
        if (entity != nullptr) entity->isBtlMgrEventIdleBattleTeardowned(false);
        StopListening();
        // Only its own slot is emptied, so a newer starter that has taken the slot goes on
        // waiting.
        if (Pending() == self) Pending().reset();
        if (UI::UIBattle* hub = UI::UIBattle::Of(services_)) hub->CloseLoadingWindow(kStartLoading);
        const ScreenEnv& env = ScreenEnv::Of(services_);
        if (env.contexts != nullptr) {
            WorldContext& world = env.contexts->world();
            world.CreateEntity()->AddWorldBattleStatusChangedEvent(kBattleName, true);
            world.ReplaceWorldUIStatUpdatePartyInfo(kPartyID, true);
        }
        // The screen first: a full-screen menu hides the idle battle's camera, which the test
        // battle's view then shows again.
        if (pushScreen_)
            if (UI::UIBattle* hub = UI::UIBattle::Of(services_)) hub->PushMenu(kScreenTemplate);
        Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.ShowBattleView(kBattleName, true); });
    }

private:
    BattleManagerEntity* listeningOn_ = nullptr;
    bool pushScreen_ = true;
    Engine::ServiceSet* services_ = nullptr;
};

// Already true once BeginTestBattle has written the status, which is before the idle battle is
// gone. SetUp depends on that: when the starter pushes the screen, the status is found and no
// second hand-over begins.
bool IsRunningEntryBattle(WorldContext& world) {
    return world.hasWorldEntryBattleStatus() && world.worldEntryBattleStatus().BattleName == kBattleName;
}

}  // namespace

// Collects what the test battle helper needs from the running client. Without contexts the result
// is empty, so world, inst and battle have to be tested before direct use. The callbacks keep raw
// helper and services pointers, so the result must not outlive either.
HelperEnv ClientHelperEnv(Engine::ServiceSet* services) {
    const ScreenEnv& s = ScreenEnv::Of(services);
    HelperEnv env;
    if (s.contexts == nullptr) return env;
    WorldContext& world = s.contexts->world();
    env.world = &world;
    env.inst = world.hasWorldWorldInstService() ? world.worldWorldInstService().instance : nullptr;
    env.battle = s.contexts->battle(kBattleName);
    World::UnitHelperService* helper = s.unitHelper;
    env.partyMembersChanged = [helper](WorldEntity& partyE, TeamType team) {
        if (helper == nullptr) return;
        if (team == TeamType::User) helper->UpdatePassiveEffectByUserPartyMemberChange(partyE);
        else helper->UpdatePassiveEffectByEnemyPartyMemberChange(partyE);
        // The stats are calculated after the passive-effect update because they have to take in
        // the effects that just changed.
        helper->CalcAndReplaceAllUIStatsInParty(kPartyID, team);
    };
    // The centre slot is looked up once and captured by value, so genPos does not read the
    // configuration again for each unit. When the tools supply no unitGenPos, the position is
    // returned unchanged.
    const int32_t centerSlot = Battle::BattlePositionConfig::ForBattleName(s.assets, kBattleName).CenterSlotIndex;
    env.genPos = [centerSlot](Battle::Vector2 at) {
        const auto& genPos = Tools().unitGenPos;
        return genPos ? genPos(kBattleName, centerSlot, at) : at;
    };
    env.spread = [] { return Engine::Random::General().Range(-1.0f, 1.0f); };
    env.toast = [services](const std::string& text) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->OpenToastMessage(text);
    };
    env.userUnitAdded = [] {
        Broadcast<ITestBattleEventHandler>([](ITestBattleEventHandler& h) { h.UserUnitAdded(); });
    };
    return env;
}

// True means that the hand-over is under way, not that the test battle is on show: the rest
// happens in the starter when the teardown event arrives. False means that the contexts or one of
// the two battle managers is missing, and nothing has been changed by then.
bool BeginTestBattle(Engine::ServiceSet* services, bool pushScreen) {
    const ScreenEnv& env = ScreenEnv::Of(services);
    if (env.contexts == nullptr) return false;
    BattleManagerContext* idle = env.contexts->battleManager(kIdle);
    BattleManagerContext* test = env.contexts->battleManager(kBattleName);
    if (idle == nullptr || test == nullptr) return false;
    // A starter still waiting from an earlier call is detached before the new one registers, so
    // the two never listen at the same time.
    if (auto previous = TestBattleStarter::Pending()) previous->StopListening();

    // The seed is drawn once per hand-over; resetting or restarting the fight from the screen does
    // not draw another here.
    if (env.random != nullptr)
        env.random->SetSeed(kBattleName, Engine::Random::General().Range(0, std::numeric_limits<int32_t>::max()));
    WorldContext& world = env.contexts->world();
    world.ReplaceWorldEntryBattleStatus(kBattleName, "");
    test->ReplaceBtlMgrPartyType(GameEnums::PartyType::TestBattle);

    // Setting the flag comes first because it provides the entity that the next line and the
    // starter use. The entity is marked to survive a reset, since the listeners registered on it
    // would otherwise go with it.
    if (!idle->isBtlMgrListenerUI()) {
        idle->isBtlMgrListenerUI(true);
        idle->btlMgrListenerUIEntity()->isDontDestroyOnReset(true);
    }
    auto starter = std::make_shared<TestBattleStarter>();
    // The starter has to be listening before the transition below is requested, or the teardown
    // event could pass unheard.
    starter->Listen(*idle->btlMgrListenerUIEntity(), pushScreen, services);
    TestBattleStarter::Pending() = starter;
    // A rate of 0 is lifted to 1 so that the teardown and the new battle do not begin frozen; any
    // other rate is kept.
    if (env.time != nullptr && env.time->GetTimeRate() == 0.0f) env.time->SetTimeRate(1.0f);
    if (!idle->isBtlMgrState()) {
        idle->isBtlMgrState(true);
        idle->btlMgrStateEntity()->isDontDestroyOnReset(true);
    }
    idle->btlMgrStateEntity()->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Combat,
                                                            GameEnums::BattleState::Teardown, 0.0f);
    return true;
}

// ---- the screen ----

TestBattleUI::TestBattleUI() {
    _battleName = kBattleName;
    _partyType = GameEnums::PartyType::TestBattle;
}

// Copies the base and the references to texts and buttons only. Running state such as listening_,
// bound_, the waits, the field tools and the test queue is left to its defaults, so a copy
// registers and binds for itself in its own SetUp. A new reference member has to be added to this
// list by hand, or copies will lack it.
TestBattleUI::TestBattleUI(const TestBattleUI& o)
    : BattleUIBase(o),
      battleButtonText(o.battleButtonText),
      damageOnText(o.damageOnText),
      battleSpeedText(o.battleSpeedText),
      statusText(o.statusText),
      pauseButtonText(o.pauseButtonText),
      elapsedTimeText(o.elapsedTimeText),
      BattleButton(o.BattleButton),
      RestartButton(o.RestartButton),
      Test1Button(o.Test1Button),
      PauseButton(o.PauseButton),
      DamageToggleButton(o.DamageToggleButton),
      UserCooltimeResetButton(o.UserCooltimeResetButton),
      EnemyCooltimeResetButton(o.EnemyCooltimeResetButton),
      UserUnitAddButton(o.UserUnitAddButton),
      EnemyUnitAddButton(o.EnemyUnitAddButton),
      BGButton(o.BGButton),
      ScarecrowButton(o.ScarecrowButton),
      TriggerPassiveButton(o.TriggerPassiveButton) {
    _battleName = kBattleName;
    _partyType = GameEnums::PartyType::TestBattle;
}

// The qualified name makes plain which TearDown runs, since a virtual call in a destructor would
// not reach a derived class. After an earlier TearDown this class's own steps have nothing left to
// do: listening_ is false and fieldTools_ is empty.
TestBattleUI::~TestBattleUI() { TestBattleUI::TearDown(); }

BattleManagerContext* TestBattleUI::Manager() const {
    const ScreenEnv& env = ScreenEnv::Of(*this);
    return env.contexts != nullptr ? env.contexts->battleManager(kBattleName) : nullptr;
}

// A LocalizedText takes precedence over a plain Text on the same object. A reference that resolves
// to nothing is skipped, so a layout may leave labels out.
void TestBattleUI::SetText(const Engine::ObjectRef& ref, const std::string& text) const {
    Engine::SceneObject* o = Resolve(ref);
    if (o == nullptr) return;
    if (auto* lt = o->GetComponent<UI::LocalizedText>()) lt->SetText(text);
    else if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}

// A repeated call does not double this class's own set-up: listening_, bound_ and the test on
// fieldTools_ guard the event registration, the button handlers and the field tools.
void TestBattleUI::SetUp() {
    _battleName = kBattleName;
    _partyType = GameEnums::PartyType::TestBattle;
    const ScreenEnv& env = ScreenEnv::Of(*this);
    // A screen pushed by its path over a field the test battle does not hold yet starts it.
    if (env.contexts != nullptr && !IsRunningEntryBattle(env.contexts->world()))
        BeginTestBattle(Engine::ServicesOf(*this), false);
    if (BattleManagerContext* m = Manager(); m != nullptr && !m->isBtlMgrListenerUI()) {
        m->isBtlMgrListenerUI(true);
        m->btlMgrListenerUIEntity()->isDontDestroyOnReset(true);
    }
    if (!listening_ && UI::GameInst::EventManager != nullptr && gameObject() != nullptr) {
        UI::GameInst::EventManager->StartListening<ITestBattleEventHandler>(*gameObject());
        UI::GameInst::EventManager->StartListening<ISkillTesterUIEventHandler>(*gameObject());
        listening_ = true;
    }
    // The panel is kept weakly and locked on each use, so the screen neither prolongs its life nor
    // reaches it once it is gone.
    if (gameObject() != nullptr)
        if (Engine::SceneObject* panel = UI::FindDeep(*gameObject(), kStatPanelName))
            _testBattleStatPanel = panel->Weak();
    BattleUIBase::SetUp();
    BindButtons();
    SetText(battleButtonText, _battleStarted ? kResetLabel : kStartLabel);
    UpdateTestStatPanel();
    // The field's tools of a test scene: the unit dragger on every unit view, the attack-area marks.
    if (fieldTools_ == nullptr && env.contexts != nullptr)
        if (BattleContext* battle = env.contexts->battle(kBattleName)) {
            fieldTools_ = std::make_unique<Views::Battle::TestBattleFieldTools>();
            fieldTools_->Setup(*battle, Engine::ServicesOf(*this));
        }
}

// The damage mode is stored with the battle manager, not in the screen, so the label is read from
// there again each time the screen is enabled.
void TestBattleUI::OnEnable() {
    if (Engine::SceneObject* giveUp = Resolve(GiveUpButton))
        if (auto* b = giveUp->GetComponent<UI::ButtonComponents::DarkableButton>())
            b->SetButtonState(UI::ButtonComponents::DarkableButton::ButtonState::Normal, false);
    if (BattleManagerContext* m = Manager()) UpdateDamageLabel(DamageMode(*m));
}

void TestBattleUI::TearDown() {
    BattleUIBase::TearDown();
    if (listening_ && UI::GameInst::EventManager != nullptr && gameObject() != nullptr) {
        UI::GameInst::EventManager->StopListening<ITestBattleEventHandler>(*gameObject());
        UI::GameInst::EventManager->StopListening<ISkillTesterUIEventHandler>(*gameObject());
    }
    // Cleared even when the event manager is already gone, so a later SetUp registers again.
    // bound_ stays set, because the button handlers are not removed here.
    listening_ = false;
    fieldTools_.reset();
}

void TestBattleUI::BindButtons() {
    // bound_ is set only once there is a game object, so a call that comes too early can be made
    // again.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    const std::pair<const Engine::ObjectRef*, void (TestBattleUI::*)()> buttons[] = {
        {&BattleButton, &TestBattleUI::OnClickBattleButton},
        {&RestartButton, &TestBattleUI::OnClickRestartButton},
        {&Test1Button, &TestBattleUI::OnClickTest1Button},
        {&PauseButton, &TestBattleUI::OnClickPauseButton},
        {&DamageToggleButton, &TestBattleUI::OnDamageToggleButton},
        {&UserCooltimeResetButton, &TestBattleUI::OnUserUnitCooltimeResetButton},
        {&EnemyCooltimeResetButton, &TestBattleUI::OnEnemyUnitCooltimeResetButton},
        {&UserUnitAddButton, &TestBattleUI::OnClickUserUnitAdd},
        {&EnemyUnitAddButton, &TestBattleUI::OnClickEnemyUnitAdd},
        {&BGButton, &TestBattleUI::OnBGButton},
        {&ScarecrowButton, &TestBattleUI::OnClickAddScarecrowEnemyButton},
        {&TriggerPassiveButton, &TestBattleUI::ActivateTriggerTypePassive},
    };
    // The member pointer is copied into each lambda because the table ends with this call. The
    // lambda also holds a raw `this`, so these handlers must not run after the screen is
    // destroyed.
    for (const auto& [ref, handler] : buttons) OnClick(Resolve(*ref), [this, h = handler] { (this->*h)(); });
}

void TestBattleUI::Update() {
    BattleUIBase::Update();
    const ScreenEnv& env = ScreenEnv::Of(*this);
    SetText(battleSpeedText, BattleSpeedText(env.clock != nullptr ? env.clock->TimeScale() : 1.0f));
    SetText(pauseButtonText, PauseButtonText(TimeRate(gameObject())));
    // The clock adds up the battle manager's own delta time, and only while a fight is started.
    // EndBattle leaves the last value on show; StartBattle sets it back to 0.
    if (_battleStarted)
        if (BattleManagerContext* m = Manager(); m != nullptr && m->hasBtlMgrDeltaTime())
            _elaspedTime += m->btlMgrDeltaTime().Value;
    SetText(elapsedTimeText, ElapsedTimeText(_elaspedTime));
    if (fieldTools_ != nullptr) fieldTools_->Update();

    if (restart_.Step(gameObject())) ProcessRestart();
    if (_isTesting1 && test1Wait_.Step(gameObject())) {
        // The unit of this round has fought its time: the user team is cleared for the next one.
        TestBattleHelper::KillAllUnits(Units(), TeamType::User);
        Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.ClearPool(kBattleName); });
        StepTest1();
    }
    // This has to stay the last step: ExitBattle closes the screen, which destroys it, so no
    // member may be touched afterwards.
    if (exit_.Step(gameObject())) ExitBattle();
}

void TestBattleUI::StopTasks() {
    restart_.Stop();
    test1Wait_.Stop();
    exit_.Stop();
}

// Units spawned earlier stay where they are; the flag written last is what they wait for.
// _battleStarted also decides what the next press of the same button does, so the label changes
// together with it.
void TestBattleUI::StartBattle() {
    _elaspedTime = 0.0f;
    _battleStarted = true;
    SetText(battleButtonText, kResetLabel);
    if (BattleManagerContext* m = Manager()) SetTestBattleStarted(*m, true);
}

// The reset is only requested, through a new entity carrying the restart reason, so it need not be
// complete on return. Code that adds units again has to allow for that, as the restart button does
// with its delay.
void TestBattleUI::EndBattle() {
    _battleStarted = false;
    SetText(battleButtonText, kStartLabel);
    if (BattleManagerContext* m = Manager()) {
        SetTestBattleStarted(*m, false);
        m->CreateEntity()->AddBtlMgrProxyRestart(
            BtlMgr::Proxy::RestartReason{BtlMgr::Proxy::RestartReason::ReasonT::ZoneSwitch, 0});
    }
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.ClearPool(kBattleName); });
    CleanupTestBattlePassiveEffectEs(gameObject());
}

void TestBattleUI::OnClickBattleButton() {
    if (_battleStarted) EndBattle();
    else StartBattle();
}

void TestBattleUI::OnClickRestartButton() {
    // Running() matters when the fight is started by hand during the delay: _battleStarted is then
    // true again, and without the check a second press would replace the noted ids and begin the
    // wait anew.
    if (!_battleStarted || restart_.Running()) return;
    const HelperEnv units = Units();
    if (units.world == nullptr || units.inst == nullptr) return;
    // The ids are noted before EndBattle asks for the reset, after which the parties may no longer
    // hold these units.
    _userUnitIDs = TestBattleHelper::PartyUnitIDs(*units.world, units.inst->GetUserParty(kPartyID));
    _enemyUnitIDs = TestBattleHelper::PartyUnitIDs(*units.world, units.inst->GetEnemyParty(kPartyID));
    EndBattle();
    restart_.Start(kRestartDelay, false);
}

// Runs from Update when the restart delay is over. The units are added before the start, so the
// new fight begins with both teams in place.
void TestBattleUI::ProcessRestart() {
    TestBattleHelper::AddAgainAtLevelOne(Units(), _userUnitIDs, _enemyUnitIDs);
    StartBattle();
}

// Works as a switch: a press during the test ends it. Otherwise game data is sought first, from
// the screen's environment and then from the tools, and without any the press changes nothing
// because _isTesting1 is set only after that.
void TestBattleUI::OnClickTest1Button() {
    if (_isTesting1) {
        EndTest1();
        return;
    }
    const ScreenEnv& env = ScreenEnv::Of(*this);
    const GameData::JsonObject::IGameData* gameData = env.GameData();
    if (gameData == nullptr && Tools().gameData) gameData = Tools().gameData();
    if (gameData == nullptr) return;
    _isTesting1 = true;
    StartBattle();
    SetTimeRate(gameObject(), kTest1Rate);
    if (BattleManagerContext* m = Manager()) m->isBtlMgrDebugSuppressDamageLog(true);
    const HelperEnv units = Units();
    // The dummies are spawned once for the whole run. Between rounds Update clears only the user
    // team, so each tested unit meets what is left of this group.
    for (int i = 0; i < 10; ++i)
        TestBattleHelper::SpawnUnit(units, TeamType::Enemy, kTestDummyID, 1, -1, true, true, true);
    test1Units_.clear();
    for (const GameData::JsonObject::Unit* u : UnattendedTestUnits(*gameData)) test1Units_.push_back(u->id);
    test1Total_ = test1Units_.size();
    StepTest1();
}

// One round of the test: the first id in the queue is spawned, taken off the queue and given
// kTest1UnitTime. The status counts the units left including the current one, so three ids show 3
// / 3, 2 / 3 and 1 / 3, and the fourth call finds the queue empty and ends the test.
void TestBattleUI::StepTest1() {
    if (test1Units_.empty()) {
        EndTest1();
        return;
    }
    const std::string id = test1Units_.front();
    SetText(statusText, ZR::Text::Format("진행 현황: {0} / {1}", {static_cast<int32_t>(test1Units_.size()),
                                                                  static_cast<int32_t>(test1Total_)}));
    TestBattleHelper::SpawnUnit(Units(), TeamType::User, id, GetMaxLevel(id), -1, true, true, true);
    test1Units_.erase(test1Units_.begin());
    test1Wait_.Start(kTest1UnitTime, false);
}

// Reached both by a second press of the test button and by an empty queue. The rate goes to 1, not
// back to what it was before the test, and StopTasks also drops a restart that is still waiting.
void TestBattleUI::EndTest1() {
    SetTimeRate(gameObject(), 1.0f);
    _isTesting1 = false;
    EndBattle();
    StopTasks();
    test1Units_.clear();
    SetText(statusText, kTest1Done);
    if (BattleManagerContext* m = Manager()) m->isBtlMgrDebugSuppressDamageLog(false);
}

// The limit depends on the unit's rarity alone. When the game data, the unit or the World facade
// is missing the answer is 1, so a caller always has a level to spawn with.
int32_t TestBattleUI::GetMaxLevel(const std::string& unitID) const {
    const ScreenEnv& env = ScreenEnv::Of(*this);
    const GameData::JsonObject::IGameData* gameData = env.GameData();
    const auto* unit =
        gameData != nullptr ? gameData->Get<GameData::JsonObject::Unit>(std::string_view(unitID)) : nullptr;
    if (unit == nullptr || env.world == nullptr) return 1;
    return env.world->GetTotalUnitMaxLevel(unit->rarity);
}

void TestBattleUI::OnClickPauseButton() {
    SetTimeRate(gameObject(), TogglePause(TimeRate(gameObject()), _prevGameSpeed));
}

// Unlike the pause button this does not toggle: it is paired with Unpause around a family picker.
// Both use _prevGameSpeed, the same field the pause button keeps its rate in.
void TestBattleUI::Pause() {
    _prevGameSpeed = TimeRate(gameObject());
    SetTimeRate(gameObject(), 0.0f);
}

void TestBattleUI::Unpause() { SetTimeRate(gameObject(), _prevGameSpeed); }

void TestBattleUI::OnDamageToggleButton() {
    if (BattleManagerContext* m = Manager()) UpdateDamageLabel(NextDamageMode(*m));
}

// Changes the label only. The button handler above also writes the next mode to the battle
// manager; here the mode is taken as given.
void TestBattleUI::OnDamageToggle(int32_t mode) { UpdateDamageLabel(mode); }

void TestBattleUI::UpdateDamageLabel(int32_t mode) { SetText(damageOnText, DamageModeLabel(mode)); }

void TestBattleUI::OnUserUnitCooltimeResetButton() {
    if (BattleContext* b = Units().battle) ResetActiveSkillCooltimes(*b, TeamType::User);
}

void TestBattleUI::OnEnemyUnitCooltimeResetButton() {
    if (BattleContext* b = Units().battle) ResetActiveSkillCooltimes(*b, TeamType::Enemy);
}

void TestBattleUI::OpenFamilyPicker(TeamType team) {
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(kFamilyPickerTemplate, false, "") : nullptr;
    // Without a popup the fight must not be paused, because it is the closing of the popup that
    // resumes it.
    if (popup == nullptr) return;
    if (auto* picker = popup->GetComponent<IUnitFamilyPicker>()) picker->Init(team);
    if (auto* modal = popup->GetComponent<UI::ModalUI>()) {
        // The popup may close after this screen is gone, and the handler holds a raw `this`; the
        // weak pointer to the game object is tested before that is used.
        auto alive = gameObject()->Weak();
        modal->OnClose.AddListener([this, alive] {
            if (!alive.expired()) Unpause();
        });
    }
    Pause();
}

void TestBattleUI::OnBGButton() {
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->PushModal(kBackgroundPickerTemplate, false, "");
}

void TestBattleUI::OnClickAddScarecrowEnemyButton() {
    TestBattleHelper::SpawnUnit(Units(), TeamType::Enemy, kScarecrowID, 1, -1, true, true, true);
}

void TestBattleUI::SpawnUnitByPreset(const TestBattlePresetSO& preset) {
    const HelperEnv units = Units();
    PresetEnv presetEnv;
    presetEnv.gameData = ScreenEnv::Of(*this).GameData();
    // Without a battle or its logic service the callback drops the global effects silently, while
    // the preset is still passed on to ApplyPreset.
    BattleContext* battle = units.battle;
    presetEnv.applyGlobalEffects = [battle](const Battle::LogicService::PsvEffGroups& groups, TeamType team) {
        if (battle != nullptr && battle->hasBattleLogicService() && battle->battleLogicService().instance != nullptr)
            battle->battleLogicService().instance->CreateGlobalApplyTypePassiveEffects(groups, team);
    };
    ApplyPreset(units, presetEnv, preset);
}

void TestBattleUI::ActivateTriggerTypePassive() {
    if (!_battleStarted) return;
    BattleContext* battle = Units().battle;
    if (battle == nullptr || !battle->hasBattleLogicService() || battle->battleLogicService().instance == nullptr)
        return;
    Battle::LogicService& logic = *battle->battleLogicService().instance;
    // Emptying the set of units a trigger reached lets it apply to them again.
    const std::vector<BattleEntity*> triggers =
        battle->GetGroup(BattleMatcher::BattleUnitPassiveEffectTrigger()).GetEntities();
    // The loop runs over a copy of the group's list, so a trigger whose processing changes the
    // group does not disturb the iteration.
    for (BattleEntity* e : triggers) {
        if (e->hasBattleUnitPassiveEffectTriggerUnitWorldEid())
            e->ReplaceBattleUnitPassiveEffectTriggerUnitWorldEid({});
        logic.ProcessPassiveEffect_TRIGGER(*e, nullptr);
    }
}

// Fills the rows in party order. With two units in the party the first two rows get their entity
// ids and the others, up to kUserSlots, get -1; without a party every one of them gets -1.
// Children that are not stat rows use up no slot.
void TestBattleUI::UpdateTestStatPanel() {
    auto panel = _testBattleStatPanel.lock();
    if (panel == nullptr) return;
    const HelperEnv units = Units();
    WorldEntity* partyE = units.inst != nullptr ? units.inst->GetUserParty(kPartyID) : nullptr;
    const std::vector<int32_t> eids = partyE != nullptr && partyE->hasWorldPartyUnitEids()
                                          ? partyE->worldPartyUnitEids().Value
                                          : std::vector<int32_t>{};
    std::size_t slot = 0;
    for (const auto& child : panel->children()) {
        auto* row = child->GetComponent<PartyTest::TestBattleStatItem>();
        if (row == nullptr) continue;
        if (slot >= static_cast<std::size_t>(kUserSlots)) break;
        row->SetContexts(ScreenEnv::Of(*this).contexts);
        row->Setup(slot < eids.size() ? eids[slot] : -1, kBattleName);
        ++slot;
    }
    // The rows' columns are laid out by their layout groups.
    Engine::RebuildLayout(*panel);
}

// The first half of leaving: it destroys both parties, marks the battle and its manager for
// deactivation and covers the change with a loading window. The second half, ExitBattle, follows
// from Update after kExitDelay.
void TestBattleUI::OnClickGiveUpButton() {
    if (closed_) return;
    CleanupTestBattlePassiveEffectEs(gameObject());
    const ScreenEnv& env = ScreenEnv::Of(*this);
    const HelperEnv units = Units();
    if (units.inst != nullptr) {
        units.inst->ImmediateDestroyAllUserPartyWithType(kPartyID);
        units.inst->ImmediateDestroyAllEnemyPartyWithType(kPartyID);
    }
    if (BattleManagerContext* m = Manager()) m->isReadyToDeactivate(true);
    if (units.battle != nullptr) units.battle->isReadyToDeactivate(true);
    if (env.contexts != nullptr) {
        WorldContext& world = env.contexts->world();
        // With the status gone IsRunningEntryBattle is false again, so the next time the screen is
        // set up it starts a new hand-over.
        if (world.hasWorldEntryBattleStatus()) world.RemoveWorldEntryBattleStatus();
        if (world.hasWorldUIStatUpdatePartyInfo()) world.RemoveWorldUIStatUpdatePartyInfo();
    }
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenLoadingWindow(kExitLoading, false);
    // This has to come before exit_ is started below, because StopTasks stops that wait as well.
    StopTasks();
    _isTesting1 = false;
    // The wait is on game time: a paused fight runs again first, or the loading window would
    // stay for good (and the idle battle would come back frozen).
    if (TimeRate(gameObject()) == 0.0f) SetTimeRate(gameObject(), _prevGameSpeed > 0.0f ? _prevGameSpeed : 1.0f);
    exit_.Start(kExitDelay, false);
}

// Does nothing if the finish reply closed the screen during the delay; setting closed_ in turn
// keeps a late reply from closing it a second time.
void TestBattleUI::ExitBattle() {
    if (closed_) return;
    closed_ = true;
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->CloseLoadingWindow(kExitLoading);
    const ScreenEnv& env = ScreenEnv::Of(*this);
    if (env.contexts != nullptr) {
        WorldContext& world = env.contexts->world();
        // The reverse of the event the starter raised: the test battle is reported with false
        // before the idle battle is reported with true.
        world.CreateEntity()->AddWorldBattleStatusChangedEvent(kBattleName, false);
        world.CreateEntity()->AddWorldBattleStatusChangedEvent(kIdle, true);
    }
    // Closing destroys this screen: nothing of it is read after.
    CloseMenu();
    // May follow CloseMenu because it is a free function that uses the global event manager and no
    // member of the screen.
    ShowIdleBattleAgain();
}

void TestBattleUI::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd,
                                             const std::shared_ptr<ZR::FuncResBase>& resp) {
    if (apiCmd != kFinishCmd || closed_) return;
    closed_ = true;
    // Taken into a local because it is still needed after CloseMenu, when the screen's members are
    // gone.
    const bool finalWaveVictory = _finalWaveVictory;
    // The cast is not checked at run time: it relies on a successful reply to kFinishCmd being a
    // FieldFinishBattle. A failed reply is not cast and leaves `finish` null.
    const auto finish =
        resp != nullptr && resp->IsOK() ? std::static_pointer_cast<ZR::Res::FieldFinishBattle>(resp) : nullptr;
    const bool ok = resp != nullptr && resp->IsOK();
    // The hub is taken before the screen closes (closing destroys it).
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    CloseMenu();
    ShowIdleBattleAgain();
    if (hub == nullptr) return;
    if (!ok) {
        hub->OpenMsgPopup("CLASH_CO_INVALID", UI::MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
        return;
    }
    const bool victory = finish != nullptr && finish->victory;
    // A victory before the final wave closes the screen without a result window; a defeat and a
    // final-wave victory both go on to show one.
    if (victory && !finalWaveVictory) return;
    Engine::SceneObject* modal = hub->PushModal(kResultTemplate, true, victory ? "UI_STAGE_CLEAR" : "");
    auto* result = modal != nullptr ? modal->GetComponent<UI::Room::EntryBattleResult>() : nullptr;
    if (result == nullptr) return;
    result->Init(kBattleName, victory);
    result->SetResult(finish != nullptr ? finish->addValuResults : std::vector<ZR::Res::AddValuResult>{});
}

// The state handlers show the give-up button when combat begins and hide it on defeat, restart and
// victory.
void TestBattleUI::OnBtlMgrAnyStateCombat(BattleManagerEntity*) {
    if (Engine::SceneObject* b = Resolve(GiveUpButton)) b->SetActive(true);
}

void TestBattleUI::OnBtlMgrAnyStateDefeat(BattleManagerEntity*) {
    if (Engine::SceneObject* b = Resolve(GiveUpButton)) b->SetActive(false);
}

void TestBattleUI::OnBtlMgrAnyStateRestart(BattleManagerEntity*) {
    if (Engine::SceneObject* b = Resolve(GiveUpButton)) b->SetActive(false);
}

void TestBattleUI::OnBtlMgrAnyStateVictory(BattleManagerEntity* entity) {
    if (Engine::SceneObject* b = Resolve(GiveUpButton)) b->SetActive(false);
    // Cleared before the checks, so an early return cannot leave an earlier victory's value for
    // the finish reply to read.
    _finalWaveVictory = false;
    const GameData::JsonObject::IGameData* gameData = ScreenEnv::Of(*this).GameData();
    if (entity == nullptr || gameData == nullptr || !entity->hasBtlMgrWave()) return;
    // The test battle's zone need not be a field zone: without stages listed for it, no victory
    // counts as the final wave's.
    const auto& wave = entity->btlMgrWave();
    // The loop runs on without a break, so the zone's last listed stage counts as the final one,
    // which relies on the table's order. With stages 1, 2 and 3 listed for the zone, a victory in
    // wave 3 is final and one in wave 2 is not.
    const GameData::JsonObject::FieldStage* last = nullptr;
    for (const auto* stage : gameData->GetList<GameData::JsonObject::FieldStage>())
        if (stage->zone == wave.Zone) last = stage;
    _finalWaveVictory = last != nullptr && wave.Wave == last->stage;
}

// ---- the preset controller ----

TestBattleUI* TestBattleController::Screen() const {
    // The screen is looked up afresh for each press instead of being stored, since closing the
    // menu destroys it.
    Engine::SceneObject* o = gameObject() != nullptr ? testBattleUI.Resolve(*gameObject()) : nullptr;
    return o != nullptr ? o->GetComponent<TestBattleUI>() : nullptr;
}

void TestBattleController::Start() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    OnClick(SpawnButton.Resolve(*gameObject()), [this] { SpawnUnit(); });
    OnClick(StartButton.Resolve(*gameObject()), [this] { StartBattle(); });
    OnClick(TriggerButton.Resolve(*gameObject()), [this] { ActivateTriggerTypePassive(); });
    // With an empty presetName the label keeps the text it already has.
    if (Engine::SceneObject* label = Label.Resolve(*gameObject()))
        if (auto* t = label->GetComponent<Engine::Text>(); t != nullptr && !presetName.empty()) t->text = presetName;
}

void TestBattleController::SpawnUnit() {
    TestBattleUI* screen = Screen();
    if (screen == nullptr) {
        ZR::Log::Debug(kNotConnected);
        return;
    }
    if (testBattlePreset == nullptr) {
        ZR::Log::Debug(kNoPreset);
        return;
    }
    screen->SpawnUnitByPreset(*testBattlePreset);
}

// This goes through the screen's own toggle, so a press while a fight is running ends it instead
// of starting another.
void TestBattleController::StartBattle() {
    if (TestBattleUI* screen = Screen()) screen->OnClickBattleButton();
    else ZR::Log::Debug(kNotConnected);
}

void TestBattleController::ActivateTriggerTypePassive() {
    if (TestBattleUI* screen = Screen()) screen->ActivateTriggerTypePassive();
    else ZR::Log::Debug(kNotConnected);
}

}  // namespace Debug::TestBattle
