/*
 * Describes the icon components to the template system in two independent steps. The first
 * registers each component type under a name with the fields a template may set, starting from
 * helpers that hold the fields related kinds share. The second registers contracts that tie a type
 * name to a template path and the bindings expected in it. Both steps spell the type names as
 * plain strings, so a renamed type has to be changed in each of them.
 */
#include "game/ui/icons/IconTemplates.h"

#include "game/ui/menu/BadgeDots.h"
#include "game/ui/icons/GearIcons.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconParts.h"
#include "game/ui/icons/IconSlots.h"
#include "game/ui/icons/ItemIcons.h"
#include "game/ui/icons/TemplateFields.h"
#include "game/ui/icons/UnitIcons.h"

namespace UI::Icons {

namespace {

using Templates::Fields;
using Templates::RegisterMarker;
// A function cannot be renamed by a using-declaration, so a constant function pointer supplies the
// short name. Calls through it have to pass all arguments, since default ones do not apply.
constexpr auto Contract = Templates::RegisterUIContract;

// The fields every icon kind shares.
template <class T>
Fields<T> IconFields(const std::string& name) {
    // The members are looked up by name on T, so no common base is demanded, but a kind that lacks
    // one of them does not compile.
    Fields<T> f(name);
    f.String("_iconType", &T::_iconType)
        .Ref("ThumbnailPanel", &T::ThumbnailPanel)
        .Ref("BuffSrcPanel", &T::BuffSrcPanel)
        .Ref("RearLayer", &T::RearLayer)
        .Ref("FrontLayer", &T::FrontLayer)
        .Ref("BadgePanel", &T::BadgePanel)
        .Ref("TouchPanel", &T::TouchPanel)
        .Float("BlockThreshold", &T::BlockThreshold)
        .Float("HoldEventDelay", &T::HoldEventDelay)
        .String("ClickSfxID", &T::ClickSfxID)
        .Bool("MuteSfx", &T::MuteSfx);
    // Handed back unregistered: the caller may chain fields of its own and has to end with
    // Register().
    return f;
}

template <class T>
Fields<T> ItemFields(const std::string& name) {
    // Starts from the shared icon fields, so a field added there reaches the item kinds, gear and
    // relics as well.
    auto f = IconFields<T>(name);
    f.Bool("CountTextHidden", &T::CountTextHidden)
        .Ref("FramePanel", &T::FramePanel)
        .Ref("BackgroundPanel", &T::BackgroundPanel)
        .Ref("CountText", &T::CountText)
        .Ref("CatText", &T::CatText)
        .Ref("CatIconPanel", &T::CatIconPanel)
        .Ref("DecreaseButtonObject", &T::DecreaseButtonObject)
        .Ref("FullStackMark", &T::FullStackMark)
        .Ref("CashItemEffect", &T::CashItemEffect)
        .Ref("WisemanPanel", &T::WisemanPanel);
    return f;
}

template <class T>
Fields<T> GearFields(const std::string& name) {
    // Used by the normal and the cold gear icon. Their count fields differ in name, so each
    // registration adds its own.
    auto f = IconFields<T>(name);
    f.Ref("RegionBase", &T::RegionBase)
        .Ref("RegionIconPanel", &T::RegionIconPanel)
        .Ref("FramePanel", &T::FramePanel)
        .Ref("BackgroundPanel", &T::BackgroundPanel)
        .Ref("EnchantedTag", &T::EnchantedTag)
        .Ref("UpgradeParent", &T::UpgradeParent)
        .Ref("IconAnimator", &T::IconAnimator);
    return f;
}

template <class T>
Fields<T> RelicFields(const std::string& name) {
    // Differs from the gear set in having no region base, enchanted tag or upgrade parent, but a
    // relic set panel and a wiseman panel.
    auto f = IconFields<T>(name);
    f.Ref("RegionIconPanel", &T::RegionIconPanel)
        .Ref("FramePanel", &T::FramePanel)
        .Ref("BackgroundPanel", &T::BackgroundPanel)
        .Ref("RelicSetIconPanel", &T::RelicSetIconPanel)
        .Ref("WisemanPanel", &T::WisemanPanel)
        .Ref("IconAnimator", &T::IconAnimator);
    return f;
}

}  // namespace

void RegisterIconTemplateTypes() {
    // T is given explicitly, as it cannot be deduced from the name. The string and the template
    // argument must therefore be kept in step by hand.
    IconFields<UnitIcon>("UI.Icons.UnitIcon")
        .Color("LevelTextColorNormal", &UnitIcon::LevelTextColorNormal)
        .Color("LevelTextColorSync", &UnitIcon::LevelTextColorSync)
        .Ref("FramePanel", &UnitIcon::FramePanel)
        .Ref("StarParent", &UnitIcon::StarParent)
        .Ref("RegionIconPanel", &UnitIcon::RegionIconPanel)
        .Ref("LevelText", &UnitIcon::LevelText)
        .Register();
    IconFields<AccountIcon>("UI.Icons.AccountIcon").Register();
    IconFields<MonsterIcon>("UI.Icons.MonsterIcon")
        .Ref("LevelText", &MonsterIcon::LevelText)
        .Ref("RegionIconPanel", &MonsterIcon::RegionIconPanel)
        .Ref("FramePanel", &MonsterIcon::FramePanel)
        .Register();
    ItemFields<ItemIcon>("UI.Icons.ItemIcon").Register();
    // The pot icon takes the whole item set and adds the one panel that its SetItemID fills.
    ItemFields<RelicPotIcon>("UI.Icons.RelicPotIcon").Ref("RelicSetIconPanel", &RelicPotIcon::RelicSetIconPanel).Register();
    // Built on the plain icon set, not the item set, so the two count fields are listed here by
    // hand.
    IconFields<CurrencyIcon>("UI.Icons.CurrencyIcon")
        .Bool("CountTextHidden", &CurrencyIcon::CountTextHidden)
        .Ref("CountText", &CurrencyIcon::CountText)
        .Register();
    IconFields<HeroXPIcon>("UI.Icons.HeroXPIcon").Ref("XPText", &HeroXPIcon::XPText).Register();
    GearFields<GearIcon>("UI.Icons.GearIcon")
        .Ref("CountText", &GearIcon::CountText)
        .Ref("RegionEffect", &GearIcon::RegionEffect)
        .Register();
    GearFields<ColdGearIcon>("UI.Icons.ColdGearIcon")
        .Ref("ColdGearCount", &ColdGearIcon::ColdGearCount)
        .Ref("ColdGearCountDecrease", &ColdGearIcon::ColdGearCountDecrease)
        .Ref("FullStackMark", &ColdGearIcon::FullStackMark)
        .Register();
    RelicFields<RelicIcon>("UI.Icons.RelicIcon").Register();
    RelicFields<ColdRelicIcon>("UI.Icons.ColdRelicIcon")
        .Ref("ColdRelicCount", &ColdRelicIcon::ColdRelicCount)
        .Ref("ColdRelicCountDecrease", &ColdRelicIcon::ColdRelicCountDecrease)
        .Ref("FullStackMark", &ColdRelicIcon::FullStackMark)
        .Register();

    Fields<IconImage>("UI.Icons.IconImage").String("AssetImagePath", &IconImage::AssetImagePath).Register();
    // Registered without fields. IsIconSet is public but left out on purpose of use: Awake resets
    // it to false, so a value set in a template would not last.
    RegisterMarker<EmptyIcon>("UI.Icons.EmptyIcon");
    RegisterMarker<MemberUnitIconLink>("UI.Icons.MemberUnitIconLink");
    RegisterMarker<IconPool>("UI.Icons.IconPool");
    RegisterMarker<IconImagePool>("UI.Icons.IconImagePool");
    Fields<IconSlots::IconSlot>("UI.IconSlots.IconSlot").Ref("SlotPanel", &IconSlots::IconSlot::SlotPanel).Register();
    // This registration starts from an empty set, so the SlotPanel inherited from IconSlot has to
    // be named again. A field added to IconSlot needs a line here too.
    Fields<IconSlots::MonsterIconSlot>("UI.IconSlots.MonsterIconSlot")
        .Ref("SlotPanel", &IconSlots::MonsterIconSlot::SlotPanel)
        .Ref("BossPanel", &IconSlots::MonsterIconSlot::BossPanel)
        .Register();
    // The same two members that the copy constructor carries over. Waiting callbacks and the bus
    // registration are run-time state and belong to neither.
    Fields<HoldEffectAnimationEventHandler>("UI.HoldEffectAnimationEventHandler")
        .Ref("HoldEffectAnimation", &HoldEffectAnimationEventHandler::HoldEffectAnimation)
        .Float("Speed", &HoldEffectAnimationEventHandler::Speed)
        .Register();
    Fields<IconComponent::RegionPointPanel>("UI.IconComponent.RegionPointPanel")
        .Ref("PointText", &IconComponent::RegionPointPanel::PointText)
        .Ref("RegionIconSlot", &IconComponent::RegionPointPanel::RegionIconSlot)
        .Register();
    Fields<IconComponent::IconAnimator>("UI.IconComponent.IconAnimator").Ref("Animator", &IconComponent::IconAnimator::Animator).Register();
    // Without a value from the template the member keeps its initial "ui".
    Fields<ImagePanel>("UI.ImagePanel").String("ResoruceType", &ImagePanel::ResoruceType).Register();
}

void RegisterIconContracts() {
    // Bindings common to the icon contracts that go through the helper below.
    const std::vector<Meta::Binding> base = {{"TouchPanel", "Image"}, {"Thumbnail", "RectTransform"}, {"Front", "RectTransform"}};
    auto with = [&base](std::vector<Meta::Binding> more) {
        // Works on a copy, so the additions of one contract do not leak into the next. The common
        // bindings come first, then the additions.
        std::vector<Meta::Binding> all = base;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    Contract("UI.Icons.UnitIcon", "Icons/UnitIcon",
             with({{"", "UI.Icons.UnitIcon"}, {"Frame", ""}, {"Stars/Star5", "Image"}, {"Region", ""}, {"Level", "Text"}}));
    Contract("UI.Icons.AccountIcon", "Icons/AccountIcon", with({{"", "UI.Icons.AccountIcon"}}));
    Contract("UI.Icons.MonsterIcon", "Icons/MonsterIcon", with({{"", "UI.Icons.MonsterIcon"}, {"Frame", ""}, {"Region", ""}, {"Level", "Text"}}));
    Contract("UI.Icons.ItemIcon", "Icons/ItemIcon",
             with({{"", "UI.Icons.ItemIcon"}, {"Frame", ""}, {"Background", ""}, {"Count", "Text"}, {"Decrease", "Button"}, {"FullStack", ""}}));
    Contract("UI.Icons.RelicPotIcon", "Icons/RelicPotIcon", with({{"", "UI.Icons.RelicPotIcon"}, {"Count", "Text"}, {"RelicSet", ""}}));
    Contract("UI.Icons.CurrencyIcon", "Icons/CurrencyIcon", with({{"", "UI.Icons.CurrencyIcon"}, {"Count", "Text"}}));
    Contract("UI.Icons.HeroXPIcon", "Icons/HeroXPIcon", with({{"", "UI.Icons.HeroXPIcon"}, {"XP", "Text"}}));
    // Two bindings share one path here, because the same object is asked for both the gear icon
    // and its animator.
    Contract("UI.Icons.GearIcon", "Icons/GearIcon",
             with({{"", "UI.Icons.GearIcon"}, {"Frame", ""}, {"Background", ""}, {"Count", "Text"}, {"Upgrades/Upgrade5", ""}, {"", "UI.IconComponent.IconAnimator"}}));
    Contract("UI.Icons.ColdGearIcon", "Icons/ColdGearIcon",
             with({{"", "UI.Icons.ColdGearIcon"}, {"Count", "Text"}, {"Decrease", "Button"}, {"FullStack", ""}, {"Upgrades/Upgrade5", ""}}));
    Contract("UI.Icons.RelicIcon", "Icons/RelicIcon", with({{"", "UI.Icons.RelicIcon"}, {"Frame", ""}, {"Wiseman", ""}}));
    Contract("UI.Icons.ColdRelicIcon", "Icons/ColdRelicIcon",
             with({{"", "UI.Icons.ColdRelicIcon"}, {"Count", "Text"}, {"Decrease", "Button"}, {"FullStack", ""}}));
    // This contract and the next pass their lists directly, without the common bindings: neither
    // component is an icon with a thumbnail and a touch panel.
    Contract("UI.Icons.EmptyIcon", "Icons/EmptyIcon", {{"", "UI.Icons.EmptyIcon"}, {"", "RectTransform"}});
    Contract("UI.IconComponent.RegionPointPanel", "IconComponent/RegionPointPanel",
             {{"", "UI.IconComponent.RegionPointPanel"}, {"Point", "Text"}, {"RegionIconSlot", ""}});
    // An item icon shows the frame and the background of its grade, a hero piece those of its
    // hero's grade (up to the transcend grades), and the "DEFAULT" ones for an item without one.
    for (const char* grade : {"Common", "Uncommon", "Rare", "RarePlus", "Epic", "EpicPlus", "Legendary",
                              "LegendaryPlus", "Mythic", "MythicPlus", "Transcend0", "Transcend1", "Transcend2",
                              "Transcend3", "Transcend4", "Transcend5", "DEFAULT"}) {
        // These paths must match the ones ItemIcon::SetItemID builds, prefix plus grade name;
        // "Epic" gives "IconComponent/ItemIconComponent/Frames/Epic". The 17 names yield 34
        // contracts, each with no bindings of its own. A new grade name has to be added to the
        // list to be covered.
        Contract("UI.Icons.ItemIcon", std::string("IconComponent/ItemIconComponent/Frames/") + grade, {});
        Contract("UI.Icons.ItemIcon", std::string("IconComponent/ItemIconComponent/Backgrounds/") + grade, {});
    }
}

}  // namespace UI::Icons
