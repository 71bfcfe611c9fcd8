#pragma once
// The gacha result screen ("TrainStation/TrainStationGacha"): one card per pulled hero (the centre
// card of a single pull, ten cards of a ten pull), each first the hero's silhouette, opened by a
// press and release; open-all opens the rest one after another in card order, skip cuts the
// sequence short keeping the open sound of the latest highest grade; once every card is open the
// screen offers the recruit-more pull and leaves with the back button, handing the non-hero
// rewards to the station and the common reward popup. A ten pull that brought fewer heroes than
// ten counts as all open once its filled cards are (else leaving would never be allowed). The card and scene clips end after their
// authored lengths on unscaled time, where their animation events would call.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/services/sound/AudioController.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/village/TrainStation.h"
#include "game/ui/framework/LifeFlag.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"

namespace GameData::JsonObject {
class Unit;
}

namespace UI::Village::TrainStation {

enum class ETrainGachaCardAnimState : std::int32_t { NONE = 0, TOUCH_DOWN = 1, TOUCH_UP = 2, SKIP = 3, DIRECT = 4, FINISH = 5 };
enum class ETrainGachaCardTouchState : std::int32_t { NONE = 0, TOUCH_DOWN = 1, TOUCH_HOLD = 2, TOUCH_UP = 3 };

// The trigger suffix of a rarity ("common", "rare", "epic"; empty for other rarities), its hold
// and open sounds, the card trigger prefix of a state.
std::string RaritySuffix(std::int32_t rarity);
std::string HoldSoundOf(std::int32_t rarity);
std::string OpenSoundOf(std::int32_t rarity);
std::string TriggerPrefix(ETrainGachaCardAnimState state);
// The release effect of a grade: 0 (poor to uncommon), 1 (rare), 2 (epic), -1 none.
std::int32_t ReleaseEffectIndex(GameEnums::GradeName grade);
// The integer "trainType" of the scene animator.
std::int32_t SceneTrainTypeValue(ETrainType train);
// Of the queued cards (their grades in card order), the one that keeps its open sound on a
// skip: the highest grade, the latest in card order among equals; -1 for none.
std::int32_t SkipSoundKeeper(const std::vector<std::int32_t>& gradesInCardOrder);

// The press of a card: down on the pointer's press, hold from the next frame on (every frame
// raises the hold), up only from the hold.
class TrainStationGachaSlotTouchEventListener final : public Engine::Behaviour,
                                                      public Engine::IPointerDownHandler,
                                                      public Engine::IPointerUpHandler {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainStationGachaSlotTouchEventListener>(*this); }
    ETrainGachaCardTouchState TouchState = ETrainGachaCardTouchState::NONE;
    void Initialize(std::function<void()> onDown, std::function<void()> onHold, std::function<void()> onUp);
    void OnPointerDown(Engine::PointerEventData&) override;
    void OnPointerUp(Engine::PointerEventData&) override;
    void Update() override;
    void Reset() { TouchState = ETrainGachaCardTouchState::NONE; }

private:
    std::function<void()> down_, hold_, up_;
};

class TrainStationGachaSlot final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainStationGachaSlot>(*this); }
    ~TrainStationGachaSlot() override;
    // Authored: the press area, the silhouette, the opened card (a value unit card), the three
    // release effects, the tap area of the opened card; the clips' lengths.
    Engine::ObjectRef m_kButton, m_kSilhouetteBase, m_kUnitCard, UnitCardTouchPanel;
    std::vector<Engine::ObjectRef> m_listTouchReleaseEffectObj;
    float IntroClipSeconds = 0.4f;
    float OpenClipSeconds = 0.6f;
    float SkipClipSeconds = 0.15f;

    ETrainGachaCardAnimState OpenAnimationState = ETrainGachaCardAnimState::NONE;
    bool muteSfx = false;

    void Initialize(const ZR::Res::AddValuResult& result, std::function<void(TrainStationGachaSlot&)> funcOnFinishOpenAnimation);
    void Reset(const ZR::Res::AddValuResult& result);
    void PlaySkipAnim() { PlayCardAnim(ETrainGachaCardAnimState::SKIP); }
    void PlayDirectAnim() { PlayCardAnim(ETrainGachaCardAnimState::DIRECT); }
    void PlayResetAnim();
    // Shown again with its screen: an open card's silhouette goes to its result, any other card
    // plays its reset.
    void OnEnable() override;
    void OnClickUnitCard();
    void Update() override;
    // The card's animation events.
    void PlaySilhoutteOutroAnimaton();
    void FinishIntroSilhoutteAnimation();
    void PlayCardOpenSFX();
    void OnFinishCardOpenAnimation();

    const GameData::JsonObject::Unit* UnitData() const { return m_kUnitData; }
    // The hero's silhouette ("Units/Silhouette/<family>_sil"; none when the packages lack it).
    Engine::SceneObject* Silhouette() const { return silhouette_.expired() ? nullptr : m_kSilhouetteObject; }
    const std::string& LastTrigger() const { return m_strLastPlayTriggerName; }
    bool IsInitialized() const { return _isInitialized; }
    void SetTapAreaShown(bool shown);

private:
    void PlayCardAnim(ETrainGachaCardAnimState state);
    void TakeUnit(const ZR::Res::AddValuResult& result);
    void Clean();
    void OnTouchDown();
    void OnTouchHold();
    void OnTouchUp();
    void MakeSilhouette();
    void DestroySilhouette();
    const GameData::JsonObject::Unit* m_kUnitData = nullptr;
    Engine::SceneObject* m_kSilhouetteObject = nullptr;
    std::weak_ptr<Engine::SceneObject> silhouette_;
    // The press area, found once: a tutorial may lift it out of the card while it waits for the
    // press, and the card still shows and hides it there. A copy (the template's clone) finds its own.
    Engine::SceneObject* ButtonObject();
    struct FoundObject {
        std::weak_ptr<Engine::SceneObject> object;
        FoundObject() = default;
        FoundObject(const FoundObject&) {}
        FoundObject& operator=(const FoundObject&) {
            object.reset();
            return *this;
        }
    };
    FoundObject button_;
    std::function<void(TrainStationGachaSlot&)> m_funcOnFinishOpenAnimation;
    std::string m_strLastPlayTriggerName;
    Controllers::AudioController::Handle m_kTouchHoldAudioSource;
    float introLeft_ = 0, openLeft_ = 0;
    bool openSoundPlayed_ = false;
    bool _isInitialized = false, enabledOnce_ = false;
    bool wired_ = false;
};

class TrainStationGachaMoreRecruitButton final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainStationGachaMoreRecruitButton>(*this); }
    Engine::ObjectRef m_kCostText, m_kCostNameText, m_kIconImageBase;
    void UpdateButton(const ZR::Types::Valu::ValuPtr& price);
    UI::Icons::IconImage* PriceIcon() const { return icon_.get(); }

private:
    HeldIconImage icon_;
};

class TrainStationGachaAnimationScreen final : public UI::MenuUI {
public:
    static constexpr const char* kTemplate = "TrainStation/TrainStationGacha";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainStationGachaAnimationScreen>(*this); }
    ~TrainStationGachaAnimationScreen() override;
    // Authored.
    std::vector<Engine::ObjectRef> m_listGachaCards;
    Engine::ObjectRef m_kCenterGachaCard, m_kMoreRecruitButton, m_kAllCardDirectOpenButton, m_kGachaCardSkipButton, m_kIntroSkipButton,
        m_kBackButton;
    float RedrawClipSeconds = 0.3f;
    // Authored: when the cards move down into their places after the scene's intro and after a
    // redraw (the card-move-down event of the scene's clips).
    float CardMoveDownSeconds = 0.2f;

    bool IsAutoOpenGachaRewardPopup = true;

    void Initialize(TrainStationGachaBridge* bridge, ETrainType train, ETrainStationGachaButtonType type, const AddValuResults& results,
                    std::function<void(const AddValuResults&)> funcOnFinishGacha);
    void Update() override;
    void OnAndroidBackButton() override { OnClickBackButton(); }
    void OnClickIntroSkipButton();
    void OnClickAllCardDirectOpenButton();
    void OnClickGachaCardSkipButton();
    void OnClickRetryGachaButton();
    void OnClickBackButton();
    void OnCardMoveDownAnimationEvent();
    void OnReadyResetAnimation();
    // Shown again under a closed menu: the scene animator goes to the result with every card
    // open (its cards, below it, hear their own showing after it).
    void OnEnable() override;
    UI::ModalUI* OpenGachaRewardPopup();

    std::vector<TrainStationGachaSlot*> Cards() const;
    TrainStationGachaSlot* CenterCard() const;
    bool AllCardOpen() const;
    // The collected non-hero rewards: currencies, then items.
    AddValuResults CollectedRewards() const;
    std::size_t QueueSize() const { return m_ListOrderAnimationGachaCard ? m_ListOrderAnimationGachaCard->size() : 0; }

private:
    void AddRewards(const AddValuResults& results);
    void OnFinishCardOpenAnimation(TrainStationGachaSlot& slot);
    void SetAllCardOpen();
    void SetAllCardOpen(bool open);
    void ExecuteRetryGacha(const AddValuResults& results);
    std::int32_t FinishedCount() const;
    std::int32_t HeroCardCount() const;

    ETrainType m_eTrainType = ETrainType::NONE;
    std::map<std::string, ZR::Res::AddValuResult> m_dicGetGachaItemRewards;
    std::map<std::int32_t, ZR::Res::AddValuResult> m_dicGetGachaCurrencyRewards;
    std::function<void(const AddValuResults&)> m_funcOnFinishGacha;
    ETrainStationGachaButtonType m_eGachaType = ETrainStationGachaButtonType::NONE;
    std::optional<std::vector<TrainStationGachaSlot*>> m_ListOrderAnimationGachaCard;
    TrainStationGachaBridge* m_kGachaBridge = nullptr;
    AddValuResults m_listCurGetUnits;
    float redrawLeft_ = 0;
    float moveDownLeft_ = 0;
    bool _isInitialIzed = false, enabledOnce_ = false;
    bool wired_ = false;
    // The screen's life flag for its callbacks: a copy (the template's clone) gets its own, so that
    // a closed screen does not silence the next one.
    LifeFlag alive_;
};

}  // namespace UI::Village::TrainStation
