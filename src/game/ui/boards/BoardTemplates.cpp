/*
 * Ties type names used by UI templates to C++ component classes, and their field keys to class
 * members, then lists which components three templates must carry at which paths. The two
 * functions are linked only by strings: component names such as UI.CostPanel are registered in the
 * first and repeated in the contract tables of the second, so a rename has to be made in both.
 * Fields that need checking or have no plain member type go through a pair of lambdas, one reading
 * from JSON and one writing back, which must agree on keys and spellings.
 */
#include "game/ui/boards/BoardTemplates.h"

#include "game/base/EnumNames.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/boards/UnitWidgets.h"
#include "game/ui/boards/ValuBoard.h"
#include "game/ui/icons/TemplateFields.h"

namespace UI::Boards {

namespace {
using Templates::Fields;
using Templates::RegisterMarker;
// This is a pointer to the function, so default arguments would not apply through it; the calls
// below pass all three arguments.
constexpr auto Contract = Templates::RegisterUIContract;
}  // namespace

void RegisterBoardTemplateTypes() {
    // The quoted type and field names are what template data is matched against. Renaming a C++
    // member leaves them alone, while changing a string means data written with the old one no
    // longer matches.
    Fields<CostBoard>("UI.CostBoard").String("CostPanelPrefab", &CostBoard::CostPanelPrefab).Register();
    Fields<CostPanel>("UI.CostPanel")
        .Ref("CostText", &CostPanel::CostText)
        .Ref("SlashTextPanel", &CostPanel::SlashTextPanel)
        .Color("NormalCostTextColor", &CostPanel::NormalCostTextColor)
        .Color("NotEnoughCostTextColor", &CostPanel::NotEnoughCostTextColor)
        .Ref("IconSlot", &CostPanel::IconSlot)
        .Ref("ValuText", &CostPanel::ValuText)
        .Register();
    RegisterMarker<GaugeBar>("UI.GaugeBar");
    RegisterMarker<AnimatingGaugeBar>("UI.AnimatingGaugeBar");
    // No fields are listed because CountGauge looks up its texts and bar by child name in Awake.
    RegisterMarker<CountGauge>("UI.CountGauge");
    // Only the item id comes from data; the texts and the bar are found by the CountGauge base
    // class.
    Fields<ItemGauge>("UI.ItemGauge").String("itemID", &ItemGauge::itemID).Register();
    Fields<TextPanel>("UI.TextPanel").Ref("Text", &TextPanel::Text).Register();
    RegisterMarker<TicketStatusForBar>("UI.TicketStatusForBar");

    Fields<ConsumableAmountTextListener>("UI.ConsumableAmountTextListener").Ref("m_kAmount", &ConsumableAmountTextListener::m_kAmount).Register();
    Fields<BoardCommonValu>("UI.BoardCommonValu")
        .Bool("m_bIsIconStaticBoard", &BoardCommonValu::m_bIsIconStaticBoard)
        .Ref("m_kIconImageBase", &BoardCommonValu::m_kIconImageBase)
        .Ref("m_kAmountTextListener", &BoardCommonValu::m_kAmountTextListener)
        .Ref("m_kInfoButton", &BoardCommonValu::m_kInfoButton)
        .Register();
    Fields<BoardAnyValutInfo>("UI.BoardAnyValutInfo")
        .Ref("m_kGoldBoard", &BoardAnyValutInfo::m_kGoldBoard)
        .Ref("m_kCrystalBoard", &BoardAnyValutInfo::m_kCrystalBoard)
        .Ref("m_kDiamondBoard", &BoardAnyValutInfo::m_kDiamondBoard)
        .Refs("m_listCommonValuBoards", &BoardAnyValutInfo::m_listCommonValuBoards)
        .Register();
    Fields<BoardAccountInfo>("UI.BoardAccountInfo")
        .Ref("NickNameText", &BoardAccountInfo::NickNameText)
        .Ref("AccountPowerText", &BoardAccountInfo::AccountPowerText)
        .Ref("LevelText", &BoardAccountInfo::LevelText)
        .Ref("AccountXpBar", &BoardAccountInfo::AccountXpBar)
        .Ref("accountLevelUpEffect", &BoardAccountInfo::accountLevelUpEffect)
        .Ref("accountLevelUpRewardButton", &BoardAccountInfo::accountLevelUpRewardButton)
        .Ref("AccountIconSlot", &BoardAccountInfo::AccountIconSlot)
        .Register();
    Fields<ValuBoardManager>("UI.ValuBoardManager")
        .Ref("m_kBoardAccountInfo", &ValuBoardManager::m_kBoardAccountInfo)
        .Ref("m_kBaordAnyValutInfo", &ValuBoardManager::m_kBaordAnyValutInfo)
        .Ref("AccountIconSlot", &ValuBoardManager::AccountIconSlot)
        .Ref("GoldIconSlot", &ValuBoardManager::GoldIconSlot)
        .Ref("DiamondIconSlot", &ValuBoardManager::DiamondIconSlot)
        .Ref("GoldEarningEffectAnimator", &ValuBoardManager::GoldEarningEffectAnimator)
        .Ref("AccountXpEarningEffectAnimator", &ValuBoardManager::AccountXpEarningEffectAnimator)
        .Ref("crystalEarningEffect", &ValuBoardManager::crystalEarningEffect)
        .Ref("goldEarningText", &ValuBoardManager::goldEarningText)
        .Ref("crystalEarningText", &ValuBoardManager::crystalEarningText)
        .Ref("JewelShopTouchPanel", &ValuBoardManager::JewelShopTouchPanel)
        .Ref("JewelShopButton", &ValuBoardManager::JewelShopButton)
        .Refs("CurrencyInfoTouchPanels", &ValuBoardManager::CurrencyInfoTouchPanels)
        .Register();
    // barType is an enum kept as text, so it needs its own reader and writer. Both have to use the
    // same two words, or a written component could not be read back.
    Fields<ValuBarSelector>("UI.ValuBarSelector")
        .Custom(
            [](Meta::ComponentFields& f, ValuBarSelector& c) {
                const std::string type = f.String("barType", "Main");
                // This test has to stand beside the conditional below, which turns everything
                // except "Main" into Mat. Without it a mistyped value such as "Mian" would become
                // Mat with no report.
                if (type != "Main" && type != "Mat") f.Fail("field barType has no value " + type);
                c.barType = type == "Main" ? ValuBarSelector::BarType::Main : ValuBarSelector::BarType::Mat;
            },
            [](const ValuBarSelector& c, nlohmann::json& out) { out["barType"] = c.barType == ValuBarSelector::BarType::Main ? "Main" : "Mat"; })
        .Ref("_boardMain", &ValuBarSelector::_boardMain)
        .Ref("_boardMat", &ValuBarSelector::_boardMat)
        .Ref("valuBoard", &ValuBarSelector::valuBoard)
        .Register();

    Fields<UIRarityStar>("UIRarityStar")
        .Color("m_kFilledColor", &UIRarityStar::m_kFilledColor)
        .Color("m_kEmptyColor", &UIRarityStar::m_kEmptyColor)
        .Register();
    RegisterMarker<WorldEntityHolder>("UI.WorldEntityHolder");
    Fields<LockingDevice>("UI.LockingDevice").Ref("LockImage", &LockingDevice::LockImage).Ref("UnlockImage", &LockingDevice::UnlockImage).Register();
    // This name has no "UI." prefix, and its contract below uses the same unprefixed form.
    Fields<RequireResourcePanel>("RequireResourcePanel")
        .Ref("GoldPanel", &RequireResourcePanel::GoldPanel)
        .Ref("RequireGoldText", &RequireResourcePanel::RequireGoldText)
        .Custom(
            [](Meta::ComponentFields& f, RequireResourcePanel& c) {
                // The list is optional: without the key the component's panels stay as they are.
                if (!f.Has("RequireRegionPiecePanels")) return;
                const auto& lines = f.json().at("RequireRegionPiecePanels");
                // A range-for over nlohmann JSON would also accept an object, visiting its values,
                // or a single scalar, visiting it once, so the loop alone would not reject a wrong
                // type.
                if (!lines.is_array()) f.Fail("field RequireRegionPiecePanels is not a list");
                for (const auto& line : lines) {
                    // is_object comes first because value() throws on anything else. The null
                    // default makes a missing key fail is_string just as a wrongly typed one does,
                    // so both get the same message.
                    if (!line.is_object() || !line.value("GameObject", nlohmann::json()).is_string() ||
                        !line.value("RequireRegionPieceText", nlohmann::json()).is_string() || !line.value("Region", nlohmann::json()).is_string())
                        f.Fail("a RequireRegionPiecePanels line needs GameObject, Region and RequireRegionPieceText");
                    RequireRegionPiecePanel p;
                    p.GameObject = {line.at("GameObject").get<std::string>(), true};
                    p.RequireRegionPieceText = {line.at("RequireRegionPieceText").get<std::string>(), true};
                    const std::string region = line.at("Region").get<std::string>();
                    p.Region = ZR::ParseEnumOr(region, GameEnums::Region::NULL_VAL);
                    // NULL_VAL is both the fallback for unknown names and a name that data may
                    // use. Comparing the text tells them apart: "NULL_VAL" is accepted, while an
                    // unknown "Nowhere" also parses to NULL_VAL but is reported.
                    if (p.Region == GameEnums::Region::NULL_VAL && region != "NULL_VAL") f.Fail("no region " + region);
                    c.RequireRegionPiecePanels.push_back(p);
                }
            },
            [](const RequireResourcePanel& c, nlohmann::json& out) {
                // Starting from array() makes an empty list come out as [], not null, which the
                // reader above would refuse as not being a list.
                auto lines = nlohmann::json::array();
                // Each inner pair begins with a string, so nlohmann builds an object per panel,
                // with the same three keys the reader requires.
                for (const auto& p : c.RequireRegionPiecePanels)
                    lines.push_back({{"GameObject", p.GameObject.path}, {"Region", ZR::EnumToString(p.Region)},
                                     {"RequireRegionPieceText", p.RequireRegionPieceText.path}});
                out["RequireRegionPiecePanels"] = lines;
            })
        .Register();
}

void RegisterBoardContracts() {
    // Each row pairs a slash-separated path with a component name. In all three tables the empty
    // path carries the contract's own component, so it stands for the template root.
    Contract("UI.ValuBoardManager", "Common/ValuBoard",
             {{"", "UI.ValuBoardManager"},
              {"Board/Account", "UI.BoardAccountInfo"},
              {"Board/Account/XpBack/XpBar", "UI.GaugeBar"},
              {"Board/Account/Level", "Text"},
              {"Board/Account/NickName", "Text"},
              {"Board/Account/Power", "Text"},
              {"Board/Account/Account/Icon", "RectTransform"},
              {"Row", "UI.BoardAnyValutInfo"},
              {"Row/Gold", "UI.BoardCommonValu"},
              {"Row/Crystal", "UI.BoardCommonValu"},
              {"Row/Diamond", "UI.BoardCommonValu"},
              {"Row/Common1", "UI.BoardCommonValu"},
              {"Row/Gold/Amount", "UI.ConsumableAmountTextListener"},
              {"JewelShop", "Button"}});
    // Slash has an empty component name. CostPanel only switches its SlashTextPanel object on and
    // off and reads no component from it.
    Contract("UI.CostPanel", "Common/CostPanel",
             {{"", "UI.CostPanel"}, {"Cost", "Text"}, {"Slash", ""}, {"Owned", "Text"}, {"IconSlot", "RectTransform"}});
    Contract("RequireResourcePanel", "Common/RequireResourcePanel",
             {{"", "RequireResourcePanel"}, {"Gold/Text", "Text"}, {"ROYAL/Text", "Text"}});
}

}  // namespace UI::Boards
