// The pass page, its card and rows, and the pass popup.
#include "game/ui/shop/Pass.h"

#include <algorithm>
#include <array>

#include "game/base/GameEnums.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/meta/TextService.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/ShopReplies.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/shop/ShopEnv.h"
#include "game/ui/shop/ShopRules.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldShop.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Shop {

namespace GD = GameData::JsonObject;
using ZR::Types::Valu::ValuList;
using ZR::Types::Valu::ValuObj;
using ZR::Types::Valu::ValuPtr;

namespace {

// The search begins at the object itself, so a component on `o` wins over one further up.
// CombatMasterPassRow uses it at click time to find the card it sits in; null means that no
// ancestor carries the component, and callers must check for it.
template <class T>
T* FindInParents(const Engine::SceneObject* o) {
    for (const Engine::SceneObject* at = o; at != nullptr; at = at->parent())
        if (T* t = at->GetComponent<T>()) return t;
    return nullptr;
}

// Without a text service the id itself is returned, so a label shows its text id instead of going
// blank.
template <class At>
std::string Text(const At& at, const std::string& id) {
    const Meta::TextService* text = ShopEnv::Of(at).text;
    return text != nullptr ? text->Get(id) : id;
}

// A LocalizedText on the object takes precedence over a plain Engine::Text, so only one of them is
// written. Null objects are ignored, which lets callers pass an unresolved reference straight in.
void SetLabel(Engine::SceneObject* o, const std::string& value) {
    if (o == nullptr) return;
    if (auto* lt = o->GetComponent<LocalizedText>()) lt->SetText(value);
    else if (auto* t = o->GetComponent<Engine::Text>()) t->text = value;
}

// Writes the engine text directly and never goes through LocalizedText. It serves values that are
// already final, such as scores, mission values and prices.
void SetRawLabel(Engine::SceneObject* o, const std::string& value) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = value;
}

template <class At>
World::WorldFacade* WorldOf(const At& at) {
    return ShopEnv::Of(at).world;
}

// Takes a pooled icon for the valuable and puts it under the slot, or returns null when there is
// no pool, no valuable or no icon type for it. The caller owns the loan: it has to keep the
// pointer and hand it back through ReturnIcons.
Icons::Icon* TakeIcon(const Engine::SceneObject* at, const ValuPtr& valu, Engine::SceneObject& slot) {
    auto* pool = Icons::IconPool::Of(at);
    if (pool == nullptr || !valu) return nullptr;
    Icons::Icon* icon = nullptr;
    try {
        icon = pool->Get(*valu, &slot, false);
    } catch (const std::exception&) {
        return nullptr;  // a valuable without an icon type shows no icon
    }
    if (icon == nullptr) return nullptr;
    // The icon comes from a pool, so its offset, anchor and scale are put back to neutral values
    // to make it sit centred in this slot whatever its former place was.
    icon->gameObject()->SetLocalPosition({0, 0, 0});
    if (auto* rect = icon->gameObject()->GetComponent<Engine::RectTransform>()) {
        rect->anchoredPosition = {0, 0};
        rect->localScale = {1, 1};
    }
    icon->gameObject()->SetActive(true);
    icon->SetTouchPanelActive(true);
    // The listener captures the valuable's pointer by value, so the tooltip does not depend on the
    // caller's reward list still being there when the icon is clicked.
    icon->PointerClickEvent.AddListener([valu](Engine::PointerEventData& e) { UIIconInfoHelper::OpenInfoTooltipOrPopup(e, *valu); });
    return icon;
}

// Each icon goes back to the pool found through the icon itself. The list is cleared afterwards,
// so a second call, for example a refill followed by the destructor, returns nothing twice.
void ReturnIcons(std::vector<Icons::Icon*>& icons) {
    for (Icons::Icon* icon : icons)
        if (icon != nullptr)
            if (auto* pool = Icons::IconPool::Of(*icon)) pool->Return(icon);
    icons.clear();
}

template <class At>
const GD::IGameData* GameDataOf(const At& at) {
    return ShopEnv::Of(at).GameData();
}

// Collects a pass's levels in table order. That order matters: row i of the card shows element i
// of this list. The list is empty without game data or for an unknown pass.
template <class At>
std::vector<const GD::ShopPassRequire*> LevelsOf(const At& at, std::int32_t passIndex) {
    std::vector<const GD::ShopPassRequire*> levels;
    if (const GD::IGameData* gd = GameDataOf(at))
        for (const GD::ShopPassRequire* r : gd->GetList<GD::ShopPassRequire>())
            if (r->passIndex == passIndex) levels.push_back(r);
    return levels;
}

template <class At>
const GD::ShopPass* PassOf(const At& at, std::int32_t passIndex) {
    if (const GD::IGameData* gd = GameDataOf(at))
        for (const GD::ShopPass* p : gd->GetList<GD::ShopPass>())
            if (p->index == passIndex) return p;
    return nullptr;
}

// Only these three currencies get the fly-in animation; FlyIn skips the others, although they are
// claimed all the same.
bool FliesIn(CrnType type) { return type == CrnType::gold || type == CrnType::diamond || type == CrnType::paiddia; }

}  // namespace

// The names are part of an asset path: PassProduct::Initialize appends them to
// "Market/Component/Bg_", so NightmareEssay loads "Market/Component/Bg_NightmareEssay". Changing a
// string here changes which template is loaded. A value outside the enum falls back to the first
// name.
const char* PassProductTypeName(PassProductType type) {
    switch (type) {
        case PassProductType::CombatMaster: return "CombatMaster";
        case PassProductType::ExpeditionMaster: return "ExpeditionMaster";
        case PassProductType::NightmareEssay: return "NightmareEssay";
    }
    return "CombatMaster";
}

// ---------------------------------------------------------------- the page

PassProduct* M4SubTab::Card() const { return CommonMarket.ResolveComponent<PassProduct>(*gameObject()); }

// The pass page passes an empty text to the page timer. The card is filled here only if the
// content is already built.
void M4SubTab::OnShown() {
    ShowPageTimer("");
    if (ContentBuilt()) UpdateContent();
}

// The card is reached through CommonMarket, so it is hidden explicitly when the page goes away;
// UpdateContent switches it on again.
void M4SubTab::OnDisable() {
    if (PassProduct* card = Card()) card->gameObject()->SetActive(false);
}

// The card is activated before Initialize fills it. It keeps its open id and background per
// product kind, so the same card can be initialized for one kind after another.
void M4SubTab::UpdateContent() {
    PassProduct* card = Card();
    if (card == nullptr || GameDataOf(*this) == nullptr) return;
    card->gameObject()->SetActive(true);
    card->Initialize(PassProductKind, PageDisplayProducts(), PassIndex);
}

// ---------------------------------------------------------------- the card

PassProduct::PassProduct(const PassProduct& o)
    : Behaviour(o),
      Title(o.Title),
      Desc(o.Desc),
      bgSlot(o.bgSlot),
      Content(o.Content),
      PurchaseButton(o.PurchaseButton),
      RewardReceiveAnim(o.RewardReceiveAnim),
      ScoreTitleText(o.ScoreTitleText),
      ScoreText(o.ScoreText) {}

// Initialize calls this too, so rows and listeners exist even when the card is filled before the
// engine starts it. `bound_` makes repeated calls harmless: without it, every refresh would add
// another purchase listener and one click would open several popups.
void PassProduct::Start() {
    CreateRows();
    if (bound_) return;
    bound_ = true;
    if (auto* b = PurchaseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject()))
        b->onClick.AddListener([this] { OnClickPurchaseButton(); });
    // The claim effect hides itself at the end of its show.
    Engine::SceneObject* effect = RewardReceiveAnim.Resolve(*gameObject());
    // The handler belongs to the effect's own animator, which is why it can hold the bare `effect`
    // pointer. SetRewardReceiveAnim activates the object again for the next claim.
    if (auto* animator = effect != nullptr ? effect->GetComponent<Engine::ControllerAnimator>() : nullptr)
        animator->onEvent = [effect](const std::string&, const Engine::AnimationEvent& e) {
            if (e.function == "OnFinish") effect->SetActive(false);
        };
}

// Builds the rows once; later refreshes reuse them and only change their content and visibility.
// It needs game data, a resolved content object and an instantiate function.
void PassProduct::CreateRows() {
    if (created_) return;
    created_ = true;
    const ShopEnv& env = ShopEnv::Of(*this);
    const GD::IGameData* gd = env.GameData();
    Engine::SceneObject* content = Content.Resolve(*gameObject());
    if (gd == nullptr || content == nullptr || !env.instantiate) return;
    const auto& all = gd->GetList<GD::ShopPassRequire>();
    if (all.empty()) return;
    // As many rows as the first pass of the table has levels.
    for (std::size_t i = 0; i < LevelsOf(*this, all.front()->passIndex).size(); ++i) {
        Engine::SceneObject* made = env.instantiate(kRowTemplate, *content);
        if (auto* row = made != nullptr ? made->GetComponent<CombatMasterPassRow>() : nullptr) _combatMasterPassRowList.push_back(row);
    }
    // The rows were added by code, so the layout is rebuilt once after the last of them instead of
    // after each one.
    Engine::RebuildLayout(*content);
}

std::vector<const GD::ShopPassRequire*> PassProduct::Levels() const { return LevelsOf(*this, _passIndex); }

// Returns the id of the pass period open now, or an empty string if there is none. A found id is
// cached per product kind and returned from then on without looking at the openings again, so it
// can outlive its period; OnClaimFailed drops it when the server rejects it. An empty result is
// not cached, so a period that opens later is found on the next call.
std::string PassProduct::GetOpenID() {
    const auto cached = _gdPassShopOpenID.find(_passProduct);
    if (cached != _gdPassShopOpenID.end()) return cached->second;
    World::WorldFacade* world = WorldOf(*this);
    const auto* contOpens = world != nullptr ? world->ContOpens() : nullptr;
    if (world == nullptr || contOpens == nullptr || PassOf(*this, _passIndex) == nullptr) return {};
    const auto inst = World::CreateShopPassContOpenInstForNow(*world, *contOpens, _passIndex);
    if (!inst) return {};
    _gdPassShopOpenID[_passProduct] = inst->openID;
    return inst->openID;
}

// Fills the whole card for one pass kind and may be called again at any time. With no products it
// stops after storing its arguments, and with no world or pass record it leaves the drawn content
// as it was.
void PassProduct::Initialize(PassProductType passProduct, std::vector<const GD::ShopPrd*> gdShopPrdList, std::int32_t passIndex) {
    Start();
    // The kind and index must be stored before GetOpenID runs, because it uses the first as its
    // cache key and the second to look up the period.
    _passProduct = passProduct;
    _gdShopPrdList = std::move(gdShopPrdList);
    _passIndex = passIndex;
    if (_gdShopPrdList.empty()) return;
    World::WorldFacade* world = WorldOf(*this);
    const GD::ShopPass* pass = PassOf(*this, passIndex);
    if (world == nullptr || pass == nullptr) return;
    const std::string openID = GetOpenID();
    const bool active = !openID.empty() && World::IsShopPassPaidActive(*world, passIndex, openID);

    SetLabel(Title.Resolve(*gameObject()), Text(*this, pass->nameTextID));
    // The description depends on the purchase: a bought pass shows its normal description, an
    // unbought one the text that offers it.
    SetLabel(Desc.Resolve(*gameObject()), Text(*this, active ? pass->descTextID : pass->buyTextID));

    // The background of the card kind: made once, then shown again.
    Engine::SceneObject* slot = bgSlot.Resolve(*gameObject());
    if (slot != nullptr) {
        // One background is shown at a time, so the search stops at the first active child. It is
        // hidden even if it is the one wanted, and the lookup below then shows it again.
        for (const auto& child : slot->children())
            if (child->activeSelf()) {
                child->SetActive(false);
                break;
            }
        auto bg = _gdPassShopBg.find(passProduct);
        if (bg != _gdPassShopBg.end()) {
            bg->second->SetActive(true);
        } else if (const ShopEnv& env = ShopEnv::Of(*this); env.instantiate) {
            if (Engine::SceneObject* made = env.instantiate(std::string("Market/Component/Bg_") + PassProductTypeName(passProduct), *slot))
                _gdPassShopBg[passProduct] = made;
        }
    }

    // Without a pass period open now nothing can be bought or claimed.
    OnChangedButtonState(active || openID.empty());
    // With no open period the rows are hidden together with their container. UpdatePassRowList
    // returns early in that case, so the rows keep their old content out of sight.
    if (Engine::SceneObject* content = Content.Resolve(*gameObject())) content->SetActive(!openID.empty());
    UpdatePassRowList();
    // Hides an effect left over from an earlier claim, so that opening or refilling the card does
    // not show it.
    if (Engine::SceneObject* anim = RewardReceiveAnim.Resolve(*gameObject())) anim->SetActive(false);
    SetLabel(ScoreTitleText.Resolve(*gameObject()), Text(*this, pass->scoreTextID));
    SetRawLabel(ScoreText.Resolve(*gameObject()),
                std::to_string(openID.empty() ? 0 : World::GetShopPassMissionValue(*world, passIndex, openID)));
}

// Dark stands for "nothing to buy": the pass is bought or no period is open. This only sets the
// look; OnClickPurchaseButton checks both conditions itself.
void PassProduct::OnChangedButtonState(bool active) {
    if (auto* b = PurchaseButton.ResolveComponent<ButtonComponents::DarkableButton>(*gameObject()))
        b->SetButtonState(active ? ButtonComponents::DarkableButton::ButtonState::Dark : ButtonComponents::DarkableButton::ButtonState::Normal,
                          false);
}

// Pairs row i with level i and redraws every row from the world's current state. Rows beyond the
// pass's levels are hidden: with 10 rows and 8 levels, rows 0 to 7 are filled and rows 8 and 9 are
// switched off. The claim callbacks call this after a reply, so no row has to track its own claim.
void PassProduct::UpdatePassRowList() {
    World::WorldFacade* world = WorldOf(*this);
    const std::string openID = GetOpenID();
    if (world == nullptr || openID.empty()) return;
    // The bought flag and the score as they are now (a purchase or a new score shows at once).
    const bool active = World::IsShopPassPaidActive(*world, _passIndex, openID);
    const std::int32_t curMisVal = World::GetShopPassMissionValue(*world, _passIndex, openID);
    const auto levels = Levels();
    for (std::size_t i = 0; i < _combatMasterPassRowList.size(); ++i) {
        CombatMasterPassRow* row = _combatMasterPassRowList[i];
        row->gameObject()->SetActive(i < levels.size());
        if (i >= levels.size()) continue;
        const std::int32_t subLv = levels[i]->subLv;
        // The free and the paid reward of a level are recorded separately, so one can be taken
        // while the other is still waiting.
        const bool freeTaken = World::IsShopPassRewardTaken(*world, _passIndex, openID, subLv, GameEnums::ShopPassRewardType::Free);
        const bool paidTaken = World::IsShopPassRewardTaken(*world, _passIndex, openID, subLv, GameEnums::ShopPassRewardType::Paid);
        row->Initialize(levels[i], curMisVal, freeTaken, paidTaken, active);
    }
}

void PassProduct::SetRewardReceiveAnim() {
    Engine::SceneObject* anim = RewardReceiveAnim.Resolve(*gameObject());
    if (anim == nullptr) return;
    // The object has to be active before its animator gets the trigger, since both Initialize and
    // the end of the effect leave it hidden. Resetting the trigger first drops a request still
    // pending from a previous claim.
    anim->SetActive(true);
    if (auto* animator = anim->GetComponent<Engine::ParamAnimator>()) {
        animator->ResetTrigger("Show");
        animator->SetTrigger("Show");
    }
}

// Judges by the first product's display only, comparing its buy limit with the count the world
// holds for it. Missing products, world or display count as not sold out.
bool PassProduct::GetShopProductSoldout() const {
    World::WorldFacade* world = WorldOf(*this);
    if (_gdShopPrdList.empty() || world == nullptr || _gdShopPrdList.front()->Display == nullptr) return false;
    const GD::ShopDisplay& display = *_gdShopPrdList.front()->Display;
    return IsDisplaySoldOut(display.buyCount, World::GetShopDisplayLoopCount(*world, display.id));
}

// Conditions are checked again at click time, because the pass may have been bought since the card
// was drawn. The popup gets the first product, the levels and the score as they are now, and does
// the purchase itself.
void PassProduct::OnClickPurchaseButton() {
    World::WorldFacade* world = WorldOf(*this);
    const std::string openID = GetOpenID();
    if (world == nullptr || openID.empty() || _gdShopPrdList.empty()) return;
    if (World::IsShopPassPaidActive(*world, _passIndex, openID)) return;
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(kPopupTemplate, true, "UI_STAGE_CLEAR") : nullptr;
    auto* pass = popup != nullptr ? popup->GetComponent<MarketPassPopup>() : nullptr;
    if (pass == nullptr) return;
    pass->Initialize(*_gdShopPrdList.front(), Levels(), World::GetShopPassMissionValue(*world, _passIndex, openID));
}

// Each currency is sent as its own event with a one-element list, because one call carries a
// single start position and every reward starts from its own slot.
void PassProduct::FlyIn(const std::vector<PassCustomClass>& custom) {
    if (UI::GameInst::EventManager == nullptr) return;
    for (const PassCustomClass& c : custom) {
        if (!FliesIn(c.Crn)) continue;
        const std::vector<ValuObj> one{*ValuObj::CreateValuCRN(c.Crn, c.Amount)};
        UI::GameInst::EventManager->TriggerEvent<ITakeIdleRewardEventHandler>(
            [&](ITakeIdleRewardEventHandler& h) { h.EnqueueIconImageDrops(one, c.StartPos); });
    }
}

void PassProduct::OnClaimFailed(const std::string& fec) {
    if (fec != "INVALID_OPEN_ID") return;
    // The cached period has ended: take the one open now.
    _gdPassShopOpenID.erase(_passProduct);
    Initialize(_passProduct, _gdShopPrdList, _passIndex);
}

// Claims the free reward of a level and, with a bought pass, the paid one too. Both requests go
// out at once; the paid one does not wait for the free reply. For a bought pass the free reply
// only plays its fly-in, leaving refresh, effect and failure handling to the paid reply so they do
// not run twice. For an unbought pass the free reply does all of it.
void PassProduct::GetAllReward(std::int32_t subLv, bool active, const std::vector<PassCustomClass>& freeCustom,
                               const std::vector<PassCustomClass>& paidCustom) {
    World::WorldFacade* world = WorldOf(*this);
    const std::string openID = GetOpenID();
    if (world == nullptr || openID.empty()) return;
    // A reply can arrive after the card is destroyed. The callbacks hold only a weak pointer to
    // `life_` and must test it before they touch `this`.
    std::weak_ptr<int> alive = life_;
    World::CallShopClaimPass(
        *world, subLv, openID, GameEnums::ShopPassRewardType::Free,
        [this, alive, active, freeCustom](const ZR::Res::ShopClaimPass&) {
            if (alive.expired()) return;
            FlyIn(freeCustom);
            if (active) return;  // the rows refresh after the paid reply
            UpdatePassRowList();
            SetRewardReceiveAnim();
        },
        [this, alive, active](const std::string& fec) {
            if (!alive.expired() && !active) OnClaimFailed(fec);
        });
    if (active) GetPaidReward(subLv, paidCustom);
}

// Claims only the paid reward, either as the second half of GetAllReward or alone when the free
// one was taken earlier. Its success callback is the one that refreshes the rows for a bought
// pass.
void PassProduct::GetPaidReward(std::int32_t subLv, const std::vector<PassCustomClass>& paidCustom) {
    World::WorldFacade* world = WorldOf(*this);
    const std::string openID = GetOpenID();
    if (world == nullptr || openID.empty()) return;
    std::weak_ptr<int> alive = life_;
    World::CallShopClaimPass(
        *world, subLv, openID, GameEnums::ShopPassRewardType::Paid,
        [this, alive, paidCustom](const ZR::Res::ShopClaimPass&) {
            if (alive.expired()) return;
            FlyIn(paidCustom);
            UpdatePassRowList();
            SetRewardReceiveAnim();
        },
        [this, alive](const std::string& fec) {
            if (!alive.expired()) OnClaimFailed(fec);
        });
}

// ---------------------------------------------------------------- a row

CombatMasterPassRow::CombatMasterPassRow(const CombatMasterPassRow& o)
    : Behaviour(o),
      StageText(o.StageText),
      PassRowAnim(o.PassRowAnim),
      ButtonText(o.ButtonText),
      GetRewardButton(o.GetRewardButton),
      FreeReward(o.FreeReward),
      PaidReward(o.PaidReward) {}

// The icons are borrowed from the pool, so they are handed back before the row goes away.
CombatMasterPassRow::~CombatMasterPassRow() { ReturnIcons(); }

// The qualified name is needed: a plain ReturnIcons here would find this member, which hides the
// helper of the same name.
void CombatMasterPassRow::ReturnIcons() { Shop::ReturnIcons(icons); }

void CombatMasterPassRow::Start() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = GetRewardButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject()))
        b->onClick.AddListener([this] { OnClickGetRewardButton(); });
}

// Runs again on the same row at every refresh, so it first gives back the icons of the last fill;
// otherwise they would pile up in the slots. All fields are stored before the final
// SetButtonState, which derives both state and look from them. Without a level record the row
// stays in state None and its button does nothing.
void CombatMasterPassRow::Initialize(const GD::ShopPassRequire* dRequire, std::int32_t curMisVal, bool freeTaken, bool paidTaken,
                                     bool active) {
    Start();
    ReturnIcons();
    SetButtonState(PassRowState::None);
    _dRequire = dRequire;
    _curMisVal = curMisVal;
    _freeTaken = freeTaken;
    _paidTaken = paidTaken;
    _active = active;
    if (_dRequire == nullptr) return;
    SetRawLabel(StageText.Resolve(*gameObject()), std::to_string(_dRequire->missionValue));
    auto fill = [this](const std::vector<Engine::ObjectRef>& slots, const ValuList& rewards) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            auto* slot = slots[i].ResolveComponent<RewardIcon>(*gameObject());
            if (slot == nullptr) continue;
            // Slots without a matching reward are hidden. With 3 slots and 2 rewards, slots 0 and
            // 1 are filled and slot 2 is switched off; rewards beyond the last slot are not drawn.
            slot->gameObject()->SetActive(i < rewards.size());
            if (i >= rewards.size()) continue;
            if (Icons::Icon* icon = slot->Initialize(rewards[i])) icons.push_back(icon);
        }
    };
    fill(FreeReward, _dRequire->rewardValus_free);
    fill(PaidReward, _dRequire->rewardValus_paid);
    // Forced, because the look also depends on `_active` and `_freeTaken`: these can change while
    // the state stays the same, and the row must still be redrawn.
    SetButtonState(GetPassRowState(), true);
}

PassRowState CombatMasterPassRow::GetPassRowState() const {
    if (_dRequire == nullptr) return PassRowState::None;
    return PassRowStateOf(_curMisVal, _dRequire->missionValue, _active, _freeTaken, _paidTaken);
}

// Turns a state into animation trigger, button text and slot marks, all taken from PassRowLookOf.
// An unchanged state is skipped unless forced.
void CombatMasterPassRow::SetButtonState(PassRowState state, bool bForce) {
    if (state == _state && !bForce) return;
    _state = state;
    Engine::SceneObject* animated = PassRowAnim.Resolve(*gameObject());
    auto* animator = animated != nullptr ? animated->GetComponent<Engine::ParamAnimator>() : nullptr;
    // Every trigger is reset first, so one set earlier but not yet consumed cannot play after the
    // new one.
    if (animator != nullptr)
        for (const char* t : {"Unusable", "Available", "AvailableNext", "Complete"}) animator->ResetTrigger(t);
    const PassRowLook look = PassRowLookOf(state, _active, _freeTaken);
    // An empty trigger or button text means that this part keeps what it shows now, just as
    // PassSlotMark::Unchanged does for the slots.
    if (animator != nullptr && !look.trigger.empty()) animator->SetTrigger(look.trigger);
    if (!look.buttonText.empty()) SetLabel(ButtonText.Resolve(*gameObject()), look.buttonText);
    auto mark = [this](const std::vector<Engine::ObjectRef>& slots, PassSlotMark m) {
        if (m == PassSlotMark::Unchanged) return;
        for (const auto& ref : slots)
            if (auto* slot = ref.ResolveComponent<RewardIcon>(*gameObject())) {
                if (m == PassSlotMark::Claimed) slot->CheckReward();
                else slot->LockReward();
            }
    };
    mark(FreeReward, look.free);
    mark(PaidReward, look.paid);
}

// Picks the currencies among the rewards and records where each starts. `out` and `from` grow
// together, so entry i of one belongs to entry i of the other, though not to slot i. For gold, an
// item and a diamond, `out` holds two entries and `from` the positions of slots 0 and 2. A reward
// without a slot starts from the row's own position.
std::vector<ValuObj> CombatMasterPassRow::FlyIns(const std::vector<Engine::ObjectRef>& slots, const ValuList& rewards,
                                                 std::vector<Engine::Vector3>& from) const {
    std::vector<ValuObj> out;
    for (std::size_t j = 0; j < rewards.size(); ++j) {
        if (!rewards[j] || !rewards[j]->CRN) continue;
        Engine::SceneObject* slot = j < slots.size() ? slots[j].Resolve(*gameObject()) : nullptr;
        out.push_back(*rewards[j]);
        from.push_back(slot != nullptr ? slot->position() : gameObject()->position());
    }
    return out;
}

// The state stored by the last SetButtonState decides what a click does. The row sends nothing
// itself: the card makes the claim and later refreshes all rows. Without a card above the row, a
// claim click has no effect.
void CombatMasterPassRow::OnClickGetRewardButton() {
    if (_dRequire == nullptr) return;
    PassProduct* card = FindInParents<PassProduct>(gameObject());
    auto custom = [this](const std::vector<Engine::ObjectRef>& slots, const ValuList& rewards) {
        std::vector<Engine::Vector3> from;
        const std::vector<ValuObj> crns = FlyIns(slots, rewards, from);
        std::vector<PassCustomClass> out;
        for (std::size_t i = 0; i < crns.size(); ++i) {
            try {
                // The fly-in amount is a fixed 5 for every currency, whatever the reward's real
                // count. It feeds only the animation and is not sent with the claim. Type() throws
                // for an unknown currency, so the entry is left out while the others and the claim
                // go on.
                out.push_back({crns[i].CRN->Type(), 5, from[i]});
            } catch (const std::exception&) {
                // a currency the client does not know flies in as nothing
            }
        }
        return out;
    };
    const auto freeCustom = custom(FreeReward, _dRequire->rewardValus_free);
    const auto paidCustom = custom(PaidReward, _dRequire->rewardValus_paid);
    switch (PassClaimOf(_state, _active)) {
        case PassClaim::FreeThenPaid:
            // `_active` is passed on because this case also covers an unbought pass, for which
            // GetAllReward claims the free reward only.
            if (card != nullptr) card->GetAllReward(_dRequire->subLv, _active, freeCustom, paidCustom);
            break;
        case PassClaim::PaidOnly:
            if (card != nullptr) card->GetPaidReward(_dRequire->subLv, paidCustom);
            break;
        case PassClaim::NotBoughtToast:
            if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenToastMessage("String_Text_27");
            break;
        case PassClaim::Nothing: break;
    }
}

// ---------------------------------------------------------------- the popup

MarketPassPopup::MarketPassPopup(const MarketPassPopup& o)
    : ModalUI(o),
      Title(o.Title),
      Head(o.Head),
      ReleaseContainer(o.ReleaseContainer),
      InstantContainer(o.InstantContainer),
      PurchaseButton(o.PurchaseButton),
      CloseButton(o.CloseButton),
      PriceText(o.PriceText),
      ReleaseIconSlots(o.ReleaseIconSlots),
      InstantIconSlots(o.InstantIconSlots) {}

MarketPassPopup::~MarketPassPopup() { ReturnIcons(); }

// The two lists are filled separately, so both have to be returned, on a refill as well as in the
// destructor.
void MarketPassPopup::ReturnIcons() {
    Shop::ReturnIcons(releaseIcons_);
    Shop::ReturnIcons(instantIcons_);
}

void MarketPassPopup::Start() {
    if (bound_) return;
    bound_ = true;
    if (auto* b = PurchaseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject()))
        b->onClick.AddListener([this] { OnClickPurchaseButton(); });
    if (auto* b = CloseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) b->onClick.AddListener([this] { CloseModal(); });
}

// Reaching the value exactly is enough: with a mission value of 30, a score of 30 passes and 29
// does not.
bool MarketPassPopup::CheckClearPass(const GD::ShopPassRequire& dRequire) const { return _curMisVal >= dRequire.missionValue; }

ValuList MarketPassPopup::GetPassProductReward(bool isClear) const { return PassPaidRewards(_dRequires, _curMisVal, isClear); }

// Keeps the address of the product record, not a copy, so the record must live as long as the
// popup. The card passes one from its game data list. Start is called first so the buttons work
// even if the engine has not started the popup yet.
void MarketPassPopup::Initialize(const GD::ShopPrd& gdShopPrd, std::vector<const GD::ShopPassRequire*> dRequires, std::int32_t curMisVal) {
    Start();
    _gdShopPrd = &gdShopPrd;
    _dRequires = std::move(dRequires);
    _curMisVal = curMisVal;
    const std::string name = Text(*this, gdShopPrd.Name());
    SetLabel(Title.Resolve(*gameObject()), name);
    SetLabel(Head.Resolve(*gameObject()), name);
    std::string price;
    // The order decides which price is shown: free wins over an in-app price, which wins over a
    // price in game valuables. With none of them the text is left empty.
    if (gdShopPrd.priceFree) price = Text(*this, "MARKET_PRICE_FREE");
    else if (gdShopPrd.IsPriceInApp()) price = gdShopPrd.priceInApp;
    else if (gdShopPrd.priceValu) price = std::to_string(gdShopPrd.priceValu->GetCount());
    SetRawLabel(PriceText.Resolve(*gameObject()), price);
    // Fill only appends to its icon list, so the icons of an earlier call must be returned before
    // the two lists are filled again.
    ReturnIcons();
    Fill(GetPassProductReward(false), ReleaseContainer, ReleaseIconSlots, releaseIcons_);
    Fill(GetPassProductReward(true), InstantContainer, InstantIconSlots, instantIcons_);
}

void MarketPassPopup::Fill(const ValuList& valus, const Engine::ObjectRef& container, const std::vector<Engine::ObjectRef>& slots,
                           std::vector<Icons::Icon*>& icons) {
    // The whole container disappears when its list is empty, so no heading or frame is left
    // standing around nothing.
    if (Engine::SceneObject* c = container.Resolve(*gameObject())) c->SetActive(!valus.empty());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Engine::SceneObject* slot = slots[i].Resolve(*gameObject());
        if (slot == nullptr) continue;
        slot->SetActive(i < valus.size());
        if (i >= valus.size()) continue;
        if (Icons::Icon* icon = TakeIcon(gameObject(), valus[i], *slot)) icons.push_back(icon);
    }
}

void MarketPassPopup::OnClickPurchaseButton() {
    // Whatever the price, the purchase goes to the server, whose refusal shows as the failure.
    if (_gdShopPrd == nullptr) return;
    CallBuyShopPrd();
}

// Asks again whether the product's display is open, since the popup may have stood open past its
// end. The id found here, not the card's cached pass id, goes into the request as the page's
// opening. If no opening is found, HandleDisplayInactive runs and nothing is sent.
void MarketPassPopup::CallBuyShopPrd() {
    World::WorldFacade* world = WorldOf(*this);
    const auto* contOpens = world != nullptr ? world->ContOpens() : nullptr;
    const auto openID = world != nullptr && contOpens != nullptr && _gdShopPrd != nullptr && !_gdShopPrd->display.empty()
                            ? World::IsShopDisplayActiveNow(*world, *contOpens, _gdShopPrd->display)
                            : std::nullopt;
    if (!openID) {
        HandleDisplayInactive();
        return;
    }
    ZR::Param::ShopBuyPrdV3 prm;
    prm.pageOpenID = *openID;
    prm.shopPrdID = _gdShopPrd->id;
    World::ReplySteps<ZR::Endpoint::ShopBuyPrdV3> steps;
    const std::string name = Text(*this, _gdShopPrd->Name());
    // The reply may come after the popup is closed, so the steps capture the service set, the
    // world and a copy of the name, but never `this`. The hub is looked up again when the reply
    // arrives.
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    steps.onNotOK = [services](const ZR::Res::ShopBuyPrdV3&) {
        UIBattle* hub = UIBattle::Of(services);
        if (hub == nullptr) return;
        Engine::SceneObject* popup = hub->OpenMsgPopup("INAPPSHOP_POPUP_TITLE_FAILED_TO_BUY", "INAPPSHOP_POPUP_MSG_FAILED_TO_BUY",
                                                       MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
        if (auto* msg = popup != nullptr ? popup->GetComponent<MsgPopup>() : nullptr)
            msg->SetButtonText(MsgPopup::ButtonFlag::OK, "INAPPSHOP_BTN_CONFIRM");
    };
    steps.afterApply = [world](const ZR::Res::ShopBuyPrdV3& reply) { World::UpdateShopDisplayEntity(*world, reply.newDisplay); };
    // The popup stays open under the reward popup and the message.
    steps.onSuccess = [name, services](const ZR::Res::ShopBuyPrdV3& reply) {
        UIBattle* hub = UIBattle::Of(services);
        if (hub == nullptr) return;
        // The reward popup opens only if the reply lists added valuables; the success message with
        // the product's name opens either way, after it.
        if (!reply.addValuResults.empty()) hub->OpenCommonValuPopupUI(reply.addValuResults, "", "");
        const std::array<ZR::Text::FormatArg, 1> args{ZR::Text::FormatArg(name)};
        hub->OpenMsgPopup("INAPPSHOP_POPUP_TITLE_SUCCESS_TO_BUY", "INAPPSHOP_POPUP_MSG_SUCCESS_TO_BUY_TO_MAIL", MsgPopup::ButtonFlag::OK,
                          nullptr, "UI_MESSAGE_POPUP", args);
    };
    world->SendSeq<ZR::Endpoint::ShopBuyPrdV3>(prm, std::move(steps));
}

}  // namespace UI::Shop
