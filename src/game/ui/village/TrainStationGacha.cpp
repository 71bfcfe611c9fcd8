/*
 * Runs the card reveal of a train recruit: the screen hands pull results to card slots, waits for
 * the player to open them, then offers another pull or the way out. A slot moves from NONE through
 * touch, skip or direct states to FINISH, driven by countdown timers in Update rather than by
 * animator callbacks. Each finished slot calls back into the screen, which either starts the next
 * queued card or counts finished cards against filled ones. Once all are open, the animator's
 * AllCardOpen flag unlocks the back and retry buttons. A retry reuses the same slots and keeps
 * adding to the item and currency totals that are handed over on leaving.
 */
#include "game/ui/village/TrainStationGacha.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "game/base/Log.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/AssetService.h"
#include "game/ui/cards/UnitCardParts.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/UnitInfoPorts.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Village::TrainStation {

namespace GD = GameData::JsonObject;
using Controllers::AudioController;
using GameEnums::GradeName;

namespace {

// Every timer here counts unscaled time, so a changed game speed does not stretch or shorten the
// reveal.
template <class At>
float CardDt(const At& at) {
    return UI::FrameEnv::Of(at).UnscaledDeltaTime();
}
Engine::SceneObject* CardObj(const Engine::Component& owner, const Engine::ObjectRef& ref) {
    return owner.gameObject() != nullptr ? ref.Resolve(*owner.gameObject()) : nullptr;
}
template <class T>
T* CardComp(const Engine::Component& owner, const Engine::ObjectRef& ref) {
    return owner.gameObject() != nullptr ? ref.ResolveComponent<T>(*owner.gameObject()) : nullptr;
}
void CardSetText(const Engine::Component& owner, const Engine::ObjectRef& ref, const std::string& text) {
    if (auto* t = CardComp<Engine::Text>(owner, ref)) t->text = text;
}
// Adds a listener on each call and never removes one, so callers guard it with a wired_ flag. The
// handler usually captures a raw this; the weak reference to the owner's object is what stops it
// from running after the owner is gone. A missing button is silently skipped.
template <class F>
void CardOnClick(Engine::Component& owner, const Engine::ObjectRef& ref, F f) {
    auto* b = CardComp<Engine::Button>(owner, ref);
    if (b == nullptr || owner.gameObject() == nullptr) return;
    b->onClick.AddListener([alive = owner.gameObject()->Weak(), f] {
        if (!alive.expired()) f();
    });
}
// The screen sends true when a pull starts and false in OnClickBackButton, so a new way of leaving
// must send false too or the badge stays frozen.
template <class At>
void MailboxBadgeDisabled(const At& at, bool disabled) {
    if (UI::EventManager* bus = UI::FrameEnv::Of(at).events)
        bus->TriggerEvent<UI::IValuBoardEventHandler>([disabled](UI::IValuBoardEventHandler& h) { h.SetMailboxBadgeUpdateDisabled(disabled); });
}
// Looks at the category only. UnitOf checks the UNT payload separately, so a result can count as a
// hero here and still give no unit record.
bool IsHero(const ZR::Res::AddValuResult& r) {
    const auto& v = r.FinalValuObj();
    return v != nullptr && v->category == "UNT";
}
// Returns null when the world, the game data or the UNT payload is missing. Slots accept a null
// unit: they show no silhouette, and sounds and trigger suffixes come out empty.
template <class At>
const GD::Unit* UnitOf(const At& at, const ZR::Res::AddValuResult& r) {
    const auto& v = r.FinalValuObj();
    World::WorldFacade* world = UI::FrameEnv::Of(at).world;
    const GD::IGameData* data = world != nullptr ? world->GameData() : nullptr;
    if (v == nullptr || !v->UNT || data == nullptr) return nullptr;
    return data->Get<GD::Unit>(v->UNT->unitID);
}
// Open at the top, unlike the name and sound tables below: a rarity of 5 still gets the highest
// colour here but an empty suffix and no sound there.
Engine::Color RarityColor(std::int32_t rarity) {
    if (rarity >= 3) return {0.62f, 0.36f, 0.78f, 1};
    if (rarity >= 1) return {0.30f, 0.52f, 0.86f, 1};
    return {0.55f, 0.58f, 0.62f, 1};
}

}  // namespace

// ---- rules ----

std::string RaritySuffix(std::int32_t rarity) {
    // Callers pass -1 when a card has no unit, which falls through to the empty string. The bands
    // are 0, 1 to 2 and 3 to 4, and the two sound tables below must keep the same ones.
    if (rarity == 0) return "common";
    if (rarity == 1 || rarity == 2) return "rare";
    if (rarity == 3 || rarity == 4) return "epic";
    return {};
}
std::string HoldSoundOf(std::int32_t rarity) {
    if (rarity == 0) return "UI_RECRUIT_SCENE_003";
    if (rarity == 1 || rarity == 2) return "UI_RECRUIT_SCENE_004";
    if (rarity == 3 || rarity == 4) return "UI_RECRUIT_SCENE_005";
    return {};
}
std::string OpenSoundOf(std::int32_t rarity) {
    if (rarity == 0) return "UI_RECRUIT_SCENE_006";
    if (rarity == 1 || rarity == 2) return "UI_RECRUIT_SCENE_007";
    if (rarity == 3 || rarity == 4) return "UI_RECRUIT_SCENE_008";
    return {};
}
// The first half of an animator trigger name; PlayCardAnim appends the rarity suffix. TOUCH_UP
// with rarity 2 gives "touch_exit_rare". The strings must match the trigger names in the card's
// animator.
std::string TriggerPrefix(ETrainGachaCardAnimState state) {
    switch (state) {
        case ETrainGachaCardAnimState::TOUCH_DOWN: return "touch_";
        case ETrainGachaCardAnimState::TOUCH_UP: return "touch_exit_";
        case ETrainGachaCardAnimState::SKIP: return "skip_";
        case ETrainGachaCardAnimState::DIRECT: return "direct_";
        default: return {};
    }
}
// An index into m_listTouchReleaseEffectObj, chosen by grade and not by rarity. The -1 for other
// grades means no effect, and OnTouchUp tests for it before indexing.
std::int32_t ReleaseEffectIndex(GradeName grade) {
    switch (grade) {
        case GradeName::Poor:
        case GradeName::Common:
        case GradeName::Uncommon: return 0;
        case GradeName::Rare:
        case GradeName::RarePlus: return 1;
        case GradeName::Epic:
        case GradeName::EpicPlus: return 2;
        default: return -1;
    }
}
// Spelled out case by case so that the animator's trainType numbers do not depend on the order of
// the enum. An unknown train shares 0 with the normal one.
std::int32_t SceneTrainTypeValue(ETrainType train) {
    switch (train) {
        case ETrainType::NORMAL_TRAIN: return 0;
        case ETrainType::REGION_TRAIN: return 1;
        case ETrainType::PICKUP_TRAIN: return 2;
        case ETrainType::FREE_TRAIN: return 3;
        default: return 0;
    }
}
// Finds the last of the highest grades, because >= lets a later equal grade take over. Grades 2,
// 5, 5, 1 move the keeper from 0 to 1 to 2 and return 2. An empty list returns -1, which matches
// no index.
std::int32_t SkipSoundKeeper(const std::vector<std::int32_t>& grades) {
    std::int32_t keeper = -1;
    for (std::size_t i = 0; i < grades.size(); ++i)
        if (keeper < 0 || grades[i] >= grades[static_cast<std::size_t>(keeper)]) keeper = static_cast<std::int32_t>(i);
    return keeper;
}

// ---- the touch listener ----

void TrainStationGachaSlotTouchEventListener::Initialize(std::function<void()> onDown, std::function<void()> onHold, std::function<void()> onUp) {
    down_ = std::move(onDown);
    hold_ = std::move(onHold);
    up_ = std::move(onUp);
}
void TrainStationGachaSlotTouchEventListener::OnPointerDown(Engine::PointerEventData&) {
    // A press is taken only from NONE. After a release the state stays at TOUCH_UP, so the card
    // ignores further presses until Clean resets the listener for a new pull.
    if (TouchState != ETrainGachaCardTouchState::NONE) return;
    TouchState = ETrainGachaCardTouchState::TOUCH_DOWN;
    if (down_) down_();
}
void TrainStationGachaSlotTouchEventListener::OnPointerUp(Engine::PointerEventData&) {
    if (TouchState != ETrainGachaCardTouchState::TOUCH_HOLD) return;
    TouchState = ETrainGachaCardTouchState::TOUCH_UP;
    if (up_) up_();
}
// The first Update after a press only moves the state to TOUCH_HOLD; the hold callback starts with
// the next one and then runs every frame. The callback must therefore put up with being repeated,
// as OnTouchHold does by checking its audio handle.
void TrainStationGachaSlotTouchEventListener::Update() {
    if (TouchState == ETrainGachaCardTouchState::TOUCH_DOWN) {
        TouchState = ETrainGachaCardTouchState::TOUCH_HOLD;
        return;
    }
    if (TouchState == ETrainGachaCardTouchState::TOUCH_HOLD && hold_) hold_();
}

// ---- a card ----

TrainStationGachaSlot::~TrainStationGachaSlot() {
    // The hold sound is a loop that ends only when told to, so a card destroyed in mid-press has
    // to stop it here.
    if (m_kTouchHoldAudioSource) AudioController::EndLoop(*m_kTouchHoldAudioSource);
}

// The raw pointer and the weak handle are cleared together, so neither is left referring to the
// destroyed object. Calling it with no silhouette is harmless.
void TrainStationGachaSlot::DestroySilhouette() {
    if (Engine::SceneObject* o = Silhouette(); o != nullptr && o->parent() != nullptr) o->parent()->DestroyChild(*o);
    m_kSilhouetteObject = nullptr;
    silhouette_.reset();
}

// The hero family's silhouette as the first child of the silhouette base.
void TrainStationGachaSlot::MakeSilhouette() {
    // The old silhouette goes first, before the early return, so a card reused for a result
    // without a unit does not keep the previous hero's shape.
    DestroySilhouette();
    Engine::SceneObject* base = CardObj(*this, m_kSilhouetteBase);
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(*this).assets;
    if (base == nullptr || assets == nullptr || m_kUnitData == nullptr) return;
    std::string family = m_kUnitData->family;
    // Asset names are lower case: a family "Wolf" loads "Units/Silhouette/wolf_sil". The unsigned
    // char parameter matters because tolower is undefined for negative char values.
    std::transform(family.begin(), family.end(), family.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (auto prefab = assets->LoadAssetPrefab("Units/Silhouette/" + family + "_sil")) {
        m_kSilhouetteObject = &prefab->CreateInst(*base, false);
        m_kSilhouetteObject->SetAsFirstSibling();
        silhouette_ = m_kSilhouetteObject->Weak();
    }
}

void TrainStationGachaSlot::PlaySilhoutteOutroAnimaton() {
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(Silhouette())) animator->SetTrigger("outro");
}

// Caches the button weakly and looks it up again once the cached object has died, so callers must
// still check for null.
Engine::SceneObject* TrainStationGachaSlot::ButtonObject() {
    if (auto found = button_.object.lock()) return found.get();
    Engine::SceneObject* button = CardObj(*this, m_kButton);
    if (button != nullptr) button_.object = button->Weak();
    return button;
}

// The part shared by the first showing and a redraw. The unit must be set before MakeSilhouette,
// which reads it. The card starts face down with its button hidden; the button appears only when
// introLeft_ runs out in Update. A card without a unit takes the colour of rarity 0, while its
// sounds and triggers use -1.
void TrainStationGachaSlot::TakeUnit(const ZR::Res::AddValuResult& result) {
    m_kUnitData = UnitOf(*this, result);
    MakeSilhouette();
    const std::int32_t rarity = m_kUnitData != nullptr ? m_kUnitData->rarity : 0;
    if (Engine::SceneObject* silhouette = CardObj(*this, m_kSilhouetteBase)) silhouette->SetActive(true);
    if (Engine::SceneObject* card = CardObj(*this, m_kUnitCard)) {
        card->SetActive(false);
        if (auto* image = card->GetComponent<Engine::Image>()) image->color = RarityColor(rarity);
    }
    if (auto* valu = m_kUnitCard.ResolveComponent<UI::UnitCard::ValuUnitCard>(*gameObject())) {
        if (m_kUnitData != nullptr) valu->Initialize(*m_kUnitData);
        else valu->Clear();
    }
    introLeft_ = IntroClipSeconds;
    if (Engine::SceneObject* button = ButtonObject()) button->SetActive(false);
    muteSfx = false;
}

void TrainStationGachaSlot::Initialize(const ZR::Res::AddValuResult& result, std::function<void(TrainStationGachaSlot&)> onFinish) {
    // Shown for a new result, not shown again: no step of a showing again.
    _isInitialized = false;
    // OnEnable tests _isInitialized, so activating while it is false keeps the reset trigger from
    // firing on a card that is only now being filled.
    gameObject()->SetActive(true);
    _isInitialized = true;
    m_funcOnFinishOpenAnimation = std::move(onFinish);
    // Wiring happens once per card, since Initialize can run again and a second click listener
    // would push two information popups for one tap.
    if (!wired_) {
        wired_ = true;
        Engine::SceneObject* button = ButtonObject();
        auto* listener = button != nullptr ? button->GetComponent<TrainStationGachaSlotTouchEventListener>() : nullptr;
        // An existing listener on the button is reused; a second one would report every touch
        // twice.
        if (button != nullptr && listener == nullptr) listener = &button->AddComponent<TrainStationGachaSlotTouchEventListener>();
        if (listener != nullptr) {
            const auto alive = gameObject()->Weak();
            listener->Initialize([this, alive] { if (!alive.expired()) OnTouchDown(); },
                                 [this, alive] { if (!alive.expired()) OnTouchHold(); },
                                 [this, alive] { if (!alive.expired()) OnTouchUp(); });
        }
        CardOnClick(*this, UnitCardTouchPanel, [this] { OnClickUnitCard(); });
    }
    for (const Engine::ObjectRef& fx : m_listTouchReleaseEffectObj)
        if (Engine::SceneObject* o = CardObj(*this, fx)) o->SetActive(false);
    TakeUnit(result);
}

// Returns the card to an unopened state. Zeroing openLeft_ also cancels an opening still in
// progress, so its finish callback cannot fire for the old result. The trigger name is cleared
// here too, which is why PlayResetAnim has to run before Reset and not after it.
void TrainStationGachaSlot::Clean() {
    OpenAnimationState = ETrainGachaCardAnimState::NONE;
    m_strLastPlayTriggerName.clear();
    for (const Engine::ObjectRef& fx : m_listTouchReleaseEffectObj)
        if (Engine::SceneObject* o = CardObj(*this, fx)) o->SetActive(false);
    if (Engine::SceneObject* button = ButtonObject()) {
        if (auto* listener = button->GetComponent<TrainStationGachaSlotTouchEventListener>()) listener->Reset();
        button->SetActive(false);
    }
    if (Engine::SceneObject* card = CardObj(*this, m_kUnitCard)) card->SetActive(false);
    DestroySilhouette();
    openLeft_ = 0;
    openSoundPlayed_ = false;
}

void TrainStationGachaSlot::Reset(const ZR::Res::AddValuResult& result) {
    Clean();
    TakeUnit(result);
}

// Clears the last trigger first: one that was set but not yet consumed could otherwise fire after
// the reset and replay the old opening.
void TrainStationGachaSlot::PlayResetAnim() {
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(gameObject())) {
        if (!m_strLastPlayTriggerName.empty()) animator->ResetTrigger(m_strLastPlayTriggerName);
        animator->SetTrigger("reset");
    }
}

void TrainStationGachaSlot::OnEnable() {
    // The exchange returns the previous value, so the very first enable only records itself and
    // leaves. Later enables act only on a card that has been filled.
    if (!std::exchange(enabledOnce_, true) || !_isInitialized) return;
    if (OpenAnimationState == ETrainGachaCardAnimState::FINISH) {
        if (Engine::ParamAnimator* animator = UI::AnimatorOn(Silhouette())) animator->SetTrigger("result");
    } else {
        PlayResetAnim();
    }
}

void TrainStationGachaSlot::OnTouchDown() {
    PlayCardAnim(ETrainGachaCardAnimState::TOUCH_DOWN);
    AudioController::PlaySFX("UI_RECRUIT_SCENE_002");
}
void TrainStationGachaSlot::OnTouchHold() {
    // The hold callback arrives every frame; the stored handle makes sure just one loop is
    // started.
    if (m_kTouchHoldAudioSource) return;
    const std::string sound = HoldSoundOf(m_kUnitData != nullptr ? m_kUnitData->rarity : -1);
    if (!sound.empty()) m_kTouchHoldAudioSource = AudioController::PlaySFX(sound, true);
}
// Ends the hold loop before the opening begins. The effect index is checked against the list size
// as well as for -1, because the list may hold fewer than three effects. PlayCardAnim then starts
// the timer that leads to FINISH.
void TrainStationGachaSlot::OnTouchUp() {
    if (m_kTouchHoldAudioSource) {
        AudioController::EndLoop(*m_kTouchHoldAudioSource);
        m_kTouchHoldAudioSource.reset();
    }
    const std::int32_t fx = m_kUnitData != nullptr ? ReleaseEffectIndex(m_kUnitData->GradeName()) : -1;
    if (fx >= 0 && static_cast<std::size_t>(fx) < m_listTouchReleaseEffectObj.size())
        if (Engine::SceneObject* o = CardObj(*this, m_listTouchReleaseEffectObj[static_cast<std::size_t>(fx)])) o->SetActive(true);
    PlayCardAnim(ETrainGachaCardAnimState::TOUCH_UP);
}

// The state's trigger on the card's animator; an opening state (up, skip, direct) runs its clip,
// which shows the card and ends the opening.
void TrainStationGachaSlot::PlayCardAnim(ETrainGachaCardAnimState state) {
    // Changes the card's place among its siblings by grade: Uncommon goes to the front of the
    // child order, both Epic grades to the end. With 10 children the end is index 9. Other grades
    // stay where they are.
    if (m_kUnitData != nullptr && gameObject()->parent() != nullptr) {
        if (m_kUnitData->GradeName() == GradeName::Uncommon) gameObject()->SetAsFirstSibling();
        if (m_kUnitData->GradeName() == GradeName::Epic || m_kUnitData->GradeName() == GradeName::EpicPlus)
            gameObject()->SetSiblingIndex(gameObject()->parent()->childCount() - 1);
    }
    OpenAnimationState = state;
    // Kept in a member so that PlayResetAnim can withdraw exactly this trigger.
    m_strLastPlayTriggerName = TriggerPrefix(state) + RaritySuffix(m_kUnitData != nullptr ? m_kUnitData->rarity : -1);
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(gameObject())) animator->SetTrigger(m_strLastPlayTriggerName);
    if (state == ETrainGachaCardAnimState::TOUCH_UP || state == ETrainGachaCardAnimState::DIRECT)
        openLeft_ = OpenClipSeconds;
    else if (state == ETrainGachaCardAnimState::SKIP)
        openLeft_ = SkipClipSeconds;
    // TOUCH_DOWN sets no timer, so the button stays active for the release. The opening states
    // hide it, and clearing openSoundPlayed_ makes the next Update run the opening step once, even
    // for a card switched from direct to skip halfway.
    if (openLeft_ > 0) {
        if (Engine::SceneObject* button = ButtonObject()) button->SetActive(false);
        openSoundPlayed_ = false;
    }
}

void TrainStationGachaSlot::Update() {
    if (introLeft_ > 0) {
        introLeft_ -= CardDt(*this);
        if (introLeft_ <= 0) FinishIntroSilhoutteAnimation();
    }
    // The opening step runs on the first frame, before the finish test, so a frame longer than the
    // whole clip still plays the sound and then finishes. Because the sound waits for this Update,
    // muteSfx can still be set around the call that starts the clip.
    if (openLeft_ > 0) {
        openLeft_ -= CardDt(*this);
        if (!openSoundPlayed_) {
            openSoundPlayed_ = true;
            PlaySilhoutteOutroAnimaton();
            if (Engine::SceneObject* silhouette = CardObj(*this, m_kSilhouetteBase)) silhouette->SetActive(false);
            PlayCardOpenSFX();
        }
        if (openLeft_ <= 0) OnFinishCardOpenAnimation();
    }
}

void TrainStationGachaSlot::FinishIntroSilhoutteAnimation() {
    // Open-all can start a card while its intro is still counting. Without this test the button
    // would come back in the middle of the opening.
    if (OpenAnimationState != ETrainGachaCardAnimState::NONE) return;
    if (Engine::SceneObject* button = ButtonObject()) button->SetActive(true);
}

void TrainStationGachaSlot::PlayCardOpenSFX() {
    // The mute lasts for one opening: finishing the card or taking a new unit clears it.
    if (muteSfx) return;
    const std::string sound = OpenSoundOf(m_kUnitData != nullptr ? m_kUnitData->rarity : -1);
    if (!sound.empty()) AudioController::PlaySFX(sound);
}

void TrainStationGachaSlot::OnFinishCardOpenAnimation() {
    // FINISH must be set before the callback, because the screen counts finished cards inside it.
    // Set later, the last card would be missing from the count and the pull would never be
    // complete.
    OpenAnimationState = ETrainGachaCardAnimState::FINISH;
    muteSfx = false;
    if (Engine::SceneObject* silhouette = CardObj(*this, m_kSilhouetteBase)) silhouette->SetActive(false);
    if (Engine::SceneObject* card = CardObj(*this, m_kUnitCard)) card->SetActive(true);
    if (m_funcOnFinishOpenAnimation) m_funcOnFinishOpenAnimation(*this);
}

// The tap area opens the hero information, so the screen shows it only through SetAllCardOpen and
// hides it while cards are still closed.
void TrainStationGachaSlot::SetTapAreaShown(bool shown) {
    if (Engine::SceneObject* tap = CardObj(*this, UnitCardTouchPanel)) tap->SetActive(shown);
}

// The hero's information popup over the earlier modals, without an open sound.
void TrainStationGachaSlot::OnClickUnitCard() {
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr || m_kUnitData == nullptr) return;
    Engine::SceneObject* popup = hub->PushModal(std::string(UI::IUnitRecordInfoPopup::kTemplate), true, "");
    if (auto* info = popup != nullptr ? popup->GetComponent<UI::IUnitRecordInfoPopup>() : nullptr) info->ShowUnitRecord(*m_kUnitData);
}

// ---- the recruit-more button ----

void TrainStationGachaMoreRecruitButton::UpdateButton(const ZR::Types::Valu::ValuPtr& price) {
    // A price in currency wins over one in items. Three items with the ID "ticket" show "3" and
    // the key "ITEM_NAME_ticket"; no usable price shows "0", no name and no icon.
    World::WorldFacade* world = UI::FrameEnv::Of(*this).world;
    icon_.Show(world, price != nullptr && (price->CRN || price->ITM) ? price.get() : nullptr,
               m_kIconImageBase.Resolve(*gameObject()));
    std::string amount = "0", name;
    if (price != nullptr && price->CRN) {
        amount = std::to_string(price->CRN->amount);
        name = price->CRN->GetNameTextID();
    } else if (price != nullptr && price->ITM) {
        amount = std::to_string(price->ITM->count);
        name = "ITEM_NAME_" + price->ITM->itemID;
    }
    if (auto* t = CardComp<Engine::Text>(*this, m_kCostText)) {
        t->text = amount;
        // White means the player holds enough. A missing world or price also counts as not held
        // and turns the amount red.
        const bool held = world != nullptr && price != nullptr && price->IsConsumable() && World::HasConsumable(*world, *price);
        t->color = held ? Engine::Color{1, 1, 1, 1} : Engine::Color{0.95f, 0.3f, 0.25f, 1};
    }
    // The name is a text key, so it goes to LocalizedText when that component exists; a plain text
    // receives the key as it is.
    if (auto* localized = CardComp<UI::LocalizedText>(*this, m_kCostNameText))
        localized->SetText(name);
    else
        CardSetText(*this, m_kCostNameText, name);
}

// ---- the screen ----

TrainStationGachaAnimationScreen::~TrainStationGachaAnimationScreen() { *alive_ = false; }

// References that do not resolve stay in the list as null, so that index i keeps matching result
// i. Every caller has to check for null.
std::vector<TrainStationGachaSlot*> TrainStationGachaAnimationScreen::Cards() const {
    std::vector<TrainStationGachaSlot*> out;
    for (const Engine::ObjectRef& ref : m_listGachaCards) out.push_back(CardComp<TrainStationGachaSlot>(*this, ref));
    return out;
}
TrainStationGachaSlot* TrainStationGachaAnimationScreen::CenterCard() const { return CardComp<TrainStationGachaSlot>(*this, m_kCenterGachaCard); }
// The flag lives in the animator and nowhere else. Without an animator it reads as false, and then
// neither leaving nor retrying is possible.
bool TrainStationGachaAnimationScreen::AllCardOpen() const {
    Engine::ParamAnimator* animator = UI::AnimatorOn(gameObject());
    return animator != nullptr && animator->GetBool("AllCardOpen");
}

void TrainStationGachaAnimationScreen::Initialize(TrainStationGachaBridge* bridge, ETrainType train, ETrainStationGachaButtonType type,
                                                  const AddValuResults& results, std::function<void(const AddValuResults&)> funcOnFinishGacha) {
    _isInitialIzed = true;
    m_eTrainType = train;
    // All cards are hidden first, and only those that receive a result are activated again below.
    // A card without a hero thus stays out of sight.
    for (TrainStationGachaSlot* card : Cards())
        if (card != nullptr) {
            card->SetTapAreaShown(false);
            card->gameObject()->SetActive(false);
        }
    if (TrainStationGachaSlot* center = CenterCard()) {
        center->SetTapAreaShown(false);
        center->gameObject()->SetActive(false);
    }
    // Listeners add up, so they are attached on the first Initialize only. They read the bridge,
    // pull type and callback from members, which lets later calls replace those without wiring
    // again.
    if (!wired_) {
        wired_ = true;
        CardOnClick(*this, m_kAllCardDirectOpenButton, [this] { OnClickAllCardDirectOpenButton(); });
        CardOnClick(*this, m_kGachaCardSkipButton, [this] { OnClickGachaCardSkipButton(); });
        CardOnClick(*this, m_kIntroSkipButton, [this] { OnClickIntroSkipButton(); });
        CardOnClick(*this, m_kBackButton, [this] { OnClickBackButton(); });
        if (auto* more = CardComp<TrainStationGachaMoreRecruitButton>(*this, m_kMoreRecruitButton))
            if (auto* b = more->gameObject()->GetComponent<Engine::Button>())
                b->onClick.AddListener([this, alive = gameObject()->Weak()] {
                    if (!alive.expired()) OnClickRetryGachaButton();
                });
        std::weak_ptr<bool> alive = alive_;
        // Tied to closing and not to the back button, so the reward popup follows whichever way
        // the menu closes. The shared flag turns false in the destructor, which guards the raw
        // this.
        OnClose.AddListener([this, alive] {
            if (auto a = alive.lock(); a && *a) OpenGachaRewardPopup();
        });
    }
    m_kGachaBridge = bridge;
    m_funcOnFinishGacha = std::move(funcOnFinishGacha);
    m_eGachaType = type;
    AudioController::PlaySFX("UI_RECRUIT_SCENE_001");
    // A countdown to the sound of the cards landing; Update plays it when the time is up.
    moveDownLeft_ = CardMoveDownSeconds;
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(gameObject())) {
        animator->SetTrigger("TEMP_RESET");
        animator->SetBool("1card", type == ETrainStationGachaButtonType::GACHA_ONE_TIME);
        animator->SetBool("AllCardOpen", false);
        animator->SetInteger("trainType", SceneTrainTypeValue(train));
    }
    const std::weak_ptr<bool> alive = alive_;
    auto finished = [this, alive](TrainStationGachaSlot& slot) {
        if (auto a = alive.lock(); a && *a) OnFinishCardOpenAnimation(slot);
    };
    // A single pull uses only the centre card and the first result, without the hero test made for
    // the other cards.
    if (type == ETrainStationGachaButtonType::GACHA_ONE_TIME) {
        if (TrainStationGachaSlot* center = CenterCard(); center != nullptr && !results.empty()) center->Initialize(results.front(), finished);
    } else {
        const auto cards = Cards();
        // Result i belongs to card i, and positions are not closed up: hero, item, hero fills
        // cards 0 and 2 and leaves card 1 hidden. The loop stops at the shorter list, so extra
        // results get no card but still reach AddRewards.
        for (std::size_t i = 0; i < results.size() && i < cards.size(); ++i)
            if (IsHero(results[i]) && cards[i] != nullptr) cards[i]->Initialize(results[i], finished);
    }
    AddRewards(results);
    MailboxBadgeDisabled(*this, true);
    if (auto* more = CardComp<TrainStationGachaMoreRecruitButton>(*this, m_kMoreRecruitButton)) more->gameObject()->SetActive(false);
}

// Adds a pull to the running totals, keyed by item ID or currency type. Heroes are left out, since
// they are shown as cards. Retries add to the same maps: 3 of an item and later 2 more leave one
// entry of 5.
void TrainStationGachaAnimationScreen::AddRewards(const AddValuResults& results) {
    for (const ZR::Res::AddValuResult& r : results) {
        const auto& v = r.FinalValuObj();
        if (v == nullptr) continue;
        if (v->category == "ITM" && v->ITM) {
            auto [it, added] = m_dicGetGachaItemRewards.try_emplace(v->ITM->itemID, r);
            if (!added) {
                // The first result for a key is stored as it came. For a repeat, a new object made
                // from the current total takes the sum, and replacedValuObj is cleared so the
                // entry no longer carries an earlier replacement beside it.
                auto sum = std::make_shared<ZR::Types::Valu::ValuObj>(*it->second.FinalValuObj());
                sum->ITM->count += v->ITM->count;
                it->second.valuObj = sum;
                it->second.addedRes.replacedValuObj = nullptr;
            }
        } else if (v->category == "CRN" && v->CRN) {
            auto [it, added] = m_dicGetGachaCurrencyRewards.try_emplace(static_cast<std::int32_t>(v->CRN->Type()), r);
            if (!added) {
                auto sum = std::make_shared<ZR::Types::Valu::ValuObj>(*it->second.FinalValuObj());
                sum->CRN->amount += v->CRN->amount;
                it->second.valuObj = sum;
                it->second.addedRes.replacedValuObj = nullptr;
            }
        }
    }
}

// Currencies come before items, each in the order of its map. A run that gave only heroes returns
// an empty list.
AddValuResults TrainStationGachaAnimationScreen::CollectedRewards() const {
    AddValuResults out;
    for (const auto& [type, r] : m_dicGetGachaCurrencyRewards) out.push_back(r);
    for (const auto& [id, r] : m_dicGetGachaItemRewards) out.push_back(r);
    return out;
}

// The cards of the pull: every card a hero filled (ten for a full ten pull).
std::int32_t TrainStationGachaAnimationScreen::HeroCardCount() const {
    std::int32_t n = 0;
    for (TrainStationGachaSlot* c : Cards())
        if (c != nullptr && c->IsInitialized()) ++n;
    return n;
}

// Comparable with HeroCardCount because both walk the same card list; the centre card has its own
// reference and is not looked up here.
std::int32_t TrainStationGachaAnimationScreen::FinishedCount() const {
    std::int32_t n = 0;
    for (TrainStationGachaSlot* c : Cards())
        if (c != nullptr && c->OpenAnimationState == ETrainGachaCardAnimState::FINISH) ++n;
    return n;
}

void TrainStationGachaAnimationScreen::OnFinishCardOpenAnimation(TrainStationGachaSlot& slot) {
    // One card is the whole pull, so its finish completes the reveal without any counting.
    if (m_eGachaType == ETrainStationGachaButtonType::GACHA_ONE_TIME) {
        SetAllCardOpen();
        return;
    }
    if (m_ListOrderAnimationGachaCard) {
        // The queue holds cards in reverse, so back() is the next one to open. For cards A, B, C
        // it is C, B, A: when A finishes it is erased and B starts.
        auto& queue = *m_ListOrderAnimationGachaCard;
        queue.erase(std::remove(queue.begin(), queue.end(), &slot), queue.end());
        if (!queue.empty()) {
            queue.back()->PlayDirectAnim();
            return;
        }
        m_ListOrderAnimationGachaCard.reset();
        if (FinishedCount() != HeroCardCount()) {
            SetAllCardOpen(true);
            return;
        }
        SetAllCardOpen();
        return;
    }
    // Reached when cards were opened by hand or by the skip button, which drops the queue. The
    // last one to finish makes the two counts equal.
    if (FinishedCount() == HeroCardCount()) SetAllCardOpen();
}

// The full completion step: it fetches the price of another pull, warns when the unit slots are
// full and shows the recruit button, then calls the overload below for the flag and the tap areas.
// The warning already appears at the limit, for example with 50 units in 50 slots.
void TrainStationGachaAnimationScreen::SetAllCardOpen() {
    const ZR::Types::Valu::ValuPtr price = m_kGachaBridge != nullptr ? m_kGachaBridge->UpdateGachaCostInfo() : nullptr;
    World::WorldFacade* world = UI::FrameEnv::Of(*this).world;
    if (world != nullptr && PlayerUnitCount(*world) >= world->GetHeroSlotLimitCurr("SLOT_UNIT"))
        if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenToastMessage("TOASTMSG_UNIT_SLOT_FULL");
    if (auto* more = CardComp<TrainStationGachaMoreRecruitButton>(*this, m_kMoreRecruitButton)) {
        more->gameObject()->SetActive(true);
        more->UpdateButton(price);
    }
    SetAllCardOpen(true);
}

// The flag and the tap areas change together, so hero information can be opened exactly while
// leaving and retrying are allowed. It does not touch the recruit button.
void TrainStationGachaAnimationScreen::SetAllCardOpen(bool open) {
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(gameObject())) animator->SetBool("AllCardOpen", open);
    for (TrainStationGachaSlot* card : Cards())
        if (card != nullptr) card->SetTapAreaShown(open);
    if (TrainStationGachaSlot* center = CenterCard()) center->SetTapAreaShown(open);
}

void TrainStationGachaAnimationScreen::OnClickAllCardDirectOpenButton() {
    if (m_eGachaType == ETrainStationGachaButtonType::GACHA_ONE_TIME) {
        if (TrainStationGachaSlot* center = CenterCard(); center != nullptr && center->OpenAnimationState == ETrainGachaCardAnimState::NONE)
            center->PlayDirectAnim();
        return;
    }
    std::vector<TrainStationGachaSlot*> unopened;
    // Takes only cards still in NONE. One that is being pressed or is already opening carries on
    // by itself and is not queued.
    for (TrainStationGachaSlot* c : Cards())
        if (c != nullptr && c->IsInitialized() && c->OpenAnimationState == ETrainGachaCardAnimState::NONE) unopened.push_back(c);
    if (unopened.empty()) return;
    std::reverse(unopened.begin(), unopened.end());
    // The queue is stored before the first card starts, because that card's finish callback looks
    // for it to pick the next one.
    m_ListOrderAnimationGachaCard = unopened;
    m_ListOrderAnimationGachaCard->back()->PlayDirectAnim();
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(gameObject())) {
        // Withdraws triggers that are still waiting, so that a leftover one cannot compete with
        // the one set next.
        for (const char* t : {"TEMP_RESET", "result", "skip", "openAllCard", "redraw", "Reset"}) animator->ResetTrigger(t);
        animator->SetTrigger("openAllCard");
    }
}

void TrainStationGachaAnimationScreen::OnClickGachaCardSkipButton() {
    // Works only while an open-all run is in progress. The card now opening is still in the queue,
    // since it is erased only on finishing, so it switches to the skip clip as well.
    if (!m_ListOrderAnimationGachaCard || m_ListOrderAnimationGachaCard->empty()) return;
    std::vector<TrainStationGachaSlot*> queued = *m_ListOrderAnimationGachaCard;
    // In card order (the queue holds them reversed).
    std::vector<TrainStationGachaSlot*> inOrder;
    for (TrainStationGachaSlot* c : Cards())
        if (std::find(queued.begin(), queued.end(), c) != queued.end()) inOrder.push_back(c);
    std::vector<std::int32_t> grades;
    for (TrainStationGachaSlot* c : inOrder) grades.push_back(c->UnitData() != nullptr ? static_cast<std::int32_t>(c->UnitData()->GradeName()) : 0);
    const std::int32_t keeper = SkipSoundKeeper(grades);
    // The queue is dropped before the clips start. Were it kept, each finishing card would start
    // the direct clip on another card that is already skipping; without it, the finish callback
    // simply counts.
    m_ListOrderAnimationGachaCard.reset();
    for (std::size_t i = 0; i < inOrder.size(); ++i) {
        // All cards open at once, so only the last of the highest grades keeps its sound. With
        // grades 2, 5, 5 the third card is heard. The mute must be set before the card's next
        // Update.
        if (static_cast<std::int32_t>(i) != keeper) inOrder[i]->muteSfx = true;
        inOrder[i]->PlaySkipAnim();
    }
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(gameObject())) {
        animator->ResetTrigger("skip");
        animator->SetTrigger("skip");
    }
}

// Only the screen's animator is moved on. The landing sound and the intro timers of the cards keep
// counting as before.
void TrainStationGachaAnimationScreen::OnClickIntroSkipButton() {
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(gameObject())) {
        for (const char* t : {"TEMP_RESET", "result", "skip", "openAllCard", "redraw", "Reset"}) animator->ResetTrigger(t);
        animator->SetTrigger("skip");
    }
}

void TrainStationGachaAnimationScreen::OnClickRetryGachaButton() {
    // Requires every card to be open, so a new pull cannot overwrite results that are still being
    // revealed. An expired train leaves through the normal back path, which hands over the
    // rewards; other refusals do nothing.
    if (m_kGachaBridge == nullptr || !AllCardOpen()) return;
    const ETrainGachaOpenState state = m_kGachaBridge->CheckPossibleStartGacha();
    if (state == ETrainGachaOpenState::EXPIRE_TIME) {
        OnClickBackButton();
        return;
    }
    if (state != ETrainGachaOpenState::POSSILBE_GACHA) return;
    std::weak_ptr<bool> alive = alive_;
    m_kGachaBridge->TryOpenRecruitPopup(m_eGachaType, false, [this, alive](const AddValuResults& results) {
        if (auto a = alive.lock(); a && *a) ExecuteRetryGacha(results);
    });
}

// The new results are counted at once but only stored for the cards, which keep showing the old
// pull until the redraw time has run out and OnReadyResetAnimation deals them.
void TrainStationGachaAnimationScreen::ExecuteRetryGacha(const AddValuResults& results) {
    m_listCurGetUnits = results;
    AddRewards(results);
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(gameObject())) animator->SetTrigger("redraw");
    redrawLeft_ = RedrawClipSeconds;
}

void TrainStationGachaAnimationScreen::Update() {
    if (moveDownLeft_ > 0) {
        moveDownLeft_ -= CardDt(*this);
        if (moveDownLeft_ <= 0) OnCardMoveDownAnimationEvent();
    }
    // Returns early when no redraw is pending, so further per-frame work belongs above this line.
    if (redrawLeft_ <= 0) return;
    redrawLeft_ -= CardDt(*this);
    if (redrawLeft_ <= 0) OnReadyResetAnimation();
}

void TrainStationGachaAnimationScreen::OnEnable() {
    // As with the cards, the first enable only records itself. Showing the screen again later puts
    // its animator in the result state instead of replaying the intro.
    if (!std::exchange(enabledOnce_, true) || !_isInitialIzed) return;
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(gameObject())) {
        animator->SetBool("AllCardOpen", true);
        animator->SetBool("1card", m_eGachaType == ETrainStationGachaButtonType::GACHA_ONE_TIME);
        animator->SetTrigger("result");
    }
}

void TrainStationGachaAnimationScreen::OnReadyResetAnimation() {
    // Lowering the flag also blocks the back and retry buttons until the new cards have been
    // opened.
    SetAllCardOpen(false);
    if (auto* more = CardComp<TrainStationGachaMoreRecruitButton>(*this, m_kMoreRecruitButton)) more->gameObject()->SetActive(false);
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(gameObject())) animator->SetTrigger("Reset");
    AudioController::PlaySFX("UI_RECRUIT_SCENE_001");
    moveDownLeft_ = CardMoveDownSeconds;
    if (m_eGachaType == ETrainStationGachaButtonType::GACHA_ONE_TIME) {
        if (TrainStationGachaSlot* center = CenterCard(); center != nullptr && !m_listCurGetUnits.empty()) {
            center->PlayResetAnim();
            center->Reset(m_listCurGetUnits.front());
        }
        return;
    }
    const auto cards = Cards();
    for (std::size_t i = 0; i < cards.size() && i < m_listCurGetUnits.size(); ++i)
        if (cards[i] != nullptr && cards[i]->IsInitialized()) {
            // The order matters: Reset calls Clean, which empties the saved trigger name that
            // PlayResetAnim needs. Only cards filled by an earlier Initialize are used again.
            cards[i]->PlayResetAnim();
            cards[i]->Reset(m_listCurGetUnits[i]);
        }
}

void TrainStationGachaAnimationScreen::OnCardMoveDownAnimationEvent() {
    AudioController::PlaySFX(m_eGachaType == ETrainStationGachaButtonType::GACHA_ONE_TIME ? "UI_RECRUIT_SCENE_009" : "UI_RECRUIT_SCENE_010");
}

// Leaving waits for every card: the station takes the collected rewards, the popup shows them.
void TrainStationGachaAnimationScreen::OnClickBackButton() {
    // The order below counts: badge updates are allowed again, the station receives the totals,
    // and only then does the menu close, where the OnClose listener shows the popup. Handing over
    // does not empty the maps, so the popup can collect the same rewards again.
    if (!AllCardOpen()) return;
    MailboxBadgeDisabled(*this, false);
    if (m_funcOnFinishGacha) m_funcOnFinishGacha(CollectedRewards());
    CloseMenu();
}

// Returns null when there is nothing to show, as after a run of heroes only, and also when no hub
// is found.
UI::ModalUI* TrainStationGachaAnimationScreen::OpenGachaRewardPopup() {
    const AddValuResults rewards = CollectedRewards();
    if (rewards.empty()) {
        SetAllCardOpen(true);
        return nullptr;
    }
    UIBattle* hub = UIBattle::Of(*this);
    return hub != nullptr ? hub->OpenCommonValuPopupUI(rewards, "", "") : nullptr;
}

}  // namespace UI::Village::TrainStation
