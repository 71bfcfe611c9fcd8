/*
 * Tells the component registry how each lobby component is read from a template's stored fields
 * and written back, and which components are expected at which paths of each template. Every
 * registration pairs a reader with a writer that uses the same keys, so a template survives a
 * round trip. Types made mostly of object references go through a shared table-driven helper; the
 * rest have hand-written pairs. The contracts then name those types by the same strings, so a
 * renamed type has to change in both places. The one public function runs both steps, types first,
 * behind a once flag.
 */
#include "game/ui/lobby/LobbyComponents.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/lobby/IdleBattleRewardPopup.h"
#include "game/ui/lobby/ProgressMap.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/lobby/DayNightSwitch.h"
#include "game/ui/lobby/EnterButtonGuide.h"
#include "game/ui/lobby/MainLobby.h"
#include "game/ui/lobby/ProgressMapManager.h"
#include "game/ui/lobby/ZoneFlags.h"

namespace UI {

namespace {

using Meta::ComponentFields;
using Meta::PutRef;
using Meta::PutRefs;
using nlohmann::json;

// Turns a short UI path into the full prefab path the contracts use: "MainLobby/ZoneFlag" becomes
// "Assets/Editor/Resources/TypeB/UI/MainLobby/ZoneFlag.prefab". Code that loads a prefab at run
// time passes the short form instead.
std::string UIAsset(const std::string& subPath) { return "Assets/Editor/Resources/TypeB/UI/" + subPath + ".prefab"; }

// A component whose fields are references (single or lists), written back under the same keys.
template <class T>
struct RefFields {
    // Pairs a template key with a pointer to the member it fills. The key is kept as a bare
    // pointer and used long after registration, so it has to be a string literal or something that
    // lives as long.
    std::vector<std::pair<const char*, Engine::ObjectRef T::*>> single;
    // The same pairing for members that hold a whole list of references, read with Refs and
    // written with PutRefs.
    std::vector<std::pair<const char*, std::vector<Engine::ObjectRef> T::*>> lists;
};

// Registers T from one table of keys. Both lambdas capture their own copy of the table, so reading
// and writing cannot drift apart and the caller's table may be a temporary. Fields that are not
// references go through more and moreOut, which have to be kept in step by hand: a key handled in
// one and not the other is lost on a round trip.
template <class T>
void RegisterRefs(const char* type, RefFields<T> fields, std::function<void(ComponentFields&, T&)> more = {},
                  std::function<void(const T&, json&)> moreOut = {}) {
    Meta::RegisterComponent<T>(
        type,
        [fields, more](ComponentFields& f, T& c) {
            // The member pointer is applied to the component being filled, so one table serves
            // every instance of T.
            for (const auto& [key, member] : fields.single) c.*member = f.Ref(key);
            for (const auto& [key, member] : fields.lists) c.*member = f.Refs(key);
            // The extra reader is empty by default, and calling an empty std::function throws,
            // hence the test. It runs after the references, so it may rely on them being set.
            if (more) more(f, c);
        },
        [fields, moreOut](const T& c, json& out) {
            for (const auto& [key, member] : fields.single) PutRef(out, key, c.*member);
            for (const auto& [key, member] : fields.lists) PutRefs(out, key, c.*member);
            if (moreOut) moreOut(c, out);
        });
}

// Registers a modal prompt with a close and a confirm button. T has to offer both members under
// these names and be accepted by the modal field helpers; a prompt with further fields needs a
// registration of its own.
template <class T>
void RegisterPrompt(const char* type) {
    Meta::RegisterComponent<T>(
        type,
        [](ComponentFields& f, T& p) {
            ReadModalUIFields(f, p);
            p.CloseButton = f.Ref("CloseButton");
            p.ConfirmButton = f.Ref("ConfirmButton");
        },
        [](const T& p, json& out) {
            // The modal base's fields are written by the counterpart of the helper that read them.
            // Leaving out either call would drop those fields from the round trip.
            WriteModalUIFields(p, out);
            PutRef(out, "CloseButton", p.CloseButton);
            PutRef(out, "ConfirmButton", p.ConfirmButton);
        });
}

// The strings here are the stored format: the type names are what templates and contracts refer
// to, and the keys are what the readers look up. Members can be renamed freely, but a changed
// string no longer matches existing templates, so even oddly spelt keys have to stay letter for
// letter.
void RegisterTemplateTypes() {
    // Written out by hand because the references sit inside the nested refs struct. A pointer to a
    // member of the panel cannot reach into that struct, so the RefFields table cannot describe
    // them.
    Meta::RegisterComponent<UpperPanel::MainBattleStagePanel>(
        "UI.UpperPanel.MainBattleStagePanel",
        [](ComponentFields& f, UpperPanel::MainBattleStagePanel& p) {
            p.refs.zoneText = f.Ref("ZoneText");
            p.refs.stageText = f.Ref("StageText");
            p.refs.canvas = f.Ref("Canvas");
        },
        [](const UpperPanel::MainBattleStagePanel& p, json& out) {
            PutRef(out, "ZoneText", p.refs.zoneText);
            PutRef(out, "StageText", p.refs.stageText);
            PutRef(out, "Canvas", p.refs.canvas);
        });

    Meta::RegisterComponent<ZoneEnterPopup>(
        "UI.ZoneEnterPopup",
        [](ComponentFields& f, ZoneEnterPopup& p) {
            // This popup takes the menu base's fields, while the idle reward popup below takes the
            // modal ones. The helper has to match the base class, in the reader and in the writer
            // alike.
            ReadMenuUIFields(f, p);
            p.WaveTogglePanels = f.Refs("WaveTogglePanels");
            p.WaveToggles = f.Refs("WaveToggles");
            p.TitleText = f.Ref("TitleText");
            p.OpponentPartyPowerText = f.Ref("OpponentPartyPowerText");
            p.OpponentIconGrid = f.Ref("OpponentIconGrid");
            p.RewardIconGrid = f.Ref("RewardIconGrid");
            p.EnterButton = f.Ref("EnterButton");
            p.EditPartyButton = f.Ref("EditPartyButton");
            p.PartyMemberBoard = f.Ref("PartyMemberBoard");
        },
        [](const ZoneEnterPopup& p, json& out) {
            WriteMenuUIFields(p, out);
            PutRefs(out, "WaveTogglePanels", p.WaveTogglePanels);
            PutRefs(out, "WaveToggles", p.WaveToggles);
            PutRef(out, "TitleText", p.TitleText);
            PutRef(out, "OpponentPartyPowerText", p.OpponentPartyPowerText);
            PutRef(out, "OpponentIconGrid", p.OpponentIconGrid);
            PutRef(out, "RewardIconGrid", p.RewardIconGrid);
            PutRef(out, "EnterButton", p.EnterButton);
            PutRef(out, "EditPartyButton", p.EditPartyButton);
            PutRef(out, "PartyMemberBoard", p.PartyMemberBoard);
        });
    // The enum is stored as its integer value, with 0 as the fallback for the reader. Reordering
    // the values of EZoneFlagOrder would therefore change what existing templates mean.
    Meta::RegisterComponent<ZoneRewardTooltipTouchListener>(
        "UI.ZoneRewardTooltipTouchListener",
        [](ComponentFields& f, ZoneRewardTooltipTouchListener& l) { l.m_eZoneOrder = static_cast<EZoneFlagOrder>(f.Int("m_eZoneOrder", 0)); },
        [](const ZoneRewardTooltipTouchListener& l, json& out) { out["m_eZoneOrder"] = static_cast<int>(l.m_eZoneOrder); });
    // This button and the tab below have nothing to read or write here, so both lambdas are empty.
    // The registration is still what ties the type name to the class.
    Meta::RegisterComponent<EntryBattleButton>("UI.EntryBattleButton", [](ComponentFields&, EntryBattleButton&) {},
                                               [](const EntryBattleButton&, json&) {});
    Meta::RegisterComponent<EntryBattleListTab>("UI.EntryBattleListTab", [](ComponentFields&, EntryBattleListTab&) {},
                                                [](const EntryBattleListTab&, json&) {});

    // Only the authored references are stored. The data helper, the chest step and the two flags
    // are state of an open popup, and the helper and step arrive through Initialize, so they have
    // no place in the reader or writer.
    Meta::RegisterComponent<UIIdleBattleRewardPopup>(
        "UIIdleBattleRewardPopup",
        [](ComponentFields& f, UIIdleBattleRewardPopup& p) {
            ReadModalUIFields(f, p);
            p.m_kRewardTakeButton = f.Ref("m_kRewardTakeButton");
            p.m_kEmptyMessageObject = f.Ref("m_kEmptyMessageObject");
            p.m_kRewardListContentsObject = f.Ref("m_kRewardListContentsObject");
            p.m_kStackedRewardInfoValuIconGrid = f.Ref("m_kStackedRewardInfoValuIconGrid");
            p.m_kIdleBattleElapsedTimeInfo = f.Ref("m_kIdleBattleElapsedTimeInfo");
            p.m_kCloseButton = f.Ref("m_kCloseButton");
        },
        [](const UIIdleBattleRewardPopup& p, json& out) {
            WriteModalUIFields(p, out);
            PutRef(out, "m_kRewardTakeButton", p.m_kRewardTakeButton);
            PutRef(out, "m_kEmptyMessageObject", p.m_kEmptyMessageObject);
            PutRef(out, "m_kRewardListContentsObject", p.m_kRewardListContentsObject);
            PutRef(out, "m_kStackedRewardInfoValuIconGrid", p.m_kStackedRewardInfoValuIconGrid);
            PutRef(out, "m_kIdleBattleElapsedTimeInfo", p.m_kIdleBattleElapsedTimeInfo);
            PutRef(out, "m_kCloseButton", p.m_kCloseButton);
        });
    // The braces follow RefFields: the first inner list is the single references, and the trailing
    // empty pair is the lists, of which this type has none. The registrations below use the same
    // shape.
    RegisterRefs<UIIdleBattleElapsedTimeInfo>("UIIdleBattleElapsedTimeInfo", {{{"TimeText", &UIIdleBattleElapsedTimeInfo::TimeText}}, {}});

    // Another type with a nested refs struct, so it is spelt out too. Keys and members differ in
    // name here: "m_kFlagParentObject" fills flagParent, for example, so the key cannot be derived
    // from the member.
    Meta::RegisterComponent<UIZoneFlag>(
        "UIZoneFlag",
        [](ComponentFields& f, UIZoneFlag& z) {
            z.refs.stageNumberText = f.Ref("m_kStageNumberText");
            z.refs.animator = f.Ref("m_kAnimator");
            z.refs.flagParent = f.Ref("m_kFlagParentObject");
            z.refs.shadow = f.Ref("m_kShadowObject");
            z.refs.stageNumber = f.Ref("m_kStageNumberObject");
            z.refs.flagSlot = f.Ref("FlagSlot");
        },
        [](const UIZoneFlag& z, json& out) {
            PutRef(out, "m_kStageNumberText", z.refs.stageNumberText);
            PutRef(out, "m_kAnimator", z.refs.animator);
            PutRef(out, "m_kFlagParentObject", z.refs.flagParent);
            PutRef(out, "m_kShadowObject", z.refs.shadow);
            PutRef(out, "m_kStageNumberObject", z.refs.stageNumber);
            PutRef(out, "FlagSlot", z.refs.flagSlot);
        });
    Meta::RegisterComponent<UIProgressMapChestBox>(
        "UIProgressMapChestBox", [](ComponentFields& f, UIProgressMapChestBox& c) { c.stepRefs = f.Refs("m_listBoxFulledSteps"); },
        [](const UIProgressMapChestBox& c, json& out) { PutRefs(out, "m_listBoxFulledSteps", c.stepRefs); });
    using namespace MainLobby;
    // The full qualification is needed: after the using directive above, plain MainLobby could
    // mean either the namespace or the class inside it, and the compiler would reject it as
    // ambiguous.
    RegisterRefs<UI::MainLobby::MainLobby>("UI.MainLobby.MainLobby",
                                       {{{"m_kFieldTitleInfo", &UI::MainLobby::MainLobby::fieldTitleInfoRef},
                                         {"m_kProgressMapManager", &UI::MainLobby::MainLobby::progressMapManagerRef},
                                         {"EnterButton", &UI::MainLobby::MainLobby::enterButtonRef},
                                         {"chattingConsole", &UI::MainLobby::MainLobby::chattingConsoleRef},
                                         {"openChattingConsoleButton", &UI::MainLobby::MainLobby::openChattingConsoleButtonRef},
                                         {"noticeBoard", &UI::MainLobby::MainLobby::noticeBoardRef}},
                                        {}});
    // The three references come from the table, and the three plain values from the extra pair of
    // lambdas. The fallback sound applies when a template gives no ClickSfxID, so a button without
    // one clicks with "UI_COMMON_BUTTON_CLICK".
    RegisterRefs<EnterButton>(
        "UI.MainLobby.EnterButton",
        {{{"ButtonPanel", &EnterButton::ButtonPanel}, {"TouchPanel", &EnterButton::TouchPanel}, {"ButtonAnimator", &EnterButton::ButtonAnimator}},
         {}},
        [](ComponentFields& f, EnterButton& b) {
            b.alwaysButtonActive = f.Bool("alwaysButtonActive", false);
            b.ClickSfxID = f.String("ClickSfxID", "UI_COMMON_BUTTON_CLICK");
            b.MuteSfx = f.Bool("MuteSfx", false);
        },
        [](const EnterButton& b, json& out) {
            out["alwaysButtonActive"] = b.alwaysButtonActive;
            out["ClickSfxID"] = b.ClickSfxID;
            out["MuteSfx"] = b.MuteSfx;
        });
    RegisterRefs<EnterButtonGuide>("UI.MainLobby.EnterButtonGuide", {{{"Pointer", &EnterButtonGuide::Pointer}}, {}});
    // The keys are shorter than the members: "Button" fills ButtonRef. It is the way back from the
    // animated object to the EnterButton, which the listener needs to report that the appearing
    // clip has ended.
    RegisterRefs<ButtonAnimationEventListener>(
        "UI.MainLobby.EnterButtonComponents.ButtonAnimationEventListener",
        {{{"Button", &ButtonAnimationEventListener::ButtonRef}, {"ButtonBackgroundAnimator", &ButtonAnimationEventListener::ButtonBackgroundAnimatorRef}},
         {}});
    RegisterRefs<EnterAnimation>("UI.MainLobby.EnterAnimation",
                                 {{{"BackgroundDarkingAnimtionPanel", &EnterAnimation::BackgroundDarkingAnimtionPanelRef},
                                   {"PokingDestinationAnimationPanel", &EnterAnimation::PokingDestinationAnimationPanelRef}},
                                  {}});
    RegisterRefs<UIDropItemToChestBox>("UI.MainLobby.ChestBox.UIDropItemToChestBox",
                                       {{{"m_kEndPointTrasnform", &UIDropItemToChestBox::endPointRef},
                                         {"m_kGuideTransform", &UIDropItemToChestBox::guideRef},
                                         {"m_kBoxEffectAnimator", &UIDropItemToChestBox::boxEffectAnimatorRef}},
                                        {}});
    RegisterRefs<NoticeBoard::NoticeBoardManager>(
        "UI.MainLobby.NoticeBoard.NoticeBoardManager",
        {{{"m_kPanelContentsTrnasform", &NoticeBoard::NoticeBoardManager::m_kPanelContentsTrnasform}}, {}});
    RegisterRefs<NoticeBoard::NoticePaper>("UI.MainLobby.NoticeBoard.NoticePaper", {{{"TouchPanel", &NoticeBoard::NoticePaper::TouchPanelRef}}, {}});
    RegisterPrompt<StoreReviewPopup>("UI.StoreReviewPopup");
    RegisterRefs<ProgressMapManager>("UI.MainLobby.ProgressMapManager",
                                     {{{"m_kRewardAmountInfo", &ProgressMapManager::rewardAmountInfoRef},
                                       {"m_kZoneFlagManager", &ProgressMapManager::zoneFlagManagerRef},
                                       {"m_kChestBox", &ProgressMapManager::chestBoxRef},
                                       {"StageCondition", &ProgressMapManager::stageConditionRef},
                                       {"BackgroundSlot", &ProgressMapManager::backgroundSlotRef}},
                                      {}});
    // Uses both halves of the table: three single references, then the list of amount rows. The
    // main lobby's contract places those rows under RewardAmountInfo/Rows.
    RegisterRefs<UIIdleBattleRewardAmountInfo>("UI.MainLobby.UIIdleBattleRewardAmountInfo",
                                               {{{"m_kIdleBattleElapsedTimeInfo", &UIIdleBattleRewardAmountInfo::elapsedTimeInfoRef},
                                                 {"Animator", &UIIdleBattleRewardAmountInfo::animatorRef},
                                                 {"FoldButton", &UIIdleBattleRewardAmountInfo::foldButtonRef}},
                                                {{"m_listRewardAmountElement", &UIIdleBattleRewardAmountInfo::rowRefs}}});
    RegisterRefs<UIFieldTitleInfo>("UI.MainLobby.UIFieldTitleInfo", {{{"m_kTitleText", &UIFieldTitleInfo::m_kTitleText}}, {}});
    // The registered name and the class name differ. The contract for the rows uses the registered
    // one.
    RegisterRefs<RewardAmountElementComp>("UIRewardAmountElement",
                                          {{{"AmountText", &RewardAmountElementComp::AmountText}, {"Icon", &RewardAmountElementComp::Icon}}, {}});
    RegisterRefs<ZoneFlagManager>(
        "ZoneFlagManager",
        {{{"m_kZoneMoveAnimator", &ZoneFlagManager::zoneMoveAnimatorRef}, {"m_kMistObject", &ZoneFlagManager::mistObjectRef}},
         {{"m_listZoneFlags", &ZoneFlagManager::flagRefs}}});
    RegisterRefs<UI::MainLobby::DayNightSwitch>("Views.Village.DayNightSwitch",
                                                {{{"ScrollSnap", &UI::MainLobby::DayNightSwitch::ScrollSnap},
                                                  {"BgAnimator", &UI::MainLobby::DayNightSwitch::BgAnimator},
                                                  {"VillageAnimator", &UI::MainLobby::DayNightSwitch::VillageAnimator}},
                                                 {}});
}

// Adds the two bindings a button needs: the button component itself and the touch panel below it.
// Button(b, "CloseButton") adds "CloseButton" as a BaseButton and "CloseButton/ButtonPanel/Touch"
// as a UI.TouchPanel. Pass a type when the button is of a more special kind.
void Button(std::vector<Meta::Binding>& b, const std::string& path, const char* type = "UI.ButtonComponents.BaseButton") {
    b.push_back({path, type});
    b.push_back({path + "/ButtonPanel/Touch", "UI.TouchPanel"});
}

// A contract holds the type name, the asset group, the prefab path and a list of bindings from
// object path to component type. An empty path stands for the template's root, and an empty type
// names an object without naming a component. A path may appear more than once when several
// components sit on one object, as the root does with its own type and its Canvas.
void RegisterContracts() {
    {
        const char* ui = "ui";
    Meta::RegisterBindingContract({"UI.UpperPanel.MainBattleStagePanel", ui, UIAsset("UpperPanel/MainBattleStagePanel"),
                                   {{"", "UI.UpperPanel.MainBattleStagePanel"}, {"", "Canvas"}, {"ZoneText", "UI.LocalizedText"}, {"StageText", "Text"}}});
    {
        // The fixed part of the popup's bindings. It is a vector rather than an inline list
        // because the loops and button helper below append to it before the contract is
        // registered.
        std::vector<Meta::Binding> b{{"", "UI.ZoneEnterPopup"},
                                     {"TitleText", "UI.LocalizedText"},
                                     {"OpponentPanel/OpponentPartyPowerText", "Text"},
                                     {"OpponentPanel/OpponentIconGrid", "UI.IconSlotGrids.MonsterIconGrid"},
                                     {"RewardPanel/RewardIconGrid", "UI.IconGrids.ValuIconGrid"},
                                     {"PartyMemberBoard", "UI.PartyMemberBoard"}};
        // The line-up: one hero icon per party place.
        for (int i = 0; i < 10; ++i) {
            // Numbered from 0, so the places run from Icon0 to Icon9. Each carries two components
            // and so takes two bindings, 20 in all.
            const std::string icon = "PartyMemberBoard/MemberIcons/Icon" + std::to_string(i);
            b.push_back({icon, "UI.Icons.UnitIcon"});
            b.push_back({icon, "UI.Icons.MemberUnitIconLink"});
        }
        // The wave panels are numbered from 1, unlike the icons above: WaveTogglePanel1 to
        // WaveTogglePanel5. Their touch panel lies under TogglePanel rather than ButtonPanel, so
        // the Button helper does not fit them.
        for (int i = 1; i <= 5; ++i) {
            const std::string panel = "WaveTogglePanels/WaveTogglePanel" + std::to_string(i);
            b.push_back({panel + "/Toggle", "UI.ButtonComponents.BaseToggle"});
            b.push_back({panel + "/Toggle/TogglePanel/Touch", "UI.TouchPanel"});
        }
        Button(b, "EnterButton");
        Button(b, "EditPartyButton");
        Meta::RegisterBindingContract({"UI.ZoneEnterPopup", ui, UIAsset("MainLobby/ZoneEnterPopup"), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UIIdleBattleRewardPopup"},
                                     {"EmptyMessage", "UI.LocalizedText"},
                                     {"RewardListContents/StackedRewardInfoValuIconGrid", ""},
                                     {"IdleBattleElapsedTimeInfo", "UIIdleBattleElapsedTimeInfo"},
                                     {"IdleBattleElapsedTimeInfo/TimeText", "Text"}};
        // The take button is bound as a DarkableButton, while the close button keeps the plain
        // default type.
        Button(b, "RewardTakeButton", "UI.ButtonComponents.DarkableButton");
        Button(b, "CloseButton");
        // The type name and the prefab name differ for this popup. Searching for one will not lead
        // to the other, so a rename has to treat them separately.
        Meta::RegisterBindingContract({"UIIdleBattleRewardPopup", ui, UIAsset("MainLobby/AutoHuntingRewardPopup"), b});
    }
    Meta::RegisterBindingContract({"UIProgressMapChestBox", ui, UIAsset("MainLobby/ProgressMapChestBox"),
                                   {{"", "UIProgressMapChestBox"}, {"Step0", ""}, {"Step5", ""}}});
    Meta::RegisterBindingContract({"UIZoneFlag", ui, UIAsset("MainLobby/ZoneFlag"),
                                   {{"", "UIZoneFlag"}, {"", "Animator"}, {"Flag/FlagSlot", ""}, {"Shadow", ""}, {"StageNumber/Text", "Text"}}});
    }
    const char* ui = "ui";
    {
        // A std::string rather than a literal so that the paths below can be joined with +.
        // Everything that belongs to the progress map hangs under this prefix.
        const std::string map = "ProgressMap";
        std::vector<Meta::Binding> b{{"", "UI.MainLobby.MainLobby"},
                                     {"", "Canvas"},
                                     {"FieldTitleInfo", "UI.MainLobby.UIFieldTitleInfo"},
                                     {"FieldTitleInfo/TitleText", "UI.LocalizedText"},
                                     {map, "UI.MainLobby.ProgressMapManager"},
                                     {map + "/BackgroundSlot", "RectTransform"},
                                     {map + "/StageCondition", "Text"},
                                     {map + "/ZoneFlags", "ZoneFlagManager"},
                                     {map + "/ZoneFlags/Mist", ""},
                                     {map + "/ChestBox", "UIProgressMapChestBox"},
                                     {map + "/ChestBox/Step0", ""},
                                     {map + "/ChestBoxArea", "UI.MainLobby.ChestBox.UIDropItemToChestBox"},
                                     {map + "/ChestBoxArea/Guide", "RectTransform"},
                                     {map + "/ChestBoxArea/EndPoint", "RectTransform"},
                                     {map + "/RewardAmountInfo", "UI.MainLobby.UIIdleBattleRewardAmountInfo"},
                                     {map + "/RewardAmountInfo/IdleBattleElapsedTimeInfo", "UIIdleBattleElapsedTimeInfo"},
                                     {map + "/RewardAmountInfo/IdleBattleElapsedTimeInfo/TimeText", "Text"},
                                     {"EnterButton/ButtonPanel", "UI.MainLobby.EnterButtonComponents.ButtonAnimationEventListener"},
                                     {"ChattingConsolePanel/ChattingConsole", ""},
                                     {"BreakthroughBtn/Button", ""},
                                     {"NoticeBoard", "UI.MainLobby.NoticeBoard.NoticeBoardManager"},
                                     {"NoticeBoard/Contents", "RectTransform"},
                                     {"Main/SideMenu/NormalPanel/SideMenu/Slot/Inventory", ""}};
        // Five flags, ZoneFlag0 to ZoneFlag4. Each repeats the stage number path that the separate
        // UIZoneFlag contract also lists, here seen from the lobby's root.
        for (int i = 0; i < 5; ++i) {
            const std::string flag = map + "/ZoneFlags/ZoneFlag" + std::to_string(i);
            b.push_back({flag, "UIZoneFlag"});
            b.push_back({flag + "/StageNumber/Text", "Text"});
        }
        for (const char* row : {"Gold", "Crystal", "Essence"})
            b.push_back({map + "/RewardAmountInfo/Rows/" + row, "UIRewardAmountElement"});
        // The list above already places a ButtonAnimationEventListener on this button's
        // ButtonPanel. EnterButton looks for such a listener on the object it animates and hands
        // it the clip events.
        Button(b, "EnterButton", "UI.MainLobby.EnterButton");
        Button(b, "OpenChattingConsoleButton");
        // The chest box is bound a second time, now as a button: the same object carries its chest
        // component and a clickable BaseButton.
        Button(b, map + "/ChestBox");
        Button(b, map + "/RewardAmountInfo/FoldButton");
        Meta::RegisterBindingContract({"UI.MainLobby.MainLobby", ui, UIAsset("MainLobby/MainLobby"), b});
    }
    // The two named panels are the ones EnterAnimation switches on in turn, first the darkening
    // and then the poke.
    Meta::RegisterBindingContract({"UI.MainLobby.EnterAnimation", ui, UIAsset("MainLobby/EnterAnimation"),
                                   {{"", "UI.MainLobby.EnterAnimation"}, {"BackgroundDarkingAnimtionPanel", ""}, {"PokingDestinationAnimationPanel", ""}}});
    Meta::RegisterBindingContract(
        {"UI.MainLobby.NoticeBoard.NoticePaper", ui, UIAsset("MainLobby/NoticePaper"), {{"", "UI.MainLobby.NoticeBoard.NoticePaper"}, {"Touch", "UI.TouchPanel"}}});
    // Three prefabs share one contract name and differ in their path alone. The paths have to
    // match those that UIDropItemToChestBox::EffectPath gives for gold, crystal and essence.
    for (const char* drop : {"DropGold", "DropCrystal", "DropEssence"})
        Meta::RegisterBindingContract({"FX_AutoHunting", ui, UIAsset(std::string("MainLobby/FX_AutoHunting_") + drop), {{"", "RectTransform"}}});
    {
        std::vector<Meta::Binding> b{{"", "UI.StoreReviewPopup"}};
        Button(b, "CloseButton");
        Button(b, "ConfirmButton");
        Meta::RegisterBindingContract({"UI.StoreReviewPopup", ui, UIAsset("StoreReview/StoreReviewPopup"), b});
    }
}

}  // namespace

// May be called from several places and threads: one caller does the work, and others arriving
// meanwhile wait until it is done. Should the registration throw, std::call_once leaves the flag
// unset and the next call tries again from the start.
void RegisterLobbyTemplateTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The zone flags and the zone entry popup the lobby's templates hold.
        RegisterTemplateTypes();
        // Runs after the types, since the contracts refer to them by their registered names.
        RegisterContracts();
    });
}

}  // namespace UI
