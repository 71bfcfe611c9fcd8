#pragma once
// The shop's gacha boxes: the opening "Market/PlayMarket" (NewGachaBoxOpen) that plays a box of
// the pulled kind, reveals the pulled cards one by one (the legendary ones with the stronger
// effect) and lays out one or ten cards on its result screen; the animation-event relays its
// animators call; the drop-chance popup "Market/ProbabilityPopup" (UIBoxRoomProbabilityPopup)
// that a box's chance button (BoxProbabilityButton) opens; the item-choice frame
// "Market/SelectBoxPopup" (SelectBoxPopup).
//
// Phases: box (the open button is usable after half a second; the box animation's end event
// opens the first card) -> card opening (one card per end of the card animation, or skipped) ->
// result (the cards appear one after another on unscaled time; the close button is usable half a
// second after the last) -> closed.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "game/protocol/FuncRes.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/UISfxHelpers.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace UI::Shop {

// Raised on the event bus by the card-open animation's end event.
class INewGachaBoxOpenEvent {
public:
    virtual ~INewGachaBoxOpenEvent() = default;
    virtual void CardOpenFinished() = 0;
};

// The events of the earlier box animation; no screen listens to them.
class IGachaBoxEvent {
public:
    virtual ~IGachaBoxEvent() = default;
    virtual void DeliverStarted() = 0;
    virtual void DeliverFinished() = 0;
    virtual void BoxOpened() = 0;
    virtual void ResultFinished() = 0;
};

// One pulled valuable: a grant of the reply or one valuable of a draw.
using GachaResult = std::variant<ZR::Res::AddValuResult, ZR::Res::AddValuResultByGacha>;

class NewGachaBoxOpen : public MenuUI, public INewGachaBoxOpenEvent {
public:
    static constexpr const char* kTemplate = "Market/PlayMarket";

    NewGachaBoxOpen() { isUsingFullScreen = true; }
    NewGachaBoxOpen(const NewGachaBoxOpen& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NewGachaBoxOpen>(*this); }

    Engine::ObjectRef phaseBoxOpen, phaseCardOpen, phaseResult;
    Engine::ObjectRef boxTypeUnitA, boxTypeUnitB, boxTypeUnitC, boxTypeMon, boxTypeLimitedUnit, boxTypeLimitedRegion;
    Engine::ObjectRef boxOpenButton, boxOpenAnimator, cardOpenTransform, cardOpenAnimator, skipButton;
    Engine::ObjectRef resultOne, resultTen, resultButton;
    float resultShowIntervalNormal = 0.2f;
    float resultShowIntervalLegendary = 1.0f;
    // The object of the box opening's sound helper (its animations' sound events and the
    // result's sounds go to it).
    Engine::ObjectRef gachaBoxOpenSfxHelper;
    UI::UIGachaBoxOpenSfxHelper* SfxHelper() const;

    void InitWithAddValuResults(std::vector<GachaResult> addValuResults, std::int32_t marketBoxType, std::int64_t legendaryTokenCount);
    void BoxOpened();
    void StartOpenCard();
    void SkipOpeningCard();
    void ProceedToResult();
    void StartResultCardEffect();
    void EnableBoxOpenButton();
    void EnableResultButton();
    void OnBoxOpenButtonClicked();
    void OnResultButtonClicked();
    void CardOpenFinished() override;
    void OnAndroidBackButton() override;

    // Listens on the bus for the card animation's end (a hidden screen ignores it).
    void Start() override;
    void Update() override;

    // What the screen holds (for tests and the tour).
    bool IsTen() const { return _isTen; }
    std::int32_t ValuIdx() const { return _valuIdx; }
    const std::set<std::string>& NewUnitIDs() const { return _newUnitIDs; }
    std::int64_t LegendaryTokenCount() const { return _legendaryTokenCount; }
    const std::vector<Engine::SceneObject*>& ResultTransforms() const { return _resultTransforms; }
    std::size_t ShownResultCount() const { return shownCards_; }

private:
    void Bind();
    Engine::SceneObject* Obj(const Engine::ObjectRef& ref) const;
    bool PhaseActive(const Engine::ObjectRef& phase) const;
    void AddCard(Engine::SceneObject& place, const GachaResult& result) const;
    void SetButtonInteractable(const Engine::ObjectRef& ref, bool on) const;
    bool ButtonInteractable(const Engine::ObjectRef& ref) const;
    std::size_t ResultCount() const;

    std::vector<GachaResult> _addValuResults;
    std::int64_t _legendaryTokenCount = 0;
    bool _isTen = false;
    std::vector<Engine::SceneObject*> _resultTransforms;
    std::int32_t _valuIdx = 0;
    bool _isMailSent = false;
    std::set<std::string> _newUnitIDs;

    bool bound_ = false;
    float clock_ = 0;                // unscaled seconds since the screen first ran
    float openButtonAt_ = -1;        // when the open button becomes usable
    float effectAt_ = -1;            // when the result cards start appearing
    std::vector<float> showAt_;      // when each result card appears
    std::vector<bool> showLegend_;   // and with which effect
    std::size_t shownCards_ = 0;
    float resultButtonAt_ = -1;      // when the close button becomes usable
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Relays the card-open animation's end event to the bus.
class NewGachaBoxAnimationEventHandler : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NewGachaBoxAnimationEventHandler>(*this); }
    void Start() override;
    void CardOpenFinished();

private:
    bool bound_ = false;
};

// Relays of the earlier box animation.
class GachaBoxAnimationEventHandler : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GachaBoxAnimationEventHandler>(*this); }
    void Opened();
};

class GachaDeliverAnimationEventHandler : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GachaDeliverAnimationEventHandler>(*this); }
    void DeliverStarted();
    void Delivered();
    void ResultFinished();
};

// Marks a card place of the result layouts.
class NewGachaBoxResultTransform : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NewGachaBoxResultTransform>(*this); }
};

enum class EBoxRoomType : std::int32_t { RICHES_BOX = 0, HEROES_BOX = 1, REGION_BOX = 2, FAITHFUL_BOX = 3 };

class UIBoxRoomProbabilityPopup : public ModalUI {
public:
    static constexpr const char* kTemplate = "Market/ProbabilityPopup";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIBoxRoomProbabilityPopup>(*this); }

    Engine::ObjectRef m_kTitleText, m_kSubInfoText, CloseButton;
    std::vector<Engine::ObjectRef> m_listRarityChanceTexts;

    void Start() override;
    void Initialize(EBoxRoomType eGachaBoxType, std::int32_t eBoxTypeID);
    void OnAndroidBackButton() override { CloseModal(); }
    // The family or region the box favours: no schedule names one, so it is empty.
    std::string GetContentOpenInfo(std::int32_t eBoxTypeID) const;

private:
    bool bound_ = false;
};

// The button beside a box that opens its drop chances (its box kind and type are editor data).
class BoxProbabilityButton : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BoxProbabilityButton>(*this); }
    std::int32_t BoxRoomType = 1;
    std::int32_t MarketBoxType = 0;
    void Start() override;
    UIBoxRoomProbabilityPopup* Open() const;

private:
    bool bound_ = false;
};

class SelectBoxPopup : public ModalUI {
public:
    static constexpr const char* kTemplate = "Market/SelectBoxPopup";
    struct ItemToggle {
        std::string ItemID;
        Engine::ObjectRef Toggle;
    };
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SelectBoxPopup>(*this); }

    std::vector<ItemToggle> ItemToggles;
    std::int32_t SelectedToggleIndex = 0;
    Engine::ObjectRef ReceiveButton, CloseButton;

    void Start() override;
    void Init(const void* /*gdItem*/) {}
    void OnClickReceiveButton();
    void OnAndroidBackButton() override { CloseModal(); }
    // Handlers of the receive press (sender: the popup); adding or removing one while the event
    // runs is safe.
    std::uint64_t AddReceiveHandler(std::function<void(SelectBoxPopup&)> handler);
    void RemoveReceiveHandler(std::uint64_t id);

private:
    bool bound_ = false;
    std::uint64_t nextHandler_ = 1;
    std::vector<std::pair<std::uint64_t, std::function<void(SelectBoxPopup&)>>> handlers_;
};

// Opens the box opening over the hub with the pulled valuables (none when nothing was pulled
// or the template is missing), on the hub of `services`.
NewGachaBoxOpen* OpenGachaOpenUI(Engine::ServiceSet* services, std::vector<GachaResult> addValusByGacha,
                                 std::int32_t marketBoxType, std::int64_t legendaryTokenCount);

}  // namespace UI::Shop
