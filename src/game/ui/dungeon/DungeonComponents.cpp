/*
 * Registers the dungeon screens' component types and the prefab layouts they expect. For a type, a
 * field table links serialized keys to C++ members, with small lambdas for base class fields,
 * enums and string lists. For a template, a contract lists object paths with the component type
 * wanted there. The two halves are joined only by type name strings, so a renamed type has to
 * change in both. RegisterDungeonTemplateTypes is the entry point and runs the five groups, fields
 * before contracts, a single time.
 */
#include "game/ui/dungeon/DungeonComponents.h"

#include "game/ui/dungeon/AbyssBattle.h"
#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/dungeon/AssaultClashBattle.h"
#include "game/ui/dungeon/AssaultClashScreens.h"
#include "game/ui/dungeon/DungeonCommons.h"
#include "game/ui/dungeon/ExpectationMenuBar.h"
#include "game/ui/dungeon/IncidentBattle.h"
#include "game/ui/dungeon/IncidentScreens.h"
#include "game/ui/dungeon/NightmareBattle.h"
#include "game/ui/dungeon/NightmareScreens.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/icons/TemplateFields.h"

namespace UI::Dungeon {

namespace {

using Templates::Fields;

// The string is the key in the serialized data and the member pointer says where the value goes,
// so renaming a C++ member is harmless but changing a string breaks existing data. Ref is used for
// a single ObjectRef and Refs for a vector of them.
void RegisterTemplateTypes() {
    // swipeSFX_ID is plain text, so it goes through String, while the members around it point at
    // scene objects.
    Fields<ExpectationMenuBar>("ExpectationMenuBar")
        .Ref("m_kMapManager", &ExpectationMenuBar::m_kMapManager)
        .Ref("ButtonListPanel", &ExpectationMenuBar::ButtonListPanel)
        .Refs("Buttons", &ExpectationMenuBar::Buttons)
        .Ref("SelectedMark", &ExpectationMenuBar::SelectedMark)
        .Ref("LeftButton", &ExpectationMenuBar::LeftButton)
        .Ref("RightButton", &ExpectationMenuBar::RightButton)
        .Ref("CenterButton", &ExpectationMenuBar::CenterButton)
        .String("swipeSFX_ID", &ExpectationMenuBar::swipeSFX_ID)
        .Ref("ArenaButton", &ExpectationMenuBar::ArenaButton)
        .Ref("NewWorldMap", &ExpectationMenuBar::NewWorldMap)
        .Ref("SwipeTrigger", &ExpectationMenuBar::SwipeTrigger)
        .Register();
    // The enum travels as a number: the reader casts an int to EExpectaionType and the writer
    // casts it back. Renumbering the enum would therefore change the meaning of values already
    // stored. The odd spelling of the type name is part of the registered string, which
    // RegisterContracts repeats for the landmark buttons.
    Fields<UIExpectaionEntryButton>("UIExpectaionEntryButton")
        .Ref("m_kMapManager", &UIExpectaionEntryButton::m_kMapManager)
        .Ref("m_kButton", &UIExpectaionEntryButton::m_kButton)
        .Custom([](Meta::ComponentFields& f, UIExpectaionEntryButton& b) { b.m_eExpectationType = static_cast<EExpectaionType>(f.Int("m_eExpectationType", 0, 0, 6)); },
                [](const UIExpectaionEntryButton& b, nlohmann::json& out) { out["m_eExpectationType"] = static_cast<int>(b.m_eExpectationType); })
        .Register();
    // Same enum as the entry button but under the key ExpectationType, without the m_e prefix. The
    // two keys are not interchangeable.
    Fields<UIExpectationMenuBarButton>("UIExpectationMenuBarButton")
        .Ref("NormalPanel", &UIExpectationMenuBarButton::NormalPanel)
        .Ref("LockedPanel", &UIExpectationMenuBarButton::LockedPanel)
        .Custom([](Meta::ComponentFields& f, UIExpectationMenuBarButton& b) { b.ExpectationType = static_cast<EExpectaionType>(f.Int("ExpectationType", 0, 0, 6)); },
                [](const UIExpectationMenuBarButton& b, nlohmann::json& out) { out["ExpectationType"] = static_cast<int>(b.ExpectationType); })
        .Register();
    Fields<M1ExpectationMenuItem>("M1ExpectationMenuItem").Ref("SelectedMark", &M1ExpectationMenuItem::SelectedMark).Register();
    // Gates is a list, so this item can refer to several objects where M1ExpectationMenuItem has a
    // single mark.
    Fields<M2ExpectationMenuItem>("M2ExpectationMenuItem").Refs("Gates", &M2ExpectationMenuItem::Gates).Register();
    Fields<DungeonEnterTooltip>("DungeonEnterTooltip")
        .Ref("Animator", &DungeonEnterTooltip::Animator)
        .Ref("Text", &DungeonEnterTooltip::Text)
        .Ref("Content", &DungeonEnterTooltip::Content)
        .Register();
    using UI::DungeonEffectWindowComponents::M1EffectRow;
    // Covers the five prefab references of the row. Its model pointer and borrowed icon are
    // run-time state and are deliberately absent from the serialized fields.
    Fields<M1EffectRow>("UI.DungeonEffectWindowComponents.M1EffectRow")
        .Ref("IconPanel", &M1EffectRow::IconPanel)
        .Ref("Title", &M1EffectRow::Title)
        .Ref("Desc", &M1EffectRow::Desc)
        .Ref("LevelPanel", &M1EffectRow::LevelPanel)
        .Ref("Level", &M1EffectRow::Level)
        .Register();
    // The reader fills the fields inherited from ModalUI before the window's own references are
    // listed. The writer is empty, so this entry adds nothing to the output for those inherited
    // fields. A type must use the reader that suits its base: ReadModalUIFields here,
    // ReadMenuUIFields for full menus.
    Fields<M1DungeonEffectWindow>("UI.M1DungeonEffectWindow")
        .Custom([](Meta::ComponentFields& f, M1DungeonEffectWindow& w) { ReadModalUIFields(f, w); }, [](const M1DungeonEffectWindow&, nlohmann::json&) {})
        .Ref("TitleText", &M1DungeonEffectWindow::TitleText)
        .Refs("EffectRows", &M1DungeonEffectWindow::EffectRows)
        .Ref("CloseButton", &M1DungeonEffectWindow::CloseButton)
        .Register();
    using UI::DungeonCommon::DungeonRandomRewardPopup;
    Fields<DungeonRandomRewardPopup>("UI.DungeonCommon.DungeonRandomRewardPopup")
        .Custom([](Meta::ComponentFields& f, DungeonRandomRewardPopup& p) { ReadModalUIFields(f, p); }, [](const DungeonRandomRewardPopup&, nlohmann::json&) {})
        .Ref("Name", &DungeonRandomRewardPopup::Name)
        .Ref("RewardIconGrid", &DungeonRandomRewardPopup::RewardIconGrid)
        .Ref("CloseButton", &DungeonRandomRewardPopup::CloseButton)
        .Register();
}


// The nightmare dungeon's screens.
void RegisterNightmareTemplateTypes() {
    // Despite the word Popup in its name, this type is read with the menu reader, while the weekly
    // reward below takes the modal one. Go by the base class, not the name, when adding a screen.
    Fields<NightmareDungeonPopup>("UI.NightmareDungeonPopup")
        .Custom([](Meta::ComponentFields& f, NightmareDungeonPopup& c) { ReadMenuUIFields(f, c); },
                [](const NightmareDungeonPopup&, nlohmann::json&) {})
        .Ref("TimerText", &NightmareDungeonPopup::TimerText)
        .Ref("TextLv", &NightmareDungeonPopup::TextLv)
        .Ref("TextDesc", &NightmareDungeonPopup::TextDesc)
        .Ref("Contents", &NightmareDungeonPopup::Contents)
        .Ref("RewardIconGrid", &NightmareDungeonPopup::RewardIconGrid)
        .Ref("ChallengeButton", &NightmareDungeonPopup::ChallengeButton)
        .Ref("ChallengeText", &NightmareDungeonPopup::ChallengeText)
        .Ref("Animator", &NightmareDungeonPopup::Animator)
        .Ref("NightmareLvUpEffect", &NightmareDungeonPopup::NightmareLvUpEffect)
        .Ref("CloseButton", &NightmareDungeonPopup::CloseButton)
        .Ref("CursesPanel", &NightmareDungeonPopup::CursesPanel)
        .Ref("WeeklyRewardPanel", &NightmareDungeonPopup::WeeklyRewardPanel)
        .Register();
    Fields<NightmareDungeonWeeklyReward>("UI.NightmareDungeonWeeklyReward")
        .Custom([](Meta::ComponentFields& f, NightmareDungeonWeeklyReward& c) { ReadModalUIFields(f, c); }, [](const NightmareDungeonWeeklyReward&, nlohmann::json&) {})
        .Ref("Step", &NightmareDungeonWeeklyReward::Step)
        .Ref("m_kValuIconGrid", &NightmareDungeonWeeklyReward::m_kValuIconGrid)
        .Ref("CloseButton", &NightmareDungeonWeeklyReward::CloseButton)
        .Register();
    // Has no close button among its references, unlike the weekly reward and the effect info
    // popup, and its contract lists none either.
    Fields<DungeonNightmareDebuffOpenPopup>("UI.DungeonNightmareDebuffOpenPopup")
        .Custom([](Meta::ComponentFields& f, DungeonNightmareDebuffOpenPopup& c) { ReadModalUIFields(f, c); }, [](const DungeonNightmareDebuffOpenPopup&, nlohmann::json&) {})
        .Ref("CurseName", &DungeonNightmareDebuffOpenPopup::CurseName)
        .Ref("IconBg", &DungeonNightmareDebuffOpenPopup::IconBg)
        .Register();
    using UI::NightmareDungeon::NightmareEffectIcon;
    Fields<NightmareEffectIcon>("UI.NightmareDungeon.NightmareEffectIcon").Ref("IconImageSlot", &NightmareEffectIcon::IconImageSlot).Register();
    using UI::NightmareDungeon::NightmareEffectInfoPopup;
    Fields<NightmareEffectInfoPopup>("UI.NightmareDungeon.NightmareEffectInfoPopup")
        .Custom([](Meta::ComponentFields& f, NightmareEffectInfoPopup& c) { ReadModalUIFields(f, c); },
                [](const NightmareEffectInfoPopup&, nlohmann::json&) {})
        .Ref("Contents", &NightmareEffectInfoPopup::Contents)
        .Ref("CloseButton", &NightmareEffectInfoPopup::CloseButton)
        .Register();
    // Panels and toggles are two separate lists. Nothing here ties their lengths together; the
    // contract for this template names five toggles, each below its own numbered panel.
    Fields<NightmareDungeonLobby>("UI.NightmareDungeonLobby")
        .Custom([](Meta::ComponentFields& f, NightmareDungeonLobby& c) { ReadMenuUIFields(f, c); }, [](const NightmareDungeonLobby&, nlohmann::json&) {})
        .Refs("GroupTogglePanels", &NightmareDungeonLobby::GroupTogglePanels)
        .Refs("GroupToggles", &NightmareDungeonLobby::GroupToggles)
        .Ref("PartyMemberBoard", &NightmareDungeonLobby::PartyMemberBoard)
        .Ref("TitleText", &NightmareDungeonLobby::TitleText)
        .Ref("MonsterPowerText", &NightmareDungeonLobby::MonsterPowerText)
        .Ref("MonsterIconGrid", &NightmareDungeonLobby::MonsterIconGrid)
        .Ref("RewardIconGrid", &NightmareDungeonLobby::RewardIconGrid)
        .Ref("OpenNightmareBuffInfoPopupButton", &NightmareDungeonLobby::OpenNightmareBuffInfoPopupButton)
        .Ref("EnterButton", &NightmareDungeonLobby::EnterButton)
        .Ref("EditPartyButton", &NightmareDungeonLobby::EditPartyButton)
        .Ref("Animator", &NightmareDungeonLobby::Animator)
        .Register();
    Fields<NightmareDungeonSkip>("UI.NightmareDungeonSkip")
        .Custom([](Meta::ComponentFields& f, NightmareDungeonSkip& c) { ReadMenuUIFields(f, c); }, [](const NightmareDungeonSkip&, nlohmann::json&) {})
        .Ref("SubTitle", &NightmareDungeonSkip::SubTitle)
        .Ref("SkipButton", &NightmareDungeonSkip::SkipButton)
        .Ref("CancelButton", &NightmareDungeonSkip::CancelButton)
        .Register();
    // The modal counterpart of NightmareDungeonSkip, which is read as a menu. Both have a
    // SkipButton, but this one closes through CloseButton where the other has CancelButton.
    Fields<NightmareDungeonSkipEnter>("UI.NightmareDungeonSkipEnter")
        .Custom([](Meta::ComponentFields& f, NightmareDungeonSkipEnter& c) { ReadModalUIFields(f, c); }, [](const NightmareDungeonSkipEnter&, nlohmann::json&) {})
        .Ref("Step", &NightmareDungeonSkipEnter::Step)
        .Ref("m_kValuIconGrid", &NightmareDungeonSkipEnter::m_kValuIconGrid)
        .Ref("SkipButton", &NightmareDungeonSkipEnter::SkipButton)
        .Ref("CloseButton", &NightmareDungeonSkipEnter::CloseButton)
        .Register();
    using UI::Nightmare::NightmareBattleUI;
    Fields<NightmareBattleUI>("UI.Nightmare.NightmareBattleUI")
        .Custom([](Meta::ComponentFields& f, NightmareBattleUI& c) { ReadMenuUIFields(f, c); }, [](const NightmareBattleUI&, nlohmann::json&) {})
        .Ref("Party", &NightmareBattleUI::Party)
        .Ref("ZoneText", &NightmareBattleUI::ZoneText)
        .Ref("WaveText", &NightmareBattleUI::WaveText)
        .Ref("GiveUpButtonPanel", &NightmareBattleUI::GiveUpButtonPanel)
        .Ref("GiveUpButton", &NightmareBattleUI::GiveUpButton)
        .Register();
    using UI::Nightmare::NightmareBattleVictoryResult;
    // _battleName is stored as text with the prefab, next to the object references, so it can
    // differ between templates without a code change.
    Fields<NightmareBattleVictoryResult>("UI.Nightmare.NightmareBattleVictoryResult")
        .Custom([](Meta::ComponentFields& f, NightmareBattleVictoryResult& c) { ReadModalUIFields(f, c); }, [](const NightmareBattleVictoryResult&, nlohmann::json&) {})
        .Ref("buttonPanel", &NightmareBattleVictoryResult::buttonPanel)
        .Ref("victoryEff", &NightmareBattleVictoryResult::victoryEff)
        .Ref("homeButton", &NightmareBattleVictoryResult::homeButton)
        .Ref("nextButton", &NightmareBattleVictoryResult::nextButton)
        .Ref("m_kValuIconGrid", &NightmareBattleVictoryResult::m_kValuIconGrid)
        .String("_battleName", &NightmareBattleVictoryResult::_battleName)
        .Register();
    using UI::Nightmare::NightmareBattleDefeatResult;
    // Both defeat images are registered as separate references, and the contract asks for both
    // objects, so a template has to contain the two of them whichever one is shown.
    Fields<NightmareBattleDefeatResult>("UI.Nightmare.NightmareBattleDefeatResult")
        .Custom([](Meta::ComponentFields& f, NightmareBattleDefeatResult& c) { ReadModalUIFields(f, c); }, [](const NightmareBattleDefeatResult&, nlohmann::json&) {})
        .Ref("buttonPanel", &NightmareBattleDefeatResult::buttonPanel)
        .Ref("defeatImgOrg", &NightmareBattleDefeatResult::defeatImgOrg)
        .Ref("defeatImgChina", &NightmareBattleDefeatResult::defeatImgChina)
        .Ref("homeButton", &NightmareBattleDefeatResult::homeButton)
        .Ref("retryButton", &NightmareBattleDefeatResult::retryButton)
        .String("_battleName", &NightmareBattleDefeatResult::_battleName)
        .Register();
}

// Describes what the nightmare templates must contain. An entry pairs an object path with the name
// of the component expected there, so moving or renaming an object in a prefab means changing its
// path here as well.
void RegisterNightmareContracts() {
    // These names occur in many entries below; sharing one constant keeps a spelling slip from
    // creeping into a single contract.
    const char* button = "UI.ButtonComponents.BaseButton";
    const char* dark = "UI.ButtonComponents.DarkableButton";
    const char* grid = "UI.IconGrids.ValuIconGrid";
    // Paths follow the prefab's tree, not the field names. The popup has a ChallengeButton field,
    // for instance, but no path of that name: the darkable button is expected at
    // Main/TabList/Middle/Btn_Combination.
    Templates::RegisterUIContract("UI.NightmareDungeonPopup", NightmareDungeonPopup::kTemplate,
                                  {{"", "UI.NightmareDungeonPopup"},
                                   {"Main/TimerText", "Text"},
                                   {"Main/TextLv", "UI.LocalizedText"},
                                   {"Main/TextDesc", "UI.LocalizedText"},
                                   {"Main/Curses/Contents", "RectTransform"},
                                   {"Main/WeeklyReward/RewardIconGrid", grid},
                                   {"Main/TabList/Middle/Btn_Combination", dark},
                                   {"Main/TabList/Middle/Btn_Combination/ButtonPanel/Label", "UI.LocalizedText"},
                                   {"Main/CloseButton", button},
                                   {"Main/NightmareLvUpEffect", "ParticleSystem"}});
    // The grid object is called ValuIconGrid in the prefab while the field that refers to it is
    // registered as m_kValuIconGrid; the two names are independent.
    Templates::RegisterUIContract("UI.NightmareDungeonWeeklyReward", NightmareDungeonWeeklyReward::kTemplate,
                                  {{"", "UI.NightmareDungeonWeeklyReward"}, {"Panel/Step", "UI.LocalizedText"}, {"Panel/ValuIconGrid", grid},
                                   {"Panel/CloseButton", button}});
    Templates::RegisterUIContract("UI.DungeonNightmareDebuffOpenPopup", DungeonNightmareDebuffOpenPopup::kTemplate,
                                  {{"", "UI.DungeonNightmareDebuffOpenPopup"}, {"Panel/CurseName", "UI.LocalizedText"}, {"Panel/IconBg", "RectTransform"}});
    Templates::RegisterUIContract("UI.NightmareDungeon.NightmareEffectIcon", UI::NightmareDungeon::NightmareEffectIcon::kTemplate,
                                  {{"", "UI.NightmareDungeon.NightmareEffectIcon"}, {"IconImageSlot", "RectTransform"}});
    Templates::RegisterUIContract("UI.NightmareDungeon.NightmareEffectInfoPopup",
                                  UI::NightmareDungeon::NightmareEffectInfoPopup::kTemplate,
                                  {{"", "UI.NightmareDungeon.NightmareEffectInfoPopup"},
                                   {"Panel/Contents", "RectTransform"},
                                   {"Panel/CloseButton", button}});
    // Built as a vector first because the toggles are appended in a loop. The nine fixed entries
    // and five toggles make fourteen.
    std::vector<Meta::Binding> lobby{{"", "UI.NightmareDungeonLobby"}, {"TitleText", "UI.LocalizedText"},
                                     {"OpponentPanel/MonsterPowerText", "Text"}, {"OpponentPanel/MonsterIconGrid", "UI.IconSlotGrids.MonsterIconGrid"},
                                     {"RewardPanel/RewardIconGrid", grid}, {"PartyMemberBoard", "UI.PartyMemberBoard"},
                                     {"EnterButton", dark}, {"EditPartyButton", button}, {"OpenNightmareBuffInfoPopupButton", button}};
    // Numbering starts at one: the paths run from GroupTogglePanels/GroupTogglePanel1/Toggle to
    // GroupTogglePanel5/Toggle.
    for (int i = 1; i <= 5; ++i) lobby.push_back({"GroupTogglePanels/GroupTogglePanel" + std::to_string(i) + "/Toggle", "UI.ButtonComponents.BaseToggle"});
    // The list is moved out, so lobby must not be used after this line.
    Templates::RegisterUIContract("UI.NightmareDungeonLobby", NightmareDungeonLobby::kTemplate, std::move(lobby));
    Templates::RegisterUIContract("UI.NightmareDungeonSkip", NightmareDungeonSkip::kTemplate,
                                  {{"", "UI.NightmareDungeonSkip"}, {"Panel/SubTitle", "UI.LocalizedText"}, {"Panel/SkipButton", button},
                                   {"Panel/CancelButton", button}});
    Templates::RegisterUIContract("UI.NightmareDungeonSkipEnter", NightmareDungeonSkipEnter::kTemplate,
                                  {{"", "UI.NightmareDungeonSkipEnter"}, {"Panel/Step", "UI.LocalizedText"}, {"Panel/ValuIconGrid", grid},
                                   {"Panel/SkipButton", button}, {"Panel/CloseButton", button}});
    Templates::RegisterUIContract("UI.Nightmare.NightmareBattleUI", UI::Nightmare::NightmareBattleUI::kTemplate,
                                  {{"", "UI.Nightmare.NightmareBattleUI"}, {"UpperPanel/ZoneText", "UI.LocalizedText"},
                                   {"UpperPanel/WaveText", "UI.LocalizedText"}, {"Party", "UI.Party.Party"},
                                   {"GiveUpButtonPanel/GiveUpButton", dark}});
    // The template path comes from a constant of NightmareBattleUI, not of the result class.
    // Changing kVictoryResult there moves this contract too, which keeps the battle screen and the
    // contract on the same path.
    Templates::RegisterUIContract("UI.Nightmare.NightmareBattleVictoryResult", UI::Nightmare::NightmareBattleUI::kVictoryResult,
                                  {{"", "UI.Nightmare.NightmareBattleVictoryResult"}, {"VictoryEff", "Animator"}, {"Rewards/ValuIconGrid", grid},
                                   {"ButtonPanel/HomeButton", button}, {"ButtonPanel/NextButton", button}});
    // A retry button takes the place of the victory contract's next button, and there is neither a
    // victory animator nor a reward grid.
    Templates::RegisterUIContract("UI.Nightmare.NightmareBattleDefeatResult", UI::Nightmare::NightmareBattleUI::kDefeatResult,
                                  {{"", "UI.Nightmare.NightmareBattleDefeatResult"}, {"DefeatImgOrg", ""}, {"DefeatImgChina", ""},
                                   {"ButtonPanel/HomeButton", button}, {"ButtonPanel/RetryButton", button}});
}

// The abyss's screens.
void RegisterAbyssTemplateTypes() {
    using namespace UI::Abyss;
    // particleDownScale is a number rather than a reference, hence Float. The unit views, sub unit
    // views and backgrounds are lists, and the contract names three objects of each kind.
    Fields<AbyssFloorView>("UI.Abyss.AbyssFloorView")
        .Ref("Camera", &AbyssFloorView::Camera)
        .Ref("AbyssSmokeIntro", &AbyssFloorView::AbyssSmokeIntro)
        .Ref("Animator", &AbyssFloorView::Animator)
        .Refs("UnitViews", &AbyssFloorView::UnitViews)
        .Refs("SubUnitViews", &AbyssFloorView::SubUnitViews)
        .Refs("AbyssBGList", &AbyssFloorView::AbyssBGList)
        .Float("particleDownScale", &AbyssFloorView::particleDownScale)
        .Register();
    using IntroAnimationComponents::AbyssSmokeIntroAnimationEventListener;
    Fields<AbyssSmokeIntroAnimationEventListener>("UI.Abyss.IntroAnimationComponents.AbyssSmokeIntroAnimationEventListener")
        .Ref("AbyssSmokeLoop", &AbyssSmokeIntroAnimationEventListener::AbyssSmokeLoop)
        .Register();
    // Registered under the AbyssMenuComponent prefix, because the abyss menu's contract asks for
    // it by this full name. The similar BuffIcon below has its own prefix and belongs to the info
    // popup.
    Fields<BuffButton>("UI.AbyssMenuComponent.BuffButton")
        .Ref("LevelText", &BuffButton::LevelText)
        .Ref("Animator", &BuffButton::Animator)
        .Register();
    Fields<BuffIcon>("UI.AbyssBuffInfoPopupComponent.BuffIcon").Ref("LevelText", &BuffIcon::LevelText).Register();
    // Unlike the screens with an empty writer, this one also writes its BuffTypes back out, so the
    // list survives a round trip through JSON.
    Fields<AbyssBuffInfoPopup>("UI.AbyssBuffInfoPopup")
        .Custom(
            [](Meta::ComponentFields& f, AbyssBuffInfoPopup& c) {
                // The inherited modal fields are read first; the popup's own list follows.
                ReadModalUIFields(f, c);
                // A missing key leaves the list the object already holds. Without the check, data
                // lacking the key would replace that list with whatever Strings gives for an
                // absent entry.
                if (f.Has("BuffTypes")) c.BuffTypes = f.Strings("BuffTypes");
            },
            [](const AbyssBuffInfoPopup& c, nlohmann::json& out) { out["BuffTypes"] = c.BuffTypes; })
        .Refs("BuffIcons", &AbyssBuffInfoPopup::BuffIcons)
        .Ref("CloseButton", &AbyssBuffInfoPopup::CloseButton)
        .Register();
    // Holds its own BuffTypes list, separate from the info popup's, along with parallel lists for
    // level texts and toggles. The contract builds both from the same suffixes, in the same order.
    Fields<AbyssBattleBuffSelect>("UI.Abyss.AbyssBattleBuffSelect")
        .Custom(
            [](Meta::ComponentFields& f, AbyssBattleBuffSelect& c) {
                ReadModalUIFields(f, c);
                if (f.Has("BuffTypes")) c.BuffTypes = f.Strings("BuffTypes");
            },
            [](const AbyssBattleBuffSelect& c, nlohmann::json& out) { out["BuffTypes"] = c.BuffTypes; })
        .Ref("SelectAlarmTextPanel", &AbyssBattleBuffSelect::SelectAlarmTextPanel)
        .Ref("EffectDescTextPanel", &AbyssBattleBuffSelect::EffectDescTextPanel)
        .Ref("EffectDescText", &AbyssBattleBuffSelect::EffectDescText)
        .Ref("SelectButton", &AbyssBattleBuffSelect::SelectButton)
        .Refs("BuffLevelTexts", &AbyssBattleBuffSelect::BuffLevelTexts)
        .Refs("BuffToggles", &AbyssBattleBuffSelect::BuffToggles)
        .Register();
    Fields<ResetAbyssBuffPopup>("UI.ResetAbyssBuffPopup")
        .Custom([](Meta::ComponentFields& f, ResetAbyssBuffPopup& c) { ReadModalUIFields(f, c); }, [](const ResetAbyssBuffPopup&, nlohmann::json&) {})
        .Ref("CostBoard", &ResetAbyssBuffPopup::CostBoard)
        .Ref("ResetButton", &ResetAbyssBuffPopup::ResetButton)
        .Ref("CloseButton", &ResetAbyssBuffPopup::CloseButton)
        .Register();
    Fields<AbyssMenu>("UI.AbyssMenu")
        .Custom(
            [](Meta::ComponentFields& f, AbyssMenu& c) {
                ReadMenuUIFields(f, c);
                // The key begins with a small letter here, unlike BuffTypes in the two popups.
                // JSON keys are case sensitive, so making them uniform would stop existing data
                // from being found.
                if (f.Has("buffTypes")) c.buffTypes = f.Strings("buffTypes");
            },
            [](const AbyssMenu& c, nlohmann::json& out) { out["buffTypes"] = c.buffTypes; })
        .Ref("RawImage", &AbyssMenu::RawImage)
        .Ref("AbyssNameText", &AbyssMenu::AbyssNameText)
        .Ref("FloorNumberText", &AbyssMenu::FloorNumberText)
        .Ref("ChallengeButton", &AbyssMenu::ChallengeButton)
        .Ref("GoToNextAbyssButton", &AbyssMenu::GoToNextAbyssButton)
        .Ref("GoToNextAbyssButtonText", &AbyssMenu::GoToNextAbyssButtonText)
        .Ref("ResetButton", &AbyssMenu::ResetButton)
        .Ref("BackButton", &AbyssMenu::BackButton)
        .Ref("Animator", &AbyssMenu::Animator)
        .Ref("AnimationFinishedEventListener", &AbyssMenu::AnimationFinishedEventListener)
        .Refs("BuffButtons", &AbyssMenu::BuffButtons)
        .Refs("FloorPanels", &AbyssMenu::FloorPanels)
        .Register();
    // Close to the nightmare lobby but without group toggles, and the opponents are shown in
    // OpponentUnitIconList, for which the contract wants a different grid type than the monster
    // grid.
    Fields<AbyssLobby>("UI.AbyssLobby")
        .Custom([](Meta::ComponentFields& f, AbyssLobby& c) { ReadMenuUIFields(f, c); }, [](const AbyssLobby&, nlohmann::json&) {})
        .Ref("PartyMemberBoard", &AbyssLobby::PartyMemberBoard)
        .Ref("TitleText", &AbyssLobby::TitleText)
        .Ref("OpponentPowerText", &AbyssLobby::OpponentPowerText)
        .Ref("OpponentUnitIconList", &AbyssLobby::OpponentUnitIconList)
        .Ref("RewardIconGrid", &AbyssLobby::RewardIconGrid)
        .Ref("OpenAbyssBuffInfoPopupButton", &AbyssLobby::OpenAbyssBuffInfoPopupButton)
        .Ref("EnterButton", &AbyssLobby::EnterButton)
        .Ref("EditPartyButton", &AbyssLobby::EditPartyButton)
        .Register();
    Fields<AbyssBattleUI>("UI.Abyss.AbyssBattleUI")
        .Custom([](Meta::ComponentFields& f, AbyssBattleUI& c) { ReadMenuUIFields(f, c); }, [](const AbyssBattleUI&, nlohmann::json&) {})
        .Ref("Party", &AbyssBattleUI::Party)
        .Ref("ZoneText", &AbyssBattleUI::ZoneText)
        .Ref("WaveText", &AbyssBattleUI::WaveText)
        .Ref("GiveUpButtonPanel", &AbyssBattleUI::GiveUpButtonPanel)
        .Ref("GiveUpButton", &AbyssBattleUI::GiveUpButton)
        .Register();
    // Carries the MainBattle prefix although the class sits with the abyss types. It has no Custom
    // step, so no menu or modal fields are read: it is a part inside the battle screen, not a
    // screen of its own.
    Fields<AbyssBattleStart>("UI.MainBattle.AbyssBattleStart")
        .Ref("animator", &AbyssBattleStart::animator)
        .Ref("text", &AbyssBattleStart::text)
        .Ref("floorText", &AbyssBattleStart::floorText)
        .Register();
    Fields<AbyssBattleVictoryResult>("UI.Abyss.AbyssBattleVictoryResult")
        .Custom([](Meta::ComponentFields& f, AbyssBattleVictoryResult& c) { ReadModalUIFields(f, c); }, [](const AbyssBattleVictoryResult&, nlohmann::json&) {})
        .Ref("buttonPanel", &AbyssBattleVictoryResult::buttonPanel)
        .Ref("victoryEff", &AbyssBattleVictoryResult::victoryEff)
        .Ref("homeButton", &AbyssBattleVictoryResult::homeButton)
        .Ref("nextButton", &AbyssBattleVictoryResult::nextButton)
        .Ref("m_kValuIconGrid", &AbyssBattleVictoryResult::m_kValuIconGrid)
        .String("_battleName", &AbyssBattleVictoryResult::_battleName)
        .Register();
    // Registered under UI.Field while the victory result uses UI.Abyss. The difference is part of
    // the name: the contract at the end of RegisterAbyssContracts repeats it, and changing one
    // without the other would part them.
    Fields<AbyssBattleDefeatResult>("UI.Field.AbyssBattleDefeatResult")
        .Custom([](Meta::ComponentFields& f, AbyssBattleDefeatResult& c) { ReadModalUIFields(f, c); }, [](const AbyssBattleDefeatResult&, nlohmann::json&) {})
        .Ref("buttonPanel", &AbyssBattleDefeatResult::buttonPanel)
        .Ref("defeatImgOrg", &AbyssBattleDefeatResult::defeatImgOrg)
        .Ref("defeatImgChina", &AbyssBattleDefeatResult::defeatImgChina)
        .Ref("homeButton", &AbyssBattleDefeatResult::homeButton)
        .Ref("retryButton", &AbyssBattleDefeatResult::retryButton)
        .String("_battleName", &AbyssBattleDefeatResult::_battleName)
        .Register();
}

// Describes the abyss templates. Where units, backgrounds, floors or buff kinds repeat, the fixed
// entries come first and loops add the numbered or suffixed ones.
void RegisterAbyssContracts() {
    const char* button = "UI.ButtonComponents.BaseButton";
    const char* dark = "UI.ButtonComponents.DarkableButton";
    const char* grid = "UI.IconGrids.ValuIconGrid";
    // SmokeIntro is listed twice on purpose: the same object is expected to carry both the event
    // listener and an Animator. A path is therefore not a unique key in these lists.
    std::vector<Meta::Binding> view{{"", "UI.Abyss.AbyssFloorView"}, {"Camera", "Camera"},
                                    {"SmokeIntro", "UI.Abyss.IntroAnimationComponents.AbyssSmokeIntroAnimationEventListener"},
                                    {"SmokeIntro", "Animator"}, {"SmokeIntro/SmokeLoop", "Animator"}, {"", "Animator"}};
    // Counts from zero. Unit views need a body panel and a shadow, sub unit views just the body
    // panel, so three rounds add nine entries, from Units/UnitView0/BodyPanel to
    // Units/SubUnitView2/BodyPanel.
    for (int i = 0; i < 3; ++i) {
        view.push_back({"Units/UnitView" + std::to_string(i) + "/BodyPanel", ""});
        view.push_back({"Units/UnitView" + std::to_string(i) + "/Shadow", ""});
        view.push_back({"Units/SubUnitView" + std::to_string(i) + "/BodyPanel", ""});
    }
    // Backgrounds count from one, unlike the units above. Three backgrounds with three parts add
    // nine entries, such as Backgrounds/Abyss_BG1/Top, for twenty-four in the whole view.
    for (int i = 1; i <= 3; ++i)
        for (const char* part : {"Top", "Bottom", "FX_AbyssFog"}) view.push_back({"Backgrounds/Abyss_BG" + std::to_string(i) + "/" + part, ""});
    Templates::RegisterUIContract("UI.Abyss.AbyssFloorView", UI::Abyss::AbyssFloorView::kTemplate, std::move(view));
    std::vector<Meta::Binding> menu{{"", "UI.AbyssMenu"}, {"RawImage", "RawImage"}, {"AbyssNameText", "UI.LocalizedText"},
                                    {"ChallengeButton", dark}, {"GoToNextAbyssButton", dark},
                                    {"GoToNextAbyssButton/ButtonPanel/Label", "UI.LocalizedText"}, {"ResetButton", button},
                                    {"BackButton", button}};
    // The suffix completes the object name, so TNK gives BuffButtons/BuffButton_TNK and its
    // LevelText child. The same three suffixes appear again in the two buff popups below; a
    // further kind would have to be added in all three loops.
    for (const char* kind : {"TNK", "FLEX", "SPT"}) {
        // The prefix is wrapped in std::string because two plain character pointers can't be
        // joined with +.
        menu.push_back({std::string("BuffButtons/BuffButton_") + kind, "UI.AbyssMenuComponent.BuffButton"});
        menu.push_back({std::string("BuffButtons/BuffButton_") + kind + "/LevelText", "UI.LocalizedText"});
    }
    // Asks for the text inside the panel and not for the panel itself, for FloorPanel0 to
    // FloorPanel4. With eight fixed entries and six for the buffs, the menu has nineteen.
    for (int i = 0; i < 5; ++i) menu.push_back({"FloorPanels/FloorPanel" + std::to_string(i) + "/Text", "UI.LocalizedText"});
    Templates::RegisterUIContract("UI.AbyssMenu", UI::Abyss::AbyssMenu::kTemplate, std::move(menu));
    // EffectDescText has to be a plain Text here, whereas the level texts added below are
    // LocalizedText.
    std::vector<Meta::Binding> pick{{"", "UI.Abyss.AbyssBattleBuffSelect"}, {"Panel/SelectAlarmTextPanel", ""},
                                    {"Panel/EffectDescTextPanel/EffectDescText", "Text"}, {"Panel/SelectButton", dark}};
    // Asks for a toggle per buff kind, where the menu has buttons, because one of the buffs is
    // being picked.
    for (const char* kind : {"TNK", "FLEX", "SPT"}) {
        pick.push_back({std::string("Panel/Buffs/Buff_") + kind + "/Toggle", "UI.ButtonComponents.BaseToggle"});
        pick.push_back({std::string("Panel/Buffs/Buff_") + kind + "/LevelText", "UI.LocalizedText"});
    }
    Templates::RegisterUIContract("UI.Abyss.AbyssBattleBuffSelect", UI::Abyss::AbyssBattleBuffSelect::kTemplate, std::move(pick));
    Templates::RegisterUIContract("UI.ResetAbyssBuffPopup", UI::Abyss::ResetAbyssBuffPopup::kTemplate,
                                  {{"", "UI.ResetAbyssBuffPopup"}, {"Panel/CostBoard", "UI.CostBoard"}, {"Panel/ResetButton", button},
                                   {"Panel/CloseButton", button}});
    std::vector<Meta::Binding> info = {{"", "UI.AbyssBuffInfoPopup"}, {"Panel/CloseButton", button}};
    // The info popup takes plain Text for its levels, while the menu and the selection popup take
    // LocalizedText under the same object name. Don't merge the three loops without keeping that
    // difference.
    for (const char* kind : {"TNK", "FLEX", "SPT"}) {
        info.push_back({std::string("Panel/BuffIcons/BuffIcon_") + kind, "UI.AbyssBuffInfoPopupComponent.BuffIcon"});
        info.push_back({std::string("Panel/BuffIcons/BuffIcon_") + kind + "/LevelText", "Text"});
    }
    Templates::RegisterUIContract("UI.AbyssBuffInfoPopup", UI::Abyss::AbyssBuffInfoPopup::kTemplate, std::move(info));
    // The opponent list must carry OpponentUnitIconGrid; the nightmare and incident lobbies use
    // MonsterIconGrid in the matching place.
    Templates::RegisterUIContract("UI.AbyssLobby", UI::Abyss::AbyssLobby::kTemplate,
                                  {{"", "UI.AbyssLobby"},
                                   {"TitleText", "UI.LocalizedText"},
                                   {"OpponentPanel/OpponentPowerText", "Text"},
                                   {"OpponentPanel/OpponentUnitIconList", "UI.IconGrids.OpponentUnitIconGrid"},
                                   {"RewardPanel/RewardIconGrid", grid},
                                   {"PartyMemberBoard", "UI.PartyMemberBoard"},
                                   {"EnterButton", dark},
                                   {"EditPartyButton", button},
                                   {"OpenAbyssBuffInfoPopupButton", button}});
    // The start animation is described inside the battle screen's contract because it sits in the
    // same prefab. It gets no contract of its own, though its fields are registered separately.
    Templates::RegisterUIContract("UI.Abyss.AbyssBattleUI", UI::Abyss::AbyssBattleUI::kTemplate,
                                  {{"", "UI.Abyss.AbyssBattleUI"}, {"UpperPanel/ZoneText", "UI.LocalizedText"},
                                   {"UpperPanel/WaveText", "UI.LocalizedText"}, {"Party", "UI.Party.Party"},
                                   {"GiveUpButtonPanel/GiveUpButton", dark}, {"AbyssBattleStart", "UI.MainBattle.AbyssBattleStart"},
                                   {"AbyssBattleStart/Text", "UI.LocalizedText"}, {"AbyssBattleStart/FloorText", "UI.LocalizedText"}});
    Templates::RegisterUIContract("UI.Abyss.AbyssBattleVictoryResult", UI::Abyss::AbyssBattleUI::kVictoryResult,
                                  {{"", "UI.Abyss.AbyssBattleVictoryResult"}, {"VictoryEff", "Animator"}, {"Rewards/ValuIconGrid", grid},
                                   {"ButtonPanel/HomeButton", button}, {"ButtonPanel/NextButton", button}});
    // The type name keeps its UI.Field prefix to match the field registration, and the path again
    // comes from a constant of the battle screen.
    Templates::RegisterUIContract("UI.Field.AbyssBattleDefeatResult", UI::Abyss::AbyssBattleUI::kDefeatResult,
                                  {{"", "UI.Field.AbyssBattleDefeatResult"}, {"DefeatImgOrg", ""}, {"DefeatImgChina", ""},
                                   {"ButtonPanel/HomeButton", button}, {"ButtonPanel/RetryButton", button}});
}

// The incident battle screens' and results' shared fields.
template <class T>
Fields<T> IncidentBattleFields(const char* name) {
    // Prepares a table that is not yet registered, so each battle screen can add its own
    // references. The caller has to end the chain with Register. T needs all the members named
    // here, or the template doesn't compile.
    Fields<T> f(name);
    // The chain works on f and its result is dropped; f itself is then returned by value.
    f.Custom([](Meta::ComponentFields& fields, T& c) { ReadMenuUIFields(fields, c); }, [](const T&, nlohmann::json&) {})
        .Ref("Party", &T::Party)
        .Ref("ZoneText", &T::ZoneText)
        .Ref("WaveText", &T::WaveText)
        .Ref("GiveUpButtonPanel", &T::GiveUpButtonPanel)
        .Ref("GiveUpButton", &T::GiveUpButton)
        .Ref("messageAnim", &T::messageAnim)
        .Ref("textMessage", &T::textMessage);
    return f;
}

template <class T>
void RegisterIncidentResult(const char* name) {
    // Finishes with Register inside, in contrast to IncidentBattleFields, because the three
    // incident results have exactly these fields and nothing to add.
    Fields<T>(name)
        .Custom([](Meta::ComponentFields& fields, T& c) { ReadModalUIFields(fields, c); }, [](const T&, nlohmann::json&) {})
        .Ref("buttonPanel", &T::buttonPanel)
        .Ref("victoryEff", &T::victoryEff)
        .Ref("homeButton", &T::homeButton)
        .Ref("nextButton", &T::nextButton)
        .Ref("m_kValuIconGrid", &T::m_kValuIconGrid)
        .Ref("rewardImage", &T::rewardImage)
        .Ref("resultText", &T::resultText)
        .Register();
}

// The incident dungeons' screens.
void RegisterIncidentTemplateTypes() {
    using namespace UI::Incident;
    // One button reference per incident kind. The contract finds the first list button at a path
    // called DarkableButton, so don't look for the field name DpsDungeonButton in the prefab path.
    Fields<IncidentDungeonMenu>("UI.IncidentDungeonMenu")
        .Custom([](Meta::ComponentFields& f, IncidentDungeonMenu& c) { ReadMenuUIFields(f, c); }, [](const IncidentDungeonMenu&, nlohmann::json&) {})
        .Ref("RemainTimeText", &IncidentDungeonMenu::RemainTimeText)
        .Ref("DpsDungeonButton", &IncidentDungeonMenu::DpsDungeonButton)
        .Ref("SlimeDungeonButton", &IncidentDungeonMenu::SlimeDungeonButton)
        .Ref("DefDungeonButton", &IncidentDungeonMenu::DefDungeonButton)
        .Ref("CloseButton", &IncidentDungeonMenu::CloseButton)
        .Register();
    // AmountIncrease is a reference like the others, but its contract entry wants a
    // ParticleSystem, so it points at an effect, not at a text showing an amount.
    Fields<IncidentDungeonLobby>("UI.IncidentDungeonLobby")
        .Custom([](Meta::ComponentFields& f, IncidentDungeonLobby& c) { ReadMenuUIFields(f, c); }, [](const IncidentDungeonLobby&, nlohmann::json&) {})
        .Ref("PartyMemberBoard", &IncidentDungeonLobby::PartyMemberBoard)
        .Ref("OpponentIconGrid", &IncidentDungeonLobby::OpponentIconGrid)
        .Ref("OpponentPartyPowerText", &IncidentDungeonLobby::OpponentPartyPowerText)
        .Ref("RewardIconGrid", &IncidentDungeonLobby::RewardIconGrid)
        .Ref("RecordText", &IncidentDungeonLobby::RecordText)
        .Ref("SubTitleText", &IncidentDungeonLobby::SubTitleText)
        .Ref("TicketStateText", &IncidentDungeonLobby::TicketStateText)
        .Ref("RefillButton", &IncidentDungeonLobby::RefillButton)
        .Ref("AutoFinishButton", &IncidentDungeonLobby::AutoFinishButton)
        .Ref("EnterButton", &IncidentDungeonLobby::EnterButton)
        .Ref("EditPartyButton", &IncidentDungeonLobby::EditPartyButton)
        .Ref("AmountIncrease", &IncidentDungeonLobby::AmountIncrease)
        .Register();
    Fields<AutoFinishIncidentDungeonPopup>("UI.AutoFinishIncidentDungeonPopup")
        .Custom([](Meta::ComponentFields& f, AutoFinishIncidentDungeonPopup& c) { ReadModalUIFields(f, c); }, [](const AutoFinishIncidentDungeonPopup&, nlohmann::json&) {})
        .Ref("RecordText", &AutoFinishIncidentDungeonPopup::RecordText)
        .Ref("RewardIconGrid", &AutoFinishIncidentDungeonPopup::RewardIconGrid)
        .Ref("AutoFinishButton", &AutoFinishIncidentDungeonPopup::AutoFinishButton)
        .Ref("CloseButton", &AutoFinishIncidentDungeonPopup::CloseButton)
        .Register();
    // Named with the Incident prefix, while the auto finish popup just above is registered
    // directly under UI. Both classes come from the same C++ namespace, so the string can't be
    // derived from it.
    Fields<RefillTicketPopup>("UI.Incident.RefillTicketPopup")
        .Custom([](Meta::ComponentFields& f, RefillTicketPopup& c) { ReadModalUIFields(f, c); }, [](const RefillTicketPopup&, nlohmann::json&) {})
        .Ref("RefillCountText", &RefillTicketPopup::RefillCountText)
        .Ref("CostBoard", &RefillTicketPopup::CostBoard)
        .Ref("RefillButton", &RefillTicketPopup::RefillButton)
        .Ref("CloseButton", &RefillTicketPopup::CloseButton)
        .Register();
    // Adds the health texts and bar to the seven shared references, then registers the completed
    // table.
    IncidentBattleFields<IncidentDpsBattleUI>("UI.Incident.IncidentDpsBattleUI")
        .Ref("textHPStep", &IncidentDpsBattleUI::textHPStep)
        .Ref("textHPStatus", &IncidentDpsBattleUI::textHPStatus)
        .Ref("progressBar", &IncidentDpsBattleUI::progressBar)
        .Register();
    IncidentBattleFields<IncidentSlimeBattleUI>("UI.Incident.IncidentSlimeBattleUI")
        .Ref("textSlimeCount", &IncidentSlimeBattleUI::textSlimeCount)
        .Ref("plusTimeObj", &IncidentSlimeBattleUI::plusTimeObj)
        .Ref("textPlusTime", &IncidentSlimeBattleUI::textPlusTime)
        .Register();
    // Combines a progress bar, as in the DPS screen, with the plus time pair of the slime screen,
    // and adds a wave countdown of its own. Keys shared between the screens are separate entries,
    // since the tables belong to different types.
    IncidentBattleFields<IncidentDefenseBattleUI>("UI.Incident.IncidentDefenseBattleUI")
        .Ref("textWave", &IncidentDefenseBattleUI::textWave)
        .Ref("textPortalStatus", &IncidentDefenseBattleUI::textPortalStatus)
        .Ref("progressBar", &IncidentDefenseBattleUI::progressBar)
        .Ref("waveCountdownObj", &IncidentDefenseBattleUI::waveCountdownObj)
        .Ref("textWaveCountdown", &IncidentDefenseBattleUI::textWaveCountdown)
        .Ref("plusTimeObj", &IncidentDefenseBattleUI::plusTimeObj)
        .Ref("textPlusTime", &IncidentDefenseBattleUI::textPlusTime)
        .Register();
    // The class and the string are given side by side and must agree. The compiler can't check the
    // string, so a swapped pair would show up only when a template is loaded or compared with its
    // contract.
    RegisterIncidentResult<IncidentDpsBattleVictoryResult>("UI.Incident.IncidentDpsBattleVictoryResult");
    RegisterIncidentResult<IncidentSlimeBattleVictoryResult>("UI.Incident.IncidentSlimeBattleVictoryResult");
    RegisterIncidentResult<IncidentDefenseBattleVictoryResult>("UI.Incident.IncidentDefenseBattleVictoryResult");
}

// Describes the incident templates. The three battle screens go through a local helper and the
// three results through a loop, both relying on the order of Kinds().
void RegisterIncidentContracts() {
    using namespace UI::Incident;
    const char* button = "UI.ButtonComponents.BaseButton";
    const char* dark = "UI.ButtonComponents.DarkableButton";
    const char* grid = "UI.IconGrids.ValuIconGrid";
    const char* text = "UI.LocalizedText";
    // The button under the name DarkableButton is asked for as a BaseButton, like its two
    // neighbours: the object name does not determine the component type.
    Templates::RegisterUIContract("UI.IncidentDungeonMenu", IncidentDungeonMenu::kTemplate,
                                  {{"", "UI.IncidentDungeonMenu"}, {"Main/RemainTimeText", "Text"}, {"Main/List/DarkableButton", button},
                                   {"Main/List/SlimeDungeonButton", button}, {"Main/List/DefDungeonButton", button}, {"Main/CloseButton", button}});
    // The lobby's path is a constant of the menu class, kLobby, so a change made there reaches
    // this contract as well.
    Templates::RegisterUIContract("UI.IncidentDungeonLobby", IncidentDungeonMenu::kLobby,
                                  {{"", "UI.IncidentDungeonLobby"}, {"SubTitleText", text}, {"TicketStateText", text}, {"RecordText", text},
                                   {"OpponentPanel/OpponentPartyPowerText", "Text"},
                                   {"OpponentPanel/OpponentIconGrid", "UI.IconSlotGrids.MonsterIconGrid"}, {"RewardPanel/RewardIconGrid", grid},
                                   {"PartyMemberBoard", "UI.PartyMemberBoard"}, {"EnterButton", dark}, {"AutoFinishButton", dark},
                                   {"RefillButton", button}, {"EditPartyButton", button}, {"AmountIncrease", "ParticleSystem"}});
    Templates::RegisterUIContract("UI.AutoFinishIncidentDungeonPopup", AutoFinishIncidentDungeonPopup::kTemplate,
                                  {{"", "UI.AutoFinishIncidentDungeonPopup"}, {"Panel/RecordText", text}, {"Panel/RewardIconGrid", grid},
                                   {"Panel/AutoFinishButton", button}, {"Panel/CloseButton", button}});
    Templates::RegisterUIContract("UI.Incident.RefillTicketPopup", RefillTicketPopup::kTemplate,
                                  {{"", "UI.Incident.RefillTicketPopup"}, {"Panel/RefillCountText", text}, {"Panel/CostBoard", "UI.CostBoard"},
                                   {"Panel/RefillButton", button}, {"Panel/CloseButton", button}});
    // Joins the seven entries common to the battle screens with those passed in. The DPS screen
    // adds three for a total of ten, the defense screen five for twelve. The type name serves both
    // as the contract's name and in the first entry, so the two can't drift apart.
    auto battle = [&](const char* type, const char* path, std::vector<Meta::Binding> own) {
        std::vector<Meta::Binding> b{{"", type},
                                     {"UpperPanel/ZoneText", text},
                                     {"UpperPanel/WaveText", text},
                                     {"Party", "UI.Party.Party"},
                                     {"GiveUpButtonPanel/GiveUpButton", dark},
                                     {"MessagePanel", "Animator"},
                                     {"MessagePanel/textMessage", text}};
        // The vector was taken by value, so its elements can be moved from without touching the
        // caller.
        for (auto& o : own) b.push_back(std::move(o));
        Templates::RegisterUIContract(type, path, std::move(b));
    };
    // Kinds() is read by position: 0 for DPS, 1 for slime, 2 for defense. Reordering it would
    // attach a screen's entries to another screen's path, with no compile error.
    battle("UI.Incident.IncidentDpsBattleUI", Kinds()[0].battleScreen,
           {{"IncidentPanel/textHPStep", text}, {"IncidentPanel/textHPStatus", text}, {"IncidentPanel/progressBar", "Image"}});
    // The plus time text is nested below plusTimeObj, and both are listed, so the object and the
    // text inside it are each checked for by path.
    battle("UI.Incident.IncidentSlimeBattleUI", Kinds()[1].battleScreen,
           {{"IncidentPanel/textSlimeCount", text}, {"IncidentPanel/plusTimeObj", ""}, {"IncidentPanel/plusTimeObj/textPlusTime", text}});
    battle("UI.Incident.IncidentDefenseBattleUI", Kinds()[2].battleScreen,
           {{"IncidentPanel/textWave", text}, {"IncidentPanel/textPortalStatus", text}, {"IncidentPanel/progressBar", "Image"},
            {"WaveCountdown/textWaveCountdown", text}, {"IncidentPanel/plusTimeObj/textPlusTime", text}});
    // Must stay in the same order as Kinds(), since the loop below uses one index for both.
    const char* results[] = {"UI.Incident.IncidentDpsBattleVictoryResult", "UI.Incident.IncidentSlimeBattleVictoryResult",
                             "UI.Incident.IncidentDefenseBattleVictoryResult"};
    // Index 1, for example, pairs the slime result's type name with Kinds()[1].victoryResult.
    // Rewards itself must carry a FieldBattleVictoryReward and also contain the grid, so both
    // paths are listed.
    for (int i = 0; i < 3; ++i)
        Templates::RegisterUIContract(results[i], Kinds()[static_cast<std::size_t>(i)].victoryResult,
                                      {{"", results[i]}, {"VictoryEff", "Animator"}, {"ResultText", text}, {"Rewards", "UI.Field.FieldBattleVictoryReward"},
                                       {"Rewards/ValuIconGrid", grid}, {"ButtonPanel/HomeButton", button}, {"ButtonPanel/NextButton", button}});
}

// The assault and clash rooms' screens: each twin registers its own type names over one class.
template <class Window, class Lobby, class Popup, class Icon, class Battle, class Victory, class Defeat>
void RegisterAssaultClashTwin(const std::string& side, const char* debuffPanelField) {
    // The twins have matching member names, so one template serves both and side alone makes the
    // type name differ: "Assault" gives UI.AssaultDungeonPopup, "Clash" gives
    // UI.ClashDungeonPopup. Renaming a member in one of the classes breaks that instantiation.
    Fields<Window>("UI." + side + "DungeonPopup")
        .Custom([](Meta::ComponentFields& f, Window& c) { ReadMenuUIFields(f, c); }, [](const Window&, nlohmann::json&) {})
        .Ref("RemainTimeText", &Window::RemainTimeText)
        .Ref("EnterButton", &Window::EnterButton)
        .Ref("DebuffButton", &Window::DebuffButton)
        .Ref("CloseButton", &Window::CloseButton)
        .Register();
    // The key for the debuff panel contains the side's name in the serialized data, so the caller
    // passes it in, while the C++ member is DebuffButtonPanel for both twins.
    Fields<Lobby>("UI." + side + "DungeonLobby")
        .Custom([](Meta::ComponentFields& f, Lobby& c) { ReadMenuUIFields(f, c); }, [](const Lobby&, nlohmann::json&) {})
        .Refs("GroupTogglePanels", &Lobby::GroupTogglePanels)
        .Refs("GroupToggles", &Lobby::GroupToggles)
        .Ref("MonsterPowerText", &Lobby::MonsterPowerText)
        .Ref("MonsterIconGrid", &Lobby::MonsterIconGrid)
        .Ref("PartyMemberBoard", &Lobby::PartyMemberBoard)
        .Ref("RewardIconGrid", &Lobby::RewardIconGrid)
        .Ref(debuffPanelField, &Lobby::DebuffButtonPanel)
        .Ref("DebuffButton", &Lobby::DebuffButton)
        .Ref("EnterButton", &Lobby::EnterButton)
        .Ref("EditPartyButton", &Lobby::EditPartyButton)
        .Ref("CloseButton", &Lobby::CloseButton)
        .Register();
    // The key is DebuffIcon but the member is called Icon. That member is separate from the
    // template parameter Icon, whose type is registered just below.
    Fields<Popup>("UI." + side + "DebuffInfoPopup")
        .Custom([](Meta::ComponentFields& f, Popup& c) { ReadModalUIFields(f, c); }, [](const Popup&, nlohmann::json&) {})
        .Ref("DebuffIcon", &Popup::Icon)
        .Ref("CloseButton", &Popup::CloseButton)
        .Register();
    // The side goes in the middle of this name, giving
    // UI.AssaultDebuffInfoPopupComponent.DebuffIcon for the assault twin.
    Fields<Icon>("UI." + side + "DebuffInfoPopupComponent.DebuffIcon").Ref("ThumbnailPanel", &Icon::ThumbnailPanel).Register();
    // From here on the names carry the AssaultClash prefix as well as the side, unlike the popups
    // and lobby above. The contracts build their names the same way.
    Fields<Battle>("UI.AssaultClash." + side + "BattleUI")
        .Custom([](Meta::ComponentFields& f, Battle& c) { ReadMenuUIFields(f, c); }, [](const Battle&, nlohmann::json&) {})
        .Ref("Party", &Battle::Party)
        .Ref("ZoneText", &Battle::ZoneText)
        .Ref("WaveText", &Battle::WaveText)
        .Ref("GiveUpButtonPanel", &Battle::GiveUpButtonPanel)
        .Ref("GiveUpButton", &Battle::GiveUpButton)
        .Register();
    // Has no _battleName, which the nightmare and abyss results do register.
    Fields<Victory>("UI.AssaultClash." + side + "BattleVictoryResult")
        .Custom([](Meta::ComponentFields& f, Victory& c) { ReadModalUIFields(f, c); }, [](const Victory&, nlohmann::json&) {})
        .Ref("buttonPanel", &Victory::buttonPanel)
        .Ref("victoryEff", &Victory::victoryEff)
        .Ref("homeButton", &Victory::homeButton)
        .Ref("nextButton", &Victory::nextButton)
        .Ref("m_kValuIconGrid", &Victory::m_kValuIconGrid)
        .Register();
    Fields<Defeat>("UI.AssaultClash." + side + "BattleDefeatResult")
        .Custom([](Meta::ComponentFields& f, Defeat& c) { ReadModalUIFields(f, c); }, [](const Defeat&, nlohmann::json&) {})
        .Ref("buttonPanel", &Defeat::buttonPanel)
        .Ref("defeatImgOrg", &Defeat::defeatImgOrg)
        .Ref("defeatImgChina", &Defeat::defeatImgChina)
        .Ref("homeButton", &Defeat::homeButton)
        .Ref("retryButton", &Defeat::retryButton)
        .Register();
}

void RegisterAssaultClashTemplateTypes() {
    using namespace UI::AssaultClash;
    // The class arguments go by position: window, lobby, popup, icon, battle, victory, defeat.
    // Classes of similar shape could be exchanged and still compile, so check the order when
    // editing.
    RegisterAssaultClashTwin<AssaultDungeonPopup, AssaultDungeonLobby, AssaultDebuffInfoPopup, AssaultDebuffIcon, AssaultBattleUI,
                             AssaultBattleVictoryResult, AssaultBattleDefeatResult>("Assault", "OpenAssaultDebuffInfoPopupButtonPanel");
    RegisterAssaultClashTwin<ClashDungeonPopup, ClashDungeonLobby, ClashDebuffInfoPopup, ClashDebuffIcon, ClashBattleUI,
                             ClashBattleVictoryResult, ClashBattleDefeatResult>("Clash", "OpenClashDebuffInfoPopupButtonPanel");
}

// Runs the same six contracts for both modes. Names are rebuilt from the side just as in
// RegisterAssaultClashTwin, and must give the same strings as there.
void RegisterAssaultClashContracts() {
    using namespace UI::AssaultClash;
    const char* button = "UI.ButtonComponents.BaseButton";
    const char* dark = "UI.ButtonComponents.DarkableButton";
    const char* grid = "UI.IconGrids.ValuIconGrid";
    const char* text = "UI.LocalizedText";
    // The template paths are taken from the mode objects, so they are defined in one place and
    // only the type names are put together here.
    for (const Mode* mode : {&AssaultMode(), &ClashMode()}) {
        // The clash flag decides the names, while the paths come from the same mode object; a
        // wrong flag would tie one side's types to the other side's templates.
        const std::string side = mode->clash ? "Clash" : "Assault";
        Templates::RegisterUIContract("UI." + side + "DungeonPopup", mode->entryWindow,
                                      {{"", "UI." + side + "DungeonPopup"},
                                       {"Main/RemainTimeText", "Text"},
                                       {"Main/Btn_Combination", button},
                                       {"Main/DebuffButton", button},
                                       {"Main/CloseButton", button}});
        // The debuff button lies deep under Main/StageInfo, whereas the enter, edit and close
        // buttons sit at the top of the lobby.
        std::vector<Meta::Binding> lobby{{"", "UI." + side + "DungeonLobby"},
                                         {"OpponentPanel/MonsterPowerText", "Text"},
                                         {"OpponentPanel/MonsterIconGrid", "UI.IconSlotGrids.MonsterIconGrid"},
                                         {"RewardPanel/RewardIconGrid", grid},
                                         {"PartyMemberBoard", "UI.PartyMemberBoard"},
                                         {"Main/StageInfo/Crew/BuffNuff/DebuffButton", button},
                                         {"EnterButton", dark},
                                         {"EditPartyButton", button},
                                         {"CloseButton", button}};
        // Each group needs both its panel and the toggle inside it. Groups count from 1 to 4,
        // adding eight entries to the nine fixed ones, seventeen in all.
        for (int i = 1; i <= 4; ++i) {
            lobby.push_back({"OpponentPanel/Groups/GroupPanel" + std::to_string(i), ""});
            lobby.push_back({"OpponentPanel/Groups/GroupPanel" + std::to_string(i) + "/Toggle", "UI.ButtonComponents.BaseToggle"});
        }
        Templates::RegisterUIContract("UI." + side + "DungeonLobby", mode->lobby, std::move(lobby));
        // The thumbnail panel is listed separately from the icon that contains it, so an icon
        // without this child doesn't meet the contract.
        Templates::RegisterUIContract("UI." + side + "DebuffInfoPopup", mode->debuffPopup,
                                      {{"", "UI." + side + "DebuffInfoPopup"},
                                       {"Panel/DebuffIcon", "UI." + side + "DebuffInfoPopupComponent.DebuffIcon"},
                                       {"Panel/DebuffIcon/ThumbnailPanel", ""},
                                       {"Panel/CloseButton", button}});
        Templates::RegisterUIContract("UI.AssaultClash." + side + "BattleUI", mode->battleScreen,
                                      {{"", "UI.AssaultClash." + side + "BattleUI"}, {"UpperPanel/ZoneText", text}, {"UpperPanel/WaveText", text},
                                       {"Party", "UI.Party.Party"}, {"GiveUpButtonPanel/GiveUpButton", dark}});
        Templates::RegisterUIContract("UI.AssaultClash." + side + "BattleVictoryResult", mode->victoryResult,
                                      {{"", "UI.AssaultClash." + side + "BattleVictoryResult"}, {"VictoryEff", "Animator"}, {"Rewards/ValuIconGrid", grid},
                                       {"ButtonPanel/HomeButton", button}, {"ButtonPanel/NextButton", button}});
        // Uses the same image and button paths as the nightmare and abyss defeat results.
        Templates::RegisterUIContract("UI.AssaultClash." + side + "BattleDefeatResult", mode->defeatResult,
                                      {{"", "UI.AssaultClash." + side + "BattleDefeatResult"}, {"DefeatImgOrg", ""}, {"DefeatImgChina", ""},
                                       {"ButtonPanel/HomeButton", button}, {"ButtonPanel/RetryButton", button}});
    }
}

// Covers the world map's menu bar and the two shared dungeon windows. The map's list is begun
// first but registered last, after the windows.
void RegisterContracts() {
    std::vector<Meta::Binding> map = {
        {"ExpectationMenuBar", "ExpectationMenuBar"},
        {"ExpectationMenuBar/ButtonListPanel", "UI.UI::AutoFocusingGameObjectListPanel"},
        {"ExpectationMenuBar/SelectedMark", "RectTransform"},
        {"DungeonEnterTooltip", "DungeonEnterTooltip"},
        {"DungeonEnterTooltip/Text", "UI.LocalizedText"},
        {"ExpectationMenuBar/ArenaButton", "UI.ButtonComponents.BaseButton"},
        {"ExpectationMenuBar/SwipeArea", "UI.SwipeEventTrigger"},
    };
    // These names are part of the object paths and must match the prefab letter for letter,
    // "Incedent" included.
    for (const char* landmark : {"Incedent", "Abyss", "Nightmare", "Eclipse"})
        map.push_back({std::string("Scroll View/Viewport/Content/Map/Dungeons/BaseButton_Dungeon_") + landmark + "/Button", "UIExpectaionEntryButton"});
    // A button object must carry three components at once, so its path is listed three times,
    // followed by the image of its selected look. Six buttons add twenty-four entries; with the
    // seven fixed ones and four landmarks the map has thirty-five.
    for (int i = 0; i < 6; ++i) {
        const std::string b = "ExpectationMenuBar/ButtonListPanel/DungeonButton_" + std::to_string(i);
        map.push_back({b, "UI.ButtonComponents.BaseButton"});
        map.push_back({b, "UIExpectationMenuBarButton"});
        map.push_back({b, "M1ExpectationMenuItem"});
        map.push_back({b + "/ButtonPanel/SelectedLook", "Image"});
    }
    std::vector<Meta::Binding> window = {{"", "UI.M1DungeonEffectWindow"}, {"Panel/TitleText", "UI.LocalizedText"}, {"Panel/CloseButton", "UI.ButtonComponents.BaseButton"}};
    // Asks for rows EffectRow_0 to EffectRow_3, four entries each, which with the three fixed ones
    // makes nineteen. The window shows no more effects than it has rows, so adding rows means
    // raising this limit along with the prefab.
    for (int i = 0; i < 4; ++i) {
        const std::string row = "Panel/Rows/EffectRow_" + std::to_string(i);
        window.push_back({row, "UI.DungeonEffectWindowComponents.M1EffectRow"});
        window.push_back({row + "/Title", "Text"});
        window.push_back({row + "/Desc", "Text"});
        window.push_back({row + "/LevelPanel/Level", "Text"});
    }
    // The template path is written out here, where most other screens take it from a class
    // constant, so code that opens this window must use the same text.
    Templates::RegisterUIContract("UI.M1DungeonEffectWindow", "Dungeon/DungeonBuffNuffPopupNew", std::move(window));
    Templates::RegisterUIContract("UI.DungeonCommon.DungeonRandomRewardPopup", "Dungeon/DungeonRandomRewardPopup",
                                  {{"", "UI.DungeonCommon.DungeonRandomRewardPopup"}, {"Panel/Name", "UI.LocalizedText"},
                                   {"Panel/RewardIconGrid", "UI.IconGrids.ValuIconGrid"}, {"Panel/CloseButton", "UI.ButtonComponents.BaseButton"}});
    // Goes straight to Meta with a full asset path, while the screens above pass a short template
    // path to RegisterUIContract.
    Meta::RegisterBindingContract({"ExpectationMenuBar", "worldmap", "Assets/Editor/Resources/TypeC/WorldMap/NewWorldMap.prefab", std::move(map)});
}

}  // namespace

// Can be called repeatedly: the function's static is initialized once, even with several threads
// calling, so later calls do nothing. If a step throws, the static stays uninitialized and the
// next call starts again from the first step, repeating those that had succeeded.
void RegisterDungeonTemplateTypes() {
    static const bool registered = [] {
        RegisterTemplateTypes();
        RegisterContracts();
        RegisterNightmareTemplateTypes();
        RegisterNightmareContracts();
        RegisterAbyssTemplateTypes();
        RegisterAbyssContracts();
        RegisterIncidentTemplateTypes();
        RegisterIncidentContracts();
        RegisterAssaultClashTemplateTypes();
        RegisterAssaultClashContracts();
        return true;
    }();
    (void)registered;
}

}  // namespace UI::Dungeon
