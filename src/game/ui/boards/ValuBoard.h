#pragma once
// The strip at the top of the main screen ("ValuBoard"): the account board (portrait, nickname,
// level, experience bar that fills level by level, account power, level-up effect) and a row of
// currency boards, each an icon and the owned amount of one kind of valuable. Screens choose the
// kinds the row shows through ShowValu on the event bus; diamonds always end the row.
//
// What opens from the strip (the valuable's information popup, the option menu, the jewel shop,
// the unlock-required toast) goes through ValuBoardPorts, which the hub binds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/base/types/Valu.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/icons/Icon.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/UIControls.h"
#include "platform/engine/Services.h"

namespace ZR {
struct FuncResBase;
}

namespace UI {

class GaugeBar;

// The currency type of a board kind; none for the item kinds (5 to 16) and NONE.
CrnType ToCurrencyType(UI::EValuBoardCurrencyType type);
// The member name of a kind ("GOLD", "herocoin", ...).
std::string ValuBoardTypeName(UI::EValuBoardCurrencyType type);

// The information popup's request: the valuable with the owned amount and its texts.
struct ValuInfoRequest {
    ZR::Types::Valu::ValuPtr valu;
    std::string nameText;
    std::string descTextID;
    std::string categoryTextID;
    bool informationOnly = false;
};

struct ValuBoardPorts {
    // Pushes "Inven/InventoryUnavailablePopup" and initialises it with the request.
    std::function<void(const ValuInfoRequest&)> openValuInfo;
    // Pushes the modal "OptionMenu/OptionMenu".
    std::function<void()> openOptionMenu;
    // The hub's unlock-required toast of a content.
    std::function<void(const std::string& unlockID)> showUnlockRequiredToast;
    // Takes the visible shop menu or pushes "MainTabs/MarketTab_02", on its Ordinary / Jewel tabs.
    std::function<void()> openJewelShop;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const ValuBoardPorts& Of(const Where& where) {
        return Engine::ServiceOf<ValuBoardPorts>(where);
    }
};

class ConsumableAmountTextListener : public Engine::Behaviour {
public:
    ConsumableAmountTextListener();
    ConsumableAmountTextListener(const ConsumableAmountTextListener& o);
    ~ConsumableAmountTextListener() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ConsumableAmountTextListener>(*this); }

    Engine::ObjectRef m_kAmount;
    UI::EValuBoardCurrencyType m_eCurrencyType;

    // Registers for vault values and item counts.
    void Initialize();
    void UpdateConsumableTextInfo(UI::EValuBoardCurrencyType eType);
    void SetAmountText(std::int64_t lAmount);
    // A vault value or an item count changed: the amount is read again.
    void Refresh();

private:
    struct Listener;
    void Unregister();
    std::unique_ptr<Listener> listener_;
    bool registered_ = false;
};

class BoardCommonValu : public Engine::Behaviour {
public:
    BoardCommonValu();
    BoardCommonValu(const BoardCommonValu& o);
    ~BoardCommonValu() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BoardCommonValu>(*this); }

    bool m_bIsIconStaticBoard = false;
    Engine::ObjectRef m_kIconImageBase;
    Engine::ObjectRef m_kAmountTextListener;
    Engine::ObjectRef m_kInfoButton;  // the board's button (optional)

    void Initialize();
    void UpdateBoardInfo(UI::EValuBoardCurrencyType eType);
    void SetIconImage(UI::EValuBoardCurrencyType eType);
    void OnClickCurrencyInfoButton();

    Engine::RectTransform* RectTransform() const { return gameObject()->GetComponent<Engine::RectTransform>(); }
    UI::EValuBoardCurrencyType Type() const { return _type; }
    Icons::IconImage* IconImage() const;
    ConsumableAmountTextListener* AmountListener() const;

private:
    void ReturnIcon();
    Icons::IconImage* m_kIconImage = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
    UI::EValuBoardCurrencyType _type;
};

class BoardAnyValutInfo : public Engine::Behaviour {
public:
    BoardAnyValutInfo() = default;
    BoardAnyValutInfo(const BoardAnyValutInfo& o)
        : Engine::Behaviour(o), m_kGoldBoard(o.m_kGoldBoard), m_kCrystalBoard(o.m_kCrystalBoard), m_kDiamondBoard(o.m_kDiamondBoard),
          m_listCommonValuBoards(o.m_listCommonValuBoards) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BoardAnyValutInfo>(*this); }

    Engine::ObjectRef m_kGoldBoard;
    Engine::ObjectRef m_kCrystalBoard;
    Engine::ObjectRef m_kDiamondBoard;
    std::vector<Engine::ObjectRef> m_listCommonValuBoards;

    void ExecuteStart();
    void ShowCommonValuBoard(const std::vector<UI::EValuBoardCurrencyType>& listValueTypes);
    // The string-list form shows nothing.
    void ShowCommonValuBoard(const std::vector<std::string>&) {}
    void SetInactiveAllBoards();
    const std::vector<UI::EValuBoardCurrencyType>& GetShowingValuTypes() const { return m_listNowShowingValuTypes; }
    bool IsActiveGoldBoard() const;
    bool IsActiveCrystalBoard() const;
    // The shown boards in sibling order.
    std::vector<BoardCommonValu*> ShownBoards() const;

private:
    BoardCommonValu* BoardAt(const Engine::ObjectRef& ref) const;
    std::vector<UI::EValuBoardCurrencyType> m_listNowShowingValuTypes;
};

class BoardAccountInfo : public Engine::Behaviour, public IAccountLevelUpEventHandler {
public:
    static constexpr float ACCOUNT_XP_TWEEN_TIME = 1.0f;

    BoardAccountInfo();
    BoardAccountInfo(const BoardAccountInfo& o);
    ~BoardAccountInfo() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BoardAccountInfo>(*this); }

    Engine::ObjectRef NickNameText;
    Engine::ObjectRef AccountPowerText;
    Engine::ObjectRef LevelText;
    Engine::ObjectRef AccountXpBar;
    Engine::ObjectRef accountLevelUpEffect;
    Engine::ObjectRef accountLevelUpRewardButton;
    Engine::ObjectRef AccountIconSlot;

    void ExecuteOnEnable();
    void ExecuteOnDisable();
    void ExecuteStart();
    void SetAccountXp(float value, float maxValue);
    void UpdateAccountXpBar();
    void UpdateNickNameText();
    void UpdateAccountPowerText(std::int64_t accountPower);
    void UpdateAccountIcon();
    void ClearAccountIcon();
    void AppendAccountXpTweener(std::int32_t newLv, std::int32_t newXp);
    void OnAccountLevelUpEvent(std::int32_t newLv, std::int32_t newXp) override;
    void OnClickTakeLevelUpRewardButton();
    // Joins the event bus for account level-ups.
    void Start() override;
    void SetTouchPanelByLevelUpRewardButton(bool bIsActive);
    void SetDisabledTouch(bool value) { _disabledTouch = value; }

    // World events.
    void OnServerResp(const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp);
    void OnUILevel(std::int32_t value);
    void OnAccountPower(std::int64_t value);
    void OnNickName();
    void OnPortrait();
    void OnExp();

    std::int32_t ShownLevel() const { return _accountLevel; }
    float ShownXp() const { return _accountXp; }
    float ShownMaxXp() const { return _maxAccountXp; }
    bool DisabledTouch() const { return _disabledTouch; }
    bool IsFilling() const { return sequence_ && sequence_->IsActive(); }
    Icons::Icon* AccountIcon() const;

private:
    struct Listener;
    void WriteLevelText();
    float MaxXpOf(std::int32_t level) const;
    Engine::SceneObject* Resolve(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    std::unique_ptr<Listener> listener_;
    Icons::Icon* _accountIcon = nullptr;
    std::weak_ptr<Engine::SceneObject> accountIconAlive_;
    std::shared_ptr<Engine::TweenerSequence> sequence_;
    std::int32_t _lastAccountLevelForEffect = 0;
    std::int32_t _accountLevel = 0;
    float _accountXp = 0;
    float _maxAccountXp = 0;
    bool _disabledTouch = false;
    bool enabledRegs_ = false;
    bool startRegs_ = false;
    bool joinedBus_ = false;
};

class ValuBoardManager : public Engine::Behaviour,
                         public IValuBoardEventHandler,
                         public UI::ITakeIdleRewardUIEffectHandler,
                         public IValuBoard {
public:
    ValuBoardManager() = default;
    ValuBoardManager(const ValuBoardManager& o);
    ~ValuBoardManager() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ValuBoardManager>(*this); }

    Engine::ObjectRef m_kBoardAccountInfo;
    Engine::ObjectRef m_kBaordAnyValutInfo;
    Engine::ObjectRef AccountIconSlot;
    Engine::ObjectRef GoldIconSlot;
    Engine::ObjectRef DiamondIconSlot;
    Engine::ObjectRef GoldEarningEffectAnimator;
    Engine::ObjectRef AccountXpEarningEffectAnimator;
    Engine::ObjectRef crystalEarningEffect;
    Engine::ObjectRef goldEarningText;
    Engine::ObjectRef crystalEarningText;
    Engine::ObjectRef JewelShopTouchPanel;
    Engine::ObjectRef JewelShopButton;
    std::vector<Engine::ObjectRef> CurrencyInfoTouchPanels;

    // While enabled it is on the event bus and its account board follows the account.
    void OnEnable() override;
    void OnDisable() override;
    // Binds the jewel shop button, then runs the currency row's start (gold and diamonds) and
    // the account board's. (Placed objects only: templates never start.)
    void Start() override;

    void ShowValu(const std::vector<UI::EValuBoardCurrencyType>& listValuTypes) override;
    void OnShowValuEvent(const std::vector<std::string>& listValuTypes);
    std::vector<UI::EValuBoardCurrencyType> GetShowingValuTypes() const override;
    Engine::SceneObject* AccountIconSlotObject() const override;
    Engine::SceneObject* GoldIconSlotObject() const override;
    Engine::SceneObject* DiamondIconSlotObject() const override;
    void DisableTouch() override;
    void EnableTouch() override;
    void DisableTouchInModal() override;
    void EnableTouchInModal() override;
    void SetMailboxBadgeUpdateDisabled(bool) override {}
    void TriggerIdleRewardEarnEffect(UI::TargetLoc target) override;
    void OnClickJewelShopButton();

    BoardAccountInfo* AccountBoard() const;
    BoardAnyValutInfo* CurrencyRow() const;

private:
    void ApplyHideRules();
    void SetTouch(bool on);
    bool registered_ = false;
};

// Switches a strip between its two looks.
class ValuBarSelector : public Engine::Behaviour {
public:
    enum class BarType : std::int32_t { Main = 0, Mat = 1 };
    ValuBarSelector() = default;
    ValuBarSelector(const ValuBarSelector& o)
        : Engine::Behaviour(o), barType(o.barType), _boardMain(o._boardMain), _boardMat(o._boardMat), valuBoard(o.valuBoard) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ValuBarSelector>(*this); }

    BarType barType = BarType::Main;
    Engine::ObjectRef _boardMain;
    Engine::ObjectRef _boardMat;
    Engine::ObjectRef valuBoard;
    bool _initialized = false;

    void UpdateBoard();
};

}  // namespace UI
