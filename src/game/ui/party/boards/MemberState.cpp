/*
 * Drives the template pieces that show battle state and results. A strip panel is first given a
 * battle name, then bound to a hero: it hands the hero to its gauges and covers, registers for
 * deck HP changes on the battle's listener entity, and shows or hides its pieces as HP crosses 0.
 * The result animators fire animator triggers, raise a reward-orb event and, for stage clears,
 * fill slots with cards. Edition titles and battle contexts come through two process-wide lookup
 * functions, which simply count as "no" or "none" until they are installed.
 */
#include "game/ui/party/boards/MemberState.h"

#include <algorithm>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/WorldEntity.h"
#include "game/base/types/Valu.h"
#include "game/ui/cards/BattleCovers.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/party/boards/SynergyBoards.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/world/UnitHelperService.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Party {

namespace {

// Function-local static, so the slot is constructed on first use and works even when another
// static initializer installs the lookup.
std::function<bool()>& EditionSlot() {
    static std::function<bool()> slot;
    return slot;
}
std::function<BattleContext*(const std::string&)>& BattleSlot() {
    static std::function<BattleContext*(const std::string&)> slot;
    return slot;
}

// An empty name never reaches the lookup, so a panel that has not been through Init gets no battle
// instead of an arbitrary one.
BattleContext* BattleOf(const std::string& name) { return BattleSlot() && !name.empty() ? BattleSlot()(name) : nullptr; }

// A reference that does not resolve is skipped, which lets a template leave out pieces.
void SetActive(const Engine::SceneObject& owner, const Engine::ObjectRef& ref, bool active) {
    if (Engine::SceneObject* o = ref.Resolve(owner)) o->SetActive(active);
}
using ScreenSteps::SetPlainText;
Engine::ParamAnimator* AnimatorOf(Engine::SceneObject& owner, const Engine::ObjectRef& ref) {
    // Without a resolvable reference, the search for the animator starts from the component's own
    // object.
    Engine::SceneObject* target = ref.Resolve(owner);
    return AnimatorOn(target ? target : &owner);
}
// Shows one title of each pair for the edition, only when every title object is there.
void ChooseEditionTitles(const Engine::SceneObject& owner, std::initializer_list<std::pair<const Engine::ObjectRef*, const Engine::ObjectRef*>> pairs) {
    // Resolves everything before switching anything: if the second pair lacks one title, the
    // return below leaves the first pair as the template had it, rather than half switched.
    std::vector<std::pair<Engine::SceneObject*, Engine::SceneObject*>> found;
    for (const auto& [org, china] : pairs) {
        Engine::SceneObject* o = org->Resolve(owner);
        Engine::SceneObject* c = china->Resolve(owner);
        if (!o || !c) return;
        found.push_back({o, c});
    }
    const bool china = IsPublisherEdition();
    for (auto& [o, c] : found) {
        o->SetActive(!china);
        c->SetActive(china);
    }
}
void PlayAetherSound(const Engine::SceneObject* at) {
    const BoardsEnv& env = BoardsEnv::Of(at);
    if (env.playSfx) env.playSfx("CMN_AETHER_GET");
}

}  // namespace

void SetPublisherEdition(std::function<bool()> isPublisherEdition) { EditionSlot() = std::move(isPublisherEdition); }
// Asks the installed function on each call, so titles follow the setting at the moment their
// animator starts; false when nothing is installed.
bool IsPublisherEdition() { return EditionSlot() && EditionSlot()(); }
void SetBattleLookup(std::function<BattleContext*(const std::string&)> lookup) { BattleSlot() = std::move(lookup); }

// ----- member state panel -----

MemberStatePanel::~MemberStatePanel() {
    // The listener entity is looked up by battle name rather than kept as a pointer, so a battle
    // that can no longer be found is simply passed over.
    if (BattleEntity* listener = ListenerEntity(); listener && listener->hasBattleDeckAnyUnitHPListener())
        listener->RemoveBattleDeckAnyUnitHPListener(this);
}

namespace {

// The unit card's battle covers as parts of the strip.
class CoverPart final : public IMemberStatePart {
public:
    explicit CoverPart(Engine::SceneObject& object) : object_(object) {}
    // Only a BattleCover makes an object worth adapting; Part drops the adapter when this is
    // false.
    bool Any() const {
        return object_.GetComponent<UI::UnitCard::BattleCover>() != nullptr;
    }
    void SetBattleName(const std::string& battleName) override {
        // Walks all components because one object may carry several covers, and each needs the
        // name.
        for (const auto& c : object_.components())
            if (auto* cover = dynamic_cast<UI::UnitCard::BattleCover*>(c.get())) cover->SetBattleName(battleName);
    }
    void SetUnitEntity(WorldEntity* unitE) override {
        // An object usually holds just some of these covers, so each one is looked up and bound
        // separately. A null hero is passed on as well, which is how UnsetUnitEntity unbinds them.
        if (auto* hp = object_.GetComponent<UI::UnitCard::HPGauge>()) hp->OnSetUnitEntityEvent(unitE);
        if (auto* dead = object_.GetComponent<UI::UnitCard::DeadCover>()) dead->OnSetUnitEntityEvent(unitE);
        if (auto* join = object_.GetComponent<UI::UnitCard::JoinCooltimeCover>()) join->SetUnitEntity(unitE);
        if (auto* skill = object_.GetComponent<UI::UnitCard::SkillCooltimeCover>()) skill->OnSetUnitEntityEvent(unitE);
    }
    void SetUIStatEntity(WorldEntity* statE) override {
        if (auto* skill = object_.GetComponent<UI::UnitCard::SkillCooltimeCover>()) skill->OnSetUIStatEntityEvent(statE);
    }

private:
    Engine::SceneObject& object_;
};

}  // namespace

// Finds what drives a piece of the strip: a component that is itself a part wins, otherwise an
// adapter around the object's unit-card covers. Null means the reference does not resolve or the
// object has neither, and callers skip it.
IMemberStatePart* MemberStatePanel::Part(const Engine::ObjectRef& ref) const {
    Engine::SceneObject* object = ref.Resolve(*gameObject());
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* part = dynamic_cast<IMemberStatePart*>(c.get())) return part;
    // The unit card's covers: one adapter per object, kept with the panel.
    auto& slot = covers_[object];
    if (!slot) {
        auto cover = std::make_unique<CoverPart>(*object);
        // The map entry stays empty in this case, so the covers are looked for again on the next
        // call and one added later is still found.
        if (!cover->Any()) return nullptr;
        slot = std::move(cover);
    }
    return slot.get();
}

BattleEntity* MemberStatePanel::ListenerEntity() const {
    BattleContext* battle = BattleOf(_battleName);
    return battle ? battle->battleListenerUIEntity() : nullptr;
}

// Must run before SetUnitEntity, which uses both stored values: the battle name to find the
// listener entity and the deck unit, the party ID to pick the stat entity.
void MemberStatePanel::Init(const std::string& battleName, const std::string& partyID) {
    for (const Engine::ObjectRef* ref : {&HPGauge, &SkillGauge, &DeadCover, &SkillIconFrame, &JoinCooltimeCover})
        if (IMemberStatePart* part = Part(*ref)) part->SetBattleName(battleName);
    _partyID = partyID;
    _battleName = battleName;
}

// DeadCover is not switched here; it only receives the hero and the battle name like the other
// parts.
void MemberStatePanel::ShowAlive(bool alive) {
    SetActive(*gameObject(), HPGaugePanel, alive);
    SetActive(*gameObject(), SkillGaugePanel, alive);
    SetActive(*gameObject(), SkillIconFrame, alive);
    SetActive(*gameObject(), JoinCooltimeCover, alive);
}

void MemberStatePanel::SetUnitEntity(WorldEntity& e) {
    BattleEntity* listener = ListenerEntity();
    // Drops the registration made for the previous hero first, so rebinding does not register the
    // panel a second time.
    if (_unitEntity && listener && listener->hasBattleDeckAnyUnitHPListener()) listener->RemoveBattleDeckAnyUnitHPListener(this);
    // Only the address is kept, so the entity has to outlive the binding or be released through
    // UnsetUnitEntity.
    _unitEntity = &e;
    if (listener) listener->AddBattleDeckAnyUnitHPListener(this);
    gameObject()->SetActive(true);
    for (const Engine::ObjectRef* ref : {&HPGauge, &DeadCover, &SkillIconFrame, &SkillGauge, &JoinCooltimeCover})
        if (IMemberStatePart* part = Part(*ref)) part->SetUnitEntity(&e);
    const BoardsEnv& env = BoardsEnv::Of(*this);
    // Without a unit helper or an id the stat entity is null, and it is still passed on so that
    // stats of the previous hero do not linger.
    WorldEntity* statE = env.unitHelper && e.hasId() ? env.unitHelper->GetUnitStatEntity(e.id().Value, _partyID) : nullptr;
    for (const Engine::ObjectRef* ref : {&SkillIconFrame, &SkillGauge})
        if (IMemberStatePart* part = Part(*ref)) part->SetUIStatEntity(statE);
    // A hero that is not in the battle's deck (not expected) shows as fallen rather than failing.
    BattleContext* battle = BattleOf(_battleName);
    BattleEntity* deck = battle && e.hasId() ? ContextsExtensions::GetEntityWithBattleDeckUnit(*battle, e.id().Value) : nullptr;
    // Sets the starting state from the current deck HP, since the listener only reports from here
    // on. HP 120 shows the gauges, HP 0 hides them.
    ShowAlive(deck && deck->hasBattleDeckUnitHP() && deck->battleDeckUnitHP().Value > 0);
}

void MemberStatePanel::UnsetUnitEntity() {
    // Cleared first, so an HP event arriving during the steps below is ignored by
    // OnBattleDeckAnyUnitHP.
    _unitEntity = nullptr;
    if (BattleEntity* listener = ListenerEntity(); listener && listener->hasBattleDeckAnyUnitHPListener())
        listener->RemoveBattleDeckAnyUnitHPListener(this);
    gameObject()->SetActive(false);
    for (const Engine::ObjectRef* ref : {&HPGauge, &DeadCover, &SkillIconFrame, &SkillGauge, &JoinCooltimeCover})
        if (IMemberStatePart* part = Part(*ref)) part->SetUnitEntity(nullptr);
    for (const Engine::ObjectRef* ref : {&SkillIconFrame, &SkillGauge})
        if (IMemberStatePart* part = Part(*ref)) part->SetUIStatEntity(nullptr);
}

void MemberStatePanel::OnBattleDeckAnyUnitHP(BattleEntity* entity, int64_t value) {
    if (!_unitEntity || !entity || !entity->hasBattleDeckUnit() || !_unitEntity->hasId()) return;
    // The event covers every deck unit of the battle. With hero id 7 bound, an event for world id
    // 9 stops here, while one for 7 with value 0 hides the gauges.
    if (entity->battleDeckUnit().WorldEid != _unitEntity->id().Value) return;
    ShowAlive(value > 0);
}

// ----- the reward-orb event -----

void RewardOrbEvent::Reset() {
    // The count is 1 afterwards, not 0. Handles keep rising across resets: on a new event the
    // empty handler takes 0 and the next Add returns 1; after another reset they are 2 and 3, so
    // an old handle cannot remove a newer handler.
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.clear();
    handlers_.push_back({next_++, [] {}});
}

int RewardOrbEvent::Add(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.push_back({next_, std::move(handler)});
    // Stored and returned under one lock, so two threads adding at once get different handles.
    return next_++;
}

void RewardOrbEvent::Remove(int handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An unknown or already removed handle matches nothing and has no effect.
    std::erase_if(handlers_, [handle](const auto& h) { return h.first == handle; });
}

void RewardOrbEvent::Raise() {
    std::vector<std::pair<int, Handler>> copy;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Handlers run on a copy with the lock released, because the mutex is not recursive and a
        // handler calling Add or Remove would otherwise deadlock. A handler removed during the
        // raise can still run this once; one added waits for the next raise.
        copy = handlers_;
    }
    for (auto& [id, h] : copy)
        if (h) h();
}

std::size_t RewardOrbEvent::Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return handlers_.size();
}

// ----- result animators -----

void ResultAnimatorBase::SetActiveGoldTextPanel(bool value) { SetActive(*gameObject(), GoldTextPanel, value); }
void ResultAnimatorBase::SetActiveCrystalTextPanel(bool value) { SetActive(*gameObject(), CrystalTextPanel, value); }
void ResultAnimatorBase::SetGoldText(std::int64_t value) {
    SetPlainText(gameObject(), GoldText, std::to_string(value));
}
void ResultAnimatorBase::SetCrystalText(std::int64_t value) {
    SetPlainText(gameObject(), CrystalText, std::to_string(value));
}
void ResultAnimatorBase::PlayVictoryAnimation(bool isRewardExist) {
    Engine::ParamAnimator* animator = AnimatorOf(*gameObject(), Animator);
    animator->SetTrigger("victory");
    animator->SetBool("reward", isRewardExist);
    // Stays true until OnAnimationFinishedEvent clears it.
    IsPlayingAnimation = true;
}
void ResultAnimatorBase::RaiseRewardOrb() {
    // Handlers run to completion on this thread before the sound is requested.
    CreateRewardOrbEvent.Raise();
    PlayAetherSound(gameObject());
}

void BattleResultAnimator::Start() {
    // Drops whatever was added earlier, so handlers have to be added after Start.
    CreateRewardOrbEvent.Reset();
    ChooseEditionTitles(*gameObject(), {{&VictoryTitleOrg, &VictoryTitleChina}, {&DefeatTitleOrg, &DefeatTitleChina}});
}
void BattleResultAnimator::PlayDefeatAnimation() {
    AnimatorOf(*gameObject(), Animator)->SetTrigger("defeat");
    IsPlayingAnimation = true;
}

StageClearAnimator::~StageClearAnimator() = default;

void StageClearAnimator::Start() {
    CreateRewardOrbEvent.Reset();
    ChooseEditionTitles(*gameObject(), {{&TitleOrg, &TitleChina}});
}
void StageClearAnimator::SetActiveValuCardSlots(bool value) {
    // Switches all slots alike, filled or not, unlike SetValuObjs, which decides slot by slot.
    for (const auto& ref : ValuCardSlots) SetActive(*gameObject(), ref, value);
}

std::vector<Engine::SceneObject*> StageClearAnimator::ValuCards() const {
    std::vector<Engine::SceneObject*> out;
    // A card may have been destroyed along with its slot, so the weak pointer is checked before
    // its raw pointer is handed out.
    for (const auto& [card, alive] : valuCards_)
        if (!alive.expired()) out.push_back(card);
    return out;
}

void StageClearAnimator::SetValuObjs(const std::vector<std::shared_ptr<ZR::Types::Valu::ValuObj>>& valuObjs) {
    // Old cards go first, or a second call would stack new cards onto the same slots. Expired ones
    // are skipped because their raw pointer must not be followed.
    for (auto& [card, alive] : valuCards_)
        if (!alive.expired() && card->parent()) card->parent()->DestroyChild(*card);
    valuCards_.clear();
    const BoardsEnv& env = BoardsEnv::Of(*this);
    for (std::size_t i = 0; i < ValuCardSlots.size(); ++i) {
        Engine::SceneObject* slot = ValuCardSlots[i].Resolve(*gameObject());
        if (!slot) continue;
        // Slots and objects pair up by index: with 3 slots and 2 objects, slots 0 and 1 are shown
        // and slot 2 is hidden. Objects beyond the last slot get no card.
        const bool shown = i < valuObjs.size();
        slot->SetActive(shown);
        // A null object leaves its slot visible but empty.
        if (!shown || !valuObjs[i] || !env.cards) continue;
        Engine::SceneObject* card = env.cards->CreateValuCard(*valuObjs[i], *slot, false);
        if (!card) continue;
        if (auto* rect = card->GetComponent<Engine::RectTransform>()) rect->localScale = {CardScale, CardScale};
        // The weak pointer stored beside the card is what later tells whether the raw one may
        // still be used.
        valuCards_.push_back({card, card->Weak()});
    }
}

void BossNotiAnimator::Start() { ChooseEditionTitles(*gameObject(), {{&titleOrg, &titleChina}}); }

}  // namespace UI::Party
