/*
 * Shows costs beside owned amounts and drives fill gauges. CostBoard looks for a panel already
 * showing the same currency or item, creates one from a prefab if there is none, and hands it the
 * cost; the panel then redraws its icon and texts, and later only the texts when the vault
 * changes. CountGauge reduces a count to its remainder within a base amount and passes the
 * fraction to a GaugeBar, while ItemGauge supplies that count from the inventory. CostPanel and
 * ItemGauge both listen on the entity returned by UIListenerEntity, which is given raw listener
 * pointers.
 */
#include "game/ui/boards/CostBoard.h"

#include <cmath>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/AssetService.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconSupport.h"
#include "game/world/WorldFacade.h"

namespace UI {

namespace {
using Icons::IconEnv;
using Utilities::ZRInteger;

// Returns null when there is no world, so callers test the result before using it.
WorldEntity* UIListenerEntity(const Engine::Component& at) {
    World::WorldFacade* world = IconEnv::World(at);
    return world ? world->Context().worldListenerUIEntity() : nullptr;
}

// Searches depth first and leaves out the root itself. With duplicate names, a match deep under an
// earlier child wins over a later direct child.
Engine::SceneObject* FindDescendant(Engine::SceneObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (Engine::SceneObject* below = FindDescendant(*child, name)) return below;
    }
    return nullptr;
}
}  // namespace

// ---------------------------------------------------------------- CostPanel

struct CostPanel::Listener final : IWorldAnyVaultValueListener {
    explicit Listener(CostPanel& p) : panel(p) {}
    // Both arguments are ignored because the panel reads the balance itself, so a change in any
    // currency redraws it.
    void OnWorldAnyVaultValue(WorldEntity*, const std::shared_ptr<ZR::Res::VaultCrn>&) override { panel.OnVaultChanged(); }
    CostPanel& panel;
};

CostPanel::CostPanel() = default;
// Copies only the template settings. The copy gets no listener, icon or cost: it registers its own
// listener in Start, and two panels never hand back the same icon.
CostPanel::CostPanel(const CostPanel& o)
    : Engine::Behaviour(o),
      CostText(o.CostText),
      SlashTextPanel(o.SlashTextPanel),
      NormalCostTextColor(o.NormalCostTextColor),
      NotEnoughCostTextColor(o.NotEnoughCostTextColor),
      IconSlot(o.IconSlot),
      ValuText(o.ValuText) {}

CostPanel::~CostPanel() {
    // The entity holds a raw pointer to the listener, so it must be removed before listener_ is
    // destroyed with the other members.
    if (listener_)
        if (WorldEntity* e = UIListenerEntity(*this); e && e->hasWorldAnyVaultValueListener())
            e->RemoveWorldAnyVaultValueListener(listener_.get());
    ClearIcon();
}

void CostPanel::Start() {
    // A second Start must not replace the listener, since the entity may still point to the first
    // one.
    if (listener_) return;
    listener_ = std::make_unique<Listener>(*this);
    if (WorldEntity* e = UIListenerEntity(*this)) e->AddWorldAnyVaultValueListener(listener_.get());
}

// _icon is a raw pointer; the weak handle to its scene object tells whether it may still be used.
Icons::IconImage* CostPanel::Icon() const { return iconAlive_.expired() ? nullptr : _icon; }

std::int64_t CostPanel::CostCount() const { return CostValuObj.IsValid() ? CostValuObj.GetCount() : 0; }

// The cost and flag are stored first because every update below reads them. The icon is refreshed
// only here, as it depends on the kind of cost and not on the balance.
void CostPanel::SetCostValu(const ZR::Types::Valu::ValuObj& valuObj, bool flag) {
    CostValuObj = valuObj;
    _flag = flag;
    UpdateIcon();
    UpdateCostText();
    UpdateSlashTextPanel();
    UpdateValuText();
}

void CostPanel::OnVaultChanged() {
    // A vault change can arrive before a cost has been set, when there is nothing to redraw.
    if (!CostValuObj.IsValid()) return;
    UpdateCostText();
    UpdateSlashTextPanel();
    UpdateValuText();
}

void CostPanel::ClearIcon() {
    Icons::IconImage* icon = Icon();
    // The handle is copied before the members are cleared, because Return needs it and the panel
    // should no longer refer to an icon it is giving back.
    const auto alive = iconAlive_;
    _icon = nullptr;
    iconAlive_.reset();
    if (icon) Icons::IconImagePool::Return(icon, alive);
}

void CostPanel::UpdateIcon() {
    ClearIcon();
    std::string path;
    if (IsItem()) {
        const auto* gd = IconEnv::GD(*this);
        const auto* item = gd && CostValuObj.ITM ? gd->Get<GameData::JsonObject::Item>(CostValuObj.ITM->itemID) : nullptr;
        if (item) path = item->ThumbnailPath();
    } else if (CostValuObj.CRN) {
        // Currency pictures are found by type text alone: a type of "gold" gives "Currency/gold".
        path = "Currency/" + CostValuObj.CRN->type;
    }
    Engine::SceneObject* slot = gameObject() ? IconSlot.Resolve(*gameObject()) : nullptr;
    Icons::IconImagePool* pool = Icons::IconImagePool::Of(*this);
    // The old icon is already gone at this point, so a missing path, slot or pool leaves the panel
    // without one.
    if (path.empty() || !slot || !pool) return;
    // SetCostValu runs this before the text updates, so an escaping ZRException would leave the
    // texts showing the previous cost.
    try {
        if (Icons::IconImage* image = pool->Get(path, slot, false)) {
            image->gameObject()->SetActive(true);
            _icon = image;
            iconAlive_ = image->gameObject()->Weak();
        }
    } catch (const ZRException&) {
        // A cost without a picture shows none.
    }
}

std::string CostPanel::GetFormattedCurrency(CrnType crnType, std::int64_t value) {
    return ZRInteger::FormattedStr(value, crnType == CrnType::diamond ? ZRInteger::FormatType::Diamond : ZRInteger::FormatType::Default);
}

void CostPanel::UpdateCostText() {
    auto* text = gameObject() ? CostText.ResolveComponent<Engine::Text>(*gameObject()) : nullptr;
    if (!text) return;
    const std::int64_t count = CostCount();
    // The flag keeps a zero cost from reading as free: count 0 gives "-" with the flag and the
    // FREE text without it, while count 5 shows the formatted number either way.
    if (_flag || count >= 1) {
        if (count < 1) {
            text->text = "-";
        } else if (IsItem()) {
            text->text = ZRInteger::FormattedStr(count, ZRInteger::FormatType::Default);
        } else {
            text->text = GetFormattedCurrency(CostValuObj.CRN->Type(), count);
        }
        return;
    }
    text->text = Icons::PlainText(gameObject(), "FREE");
    text->color = NormalCostTextColor;
}

void CostPanel::UpdateSlashTextPanel() {
    // Uses the same condition as the cost and owned texts, so the slash disappears exactly when
    // the cost reads as free. Change all three together.
    if (Engine::SceneObject* slash = gameObject() ? SlashTextPanel.Resolve(*gameObject()) : nullptr)
        slash->SetActive(_flag || CostCount() >= 1);
}

void CostPanel::UpdateValuText() {
    Engine::SceneObject* obj = gameObject() ? ValuText.Resolve(*gameObject()) : nullptr;
    auto* text = obj ? obj->GetComponent<Engine::Text>() : nullptr;
    if (!text) return;
    const std::int64_t cost = CostCount();
    if (!(_flag || cost >= 1)) {
        obj->SetActive(false);
        return;
    }
    World::WorldFacade* world = IconEnv::World(*this);
    // Stays 0 without a world, so a cost of 1 or more is then drawn as not affordable. With a cost
    // of 10, owning 9 gives the not-enough colour and owning 10 the normal one.
    std::int64_t owned = 0;
    if (IsItem()) {
        owned = world && CostValuObj.ITM ? world->GetInvenItemCount(CostValuObj.ITM->itemID) : 0;
        text->text = ZRInteger::FormattedStr(owned, ZRInteger::FormatType::Default);
    } else {
        const CrnType type = CostValuObj.CRN->Type();
        owned = world ? world->GetVaultCurrency(type) : 0;
        text->text = GetFormattedCurrency(type, owned);
    }
    // Holding exactly the cost is enough.
    text->color = owned < cost ? NotEnoughCostTextColor : NormalCostTextColor;
    // An earlier free cost may have hidden the object.
    obj->SetActive(true);
}

// ---------------------------------------------------------------- CostBoard

namespace {
// Amounts are not compared, only the currency type or item id. Categories other than CRN and ITM
// match nothing.
bool SameCostKind(const ZR::Types::Valu::ValuObj& a, const ZR::Types::Valu::ValuObj& b) {
    if (b.category == "CRN") return a.category == "CRN" && a.CRN && b.CRN && a.CRN->type == b.CRN->type;
    if (b.category == "ITM") return a.category == "ITM" && a.ITM && b.ITM && a.ITM->itemID == b.ITM->itemID;
    return false;
}
}  // namespace

// Skips panels whose scene object is gone but leaves their entries in the list; Remove erases
// those.
std::vector<CostPanel*> CostBoard::Panels() const {
    std::vector<CostPanel*> out;
    for (const auto& [p, alive] : _costPanels)
        if (!alive.expired()) out.push_back(p);
    return out;
}

CostPanel* CostBoard::GetCostPanel(const ZR::Types::Valu::ValuObj& valuObj) const {
    for (CostPanel* p : Panels())
        if (SameCostKind(p->CostValuObj, valuObj)) return p;
    return nullptr;
}

void CostBoard::SetCost(CrnType crnType, std::int64_t cost, bool flag) { SetCostValu(*ZR::Types::Valu::ValuObj::CreateValuCRN(crnType, cost), flag); }

void CostBoard::SetCostValu(const ZR::Types::Valu::ValuObj& valuObj, bool flag) {
    // Setting 100 and then 250 of one currency updates a single panel.
    CostPanel* panel = GetCostPanel(valuObj);
    if (!panel) {
        auto* assets = IconEnv::Of(*this).assets;
        const auto prefab = assets ? assets->LoadAssetPrefab("ui", CostPanelPrefab) : std::nullopt;
        if (!prefab || !prefab->prefab()) throw ZRException("prefab " + CostPanelPrefab + " not found.");
        Engine::SceneObject& inst = prefab->CreateInst(*gameObject(), false);
        panel = inst.GetComponent<CostPanel>();
        if (!panel) {
            // The panel is recorded only after its component is found, so a bad prefab leaves
            // neither a stray child nor a list entry.
            gameObject()->DestroyChild(inst);
            throw ZRException(CostPanelPrefab + " doesn't have CostPanel component.");
        }
        _costPanels.emplace_back(panel, inst.Weak());
    }
    panel->SetCostValu(valuObj, flag);
}

void CostBoard::Remove(CostPanel* panel) {
    if (!panel) return;
    // The entry goes first, while the panel still exists, and the object is destroyed last because
    // it is reached through the panel.
    std::erase_if(_costPanels, [panel](const auto& e) { return e.first == panel || e.second.expired(); });
    gameObject()->DestroyChild(*panel->gameObject());
}

// The zero amount is only a filler, as the lookup ignores amounts.
void CostBoard::UnsetCost(CrnType crnType) { Remove(GetCostPanel(*ZR::Types::Valu::ValuObj::CreateValuCRN(crnType, 0))); }

void CostBoard::UnsetCostValu(const ZR::Types::Valu::ValuObj& valuObj) { Remove(GetCostPanel(valuObj)); }

// ---------------------------------------------------------------- gauges

void GaugeBar::SetRate(float rate) {
    if (!_barImage) return;
    // NaN fails both comparisons below and would otherwise reach fillAmount unclamped.
    if (std::isnan(rate)) rate = 0;
    _barImage->fillAmount = rate < 0 ? 0 : (rate > 1 ? 1 : rate);
}

void GaugeBar::SetColor(Engine::Color color) {
    if (_barImage) _barImage->color = color;
}

// The tween's getter uses a raw pointer to this bar, so the tween has to be stopped before the bar
// goes away.
AnimatingGaugeBar::~AnimatingGaugeBar() { StopFall(); }

void AnimatingGaugeBar::StopFall() {
    if (_tweener) _tweener->Kill();
    _tweener.reset();
}

// A rise is shown at once, while a fall is animated.
void AnimatingGaugeBar::SetRate(float rate) {
    if (std::isnan(rate)) rate = 0;
    // Clamped here as well as in the base class, because the target and the duration are worked
    // out from this value.
    rate = rate < 0 ? 0 : (rate > 1 ? 1 : rate);
    // Starts from the fill on screen, not the last target, so a call in mid fall carries on from
    // where the bar stands.
    const float current = Fill();
    StopFall();
    _targetRate = rate;
    // Equal rates also end here, so the duration below is always above zero.
    if (rate >= current) {
        GaugeBar::SetRate(rate);
        return;
    }
    // Time grows with distance, which keeps the speed constant: falling from 0.8 to 0.3 takes 0.5
    // / GAUGE_SPEED.
    const float duration = (current - rate) / GAUGE_SPEED;
    std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    AnimatingGaugeBar* self = this;
    auto tween = Engine::TweenerRunner::Default().To<float>(
        [self] { return self->Fill(); },
        [alive, self](const float& v) {
            // Calls the base version by name; this class's own SetRate would stop the running
            // tween on its first step.
            if (!alive.expired()) self->GaugeBar::SetRate(v);
        },
        rate, duration);
    tween->SetEase(Engine::Eases::Linear);
    tween->SetTarget(this);
    _tweener = tween;
}

void CountGauge::Awake() {
    // Children that are not found stay null, and WriteText and UpdateGauge skip them.
    _baseTokenText = FindDescendant(*gameObject(), "BaseToken");
    _curTokenText = FindDescendant(*gameObject(), "CurToken");
    Engine::SceneObject* bar = FindDescendant(*gameObject(), "GaugeBar");
    _gaugeBar = bar ? bar->GetComponent<GaugeBar>() : nullptr;
}

void CountGauge::WriteText(Engine::SceneObject* target, const std::string& value) {
    if (!target) return;
    if (auto* localized = target->GetComponent<LocalizedText>()) {
        localized->SetText(value);
    } else {
        Icons::SetTextOf(target, value);
    }
}

void CountGauge::Init(std::int64_t value) {
    _baseTokens = value;
    WriteText(_baseTokenText, std::to_string(value));
}

void CountGauge::UpdateGauge() {
    // Avoids dividing by zero and leaves the display unchanged until a positive base is set.
    if (_baseTokens < 1) return;
    // Only the remainder is shown: with a base of 10, a count of 23 shows 3, and a count of 20
    // shows 0 with an empty bar.
    const std::int64_t shown = _curTokens % _baseTokens;
    WriteText(_curTokenText, std::to_string(shown));
    if (_gaugeBar) _gaugeBar->SetRate(static_cast<float>(ZRInteger::Rate(shown, _baseTokens)));
}

struct ItemGauge::Listener final : IWorldInvenAnyItemCountListener {
    explicit Listener(ItemGauge& g) : gauge(g) {}
    void OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t value) override {
        // The item id comes from the entity, so events from an entity without one are dropped.
        if (entity && entity->hasWorldInvenItemID()) gauge.OnItemCount(entity->worldInvenItemID().Value, value);
    }
    ItemGauge& gauge;
};

ItemGauge::ItemGauge() = default;
// The listener is not copied; the copy registers its own in OnEnable.
ItemGauge::ItemGauge(const ItemGauge& o) : CountGauge(o), itemID(o.itemID) {}

ItemGauge::~ItemGauge() = default;

void ItemGauge::OnEnable() {
    // The listener is created only once an entity exists, so a failed attempt is repeated on the
    // next enable, and an existing one is not added twice.
    if (!listener_) {
        if (WorldEntity* e = UIListenerEntity(*this)) {
            listener_ = std::make_unique<Listener>(*this);
            e->AddWorldInvenAnyItemCountListener(listener_.get());
        }
    }
    if (!itemID.empty()) {
        World::WorldFacade* world = IconEnv::World(*this);
        // Read afresh because changes made while the gauge was disabled did not reach it.
        _curTokens = world ? world->GetInvenItemCount(itemID) : 0;
        UpdateGauge();
    }
}

void ItemGauge::OnDisable() {
    if (!listener_) return;
    // Removal comes before the reset that frees the listener; the reset also lets the next
    // OnEnable register again.
    if (WorldEntity* e = UIListenerEntity(*this); e && e->hasWorldInvenAnyItemCountListener())
        e->RemoveWorldInvenAnyItemCountListener(listener_.get());
    listener_.reset();
}

void ItemGauge::Init(std::int64_t value) {
    // The base amount must be set first, since UpdateGauge divides the count by it.
    CountGauge::Init(value);
    World::WorldFacade* world = IconEnv::World(*this);
    _curTokens = world && !itemID.empty() ? world->GetInvenItemCount(itemID) : 0;
    UpdateGauge();
}

void ItemGauge::OnItemCount(const std::string& changedItemID, std::int32_t value) {
    // The listener hears about every item, so other ids are filtered out here.
    if (changedItemID != itemID) return;
    _curTokens = value;
    UpdateGauge();
}

void TextPanel::OnWriteEvent(const std::string& text) {
    if (gameObject()) Icons::SetTextOf(Text.Resolve(*gameObject()), text);
}

}  // namespace UI
