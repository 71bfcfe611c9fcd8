#pragma once
// Interface elements bound to the account's currencies and items: a text that shows a vault
// amount, a floating "+amount" text on every earn-value event of a currency, and a dot shown
// while an owned amount reaches a limit (or while its owner's test holds).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/GameEnums.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI {

class CurrencyTextListener : public Engine::Behaviour, public IWorldAnyVaultValueListener {
public:
    CurrencyTextListener() = default;
    CurrencyTextListener(const CurrencyTextListener& o)
        : Engine::Behaviour(o), IWorldAnyVaultValueListener(), CurrencyType(o.CurrencyType), Amount(o.Amount) {}
    ~CurrencyTextListener() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CurrencyTextListener>(*this); }

    CrnType CurrencyType = CrnType::gold;
    // The text (none: the text on this object).
    Engine::ObjectRef Amount;

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Refresh();
    void OnWorldAnyVaultValue(WorldEntity* entity, const std::shared_ptr<ZR::Res::VaultCrn>& value) override;
    // Diamonds in plain digits, every other currency in the short form of big numbers.
    static std::string FormatAmount(CrnType type, std::int64_t value);

private:
    Engine::Text* text_ = nullptr;
    bool registered_ = false;
};

class EarnValuListener : public Engine::Behaviour, public IWorldProxyAnyEarnValuListener {
public:
    static constexpr const char* kTemplate = "Common/ValuEarnText";

    EarnValuListener() = default;
    EarnValuListener(const EarnValuListener& o)
        : Engine::Behaviour(o), IWorldProxyAnyEarnValuListener(), CurrencyType(o.CurrencyType), ParentTransform(o.ParentTransform) {}
    ~EarnValuListener() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EarnValuListener>(*this); }

    CrnType CurrencyType = CrnType::gold;
    Engine::ObjectRef ParentTransform;

    // Makes the World entity that carries the listener registration.
    void Awake() override;
    void OnWorldProxyAnyEarnValu(WorldEntity* entity, const ZR::CrnTypeValue& crnType, int32_t amount) override;

private:
    WorldEntity* _listenerE = nullptr;
    std::vector<std::weak_ptr<Engine::SceneObject>> shown_;
};

class ValuDot : public Engine::Behaviour, public IWorldAnyVaultValueListener, public IWorldInvenAnyItemCountListener {
public:
    using ValuDotHandler = std::function<bool()>;

    ValuDot() = default;
    ValuDot(const ValuDot& o) : Engine::Behaviour(o), IWorldAnyVaultValueListener(), IWorldInvenAnyItemCountListener() {}
    ~ValuDot() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ValuDot>(*this); }

    void Awake() override;
    void SetupCurrency(CrnType crnType, std::int64_t currencyLimit);
    void SetupCurrency(CrnType crnType, ValuDotHandler customHandler);
    void SetupItem(const std::string& itemID, std::int32_t itemLimit);
    void SetupItem(ValuDotHandler customHandler);
    // Further tests; when several are attached the answer of the last one added counts.
    std::size_t AddCheck(ValuDotHandler handler);
    void RemoveCheck(std::size_t id);
    bool Shown() const { return _dotImage != nullptr && _dotImage->enabled; }

    void OnWorldAnyVaultValue(WorldEntity* entity, const std::shared_ptr<ZR::Res::VaultCrn>& value) override;
    void OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t count) override;

private:
    void UpdateCurrency(std::int64_t amount);
    void Show(bool on);
    // The last test's answer; none without tests.
    std::optional<bool> Check() const;
    void RegisterVault();
    void RegisterItems();
    std::vector<std::pair<std::size_t, ValuDotHandler>> _checkValuDot;
    std::size_t nextCheck_ = 0;
    std::int64_t _currencyLimit = 0;
    std::optional<CrnType> currency_;
    std::string _itemID;
    std::int32_t _itemLimit = 0;
    Engine::Image* _dotImage = nullptr;
    int vaultRegistrations_ = 0, itemRegistrations_ = 0;
};

}  // namespace UI
