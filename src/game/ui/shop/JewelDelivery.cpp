// The jewel delivery buttons and the offer starter.
#include "game/ui/shop/JewelDelivery.h"

#include <array>
#include <span>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/text/Format.h"
#include "game/meta/TextService.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/ShopReplies.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/ui/shop/ShopRules.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldShop.h"
#include "platform/engine/UIControls.h"

namespace UI::Shop {

namespace GD = GameData::JsonObject;

namespace {

// The delivery's own texts, in Korean. In another language the text service's text of the
// line's id stands in for it where the service has one (the Korean line shows otherwise), so a
// player of another language does not read Korean where a translation exists.
struct Line {
    const char* id;
    const char* korean;
};
constexpr Line kDailyJewels{"SHOP_SUBSCR_DAILY_VALU", "매일 {0} 보석 지급!"};
constexpr Line kDaysLeft{"SHOP_SUBSCR_DAYS_LEFT", "{0}일 남음"};
constexpr Line kTakeReward{"SHOP_SUBSCR_TAKE_REWARD", "보상 받기"};
constexpr Line kCannotReceive{"SHOP_SUBSCR_CANNOT_RECEIVE", "수령 불가"};
constexpr Line kCanBuy{"SHOP_SUBSCR_CAN_BUY", "구매 가능"};

// The returned text still holds its {0}; Formatted fills it in. The language is checked on each
// call, so a redraw picks up the text service's current state.
template <class At>
std::string Shown(const At& at, const Line& line) {
    const TextEnv& env = TextEnv::Of(at);
    if (!env.korean && env.text != nullptr && env.text->Has(line.id)) return env.text->Get(line.id);
    return line.korean;
}

// Writes finished text straight into the label. A null object, or one without a Text, is skipped,
// so callers can pass the result of Resolve unchecked.
void SetRawLabel(Engine::SceneObject* o, const std::string& value) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = value;
}

// Puts value in place of {0}: 12 with kDaysLeft gives "12일 남음". A text that raises a FormatError
// is shown unformatted, so one bad translation does not stop Initialized halfway through its
// labels.
template <class At>
std::string Formatted(const At& at, const Line& line, std::int64_t value) {
    const std::array<ZR::Text::FormatArg, 1> args{ZR::Text::FormatArg(value)};
    try {
        return ZR::Text::FormatComposite(Shown(at, line),
                                         std::span<const ZR::Text::FormatArg>(args.begin(), args.size()));
    } catch (const ZR::Text::FormatError&) {
        return Shown(at, line);
    }
}

}  // namespace

// Initialized calls this too, so the press is bound even when the button is filled before its own
// start. Without bound_ a second listener would run the claim twice per press.
void JewelDeliveryButton::Start() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = Button.ResolveComponent<ButtonComponents::BaseButton>(*gameObject()))
        b->onClick.AddListener([this] { OnClaimButtonPressed(); });
}

const GD::ShopPrd* JewelDeliveryButton::GetProduct(const GD::ShopSubscr& dShopSubscr) const {
    const GD::IGameData* gd = ShopEnv::Of(*this).GameData();
    if (gd == nullptr) return nullptr;
    for (const GD::ShopPrd* p : gd->GetList<GD::ShopPrd>())
        if (p->id.find(dShopSubscr.id) != std::string::npos) return p;
    return nullptr;
}

// Gives a text id, not display text. When no product matches, or there is no game data, the
// subscription's own id stands in so that the title is not blank.
std::string JewelDeliveryButton::GetProductName(const GD::ShopSubscr& dShopSubscr) const {
    const GD::ShopPrd* product = GetProduct(dShopSubscr);
    return product != nullptr ? product->nameTextID : dShopSubscr.id;
}

// Looked up on each use instead of being kept; null while no subscription is set or there is no
// World.
WorldEntity* JewelDeliveryButton::Entity() const {
    World::WorldFacade* world = ShopEnv::Of(*this).world;
    return _dShopSubscr != nullptr && world != nullptr ? World::GetShopSubscrEntity(*world, _dShopSubscr->id) : nullptr;
}

// The highlight and the press both ask this, so they follow one rule. True also means that the
// subscription, the World, the entity and its record all exist, which OnClaimButtonPressed relies
// on when it dereferences them.
bool JewelDeliveryButton::CheckClaim() const {
    World::WorldFacade* world = ShopEnv::Of(*this).world;
    WorldEntity* e = Entity();
    if (e == nullptr || world == nullptr || !e->hasWorldShopSubscr() || !e->worldShopSubscr().Value) return false;
    const auto& record = *e->worldShopSubscr().Value;
    return CanClaimSubscription(World::IsShopSubscrActiveForNow(*world, *e), World::GetShopSubscrDayForNow(*world, *e),
                                record.activeDayCount, record.lastClaimDay);
}

void JewelDeliveryButton::Initialized(const GD::ShopSubscr* dShopSubscr) {
    Start();
    // Must be set before Entity() runs, which reads it. A null subscription also replaces the
    // earlier one: the labels stay as they were, but CheckClaim then refuses the press.
    _dShopSubscr = dShopSubscr;
    World::WorldFacade* world = ShopEnv::Of(*this).world;
    WorldEntity* e = Entity();
    if (_dShopSubscr == nullptr || world == nullptr || e == nullptr) return;
    const Engine::SceneObject& root = *gameObject();
    if (Engine::SceneObject* title = TitleText.Resolve(root)) {
        if (auto* lt = title->GetComponent<LocalizedText>()) lt->SetText(GetProductName(*_dShopSubscr));
        else SetRawLabel(title, GetProductName(*_dShopSubscr));
    }
    SetRawLabel(
        MessageText.Resolve(root),
        Formatted(*this, kDailyJewels, _dShopSubscr->dailyValuObj ? _dShopSubscr->dailyValuObj->GetCount() : 0));
    Engine::SceneObject* highlight = Highlight.Resolve(root);
    // The record is tested along with the active state because this branch reads activeDayCount
    // from it.
    if (World::IsShopSubscrActiveForNow(*world, *e) && e->hasWorldShopSubscr() && e->worldShopSubscr().Value) {
        const bool claim = CheckClaim();
        if (highlight != nullptr) highlight->SetActive(claim);
        const std::int32_t day = World::GetShopSubscrDayForNow(*world, *e);
        // With an activeDayCount of 30, day 3 shows 27 days left.
        SetRawLabel(RemainText.Resolve(root),
                    Formatted(*this, kDaysLeft, e->worldShopSubscr().Value->activeDayCount - day));
        SetRawLabel(StateText.Resolve(root), Shown(*this, claim ? kTakeReward : kCannotReceive));
    } else {
        // Clears what an earlier active state may have left on the same button.
        if (highlight != nullptr) highlight->SetActive(false);
        SetRawLabel(RemainText.Resolve(root), "");
        SetRawLabel(StateText.Resolve(root), Shown(*this, kCanBuy));
    }
}

void JewelDeliveryButton::OnClaimButtonPressed() {
    // Checked again at the press, since the day may have changed after the labels were drawn.
    if (!CheckClaim()) return;
    World::WorldFacade* world = ShopEnv::Of(*this).world;
    WorldEntity* e = Entity();
    ZR::Param::ShopSUbscrClaimSubscr prm;
    prm.subscrID = _dShopSubscr->id;
    prm.claimDay = World::GetShopSubscrDayForNow(*world, *e);
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow("shop/claimSubscr", false);
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    // Holds the services instead of the button or the hub: the reply can arrive after either has
    // gone, so the hub is looked up at that moment. The key must match the one given to
    // OpenLoadingWindow.
    auto close = [services] {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow("shop/claimSubscr");
    };
    World::ReplySteps<ZR::Endpoint::ShopClaimSubscr> steps;
    steps.onNotOK = [close](const ZR::Res::ShopSUbscrClaimSubscr&) { close(); };
    steps.beforeApply = [close](const ZR::Res::ShopSUbscrClaimSubscr&) { close(); };
    // Stores the server's new record on the entity. The redraw in onSuccess reads that record, so
    // without this step the button would still offer the day just claimed.
    steps.afterApply = [world, id = _dShopSubscr->id](const ZR::Res::ShopSUbscrClaimSubscr& reply) {
        World::GetShopSubscrEntity(*world, id)->ReplaceWorldShopSubscr(std::make_shared<ContextRecord::ShopSubscr>(reply.newSubscr));
    };
    std::weak_ptr<int> alive = life_;
    const GD::ShopSubscr* subscr = _dShopSubscr;
    steps.onSuccess = [this, alive, services, subscr](const ZR::Res::ShopSUbscrClaimSubscr& reply) {
        // The reward popup belongs to the hub, so it opens whether or not the shop is still on
        // screen.
        if (UIBattle* hub = UIBattle::Of(services)) hub->OpenCommonValuPopupUI(reply.addValuResults, "", "");
        if (!alive.expired()) Initialized(subscr);
    };
    world->SendSeq<ZR::Endpoint::ShopClaimSubscr>(prm, std::move(steps), close);
}

// ---------------------------------------------------------------- the offer starter

ShopCRMUpdater::ShopCRMUpdater(World::WorldFacade& world) : world_(world) {
    // The entity is kept so that the destructor unregisters from the same one the listener was
    // added to.
    listener_ = world_.Context().worldListenerUIEntity();
    if (listener_ != nullptr) listener_->AddWorldProxyAnyServerRespListener(this);
}

ShopCRMUpdater::~ShopCRMUpdater() {
    if (listener_ != nullptr && listener_->hasWorldProxyAnyServerRespListener()) listener_->RemoveWorldProxyAnyServerRespListener(this);
}

void ShopCRMUpdater::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>&) {
    // Only the command name is compared. The start request's own reply also passes through here,
    // but under another command, so one start does not set off the next.
    if (apiCmd != "field/finishBattle") return;
    const GD::ShopCRM* offer = World::GetShopCRMStartable(world_);
    if (offer == nullptr) return;
    // The empty callback is deliberate in effect: nothing on screen depends on this reply.
    World::CallStartCRM(world_, offer->id, [](const ZR::Res::ShopStartCRM&) {});
}

}  // namespace UI::Shop
