/*
 * Tests the party for weak units or for fewer members than the decks hold, and shows a panel when
 * the test applies; otherwise the tutorial moves on at once. The tests in ProposeRules feed the
 * sections' readiness checks. ProposeSection polls for the party screen or the zone popup and
 * shows its panel as soon as one is up. ReactiveProposeSection attaches a watch to the window's
 * Enter button and holds the press back: the press shows the panel or, on the party screen with
 * the condition met, moves on and replays the button's actions. A watch is stopped first; its
 * cover is normally destroyed in a later Update.
 */
#include "game/tutorial/ProposeSections.h"

#include <algorithm>
#include <set>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/party/ManageParty.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"

namespace ZR::Tutorial {

namespace {

constexpr const char* kMenuStackPath = "BattleSceneUI/MenuWinBase";
constexpr const char* kModalStackPath = "BattleSceneUI/ModalWinBase";

// The reference is resolved relative to `self`. A missing object or an unresolved reference is
// passed over silently.
void Show(const Engine::SceneObject* self, const Engine::ObjectRef& ref, bool active) {
    if (!self) return;
    if (Engine::SceneObject* o = ref.Resolve(*self)) o->SetActive(active);
}

// Null for a null unit, for one without the record component, and for a component whose record
// pointer is null; callers have to test the result.
const GameData::JsonObject::Unit* UnitRecord(const WorldEntity* unit) {
    return unit && unit->hasWorldGDUnit() ? unit->worldGDUnit().GDUnit : nullptr;
}

// Relies on the numeric order of GradeName: Uncommon and whatever lies below it count as weak. A
// unit without a record is not weak, so "not weak" alone doesn't prove that a unit is strong.
bool Weak(const WorldEntity* unit) {
    const auto* gd = UnitRecord(unit);
    return gd && static_cast<std::int32_t>(gd->GradeName()) <= static_cast<std::int32_t>(GameEnums::GradeName::Uncommon);
}

// Looks at the stack's direct children only and returns the first match in child order.
// activeInHierarchy also rules out a window whose stack is itself hidden.
template <class T>
T* ShownWindowBelow(Engine::SceneObject* uiRoot, const char* stackPath) {
    Engine::SceneObject* stack = FindByPath(uiRoot, stackPath);
    if (!stack) return nullptr;
    for (const auto& child : stack->children())
        if (child->activeInHierarchy())
            if (T* t = child->GetComponent<T>()) return t;
    return nullptr;
}

// A window of type T is shown: below the menu stack or the modal stack.
template <class T>
bool WindowVisible(Engine::SceneObject* uiRoot) {
    return ShownWindowBelow<T>(uiRoot, kMenuStackPath) || ShownWindowBelow<T>(uiRoot, kModalStackPath);
}

}  // namespace

// ---- the party tests ----

namespace ProposeRules {

// Negative entries are dropped, so {12, -1, 30} gives {12, 30} and counts as two members in the
// size tests. An unknown party or one without the unit list gives an empty result, which reads as
// "no weak member" but also as "fewer than the deck size".
std::vector<std::int32_t> MemberEids(World::WorldFacade& world, const std::string& partyID) {
    std::vector<std::int32_t> out;
    WorldEntity* party = world.GetUserParty(partyID);
    if (!party || !party->hasWorldPartyUnitEids()) return out;
    for (std::int32_t eid : party->worldPartyUnitEids().Value)
        if (eid >= 0) out.push_back(eid);
    return out;
}

bool HasWeakMember(World::WorldFacade& world, const std::vector<std::int32_t>& members) {
    return std::any_of(members.begin(), members.end(), [&](std::int32_t eid) {
        return Weak(ContextsExtensions::GetEntityWithId(world.Context(), eid));
    });
}

// Units that could join the party: not members already, and of a family no member has. With member
// 7 of family A, unit 7 and another unit of family A are left out, while a unit of family B stays.
// A unit without a record has no family to compare, so it stays too unless its id is a member's.
std::vector<WorldEntity*> CandidateUnits(World::WorldFacade& world, const std::vector<std::int32_t>& members) {
    std::set<std::string> families;
    for (std::int32_t eid : members)
        if (const auto* gd = UnitRecord(ContextsExtensions::GetEntityWithId(world.Context(), eid))) families.insert(gd->family);
    std::vector<WorldEntity*> out;
    for (WorldEntity* e : world.Context().GetGroup(WorldMatcher::AllOf({&WorldMatcher::WorldUnitGuid()})).GetEntities()) {
        if (e->hasId() && std::find(members.begin(), members.end(), e->id().Value) != members.end()) continue;
        const auto* gd = UnitRecord(e);
        if (gd && families.contains(gd->family)) continue;
        out.push_back(e);
    }
    return out;
}

// The record is tested as well because Weak is false for a unit without one, and CandidateUnits
// can return such units.
bool AnyStrong(const std::vector<WorldEntity*>& units) {
    return std::any_of(units.begin(), units.end(), [](const WorldEntity* u) { return UnitRecord(u) && !Weak(u); });
}

// Field and standby places together: with 4 and 2, a party of 5 is below the size and a party of 6
// is not.
std::int32_t DeckSize(World::WorldFacade& world) { return World::GetFieldDeckSize(world) + World::GetStandbyDeckSize(world); }

}  // namespace ProposeRules

// ---- ProposeSection ----

void ProposeSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    phase_ = Phase::Idle;
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
}

// A section that isn't ready raises the proceed event with the phase already Idle, so later
// Updates do nothing.
void ProposeSection::Proceed() {
    Show(gameObject(), Subsection, false);
    phase_ = Phase::Idle;
    if (!IsReadyToProceed()) {
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    phase_ = Phase::TestParty;
    // Runs the party test in this same call, so an open party screen gets the panel without a
    // frame's delay. If it isn't found, the next Update tests the zone popup, the one after that
    // the party screen again.
    Update();
}

void ProposeSection::Update() {
    if (phase_ == Phase::Idle || !toolkit_) return;
    // The party screen and the zone popup are tested on alternate frames.
    const bool found = phase_ == Phase::TestParty ? WindowVisible<UI::Party::ManageParty>(toolkit_->GetUIRoot())
                                                  : WindowVisible<UI::ZoneEnterPopup>(toolkit_->GetUIRoot());
    if (found) {
        // Idle ends the polling: once shown, the panel is not tied to the window any more.
        phase_ = Phase::Idle;
        Show(gameObject(), Subsection, true);
        return;
    }
    phase_ = phase_ == Phase::TestParty ? Phase::TestZone : Phase::TestParty;
}

// Without a world the answer is false, so the section is passed over rather than left waiting.
bool M1ProposeSection::IsReadyToProceed() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    return world && ProposeRules::HasWeakMember(*world, ProposeRules::MemberEids(*world, "Default"));
}

bool M2ProposeSection::IsReadyToProceed() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    if (!world) return false;
    return static_cast<std::int32_t>(ProposeRules::MemberEids(*world, "Default").size()) < ProposeRules::DeckSize(*world);
}

// Both halves are needed: a weak member to replace and a strong unit of a family not yet in the
// party. A weak party with no such unit gets no proposal.
bool M1ReactiveProposeSection::IsReadyToProceed(const std::string& partyID) {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    if (!world) return false;
    const auto members = ProposeRules::MemberEids(*world, partyID);
    return ProposeRules::HasWeakMember(*world, members) && ProposeRules::AnyStrong(ProposeRules::CandidateUnits(*world, members));
}

// A free place is not enough; there must also be a unit to fill it with. The grade of that unit
// doesn't matter here.
bool M2ReactiveProposeSection::IsReadyToProceed() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    if (!world) return false;
    const auto members = ProposeRules::MemberEids(*world, "Default");
    return static_cast<std::int32_t>(members.size()) < ProposeRules::DeckSize(*world) &&
           !ProposeRules::CandidateUnits(*world, members).empty();
}

bool M2ReactiveProposeSection::IsConditionSatisfied() {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    // True without a world, so that OnEnter lets the player's entry go ahead instead of holding it
    // back.
    if (!world) return true;
    const auto members = ProposeRules::MemberEids(*world, "Default_M");
    return static_cast<std::int32_t>(members.size()) >= ProposeRules::DeckSize(*world) ||
           ProposeRules::CandidateUnits(*world, members).empty();
}

// ---- ReactiveProposeSection ----

// Takes the presses of the Enter button while a watch runs: a clear cover over the button, its
// last child, that the event system finds before the button, so the button's own actions do not
// run; the section's listener runs instead.
class PressCatcher final : public Engine::Behaviour,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler,
                           public Engine::IPointerClickHandler {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PressCatcher>(); }
    std::function<void()> onPress;
    void OnPointerDown(Engine::PointerEventData&) override {}
    void OnPointerUp(Engine::PointerEventData&) override {}
    void OnPointerClick(Engine::PointerEventData&) override {
        // Calls a copy, so the callable stays alive while it runs even if onPress is replaced or
        // the cover goes away meanwhile. The depth count is static for the same reason: it doesn't
        // live in the cover.
        const auto press = onPress;
        ++depth;
        if (press) press();
        --depth;
    }
    // Presses running now: the cover is not destroyed under its own press.
    static inline int depth = 0;
};

// What one watch has attached to a window. The raw pointers are used only after the weak reference
// beside them, or the window's, shows that the object still lives.
struct ReactiveProposeSection::Watch {
    // Decides what a press of Enter does: only on the party screen can it go through after the
    // condition is tested.
    bool partyScreen = false;
    std::weak_ptr<Engine::SceneObject> window, button, edit;
    // Non-null exactly while the watch runs. StopWatch clears it but keeps the rest, so that the
    // cover can still be found and destroyed.
    UI::MenuUI* menu = nullptr;
    std::uint64_t closeListener = 0, editListener = 0;
    Engine::SceneObject* catcher = nullptr;
    std::weak_ptr<Engine::SceneObject> catcherAlive;
    // Runs the button's own actions, as a press would.
    std::function<void()> replay;
};

namespace {

// The Enter button on the object or below it: the screens' own button first, else a plain one.
// Its own actions: the click listeners the screen wired (the click handler is the tutorial
// pointers' hook, not the screen's).
std::function<void()> ButtonActions(Engine::SceneObject& o) {
    if (auto* b = o.GetComponentInChildren<UI::ButtonComponents::BaseButton>(true)) {
        std::weak_ptr<Engine::SceneObject> alive = b->gameObject()->Weak();
        return [b, alive] {
            if (!alive.expired()) b->onClick.Invoke();
        };
    }
    if (auto* b = o.GetComponentInChildren<Engine::Button>(true)) {
        std::weak_ptr<Engine::SceneObject> alive = b->gameObject()->Weak();
        return [b, alive] {
            if (!alive.expired()) b->onClick.Invoke();
        };
    }
    return nullptr;
}

// Searches in the same order as ButtonActions, so the cover lies on the button whose actions are
// replayed. Change both together.
Engine::SceneObject* ButtonObject(Engine::SceneObject& o) {
    if (auto* b = o.GetComponentInChildren<UI::ButtonComponents::BaseButton>(true)) return b->gameObject();
    if (auto* b = o.GetComponentInChildren<Engine::Button>(true)) return b->gameObject();
    return nullptr;
}

}  // namespace

bool ReactiveProposeSection::IsWatching() const { return watch_ && watch_->menu; }

// No Update will follow to remove the cover, so it is destroyed here, unless a press is running;
// then it just stays hidden by StopWatch.
ReactiveProposeSection::~ReactiveProposeSection() {
    StopWatch();
    if (watch_ && watch_->catcher && !watch_->catcherAlive.expired() && PressCatcher::depth == 0)
        if (Engine::SceneObject* parent = watch_->catcher->parent()) parent->DestroyChild(*watch_->catcher);
}

void ReactiveProposeSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    polling_ = false;
    // Whatever ends the section gives the button back.
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { StopWatch(); });
    HookButtonOnce(NextButton, hooked_, [this] { OnClickNextButton(); });
}

void ReactiveProposeSection::Proceed() {
    Show(gameObject(), Subsection, false);
    Start();
}

// Also runs after a watched window has gone, so readiness is judged anew: a party the player has
// changed in the meantime may no longer need the proposal, and the section then moves on.
void ReactiveProposeSection::Start() {
    polling_ = false;
    if (!IsReadyToProceed()) {
        TriggerProceedNextTutorialSectionEvent();
        return;
    }
    polling_ = true;
    frame_ = 0;
}

void ReactiveProposeSection::Update() {
    // A catcher left by a watch that ended inside its own press goes now.
    if (watch_ && !watch_->menu && watch_->catcher) {
        if (!watch_->catcherAlive.expired())
            if (Engine::SceneObject* parent = watch_->catcher->parent()) parent->DestroyChild(*watch_->catcher);
        watch_.reset();
    }
    if (!polling_ || !toolkit_) return;
    // The windows are tested every second frame, the first a frame after the start.
    if (frame_++ % 2 != 0) return;
    if (WatchParty() || WatchZonePopup()) polling_ = false;
}

void ReactiveProposeSection::ShowPanel() { Show(gameObject(), Subsection, true); }

bool ReactiveProposeSection::WatchParty() {
    auto* screen = ShownWindowBelow<UI::Party::ManageParty>(toolkit_->GetUIRoot(), kMenuStackPath);
    if (!screen) return false;
    Engine::SceneObject* enter = screen->EnterButton.Resolve(*screen->gameObject());
    Engine::SceneObject* button = enter ? ButtonObject(*enter) : nullptr;
    if (!button) return false;
    watch_ = std::make_shared<Watch>();
    watch_->partyScreen = true;
    watch_->menu = screen;
    watch_->window = screen->gameObject()->Weak();
    watch_->button = button->Weak();
    watch_->replay = ButtonActions(*button);
    watch_->closeListener = screen->OnClose.AddListener([this] { OnWindowGone(); });
    Engine::SceneObject& cover = button->AddChild(std::make_unique<Engine::SceneObject>("TutorialPressCatcher"));
    cover.AddComponent<Engine::RectTransform>().Stretch();
    cover.AddComponent<Engine::Image>().color = Engine::Color{1, 1, 1, 0};
    cover.AddComponent<PressCatcher>().onPress = [this] { OnEnter(); };
    watch_->catcher = &cover;
    watch_->catcherAlive = cover.Weak();
    return true;
}

bool ReactiveProposeSection::WatchZonePopup() {
    auto* popup = ShownWindowBelow<UI::ZoneEnterPopup>(toolkit_->GetUIRoot(), kMenuStackPath);
    if (!popup) return false;
    Engine::SceneObject* enter = popup->EnterButton.Resolve(*popup->gameObject());
    Engine::SceneObject* button = enter ? ButtonObject(*enter) : nullptr;
    if (!button) return false;
    watch_ = std::make_shared<Watch>();
    watch_->menu = popup;
    watch_->window = popup->gameObject()->Weak();
    watch_->button = button->Weak();
    watch_->replay = ButtonActions(*button);
    watch_->closeListener = popup->OnClose.AddListener([this] { OnWindowGone(); });
    if (Engine::SceneObject* edit = popup->EditPartyButton.Resolve(*popup->gameObject()))
        if (auto* b = edit->GetComponentInChildren<UI::ButtonComponents::BaseButton>(true)) {
            watch_->edit = b->gameObject()->Weak();
            watch_->editListener = b->onClick.AddListener([this] { OnWindowGone(); });
        }
    Engine::SceneObject& cover = button->AddChild(std::make_unique<Engine::SceneObject>("TutorialPressCatcher"));
    cover.AddComponent<Engine::RectTransform>().Stretch();
    cover.AddComponent<Engine::Image>().color = Engine::Color{1, 1, 1, 0};
    cover.AddComponent<PressCatcher>().onPress = [this] { OnEnter(); };
    watch_->catcher = &cover;
    watch_->catcherAlive = cover.Weak();
    return true;
}

void ReactiveProposeSection::StopWatch() {
    if (!watch_ || !watch_->menu) return;
    if (!watch_->window.expired()) {
        watch_->menu->OnClose.RemoveListener(watch_->closeListener);
        if (auto edit = watch_->edit.lock())
            if (auto* b = edit->GetComponent<UI::ButtonComponents::BaseButton>()) b->onClick.RemoveListener(watch_->editListener);
    }
    // The cover goes in a later frame (this may run inside its own press); until then it is
    // hidden, so presses reach the button again.
    if (watch_->catcher && !watch_->catcherAlive.expired()) watch_->catcher->SetActive(false);
    watch_->menu = nullptr;
}

void ReactiveProposeSection::OnEnter() {
    if (!watch_ || !watch_->menu) return;
    const bool partyScreen = watch_->partyScreen;
    const auto replay = watch_->replay;
    StopWatch();
    if (partyScreen && IsConditionSatisfied()) {
        TriggerProceedNextTutorialSectionEvent();
        if (replay) replay();  // the player's entry goes ahead in the same press
        return;
    }
    ShowPanel();
}

void ReactiveProposeSection::OnWindowGone() {
    if (!watch_ || !watch_->menu) return;
    StopWatch();
    Start();
}

}  // namespace ZR::Tutorial
