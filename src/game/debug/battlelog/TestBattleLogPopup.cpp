/*
 * Shows the battle log in two tabs that share one filter, with level 1 standing for the running
 * battle and level 2 for the one before. Start wires the controls once, registers the popup with
 * the battle's and the manager's listener entities, opens tab 1 and replays the records already in
 * the battle; later records arrive through OnBattleLoggerAnyData. Entry i of the filter list
 * belongs to toggle i, so both are rebuilt together whenever the shown rows change. Toggles and
 * tab switches only raise a flag, and Update then shows or hides the rows.
 */
#include "game/debug/battlelog/TestBattleLogPopup.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/battle/LoggerText.h"
#include "game/debug/DebugTexts.h"
#include "game/debug/TestTools.h"
#include "game/debug/battlelog/BattleLogRows.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"

namespace Debug::PartyTest {

namespace {


// The shared pointer made here is gone when the function returns, so the result does not keep the
// object alive. Callers lock again at each use and do not store the pointer.
Engine::SceneObject* Lock(const std::weak_ptr<Engine::SceneObject>& handle) { return handle.expired() ? nullptr : handle.lock().get(); }

// A null object gives an empty handle, which counts as expired, so Lock turns it back into null.
std::weak_ptr<Engine::SceneObject> Handle(Engine::SceneObject* object) {
    return object ? object->Weak() : std::weak_ptr<Engine::SceneObject>();
}

void Toast(const std::string& text) {
    // The toast hook is optional; without one the message is dropped.
    if (Tools().toast) Tools().toast(text);
}

}  // namespace

// ---- rows ----

void TestBattleLogRow::SetLogRow(const BattleEntity& record) {
    // A record without a text leaves the row as it was instantiated, its filter id included.
    const std::optional<std::string> text = Battle::Logger::GetText(record);
    if (!text) return;
    // Set before the check for a scene object, so the row can be filtered even when it has nothing
    // to draw on.
    _filterID = BattleLog::FilterIDOf(record);
    // These defaults hold for a record with none of the three hit components. AddBattleLogRow
    // turns such records away before it makes a row, so the rows of the popup take team and time
    // from the record.
    GameEnums::TeamType attackerTeam = GameEnums::TeamType::User;
    Battle::LogTime now{};
    if (record.hasBattleLoggerDamage()) {
        attackerTeam = record.battleLoggerDamage().AttackerTeam;
        now = record.battleLoggerDamage().Now;
    } else if (record.hasBattleLoggerDodge()) {
        attackerTeam = record.battleLoggerDodge().AttackerTeam;
        now = record.battleLoggerDodge().Now;
    } else if (record.hasBattleLoggerProtect()) {
        attackerTeam = record.battleLoggerProtect().AttackerTeam;
        now = record.battleLoggerProtect().Now;
    }
    if (!gameObject()) return;
    ShowText(gameObject()->Find("Text"), *text);
    ShowText(gameObject()->Find("Timestamp"), Battle::Logger::GetTimestamp(now));
    if (Engine::SceneObject* panel = panelImg.Resolve(*gameObject()))
        if (auto* image = panel->GetComponent<Engine::Image>())
            image->color = BattleLog::ColorOf(attackerTeam) == BattleLog::RowColor::Hit ? hitColor : attackColor;
}

void TestBattleLogMonRow::SetStatRow(const BattleEntity& record) {
    if (!record.hasBattleLoggerMonsterStat() || !gameObject()) return;
    const GameData::JsonObject::IGameData* gameData = Tools().gameData ? Tools().gameData() : nullptr;
    // The family name through the interface's text service.
    auto resolve = [this](const std::string& textID) {
        // Without a text service the id itself is shown, so the row still tells which family it is
        // about.
        Meta::TextService* texts = UI::TextEnv::Of(*this).text;
        return texts ? texts->Get(textID) : textID;
    };
    ShowText(gameObject()->Find("Text"), BattleLog::MonsterStatText(record.battleLoggerMonsterStat(), gameData, resolve));
}

// ---- the popup ----

TestBattleLogPopup::TestBattleLogPopup(const TestBattleLogPopup& other)
    : UI::ModalUI(other),
      lastView(other.lastView),
      currentView(other.currentView),
      lastMonsterView(other.lastMonsterView),
      currentMonsterView(other.currentMonsterView),
      lastButton(other.lastButton),
      currentButton(other.currentButton),
      pauseButtonText(other.pauseButtonText),
      monsterToggle(other.monsterToggle),
      _battleName(other._battleName) {}

// The listener entities were given a raw this, so it has to be taken back before the popup is
// gone. The flag covers either registration, which is why each context is tested again on its own.
// Both context pointers are used here, so the contexts must outlive a popup that listens.
TestBattleLogPopup::~TestBattleLogPopup() {
    if (listening_) {
        if (battle_ && battle_->isBattleListenerUI()) {
            BattleEntity* l = battle_->battleListenerUIEntity();
            if (l->hasBattleLoggerAnyDataListener()) l->RemoveBattleLoggerAnyDataListener(this);
        }
        if (manager_ && manager_->isBtlMgrListenerUI()) {
            BattleManagerEntity* l = manager_->btlMgrListenerUIEntity();
            if (l->hasBtlMgrAnyStateReadyListener()) l->RemoveBtlMgrAnyStateReadyListener(this);
        }
    }
    // A popup closed while it froze the game lets it run again.
    if (Engine::Clock* clock = Tools().clock; clock && clock->TimeScale() == 0.0f) clock->SetTimeScale(_savedTimeScale);
}

// Needs a scene object, which Start checks first. It must run only once per popup, since a second
// run would add every control's listener again and one click would act twice.
void TestBattleLogPopup::Create() {
    created_ = true;
    Engine::SceneObject& root = *gameObject();
    // The order of the toggles matters: the first one is the "전체" entry, and the following ones
    // are handed to heroes by index.
    if (Engine::SceneObject* group = UI::FindDeep(root, "Radiobutton")) _toggles = group->GetComponentsInChildren<Engine::Toggle>(true);
    if (!_toggles.empty()) {
        _toggles[0]->SetIsOnWithoutNotify(true);
        ShowText(_toggles[0]->gameObject()->Find("Label"), kAllLabel);
    }
    // Finds the object that holds the rows, somewhere below the view. Only a weak handle is kept,
    // so content that has been destroyed reads as null and the callers skip it.
    auto content = [&root](const Engine::ObjectRef& view) {
        Engine::SceneObject* v = view.Resolve(root);
        return Handle(v ? UI::FindDeep(*v, "Content") : nullptr);
    };
    _currentContentTransform = content(currentView);
    _lastContentTransform = content(lastView);
    _currentMonContentTransform = content(currentMonsterView);
    _lastMonContentTransform = content(lastMonsterView);
    _savedTimeScale = Tools().clock ? Tools().clock->TimeScale() : 1.0f;
    ShowText(pauseButtonText.Resolve(root), kPauseLabel);
    for (Engine::Toggle* toggle : _toggles) toggle->onValueChanged.AddListener([this](bool on) { ToggleSelected(on); });
    if (Engine::SceneObject* m = monsterToggle.Resolve(root))
        if (auto* toggle = m->GetComponent<Engine::Toggle>())
            toggle->onValueChanged.AddListener([this](bool selected) { MonsterToggleSelected(selected); });
    _filterIDs.Reset();
    // The controls: the two tabs, the pause button (the button of the pause label) and the close
    // button.
    auto wire = [](Engine::SceneObject* object, std::function<void()> click) {
        // A control that does not resolve is left unwired and the others still work.
        if (!object) return;
        if (auto* button = object->GetComponent<Engine::Button>()) button->onClick.AddListener(std::move(click));
    };
    wire(currentButton.Resolve(root), [this] { OnCurrentTabButton(); });
    wire(lastButton.Resolve(root), [this] { OnLastTabButton(); });
    if (Engine::SceneObject* label = pauseButtonText.Resolve(root)) wire(label->parent(), [this] { OnBattlePauseButton(); });
    wire(UI::FindDeep(root, "CloseButton"), [this] { CloseModal(); });
}

void TestBattleLogPopup::Start() {
    if (!gameObject()) return;
    // A repeated Start keeps the wiring of the first one and only binds to the contexts and reads
    // the records.
    if (!created_) Create();
    Contexts* contexts = Tools().contexts;
    battle_ = contexts ? contexts->battle(_battleName) : nullptr;
    manager_ = contexts ? contexts->battleManager(_battleName) : nullptr;
    if (battle_ && battle_->isBattleListenerUI()) {
        battle_->battleListenerUIEntity()->AddBattleLoggerAnyDataListener(this);
        listening_ = true;
    }
    if (manager_ && manager_->isBtlMgrListenerUI()) {
        manager_->btlMgrListenerUIEntity()->AddBtlMgrAnyStateReadyListener(this);
        listening_ = true;
    }
    // Comes before the records are read, because AddBattleLogRow adds hero toggles only for
    // records of the shown level. With _curLogLevel still 0, the records of level 1 would bring
    // none.
    SwitchTab(1);
    if (battle_) {
        // The rows are built from a copy of the group, so the loop does not depend on the group
        // staying unchanged meanwhile.
        std::vector<BattleEntity*> records;
        for (BattleEntity* e : battle_->GetGroup(BattleMatcher::BattleLoggerData())) records.push_back(e);
        for (BattleEntity* e : records) {
            const bool current = e->battleLoggerData().Level == 1;
            // Each record is offered to both lists of its tab, and the two methods return at once
            // for a kind they do not handle.
            if (Engine::SceneObject* log = Content(current ? 1 : 2, false)) AddBattleLogRow(*e, *log);
            if (Engine::SceneObject* mon = Content(current ? 1 : 2, true)) AddMonsterStatRow(*e, *mon);
        }
    }
    // The tabs, the radio group and the rows take their places.
    Engine::RebuildLayout(*gameObject());
    // The shown log at its bottom end, once its rows have their places (the first frame).
    scrollToEnd_ = true;
}

// Gives the parent of the rows, or null when it is gone. Any level but 1 means the last battle, so
// level 0, before the first SwitchTab, does too.
Engine::SceneObject* TestBattleLogPopup::Content(std::int32_t level, bool monster) const {
    if (level == 1) return Lock(monster ? _currentMonContentTransform : _currentContentTransform);
    return Lock(monster ? _lastMonContentTransform : _lastContentTransform);
}

// Gives the outer view that is switched on and off, while Content gives the row parent inside it.
// The reference is resolved anew at each call.
Engine::SceneObject* TestBattleLogPopup::View(std::int32_t level, bool monster) const {
    if (!gameObject()) return nullptr;
    if (level == 1) return (monster ? currentMonsterView : currentView).Resolve(*gameObject());
    return (monster ? lastMonsterView : lastView).Resolve(*gameObject());
}

void TestBattleLogPopup::Relayout(Engine::SceneObject* content) const {
    if (content) Engine::RebuildLayout(*content);
}

void TestBattleLogPopup::SwitchTab(std::int32_t level) {
    // Clicking the open tab changes nothing, so the chosen hero filter survives it.
    if (level == _curLogLevel || !gameObject()) return;
    // The tab being left is shown selected, the other one not.
    Engine::SceneObject* left = (_curLogLevel == 1 ? currentButton : lastButton).Resolve(*gameObject());
    // On the first call _curLogLevel is 0 and takes the same branch as 2, so opening tab 1
    // resolves currentButton here.
    Engine::SceneObject* entered = (_curLogLevel == 1 ? lastButton : currentButton).Resolve(*gameObject());
    if (auto* button = left ? left->GetComponent<Engine::Button>() : nullptr) button->OnSelect();
    if (auto* button = entered ? entered->GetComponent<Engine::Button>() : nullptr) button->OnDeselect();
    // No tab is open before the first call, and View would take level 0 for the last battle's
    // views.
    if (_curLogLevel != 0) {
        if (Engine::SceneObject* v = View(_curLogLevel, false)) v->SetActive(false);
        if (Engine::SceneObject* v = View(_curLogLevel, true)) v->SetActive(false);
    }
    _curLogLevel = level;
    Engine::SceneObject* log = View(level, false);
    if (log) log->SetActive(true);
    // The monster view follows the toggle and not its own earlier state, so the choice carries
    // over from one tab to the other.
    bool monsters = false;
    if (Engine::SceneObject* m = monsterToggle.Resolve(*gameObject()))
        if (auto* toggle = m->GetComponent<Engine::Toggle>()) monsters = toggle->isOn();
    if (Engine::SceneObject* v = View(level, true)) v->SetActive(monsters);
    _scrollRect = log ? log->GetComponent<Engine::ScrollRect>() : nullptr;
    // Has to follow the change of _curLogLevel, which decides whose rows fill the filter.
    ResetFilter();
}

// Builds the filter anew from the rows of the shown tab and goes back to the first toggle. The
// toggles are set without notifying, so ToggleSelected is not called halfway through.
void TestBattleLogPopup::ResetFilter() {
    _filterIDs.Reset();
    if (!_toggles.empty()) _toggles[0]->SetIsOnWithoutNotify(true);
    for (std::size_t i = 1; i < _toggles.size(); ++i) {
        _toggles[i]->SetIsOnWithoutNotify(false);
        if (_toggles[i]->gameObject()) _toggles[i]->gameObject()->SetActive(false);
    }
    // Rows are read in child order, so the hero ids A, B, A claim one toggle for A, then one for
    // B, and the repeated A adds none.
    if (Engine::SceneObject* content = Content(_curLogLevel, false))
        for (const auto& child : content->children())
            if (auto* row = child->GetComponent<TestBattleLogRow>()) UpdateFilter(row->FilterID());
    // Every row of the tab shows again under "ALL".
    _updateToggle = true;
}

void TestBattleLogPopup::UpdateFilter(const std::string& id) {
    const int index = _filterIDs.Add(id);
    // An id the list holds already, and a ninth one, which no toggle is left for.
    if (index < 0 || static_cast<std::size_t>(index) >= _toggles.size()) return;
    Engine::Toggle* toggle = _toggles[static_cast<std::size_t>(index)];
    if (!toggle->gameObject()) return;
    toggle->gameObject()->SetActive(true);
    const GameData::JsonObject::IGameData* gameData = Tools().gameData ? Tools().gameData() : nullptr;
    ShowTextID(toggle->gameObject()->Find("Label"), BattleLog::ToggleLabel(gameData, id));
    // The toggle has just been switched on, so its group is laid out again to give it a place.
    if (Engine::SceneObject* group = toggle->gameObject()->parent()) Engine::RebuildLayout(*group);
}

// The first toggle that is on wins, and its index is looked up in the filter list. This holds only
// while ids and toggles are filled in step, as UpdateFilter does.
std::string TestBattleLogPopup::SelectedFilter() const {
    for (std::size_t i = 0; i < _toggles.size(); ++i)
        if (_toggles[i]->isOn()) return _filterIDs.At(static_cast<int>(i));
    return BattleLog::kAll;
}

void TestBattleLogPopup::ToggleSelected(bool on) {
    // The toggle that goes off reports too; only the one that goes on asks for a new pass over the
    // rows.
    if (on) _updateToggle = true;
}

void TestBattleLogPopup::Update() {
    // The request waits until there is a scroll rect and is then used up, so later frames leave
    // the user's scrolling alone. Only the vertical position moves.
    if (scrollToEnd_ && _scrollRect) {
        scrollToEnd_ = false;
        _scrollRect->SetNormalizedPosition({_scrollRect->horizontalNormalizedPosition(), 0.0f});
    }
    if (!_updateToggle) return;
    // Cleared before the work, so several changes within one frame cost a single pass, and missing
    // content is not tried again every frame.
    _updateToggle = false;
    const std::string selected = SelectedFilter();
    Engine::SceneObject* content = Content(_curLogLevel, false);
    if (!content) return;
    for (const auto& child : content->children())
        if (auto* row = child->GetComponent<TestBattleLogRow>()) child->SetActive(BattleLog::Shows(selected, row->FilterID()));
    Relayout(content);
}

void TestBattleLogPopup::MonsterToggleSelected(bool selected) {
    // Touches the shown tab only; SwitchTab reads the toggle when the other tab opens.
    if (Engine::SceneObject* v = View(_curLogLevel, true)) v->SetActive(selected);
}

void TestBattleLogPopup::AddBattleLogRow(BattleEntity& record, Engine::SceneObject& parent) {
    if (!record.hasBattleLoggerDamage() && !record.hasBattleLoggerDodge() && !record.hasBattleLoggerProtect()) return;
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    auto prefab = hub && hub->env().assets ? hub->env().assets->LoadAssetPrefabUI("Party/TestLogRow") : std::nullopt;
    // Without a hub, an asset service or the prefab the record gets no row.
    if (!prefab) return;
    Engine::SceneObject& object = prefab->CreateInst(parent, false);
    auto* row = object.GetComponent<TestBattleLogRow>();
    if (!row) return;
    // Must come before the filter calls below, since it sets the id they read.
    row->SetLogRow(record);
    // A row for the tab not shown leaves the toggles alone; ResetFilter picks up its id when that
    // tab opens. A row for the shown tab is hidden at once if another hero is selected.
    if (record.hasBattleLoggerData() && record.battleLoggerData().Level == _curLogLevel) {
        UpdateFilter(row->FilterID());
        object.SetActive(BattleLog::Shows(SelectedFilter(), row->FilterID()));
    }
}

void TestBattleLogPopup::AddMonsterStatRow(BattleEntity& record, Engine::SceneObject& parent) {
    if (!record.hasBattleLoggerMonsterStat()) return;
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    // Summaries take no part in the hero filter, so no toggle or visibility is touched here.
    auto prefab = hub && hub->env().assets ? hub->env().assets->LoadAssetPrefabUI("Party/TestLogMonRow") : std::nullopt;
    if (!prefab) return;
    Engine::SceneObject& object = prefab->CreateInst(parent, false);
    if (auto* row = object.GetComponent<TestBattleLogMonRow>()) row->SetStatRow(record);
}

void TestBattleLogPopup::OnBattleLoggerAnyData(BattleEntity* entity, int32_t level) {
    // Records moved to the battle before are ignored: their rows move at the ready state.
    if (!entity || level == 2) return;
    // New records go to the first tab even while the second is open. AddBattleLogRow then sees a
    // level that differs from _curLogLevel and keeps the shown filter as it is.
    if (Engine::SceneObject* log = Content(1, false)) {
        AddBattleLogRow(*entity, *log);
        Relayout(log);
    }
    if (Engine::SceneObject* mon = Content(1, true)) {
        AddMonsterStatRow(*entity, *mon);
        Relayout(mon);
    }
}

void TestBattleLogPopup::OnBtlMgrAnyStateReady(BattleManagerEntity*) {
    // Log rows and monster rows move separately. The old rows of the last battle are destroyed
    // first, or the moved ones would go with them. The move takes child 0 until none is left,
    // because each SetParent shortens the list: with three rows, a rising index would leave the
    // second one behind.
    for (bool monster : {false, true}) {
        Engine::SceneObject* current = Content(1, monster);
        Engine::SceneObject* last = Content(2, monster);
        if (!current || !last) continue;
        while (last->childCount() > 0) last->DestroyChild(*last->child(last->childCount() - 1));
        while (current->childCount() > 0) current->child(0)->SetParent(*last, false);
        Relayout(current);
        Relayout(last);
    }
    // The shown tab has other rows now, so the hero toggles are built again and the selection
    // returns to the first one.
    ResetFilter();
}

void TestBattleLogPopup::OnBattlePauseButton() {
    Engine::Clock* clock = Tools().clock;
    if (!clock || !gameObject()) return;
    // The clock itself tells whether the game is frozen, so a scale of 0 set elsewhere also makes
    // this click a resume.
    if (clock->TimeScale() > 0.0f) {
        // Saved at each freeze, so a battle running at 2.0 stops at 0 and comes back at 2.0. The
        // destructor uses the same value when the popup closes while frozen.
        _savedTimeScale = clock->TimeScale();
        clock->SetTimeScale(0.0f);
        Toast(kPausedToast);
        ShowText(pauseButtonText.Resolve(*gameObject()), kResumeLabel);
    } else {
        clock->SetTimeScale(_savedTimeScale);
        Toast(kResumedToast);
        ShowText(pauseButtonText.Resolve(*gameObject()), kPauseLabel);
    }
}

}  // namespace Debug::PartyTest
