/*
 * Declares four screen components that each turn one kind of value into a picture with a number.
 * Values come in through InitWithValu or SetValuObj, for items and currencies also through an
 * IconInfo, while direct callers use the typed Init overloads and setters. RelicPotIcon extends
 * ItemIcon by overriding SetItemID and CleanUp; CurrencyIcon and HeroXPIcon derive from Icon
 * directly. Clone runs the copy constructor of its class, so that constructor decides which fields
 * a cloned icon receives.
 */
#pragma once
// The icons of valuables that are not units, gear or relics: an item (count, grade frame and
// background, category icon, wise-man icon, full-stack and cash marks, and the selected-of-owned
// count with a decrease button of material selection), a relic pot (an item icon with the
// pot's relic set), a currency with its amount, and an amount of hero experience.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/ui/icons/Icon.h"

namespace UI::Icons {

class ItemIcon : public Icon, public IValuIcon, public IIconHaving {
public:
    ItemIcon() = default;
    ItemIcon(const ItemIcon& o);
    ~ItemIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ItemIcon>(*this); }

    std::string ItemID;
    std::int32_t Count = 0;
    bool CountTextHidden = false;
    Engine::ObjectRef FramePanel;
    Engine::ObjectRef BackgroundPanel;
    Engine::ObjectRef CountText;
    Engine::ObjectRef CatText;  // a LocalizedText, optional
    Engine::ObjectRef CatIconPanel;
    Engine::ObjectRef DecreaseButtonObject;
    // An empty std::function throws std::bad_function_call when called, so code that runs either
    // callback has to test it first.
    std::function<void(std::int32_t)> m_funcOnClickIncrease;
    std::function<void(std::int32_t)> m_funcOnClickDecrease;
    std::int32_t Index = 0;
    Icons::PointerClickEvent PointerClickDecItemCountEvent;
    Engine::ObjectRef FullStackMark;
    Engine::ObjectRef CashItemEffect;
    Engine::ObjectRef WisemanPanel;

    void InitWithValu(const ZR::Types::Valu::ValuObj& valu) override;
    void SetValuObj(const ZR::Types::Valu::ValuObj& valu) override;
    void InitWithIconInfo(const IconInfos::IconInfo& info) override;
    bool IsIconFor(const IconInfos::IconInfo& info) const override;
    void UpdateBadgeForHaving(const IconInfos::IconInfo& info) override;
    void AddIDToBadgeList(IconInfos::BadgeIDsToTurnOff& list) override;
    using Icon::Init;
    // The using line above keeps Icon's own Init overloads callable; without it this declaration
    // would hide them by name.
    virtual void Init(const std::string& itemID, std::int32_t count, bool countTextHidden, const std::optional<std::string>& buffSrc,
                      bool hidestack);
    // Fails with ZRException for an id without an item row.
    virtual void SetItemID(const std::string& itemID);
    virtual void SetCashItem(const std::string& itemID);
    // The type of the second argument picks the overload: SetCount(3, true) comes here, while
    // SetCount(3, 5) and even SetCount(3, 0) go to the selected-of-owned version below. Pass a
    // real bool for hidestack.
    virtual void SetCount(std::int32_t count, bool hidestack);
    void CleanUp() override;
    // Binds the decrease button's click.
    void Awake() override;

    // Selection display: nSelectedCount of nHasCount (the decrease button shows while some are
    // selected).
    void SetCount(std::int32_t nSelectedCount, std::int32_t nHasCount);
    void SetCountTextHidden(bool hidden);
    void SetupButtonListener(std::function<void(std::int32_t)> funcOnClickIncrease, std::function<void(std::int32_t)> funcOnClickDecrease);
    // The decrease button's click.
    void OnClickDecreaseButton(Engine::PointerEventData& e);

    Engine::SceneObject* Frame() const { return _frame.object(); }
    Engine::SceneObject* Background() const { return _background.object(); }
    Engine::SceneObject* CatIcon() const { return _catIcon.object(); }
    Engine::SceneObject* WisemanIcon() const { return _wisemanIcon.object(); }
    std::string CountTextValue() const;

private:
    void SetCountText(const std::string& text);
    // Private even to RelicPotIcon, which can reach these only through the accessors above and
    // keeps a part of its own for the relic set.
    PooledPart _frame, _background, _catIcon, _wisemanIcon;
};

// The methods it overrides are virtual in ItemIcon, so a call through an ItemIcon reference still
// reaches the pot's versions.
class RelicPotIcon : public ItemIcon {
public:
    RelicPotIcon() = default;
    // A field added to this class must be added here too, or clones lose it. _relicSetIcon is left
    // out on purpose of ownership: a clone starts with an empty part and does not share the
    // source's object.
    RelicPotIcon(const RelicPotIcon& o) : ItemIcon(o), RelicSetIconPanel(o.RelicSetIconPanel) {}
    ~RelicPotIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RelicPotIcon>(*this); }

    Engine::ObjectRef RelicSetIconPanel;
    void SetItemID(const std::string& itemID) override;
    void CleanUp() override;
    Engine::SceneObject* RelicSetIcon() const { return _relicSetIcon.object(); }

private:
    PooledPart _relicSetIcon;
};

class CurrencyIcon : public Icon, public IValuIcon, public IIconHaving {
public:
    CurrencyIcon() = default;
    // Type and Amount are not copied: a clone of an icon with Amount 500 starts with an empty Type
    // and Amount 0 until Init or the setters fill it.
    CurrencyIcon(const CurrencyIcon& o) : Icon(o), CountTextHidden(o.CountTextHidden), CountText(o.CountText) {}
    ~CurrencyIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CurrencyIcon>(*this); }

    std::string Type;
    // 64 bits wide, unlike ItemIcon's Count, so 3000000000 fits here but would not survive a
    // detour through std::int32_t.
    std::int64_t Amount = 0;
    bool CountTextHidden = false;
    Engine::ObjectRef CountText;

    void InitWithValu(const ZR::Types::Valu::ValuObj& valu) override;
    void SetValuObj(const ZR::Types::Valu::ValuObj& valu) override;
    void InitWithIconInfo(const IconInfos::IconInfo& info) override;
    bool IsIconFor(const IconInfos::IconInfo& info) const override;
    // IIconHaving asks for both badge methods, but a currency takes no part in badges, so the
    // bodies are empty and the list passed in stays untouched.
    void UpdateBadgeForHaving(const IconInfos::IconInfo&) override {}
    void AddIDToBadgeList(IconInfos::BadgeIDsToTurnOff&) override {}
    using Icon::Init;
    void Init(const std::string& type, std::int64_t amount, bool countTextHidden, const std::optional<std::string>& buffSrc);
    void SetType(const std::string& type);
    void SetAmount(std::int64_t amount);
    void SetCountTextHidden(bool hidden);
};

// Does not implement IIconHaving, so unlike the item and currency icons it cannot be handed to
// code that needs that interface.
class HeroXPIcon : public Icon, public IValuIcon {
public:
    HeroXPIcon() = default;
    // XP is not copied, so a clone starts at 0 whatever the source holds.
    HeroXPIcon(const HeroXPIcon& o) : Icon(o), XPText(o.XPText) {}
    ~HeroXPIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<HeroXPIcon>(*this); }

    std::int32_t XP = 0;
    Engine::ObjectRef XPText;

    void InitWithValu(const ZR::Types::Valu::ValuObj& valu) override;
    void SetValuObj(const ZR::Types::Valu::ValuObj& valu) override;
    using Icon::Init;
    void Init(std::int32_t xp, const std::optional<std::string>& buffSrc);
    void SetXP(std::int32_t xp);
};

}  // namespace UI::Icons
