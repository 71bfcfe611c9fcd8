#pragma once
// The shop's world-exploration track: a sub tab (M3SubTab) that shows one group of field areas
// at a time, each group sold as one product of its page (product i for group i); an area slot
// (ExploreArea) per area with its progress, diamond reward and state; claims go to the server
// as "shop/claimSpeWorld" once the main field has moved past the area in a group bought; the
// purchase popup (WorldExplorePopup) shows the diamonds paid at once and later.
//
// A group's areas are the area rows whose `groupIndex` is the group's `index`.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "game/ui/shop/Shop.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace GameData::JsonObject {
class ShopPrd;
class ShopSpeWorldArea;
class ShopSpeWorldGroup;
}  // namespace GameData::JsonObject
namespace UI::Icons {
class Icon;
}

namespace UI::Shop {

class M3SubTab;

// "{cleared}/{zones}" of an area whose last zone is `lastZone` (0: the area has no zones) at
// position `lastOrder`, the main field being at `currentZone` (position `currentOrder` of area
// `currentArea`).
std::string ExploreAreaProgress(std::int32_t area, std::int32_t lastZone, std::int32_t lastOrder, std::int32_t currentZone,
                                std::int32_t currentArea, std::int32_t currentOrder);

class ExploreArea : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ExploreArea>(*this); }
    Engine::ObjectRef ClaimButton;

    void Start() override;
    void Initialized(const GameData::JsonObject::ShopSpeWorldArea* area, M3SubTab* subtab);
    std::string GetAreaProgress() const;
    std::string GetAreaTitle(std::int32_t area) const;
    bool CheckClearArea() const;
    void SettingAnimation();
    void AfterReward();
    void OnClickGetAreaRewardButton();
    const GameData::JsonObject::ShopSpeWorldArea* Area() const { return _gdShopSpeWorldArea; }

private:
    void ShowTitleAndFlag();
    const GameData::JsonObject::ShopSpeWorldArea* _gdShopSpeWorldArea = nullptr;
    M3SubTab* subtab_ = nullptr;
    bool bound_ = false;
};

class M3SubTab : public SubTab {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M3SubTab>(*this); }
    M3SubTab() = default;
    M3SubTab(const M3SubTab& o);
    ~M3SubTab() override = default;

    Engine::ObjectRef ZoneSlotParent, Animator, SubTitle, RewardReceiveAnim, RewardCountText, PurchaseButton, CompletedText, NextText;
    std::vector<Engine::ObjectRef> ExploreAreas, PurchaseButtons, NextButton;

    void OnShown() override;
    void UpdateContent() override;
    void OnClickDisplayRefresh() override {}
    void UpdatePage();
    bool GetShopProductSoldout(std::int32_t index) const;
    bool GetAllWorldAreaTaken() const;
    std::int32_t GetNextIndex(std::int32_t index) const { return index + 1 > _maxExplodeIndex ? 0 : index + 1; }
    bool GetNextBool(std::int32_t index) const { return index + 1 > _maxExplodeIndex; }
    void OnChangedButtonState();
    void OnClickNextIndexButton();
    void OnClickPurchaseButton();
    void GetAreaReward(std::int32_t area, ExploreArea& explore, Engine::Vector3 startPos);
    void SetRewardReceiveAnim();
    void OnFinish();
    // The shown group's product was bought.
    void OnPurchaseProduct();

    std::int32_t ShownGroup() const { return _explodeIndex; }
    std::int32_t MaxGroup() const { return _maxExplodeIndex; }
    std::vector<const GameData::JsonObject::ShopSpeWorldArea*> AreasOf(std::int32_t position) const;

private:
    void BindControls();
    void ShowNextText();
    std::vector<const GameData::JsonObject::ShopPrd*> _gdShopPrdList;
    std::vector<const GameData::JsonObject::ShopSpeWorldGroup*> _gdShopSpeWorldGroupList;
    std::int32_t _explodeIndex = 0;
    std::int32_t _maxExplodeIndex = 0;
    std::map<std::int32_t, Engine::SceneObject*> _gdShopSpeWorldGroupBg;
    std::map<std::int32_t, bool> _worldAreaTakenDic;
    bool _initialize = false, bound_ = false;
};

class WorldExplorePopup : public ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WorldExplorePopup>(*this); }
    WorldExplorePopup() = default;
    WorldExplorePopup(const WorldExplorePopup& o);
    ~WorldExplorePopup() override;

    Engine::ObjectRef Head, ReleaseContainer, ReleaseIconSlot, InstantContainer, InstantIconSlot, PurchaseButton, CloseButton, PriceText;
    // Told of a purchase, as the track's sub tab listens for it.
    std::function<void()> onPurchased;

    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void Initialize(const GameData::JsonObject::ShopPrd& gdShopPrd, std::vector<const GameData::JsonObject::ShopSpeWorldArea*> areas);
    std::int64_t GetWorldExploreRewardCount(bool isClear) const;
    bool CheckClearField(std::int32_t area) const;
    void OnClickPurchaseButton();
    void CallBuyShopPrd();
    Icons::Icon* ReleaseIcon() const { return releaseIcon_; }
    Icons::Icon* InstantIcon() const { return instantIcon_; }

private:
    Icons::Icon* Fill(std::int64_t amount, const Engine::ObjectRef& container, const Engine::ObjectRef& slot);
    const GameData::JsonObject::ShopPrd* _gdShopPrd = nullptr;
    std::vector<const GameData::JsonObject::ShopSpeWorldArea*> _gdShopSpeWorldAreaList;
    Icons::Icon *releaseIcon_ = nullptr, *instantIcon_ = nullptr;
    bool bound_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace UI::Shop
