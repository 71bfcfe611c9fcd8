// The template types of the village's building screens and the contracts of their templates in
// the "ui" package.
#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/village/buildings/BuildingTemplates.h"
#include "game/ui/icons/TemplateFields.h"
#include "game/ui/village/buildings/Embassy.h"
#include "game/ui/village/buildings/EmbassyBoards.h"
#include "game/ui/village/buildings/VillageMarket.h"

namespace UI::Village {

namespace {

using namespace Market;
using Meta::ComponentFields;
using Meta::PutRef;
using Meta::PutRefs;
using nlohmann::json;

// Builds a template's asset path from its short name. The folder in front and the ".prefab" behind
// are added here, so subPath has neither a leading slash nor an extension: "MainTabs/VillageTab"
// would give "Assets/Editor/Resources/TypeB/UI/MainTabs/VillageTab.prefab".
std::string UIAsset(const std::string& subPath) { return "Assets/Editor/Resources/TypeB/UI/" + subPath + ".prefab"; }

// The authored object references of a type: its key and its member.
template <class T>
using RefField = std::pair<const char*, Engine::ObjectRef T::*>;

// Registers a component type with a reader and a writer that share one table of keys and members,
// so a reference added to the table is both read and saved. Base is the class that declares the
// members in the table; it is T unless given. A type whose table comes from a base class has to
// name it, since a vector of MarketBase members does not convert to a vector of members of the
// derived type. The two callbacks carry what the table cannot hold, such as lists and plain
// values; being function pointers, they take lambdas without captures.
template <class T, class Base = T>
void RegisterWithRefs(const char* type, std::vector<RefField<Base>> refs, void (*more)(ComponentFields&, T&) = nullptr,
                      void (*moreOut)(const T&, json&) = nullptr) {
    // T is given explicitly because the reader and writer are lambdas. Both capture refs by value:
    // the parameter ends with this call, while the callbacks are handed on to the registry.
    Meta::RegisterComponent<T>(
        type,
        [refs, more](ComponentFields& f, T& t) {
            // The base class is tested at compile time. For a T that is no MenuUI or ModalUI the
            // branch is discarded, so the helper is not called with a type it cannot take. A new
            // menu or popup type gets its inherited fields from here and needs no entries for them
            // in its own table.
            if constexpr (std::is_base_of_v<MenuUI, T>) ReadMenuUIFields(f, t);
            if constexpr (std::is_base_of_v<ModalUI, T>) ReadModalUIFields(f, t);
            // The cast is to a reference, so the value lands in the base part of t itself and not
            // in a copy. Each key is looked up by its string: renaming a C++ member leaves the
            // stored data readable as long as the string stays.
            for (const auto& [key, member] : refs) static_cast<Base&>(t).*member = f.Ref(key);
            // Runs after the inherited fields and the table, so a callback finds those already
            // filled in. Null, the default, means that the table is the whole of the type's own
            // data.
            if (more != nullptr) more(f, t);
        },
        [refs, moreOut](const T& t, json& out) {
            // The writer goes through the same steps in the same order as the reader: inherited
            // fields, table, callback. A step added to one side needs its counterpart on the
            // other, or the value is lost when a component is written and read back.
            if constexpr (std::is_base_of_v<MenuUI, T>) WriteMenuUIFields(t, out);
            if constexpr (std::is_base_of_v<ModalUI, T>) WriteModalUIFields(t, out);
            for (const auto& [key, member] : refs) PutRef(out, key, static_cast<const Base&>(t).*member);
            if (moreOut != nullptr) moreOut(t, out);
        });
}

// The four references that the market tabs inherit from MarketBase. The normal, coin, expedition
// and special tabs register with this table, so a key changed here changes for all four. TabParts
// further down lists the matching objects of a tab in the template: two texts, the loading curtain
// and the reroll button.
std::vector<RefField<MarketBase>> TabRefs() {
    return {{"m_kSubTitleText", &MarketBase::m_kSubTitleText},
            {"m_kRemainTimeText", &MarketBase::m_kRemainTimeText},
            {"m_kLoadingCurtainObject", &MarketBase::m_kLoadingCurtainObject},
            {"RerollButton", &MarketBase::RerollButton}};
}

// For tabs whose shelves are one list rather than separate named members. T has to derive from
// MarketBase, for the shared table, and offer an m_listShelf. The list goes through the callbacks
// because the table takes single references.
template <class T>
void RegisterShelvesTab(const char* type) {
    RegisterWithRefs<T, MarketBase>(
        type, TabRefs(), [](ComponentFields& f, T& t) { t.m_listShelf = f.Refs("m_listShelf"); },
        [](const T& t, json& out) { PutRefs(out, "m_listShelf", t.m_listShelf); });
}


// Registers the parts that the embassy screen and its popups are built from. These types use the
// chained Fields builder, which takes lists, colours, strings and flags by key beside single
// references, where RegisterWithRefs would need a pair of callbacks for them. A chain ends with
// Register().
void RegisterEmbassyBoardTemplateTypes() {
    using namespace Embassy;
    using Templates::Fields;
    Fields<ProgressBar>("UI.EmbassyComponent.ProgressBar").Ref("Animator", &ProgressBar::Animator).Ref("FillImage", &ProgressBar::FillImage).Register();
    Fields<EffectRow>("UI.EmbassyComponent.EffectRow")
        .Ref("NameText", &EffectRow::NameText)
        .Ref("ValueText", &EffectRow::ValueText)
        .Ref("PlusTextPanel", &EffectRow::PlusTextPanel)
        .Ref("NextValueText", &EffectRow::NextValueText)
        .Register();
    Fields<BonusEffectRow>("UI.EmbassyComponent.BonusEffectRow")
        .Ref("BonusEffectText", &BonusEffectRow::BonusEffectText)
        .Ref("NextBonusEffectPanel", &BonusEffectRow::NextBonusEffectPanel)
        .Ref("NextBonusEffectText", &BonusEffectRow::NextBonusEffectText)
        .Ref("NextBonusEffectRequireLevelText", &BonusEffectRow::NextBonusEffectRequireLevelText)
        .Color("ActiveColor", &BonusEffectRow::ActiveColor)
        .Color("InactiveColor", &BonusEffectRow::InactiveColor)
        .Register();
    // Besides the two colours the tooltip has nine references, and its contract in
    // RegisterEmbassyContracts lists nine paths below the root. A new reference here usually calls
    // for a new path there.
    Fields<EmbassyBonusEffectTooltip>("UI.EmbassyComponent.EmbassyBonusEffectTooltip")
        .Ref("m_kTooltipTransform", &EmbassyBonusEffectTooltip::m_kTooltipTransform)
        .Ref("IconPanel", &EmbassyBonusEffectTooltip::IconPanel)
        .Ref("LockedPanel", &EmbassyBonusEffectTooltip::LockedPanel)
        .Ref("NameText", &EmbassyBonusEffectTooltip::NameText)
        .Ref("LevelText", &EmbassyBonusEffectTooltip::LevelText)
        .Ref("DescText", &EmbassyBonusEffectTooltip::DescText)
        .Ref("NextSkillLevelDescPanel", &EmbassyBonusEffectTooltip::NextSkillLevelDescPanel)
        .Ref("NextLevelText", &EmbassyBonusEffectTooltip::NextLevelText)
        .Ref("NextLevelDescText", &EmbassyBonusEffectTooltip::NextLevelDescText)
        .Color("InactiveColor", &EmbassyBonusEffectTooltip::InactiveColor)
        .Color("ActiveColor", &EmbassyBonusEffectTooltip::ActiveColor)
        .Register();
    Fields<HaxagonGauge>("UI.EmbassyComponent.HaxagonGauge")
        .Refs("Vertices", &HaxagonGauge::Vertices)
        .Ref("PolygonDrawer", &HaxagonGauge::PolygonDrawer)
        .Refs("ProgressBars", &HaxagonGauge::ProgressBars)
        .Register();
    // This panel and the next have no authored fields, so their chains go straight to Register():
    // the type name becomes known and no value is tied to it.
    Fields<RegionLevelUpAnimationPanel>("UI.EmbassyComponent.RegionLevelUpAnimationPanel").Register();
    Fields<SkillLevelUpAnimationPanel>("UI.EmbassyComponent.SkillLevelUpAnimationPanel").Register();
    Fields<BonusEffectIconSlot>("UI.EmbassyComponent.SkillBoardComponent.BonusEffectIconSlot")
        .Ref("ButtonPanel", &BonusEffectIconSlot::ButtonPanel)
        .Ref("TouchPanel", &BonusEffectIconSlot::TouchPanel)
        .String("ClickSfxID", &BonusEffectIconSlot::ClickSfxID)
        .Bool("MuteSfx", &BonusEffectIconSlot::MuteSfx)
        .Ref("ButtonAnimator", &BonusEffectIconSlot::ButtonAnimator)
        .Register();
    Fields<SkillBoardOld>("UI.EmbassyComponent.SkillBoardOld")
        .Ref("SkillNameText", &SkillBoardOld::SkillNameText)
        .Ref("LevelUpButton", &SkillBoardOld::LevelUpButton)
        .Ref("CostBoard", &SkillBoardOld::CostBoard)
        .Ref("MaxLevelAlarmPanel", &SkillBoardOld::MaxLevelAlarmPanel)
        .Refs("EffectRows", &SkillBoardOld::EffectRows)
        .Refs("BonusEffectIconSlots", &SkillBoardOld::BonusEffectIconSlots)
        .Register();
    // The board has no contract of its own. It is part of the embassy screen, so its objects are
    // listed under "DevelopmentBoard/" in the "UI.Embassy" contract, and a change to these
    // references has to be matched there.
    Fields<DevelopmentBoard>("UI.EmbassyComponent.DevelopmentBoard")
        .Ref("RegionNameText", &DevelopmentBoard::RegionNameText)
        .Ref("RegionLevelText", &DevelopmentBoard::RegionLevelText)
        .Ref("PointProgressRateText", &DevelopmentBoard::PointProgressRateText)
        .Ref("PointProgressBar", &DevelopmentBoard::PointProgressBar)
        .Ref("LevelUpButtonText", &DevelopmentBoard::LevelUpButtonText)
        .Ref("LevelUpButton", &DevelopmentBoard::LevelUpButton)
        .Ref("LevelUpBadge", &DevelopmentBoard::LevelUpBadge)
        .Ref("RegionIconPanel", &DevelopmentBoard::RegionIconPanel)
        .Ref("RegionBackgroundPanel", &DevelopmentBoard::RegionBackgroundPanel)
        .Refs("EffectRows", &DevelopmentBoard::EffectRows)
        .Register();
    // RegisterWithRefs adds the ModalUI fields by itself; in a Fields chain they are passed in by
    // hand through Custom. The reader and the writer come as a pair, so that the inherited popup
    // fields are saved as well as read. SelectUnitPopup does the same.
    Fields<EmbassyDevelopedPopup>("UI.EmbassyDevelopedPopup")
        .Custom([](Meta::ComponentFields& f, EmbassyDevelopedPopup& c) { ReadModalUIFields(f, c); },
                [](const EmbassyDevelopedPopup& c, json& out) { WriteModalUIFields(c, out); })
        .Refs("EffectNameTexts", &EmbassyDevelopedPopup::EffectNameTexts)
        .Refs("EffectValueTexts", &EmbassyDevelopedPopup::EffectValueTexts)
        .Ref("TitleText", &EmbassyDevelopedPopup::TitleText)
        .Ref("CloseButton", &EmbassyDevelopedPopup::CloseButton)
        .Color("ValueTextColor", &EmbassyDevelopedPopup::ValueTextColor)
        .Color("BetterValueTextColor", &EmbassyDevelopedPopup::BetterValueTextColor)
        .Register();
    // One skill's row is a template with its own contract, unlike the development board.
    // BonusEffectRow is a type and also a member of SkillRow; the qualified name in the chain
    // picks the member.
    Fields<SkillRow>("UI.EmbassyComponent.SkillRow")
        .Ref("SkillNameText", &SkillRow::SkillNameText)
        .Ref("LevelText", &SkillRow::LevelText)
        .Ref("SkillIconSlot", &SkillRow::SkillIconSlot)
        .Ref("CostBoard", &SkillRow::CostBoard)
        .Ref("CostText", &SkillRow::CostText)
        .Ref("LevelUpButton", &SkillRow::LevelUpButton)
        .Ref("LevelUpBadge", &SkillRow::LevelUpBadge)
        .Ref("MaxLevelAlarmPanel", &SkillRow::MaxLevelAlarmPanel)
        .Ref("BonusEffectRow", &SkillRow::BonusEffectRow)
        .Ref("Animator", &SkillRow::Animator)
        .Ref("LockerButton", &SkillRow::LockerButton)
        .Ref("MaxLevelButton", &SkillRow::MaxLevelButton)
        .Refs("EffectRows", &SkillRow::EffectRows)
        .Color("NormalCostTextColor", &SkillRow::NormalCostTextColor)
        .Color("NotEnoughCostTextColor", &SkillRow::NotEnoughCostTextColor)
        .Register();
    // Registered by name alone, with no fields. The embassy contract names this type on the object
    // "SkillBoard/SkillListPanel/SkillList", so the string has to be the same in both places.
    Templates::RegisterMarker<SkillList>("UI.EmbassyComponent.SkillList");
    Fields<SkillBoard>("UI.EmbassyComponent.SkillBoard")
        .Ref("SkillList", &SkillBoard::SkillList)
        .Ref("InfoButton", &SkillBoard::InfoButton)
        .Ref("ResetButton", &SkillBoard::ResetButton)
        .Register();
    Fields<AvailTimePanel>("UI.EmbassyComponent.LevelSyncBoardComponent.FollowUnitIconPanelComponent.AvailTimePanel")
        .Ref("Text", &AvailTimePanel::Text)
        .Register();
    // One follower's slot on the level sync board. The screen's contract repeats this type on five
    // slots, and the nested AvailTimePanel type registered just above stands on the slot's
    // "AvailTime" object.
    Fields<FollowUnitIconPanel>("UI.EmbassyComponent.LevelSyncBoardComponent.FollowUnitIconPanel")
        .Ref("UnitIcon", &FollowUnitIconPanel::UnitIcon)
        .Ref("PlusIconPanel", &FollowUnitIconPanel::PlusIconPanel)
        .Ref("LockPanel", &FollowUnitIconPanel::LockPanel)
        .Ref("AvailTimePanel", &FollowUnitIconPanel::AvailTimePanel)
        .Ref("Button", &FollowUnitIconPanel::Button)
        .Register();
    Fields<LevelSyncBoard>("UI.EmbassyComponent.LevelSyncBoard")
        .Ref("LeadUnitIcon", &LevelSyncBoard::LeadUnitIcon)
        .Ref("LeadButton", &LevelSyncBoard::LeadButton)
        .Refs("FollowUnitIconPanels", &LevelSyncBoard::FollowUnitIconPanels)
        .Register();
    Fields<SelectUnitPopup>("UI.EmbassyComponent.SelectUnitPopup")
        .Custom([](Meta::ComponentFields& f, SelectUnitPopup& c) { ReadModalUIFields(f, c); },
                [](const SelectUnitPopup& c, json& out) { WriteModalUIFields(c, out); })
        .Ref("UnitIconGrid", &SelectUnitPopup::UnitIconGrid)
        .Ref("OKButton", &SelectUnitPopup::OKButton)
        .Ref("EmptyAlarmPanel", &SelectUnitPopup::EmptyAlarmPanel)
        .Ref("CloseButton", &SelectUnitPopup::CloseButton)
        .Register();
}

// Registers the parts first, then the screen and its popups. The alias EmbassyMenu is needed
// because the namespace and the class share the name Embassy: after the using directive the bare
// name would stand for both and not compile.
void RegisterEmbassyTemplateTypes() {
    RegisterEmbassyBoardTemplateTypes();
    using namespace Embassy;
    using EmbassyMenu = UI::Village::Embassy::Embassy;
    // The table covers the single references; the region buttons are a list and go through the
    // callbacks. The contract for the same type name binds seven region buttons by their object
    // names.
    RegisterWithRefs<EmbassyMenu>(
        "UI.Embassy",
        {{"DevelopmentBoard", &EmbassyMenu::DevelopmentBoard},
         {"SkillBoard", &EmbassyMenu::SkillBoard},
         {"LevelSyncBoard", &EmbassyMenu::LevelSyncBoard},
         {"TotalDevelopmentLevelText", &EmbassyMenu::TotalDevelopmentLevelText},
         {"LevelEffectButton", &EmbassyMenu::LevelEffectButton},
         {"CloseButton", &EmbassyMenu::CloseButton},
         {"RegionSwipe", &EmbassyMenu::RegionSwipe},
         {"FX_FlareStroke_Title", &EmbassyMenu::FX_FlareStroke_Title},
         {"FX_FlareStroke_Region", &EmbassyMenu::FX_FlareStroke_Region}},
        [](ComponentFields& f, EmbassyMenu& e) { e.RegionButtons = f.Refs("RegionButtons"); },
        [](const EmbassyMenu& e, json& out) { PutRefs(out, "RegionButtons", e.RegionButtons); });
    // One row of the level effect popup. Next to its references it holds plain values of its own,
    // two strings and two integers, which is why it needs both callbacks.
    RegisterWithRefs<EmbassyLevelEffect>(
        "UI.EmbassyLevelEffect",
        {{"Animator", &EmbassyLevelEffect::Animator}, {"LvText", &EmbassyLevelEffect::LvText}, {"EffectText", &EmbassyLevelEffect::EffectText}},
        [](ComponentFields& f, EmbassyLevelEffect& e) {
            // These four keys are written out again in the writer below, not shared through a
            // table. A key changed on one side alone would no longer be found when saved data is
            // read back.
            e.LvFormat = f.String("LvFormat");
            e.EffectFormat = f.String("EffectFormat");
            e.Lv = f.Int("Lv");
            e.Effect = f.Int("Effect");
        },
        [](const EmbassyLevelEffect& e, json& out) {
            // Plain values are assigned to the json object directly under their key, while
            // references go through PutRef or PutRefs.
            out["LvFormat"] = e.LvFormat;
            out["EffectFormat"] = e.EffectFormat;
            out["Lv"] = e.Lv;
            out["Effect"] = e.Effect;
        });
    RegisterWithRefs<EmbassyLevelEffectPopup>(
        "UI.EmbassyLevelEffectPopup",
        {{"Animator", &EmbassyLevelEffectPopup::Animator},
         {"TotalDevelopmentLevelText", &EmbassyLevelEffectPopup::TotalDevelopmentLevelText},
         {"CloseButton", &EmbassyLevelEffectPopup::CloseButton}},
        [](ComponentFields& f, EmbassyLevelEffectPopup& p) { p.EmbassyLevelEffectList = f.Refs("EmbassyLevelEffectList"); },
        [](const EmbassyLevelEffectPopup& p, json& out) { PutRefs(out, "EmbassyLevelEffectList", p.EmbassyLevelEffectList); });
    // Without callbacks both function pointers stay null, so the table and the inherited fields
    // are all that is read and written. The next two popups are registered the same way.
    RegisterWithRefs<ReceiveRegionPointPopup>("UI.ReceiveRegionPointPopup", {{"ValuIconGrid", &ReceiveRegionPointPopup::ValuIconGrid},
                                                                            {"ReceiveButton", &ReceiveRegionPointPopup::ReceiveButton}});
    RegisterWithRefs<EmbassyInfoPopup>("UI.EmbassyInfoPopup", {{"TitleText", &EmbassyInfoPopup::TitleText},
                                                              {"EffectListPanel", &EmbassyInfoPopup::EffectListPanel},
                                                              {"pfEffectRow", &EmbassyInfoPopup::pfEffectRow},
                                                              {"NoEffectTextPanel", &EmbassyInfoPopup::NoEffectTextPanel},
                                                              {"CloseButton", &EmbassyInfoPopup::CloseButton}});
    RegisterWithRefs<ResetEmbassySkillPopup>("UI.ResetEmbassySkillPopup", {{"RegionCoinText", &ResetEmbassySkillPopup::RegionCoinText},
                                                                          {"ResetButton", &ResetEmbassySkillPopup::ResetButton},
                                                                          {"CostBoard", &ResetEmbassySkillPopup::CostBoard},
                                                                          {"CloseButton", &ResetEmbassySkillPopup::CloseButton}});
}

// Registers the market's component types and ends with the embassy's. The market classes are named
// without a prefix thanks to the using directive at the top of the unnamed namespace.
void RegisterTemplateTypes() {
    RegisterWithRefs<VillageMarket>(
        "UI.Village.Market.VillageMarket",
        {{"StuffMarketToggle", &VillageMarket::StuffMarketToggle},
         {"CoinMarketToggle", &VillageMarket::CoinMarketToggle},
         {"ExpeditionMarketToggle", &VillageMarket::ExpeditionMarketToggle},
         {"CloseButton", &VillageMarket::CloseButton}},
        [](ComponentFields& f, VillageMarket& m) { m.m_listMarkets = f.Refs("m_listMarkets"); },
        [](const VillageMarket& m, json& out) { PutRefs(out, "m_listMarkets", m.m_listMarkets); });
    // MarketBase is given as the second type because TabRefs() holds members of that class. The
    // tab's own two shelves are members of MarketNormalStuff, which a MarketBase table cannot
    // hold, so they are read and written by the callbacks.
    RegisterWithRefs<MarketNormalStuff, MarketBase>(
        "UI.Village.Market.MarketNormalStuff", TabRefs(),
        [](ComponentFields& f, MarketNormalStuff& t) {
            t.m_kTopShelfBase = f.Ref("m_kTopShelfBase");
            t.m_kBottomShelfBase = f.Ref("m_kBottomShelfBase");
        },
        [](const MarketNormalStuff& t, json& out) {
            PutRef(out, "m_kTopShelfBase", t.m_kTopShelfBase);
            PutRef(out, "m_kBottomShelfBase", t.m_kBottomShelfBase);
        });
    // The coin and expedition tabs have the same data, the shared references and a list of
    // shelves, and differ here just by type and name.
    RegisterShelvesTab<MarketCoin>("UI.Village.Market.MarketCoin");
    RegisterShelvesTab<MarketExpedition>("UI.Village.Market.MarketExpedition");
    // Same pattern as the normal tab, with seven references of its own. Each of them stands twice,
    // once in the reader and once in the writer, and both lists have to be kept in step.
    RegisterWithRefs<MarketSpecialStuff, MarketBase>(
        "UI.Village.Market.MarketSpecialStuff", TabRefs(),
        [](ComponentFields& f, MarketSpecialStuff& t) {
            t.m_kShelfBase = f.Ref("m_kShelfBase");
            t.m_kRegionImageSlot = f.Ref("m_kRegionImageSlot");
            t.m_kDiscountRateText = f.Ref("m_kDiscountRateText");
            t.LockPanel = f.Ref("LockPanel");
            t.NormalPanel = f.Ref("NormalPanel");
            t.RightPanel = f.Ref("RightPanel");
            t.TitleText = f.Ref("TitleText");
        },
        [](const MarketSpecialStuff& t, json& out) {
            PutRef(out, "m_kShelfBase", t.m_kShelfBase);
            PutRef(out, "m_kRegionImageSlot", t.m_kRegionImageSlot);
            PutRef(out, "m_kDiscountRateText", t.m_kDiscountRateText);
            PutRef(out, "LockPanel", t.LockPanel);
            PutRef(out, "NormalPanel", t.NormalPanel);
            PutRef(out, "RightPanel", t.RightPanel);
            PutRef(out, "TitleText", t.TitleText);
        });
    RegisterWithRefs<MarketProduct>("UI.Village.Market.MarketProduct",
                                    {{"m_kIconBase", &MarketProduct::m_kIconBase},
                                     {"m_kCurrencyImageBase", &MarketProduct::m_kCurrencyImageBase},
                                     {"m_kPriceText", &MarketProduct::m_kPriceText},
                                     {"m_kSoldOutObject", &MarketProduct::m_kSoldOutObject},
                                     {"m_kProductObject", &MarketProduct::m_kProductObject},
                                     {"m_kDiscountAlertObject", &MarketProduct::m_kDiscountAlertObject},
                                     {"m_kDiscountPercentText", &MarketProduct::m_kDiscountPercentText},
                                     {"m_kRefreshParticleSystem", &MarketProduct::m_kRefreshParticleSystem},
                                     {"m_kLockedPanel", &MarketProduct::m_kLockedPanel},
                                     {"m_kNormalPanel", &MarketProduct::m_kNormalPanel},
                                     {"Button", &MarketProduct::Button}});
    RegisterWithRefs<UIMarketBuyPopup>("UI.Village.Market.UIMarketBuyPopup",
                                       {{"m_kIconBase", &UIMarketBuyPopup::m_kIconBase},
                                        {"m_kProductNameText", &UIMarketBuyPopup::m_kProductNameText},
                                        {"m_kGradeText", &UIMarketBuyPopup::m_kGradeText},
                                        {"m_kCostBoard", &UIMarketBuyPopup::m_kCostBoard},
                                        {"m_kBuyButton", &UIMarketBuyPopup::m_kBuyButton},
                                        {"CloseButton", &UIMarketBuyPopup::CloseButton}});
    // This type name has no "UI.Village.Market." prefix, unlike its neighbours. The contract
    // further down uses the same bare name for the root object, so the two strings must change
    // together or not at all.
    RegisterWithRefs<UIMarketBuyAlertPopup>("UIMarketBuyAlertPopup", {{"CheckButton", &UIMarketBuyAlertPopup::CheckButton},
                                                                      {"CheckMark", &UIMarketBuyAlertPopup::CheckMark},
                                                                      {"BuyButton", &UIMarketBuyAlertPopup::BuyButton},
                                                                      {"CloseButton", &UIMarketBuyAlertPopup::CloseButton}});
    RegisterWithRefs<UIMarketProductRerollPopup>("UI.Village.Market.UIMarketProductRerollPopup",
                                                 {{"m_kRerollButton", &UIMarketProductRerollPopup::m_kRerollButton},
                                                  {"m_kCostBoard", &UIMarketProductRerollPopup::m_kCostBoard},
                                                  {"CloseButton", &UIMarketProductRerollPopup::CloseButton}});
    // Registered directly with an empty reader and writer: the type is known by name but stores
    // nothing. Going past RegisterWithRefs also means that no inherited menu or popup fields would
    // be handled here.
    Meta::RegisterComponent<MarketButton>("UI.MarketButton", [](ComponentFields&, MarketButton&) {}, [](const MarketButton&, json&) {});
    RegisterEmbassyTemplateTypes();
}

// Adds the two bindings that make up a button: the button component at path and the touch area
// below it. "CloseButton" gives "CloseButton" with the given type and
// "CloseButton/ButtonPanel/Touch" with "UI.TouchPanel". The type parameter changes the first
// binding alone, so a darkable button has its touch area in the same place.
void Button(std::vector<Meta::Binding>& b, const std::string& path, const char* type = "UI.ButtonComponents.BaseButton") {
    b.push_back({path, type});
    b.push_back({path + "/ButtonPanel/Touch", "UI.TouchPanel"});
}

// The counterpart of Button for toggles. The touch area sits under "TogglePanel" here, not
// "ButtonPanel", so the two helpers cannot stand in for each other.
void Toggle(std::vector<Meta::Binding>& b, const std::string& path) {
    b.push_back({path, "UI.ButtonComponents.BaseToggle"});
    b.push_back({path + "/TogglePanel/Touch", "UI.TouchPanel"});
}

// Adds the objects a market tab shares with the others. list is the path between the tab and its
// parts and brings its own leading slash: "LostCoinMarket" with "/List/Main" gives
// "LostCoinMarket/List/Main/SubTitleText". Left empty, the parts sit right below the tab, as for
// "Markets/SpecialStuff". reroll is the object name of the reroll button.
void TabParts(std::vector<Meta::Binding>& b, const std::string& tab, const char* type, const std::string& list = "",
              const std::string& reroll = "RerollButton") {
    b.push_back({tab, type});
    b.push_back({tab + list + "/SubTitleText", "Text"});
    b.push_back({tab + list + "/RemainTime/Text", "Text"});
    // An empty type lists the object by its path without naming a component on it. The contracts
    // below use this for panels, slots and effects that are referred to as plain objects.
    b.push_back({tab + list + "/LoadingCurtain", ""});
    // Where the button sits depends on list. A tab with a list has it under the countdown, as in
    // "GeneralMarket/List/RefreshCoolTime/RerollButton"; one without has it directly below the
    // tab, as in "Markets/SpecialStuff/RerollButton".
    Button(b, tab + list + (list.empty() ? "/" : "/RefreshCoolTime/") + reroll, "UI.ButtonComponents.DarkableButton");
}

// Each block collects the bindings of one template and registers them with the type name, the
// package, the asset path and the list. Paths are relative to the template's root, which is the
// empty path and carries the component itself. The object names have to match the template letter
// for letter.
void RegisterContracts() {
    const char* ui = "ui";
    {
        // The general, lost-coin and expedition markets and the tab bar carry the names the
        // market's step guides point at; their lists hold the reroll (the expedition's reset)
        // under the refresh countdown.
        std::vector<Meta::Binding> b{{"", "UI.Village.Market.VillageMarket"}};
        TabParts(b, "GeneralMarket", "UI.Village.Market.MarketNormalStuff", "/List");
        b.push_back({"GeneralMarket/List/TopShelf", ""});
        b.push_back({"GeneralMarket/List/BottomShelf", ""});
        // The special tab is the one without a list path, and it stands under "Markets/" instead
        // of at the top level like the other three.
        TabParts(b, "Markets/SpecialStuff", "UI.Village.Market.MarketSpecialStuff");
        for (const char* p : {"NormalPanel/Shelf", "RightPanel/RegionImageSlot", "LockPanel"}) b.push_back({std::string("Markets/SpecialStuff/") + p, ""});
        b.push_back({"Markets/SpecialStuff/RightPanel/DiscountRateText", "Text"});
        b.push_back({"Markets/SpecialStuff/TitleText", "Text"});
        TabParts(b, "LostCoinMarket", "UI.Village.Market.MarketCoin", "/List/Main");
        // The expedition tab differs from the coin tab in the button's object name:
        // "ExpeditionMarket/List/Main/RefreshCoolTime/ResetBtn".
        TabParts(b, "ExpeditionMarket", "UI.Village.Market.MarketExpedition", "/List/Main", "ResetBtn");
        // Two tabs with two shelves each give four bindings, from
        // "LostCoinMarket/List/Main/Shelves/Shelf1" to
        // "ExpeditionMarket/List/Main/Shelves/Shelf2". A third shelf in these templates needs its
        // name added here.
        for (const char* tab : {"LostCoinMarket", "ExpeditionMarket"})
            for (const char* shelf : {"Shelf1", "Shelf2"})
                b.push_back({std::string(tab) + "/List/Main/Shelves/" + shelf, ""});
        // Three toggles for the screen's three toggle references, although four tabs are bound
        // above: the special tab has no toggle of its own in this contract.
        for (const char* t : {"Stuff", "LostCoin", "Expedition"}) Toggle(b, std::string("TabMenu/TabBtn/") + t);
        Button(b, "CloseButton");
        // The path comes from the kTemplate constant of the component class, so the contract
        // follows when that constant changes.
        Meta::RegisterBindingContract({"UI.Village.Market.VillageMarket", ui, UIAsset(VillageMarket::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Village.Market.MarketProduct"},
                                     {"NormalPanel/IconBase", ""},
                                     {"NormalPanel/Price/CurrencyImageBase", ""},
                                     {"NormalPanel/Price/PriceText", "Text"},
                                     {"NormalPanel/SoldOut", ""},
                                     {"NormalPanel/Product", ""},
                                     {"NormalPanel/DiscountAlert", ""},
                                     {"NormalPanel/DiscountAlert/Text", "Text"},
                                     {"NormalPanel/RefreshParticle", ""}};
        // A product has two buttons, one in each of its panels: this one under "NormalPanel" and
        // the lock icon under "LockedPanel".
        Button(b, "NormalPanel/Button");
        Button(b, "LockedPanel/LockIconButton");
        Meta::RegisterBindingContract({"UI.Village.Market.MarketProduct", ui, UIAsset(MarketProduct::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Village.Market.UIMarketBuyPopup"},
                                     {"Box/IconBase", ""},
                                     {"Box/NameText", "Text"},
                                     {"Box/GradeText", "Text"},
                                     {"Box/CostBoard", "UI.CostBoard"}};
        // The buy button is bound as a darkable button and the close button as a plain one. The
        // component type given here has to be the one that stands on the template's object.
        Button(b, "Box/BuyButton", "UI.ButtonComponents.DarkableButton");
        Button(b, "Box/CloseButton");
        Meta::RegisterBindingContract({"UI.Village.Market.UIMarketBuyPopup", ui, UIAsset(UIMarketBuyPopup::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UIMarketBuyAlertPopup"}, {"Box/CheckButton/CheckMark", ""}};
        Button(b, "Box/CheckButton");
        Button(b, "Box/BuyButton");
        Button(b, "Box/CloseButton");
        Meta::RegisterBindingContract({"UIMarketBuyAlertPopup", ui, UIAsset(UIMarketBuyAlertPopup::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Village.Market.UIMarketProductRerollPopup"}, {"Box/CostBoard", "UI.CostBoard"}};
        Button(b, "Box/RerollButton", "UI.ButtonComponents.DarkableButton");
        Button(b, "Box/CloseButton");
        Meta::RegisterBindingContract(
            {"UI.Village.Market.UIMarketProductRerollPopup", ui, UIAsset(UIMarketProductRerollPopup::kTemplate), b});
    }
}


// Contracts for the embassy's templates. There is no using directive in this function, so the
// classes are written with the Embassy namespace in front.
void RegisterEmbassyContracts() {
    const char* ui = "ui";
    Meta::RegisterBindingContract({"UI.EmbassyComponent.EmbassyBonusEffectTooltip", ui, UIAsset(Embassy::EmbassyBonusEffectTooltip::kTemplate),
                                   {{"", "UI.EmbassyComponent.EmbassyBonusEffectTooltip"}, {"Box", "RectTransform"},
                                    {"Box/IconPanel", "RectTransform"}, {"Box/LockedPanel", ""}, {"Box/NameText", "Text"},
                                    {"Box/LevelText", "Text"}, {"Box/DescText", "Text"}, {"Box/NextSkillLevelDescPanel", ""},
                                    {"Box/NextSkillLevelDescPanel/NextLevelText", "Text"},
                                    {"Box/NextSkillLevelDescPanel/NextLevelDescText", "Text"}}});
    {
        std::vector<Meta::Binding> b{{"", "UI.EmbassyDevelopedPopup"}, {"Box/TitleText", "Text"}};
        // Rows count from zero: "Box/Rows/Row0" to "Box/Rows/Row3", each with a name and a value
        // text, eight bindings in all. They supply the objects for the popup's two text lists.
        for (int i = 0; i < 4; ++i) {
            b.push_back({"Box/Rows/Row" + std::to_string(i) + "/NameText", "Text"});
            b.push_back({"Box/Rows/Row" + std::to_string(i) + "/ValueText", "Text"});
        }
        Button(b, "Box/CloseButton");
        Meta::RegisterBindingContract({"UI.EmbassyDevelopedPopup", ui, UIAsset(Embassy::EmbassyDevelopedPopup::kTemplate), b});
    }
    {
        // The empty path appears twice because the root carries two components, the row and an
        // Animator. A binding names one component, so an object with several needs an entry for
        // each.
        std::vector<Meta::Binding> b{{"", "UI.EmbassyComponent.SkillRow"},
                                     {"", "Animator"},
                                     {"NameText", "Text"},
                                     {"LevelText", "Text"},
                                     {"IconSlot", ""},
                                     {"CostBoard", ""},
                                     {"CostBoard/CostText", "Text"},
                                     {"LevelUpButton/Badge", "UI.Badge.BadgeDot"},
                                     {"MaxLevelAlarm", ""},
                                     {"BonusEffectRow", "UI.EmbassyComponent.BonusEffectRow"},
                                     {"BonusEffectRow/BonusEffectText", "Text"},
                                     {"BonusEffectRow/NextBonus", ""},
                                     {"BonusEffectRow/NextBonus/NextBonusEffectText", "Text"},
                                     {"BonusEffectRow/RequireLevelText", "Text"}};
        // A skill row has two effect rows. They use the same component as the rows of the
        // development board, but this contract lists no "PlusTextPanel" for them.
        for (const char* r : {"EffectRows/Row0", "EffectRows/Row1"}) {
            b.push_back({r, "UI.EmbassyComponent.EffectRow"});
            // r and part are both character pointers, which cannot be joined with +, hence the
            // conversion of the first to a string.
            for (const char* part : {"/NameText", "/ValueText", "/NextValueText"}) b.push_back({std::string(r) + part, "Text"});
        }
        Button(b, "LevelUpButton", "UI.ButtonComponents.DarkableButton");
        Button(b, "Locker");
        Button(b, "MaxLevelAlarm/MaxLevelButton");
        Meta::RegisterBindingContract({"UI.EmbassyComponent.SkillRow", ui, UIAsset(Embassy::SkillRow::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.EmbassyComponent.SelectUnitPopup"},
                                     {"Box/UnitList/Viewport/UnitIconGrid", "UI.IconGrids.UnitIconGrid"},
                                     {"Box/EmptyAlarm", ""}};
        Button(b, "Box/OKButton", "UI.ButtonComponents.DarkableButton");
        Button(b, "Box/CloseButton");
        Meta::RegisterBindingContract({"UI.EmbassyComponent.SelectUnitPopup", ui, UIAsset(Embassy::SelectUnitPopup::kTemplate), b});
    }
    {
        // The contract of the whole embassy screen, including its boards, whose paths start with
        // the board's object name. "DevelopmentBoard/PointProgressBar" is listed twice as it holds
        // both the progress bar component and an Animator.
        std::vector<Meta::Binding> b{{"", "UI.Embassy"},
                                     {"Total/LevelText", "Text"},
                                     {"FX_FlareStroke_Title", ""},
                                     {"FX_FlareStroke_Region", ""},
                                     {"DevelopmentBoard", "UI.EmbassyComponent.DevelopmentBoard"},
                                     {"DevelopmentBoard/RegionNameText", "Text"},
                                     {"DevelopmentBoard/RegionLevelText", "Text"},
                                     {"DevelopmentBoard/PointProgressBar/PointProgressRateText", "Text"},
                                     {"DevelopmentBoard/PointProgressBar", "UI.EmbassyComponent.ProgressBar"},
                                     {"DevelopmentBoard/PointProgressBar", "Animator"},
                                     {"DevelopmentBoard/LevelUpButton/ButtonPanel/Label", "Text"},
                                     {"DevelopmentBoard/LevelUpButton/Badge", "UI.Badge.BadgeDot"},
                                     {"DevelopmentBoard/RegionIconPanel", ""},
                                     {"DevelopmentBoard/RegionBackgroundPanel", ""},
                                     {"SkillBoard", "UI.EmbassyComponent.SkillBoard"},
                                     {"SkillBoard/SkillListPanel/SkillList", "UI.EmbassyComponent.SkillList"},
                                     {"LevelSyncBoard", "UI.EmbassyComponent.LevelSyncBoard"},
                                     {"LevelSyncBoard/LeadSlot/LeadUnitIcon", "UI.Icons.UnitIcon"}};
        // Four effect rows with five bindings each: the row, three texts and the plus panel,
        // twenty in all.
        for (const char* r : {"Row0", "Row1", "Row2", "Row3"}) {
            const std::string row = std::string("DevelopmentBoard/EffectRows/") + r;
            b.push_back({row, "UI.EmbassyComponent.EffectRow"});
            for (const char* part : {"/NameText", "/ValueText", "/NextValueText"}) b.push_back({row + part, "Text"});
            b.push_back({row + "/PlusTextPanel", ""});
        }
        // Five follower slots, "Slot0" to "Slot4". Each adds eight bindings: six written out here
        // and two from Button, so the loop adds forty. Another slot in the template means raising
        // the limit.
        for (int i = 0; i < 5; ++i) {
            const std::string slot = "LevelSyncBoard/FollowSlots/Slot" + std::to_string(i);
            b.push_back({slot, "UI.EmbassyComponent.LevelSyncBoardComponent.FollowUnitIconPanel"});
            b.push_back({slot + "/UnitIcon", "UI.Icons.UnitIcon"});
            b.push_back({slot + "/Plus", ""});
            b.push_back({slot + "/Lock", ""});
            b.push_back({slot + "/AvailTime", "UI.EmbassyComponent.LevelSyncBoardComponent.FollowUnitIconPanelComponent.AvailTimePanel"});
            b.push_back({slot + "/AvailTime/Text", "Text"});
            Button(b, slot + "/Button");
        }
        // The region row is the region button board the embassy chapter selects a region on.
        b.push_back({"EmbassyPanel/Main/RegionSwipe", "UI.ConcertHallComponnet.RegionButtonListBoard"});
        // The names are the object names of the region buttons below "RegionSwipe". "PORT" gives
        // "EmbassyPanel/Main/RegionSwipe/PORT" and its touch area; a region missing from this list
        // would have its button left out of the contract.
        for (const char* r : {"ROYAL", "UNDERDOG", "BAZ", "PORT", "GOLDENDRAGON", "DEL", "OUTLAW"})
            Button(b, std::string("EmbassyPanel/Main/RegionSwipe/") + r);
        // Button adds the touch area at "ButtonPanel/Touch"; the label at "ButtonPanel/Label" and
        // the badge of the same button are separate entries in the list above.
        Button(b, "DevelopmentBoard/LevelUpButton", "UI.ButtonComponents.DarkableButton");
        Button(b, "SkillBoard/InfoButton");
        Button(b, "SkillBoard/ResetButton");
        Button(b, "LevelSyncBoard/LeadSlot/LeadButton");
        Button(b, "Total/LevelEffectButton");
        Button(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.Embassy", ui, UIAsset(Embassy::Embassy::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.ReceiveRegionPointPopup"},
                                     {"Box/Grid", "UI.IconGrids.ValuIconGridWithRegionPoint"}};
        Button(b, "Box/ReceiveButton");
        Meta::RegisterBindingContract({"UI.ReceiveRegionPointPopup", ui, UIAsset(Embassy::ReceiveRegionPointPopup::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.EmbassyLevelEffectPopup"}, {"", "Animator"}, {"Box/TotalText", "Text"}};
        // These rows count from one, "Row1" to "Row3", unlike the rows of the other embassy
        // templates. Each carries the effect component and an Animator, so it is bound twice.
        for (const char* r : {"Row1", "Row2", "Row3"}) {
            b.push_back({std::string("Box/Rows/") + r, "UI.EmbassyLevelEffect"});
            b.push_back({std::string("Box/Rows/") + r, "Animator"});
        }
        Button(b, "Box/CloseButton");
        Meta::RegisterBindingContract({"UI.EmbassyLevelEffectPopup", ui, UIAsset(Embassy::EmbassyLevelEffectPopup::kTemplate), b});
    }
    {
        // The two texts are bound inside "EffectRow", while the row object itself has no entry of
        // its own.
        std::vector<Meta::Binding> b{{"", "UI.EmbassyInfoPopup"}, {"Box/TitleText", "Text"}, {"Box/EffectList", ""},
                                     {"Box/EffectList/EffectRow/NameText", "Text"}, {"Box/EffectList/EffectRow/ValueText", "Text"},
                                     {"Box/NoEffect", ""}};
        Button(b, "Box/CloseButton");
        Meta::RegisterBindingContract({"UI.EmbassyInfoPopup", ui, UIAsset(Embassy::EmbassyInfoPopup::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.ResetEmbassySkillPopup"}, {"Box/RegionCoinText", "Text"}, {"Box/CostBoard", "UI.CostBoard"}};
        Button(b, "Box/ResetButton", "UI.ButtonComponents.DarkableButton");
        Button(b, "Box/CloseButton");
        Meta::RegisterBindingContract({"UI.ResetEmbassySkillPopup", ui, UIAsset(Embassy::ResetEmbassySkillPopup::kTemplate), b});
    }
}

}  // namespace

// The one function here outside the unnamed namespace, and so the way in for the rest of the
// program. It registers the market and embassy component types ahead of the contracts that name
// them. A new building screen needs both halves: its types and the contract of its template.
void RegisterBuildingTemplateTypes() {
    RegisterTemplateTypes();
    RegisterContracts();
    RegisterEmbassyContracts();
}

}  // namespace UI::Village
