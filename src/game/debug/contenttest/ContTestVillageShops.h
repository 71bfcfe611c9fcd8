/*
 * Declares three windows and two kinds of row as engine components whose public ObjectRef fields
 * are bound through the template contracts. A row is given its subject by one Set call; after that
 * the world listener callbacks drop their arguments and call the same argument-free Update
 * methods, so a text is worked out again from current state and not patched from the event. The
 * time-left texts are driven by Update instead. Copies made for Clone keep the bound references
 * and start without the run-time state. PlanMarketRefresh stands apart from the UI: it takes plain
 * values and returns a plan.
 */
#pragma once
// The console's village shops. The market ("ContTest/Village/Market"): every market set of the
// game data; a set's window ("Village/MarketSetPopup") shows its products as the account holds
// them, buys one, and refreshes the list, free once a new schedule period began, else paid,
// each of the regular market's checks refused with a toast. The train station
// ("Village/Station"): every gacha menu by train, with its state as text, pulled once or ten
// times, a closed region menu bought open, a random pickup unit chosen.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/debug/contenttest/ContTestFrame.h"

class WorldEntity;
namespace GameData::JsonObject {
class GachaMenu;
class GachaRun;
}  // namespace GameData::JsonObject
namespace ZR::Types::Valu {
class ValuObj;
}
namespace UI::Icons {
class Icon;
}

namespace Debug::ContTest {

inline constexpr const char* kMarketRefreshLoading = "ContTest/market/refreshSet";
inline constexpr const char* kNoRefreshInstText = "No GDMarketSetRefresh inst for MarketSet ";
inline constexpr const char* kNotRefreshableText = "[ContTest] refresh 가능하지 않음.";
inline constexpr const char* kNoRefreshLeftText = "[ContTest] 횟수가 더 이상 남지 않아 refresh 불가 ";
inline constexpr const char* kCostLackingText = "{0} 구매 비용 ({1}) 부족.";
inline constexpr const char* kRefreshedText = "{0}->{1}, Free={2}, NewPrds={3}";
inline constexpr const char* kProductExpiredText = "상품 만료. 새로고침 필요.";
inline constexpr const char* kNoScheduleText = "일정 없음.";
inline constexpr const char* kScheduleEndedText = "일정 종료. (UI refresh 필요.)";
inline constexpr const char* kNoPickupUnitText = "선택 유닛 없음.";
inline constexpr const char* kCurrencyLackingText = "재화 부족! {0}";
inline constexpr const char* kNoTenRunText = "10연속 가챠가 정의되지 않음.";
inline constexpr const char* kRegionOpenedText = "지역 오픈 ";
inline constexpr const char* kUnitChosenText = "유닛 선택: ";

// How a market set's refresh goes: free while the set's list belongs to another schedule
// instance than the current one.
struct MarketRefreshPlan {
    // A default-made plan is a refusal with an empty text, so code that builds a plan has to set
    // this flag for a refresh to go ahead.
    bool possible = false;  // false: `refusal` is the toast
    std::string refusal;
    bool free = false;
};
// The paid refresh's checks in order; `hasCost` tells whether the account holds the cost of
// refresh `done + 1`.
MarketRefreshPlan PlanMarketRefresh(const std::string& msID, const std::string& listOpenID,
                                    const std::string& currentOpenID, bool paidRefreshable, std::int32_t done,
                                    std::int32_t max, bool hasCost, const std::string& costText);

class ContTestVillageMarket final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Village/Market";
    // Carries the leading "ContTest/", while the registration of the same template passes
    // "Village/MarketSetButton" without it. Renaming the template means changing both.
    static constexpr const char* kButtonTemplate = "ContTest/Village/MarketSetButton";
    ContTestVillageMarket() = default;
    ContTestVillageMarket(const ContTestVillageMarket& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestVillageMarket>(*this); }

    // Public because the registration takes a pointer to this member. Its name is also given there
    // as a string, which the compiler does not check on a rename.
    Engine::ObjectRef MarketSetRows;
    void Start() override;
    void OnMarketSetButtonPressed(const ContTestButtonParams& prms);
};

class ContTestVillageMarketPrd;

class ContTestVillageMarketSetPopup final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Village/MarketSetPopup";
    static constexpr const char* kRowTemplate = "ContTest/Village/MarketPrd";
    ContTestVillageMarketSetPopup() = default;
    // Written by hand so that _msID, _mpRows and alive_ are left out. The copy starts with no
    // market set and no pointers to the source's rows, and its default initializer makes it an
    // alive_ token of its own. A defaulted copy would share the token, which would then outlive
    // whichever popup is destroyed first.
    ContTestVillageMarketSetPopup(const ContTestVillageMarketSetPopup& o)
        : ContTestWindowBase(o),
          MarketSetName(o.MarketSetName),
          TimeLeftText(o.TimeLeftText),
          RefreshCostText(o.RefreshCostText),
          RefreshButton(o.RefreshButton),
          MarketPrdRows(o.MarketPrdRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestVillageMarketSetPopup>(*this);
    }

    Engine::ObjectRef MarketSetName, TimeLeftText, RefreshCostText, RefreshButton, MarketPrdRows;

    void Start() override;
    // The time left changes without any event, so it is refreshed from the frame update and not
    // from a listener.
    void Update() override { RefreshTimeLeft(); }
    void SetMarketSet(const std::string& msID);
    void RefreshTimeLeft();
    void UpdatePrdList();
    void ClearPrdList();
    void OnMarketRefreshButtonPressed();
    // The rows by product guid.
    const std::map<std::string, Engine::SceneObject*>& rows() const { return _mpRows; }

private:
    // Empty in a new or copied popup.
    std::string _msID;
    // The map does not own the scene objects. An entry must go when its row is destroyed, or the
    // pointer dangles.
    std::map<std::string, Engine::SceneObject*> _mpRows;
    // A weak_ptr taken from this token expires with the popup, so a callback that runs later can
    // tell whether the popup still exists before it touches it.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

class ContTestVillageMarketPrd final : public Engine::Behaviour, public IWorldMarketPrdInstListener {
public:
    ContTestVillageMarketPrd() = default;
    // Leaves out the guid, the icon pointer and its handle, so a copied row has no product and
    // never points at the source's icon. The listener base is not named either and is therefore
    // default-constructed, not copied.
    ContTestVillageMarketPrd(const ContTestVillageMarketPrd& o)
        : Behaviour(o),
          IconBase(o.IconBase),
          ValuText(o.ValuText),
          CountText(o.CountText),
          PriceText(o.PriceText),
          BuyButton(o.BuyButton) {}
    ~ContTestVillageMarketPrd() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestVillageMarketPrd>(*this);
    }

    Engine::ObjectRef IconBase, ValuText, CountText, PriceText, BuyButton;

    void Start() override;
    // Once per row: a second call fails with ZRException.
    void SetMarketPrd(const std::string& mpGuid);
    WorldEntity* GetMarketPrdEntity();
    void SetValuIcon(const ZR::Types::Valu::ValuObj& valuObj);
    void UpdateCount();
    void OnMarketPrdBuyButtonPressed();
    void OnWorldMarketPrdInst(WorldEntity*, const std::shared_ptr<ContextRecord::MarketMarketPrd>&,
                              std::int32_t) override {
        // The record and the number in the event are ignored: UpdateCount takes no arguments and
        // has to find the current values itself, so it can equally be called outside an event.
        UpdateCount();
    }
    const std::string& guid() const { return _mpGuid; }

private:
    // Empty in a new or copied row.
    std::string _mpGuid;
    // Not owned, and not reset to null when the icon is destroyed. Test iconAlive_ before using
    // it.
    UI::Icons::Icon* _valuIcon = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
};

class ContTestVillageStation final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Village/Station";
    static constexpr const char* kRowTemplate = "ContTest/Village/StationGachaMenu";
    ContTestVillageStation() = default;
    ContTestVillageStation(const ContTestVillageStation& o) = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestVillageStation>(*this);
    }

    Engine::ObjectRef GachaMenuRows;
    void Start() override;
};

// One row type serves normal, region and pickup menus. Its five listener interfaces fall into two
// groups: vault and item changes redo the costs, while region openings, pickup choices and play
// counts redo the open status.
class ContTestVillageStationGachaMenu final : public Engine::Behaviour,
                                              public IWorldAnyVaultValueListener,
                                              public IWorldInvenAnyItemCountListener,
                                              public IWorldGachaAnyRegionOpenListener,
                                              public IWorldGachaAnyPickupListener,
                                              public IWorldContOpenAnyPlayCountListener {
public:
    using Inst = std::optional<ZR::GameOpera::ContOpenInst>;
    ContTestVillageStationGachaMenu() = default;
    // Leaves out the menu, both schedule instances and the listener entity. If the entity pointer
    // were copied, two rows would refer to the same listener registration.
    ContTestVillageStationGachaMenu(const ContTestVillageStationGachaMenu& o)
        : Behaviour(o),
          GachaMenuID(o.GachaMenuID),
          OpenStatus(o.OpenStatus),
          TimeLeft(o.TimeLeft),
          OneRunCost(o.OneRunCost),
          TenRunCost(o.TenRunCost),
          OneRunButton(o.OneRunButton),
          TenRunButton(o.TenRunButton),
          PickupButton(o.PickupButton) {}
    ~ContTestVillageStationGachaMenu() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestVillageStationGachaMenu>(*this);
    }

    Engine::ObjectRef GachaMenuID, OpenStatus, TimeLeft, OneRunCost, TenRunCost;
    Engine::ObjectRef OneRunButton, TenRunButton, PickupButton;

    void Start() override;
    void Update() override { UpdateTimeLeft(); }
    void SetGachaMenu_NORMAL(const GameData::JsonObject::GachaMenu& dMenu);
    // The instance is optional, so a region menu can arrive without one and the value must be
    // tested before it is read. The normal variant takes no instance at all.
    void SetGachaMenu_REGION(const GameData::JsonObject::GachaMenu& dMenu, Inst coInst);
    void SetGachaMenu_PICKUP(const GameData::JsonObject::GachaMenu& dMenu, Inst coInst);
    // Once per row: a second call fails with ZRException.
    void SetGachaMenu(const GameData::JsonObject::GachaMenu& dMenu);
    void SetStaticInfos();
    void UpdateOpenStatus();
    void UpdateCosts();
    void UpdateTimeLeft();
    void CallGachaAPI(const GameData::JsonObject::GachaRun& dGachaRun);
    void CallOpenRegionAPI();
    void CallPickupUnitAPI(const std::string& unitID);
    void OnOneRunButtonPressed();
    void OnTenRunButtonPressed();
    void OnPickupButtonPressed();
    bool IsMyRegionDefaultOpen() const;
    // Null until the row has been given a menu.
    const GameData::JsonObject::GachaMenu* menu() const { return _gachaMenu; }

    // A vault change can alter what the account can pay but not whether the menu is open, so only
    // the costs are redone.
    void OnWorldAnyVaultValue(WorldEntity*, const std::shared_ptr<ZR::Res::VaultCrn>&) override { UpdateCosts(); }
    void OnWorldInvenAnyItemCount(WorldEntity*, std::int32_t) override { UpdateCosts(); }
    void OnWorldGachaAnyRegionOpen(WorldEntity*, const std::string&, const std::vector<std::string>&,
                                   const std::string&) override {
        UpdateOpenStatus();
    }
    void OnWorldGachaAnyPickup(WorldEntity*, const std::string&) override { UpdateOpenStatus(); }
    void OnWorldContOpenAnyPlayCount(WorldEntity*, std::int32_t) override { UpdateOpenStatus(); }

private:
    // Points at game data that the row does not own; the data must outlive the row.
    const GameData::JsonObject::GachaMenu* _gachaMenu = nullptr;
    // Kept apart by kind of menu; both are empty in a new or copied row.
    Inst _coInstRegionOpen, _coInstPickupLimit;
    // Starts null, also in a copy, and is a plain pointer that does not keep the entity alive.
    WorldEntity* _worldAnyEventListenerE = nullptr;
};

// Registers the shop windows' component types and template contracts.
void RegisterContTestVillageShopTemplateTypes();

}  // namespace Debug::ContTest
