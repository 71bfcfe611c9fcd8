#pragma once
// The idle reward popup (the modal "MainLobby/AutoHuntingRewardPopup") and the progress map's
// data helper it reads. Opened from the progress map's chest with the chest's step, it brings
// the server's idle stack up to date ("field/updateIdleStack"), lists the stacked rewards with
// the running idle time, and claims them once ("field/takeIdleStack"): the claimed currencies
// and hero experience fly to their counters in numbers set by the chest step (the claim
// configuration "UI/Const/TakeIdleRewardEffect"), the other valuables fly to the inventory, and
// the World's idle stack is emptied.
//
// There is a reward to take while the stacked idle time is greater than IDLE_REW_CLEAR_TIME;
// the take button works once per popup, even when the take is refused.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/base/types/Valu.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/lobby/ProgressMapData.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace Battle {
struct TakeIdleRewardEffectConfig;
}
namespace World {
class WorldFacade;
}

namespace UI {


enum class EIdleBattleElapsedTimeState : std::int32_t { NONE = 0, PLAY = 1, PAUSE = 2 };

// Shows the stacked idle time as "hh:mm:ss" (hours not capped) every frame while it plays, and
// calls back with it.
class UIIdleBattleElapsedTimeInfo : public Engine::Behaviour {
public:
    static constexpr const char* ELAPSED_TIME_TEXT_ID = "ELAPSED_TIME";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIIdleBattleElapsedTimeInfo>(*this); }
    Engine::ObjectRef TimeText;
    // Keeps both and computes the stacked time once; the state stays as it was.
    void Initialize(const MainLobby::ProgressMapDataHelper* helper, std::function<void(double)> funcOnUpdatElapsedTime);
    // Recomputes the stacked time and plays.
    void UpdateStackedTime();
    void StartAddedIdleBattleElapsedTime() { m_eElapsedTimeState = EIdleBattleElapsedTimeState::PLAY; }
    void PauseAddedIdleBattleElapsedTime() { m_eElapsedTimeState = EIdleBattleElapsedTimeState::PAUSE; }
    EIdleBattleElapsedTimeState State() const { return m_eElapsedTimeState; }
    double StackedTime() const { return m_dElapsedTime; }
    void Update() override;
    void OnDestroy();
    static std::string Format(double seconds);

private:
    const MainLobby::ProgressMapDataHelper* helper_ = nullptr;
    std::function<void(double)> callback_;
    EIdleBattleElapsedTimeState m_eElapsedTimeState = EIdleBattleElapsedTimeState::NONE;
    double m_dElapsedTime = 0;
    // The text shown, kept so that it is formatted again only when it changes.
    std::string shownTime_;
    double shownSeconds_ = -1;
};

class UIIdleBattleRewardPopup : public ModalUI {
public:
    static constexpr const char* API_COMMAND_FIELD_UPDATE_IDLE_STACK = "field/updateIdleStack";
    static constexpr const char* API_COMMAND_FIELD_TAKE_IDLE_STACK = "field/takeIdleStack";

    UIIdleBattleRewardPopup() = default;
    UIIdleBattleRewardPopup(const UIIdleBattleRewardPopup& o);
    ~UIIdleBattleRewardPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIIdleBattleRewardPopup>(*this); }

    // Authored.
    Engine::ObjectRef m_kRewardTakeButton, m_kEmptyMessageObject, m_kRewardListContentsObject, m_kStackedRewardInfoValuIconGrid,
        m_kIdleBattleElapsedTimeInfo, m_kCloseButton;

    const MainLobby::ProgressMapDataHelper* m_kMapDataHelper = nullptr;
    std::int32_t m_nIdleStackRewardStep = 0;
    bool m_bHasIdleBattleReward = false;
    bool m_bIsClickGetRewardButton = false;

    void Initialize(const MainLobby::ProgressMapDataHelper* kMapDataHelper, std::int32_t nIdleStackRewardStep);
    void OnClickRewardTakeButton();
    void OnClickCloseButton();
    void OnAndroidBackButton() override { OnClickCloseButton(); }
    void Setup();
    void SetRewardTakeButton(bool hasReward);
    void SetStakedRewardInfo(bool hasReward);
    void SetEmptyRewardMessage(bool hasReward);
    ZR::Types::Valu::ValuList GetCurrenctStackedRewardList() const;
    void OnUpdateChestBox(double) {}

    // The flying images of a claim: gold, crystal and essence when the drops hold them with an
    // amount, hero experience when some was added, each in the step's number.
    static ZR::Types::Valu::ValuList ImageDrops(const ZR::Types::Valu::ValuList& dropValus, std::int32_t heroExpAdded,
                                                const Battle::TakeIdleRewardEffectConfig* config, std::int32_t step);
    // The drops without their gold, crystal and essence with an amount.
    static ZR::Types::Valu::ValuList IconDrops(const ZR::Types::Valu::ValuList& dropValus);

private:
    void BindControls();
    bool bound_ = false;
    // Replies may come after the popup is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI
