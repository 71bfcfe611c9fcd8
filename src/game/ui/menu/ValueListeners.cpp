/*
 * Keeps amount texts, floating gains and dots in step with currency and item events of the World.
 * Each component registers itself as a listener on a World entity and takes the registration back
 * in its destructor, so that no event reaches a destroyed object. The amount text and the dot use
 * entities shared through the context, while the floating gains get an entity of their own. The
 * World is reached through the frame environment and may be absent, so lookups are checked for
 * null. Awake has to come before the first refresh or Setup call, because it finds the text or
 * image they change.
 */
#include "game/ui/menu/ValueListeners.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/Log.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/AssetService.h"
#include "game/protocol/ProfileRecords.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Tweener.h"

namespace UI {

namespace {

// Looked up anew on each use and not stored, so a destructor sees whether the World is still
// there.
World::WorldFacade* Facade(const Engine::SceneObject* at) { return UI::FrameEnv::Of(at).world; }

WorldEntity* ListenerUI(const Engine::SceneObject* at) {
    World::WorldFacade* f = Facade(at);
    return f != nullptr ? f->Context().worldListenerUIEntity() : nullptr;
}

WorldEntity* ListenerVault(const Engine::SceneObject* at) {
    World::WorldFacade* f = Facade(at);
    return f != nullptr ? f->Context().worldListenerVaultCurrencyEntity() : nullptr;
}

}  // namespace

// ---- CurrencyTextListener ----

std::string CurrencyTextListener::FormatAmount(CrnType type, std::int64_t value) {
    if (type == CrnType::diamond) return std::to_string(value);
    return Utilities::ZRInteger::FormattedStr(value, Utilities::ZRInteger::FormatType::Default);
}

CurrencyTextListener::~CurrencyTextListener() {
    // The flag is set only after Awake has registered, and the copy constructor leaves it false. A
    // clone that never woke therefore doesn't remove a registration it never made.
    if (!registered_) return;
    if (WorldEntity* e = ListenerVault(gameObject()); e != nullptr && e->hasWorldAnyVaultValueListener())
        e->RemoveWorldAnyVaultValueListener(this, true);
}

void CurrencyTextListener::Awake() {
    // A reference that is set takes precedence; the text on this object is used only when none is
    // set. If no text is found, Refresh does nothing.
    text_ = Amount.set ? Amount.ResolveComponent<Engine::Text>(*gameObject()) : gameObject()->GetComponent<Engine::Text>();
    if (WorldEntity* e = ListenerVault(gameObject())) {
        e->AddWorldAnyVaultValueListener(this);
        registered_ = true;
    } else {
        ZR::Log::Warning("World context is null.");
    }
}

void CurrencyTextListener::Refresh() {
    World::WorldFacade* f = Facade(gameObject());
    if (text_ == nullptr || f == nullptr) return;
    text_->text = FormatAmount(CurrencyType, f->GetVaultCurrency(CurrencyType));
}

// The event's own data is ignored and the amount read again from the facade. A gold text thus also
// refreshes when diamonds change, which gives the same string and needs no filter.
void CurrencyTextListener::OnWorldAnyVaultValue(WorldEntity*, const std::shared_ptr<ZR::Res::VaultCrn>&) { Refresh(); }

// ---- EarnValuListener ----

EarnValuListener::~EarnValuListener() {
    World::WorldFacade* f = Facade(gameObject());
    // The entity was made in the World's context, so it is touched only while the facade can still
    // be reached. The registration goes first, then the entity that carried it.
    if (_listenerE != nullptr && f != nullptr) {
        if (_listenerE->hasWorldProxyAnyEarnValuListener()) _listenerE->RemoveWorldProxyAnyEarnValuListener(this, true);
        _listenerE->Destroy();
    }
    // The floating texts hang under another object and could outlive this component. Those that
    // have already ended are skipped through their expired weak pointers.
    for (const auto& w : shown_)
        if (auto o = w.lock(); o && o->parent()) o->parent()->DestroyChild(*o);
}

void EarnValuListener::Awake() {
    if (World::WorldFacade* f = Facade(gameObject())) {
        // An own entity can be destroyed whole in the destructor without disturbing other
        // listeners.
        _listenerE = f->Context().CreateEntity();
        _listenerE->AddWorldProxyAnyEarnValuListener(this);
    }
}

void EarnValuListener::OnWorldProxyAnyEarnValu(WorldEntity*, const ZR::CrnTypeValue& crnType, int32_t amount) {
    // Events for every currency arrive here; only the configured one makes a text.
    if (crnType != CurrencyType) return;
    Engine::SceneObject* parent = ParentTransform.Resolve(*gameObject());
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(*this).assets;
    if (parent == nullptr || assets == nullptr) return;
    auto prefab = assets->LoadAssetPrefab("ui", kTemplate);
    if (!prefab) return;
    Engine::SceneObject& made = prefab->CreateInst(*parent, false);
    auto* text = made.GetComponentInChildren<Engine::Text>(true);
    if (text != nullptr) text->text = "+" + Utilities::ZRInteger::FormattedStr(static_cast<std::int64_t>(amount));
    auto* rt = made.GetComponent<Engine::RectTransform>();
    if (rt != nullptr) rt->anchoredPosition = {0, 0};
    // Drops the entries of texts that are gone, so the list doesn't grow with every event.
    std::erase_if(shown_, [](const auto& w) { return w.expired(); });
    shown_.push_back(made.Weak());

    // Every tween runs on real time and checks that the text still exists.
    auto& runner = Engine::TweenerRunner::Unscaled();
    // The tweens hold a weak pointer so that they don't keep the object alive. The raw rt, text
    // and obj pointers may be followed only after this check, as they die with the object.
    const std::weak_ptr<Engine::SceneObject> alive = made.Weak();
    Engine::SceneObject* obj = &made;
    if (rt != nullptr) {
        runner.To<float>([rt, alive] { return alive.expired() ? 0.0f : rt->anchoredPosition.y; },
                         [rt, alive](const float& y) {
                             if (!alive.expired()) rt->anchoredPosition = {0, y};
                         },
                         24.0f, 1.0f)
            ->SetTarget(obj);
        // The scale goes from 0.5 to 1.5 by 0.2 s and to 1 by 0.4 s, then holds until 0.7 s; the
        // fade ends at 1.0 s, together with the rise to y = 24. Changing one duration means
        // adjusting the others and the removal delay below.
        rt->localScale = {0.5f, 0.5f};
        const auto scaleTo = [rt, alive](float end, float duration) {
            return Engine::TweenerRunner::Nested<float>([rt, alive] { return alive.expired() ? 0.0f : rt->localScale.x; },
                                                         [rt, alive](const float& s) {
                                                             if (!alive.expired()) rt->localScale = {s, s};
                                                         },
                                                         end, duration);
        };
        auto seq = runner.Sequence();
        seq->Append(scaleTo(1.5f, 0.2f));
        seq->Append(scaleTo(1.0f, 0.2f));
        seq->AppendInterval(0.3f);
        if (text != nullptr) {
            text->color.a = 1;
            seq->Append(Engine::TweenerRunner::Nested<float>([text, alive] { return alive.expired() ? 0.0f : text->color.a; },
                                                              [text, alive](const float& a) {
                                                                  if (!alive.expired()) text->color.a = a;
                                                              },
                                                              0.0f, 0.3f));
        }
        seq->SetTarget(obj);
    }
    // Removal has its own sequence, so it also happens when the prefab has no RectTransform and
    // the ones above are not made. It is given no target, so the KillTarget call below is not
    // aimed at it.
    auto end = runner.Sequence();
    end->AppendInterval(1.0f);
    end->OnComplete([alive, obj] {
        if (alive.expired() || obj->parent() == nullptr) return;
        // The object's tweens are stopped before the object they work on is destroyed.
        Engine::TweenerRunner::Unscaled().KillTarget(obj);
        obj->parent()->DestroyChild(*obj);
    });
}

// ---- ValuDot ----

ValuDot::~ValuDot() {
    WorldEntity* ui = ListenerUI(gameObject());
    if (ui == nullptr) return;
    // Each Setup call that finds the entity adds another registration, so as many are removed as
    // were counted. The loop stops early if the entity no longer has the listener component.
    for (; vaultRegistrations_ > 0 && ui->hasWorldAnyVaultValueListener(); --vaultRegistrations_)
        ui->RemoveWorldAnyVaultValueListener(this, true);
    for (; itemRegistrations_ > 0 && ui->hasWorldInvenAnyItemCountListener(); --itemRegistrations_)
        ui->RemoveWorldInvenAnyItemCountListener(this, true);
}

void ValuDot::Awake() { _dotImage = gameObject()->GetComponent<Engine::Image>(); }

void ValuDot::Show(bool on) {
    if (_dotImage != nullptr) _dotImage->enabled = on;
}

std::optional<bool> ValuDot::Check() const {
    if (_checkValuDot.empty()) return std::nullopt;
    std::optional<bool> last;
    // Works on a copy because a test may itself call AddCheck or RemoveCheck, which would
    // invalidate the iteration. All tests run and the last answer counts: true followed by false
    // gives false. An empty handler counts as false.
    const auto copy = _checkValuDot;
    for (const auto& [id, h] : copy) last = h ? h() : false;
    return last;
}

std::size_t ValuDot::AddCheck(ValuDotHandler handler) {
    // Ids start at 1 and the counter is not reset when a Setup call clears the tests. An id kept
    // from before therefore can't remove a later test.
    _checkValuDot.emplace_back(++nextCheck_, std::move(handler));
    return nextCheck_;
}

void ValuDot::RemoveCheck(std::size_t id) {
    std::erase_if(_checkValuDot, [id](const auto& e) { return e.first == id; });
}

void ValuDot::RegisterVault() {
    if (WorldEntity* ui = ListenerUI(gameObject())) {
        ui->AddWorldAnyVaultValueListener(this);
        ++vaultRegistrations_;
    }
}

void ValuDot::RegisterItems() {
    if (WorldEntity* ui = ListenerUI(gameObject())) {
        ui->AddWorldInvenAnyItemCountListener(this);
        ++itemRegistrations_;
    }
}

// The limit is stored before UpdateCurrency compares against it. Tests already attached are kept
// and still outrank the limit. Without a World the amount counts as 0.
void ValuDot::SetupCurrency(CrnType crnType, std::int64_t currencyLimit) {
    _currencyLimit = currencyLimit;
    currency_ = crnType;
    RegisterVault();
    World::WorldFacade* f = Facade(gameObject());
    UpdateCurrency(f != nullptr ? f->GetVaultCurrency(crnType) : 0);
}

void ValuDot::SetupCurrency(CrnType crnType, ValuDotHandler customHandler) {
    // The new handler replaces all earlier tests. As a test is now present, the stored limit no
    // longer decides.
    _checkValuDot.clear();
    AddCheck(std::move(customHandler));
    currency_ = crnType;
    RegisterVault();
    World::WorldFacade* f = Facade(gameObject());
    UpdateCurrency(f != nullptr ? f->GetVaultCurrency(crnType) : 0);
}

void ValuDot::SetupItem(const std::string& itemID, std::int32_t itemLimit) {
    _itemID = itemID;
    _itemLimit = itemLimit;
    // If the item has no entity or no count yet, the dot stays as it is until a count event
    // arrives.
    if (World::WorldFacade* f = Facade(gameObject()))
        if (WorldEntity* item = f->GetItemEntity(itemID); item != nullptr && item->hasWorldInvenItemCount())
            Show(item->worldInvenItemCount().Value >= itemLimit);
    RegisterItems();
}

void ValuDot::SetupItem(ValuDotHandler customHandler) {
    _checkValuDot.clear();
    AddCheck(std::move(customHandler));
    Show(Check().value_or(false));
    RegisterItems();
}

void ValuDot::UpdateCurrency(std::int64_t amount) {
    // A test's answer outranks the limit. Without tests, reaching the limit is enough: with a
    // limit of 100, an amount of 100 shows the dot and 99 hides it.
    const std::optional<bool> test = Check();
    Show(test ? *test : amount >= _currencyLimit);
}

void ValuDot::OnWorldAnyVaultValue(WorldEntity* entity, const std::shared_ptr<ZR::Res::VaultCrn>& value) {
    // Until a SetupCurrency call currency_ is empty and events are ignored. Afterwards only events
    // of that currency pass.
    if (!currency_ || entity == nullptr || !entity->hasWorldVaultCrnType() || entity->worldVaultCrnType().Value != *currency_) return;
    UpdateCurrency(value != nullptr ? value->now : 0);
}

void ValuDot::OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t count) {
    // With tests attached, a change of any item asks them again, since they may depend on more
    // than one item. Without tests, only the item given to SetupItem can change the dot.
    if (const std::optional<bool> test = Check()) {
        Show(*test);
        return;
    }
    if (entity != nullptr && entity->hasWorldInvenItemID() && entity->worldInvenItemID().Value == _itemID) Show(count >= _itemLimit);
}

}  // namespace UI
