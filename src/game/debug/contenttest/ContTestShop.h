#pragma once
// The console's shop windows, straight from the game data: the shop pages ("ContTest/Shop/Shop",
// with a refresh of every page), a page with its current opening, the time it has left and its
// displays ("Shop/ShopPage", with a refresh of the page), a display with the account's opening
// id, purchase count and step of it and its products ("Shop/ShopDisplay"), whose rows buy the
// products priced in game currency when the purchase count and the step allow it; the
// world-exploration groups and their areas, whose rewards are claimed once the area is behind
// the player ("Shop/SpeWorld", "Shop/SpeWorldGroup"); and the daily subscriptions, one row each,
// whose day's reward is claimed from day 1 to the last paying day ("Shop/Subscr").
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "contexts/WorldComponents.h"
#include "game/backend/liveops/GameOpera.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "game/debug/contenttest/ContTestRowKit.h"

namespace GameData::JsonObject {
class ShopPage;
class ShopDisplay;
class ShopPrd;
class ShopSubscr;
}  // namespace GameData::JsonObject

namespace Debug::ContTest {

inline constexpr const char* kShopRefreshAllText = "[TEST] {0} displays refresh 완료.";
inline constexpr const char* kShopScheduleEndedServerText = "[TEST] 일정 종료 (서버 체크됨)";
inline constexpr const char* kShopScheduleEndedClientText = "[TEST] 일정 종료 (클라 체크됨)";
inline constexpr const char* kShopLimitText = "[TEST] 구매 가능 횟수 초과.";
inline constexpr const char* kShopNotStepText = "[TEST] 현재 Step 아님.";
inline constexpr const char* kShopMailSentText = "[TEST] Mail Sent.";
inline constexpr const char* kShopContOpenInvalid = "SHOPPRD_CONTOPEN_INVALID";
inline constexpr const char* kSpeWorldTakenText = "[ContTest] 이미 지역 {0}의 보상 수령 완료";
inline constexpr const char* kSpeWorldLockedText = "[ContTest] 지역 그룹 {0}의 패키지를 구매하지 않음.";
inline constexpr const char* kSpeWorldClaimedText = "[ContTest] {0}지역 보상 수령 완료.";
inline constexpr const char* kSpeWorldNotClearedText = "[ContTest] {0}지역 아직 킄리어 못 함.";
inline constexpr const char* kSubscrNotActiveText = "[TEST] 현재 활성화 중이지 않음.";
inline constexpr const char* kSubscrOutOfDaysText = "[TEST] 수령 날짜 범위 벗어남.";
inline constexpr const char* kSubscrClaimedText = "[TEST] 이미 수령함.";
inline constexpr const char* kSubscrServerNotActiveText =
    "[TEST] SUBSCR_NOT_ACTIVE = 서버 기준으로 시간이 지나서 비활성이 됨.";
inline constexpr const char* kSubscrServerDayText = "[TEST] OUT_OF_CLAIM_DAY = 서버 기준으로 날짜가 바뀜.";
inline constexpr const char* kSubscrLoading = "shop/claimSubscr";

// A display's purchase count allows another purchase: unlimited (0), or the loop count below it.
bool ShopDisplayCountAllows(std::int32_t buyCount, std::int32_t loopCount);

class ContTestShop final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Shop/Shop";
    static constexpr const char* kButtonTemplate = "ContTest/Shop/PageButton";
    ContTestShop() = default;
    ContTestShop(const ContTestShop& o) : ContTestWindowBase(o), ShopPages(o.ShopPages) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestShop>(*this); }

    Engine::ObjectRef ShopPages;

    void Start() override;
    void OnShopPageButtonPressed(const ContTestButtonParams& prms);
    void OnShopRefreshAllButtonPressed();
};

class ContTestShopPage final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Shop/ShopPage";
    static constexpr const char* kButtonTemplate = "ContTest/Shop/DisplayButton";
    ContTestShopPage() = default;
    ContTestShopPage(const ContTestShopPage& o)
        : ContTestWindowBase(o),
          TitleText(o.TitleText),
          TimeLeftText(o.TimeLeftText),
          OpenIDText(o.OpenIDText),
          ShopDisplays(o.ShopDisplays) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestShopPage>(*this); }

    Engine::ObjectRef TitleText, TimeLeftText, OpenIDText, ShopDisplays;

    void Start() override;
    void Update() override;
    void SetPage(const std::string& pageID);
    void OnShopDisplayButtonPressed(const ContTestButtonParams& prms);
    void OnShopPageRefreshButtonPressed();
    const GameData::JsonObject::ShopPage* Page() const { return _dPage; }

private:
    const GameData::JsonObject::ShopPage* _dPage = nullptr;
    std::optional<ZR::GameOpera::JsonObject::ContOpenInst> _coInst;
};

class ContTestShopDisplay final : public ContTestWindowBase, public IWorldShopAnyDisplayListener {
public:
    static constexpr const char* kPath = "Shop/ShopDisplay";
    static constexpr const char* kRowTemplate = "ContTest/Shop/ShopPrd";
    ContTestShopDisplay() = default;
    ContTestShopDisplay(const ContTestShopDisplay& o)
        : ContTestWindowBase(o),
          TitleText(o.TitleText),
          OpenIDText(o.OpenIDText),
          CountInfoText(o.CountInfoText),
          StepInfoText(o.StepInfoText),
          ShopPrds(o.ShopPrds) {}
    ~ContTestShopDisplay() override { listening_.Off(this); }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestShopDisplay>(*this); }

    Engine::ObjectRef TitleText, OpenIDText, CountInfoText, StepInfoText, ShopPrds;

    // Each time it is shown it follows every change of a display record and shows the
    // display's state; hidden, it stops following.
    void OnEnable() override;
    void OnDisable() override { listening_.Off(this); }
    void SetDisplay(const std::string& displayID);
    void UpdateStatTexts();
    void OnWorldShopAnyDisplay(WorldEntity*, const std::shared_ptr<ContextRecord::ShopDisplay>&) override {
        UpdateStatTexts();
    }

private:
    const GameData::JsonObject::ShopDisplay* _dDisplay = nullptr;
    Kit::UIListening<IWorldShopAnyDisplayListener, &WorldEntity::AddWorldShopAnyDisplayListener,
                     &WorldEntity::RemoveWorldShopAnyDisplayListener, &WorldEntity::hasWorldShopAnyDisplayListener>
        listening_;
};

class ContTestShopPrd final : public Engine::Behaviour, public IWorldShopAnyDisplayListener {
public:
    ContTestShopPrd() = default;
    ContTestShopPrd(const ContTestShopPrd& o)
        : Behaviour(o),
          IDText(o.IDText),
          NameText(o.NameText),
          TagText(o.TagText),
          PriceText(o.PriceText),
          BuyButton(o.BuyButton) {}
    ~ContTestShopPrd() override { listening_.Off(this); }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestShopPrd>(*this); }

    Engine::ObjectRef IDText, NameText, TagText, PriceText, BuyButton;

    // Wires its buy button once, at its start.
    void Start() override;
    // Each time it is shown it follows every change of a display record and sets its buy
    // button; hidden, it stops following.
    void OnEnable() override;
    void OnDisable() override { listening_.Off(this); }
    // A row is set up once; a second product fails with ZRException.
    void SetShopPrd(const std::string& shopPrdID);
    void UpdateButtonState();
    void OnShopPrdBuyButtonPressed();
    void CallBuyShopPrd();
    void OnWorldShopAnyDisplay(WorldEntity*, const std::shared_ptr<ContextRecord::ShopDisplay>&) override {
        UpdateButtonState();
    }
    const GameData::JsonObject::ShopPrd* Prd() const { return _dShopPrd; }

private:
    bool CountAllows() const;
    bool StepIsCurrent() const;
    const GameData::JsonObject::ShopPrd* _dShopPrd = nullptr;
    bool wired_ = false;
    Kit::UIListening<IWorldShopAnyDisplayListener, &WorldEntity::AddWorldShopAnyDisplayListener,
                     &WorldEntity::RemoveWorldShopAnyDisplayListener, &WorldEntity::hasWorldShopAnyDisplayListener>
        listening_;
};

class ContTestShopSpeWorld final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Shop/SpeWorld";
    static constexpr const char* kButtonTemplate = "ContTest/Shop/SpeWorldButton";
    ContTestShopSpeWorld() = default;
    ContTestShopSpeWorld(const ContTestShopSpeWorld& o) : ContTestWindowBase(o), GroupButtonRows(o.GroupButtonRows) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestShopSpeWorld>(*this); }

    Engine::ObjectRef GroupButtonRows;

    void Start() override;
    void OnGroupButtonPressed(const ContTestButtonParams& prms);
};

class ContTestShopSpeWorldGroup final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Shop/SpeWorldGroup";
    ContTestShopSpeWorldGroup() = default;
    ContTestShopSpeWorldGroup(const ContTestShopSpeWorldGroup& o)
        : ContTestWindowBase(o), AreaButtonRows(o.AreaButtonRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestShopSpeWorldGroup>(*this);
    }

    Engine::ObjectRef AreaButtonRows;

    void SetGroupIndex(std::int32_t groupIndex);
    void OnAreaButtonPressed(const ContTestButtonParams& prms);
};

class ContTestShopSubscr final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Shop/Subscr";
    static constexpr const char* kRowTemplate = "ContTest/Shop/SubscrInst";
    ContTestShopSubscr() = default;
    ContTestShopSubscr(const ContTestShopSubscr& o) : ContTestWindowBase(o), InstRows(o.InstRows) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestShopSubscr>(*this); }

    Engine::ObjectRef InstRows;

    void Start() override;
};

class ContTestShopSubscrInst final : public Engine::Behaviour, public IWorldShopAnySubscrListener {
public:
    ContTestShopSubscrInst() = default;
    ContTestShopSubscrInst(const ContTestShopSubscrInst& o)
        : Behaviour(o),
          SubscrIDText(o.SubscrIDText),
          ActiveDayTimeText(o.ActiveDayTimeText),
          DayInfoText(o.DayInfoText),
          CurrDayText(o.CurrDayText),
          ClaimButton(o.ClaimButton) {}
    ~ContTestShopSubscrInst() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestShopSubscrInst>(*this);
    }

    Engine::ObjectRef SubscrIDText, ActiveDayTimeText, DayInfoText, CurrDayText, ClaimButton;

    void Start() override;
    void SetupSubscr(const GameData::JsonObject::ShopSubscr& dShopSubscr);
    void UpdateSubscrInfo();
    void OnClaimButtonPressed();
    void OnWorldShopAnySubscr(WorldEntity*, const std::shared_ptr<ContextRecord::ShopSubscr>&) override {
        UpdateSubscrInfo();
    }

private:
    const GameData::JsonObject::ShopSubscr* _dShopSubscr = nullptr;
    WorldEntity* _instListenerE = nullptr;
    bool wired_ = false;
};

}  // namespace Debug::ContTest
