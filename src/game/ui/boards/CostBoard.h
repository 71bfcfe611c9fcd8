#pragma once
// Prices against what the player owns, and gauges. A CostBoard holds one CostPanel per cost (a
// currency or an item), made from its panel template; a panel shows the cost's icon, the cost and
// the owned amount coloured as enough or not (equal counts as enough), or "FREE" for a zero
// cost. It follows vault changes (not item counts). GaugeBar sets the fill of a filled image;
// AnimatingGaugeBar lets the fill fall at 0.22 of the bar per second of game time and jumps up at
// once. CountGauge shows a count modulo a base as a number and a bar; ItemGauge follows one
// item's owned count.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/base/types/Valu.h"
#include "game/ui/icons/Icon.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/UIControls.h"

namespace UI {

class LocalizedText;

class CostPanel : public Engine::Behaviour {
public:
    CostPanel();
    CostPanel(const CostPanel& o);
    ~CostPanel() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CostPanel>(*this); }

    ZR::Types::Valu::ValuObj CostValuObj;
    Engine::ObjectRef CostText;
    Engine::ObjectRef SlashTextPanel;
    Engine::Color NormalCostTextColor{1, 1, 1, 1};
    Engine::Color NotEnoughCostTextColor{1, 0.25f, 0.25f, 1};
    Engine::ObjectRef IconSlot;
    Engine::ObjectRef ValuText;

    // Registers for vault changes (placed objects only, never a template).
    void Start() override;
    // Stores both and refreshes icon, cost text, separator and owned amount.
    void SetCostValu(const ZR::Types::Valu::ValuObj& valuObj, bool flag);
    void UpdateIcon();
    void UpdateCostText();
    void UpdateSlashTextPanel();
    void UpdateValuText();
    static std::string GetFormattedCurrency(CrnType crnType, std::int64_t value);
    void ClearIcon();
    // The vault changed: texts are rewritten (steps 2 to 4).
    void OnVaultChanged();

    Icons::IconImage* Icon() const;
    bool Flag() const { return _flag; }

private:
    struct Listener;
    bool IsItem() const { return CostValuObj.category == "ITM"; }
    std::int64_t CostCount() const;
    Icons::IconImage* _icon = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
    bool _flag = false;
    std::unique_ptr<Listener> listener_;
};

class CostBoard : public Engine::Behaviour {
public:
    CostBoard() = default;
    CostBoard(const CostBoard& o) : Engine::Behaviour(o), CostPanelPrefab(o.CostPanelPrefab) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CostBoard>(*this); }

    // The "ui" template of one panel.
    std::string CostPanelPrefab = "Common/CostPanel";

    void SetCost(CrnType crnType, std::int64_t cost, bool flag);
    void SetCostValu(const ZR::Types::Valu::ValuObj& valuObj, bool flag);
    CostPanel* GetCostPanel(const ZR::Types::Valu::ValuObj& valuObj) const;
    void UnsetCost(CrnType crnType);
    void UnsetCostValu(const ZR::Types::Valu::ValuObj& valuObj);
    // The live panels in creation order.
    std::vector<CostPanel*> Panels() const;

private:
    void Remove(CostPanel* panel);
    std::vector<std::pair<CostPanel*, std::weak_ptr<Engine::SceneObject>>> _costPanels;
};

class GaugeBar : public Engine::Behaviour {
public:
    GaugeBar() = default;
    GaugeBar(const GaugeBar& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GaugeBar>(*this); }

    void Awake() override { _barImage = gameObject()->GetComponent<Engine::Image>(); }
    // The fill amount, clamped to [0, 1]; NaN counts as 0.
    virtual void SetRate(float rate);
    void SetColor(Engine::Color color);
    float Fill() const { return _barImage ? _barImage->fillAmount : 0.0f; }

protected:
    Engine::Image* _barImage = nullptr;
};

class AnimatingGaugeBar : public GaugeBar {
public:
    static constexpr float GAUGE_SPEED = 0.22f;
    AnimatingGaugeBar() = default;
    AnimatingGaugeBar(const AnimatingGaugeBar& o) : GaugeBar(o) {}
    ~AnimatingGaugeBar() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AnimatingGaugeBar>(*this); }

    void Initialize() { GaugeBar::SetRate(0); }
    void SetRate(float rate) override;
    bool IsFalling() const { return _tweener && _tweener->IsActive() && !_tweener->IsComplete(); }
    // The length of the running fall (0 without one).
    float FallDuration() const { return IsFalling() ? _tweener->Duration() : 0.0f; }

private:
    void StopFall();
    float _targetRate = 0;
    Engine::TweenerHandle _tweener;
};

class CountGauge : public Engine::Behaviour {
public:
    CountGauge() = default;
    CountGauge(const CountGauge& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CountGauge>(*this); }

    // Finds "BaseToken", "CurToken" and "GaugeBar" below itself.
    void Awake() override;
    virtual void Init(std::int64_t value);
    void UpdateGauge();
    void SetCurrent(std::int64_t value) { _curTokens = value; }
    std::int64_t Base() const { return _baseTokens; }

protected:
    std::int64_t _baseTokens = 0;
    std::int64_t _curTokens = 0;

private:
    void WriteText(Engine::SceneObject* target, const std::string& value);
    Engine::SceneObject* _baseTokenText = nullptr;
    Engine::SceneObject* _curTokenText = nullptr;
    GaugeBar* _gaugeBar = nullptr;
};

class ItemGauge : public CountGauge {
public:
    ItemGauge();
    ItemGauge(const ItemGauge& o);
    ~ItemGauge() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ItemGauge>(*this); }

    std::string itemID;

    // Registers for item counts and reads the count of its item while enabled; disabled, it
    // unregisters.
    void OnEnable() override;
    void OnDisable() override;
    void Init(std::int64_t value) override;
    void OnItemCount(const std::string& changedItemID, std::int32_t value);

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
};

// Writes an authored event's string into its text element, unchanged.
class TextPanel : public Engine::Behaviour {
public:
    TextPanel() = default;
    TextPanel(const TextPanel& o) : Engine::Behaviour(o), Text(o.Text) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TextPanel>(*this); }
    Engine::ObjectRef Text;
    void OnWriteEvent(const std::string& text);
};

// A marker of ticket bars.
class TicketStatusForBar : public Engine::ComponentOf<TicketStatusForBar> {};

}  // namespace UI
