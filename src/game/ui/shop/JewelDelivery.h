#pragma once
// The shop's jewel deliveries: a button per daily jewel subscription (the controller's
// `JewelDeliverys`, filled with the subscriptions of the game data in table order) that shows
// the delivery and claims the day's jewels ("shop/claimSubscr"); and the offer starter, which
// starts the first targeted offer whose condition the account meets after each finished field
// battle ("shop/startCRM").
#include <memory>
#include <string>

#include "contexts/WorldComponents.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

class WorldEntity;
namespace GameData::JsonObject {
class ShopPrd;
class ShopSubscr;
}  // namespace GameData::JsonObject
namespace World {
class WorldFacade;
}

namespace UI::Shop {

class JewelDeliveryButton : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<JewelDeliveryButton>(*this); }
    Engine::ObjectRef Highlight, TitleText, MessageText, RemainText, StateText, Button;

    void Start() override;
    void Initialized(const GameData::JsonObject::ShopSubscr* dShopSubscr);
    bool CheckClaim() const;
    // The first product, in table order, whose id contains the subscription's id.
    const GameData::JsonObject::ShopPrd* GetProduct(const GameData::JsonObject::ShopSubscr& dShopSubscr) const;
    std::string GetProductName(const GameData::JsonObject::ShopSubscr& dShopSubscr) const;
    void OnClaimButtonPressed();
    const GameData::JsonObject::ShopSubscr* Subscription() const { return _dShopSubscr; }

private:
    WorldEntity* Entity() const;
    const GameData::JsonObject::ShopSubscr* _dShopSubscr = nullptr;
    bool bound_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Listens to every server reply of the World while it lives.
class ShopCRMUpdater : public IWorldProxyAnyServerRespListener {
public:
    explicit ShopCRMUpdater(World::WorldFacade& world);
    ~ShopCRMUpdater() override;
    ShopCRMUpdater(const ShopCRMUpdater&) = delete;
    ShopCRMUpdater& operator=(const ShopCRMUpdater&) = delete;
    void OnWorldProxyAnyServerResp(WorldEntity* entity, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) override;

private:
    World::WorldFacade& world_;
    WorldEntity* listener_ = nullptr;
};

}  // namespace UI::Shop
