/*
 * Runs the reveal of a pulled batch through three phases, box, cards one by one and result, and
 * also holds the drop-chance popup and the item-choice popup. OpenGachaOpenUI pushes the screen
 * and hands it the batch. From there animation events move it forward: the box animation's end
 * opens the first card, and each card's end comes back over the event bus through a relay
 * component. Skipping or the back button jumps from the cards to the result. Timed steps are not
 * callbacks but points on the screen's own clock, which Update advances and compares.
 */
#include "game/ui/shop/GachaBox.h"

#include <algorithm>
#include <utility>

#include "game/base/EnumNames.h"
#include "game/base/GameEnums.h"
#include "game/base/Log.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/ui/shop/ShopRules.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Shop {

namespace GD = GameData::JsonObject;

namespace {

// Gives the part shared by both result kinds without copying it. The reference points into the
// variant, so it is valid only while that result stays in place; every alternative of GachaResult
// must derive from AddValuBase for this to compile.
const ZR::Res::AddValuBase& BaseOf(const GachaResult& r) {
    return std::visit([](const auto& v) -> const ZR::Res::AddValuBase& { return v; }, r);
}

// The legendary rule over a pulled valuable: a unit whose record is of grade Legendary or above.
template <class At>
bool IsValuObjForLegendEffect(const At& at, const ZR::Types::Valu::ValuPtr& valu) {
    // The category text and the UNT pointer are both tested, because the unit ID is read through
    // that pointer. Anything that is not a unit, has no record or comes without game data counts
    // as not legendary.
    if (!valu || valu->category != "UNT" || !valu->UNT) return false;
    const GD::IGameData* gd = ShopEnv::Of(at).GameData();
    const GD::Unit* unit = gd != nullptr ? gd->Get<GD::Unit>(valu->UNT->unitID) : nullptr;
    return unit != nullptr && IsLegendaryGrade(static_cast<std::int32_t>(unit->GradeName()));
}

// Does nothing for a null object or one without a ParamAnimator, so callers can pass an unresolved
// reference straight in.
void Trigger(Engine::SceneObject* animated, const std::string& trigger) {
    if (auto* animator = animated != nullptr ? animated->GetComponent<Engine::ParamAnimator>() : nullptr) animator->SetTrigger(trigger);
}

// Read afresh at each use and possibly null, which is why callers test it before sending or
// listening.
EventManager* Bus() { return UI::GameInst::EventManager; }

}  // namespace

// ---- the box opening ----

NewGachaBoxOpen::NewGachaBoxOpen(const NewGachaBoxOpen& o)
    : MenuUI(o),
      phaseBoxOpen(o.phaseBoxOpen),
      phaseCardOpen(o.phaseCardOpen),
      phaseResult(o.phaseResult),
      boxTypeUnitA(o.boxTypeUnitA),
      boxTypeUnitB(o.boxTypeUnitB),
      boxTypeUnitC(o.boxTypeUnitC),
      boxTypeMon(o.boxTypeMon),
      boxTypeLimitedUnit(o.boxTypeLimitedUnit),
      boxTypeLimitedRegion(o.boxTypeLimitedRegion),
      boxOpenButton(o.boxOpenButton),
      boxOpenAnimator(o.boxOpenAnimator),
      cardOpenTransform(o.cardOpenTransform),
      cardOpenAnimator(o.cardOpenAnimator),
      skipButton(o.skipButton),
      resultOne(o.resultOne),
      resultTen(o.resultTen),
      resultButton(o.resultButton),
      resultShowIntervalNormal(o.resultShowIntervalNormal),
      resultShowIntervalLegendary(o.resultShowIntervalLegendary),
      gachaBoxOpenSfxHelper(o.gachaBoxOpenSfxHelper) {}

// Resolved on each call instead of cached; null when the screen has no object or the helper is not
// found, so each caller tests it.
UI::UIGachaBoxOpenSfxHelper* NewGachaBoxOpen::SfxHelper() const {
    return gameObject() != nullptr ? gachaBoxOpenSfxHelper.ResolveComponent<UI::UIGachaBoxOpenSfxHelper>(*gameObject()) : nullptr;
}

// References are resolved from this screen's own object, so a cloned screen finds its own
// children. The result may be null and must be checked.
Engine::SceneObject* NewGachaBoxOpen::Obj(const Engine::ObjectRef& ref) const {
    return gameObject() != nullptr ? ref.Resolve(*gameObject()) : nullptr;
}

// The phase is not kept in a variable: the active flag of the three phase objects is the state.
// Code that changes phase must switch the old object off and the new one on, or the guards in the
// handlers let the wrong events through.
bool NewGachaBoxOpen::PhaseActive(const Engine::ObjectRef& phase) const {
    Engine::SceneObject* o = Obj(phase);
    return o != nullptr && o->activeSelf();
}

void NewGachaBoxOpen::SetButtonInteractable(const Engine::ObjectRef& ref, bool on) const {
    if (auto* b = Obj(ref) != nullptr ? Obj(ref)->GetComponent<Engine::Button>() : nullptr) b->interactable = on;
}

// A missing button reads as not interactable, so the result screen cannot be closed through a
// button that was not found.
bool NewGachaBoxOpen::ButtonInteractable(const Engine::ObjectRef& ref) const {
    auto* b = Obj(ref) != nullptr ? Obj(ref)->GetComponent<Engine::Button>() : nullptr;
    return b != nullptr && b->interactable;
}

// Number of results the result phase may show: a batch of 12 gives 10, a batch of 1 gives 1 and an
// empty one gives 0.
std::size_t NewGachaBoxOpen::ResultCount() const { return std::min<std::size_t>(_isTen ? 10 : 1, _addValuResults.size()); }

// Called from both Start and InitWithAddValuResults, since either may run first; bound_ keeps the
// listeners from being added twice. Without an object it returns before setting bound_, so a later
// call can still bind.
void NewGachaBoxOpen::Bind() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    // The listeners sit on child objects and capture this, so they carry a weak token of life_ and
    // do nothing once the screen is gone.
    const std::weak_ptr<int> alive = life_;
    if (auto* b = Obj(boxOpenButton) != nullptr ? Obj(boxOpenButton)->GetComponent<Engine::Button>() : nullptr)
        b->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnBoxOpenButtonClicked();
        });
    if (auto* b = Obj(resultButton) != nullptr ? Obj(resultButton)->GetComponent<Engine::Button>() : nullptr)
        b->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnResultButtonClicked();
        });
    if (auto* b = Obj(skipButton) != nullptr ? Obj(skipButton)->GetComponent<AnimationButton>() : nullptr)
        b->OnClick.AddListener([this, alive] {
            if (!alive.expired()) SkipOpeningCard();
        });
    // The box animation's end event opens the first card; its sound events go to the helper.
    if (auto* animator = Obj(boxOpenAnimator) != nullptr ? Obj(boxOpenAnimator)->GetComponent<Engine::ControllerAnimator>() : nullptr)
        animator->onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
            if (alive.expired()) return;
            if (e.function == "BoxOpened") BoxOpened();
            else if (UI::UIGachaBoxOpenSfxHelper* sfx = SfxHelper()) sfx->OnAnimationEvent(e.function);
        };
    // Both buttons start locked. Update unlocks the box button after the opening delay and the
    // result button once the card schedule has run out.
    SetButtonInteractable(boxOpenButton, false);
    SetButtonInteractable(resultButton, false);
}

void NewGachaBoxOpen::Start() {
    Bind();
    // The screen hears CardOpenFinished from the card relay only through this registration; the
    // IsListening test keeps a repeated Start from registering it again.
    if (Bus() != nullptr && gameObject() != nullptr && !Bus()->IsListening<INewGachaBoxOpenEvent>(*gameObject()))
        Bus()->StartListening<INewGachaBoxOpenEvent>(*gameObject());
    // A negative time means the timer is not set. The box button unlocks half a second later: with
    // clock_ at 2.0 this stores 2.5.
    if (openButtonAt_ < 0) openButtonAt_ = clock_ + 0.5f;
}

// Takes over the batch and must run before the box animation ends, because BoxOpened ignores an
// empty batch. Only the art matching the box type is switched on; the others keep the state they
// had.
void NewGachaBoxOpen::InitWithAddValuResults(std::vector<GachaResult> addValuResults, std::int32_t marketBoxType,
                                             std::int64_t legendaryTokenCount) {
    Bind();
    _addValuResults = std::move(addValuResults);
    _legendaryTokenCount = legendaryTokenCount;
    // Ten results or more use the ten-card flow, fewer use the single one; this flag also picks
    // the last card index and the result layout.
    _isTen = _addValuResults.size() > 9;
    const GachaBoxArt art = BoxArtOf(marketBoxType);
    const std::pair<GachaBoxArt, const Engine::ObjectRef*> arts[] = {
        {GachaBoxArt::UnitA, &boxTypeUnitA}, {GachaBoxArt::UnitB, &boxTypeUnitB},           {GachaBoxArt::UnitC, &boxTypeUnitC},
        {GachaBoxArt::Mon, &boxTypeMon},     {GachaBoxArt::LimitedUnit, &boxTypeLimitedUnit}, {GachaBoxArt::LimitedRegion, &boxTypeLimitedRegion}};
    for (const auto& [kind, ref] : arts)
        if (kind == art)
            if (Engine::SceneObject* o = Obj(*ref)) o->SetActive(true);
}

void NewGachaBoxOpen::EnableBoxOpenButton() { SetButtonInteractable(boxOpenButton, true); }
void NewGachaBoxOpen::EnableResultButton() { SetButtonInteractable(resultButton, true); }

// Opens nothing itself: it sends the box animation to its "Skip" trigger, and the phase changes
// when that animation raises BoxOpened. Locking the button first keeps a second click from setting
// the trigger again.
void NewGachaBoxOpen::OnBoxOpenButtonClicked() {
    if (!PhaseActive(phaseBoxOpen)) return;
    SetButtonInteractable(boxOpenButton, false);
    Trigger(Obj(boxOpenAnimator), "Skip");
}

// The phase test makes a repeated end event harmless, since the first one has already switched the
// box phase off.
void NewGachaBoxOpen::BoxOpened() {
    if (!PhaseActive(phaseBoxOpen) || _addValuResults.empty()) return;
    if (Engine::SceneObject* o = Obj(phaseBoxOpen)) o->SetActive(false);
    if (Engine::SceneObject* o = Obj(phaseCardOpen)) o->SetActive(true);
    StartOpenCard();
}

// The display call is chosen by the element type of the vector, so the held alternative is
// unpacked and passed as a batch of one. std::get throws for any other alternative, so a third
// result kind would need its own branch here.
void NewGachaBoxOpen::AddCard(Engine::SceneObject& place, const GachaResult& result) const {
    UIBattle* hub = UIBattle::Of(*this);
    IRewardDisplays* displays = hub != nullptr ? hub->GetRewardDisplays() : nullptr;
    if (displays == nullptr) return;
    if (const auto* r = std::get_if<ZR::Res::AddValuResult>(&result)) displays->AddValuCardToTransformFromGacha(place, std::vector{*r});
    else displays->AddValuCardToTransformFromGacha(place, std::vector{std::get<ZR::Res::AddValuResultByGacha>(result)});
}

// Shows the card at _valuIdx and starts its animation; the end of that animation returns through
// CardOpenFinished, which moves the index on. An index outside the batch shows nothing.
void NewGachaBoxOpen::StartOpenCard() {
    if (_valuIdx < 0 || static_cast<std::size_t>(_valuIdx) >= _addValuResults.size()) return;
    const GachaResult& r = _addValuResults[static_cast<std::size_t>(_valuIdx)];
    const auto& valu = BaseOf(r).valuObj;
    const bool legend = IsValuObjForLegendEffect(*this, valu);
    Engine::SceneObject* place = Obj(cardOpenTransform);
    // The card has to be placed before the block below, which looks it up under this place and
    // reads its new mark.
    if (place != nullptr) AddCard(*place, r);
    if (place != nullptr && valu && valu->category == "UNT" && valu->UNT) {
        // A hero new to the account stays marked new on its later copies of the batch.
        if (auto* card = place->GetComponentInChildren<UI::UnitCard::UnitCard>(false)) {
            Engine::SceneObject* mark = card->NewPanel.Resolve(*card->gameObject());
            if (mark != nullptr && mark->activeSelf()) _newUnitIDs.insert(valu->UNT->unitID);
            if (_newUnitIDs.count(valu->UNT->unitID) > 0) card->SetNewMark(true);
        }
    }
    // "grade_1" plays the legendary reveal and "grade_0" the normal one; Update uses the same two
    // names for the result frames.
    Trigger(Obj(cardOpenAnimator), legend ? "grade_1" : "grade_0");
}

void NewGachaBoxOpen::CardOpenFinished() {
    // A hidden screen (another menu over it) does not hear the card animations.
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy() || !PhaseActive(phaseCardOpen)) return;
    // Index of the last card to open. In a ten-card batch the end of card 8 moves on to card 9,
    // and the end of card 9 goes to the result; a single pull goes there after card 0.
    const std::int32_t last = _isTen ? 9 : 0;
    if (_valuIdx >= last) {
        ProceedToResult();
        return;
    }
    ++_valuIdx;
    StartOpenCard();
}

// Works only in the card phase, so a late click after the result is up does not build the result
// cards a second time.
void NewGachaBoxOpen::SkipOpeningCard() {
    if (PhaseActive(phaseCardOpen)) ProceedToResult();
}

// The one way into the result phase, used by the last card, the skip button and the back button.
// Each caller checks the card phase first, and switching that phase off here is what stops a
// second entry.
void NewGachaBoxOpen::ProceedToResult() {
    if (UI::UIGachaBoxOpenSfxHelper* sfx = SfxHelper()) sfx->PlayResultSfx();
    if (Engine::SceneObject* o = Obj(phaseCardOpen)) o->SetActive(false);
    if (Engine::SceneObject* o = Obj(phaseResult)) o->SetActive(true);
    Engine::SceneObject* one = Obj(resultOne);
    Engine::SceneObject* ten = Obj(resultTen);
    if (one != nullptr) one->SetActive(!_isTen);
    if (ten != nullptr) ten->SetActive(_isTen);
    _resultTransforms.clear();
    // Inactive children are included, because the frames around these places may still be hidden
    // until Update shows them. Place i takes result i, so the order of the markers decides the
    // order of the cards.
    if (Engine::SceneObject* layout = _isTen ? ten : one)
        for (auto* marker : layout->GetComponentsInChildren<NewGachaBoxResultTransform>(true)) _resultTransforms.push_back(marker->gameObject());
    // Bounded by both lists: with 10 results and 8 places only 8 cards are added, and
    // StartResultCardEffect uses the same bound to keep its flags in step.
    const std::size_t n = std::min(ResultCount(), _resultTransforms.size());
    for (std::size_t i = 0; i < n; ++i) AddCard(*_resultTransforms[i], _addValuResults[i]);
    // Carries the new marks gathered while the cards were opened over to the result cards. A
    // single pull has no second copy to mark, so it skips this.
    if (_isTen && ten != nullptr)
        for (UI::UnitCard::UnitCard* card : ten->GetComponentsInChildren<UI::UnitCard::UnitCard>(true))
            if (const GD::Unit* unit = card->GetUnitData(); unit != nullptr && _newUnitIDs.count(unit->id) > 0) card->SetNewMark(true);
    // The reveal starts 0.15 seconds later from Update: at clock_ 10.0 it is due at 10.15.
    effectAt_ = clock_ + 0.15f;
}

// Turns the legendary flags into a timetable for the frames. The schedule's times are offsets, so
// the current clock is added: an offset of 0.5 at clock_ 10.2 becomes 10.7.
void NewGachaBoxOpen::StartResultCardEffect() {
    const std::size_t n = std::min(ResultCount(), _resultTransforms.size());
    std::vector<bool> legend;
    for (std::size_t i = 0; i < n; ++i)
        legend.push_back(IsValuObjForLegendEffect(*this, BaseOf(_addValuResults[i]).valuObj));
    const ResultSchedule s = ResultCardSchedule(legend, resultShowIntervalNormal, resultShowIntervalLegendary);
    showAt_.clear();
    for (float at : s.showAt) showAt_.push_back(clock_ + at);
    // Update reads this list with the same counter as showAt_, so the schedule must not hold more
    // times than there are flags.
    showLegend_ = legend;
    shownCards_ = 0;
    // Set together with the card times so that the result button stays locked until the schedule's
    // closing time.
    resultButtonAt_ = clock_ + s.closeAt;
}

void NewGachaBoxOpen::Update() {
    const ShopEnv& env = ShopEnv::Of(*this);
    // Unscaled time keeps the reveal running when game time is slowed or paused. A negative step
    // counts as zero, and without a time source the clock stands still and no timer fires.
    clock_ += env.unscaledDeltaTime ? std::max(0.0f, env.unscaledDeltaTime()) : 0.0f;
    if (openButtonAt_ >= 0 && clock_ >= openButtonAt_) {
        // Each timer is reset to -1 before its action, so it fires once.
        openButtonAt_ = -1;
        if (PhaseActive(phaseBoxOpen)) EnableBoxOpenButton();
    }
    // Checked before the card loop, so a card with offset 0 shows in the same frame in which the
    // schedule is made.
    if (effectAt_ >= 0 && clock_ >= effectAt_) {
        effectAt_ = -1;
        StartResultCardEffect();
    }
    // A loop rather than a single test, so one long frame catches up on several cards: with times
    // 10.2, 10.4 and 10.6, a jump to 10.5 shows two. Times must not decrease, since a card waits
    // for the ones before it.
    while (shownCards_ < showAt_.size() && clock_ >= showAt_[shownCards_]) {
        // The card's place is inside its animated frame: the frame shows with its effect.
        Engine::SceneObject* place = shownCards_ < _resultTransforms.size() ? _resultTransforms[shownCards_] : nullptr;
        Engine::SceneObject* frame = place != nullptr ? place->parent() : nullptr;
        if (frame != nullptr) {
            frame->SetActive(true);
            Trigger(frame, showLegend_[shownCards_] ? "grade_1" : "grade_0");
        }
        // Advances even when the place or frame is missing; otherwise the loop would never end on
        // that card.
        ++shownCards_;
    }
    if (resultButtonAt_ >= 0 && clock_ >= resultButtonAt_) {
        resultButtonAt_ = -1;
        EnableResultButton();
    }
}

void NewGachaBoxOpen::OnResultButtonClicked() {
    // Tested here as well as by the button, because the back button calls this method directly.
    if (!ButtonInteractable(resultButton)) return;
    UIBattle* hub = UIBattle::Of(*this);
    if (_isMailSent && hub != nullptr) hub->OpenToastMessage("SLOT_LIMIT_MAIL_SENT");
    if (UI::UIGachaBoxOpenSfxHelper* sfx = SfxHelper()) sfx->PlayCloseGachaResultMenuSfx();
    // Locked before closing, so a second click or back press during the close does nothing.
    SetButtonInteractable(resultButton, false);
    CloseMenu();
}

// Back skips the cards but not the box: in the box phase it does nothing, and in the result phase
// it closes only once the result button is unlocked.
void NewGachaBoxOpen::OnAndroidBackButton() {
    if (PhaseActive(phaseCardOpen)) {
        ProceedToResult();
        return;
    }
    if (PhaseActive(phaseResult) && ButtonInteractable(resultButton)) OnResultButtonClicked();
}

// Returns null without pushing a menu when there is no hub or the batch is empty. The returned
// pointer is only borrowed from the pushed menu; it is also null when that menu lacks the
// component.
NewGachaBoxOpen* OpenGachaOpenUI(Engine::ServiceSet* services, std::vector<GachaResult> addValusByGacha,
                                 std::int32_t marketBoxType, std::int64_t legendaryTokenCount) {
    UIBattle* hub = UIBattle::Of(services);
    if (hub == nullptr || addValusByGacha.empty()) return nullptr;
    Engine::SceneObject* menu = hub->PushMenu(std::string(NewGachaBoxOpen::kTemplate));
    auto* screen = menu != nullptr ? menu->GetComponent<NewGachaBoxOpen>() : nullptr;
    if (screen != nullptr) screen->InitWithAddValuResults(std::move(addValusByGacha), marketBoxType, legendaryTokenCount);
    return screen;
}

// ---- animation-event relays ----

void NewGachaBoxAnimationEventHandler::Start() {
    if (bound_) return;
    bound_ = true;
    if (auto* animator = gameObject()->GetComponent<Engine::ControllerAnimator>()) {
        // The guard watches the scene object, not a token of the screen, because the handler
        // reaches for gameObject() to find the sound helper.
        const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        animator->onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
            if (alive.expired()) return;
            // Only the end event goes to the bus; every other event name is passed to the sound
            // helper, if the card has one.
            if (e.function == "CardOpenFinished") CardOpenFinished();
            // The card's move sounds go through its own helper.
            else if (auto* sfx = gameObject()->GetComponent<UI::UIGachaResultCardSfxPlayHelper>()) sfx->OnAnimationEvent(e.function);
        };
    }
}

// The card does not know its screen, so the end is broadcast to all listeners of this event;
// NewGachaBoxOpen drops it when it is hidden or not in its card phase.
void NewGachaBoxAnimationEventHandler::CardOpenFinished() {
    if (Bus() != nullptr) Bus()->TriggerEvent<INewGachaBoxOpenEvent>([](INewGachaBoxOpenEvent& h) { h.CardOpenFinished(); });
}

// This and the three methods below pass an animation moment on as an IGachaBoxEvent call, and
// without a bus it is dropped. The names differ in places: Opened arrives as BoxOpened and
// Delivered as DeliverFinished.
void GachaBoxAnimationEventHandler::Opened() {
    if (Bus() != nullptr) Bus()->TriggerEvent<IGachaBoxEvent>([](IGachaBoxEvent& h) { h.BoxOpened(); });
}

void GachaDeliverAnimationEventHandler::DeliverStarted() {
    if (Bus() != nullptr) Bus()->TriggerEvent<IGachaBoxEvent>([](IGachaBoxEvent& h) { h.DeliverStarted(); });
}

void GachaDeliverAnimationEventHandler::Delivered() {
    if (Bus() != nullptr) Bus()->TriggerEvent<IGachaBoxEvent>([](IGachaBoxEvent& h) { h.DeliverFinished(); });
}

void GachaDeliverAnimationEventHandler::ResultFinished() {
    if (Bus() != nullptr) Bus()->TriggerEvent<IGachaBoxEvent>([](IGachaBoxEvent& h) { h.ResultFinished(); });
}

// ---- the drop chances ----

void UIBoxRoomProbabilityPopup::Start() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = CloseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) b->onClick.AddListener([this] { CloseModal(); });
}

std::string UIBoxRoomProbabilityPopup::GetContentOpenInfo(std::int32_t) const { return {}; }

void UIBoxRoomProbabilityPopup::Initialize(EBoxRoomType kind, std::int32_t boxType) {
    Engine::SceneObject* self = gameObject();
    const GD::IGameData* gd = ShopEnv::Of(*this).GameData();
    if (self == nullptr) return;
    // The rows of the box family by rarity, equal rarities in table order; a row past the
    // family's chances reads 0 % (its rarity never drops from the box), chances past the rows
    // are not shown.
    std::vector<const GD::GachaBoxChance*> rows;
    // Without game data the row list stays empty, and each chance text then shows the text for 0.
    if (gd != nullptr) {
        const std::string prefix = BoxChancePrefix(boxType);
        for (const GD::GachaBoxChance* c : gd->GetList<GD::GachaBoxChance>())
            if (c->gachaID == prefix) rows.push_back(c);
        std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->rarity < b->rarity; });
    }
    // Texts are paired with rows by position, so the text list must run from the lowest rarity
    // upward to match the sorted rows.
    for (std::size_t i = 0; i < m_listRarityChanceTexts.size(); ++i)
        if (auto* t = m_listRarityChanceTexts[i].ResolveComponent<Engine::Text>(*self))
            t->text = ChanceText(i < rows.size() ? rows[i]->chance : 0.0f);

    auto* title = m_kTitleText.ResolveComponent<LocalizedText>(*self);
    // A kind outside these three gets an empty title ID.
    const char* titleID = kind == EBoxRoomType::RICHES_BOX ? "BOX_EPIC" : kind == EBoxRoomType::HEROES_BOX ? "BOX_HERO"
                                                                  : kind == EBoxRoomType::REGION_BOX   ? "BOX_REGION"
                                                                                                       : "";
    if (title != nullptr) title->SetText(titleID);

    // The sub line names the favoured family or region through the first unit of it; with none
    // (no schedule names one, or no unit matches) the line stays empty.
    std::string subID;
    std::string value;
    const std::string favoured = GetContentOpenInfo(boxType);
    if (kind == EBoxRoomType::RICHES_BOX) {
        subID = "BOX_EPIC_DESC";
    } else if ((kind == EBoxRoomType::HEROES_BOX || kind == EBoxRoomType::REGION_BOX) && gd != nullptr && !favoured.empty()) {
        const bool hero = kind == EBoxRoomType::HEROES_BOX;
        const GD::Unit* unit = gd->Get<GD::Unit>([&](const GD::Unit& u) {
            // A family must match exactly, while a region is compared in upper case on both sides,
            // so "north" would match "North".
            return hero ? u.family == favoured : GD::ToUpperAscii(ZR::EnumToString(u.Region())) == GD::ToUpperAscii(favoured);
        });
        if (unit != nullptr) {
            subID = hero ? "BOX_HERO_DESC" : "BOX_REGION_DESC";
            // The region's text ID is built from its enum name in upper case, so a region named
            // North would need a text called UNIT_REGION_NORTH.
            const std::string textID = hero ? unit->FamilyNameTextID() : "UNIT_REGION_" + GD::ToUpperAscii(ZR::EnumToString(unit->Region()));
            value = gd->GetTextResolve(textID);
        }
    }
    if (auto* sub = m_kSubInfoText.ResolveComponent<LocalizedText>(*self)) {
        const ZR::Text::FormatArg args[] = {ZR::Text::FormatArg(value)};
        // An empty ID clears the line, so no text from the template or an earlier call remains.
        if (subID.empty()) sub->SetText("");
        else sub->SetText(subID, args);
    }
}

void BoxProbabilityButton::Start() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = gameObject()->GetComponent<ButtonComponents::BaseButton>()) b->onClick.AddListener([this] { Open(); });
}

// Initialize fills the popup right after the push. The result is null when there is no hub, the
// push gives no object or the object lacks the component.
UIBoxRoomProbabilityPopup* BoxProbabilityButton::Open() const {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(std::string(UIBoxRoomProbabilityPopup::kTemplate)) : nullptr;
    auto* popup = modal != nullptr ? modal->GetComponent<UIBoxRoomProbabilityPopup>() : nullptr;
    if (popup != nullptr) popup->Initialize(static_cast<EBoxRoomType>(BoxRoomType), MarketBoxType);
    return popup;
}

// ---- the item choice ----

void SelectBoxPopup::Start() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = ReceiveButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) b->onClick.AddListener([this] { OnClickReceiveButton(); });
    if (auto* b = CloseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) b->onClick.AddListener([this] { CloseModal(); });
}

// The returned ID is the only handle for removing the handler again. IDs count upward and are not
// reused, so an old one cannot remove a newer handler.
std::uint64_t SelectBoxPopup::AddReceiveHandler(std::function<void(SelectBoxPopup&)> handler) {
    const std::uint64_t id = nextHandler_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

// An unknown or already removed ID leaves the list as it is.
void SelectBoxPopup::RemoveReceiveHandler(std::uint64_t id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }), handlers_.end());
}

// Only reports the click, in the order the handlers were added; closing the popup is left to them.
// Because of the copy, a handler removed during the round still runs in it, and one added waits
// for the next click.
void SelectBoxPopup::OnClickReceiveButton() {
    // A copy: a handler may add or remove handlers.
    const auto handlers = handlers_;
    for (const auto& [id, handler] : handlers)
        if (handler) handler(*this);
}

}  // namespace UI::Shop
