#pragma once
// The train station ("VillageStation/VillageStation"): four trains, one gacha each (the free,
// normal, region and pickup trains), chosen with the train buttons at the bottom; the chosen
// train's board fills the two shared pull buttons (one and ten pulls) with its gacha menu. A pull
// runs through the gacha bridge: the start checks, the confirmation popup for a currency price,
// the hero-slot check, "gacha/gachaV4", the arriving train on the platform, then the result screen
// (TrainStationGacha.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/base/types/Valu.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/VillagePorts.h"
#include "game/world/WorldEnums.h"
#include "platform/engine/ObjectRef.h"

namespace GameData::JsonObject {
class GachaMenu;
class GachaRun;
class GachaTrainType;
class IGameData;
}  // namespace GameData::JsonObject
namespace World {
class WorldFacade;
}

namespace UI::Icons {
class Icon;
class IconImage;
}

namespace UI::Village::TrainStation {

using GameEnums::ETrainType;
using AddValuResults = std::vector<ZR::Res::AddValuResult>;

enum class TrainStationAnimatorState : std::int32_t { Opening = 0, ArrivingTrain = 1, TrainStopped = 2, EmptyPlatform = 3 };
enum class ETrainStationGachaButtonType : std::int32_t { NONE = 0, GACHA_ONE_TIME = 1, GACHA_TEN_TIME = 2 };
enum class ETrainGachaOpenState : std::int32_t {
    POSSILBE_GACHA = 0, LACK_OF_CURRUNCY = 1, EXPIRE_TIME = 2, NO_SELECT_UNIT = 3, EMPTY_PICKUP_COUNT = 4, HAS_NO_SCHEDULE = 5, NONE = 6
};
enum class SwipeDirection : std::int32_t { Left = 0, Right = 1 };

// ---- the rules of the train buttons ----
// The train of a train button: its index mod 4.
ETrainType TrainOfButton(std::int32_t index);
// The unlock id a train needs: "station_friend_gatch" (free), "station_pickup_gatch" (pickup), else empty.
std::string TrainUnlockID(ETrainType train);
// The button a swipe moves to from `index` among `count`, wrapping at both ends.
std::int32_t SwipedIndex(std::int32_t index, SwipeDirection direction, std::int32_t count);

// The world's hero count (every unit the account holds).
std::int32_t PlayerUnitCount(World::WorldFacade& world);
// The game data's train type row, the train's first menu (none when it has none).
const GameData::JsonObject::GachaMenu* FirstMenuOf(Engine::ServiceSet* services, ETrainType train);

// ---- the platform ----
// The platform's animator: the four train objects and the states "Opening", "ArrivingTrain",
// "TrainStopped", "EmptyPlatform". A call while a train arrives is ignored unless forced. The
// opening and the arrival end after their clips' lengths on unscaled time.
class TrainStationAnimator final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainStationAnimator>(*this); }
    // Authored.
    Engine::ObjectRef Train_Common, Train_Express, Train_Premier, Train_Support;
    float OpeningClipSeconds = 0.5f;
    float ArrivingClipSeconds = 1.2f;

    Engine::UIEvent<> ArrivingTrainAnimationStartedEvent;
    Engine::UIEvent<> ArrivingTrainAnimationFinishedEvent;

    void Start() override;
    void Update() override;
    void SetState(TrainStationAnimatorState state, ETrainType train, bool isForce);
    TrainStationAnimatorState GetState() const { return _state; }
    ETrainType ShownTrain() const { return shownTrain_; }
    void OnOpeningAnimationFinished();
    void OnArrivingTrainAnimationStartedEvent();
    void OnArrivingTrainAnimationFinishedEvent();

private:
    Engine::SceneObject* TrainObject(ETrainType train) const;
    TrainStationAnimatorState _state = TrainStationAnimatorState::Opening;
    ETrainType shownTrain_ = ETrainType::NONE;
    float clipLeft_ = 0;
    bool started_ = false;
};

class TrainStationGachaBridge;

// A pooled thumbnail a station part shows: a copy holds none, and it goes back to its pool when
// replaced or destroyed.
class HeldIconImage {
public:
    HeldIconImage() = default;
    HeldIconImage(const HeldIconImage&) {}
    HeldIconImage& operator=(const HeldIconImage&) = delete;
    ~HeldIconImage() { Return(); }
    // Gives the held thumbnail back and takes the one of `valu` under `base`; none when either is
    // missing or the packages have no thumbnail for it.
    void Show(World::WorldFacade* world, const ZR::Types::Valu::ValuObj* valu, Engine::SceneObject* base);
    void Return();
    UI::Icons::IconImage* get() const { return image_; }

private:
    UI::Icons::IconImage* image_ = nullptr;
};

// ---- the pull buttons ----
class TrainStationGachaButton final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainStationGachaButton>(*this); }
    ~TrainStationGachaButton() override;
    // Authored.
    Engine::ObjectRef m_kGachaButton, m_kCurrencyAmountText, m_kCurrencyNameText, m_kIconImageBase;

    void Initialize(ETrainStationGachaButtonType type, TrainStationGachaBridge* bridge);
    void UpdateGachaButton(ETrainType train, const GameData::JsonObject::GachaMenu* menu, const GameData::JsonObject::GachaRun* run,
                           std::optional<ZR::GameOpera::JsonObject::ContOpenInst> inst);
    void UpdateButtonAfterRecuitFinish();
    void OnClickGachaButton();

    const ZR::Types::Valu::ValuPtr& Price() const { return m_kCostValuObj; }
    std::int32_t CostNo() const { return m_nCostNo; }
    UI::Icons::IconImage* PriceIcon() const { return icon_.get(); }

private:
    void ShowPrice();
    ETrainStationGachaButtonType m_eButtonType = ETrainStationGachaButtonType::NONE;
    ETrainType m_eCurrentTrainType = ETrainType::NONE;
    std::optional<ZR::GameOpera::JsonObject::ContOpenInst> m_kContOpenInst;
    const GameData::JsonObject::GachaMenu* m_kGachaMenu = nullptr;
    const GameData::JsonObject::GachaRun* m_kGachaRun = nullptr;
    ZR::Types::Valu::ValuPtr m_kCostValuObj;
    std::int32_t m_nCostNo = -1;
    TrainStationGachaBridge* m_kGachaBridge = nullptr;
    HeldIconImage icon_;
    bool bound_ = false;
};

// ---- the bridge: one pull's road ----
class TrainStationGachaBridge {
public:
    static constexpr float OPEN_RECRUIT_POPUP_COOLTIME = 0.5f;
    static constexpr const char* kNoConfirmKey = "ucfg#b#no_gacha_recruit_confirm_popup";
    // The message of a pull whose results the result screen cannot show.
    static constexpr const char* kUnshowableResultTitle = "POPUP_RECRUIT_TITLE";
    static constexpr const char* kUnshowableResultText = "POPUP_RECRUIT_RESULT_UNSHOWABLE";

    // Why a pull's results cannot be shown (none, one without a valuable, of an unknown
    // category, or a unit the game data lacks); empty when they can.
    static std::string UnshowableResult(const AddValuResults& results, const GameData::JsonObject::IGameData* data);

    // `services`: the hub's set of the station that owns the bridge (what its steps read).
    void Initialize(Engine::ServiceSet* services, TrainStationAnimator* animator,
                    std::function<void(const AddValuResults&)> funcOnFinishRecruit);
    // The press cool-down runs on real time, so that it also runs out while a screen covers the
    // station (the result screen's pull-again goes through the same bridge).
    bool IsBusy() const { return CoolTimeLeft() > 0; }

    // What a button hands over at its press.
    void Take(ETrainType train, ETrainStationGachaButtonType button, std::optional<ZR::GameOpera::JsonObject::ContOpenInst> inst,
              const GameData::JsonObject::GachaMenu* menu, const GameData::JsonObject::GachaRun* run, ZR::Types::Valu::ValuPtr price,
              std::int32_t costNo);
    ZR::Types::Valu::ValuPtr UpdateGachaCostInfo();
    ETrainGachaOpenState CheckPossibleStartGacha();
    void TryOpenRecruitPopup(ETrainStationGachaButtonType type, bool bIsPlayTrainAnimation,
                             std::function<void(const AddValuResults&)> funcOnResponseFinishGacha);
    void ExecuteRecruit(bool bIsPlayTrainAnimation);
    void ClearInfos();
    void Destroy();

    ETrainType TrainType() const { return m_eTrainType; }
    ETrainStationGachaButtonType ButtonType() const { return m_eButtonType; }
    const GameData::JsonObject::GachaRun* Run() const { return m_kGachaRun; }
    std::int32_t CostNo() const { return m_nCostNo; }
    float CoolTimeLeft() const;

private:
    void OnGachaReply(bool bIsPlayTrainAnimation, const AddValuResults& results);
    void PlayGachaAnimationScreen(const AddValuResults& results);

    ETrainType m_eTrainType = ETrainType::NONE;
    ETrainStationGachaButtonType m_eButtonType = ETrainStationGachaButtonType::NONE;
    std::optional<ZR::GameOpera::JsonObject::ContOpenInst> m_kContOpenInst;
    const GameData::JsonObject::GachaMenu* m_kGachaMenu = nullptr;
    const GameData::JsonObject::GachaRun* m_kGachaRun = nullptr;
    ZR::Types::Valu::ValuPtr m_kCostValuObj;
    std::int32_t m_nCostNo = -1;
    std::function<void(const AddValuResults&)> m_funcOnFinishRecurit;
    std::function<void(const AddValuResults&)> m_funcOnResponseFinishGacha;
    TrainStationAnimator* m_kTrainStationAnimator = nullptr;
    Engine::ServiceSet* services_ = nullptr;
    double coolUntil_ = 0;  // real seconds since start-up (the frame clock's) at which the cool-down ends
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- the confirmation popup ----
class TrainStationRecruitPopup final : public UI::ModalUI {
public:
    static constexpr const char* kTemplate = "VillageStation/VillageStationrecruitPopup";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainStationRecruitPopup>(*this); }
    // Authored.
    Engine::ObjectRef m_kDescriptionText, m_kCostText, m_kCheckBox, m_kCheckMark, m_kStartButton, m_kCloseButton;

    void Initialize(ETrainStationGachaButtonType type, std::function<void(bool)> funcOnClickRecruitButton, ZR::Types::Valu::ValuPtr price,
                    bool bIsPlayTrainAnimation);
    void OnClickCheckNotShowTodayButton();
    void OnClickStartRecruitButton();
    void OnClickCloseButton();
    void OnAndroidBackButton() override { OnClickCloseButton(); }
    bool IsCheckNotShowToday() const { return m_bIsCheckNotShowToday; }

private:
    std::function<void(bool)> m_funcOnClickRecruitButton;
    bool m_bIsCheckNotShowToday = false;
    bool m_bIsPlayTrainAnimation = false;
};

// ---- the lost-coin panel ----
class TrainStationLostCoinPanel final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<TrainStationLostCoinPanel>(*this);
    }
    Engine::ObjectRef m_kLostCoinValuText, m_kAncientCoinShopButton, m_kLostCointBase;
    void Initialize();
    void UpdateLostCoinInfo(const GameData::JsonObject::GachaMenu* menu);
    void SetLostCoinValuText(const AddValuResults& results);
    void OnClickAncientCoinShopButton();
    // The pooled thumbnail of the menu's extra valuable, or none.
    UI::Icons::IconImage* CoinIcon() const { return coinIcon_.get(); }

private:
    bool bound_ = false;
    HeldIconImage coinIcon_;
};

// ---- the train boards ----
class TrainBase : public Engine::Behaviour {
public:
    // Authored.
    Engine::ObjectRef m_kDescriptionImageTextPanel, m_kTicketCountText;

    virtual void Initialize(ETrainType train, const GameData::JsonObject::GachaTrainType* row, TrainStationGachaButton* one,
                            TrainStationGachaButton* ten);
    virtual const GameData::JsonObject::GachaMenu* GetGachaMenu() const = 0;
    virtual void UpdateTrainInfo();
    virtual void UpdateGachaButtons() = 0;
    virtual void UpdateHasTicketCountInfo();
    void SetDescriptionImageText(const std::string& imageTextType);
    void SetActive(bool active);
    ETrainType Type() const { return m_eTrainType; }

protected:
    // The currency board's two kinds of the train.
    void ShowTrainValus();
    virtual const char* DescriptionImageType() const = 0;
    TrainStationGachaButton* m_kGetOneButton = nullptr;
    TrainStationGachaButton* m_kGetTenButton = nullptr;
    ETrainType m_eTrainType = ETrainType::NONE;
    const GameData::JsonObject::GachaTrainType* m_kGachaTrainTypeData = nullptr;
    Engine::SceneObject* descriptionImage_ = nullptr;
};

// The free and the normal train: the first menu of the train type.
class TrainSimple : public TrainBase {
public:
    void Initialize(ETrainType train, const GameData::JsonObject::GachaTrainType* row, TrainStationGachaButton* one,
                    TrainStationGachaButton* ten) override;
    const GameData::JsonObject::GachaMenu* GetGachaMenu() const override { return m_kGachaMenu; }
    void UpdateTrainInfo() override;
    void UpdateGachaButtons() override;

protected:
    const GameData::JsonObject::GachaMenu* m_kGachaMenu = nullptr;
};
class TrainFree final : public TrainSimple {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainFree>(*this); }

protected:
    const char* DescriptionImageType() const override { return "SupportTrainDescImageText"; }
};
class TrainNormal final : public TrainSimple {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainNormal>(*this); }

protected:
    const char* DescriptionImageType() const override { return "NormalTrainDescImageText"; }
};

// The pickup train: its featured hero, the pulls left in the window.
class TrainPickup final : public TrainBase {
public:
    TrainPickup() = default;
    // A copy shows no icon of its own.
    TrainPickup(const TrainPickup& o)
        : TrainBase(o), m_kEmptyIconSlotObject(o.m_kEmptyIconSlotObject), m_kMainIconBase(o.m_kMainIconBase),
          m_kMainIconText(o.m_kMainIconText), m_kPickupCountText(o.m_kPickupCountText), m_kRemainTimeText(o.m_kRemainTimeText),
          m_kUnitSelectButton(o.m_kUnitSelectButton), m_kMainIconSlot(o.m_kMainIconSlot) {}
    ~TrainPickup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainPickup>(*this); }
    Engine::ObjectRef m_kEmptyIconSlotObject, m_kMainIconBase, m_kMainIconText, m_kPickupCountText, m_kRemainTimeText,
        m_kUnitSelectButton, m_kMainIconSlot;

    void Initialize(ETrainType train, const GameData::JsonObject::GachaTrainType* row, TrainStationGachaButton* one,
                    TrainStationGachaButton* ten) override;
    const GameData::JsonObject::GachaMenu* GetGachaMenu() const override { return m_kGachaMenu; }
    void UpdateTrainInfo() override;
    void UpdateGachaButtons() override;
    void Update() override;
    void OnClickUnitSelectButton();
    std::int32_t CurPickupCount() const { return m_nCurPickupCount; }
    std::int32_t MaxPickupCount() const { return m_nMaxPickupCount; }

protected:
    const char* DescriptionImageType() const override { return "PickupTrainDescImageText"; }

private:
    void SetMainIcon();
    void SetPickupCountText();
    std::optional<ZR::GameOpera::JsonObject::ContOpenInst> m_kNowPickupInst;
    const GameData::JsonObject::GachaMenu* m_kGachaMenu = nullptr;
    bool m_bIsUpdateRemainTime = false;
    std::int32_t m_nMaxPickupCount = -1;
    std::int32_t m_nCurPickupCount = -1;
    UI::Icons::Icon* m_kMainIcon = nullptr;
    bool bound_ = false;
};

// The region train: one region's menu at a time; the region opening rotates on the schedule.
class TrainRegion final : public TrainBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainRegion>(*this); }
    Engine::ObjectRef m_kNowSelectRegionText, m_kRemainTimeText, m_kRegionChangeButton, m_kRegionIconSlot, m_kRegionBackgroundSlot;

    void Initialize(ETrainType train, const GameData::JsonObject::GachaTrainType* row, TrainStationGachaButton* one,
                    TrainStationGachaButton* ten) override;
    const GameData::JsonObject::GachaMenu* GetGachaMenu() const override { return m_kNowOpenRegionGachaMenu; }
    void UpdateTrainInfo() override;
    void UpdateGachaButtons() override;
    void Update() override;
    void UpdateNowOpenRegion();
    void UpdateNowOpenRegionGachaMenu();
    void OnClickRegionChangeButton();
    void OnFinishSelectRegion(const std::string& region);

protected:
    const char* DescriptionImageType() const override { return "RegionTrainDescImageText"; }

private:
    void ShowRegion();
    std::vector<const GameData::JsonObject::GachaMenu*> m_listRegionGachaMenus;
    // The region's icon and background shown now (none when the packages lack them).
    Engine::SceneObject* _regionIcon = nullptr;
    Engine::SceneObject* _regionBackground = nullptr;
    std::optional<ZR::GameOpera::JsonObject::ContOpenInst> m_kNowOpenRegionInst;
    const GameData::JsonObject::GachaMenu* m_kNowOpenRegionGachaMenu = nullptr;
    bool m_bIsUpdateRemainTime = false;
    bool bound_ = false;
};

// The time left of the region opening shown now, kept each frame wherever a layout places it
// (the region train's button in the station's carousel); empty while no region is open.
class RegionTrainRemainTimeBoard final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<RegionTrainRemainTimeBoard>(*this);
    }
    Engine::ObjectRef RemainTimeText;  // authored

    void Update() override;

private:
    // The opening counted down; taken again once it has ended.
    std::optional<ZR::GameOpera::JsonObject::ContOpenInst> openInst_;
};

// ---- the train buttons ----
class TrainButtonListBoard final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainButtonListBoard>(*this); }
    // Authored: the train buttons (a button's train is its index mod 4), the carousel that
    // centres the chosen one (a UI::AutoFocusingGameObjectListPanel), the swipe layer over it (a
    // UI::SwipeEventTrigger), the mark moved under the chosen one, the two swipe arrows.
    std::vector<Engine::ObjectRef> m_listTrainButtons;
    Engine::ObjectRef m_kTrainButtonListPanel, m_kSwipeArea;
    Engine::ObjectRef m_kSelectedMark, m_kSwipeLeftButton, m_kSwipeRightButton;
    std::string swipeSFX_ID = "UI_TOUCH";

    Engine::UIEvent<ETrainType> m_funcTrainChangedEvent;

    void Start() override;
    void OnClickTrainButton(std::int32_t index);
    void OnSwipeEvent(SwipeDirection direction);
    ETrainType SelectedTrain() const { return m_eTrainType; }
    std::int32_t Index() const { return index; }

private:
    bool Unlocked(ETrainType train) const;
    void Choose(std::int32_t i);
    ETrainType m_eTrainType = ETrainType::NORMAL_TRAIN;
    std::int32_t index = static_cast<std::int32_t>(ETrainType::NORMAL_TRAIN);
    bool started_ = false;
};

// ---- the station ----
class TrainStation final : public UI::MenuUI, public UI::IVillageBuildingMenu, public IWorldInvenAnyItemCountListener {
public:
    static constexpr const char* kTemplate = "VillageStation/VillageStation";
    TrainStation() = default;
    TrainStation(const TrainStation& o);
    ~TrainStation() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainStation>(*this); }

    // Authored: the four boards in train order, the shared buttons, the train buttons, the
    // lost-coin panel, the platform, the back button, and the pickup train's icon at the bottom
    // (a game button that chooses the pickup train as its train button does).
    std::vector<Engine::ObjectRef> m_listTrains;
    Engine::ObjectRef m_kGetOneButton, m_kGetTenButton, m_kTrainBoard, m_kLostCoin, m_kTrainStationAnimator,
        m_kBackButton, m_kPickupTrainIcon;

    void Initialize(std::function<void(bool)> funcOnClose) override;
    void OnClickTrainTab(ETrainType type);
    void FinishRecruit(const AddValuResults& listBonusReward);
    void OnClickBackButton();
    void OnAndroidBackButton() override;
    void OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t value) override;

    TrainButtonListBoard* GetTrainBoard() const;
    TrainStationGachaBridge& Bridge() { return m_kGachaBridge; }
    ETrainType CurrentTrain() const { return m_eCurrentTrainType; }
    TrainBase* Train(ETrainType type) const;
    TrainStationGachaButton* Button(bool ten) const;
    TrainStationAnimator* Platform() const;
    TrainStationLostCoinPanel* LostCoin() const;

private:
    TrainStationGachaBridge m_kGachaBridge;
    std::vector<TrainBase*> m_dicTrains;  // by train index; none for a train game data does not name
    ETrainType m_eCurrentTrainType = ETrainType::NONE;
    bool listening_ = false;
    bool initialized_ = false;
};

}  // namespace UI::Village::TrainStation
