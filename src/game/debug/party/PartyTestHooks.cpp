/*
 * Adds test controls to a party panel and connects them to the battle state. The bound factory
 * creates the hooks on the panel's object and runs Setup, which stores weak handles to the named
 * child objects, makes the stat rows and wires the clicks. Later calls go through Active first and
 * look the objects up again through Part, so a missing or destroyed control is skipped while the
 * others go on working. Battle changes are made on the entities and contexts, not on the UI.
 */
#include "game/debug/party/PartyTestHooks.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/debug/battlelog/TestBattleLogPopup.h"
#include "game/debug/DebugTexts.h"
#include "game/debug/battlelog/TestBattleStatItem.h"
#include "game/base/BattleStateEnums.h"
#include "game/meta/AssetService.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace Debug::PartyTest {

// Pads each part to two digits: 9, 5, 7 and 3 give "09:05:07.03".
std::string TestTimeText(const LocalTime& t) {
    return fmt::format("{:02}:{:02}:{:02}.{:02}", t.hours, t.minutes, t.seconds, t.hundredths);
}

LocalTime LocalTimeNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // Fills the local struct, whereas localtime would return a static one shared by its callers.
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    const auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10;
    // With 789 ms past the second, 789 / 10 gives 78. If to_time_t rounded up to the next second
    // the difference would be negative, and it is then shown as 0.
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(hundredths < 0 ? 0 : hundredths % 100)};
}

namespace {

// A missing object or one without a Button is passed over silently, so a panel lacking one control
// can still be set up.
void Wire(Engine::SceneObject* object, std::function<void()> onClick) {
    if (!object) return;
    if (auto* button = object->GetComponent<Engine::Button>()) button->onClick.AddListener(std::move(onClick));
}


// A null object gives an empty handle, which counts as expired. Part therefore treats a control
// that was never found like one destroyed since.
std::weak_ptr<Engine::SceneObject> Handle(Engine::SceneObject* object) {
    return object ? object->Weak() : std::weak_ptr<Engine::SceneObject>();
}

}  // namespace

PartyTestHooks::PartyTestHooks(UI::Party::Party& panel, PartyTestEnv env) : panel_(&panel), env_(std::move(env)) {}

// The panel may go first (both are components of one object): only the bus is used here.
PartyTestHooks::~PartyTestHooks() {
    if (bus_ && gameObject()) bus_->StopListening<UI::ITestBattleUIEventHandler>(*gameObject());
}

// A copy of the panel's object gets its own hooks from its own panel's start step: a copied
// hook serves no panel and does nothing.
std::unique_ptr<Engine::Component> PartyTestHooks::Clone() const {
    auto copy = std::make_unique<PartyTestHooks>(*panel_, env_);
    copy->panel_ = nullptr;
    return copy;
}

// The build is asked on each call and not remembered. The function is tested before it is called
// because calling an empty std::function throws.
bool PartyTestHooks::Active() const { return panel_ != nullptr && env_.isTestBuild && env_.isTestBuild(); }

Engine::SceneObject* PartyTestHooks::Part(const std::weak_ptr<Engine::SceneObject>& handle) const {
    // The lock ends with this statement, so the returned pointer does not keep the object alive.
    // Use it at once and store the weak handle, not the pointer.
    return handle.expired() ? nullptr : handle.lock().get();
}

// Must run once per hook: a second run would add another set of stat rows and second click
// listeners, and a toggle button would then flip twice per click and seem dead.
void PartyTestHooks::Setup() {
    if (!Active() || !gameObject()) return;
    Engine::SceneObject& root = *gameObject();
    if (UI::EventManager* bus = panel_->env().bus) {
        bus->StartListening<UI::ITestBattleUIEventHandler>(root);
        bus_ = bus;
    }
    logBtn_ = Handle(UI::FindDeep(root, "TestBattleLogBtn"));
    statBtn_ = Handle(UI::FindDeep(root, "TestBattleStatBtn"));
    statPanel_ = Handle(UI::FindDeep(root, "TestBattleStatPanel"));
    timeText_ = Handle(UI::FindDeep(root, "TestTimeText"));
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    // The event reports later switches only, so the present state is read from the hub here.
    // Without a hub the two buttons are hidden.
    OnToggleTestBattleButton(hub != nullptr && hub->TestBattleStatBtnOn());
    // Five stat rows under the stat panel's layout group.
    if (Engine::SceneObject* panel = Part(statPanel_)) {
        Engine::SceneObject* group = panel->Find("LayoutGroup");
        // With no hub or no asset service there is no prefab: the stat panel stays without rows
        // and the set-up goes on.
        auto prefab = hub && hub->env().assets ? hub->env().assets->LoadAssetPrefabUI("Party/TestStatPanel") : std::nullopt;
        if (group && prefab) {
            for (std::int32_t i = 0; i < kStatRows; ++i) {
                Engine::SceneObject& row = prefab->CreateInst(*group, false);
                // Only rows that carry the component are kept, so rows_ can hold fewer than
                // kStatRows entries.
                if (auto* item = row.GetComponent<TestBattleStatItem>()) {
                    item->SetContexts(panel_->env().contexts);
                    rows_.push_back(item);
                }
            }
            // Done once after the loop, when all the rows are in place.
            Engine::RebuildLayout(*group);
        }
    }
    Wire(Part(logBtn_), [this] { TestBattleLogBtnClicked(); });
    Wire(Part(statBtn_), [this] { TestBattleStatBtnClicked(); });
    victoryToggleBtn_ = Handle(UI::FindDeep(root, "VictoryTestToggle"));
    if (Engine::SceneObject* toggle = Part(victoryToggleBtn_)) {
        // Only the toggle itself is shown. The three buttons it controls keep the template's state
        // until the first click.
        toggle->SetActive(true);
        Wire(toggle, [this] { TestVictoryToggleBtnClicked(); });
    }
    defeatBtn_ = Handle(UI::FindDeep(root, "TestDefeat"));
    victoryBtn_ = Handle(UI::FindDeep(root, "TestVictory"));
    damageBtn_ = Handle(UI::FindDeep(root, "TestDamageOnOff"));
    Wire(Part(defeatBtn_), [this] { TestDefeat(); });
    Wire(Part(victoryBtn_), [this] { TestVictory(); });
    Wire(Part(damageBtn_), [this] { TestDamageOnOff(); });
}

void PartyTestHooks::OnToggleTestBattleButton(bool toggleOn) {
    if (!Active()) return;
    for (const auto* handle : {&logBtn_, &statBtn_})
        if (Engine::SceneObject* button = Part(*handle)) button->SetActive(toggleOn);
}

void PartyTestHooks::TestVictoryToggleBtnClicked() {
    if (!Active()) return;
    // Flipped before it is applied: it starts false, so the first click shows the three buttons
    // and the second hides them.
    victoryToggle_ = !victoryToggle_;
    for (const auto* handle : {&defeatBtn_, &victoryBtn_, &damageBtn_})
        if (Engine::SceneObject* button = Part(*handle)) button->SetActive(victoryToggle_);
}

void PartyTestHooks::EndFight(bool victory) {
    if (!Active() || !env_.battleOnScreen || !panel_->env().contexts) return;
    // Takes the battle on screen, whereas the damage switch, the log and the stats use the panel's
    // own battle name.
    const std::string battleName = env_.battleOnScreen();
    if (battleName.empty()) return;
    BattleManagerContext* manager = panel_->env().contexts->battleManager(battleName);
    BattleManagerEntity* state = manager ? manager->btlMgrStateEntity() : nullptr;
    // Only a battle in combat may be ended; one that has not started or is already decided is left
    // alone, since the transitions below name Combat as the state they leave.
    if (!state || !state->isBtlMgrStateCombat()) return;
    if (victory) {
        state->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Combat, GameEnums::BattleState::Victory, 0.0f);
    } else {
        state->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Combat, GameEnums::BattleState::Defeat, 0.0f);
        // A defeat also needs its type recorded; a victory has no such second step.
        state->ReplaceBtlMgrTransitToDefeat(GameEnums::BattleDefeatType::Eliminated);
    }
}

void PartyTestHooks::TestDefeat() { EndFight(false); }
void PartyTestHooks::TestVictory() { EndFight(true); }

void PartyTestHooks::TestDamageOnOff() {
    if (!Active() || !panel_->env().contexts) return;
    BattleContext* battle = panel_->env().contexts->battle(panel_->battleName());
    if (!battle) return;
    // Flipped from the battle's own flag and not from a copy in the hooks, so it stays right if
    // the flag is changed elsewhere.
    const bool suppressed = !battle->isBattleTestConfigSuppressBattleViewDamageNum();
    battle->isBattleTestConfigSuppressBattleViewDamageNum(suppressed);
    if (Engine::SceneObject* button = Part(damageBtn_)) ShowText(button->Find("Text"), suppressed ? kDamageOnText : kDamageOffText);
}

void PartyTestHooks::TestBattleLogBtnClicked() {
    if (!Active()) return;
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    Engine::SceneObject* popup = hub ? hub->PushModal("Party/TestLogPopup") : nullptr;
    if (!popup) return;
    // The popup does not know its battle when it is pushed, so the name is handed over afterwards.
    if (auto* log = popup->GetComponent<TestBattleLogPopup>()) log->SetBattleName(panel_->battleName());
}

void PartyTestHooks::TestBattleStatBtnClicked() {
    if (!Active()) return;
    // Remembered for OnBattleReady. A direct call of ShowTestBattleStat does not change it, so
    // that refill follows the button only.
    statShown_ = !statShown_;
    ShowTestBattleStat(statShown_);
}

void PartyTestHooks::ShowTestBattleStat(bool show) {
    if (!Active()) return;
    if (Engine::SceneObject* panel = Part(statPanel_)) panel->SetActive(show);
    // Filled on each showing, because the units in the field may have changed while the panel was
    // hidden.
    if (show) SetupTestBattleStatUI();
}

void PartyTestHooks::SetupTestBattleStatUI() {
    if (!Active()) return;
    const auto& inField = panel_->uiInFieldUnitEids();
    // Without a list of field units the rows keep what they last showed.
    if (!inField) return;
    for (std::size_t i = 0; i < rows_.size() && i < static_cast<std::size_t>(kStatRows); ++i) {
        // Rows past the end of the list get -1 for no unit: with units 11, 12 and 13 in the field,
        // rows 0 to 2 get those ids and rows 3 and 4 get -1.
        const std::int32_t eid = i < inField->size() ? (*inField)[i] : -1;
        rows_[i]->Setup(eid, panel_->battleName());
    }
}

void PartyTestHooks::OnBattleReady() {
    // Nothing is lost while the panel is hidden, since opening it fills the rows anyway.
    if (Active() && statShown_) SetupTestBattleStatUI();
}

void PartyTestHooks::Update() {
    if (!Active()) return;
    if (Engine::SceneObject* text = Part(timeText_)) ShowText(text, TestTimeText(env_.localTime ? env_.localTime() : LocalTimeNow()));
}

// An empty env still binds a factory, but one that returns null for each panel. Every hook gets
// its own copy of the env.
void BindPartyTestHooks(PartyTestEnv env) {
    UI::Party::BindPartyTestHooks([env = std::move(env)](UI::Party::Party& panel) -> UI::Party::IPartyTestHooks* {
        if (!panel.gameObject() || !env.isTestBuild || !env.isTestBuild()) return nullptr;
        // The component is added before Setup because Setup needs the hook's gameObject. The
        // panel's object owns the hooks; the returned pointer is only borrowed.
        auto& hooks = panel.gameObject()->AddComponent<PartyTestHooks>(panel, env);
        hooks.Setup();
        return &hooks;
    });
}

void UnbindPartyTestHooks() { UI::Party::BindPartyTestHooks({}); }

}  // namespace Debug::PartyTest
