/*
 * Fills the party panel's slots from a battle's deck lists and drives the speed button, boss
 * notice and victory sound. Open stores the battle's name, Start prepares the slots and World
 * listeners, and Update tries to bind each frame until the battle's listener entities exist. From
 * then on a deck change reads both lists and queues a refresh, which StepRefresh works through,
 * pausing a frame for each card it has to make. Cards taken out of slots wait in a cache keyed by
 * unit guid, so a hero that changes place gets the same card back.
 */
#include "game/ui/party/Party.h"

#include <algorithm>
#include <cmath>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/BattleModes.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/LogicService.h"
#include "game/meta/StageQueries.h"
#include "game/meta/TimeService.h"
#include "game/protocol/BattleSpawn.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/party/SpeedMode.h"
#include "game/ui/party/UnitCardLinks.h"
#include "platform/engine/Controls.h"
#include "game/ui/party/boards/SynergyBoards.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldBadges.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldEffectSources.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/UIControls.h"

namespace UI::Party {

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace {

using GameEnums::TeamType;

// Authored references may resolve to nothing, so a null object is accepted and ignored.
void SetActive(Engine::SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

// A copy (an instance of the template) starts unbound, with its references.
Party::Party(const Party& other)
    : Engine::Behaviour(other),
      UnitCardSlots(other.UnitCardSlots),
      MemberStatePanels(other.MemberStatePanels),
      ShuffleLayer(other.ShuffleLayer),
      DestinationUnitCardSlotSign(other.DestinationUnitCardSlotSign),
      UnitCardSlotPrepareEffect(other.UnitCardSlotPrepareEffect),
      UnitCardSelectFrontParticleEffect(other.UnitCardSelectFrontParticleEffect),
      UnitCardSelectBackwardParticleEffect(other.UnitCardSelectBackwardParticleEffect),
      SpeedButtonAnimator(other.SpeedButtonAnimator),
      bossNotiAnimator(other.bossNotiAnimator),
      PartyBoard(other.PartyBoard),
      RegionEffectBoard(other.RegionEffectBoard) {}

// Unbind covers the battle's listeners. The World and event bus ones have their own flags, because
// Start adds them whether or not a battle was ever bound. The World removals first check that the
// listener component is still on the entity.
Party::~Party() {
    Unbind();
    if (env_.contexts && worldListening_) {
        if (WorldEntity* l = env_.contexts->world().worldListenerUIEntity()) {
            if (l->hasWorldHeroGrowthAnyUILevelListener()) l->RemoveWorldHeroGrowthAnyUILevelListener(this);
            if (l->hasWorldMainDungeonAnyZoneListener()) l->RemoveWorldMainDungeonAnyZoneListener(this);
        }
    }
    if (env_.bus && levelUpListening_ && gameObject()) env_.bus->StopListening<ILevelUpButtonEvent>(*gameObject());
}

// The enum's name serves as the party id handed to card slots and member panels.
std::string Party::PartyID() const { return ZR::EnumToString(partyType_); }

// Resolves the reference on every call instead of keeping a pointer, so an object that has gone
// yields null. Null also means a position out of range or an object without an IPartyCardSlot;
// slots of the unit card's own kind get theirs in InitUnitCardSlots.
IPartyCardSlot* Party::Slot(std::size_t i) const {
    if (i >= UnitCardSlots.size() || !gameObject()) return nullptr;
    Engine::SceneObject* o = UnitCardSlots[i].Resolve(*gameObject());
    return o ? o->GetComponent<IPartyCardSlot>() : nullptr;
}

IMemberStatePanel* Party::MemberPanel(std::size_t i) const {
    if (i >= MemberStatePanels.size() || !gameObject()) return nullptr;
    Engine::SceneObject* o = MemberStatePanels[i].Resolve(*gameObject());
    return o ? o->GetComponent<IMemberStatePanel>() : nullptr;
}

namespace {
// A function-local static is constructed on first use, so the maker can be bound even while other
// globals are still being initialised.
std::function<IPartyTestHooks*(Party&)>& TestHooksMaker() {
    static std::function<IPartyTestHooks*(Party&)> make;
    return make;
}
}  // namespace

// Start reads the maker once, so a maker bound later does not reach panels that have already
// started.
void BindPartyTestHooks(std::function<IPartyTestHooks*(Party& panel)> make) { TestHooksMaker() = std::move(make); }

// Binds nothing itself: a non-empty battleName_ is what lets TryBind go ahead in a later frame.
// Start reads partyType_ when it decides whether to listen for the first level-up, so a type other
// than the default MainBattle has to be set here before that.
void Party::Open(const std::string& battleName, GameEnums::PartyType partyType) {
    // A panel the client made from its template takes the client's ports now.
    if (env_.contexts == nullptr)
        if (const auto& make = PartyEnvSource::Of(*this).make) SetEnv(make());
    // The currency board shows gold and diamond (its currency types 1 and 2).
    if (env_.bus) {
        const std::vector<UI::EValuBoardCurrencyType> shown = {static_cast<UI::EValuBoardCurrencyType>(1),
                                                               static_cast<UI::EValuBoardCurrencyType>(2)};
        env_.bus->TriggerEvent<UI::IValuBoardEventHandler>([&shown](UI::IValuBoardEventHandler& h) { h.ShowValu(shown); });
    }
    SetActive(PartyBoard.Resolve(*gameObject()), true);
    RefreshSpeedUI();
    battleName_ = battleName;
    partyType_ = partyType;
}

// ---- slots ----

std::int32_t Party::FieldDeckSize() const { return env_.world ? World::GetFieldDeckSize(*env_.world) : MAX_FIELD_PARTY_SIZE; }
// Without a World the bench size is the whole slot count, more than the bench can hold, so IsOpen
// is true for every bench position.
std::int32_t Party::StandbyDeckSize() const {
    return env_.world ? World::GetStandbyDeckSize(*env_.world) : static_cast<std::int32_t>(UnitCardSlots.size());
}

// Positions below MAX_FIELD_PARTY_SIZE are field slots, the rest bench slots counted from 0 again.
// With 4 field and 3 bench places open, position 3 is open and 4 locked; position 8 is bench place
// 2 and open, while 9 is bench place 3 and locked.
bool Party::IsOpen(std::size_t position, std::int32_t fieldSize, std::int32_t standbySize) const {
    const auto p = static_cast<std::int32_t>(position);
    return p < MAX_FIELD_PARTY_SIZE ? p < fieldSize : p - MAX_FIELD_PARTY_SIZE < standbySize;
}

// An open slot without a card is Empty in the Default and MainBattle parties and Void in the other
// party types.
SlotState Party::OpenSlotState() const {
    return partyType_ == GameEnums::PartyType::Default || partyType_ == GameEnums::PartyType::MainBattle ? SlotState::Empty
                                                                                                       : SlotState::Void;
}

SlotState Party::StateFor(std::size_t position, std::int32_t fieldSize, std::int32_t standbySize) const {
    return IsOpen(position, fieldSize, standbySize) ? OpenSlotState() : SlotState::Locked;
}

// The links must be attached before the loop below, since Slot finds a slot through its
// IPartyCardSlot component and would return null for these objects.
void Party::InitUnitCardSlots() {
    // Slots of the unit card's own kind take part through their link.
    for (const auto& ref : UnitCardSlots)
        if (Engine::SceneObject* o = ref.Resolve(*gameObject()); o && !o->GetComponent<IPartyCardSlot>()) UnitCardSlotLink::On(*o);
    for (const auto& ref : MemberStatePanels)
        if (Engine::SceneObject* o = ref.Resolve(*gameObject()); o && !o->GetComponent<IMemberStatePanel>()) MemberStatePanelLink::On(*o);
    const std::int32_t field = FieldDeckSize(), standby = StandbyDeckSize();
    for (std::size_t i = 0; i < UnitCardSlots.size(); ++i) {
        IPartyCardSlot* slot = Slot(i);
        if (!slot || !slot->SlotObject().activeSelf()) continue;
        slot->ReplaceUnitCard(nullptr, "");
        // Open slots start as Void whatever the party type; the first refresh or
        // UpdatePartySlotStates gives them the state that fits the party.
        slot->SetState(IsOpen(i, field, standby) ? SlotState::Void : SlotState::Locked);
    }
}

// Needs battleName_ and partyType_ from Open, so TryBind calls it rather than Start. It also
// clears every panel's unit, so it has to run before the first deck lists are shown.
void Party::InitMemberCardSlots() {
    for (std::size_t i = 0; i < MemberStatePanels.size(); ++i) {
        if (IMemberStatePanel* panel = MemberPanel(i)) {
            panel->Init(battleName_, PartyID());
            panel->UnsetUnitEntity();
        }
    }
}

// Works out locked and open slots again after a growth level or main dungeon zone change. Slots in
// use are skipped, because a new state would replace Using while the card is still there.
void Party::UpdatePartySlotStates() {
    const std::int32_t field = FieldDeckSize(), standby = StandbyDeckSize();
    for (std::size_t i = 0; i < UnitCardSlots.size(); ++i) {
        IPartyCardSlot* slot = Slot(i);
        if (!slot || slot->State() == SlotState::Using) continue;
        slot->SetState(StateFor(i, field, standby));
    }
}

// Finds a card that ReturnUnitCard has put in the cache. Null means the unit has no guid or no
// cached card yet, and StepRefresh then makes one.
IPartyUnitCard* Party::GetUnitCard(WorldEntity& unit) const {
    if (!unit.hasWorldUnitGuid()) return nullptr;
    auto it = cardCache_.find(unit.worldUnitGuid().Value);
    return it == cardCache_.end() ? nullptr : it->second;
}

// Parks a card hidden under the panel for reuse. The caller must have cleared the slot first, as
// StepRefresh does, because this does not touch the slot. Placing the card again leaves its cache
// entry, so a later return just writes the same key.
void Party::ReturnUnitCard(IPartyUnitCard& card) {
    Engine::SceneObject& o = card.CardObject();
    if (o.parent() != gameObject()) o.SetParent(*gameObject(), false);
    o.SetActive(false);
    cardCache_[card.UnitGuid()] = &card;
}

// ---- start, binding, frames ----

void Party::Start() {
    // Sets up what does not depend on a battle: slots, the speed button, World listeners and test
    // hooks. The battle's own listeners wait for TryBind.
    started_ = true;
    isInCombat_ = false;
    InitUnitCardSlots();
    // The highlight may be moved between slots: kept by handle, not by its path.
    if (Engine::SceneObject* effect = UnitCardSlotPrepareEffect.Resolve(*gameObject())) prepareEffect_ = effect->Weak();
    SetActive(DestinationUnitCardSlotSign.Resolve(*gameObject()), false);
    ApplyCurrentSpeed();
    // The speed button is the button on the speed animator's own object.
    if (Engine::SceneObject* speed = SpeedButtonAnimator.Resolve(*gameObject()))
        if (auto* button = speed->GetComponent<Engine::Button>()) button->onClick.AddListener([this] { OnClickSpeedButton(); });
    if (env_.contexts) {
        if (WorldEntity* l = env_.contexts->world().worldListenerUIEntity()) {
            l->AddWorldHeroGrowthAnyUILevelListener(this);
            l->AddWorldMainDungeonAnyZoneListener(this);
            worldListening_ = true;
        }
    }
    if (env_.world) {
        // The first level-up event matters just to a main battle party whose stored
        // "play#unit#levelup" count is still below 1. The flag tells OnUnitFirstLevelUp and the
        // destructor whether there is a listener to take off.
        if (env_.bus && partyType_ == GameEnums::PartyType::MainBattle && World::GetWSInt(*env_.world, "play#unit#levelup") < 1) {
            env_.bus->StartListening<ILevelUpButtonEvent>(*gameObject());
            levelUpListening_ = true;
        }
        // The hero state flag is set together with the toast, so the unlock is announced once and
        // not each time a panel starts.
        if (IsUnlocked("x3_speed_up") && !env_.world->GetHeroStateBoolValue("hst#b#3x_speed_unlocked")) {
            Toast("TOAST_MSG_BATTLE_SPEED_X3_OPEN");
            env_.world->SetHeroStateBool("hst#b#3x_speed_unlocked", true);
        }
    }
    // The test hooks of a client built with the test tools: they listen for the hub's test
    // button switch and set up their buttons, stat rows and clock now.
    if (TestHooksMaker()) testHooks_ = TestHooksMaker()(*this);
}

void Party::OnBtlMgrAnyStateReady(BattleManagerEntity*) {
    if (testHooks_) testHooks_->OnBattleReady();
}

// One event is enough: the panel stops listening, and clearing the flag keeps the destructor from
// stopping a second time.
void Party::OnUnitFirstLevelUp() {
    if (env_.bus && levelUpListening_) env_.bus->StopListening<ILevelUpButtonEvent>(*gameObject());
    levelUpListening_ = false;
}

// Called every frame and returns at once when bound. All conditions are tested before the first
// listener is added, so a battle that is not ready leaves nothing half bound and the next frame
// simply tries again.
void Party::TryBind() {
    if (contextSet_ || battleName_.empty() || !env_.contexts) return;
    BattleContext* battle = env_.contexts->battle(battleName_);
    BattleManagerContext* manager = env_.contexts->battleManager(battleName_);
    if (!battle || !manager || !battle->isBattleListenerUI() || !manager->isBtlMgrListenerUI()) return;
    battle_ = battle;
    manager_ = manager;
    BattleEntity* bl = battle->battleListenerUIEntity();
    bl->AddBattleDeckAnyInFieldUnitsListener(this);
    // Join and swap notices are taken in the main battle alone. Unbind repeats this test, so
    // battleName_ must still be the name that was bound.
    if (IsBattleMode(battleName_, BattleMode::Main)) {
        bl->AddBattleProxyAnyJoinUnitListener(this);
        bl->AddBattleProxyAnySwapUnitListener(this);
    }
    BattleManagerEntity* ml = manager->btlMgrListenerUIEntity();
    ml->AddBtlMgrAnyStateReadyListener(this);
    ml->AddBtlMgrAnyStateCombatListener(this);
    ml->AddBtlMgrAnyStateVictoryListener(this);
    ml->AddBtlMgrAnyStateDefeatListener(this);
    ml->AddBtlMgrAnyStateRestartListener(this);
    ml->AddBtlMgrAnyStageBossAppearedListener(this);
    // Has to come before the deck lists are read below: cached cards can be placed at once, and
    // clearing the member panels afterwards would wipe the units just set.
    InitMemberCardSlots();
    contextSet_ = true;
    // A battle that set its deck before the panel bound (the panel came after the battle's
    // start) would show no cards until its next change: take the lists it holds now.
    if (battle->hasBattleLogicService() && battle->battleLogicService().instance) {
        if (BattleEntity* in = battle->battleLogicService().instance->GetInFieldUnitsEntity(TeamType::User);
            in && in->hasBattleDeckInFieldUnits())
            OnBattleDeckAnyInFieldUnits(in, in->battleDeckInFieldUnits().WorldEids);
    }
    // Likewise a battle already fighting: its cards can be dragged before its next Combat.
    if (BattleManagerEntity* state = manager->btlMgrStateEntity(); state && state->isBtlMgrStateCombat()) isInCombat_ = true;
}

// Mirror of TryBind: a listener added there needs its removal here. The checks let it run when the
// listener entity or one of its components has already gone, and clearing contextSet_ makes a
// second call do nothing.
void Party::Unbind() {
    if (!contextSet_) return;
    if (battle_ && battle_->isBattleListenerUI()) {
        BattleEntity* bl = battle_->battleListenerUIEntity();
        if (bl->hasBattleDeckAnyInFieldUnitsListener()) bl->RemoveBattleDeckAnyInFieldUnitsListener(this);
        if (IsBattleMode(battleName_, BattleMode::Main)) {
            if (bl->hasBattleProxyAnyJoinUnitListener()) bl->RemoveBattleProxyAnyJoinUnitListener(this);
            if (bl->hasBattleProxyAnySwapUnitListener()) bl->RemoveBattleProxyAnySwapUnitListener(this);
        }
    }
    if (manager_ && manager_->isBtlMgrListenerUI()) {
        BattleManagerEntity* ml = manager_->btlMgrListenerUIEntity();
        if (ml->hasBtlMgrAnyStateReadyListener()) ml->RemoveBtlMgrAnyStateReadyListener(this);
        if (ml->hasBtlMgrAnyStateCombatListener()) ml->RemoveBtlMgrAnyStateCombatListener(this);
        if (ml->hasBtlMgrAnyStateVictoryListener()) ml->RemoveBtlMgrAnyStateVictoryListener(this);
        if (ml->hasBtlMgrAnyStateDefeatListener()) ml->RemoveBtlMgrAnyStateDefeatListener(this);
        if (ml->hasBtlMgrAnyStateRestartListener()) ml->RemoveBtlMgrAnyStateRestartListener(this);
        if (ml->hasBtlMgrAnyStageBossAppearedListener()) ml->RemoveBtlMgrAnyStageBossAppearedListener(this);
    }
    contextSet_ = false;
}

// Binding comes first, so a battle that becomes ready can queue its first refresh in this same
// frame. Delayed steps run before the refresh step.
void Party::Update() {
    TryBind();
    const float dt = env_.unscaledDeltaTime ? env_.unscaledDeltaTime() : 1.0f / 60.0f;
    // Delayed steps (pick-up effects a frame later, the swap glow after its wait): each runs
    // once its wait has passed; a step may add others, which wait for a later frame.
    std::vector<Delayed> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        // A wait of 0.1 with frames of 0.04 s goes to 0.06, 0.02 and then -0.02, so the step runs
        // in the third frame. A wait that starts at or below zero is not counted down and runs in
        // the next Update.
        if (it->wait > 0) it->wait -= dt;
        if (it->wait <= 0) {
            due.push_back(std::move(*it));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    // Steps run from their own list because one that adds to delayed_ could otherwise invalidate
    // the iterator of the loop above.
    for (auto& d : due) d.run();
    if (!refreshes_.empty()) StepRefresh();
}

// ---- deck updates and the slot refresh ----

std::vector<std::int32_t> Party::MemberList() const {
    // An index in this list is also a slot position. Bench heroes therefore reach the bench slots
    // only if the in-field list has one entry for every field slot, with a negative id for an
    // empty place.
    std::vector<std::int32_t> members = inField_.value_or(std::vector<std::int32_t>{});
    if (outField_) members.insert(members.end(), outField_->begin(), outField_->end());
    return members;
}

// The ids passed in are ignored; both lists are read from the logic service, so that field and
// bench come from the same moment. Changes of the other team are dropped, and a list that does not
// exist counts as empty.
void Party::OnBattleDeckAnyInFieldUnits(BattleEntity* entity, const std::vector<int32_t>&) {
    if (!entity || !entity->hasBattleTeam() || entity->battleTeam().Value != TeamType::User) return;
    if (!battle_ || !battle_->hasBattleLogicService() || !battle_->battleLogicService().instance) return;
    const Battle::LogicService& logic = *battle_->battleLogicService().instance;
    BattleEntity* in = logic.GetInFieldUnitsEntity(TeamType::User);
    BattleEntity* out = logic.GetOutFieldUnitsEntity(TeamType::User);
    inField_ = in && in->hasBattleDeckInFieldUnits() ? in->battleDeckInFieldUnits().WorldEids : std::vector<std::int32_t>{};
    outField_ = out && out->hasBattleDeckOutFieldUnits() ? out->battleDeckOutFieldUnits().WorldEids : std::vector<std::int32_t>{};
    if (Engine::SceneObject* board = RegionEffectBoard.Resolve(*gameObject()))
        if (auto* regions = board->GetComponent<UI::Party::RegionEffectBoard>()) regions->Init(MemberList());
    UpdateUnitCardSlotsAsync(MemberList());
    if (testHooks_) testHooks_->SetupTestBattleStatUI();
}

// Each call queues its own copy of the list, so a deck change during a running refresh does not
// alter the one in progress. The deque keeps references to its front valid when more are added,
// which StepRefresh relies on.
void Party::UpdateUnitCardSlotsAsync(std::vector<std::int32_t> memberEids) {
    Refresh r;
    r.members = std::move(memberEids);
    refreshes_.push_back(std::move(r));
    // The first step runs at once when no other refresh is running; a queued one starts in a
    // later frame, after the running one has finished.
    if (refreshes_.size() == 1) StepRefresh();
}

// Advances the front refresh and keeps its progress in the Refresh itself, so it can return in
// mid-pass and go on next frame. With three heroes that have no cards yet, step one makes A, step
// two places A and makes B, step three places B and makes C, and step four places C and finishes.
// Needs a non-empty queue.
void Party::StepRefresh() {
    Refresh& r = refreshes_.front();
    const std::string partyID = PartyID();
    if (!r.started) {
        r.started = true;
        // Removal pass: up to the first missing slot.
        for (std::size_t i = 0; i < r.members.size() && i < UnitCardSlots.size(); ++i) {
            IPartyCardSlot* slot = Slot(i);
            if (!slot) break;
            IPartyUnitCard* card = slot->GetUnitCard();
            // A card that already shows the right hero stays, and the fill pass skips its slot, so
            // unchanged heroes do not drop in again.
            if (!card || card->UnitEid() == r.members[i]) continue;
            slot->ReplaceUnitCard(nullptr, "");
            slot->SetState(OpenSlotState());
            if (IMemberStatePanel* panel = MemberPanel(i)) panel->UnsetUnitEntity();
            ReturnUnitCard(*card);
        }
        // Read once per refresh, so slots filled in different frames are judged by the same deck
        // sizes.
        r.fieldSize = FieldDeckSize();
        r.standbySize = StandbyDeckSize();
    }
    auto place = [&](std::size_t i, IPartyUnitCard& card) {
        IPartyCardSlot* slot = Slot(i);
        if (!slot) {  // the slot went away while the card was made: the card waits in the cache
            ReturnUnitCard(card);
            return;
        }
        // Cards arrive hidden, whether from the cache or newly made, so each is shown again before
        // it goes into its slot.
        card.CardObject().SetActive(true);
        slot->ReplaceUnitCard(&card, partyID);
        slot->SetState(SlotState::Using);
        if (IMemberStatePanel* panel = MemberPanel(i)) panel->SetUnitEntity(card.UnitEid());
        // The drop animation is for field slots; bench cards appear without it.
        if (i < static_cast<std::size_t>(MAX_FIELD_PARTY_SIZE)) card.SetAnimatorTrigger("Drop");
    };
    // next was not advanced when the card was made, so it still names the slot this card belongs
    // to. pending is cleared first so that the card is placed once.
    if (r.pending) {
        IPartyUnitCard* card = r.pending;
        r.pending = nullptr;
        place(r.next, *card);
        ++r.next;
    }
    for (; r.next < UnitCardSlots.size(); ++r.next) {
        const std::size_t i = r.next;
        IPartyCardSlot* slot = Slot(i);
        // Passed over: slots missing or not visible, slots whose card survived the removal pass,
        // and positions past the end of the list.
        if (!slot || !slot->SlotObject().activeInHierarchy() || slot->GetUnitCard() || i >= r.members.size()) continue;
        const std::int32_t eid = r.members[i];
        // A negative id marks an empty place, so the slot shows as open or locked according to the
        // deck sizes.
        if (eid < 0) {
            slot->SetState(StateFor(i, r.fieldSize, r.standbySize));
            continue;
        }
        WorldEntity* unit = env_.contexts ? ContextsExtensions::GetEntityWithId(env_.contexts->world(), eid) : nullptr;
        IPartyUnitCard* card = unit ? GetUnitCard(*unit) : nullptr;
        if (!card && unit && env_.createCard) {
            card = env_.createCard(*gameObject(), *unit);
            if (card) {
                card->SetActivePowerPanel(false);
                card->SetHoldTime(0);
                // Handlers are wired once, when the card is made; a card from the cache still has
                // them.
                SetEventHandler(*card);
                card->CardObject().SetActive(false);
                r.pending = card;  // placed once the card's making has taken its frame
                return;
            }
        }
        if (!card) continue;  // a unit the World does not know keeps the slot as it is
        place(i, *card);
    }
    // The entry is popped last because r refers to it and its member list is still in use here.
    FinishRegionGrades(r.members);
    refreshes_.pop_front();
}

// Lights the region icon of each card whose region synergy is active for these members. Active
// effects include other kinds of synergy, so ids without a Region row are filtered out first.
// Every card in a slot gets a grade, 0 included, which clears a glow left from an earlier deck.
void Party::FinishRegionGrades(const std::vector<std::int32_t>& members) {
    if (!env_.world || !env_.world->GameData()) return;
    const auto& gd = *env_.world->GameData();
    const auto effects = World::GetSynergyEffectsActiveFor(*env_.world, World::GetSynergyCountsFromUnitEids(*env_.world, members));
    std::vector<std::string> regionSynergies;
    for (const auto* e : effects)
        if (e && gd.Get<GameData::JsonObject::Region>(e->synergyID)) regionSynergies.push_back(e->synergyID);
    for (std::size_t i = 0; i < UnitCardSlots.size(); ++i) {
        IPartyCardSlot* slot = Slot(i);
        IPartyUnitCard* card = slot ? slot->GetUnitCard() : nullptr;
        if (!card) continue;
        std::string region;
        if (WorldEntity* u = ContextsExtensions::GetEntityWithId(env_.contexts->world(), card->UnitEid());
            u && u->hasWorldGDUnit() && u->worldGDUnit().GDUnit && u->worldGDUnit().GDUnit->GetUnitStat())
            region = u->worldGDUnit().GDUnit->GetUnitStat()->region;
        const bool on = !region.empty() && std::find(regionSynergies.begin(), regionSynergies.end(), region) != regionSynergies.end();
        card->SetRegionIconEffectGrade(on ? 1 : 0);
    }
}

// ---- battle states ----

void Party::OnBtlMgrAnyStateCombat(BattleManagerEntity*) {
    // Set before any early return, since the combat state must hold even when no boss notice can
    // be worked out.
    isInCombat_ = true;
    if (!manager_) return;
    bool show = false;
    if (IsBattleMode(battleName_, BattleMode::Main)) {
        if (manager_->hasBtlMgrWave() && env_.world && env_.world->GameData()) {
            const auto& wave = manager_->btlMgrWave();
            const auto* stage = Meta::StageQueries::GetFieldWaveInfoByZoneAndWave(*env_.world->GameData(), wave.Zone, wave.Wave);
            // Being a boss wave is not enough in the main battle: the boss type must be M_BOSS
            // too.
            show = stage && stage->IsBoss() && stage->GetBossType() == GameEnums::MonType::M_BOSS;
        }
    } else if (IsBattleMode(battleName_, {BattleMode::Room, BattleMode::Clash, BattleMode::Eclipse, BattleMode::Abyss})) {
        if (manager_->hasBtlMgrRoomInfo() && manager_->btlMgrRoomInfo().BattleSpawn && manager_->hasBtlMgrWave()) {
            const auto& spawn = *manager_->btlMgrRoomInfo().BattleSpawn;
            const std::int32_t wave = manager_->btlMgrWave().Wave;
            // Waves count from 1: the last wave (the only one of a single-wave room) has a notice too.
            if (wave >= 1 && wave <= spawn.GetTotalWaveCount()) show = spawn.GetWaveSpawn(wave).IsBossValid();
        }
    }
    // Modes outside both branches, and waves whose data is not there, leave show false and get no
    // notice.
    if (!show) return;
    if (auto* animator = bossNotiAnimator.ResolveComponent<Engine::ParamAnimator>(*gameObject())) animator->SetTrigger("show");
    Play("UI_CHECK_BOSS_POPUP");
}

void Party::OnBtlMgrAnyStateVictory(BattleManagerEntity*) {
    OnCombatFinished();
    if (IsBattleMode(battleName_, BattleMode::Main) || !manager_ || !manager_->hasBtlMgrWave()) return;
    if (!manager_->hasBtlMgrRoomInfo() || !manager_->btlMgrRoomInfo().BattleSpawn) return;
    // Plays between waves and not after the last: in a battle of three waves, winning waves 1 and
    // 2 gives the sound and winning wave 3 does not.
    if (manager_->btlMgrWave().Wave != manager_->btlMgrRoomInfo().BattleSpawn->GetTotalWaveCount() && env_.playBattleSound)
        env_.playBattleSound(battleName_, "UI_VICTORY");
}

// Passes on the destination unit's id alone. TryBind adds this listener for the main battle, so
// other modes do not raise the event from here.
void Party::OnBattleProxyAnySwapUnit(BattleEntity*, const GameEnums::TeamType&, int32_t, int32_t dstWorldUnitEid) {
    SwapUnitEvent.Invoke(dstWorldUnitEid);
}

void Party::OnWorldHeroGrowthAnyUILevel(WorldEntity*, int32_t) {
    UpdatePartySlotStates();
    RefreshSpeedUI();
}

void Party::OnWorldMainDungeonAnyZone(WorldEntity*, int32_t) {
    UpdatePartySlotStates();
    RefreshSpeedUI();
}

// ---- speed ----

std::int32_t Party::SpeedMode() const {
    // Mode 0 stands in while the World holds no speed mode.
    if (!env_.contexts || !env_.contexts->world().hasWorldHeroBuffSpeedMode()) return 0;
    return env_.contexts->world().worldHeroBuffSpeedMode().Value;
}

// The next mode depends on the current one and on both unlocks. SetSpeedMode must come before
// ApplyCurrentSpeed, which reads the mode back from the World.
void Party::OnClickSpeedButton() {
    if (env_.world && !env_.world->IsTutoDone("TUT_039")) env_.world->SetTutoDoneCallPre("TUT_039");
    const bool x3 = IsUnlocked("x3_speed_up");
    const bool x2 = IsUnlocked("x2_speed_up");
    const std::int32_t next = NextSpeedMode(SpeedMode(), x2, x3);
    if (next == 2 && env_.world) World::TurnOffAlert(*env_.world, "a#feat#speed3x#new");
    Play(SpeedModeSound(next));
    SetSpeedMode(next);
    ApplyCurrentSpeed();
}

// Writes the mode locally first and then sends it, so the button reacts without waiting for the
// reply. A mode that is already set returns early and sends nothing. The game's rate does not
// change here; the caller follows with ApplyCurrentSpeed.
void Party::SetSpeedMode(std::int32_t mode) {
    if (!env_.contexts) return;
    WorldContext& w = env_.contexts->world();
    if (w.hasWorldHeroBuffSpeedMode() && w.worldHeroBuffSpeedMode().Value == mode) return;
    w.ReplaceWorldHeroBuffSpeedMode(mode);
    if (!env_.world) return;
    ZR::Param::HeroSetBuffSpeedMode prm;
    prm.speedMode = mode;
    World::ReplySteps<ZR::Endpoint::HeroSetBuffSpeedMode> steps;
    steps.use = World::ReplyUse::NotUsed;  // the reply is not acted on; a failure keeps the local mode
    env_.world->SendSeq<ZR::Endpoint::HeroSetBuffSpeedMode>(prm, std::move(steps), [] {});
}

void Party::ApplyCurrentSpeed() {
    // A mode without a rate leaves the current time rate as it is.
    if (const auto rate = SpeedModeRate(SpeedMode()); rate && env_.time) env_.time->SetTimeRate(*rate);
    RefreshSpeedUI();
}

void Party::RefreshSpeedUI() {
    const auto look = SpeedModeLook(SpeedMode());
    if (!look || !gameObject()) return;
    auto* animator = SpeedButtonAnimator.ResolveComponent<Engine::ControllerAnimator>(*gameObject());
    // The trigger fires just when the animator is in another state. This method also runs on
    // opening and on level and zone changes, which would otherwise restart the button's animation.
    if (animator && animator->CurrentState() != look->state) animator->SetTrigger(look->trigger);
}

// The party board makes way while the boutique inventory is open, and the back button brings it
// back.
void Party::OnClickOpenBoutiqueInventoryButton() { SetActive(PartyBoard.Resolve(*gameObject()), false); }
void Party::OnClickBoutiqueBackButton() { SetActive(PartyBoard.Resolve(*gameObject()), true); }

// ---- small helpers ----

void Party::Play(const std::string& sound) const {
    if (env_.playSound) env_.playSound(sound);
}
void Party::Toast(const std::string& textID) const {
    if (env_.toast) env_.toast(textID);
}

// The port, when set, decides alone. Without it the World's unlocks are asked, and with neither
// everything counts as locked.
bool Party::IsUnlocked(std::string_view unlockID) const {
    if (env_.isUnlocked) return env_.isUnlocked(unlockID);
    return env_.world && World::IsUnlocked(*env_.world, unlockID);
}

// Counts as not paused until TryBind has set manager_.
bool Party::IsPaused() const { return manager_ && manager_->isBtlMgrPaused(); }

}  // namespace UI::Party
