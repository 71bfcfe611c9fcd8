/*
 * Connects the arena's UI templates with the C++ components that run them. One step ties each
 * component type name to its class and each field name in the template data to a member; the other
 * records, for each template, the child paths and component types that the arena code relies on.
 * The two steps belong together: a reference field is filled from template data, while some
 * children are found by path at run time, so a renamed child or field has to change here as well.
 * A single entry point runs both steps once.
 */
#include "game/ui/arena/ArenaComponents.h"

#include "game/ui/arena/ArenaScreens.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/icons/TemplateFields.h"

namespace UI::Arena {

namespace {

using Templates::Fields;

// The strings are keys found in template data, so they have to keep their spelling even where it
// differs from the C++ side. The type names carry several prefixes, such as "UI.Arena." and
// "UI.EntryBattleTab.Arena.", although the classes share one namespace.
void RegisterTemplateTypes() {
    // The custom reader fills the fields that belong to the MenuUI base, and its writing
    // counterpart adds nothing. The field "ArenaWeeklyEndTimeText" goes to a member ending in Ref,
    // because the plain name is already a class in this namespace.
    Fields<Arena>("UI.Arena.Arena")
        .Custom([](Meta::ComponentFields& f, Arena& c) { ReadMenuUIFields(f, c); }, [](const Arena&, nlohmann::json&) {})
        .Ref("FinalRankPointText", &Arena::FinalRankPointText)
        .Ref("ArenaWeeklyEndTimeText", &Arena::ArenaWeeklyEndTimeTextRef)
        .Ref("SeasonEndBreakText", &Arena::SeasonEndBreakText)
        .Ref("NextRankPoint", &Arena::NextRankPoint)
        .Ref("Animator", &Arena::Animator)
        .Register();
    Fields<ArenaWeeklyEndTimeText>("Assets.Scripts.UI.Arena.ArenaWeeklyEndTimeText")
        .Color("TimeTextColor", &ArenaWeeklyEndTimeText::TimeTextColor)
        .Register();
    // This type has no fields to read, but it is still registered so that a template can name it
    // as a component.
    Fields<TierIcon>("UI.Arena.TierIcon").Register();
    // A popup reads its base fields with the modal reader instead of the menu one. The two effect
    // fields use Refs because each holds a list of objects, where Ref binds a single one.
    Fields<ArenaTierUpdatedAlarmPopup>("UI.EntryBattleTab.Arena.ArenaTierUpdatedAlarmPopup")
        .Custom([](Meta::ComponentFields& f, ArenaTierUpdatedAlarmPopup& c) { ReadModalUIFields(f, c); },
                [](const ArenaTierUpdatedAlarmPopup&, nlohmann::json&) {})
        .Ref("TierUpTitle", &ArenaTierUpdatedAlarmPopup::TierUpTitle)
        .Ref("TierDownTitle", &ArenaTierUpdatedAlarmPopup::TierDownTitle)
        .Ref("RankFirstTitle", &ArenaTierUpdatedAlarmPopup::RankFirstTitle)
        .Ref("NewSeasonTitle", &ArenaTierUpdatedAlarmPopup::NewSeasonTitle)
        .Ref("Body", &ArenaTierUpdatedAlarmPopup::Body)
        .Ref("RankPanel", &ArenaTierUpdatedAlarmPopup::RankPanel)
        .Ref("RankText", &ArenaTierUpdatedAlarmPopup::RankText)
        .Ref("PointPanel", &ArenaTierUpdatedAlarmPopup::PointPanel)
        .Ref("PointText", &ArenaTierUpdatedAlarmPopup::PointText)
        .Ref("TierIcon", &ArenaTierUpdatedAlarmPopup::TierIconRef)
        .Refs("TierUpEffects", &ArenaTierUpdatedAlarmPopup::TierUpEffects)
        .Refs("TierDownEffects", &ArenaTierUpdatedAlarmPopup::TierDownEffects)
        .Register();
    Fields<UnitCardSlot>("UI.EntryBattleTab.Arena.UnitCardSlot").Ref("Slot", &UnitCardSlot::Slot).Register();
    // The user's and the opponent's fields come in pairs bound in the same way. A swapped pair,
    // such as LevelText and OpponentLevelText, would still compile and show up only on screen.
    Fields<ArenaLobby>("UI.Arena.ArenaLobby")
        .Custom([](Meta::ComponentFields& f, ArenaLobby& c) { ReadMenuUIFields(f, c); }, [](const ArenaLobby&, nlohmann::json&) {})
        .Ref("UserSeparationLine", &ArenaLobby::UserSeparationLine)
        .Ref("OpponentSeparationLine", &ArenaLobby::OpponentSeparationLine)
        .Ref("NicknameText", &ArenaLobby::NicknameText)
        .Ref("LevelText", &ArenaLobby::LevelText)
        .Ref("UnitCardPanel", &ArenaLobby::UnitCardPanel)
        .Ref("OpponentNicknameText", &ArenaLobby::OpponentNicknameText)
        .Ref("OpponentLevelText", &ArenaLobby::OpponentLevelText)
        .Ref("OpponentUnitCardPanel", &ArenaLobby::OpponentUnitCardPanel)
        .Ref("PowerText", &ArenaLobby::PowerText)
        .Ref("OpponentPowerText", &ArenaLobby::OpponentPowerText)
        .Ref("StartButton", &ArenaLobby::StartButton)
        .Ref("BackButton", &ArenaLobby::BackButton)
        .Ref("PartyInfoButton", &ArenaLobby::PartyInfoButton)
        .Register();
    Fields<ArenaBattleUI>("UI.EntryBattleTab.Arena.ArenaBattleUI")
        .Custom([](Meta::ComponentFields& f, ArenaBattleUI& c) { ReadMenuUIFields(f, c); }, [](const ArenaBattleUI&, nlohmann::json&) {})
        .Ref("Party", &ArenaBattleUI::Party)
        .Ref("GiveUpButtonPanel", &ArenaBattleUI::GiveUpButtonPanel)
        .Ref("GiveUpButton", &ArenaBattleUI::GiveUpButton)
        .Register();
    // RefreshButton serves twice: the board hangs its click handler on the object and also asks it
    // for the RefreshArenaOpponentsButton component. List has to lead to the object that carries
    // the ArenaOpponentList.
    Fields<ArenaOpponentBoard>("UI.Arena.ArenaOpponentBoard")
        .Custom([](Meta::ComponentFields& f, ArenaOpponentBoard& c) { ReadMenuUIFields(f, c); }, [](const ArenaOpponentBoard&, nlohmann::json&) {})
        .Ref("Animator", &ArenaOpponentBoard::Animator)
        .Ref("BackButton", &ArenaOpponentBoard::BackButton)
        .Ref("RefreshButton", &ArenaOpponentBoard::RefreshButton)
        .Ref("List", &ArenaOpponentBoard::List)
        .Register();
    // The list has no reference fields; it finds its "Content" child by name, so that name is
    // fixed by the code and not by template data.
    Fields<ArenaOpponentList>("UI.Arena.ArenaOpponentList").Register();
    // Only the level and the power are references. The row finds its nickname text and its
    // challenge button by child name.
    Fields<ArenaOpponentRow>("UI.Arena.ArenaOpponentRow")
        .Ref("Level", &ArenaOpponentRow::Level)
        .Ref("PartyPower", &ArenaOpponentRow::PartyPower)
        .Register();
    Fields<RefreshArenaOpponentsButton>("UI.Arena.RefreshArenaOpponentsButton").Ref("Cost", &RefreshArenaOpponentsButton::Cost).Register();
    // No field is needed, as this component writes the remaining time into the object it sits on.
    Fields<RefreshArenaCoolTimeText>("UI.Arena.RefreshArenaCoolTimeText").Register();
    Fields<ArenaRankingBoard>("Scripts.UI.Arena.ArenaRankingBoard")
        .Custom([](Meta::ComponentFields& f, ArenaRankingBoard& c) { ReadMenuUIFields(f, c); }, [](const ArenaRankingBoard&, nlohmann::json&) {})
        .Ref("Animator", &ArenaRankingBoard::Animator)
        .Ref("Content", &ArenaRankingBoard::Content)
        .Ref("BackButton", &ArenaRankingBoard::BackButton)
        .Register();
    // One registration serves both the common row and the player's own row, which are separate
    // templates with the same component. RankIconRef and RankTextRef differ from their field names
    // because RankIcon and RankText are classes here.
    Fields<ArenaRankRow>("UI.Arena.ArenaRankRow")
        .Ref("NicknameText", &ArenaRankRow::NicknameText)
        .Ref("RankPointText", &ArenaRankRow::RankPointText)
        .Ref("RankIcon", &ArenaRankRow::RankIconRef)
        .Ref("RankText", &ArenaRankRow::RankTextRef)
        .Ref("PartyButton", &ArenaRankRow::PartyButton)
        .Register();
    Fields<RankIcon>("UI.Arena.RankIcon").Register();
    Fields<RankText>("UI.Arena.RankText").String("FormatTextID", &RankText::FormatTextID).Register();
    Fields<PartyInfoPopup>("UI.Arena.PartyInfoPopup")
        .Custom([](Meta::ComponentFields& f, PartyInfoPopup& c) { ReadModalUIFields(f, c); }, [](const PartyInfoPopup&, nlohmann::json&) {})
        .Ref("UnitCardPanel", &PartyInfoPopup::UnitCardPanel)
        .Ref("NicknameText", &PartyInfoPopup::NicknameText)
        .Ref("OKButton", &PartyInfoPopup::OKButton)
        .Ref("RankIcon", &PartyInfoPopup::RankIconRef)
        .Ref("RankText", &PartyInfoPopup::RankTextRef)
        .Ref("PartyPower", &PartyInfoPopup::PartyPower)
        .Register();
}

// A contract names a template and lists pairs of child path and component type. Most template
// paths come from the constants that the screens themselves use, so the contract and the code that
// opens a screen follow the same value.
void RegisterContracts() {
    const char* button = "UI.ButtonComponents.BaseButton";
    Templates::RegisterUIContract("UI.Arena.Arena", Arena::kTemplate,
                                  {{"", "UI.Arena.Arena"}, {"", "Animator"}, {"btn_back", button}, {"OpenOpponentBoardButton", button},
                                   {"OpenRankingBoardButton", button}, {"OpenRewardBoardButton", button}, {"OpenManagePartyButton", button},
                                   {"TierIconPanel", "UI.Arena.TierIcon"}, {"RankPoint", "Text"}, {"Board/FinalRankPoint", "Text"},
                                   {"Board/NextRankPoint", "UI.LocalizedText"}, {"Board/WeeklyEndTime", "Assets.Scripts.UI.Arena.ArenaWeeklyEndTimeText"}});
    Templates::RegisterUIContract("UI.EntryBattleTab.Arena.ArenaTierUpdatedAlarmPopup", ArenaTierUpdatedAlarmPopup::kTemplate,
                                  {{"", "UI.EntryBattleTab.Arena.ArenaTierUpdatedAlarmPopup"}, {"Panel/Titles/TierUp", ""}, {"Panel/Titles/TierDown", ""},
                                   {"Panel/Titles/RankFirst", ""}, {"Panel/Titles/NewSeason", ""}, {"Panel/Body", "UI.LocalizedText"},
                                   {"Panel/RankPanel/RankText", "UI.LocalizedText"}, {"Panel/PointPanel/PointText", "Text"},
                                   {"Panel/TierIcon", "UI.Arena.TierIcon"}});
    // This path is a literal that PartyInfoPopup::SetPlGaUID repeats when it makes a slot, so the
    // two have to be changed together.
    Templates::RegisterUIContract("UI.EntryBattleTab.Arena.UnitCardSlot", "Arena/UnitCardSlot",
                                  {{"", "UI.EntryBattleTab.Arena.UnitCardSlot"}, {"Slot", "RectTransform"}});
    // The unknown card needs no field registration here, since its contract asks only for engine
    // components. The party popup makes it for places after the sixth.
    Templates::RegisterUIContract("UI.Arena.UnknownUnitCard", "Arena/UnknownUnitCard", {{"", "RectTransform"}, {"Mark", "Text"}});
    Templates::RegisterUIContract("UI.Arena.ArenaLobby", Arena::kLobby,
                                  {{"", "UI.Arena.ArenaLobby"}, {"User/NicknameText", "Text"}, {"User/LevelText", "Text"},
                                   {"User/UnitCardPanel", "RectTransform"}, {"User/UnitCardPanel/SeparationLine", ""},
                                   {"Opponent/NicknameText", "Text"}, {"Opponent/LevelText", "Text"}, {"Opponent/UnitCardPanel", "RectTransform"},
                                   {"Opponent/UnitCardPanel/SeparationLine", ""}, {"btn_start", button}, {"btn_back", button},
                                   {"Opponent/PartyInfoButton", button}});
    // The give-up button is a DarkableButton, unlike the other buttons listed here, which use the
    // shared BaseButton name.
    Templates::RegisterUIContract("UI.EntryBattleTab.Arena.ArenaBattleUI", ArenaBattleStarter::kBattleScreen,
                                  {{"", "UI.EntryBattleTab.Arena.ArenaBattleUI"}, {"Party", "UI.Party.Party"},
                                   {"GiveUpButtonPanel/btn_giveup", "UI.ButtonComponents.DarkableButton"}});
    // The refresh button's path appears twice because one object has to carry two components: the
    // button that takes the click and the one that tracks whether a refresh is free.
    Templates::RegisterUIContract("UI.Arena.ArenaOpponentBoard", ArenaOpponentBoard::kTemplate,
                                  {{"", "UI.Arena.ArenaOpponentBoard"}, {"btn_back", button},
                                   {"RefreshArenaOpponentsButton", button}, {"RefreshArenaOpponentsButton", "UI.Arena.RefreshArenaOpponentsButton"},
                                   {"RefreshArenaOpponentsButton/Text_dia", "Text"}, {"RefreshCoolTime", "UI.Arena.RefreshArenaCoolTimeText"},
                                   {"ArenaOpponentList", "UI.Arena.ArenaOpponentList"}, {"ArenaOpponentList/Content", "RectTransform"}});
    // This template spells its child "NickNameText", with a capital second N, while others use
    // "NicknameText". The row looks it up under this exact spelling.
    Templates::RegisterUIContract("UI.Arena.ArenaOpponentRow", ArenaOpponentRow::kTemplate,
                                  {{"", "UI.Arena.ArenaOpponentRow"}, {"NickNameText", "Text"}, {"Level", "Text"}, {"PartyPower", "Text"},
                                   {"ButtonChallenge", button}});
    Templates::RegisterUIContract("Scripts.UI.Arena.ArenaRankingBoard", ArenaRankingBoard::kTemplate,
                                  {{"", "Scripts.UI.Arena.ArenaRankingBoard"}, {"btn_back", button}, {"Scroll/Content", "RectTransform"}});
    // Both rank rows have to offer the same children, as the board fills them with the same code.
    // The template path is added to the contract's name so that the two get different names.
    for (const char* row : {ArenaRankingBoard::kRow, ArenaRankingBoard::kMyRow})
        Templates::RegisterUIContract(std::string("UI.Arena.ArenaRankRow ") + row, row,
                                      {{"", "UI.Arena.ArenaRankRow"}, {"NicknameText", "Text"}, {"RankPointText", "Text"},
                                       {"RankIcon", "UI.Arena.RankIcon"}, {"RankText", "UI.Arena.RankText"}, {"PartyButton", button}});
    Templates::RegisterUIContract("UI.Arena.PartyInfoPopup", PartyInfoPopup::kTemplate,
                                  {{"", "UI.Arena.PartyInfoPopup"}, {"Panel/NicknameText", "Text"}, {"Panel/OKButton", button},
                                   {"Panel/PartyPanel", "RectTransform"}, {"Panel/RankIcon", "UI.Arena.RankIcon"}, {"Panel/RankText", "UI.Arena.RankText"}});
    // The eight icon templates share one shape, an Image and a Label text. The path again makes
    // each name unique, as in "UI.Arena.Icon Arena/RankIcon/Rank1".
    for (const char* icon : {"Arena/RankIcon/Rank1", "Arena/RankIcon/Rank2", "Arena/RankIcon/Rank3", "Arena/RankIcon/RankDefault",
                             "Arena/TierIcon/Bronze3", "Arena/TierIcon/Bronze", "Arena/TierIcon/Silver", "Arena/TierIcon/Legend"})
        Templates::RegisterUIContract(std::string("UI.Arena.Icon ") + icon, icon, {{"", "Image"}, {"Label", "Text"}});
}

}  // namespace

void RegisterArenaTemplateTypes() {
    // The static local is initialized on the first call only, so callers may call this as often as
    // they like and the types and contracts are still registered once.
    static const bool registered = [] {
        RegisterTemplateTypes();
        RegisterContracts();
        return true;
    }();
    (void)registered;
}

}  // namespace UI::Arena
