/*
 * Tells the template system how to read and write the side menu's components, and which objects
 * and component types their prefabs are expected to hold. For each area of the menu one function
 * registers the component types and a second registers binding contracts, which are lists of
 * object paths with the type at each. The two sides meet through plain strings: type names are
 * repeated by hand and the compiler does not compare them, so they must be changed together. A
 * single public entry point runs the whole set once.
 */
#include "game/ui/sidemenu/SideMenuComponents.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/TemplateReaders.h"
#include "game/ui/sidemenu/BeginnersQuest.h"
#include "game/ui/sidemenu/ChoiceAndSalePopups.h"
#include "game/ui/sidemenu/EventEntry.h"
#include "game/ui/sidemenu/EventPosters.h"
#include "game/ui/sidemenu/Inventory.h"
#include "game/ui/sidemenu/InventoryCards.h"
#include "game/ui/sidemenu/Mission.h"
#include "game/ui/sidemenu/Navigators.h"
#include "game/ui/sidemenu/SideMenuEnv.h"
#include "game/ui/sidemenu/SideMenuMovement.h"

namespace UI::SideMenu {

namespace {

using Meta::ComponentFields;
using Meta::PutRef;
using nlohmann::json;

// Turns a template's short path into the path of its prefab: "Pub/AchievementRow" becomes
// "Assets/Editor/Resources/TypeB/UI/Pub/AchievementRow.prefab". Callers pass neither a leading
// slash nor an extension, as both are added here.
std::string SideMenuAsset(const std::string& subPath) { return "Assets/Editor/Resources/TypeB/UI/" + subPath + ".prefab"; }

// Pairs a template key with the member that holds the reference. The keys are raw pointers that
// the registered callbacks keep, so they must outlive the registration; string literals do. A
// pointer to a member inherited from a base class converts to one of T, so a list can name
// inherited members too.
template <class T>
using SideRefs = std::vector<std::pair<const char*, Engine::ObjectRef T::*>>;

// Builds the reader and the writer from one list of references, so a key added to the list is
// handled in both directions. What is not a single reference, such as numbers, strings, lists or
// the common menu fields, goes through the two optional hooks. These have to mirror each other: a
// value read by `more` but not written by `moreOut` would be lost when the component is written
// out.
template <class T>
void RegisterSideRefs(const char* type, SideRefs<T> refs, std::function<void(ComponentFields&, T&)> more = {},
                      std::function<void(const T&, json&)> moreOut = {}) {
    Meta::RegisterComponent<T>(
        type,
        [refs, more](ComponentFields& f, T& c) {
            for (const auto& [key, member] : refs) c.*member = f.Ref(key);
            // The hook runs after the references are set, so it can rely on them. An empty
            // std::function is skipped, since calling one throws.
            if (more) more(f, c);
        },
        [refs, moreOut](const T& c, json& out) {
            for (const auto& [key, member] : refs) PutRef(out, key, c.*member);
            if (moreOut) moreOut(c, out);
        });
}

// A button takes two entries: the button component on the object itself and the touch panel two
// levels below it. "BackButton" therefore adds "BackButton" and "BackButton/ButtonPanel/Touch".
// Buttons whose component is a DarkableButton are listed by hand instead, because this helper
// always binds BaseButton.
void SideButton(std::vector<Meta::Binding>& b, const std::string& path) {
    b.push_back({path, "UI.ButtonComponents.BaseButton"});
    b.push_back({path + "/ButtonPanel/Touch", "UI.TouchPanel"});
}

void RegisterSideMenuScreenTemplateTypes() {
    // Registered with empty callbacks because the handler has nothing to load: its table of
    // navigators is built in Awake and its listening flag is run-time state. The call still gives
    // the type the name that the lobby contract below refers to.
    Meta::RegisterComponent<ExecuteUINavigatorEventHandler>(
        "ZR.ExecuteUINavigatorEventHandler", [](ComponentFields&, ExecuteUINavigatorEventHandler&) {},
        [](const ExecuteUINavigatorEventHandler&, json&) {});
    RegisterSideRefs<UIBattleScreenSideMenu>("UI.MainBattle.UIBattleScreenSideMenu",
                                             {{"m_kInventoryAnimator", &UIBattleScreenSideMenu::m_kInventoryAnimator},
                                              {"m_kBadgePanelObject", &UIBattleScreenSideMenu::m_kBadgePanelObject}});
    RegisterSideRefs<InventoryCardSlot>("UI.Inventory.InventoryCardSlot", {{"Slot", &InventoryCardSlot::Slot},
                                                                           {"Button", &InventoryCardSlot::Button},
                                                                           {"BadgeDot", &InventoryCardSlot::BadgeDot}});
    RegisterSideRefs<InventoryCardSlotGrid>(
        "UI.Inventory.InventoryCardSlotGrid", {},
        [](ComponentFields& f, InventoryCardSlotGrid& g) {
            g.m_fValuCardSlotScale = f.Float("m_fValuCardSlotScale", 1.0f);
        },
        [](const InventoryCardSlotGrid& g, json& out) { out["m_fValuCardSlotScale"] = g.m_fValuCardSlotScale; });
    RegisterSideRefs<UIBattleScreenSideMenuMovement>(
        "UI.MainBattle.UIBattleScreenSideMenuMovement",
        {{"m_kButtonImageTransform", &UIBattleScreenSideMenuMovement::m_kButtonImageTransform}},
        [](ComponentFields& f, UIBattleScreenSideMenuMovement& m) {
            // The member's current value is the fallback, so the defaults set in the class hold
            // for a key the template leaves out. InventoryCardSlotGrid above passes a fixed 1.0
            // instead, which replaces whatever the member held.
            m.m_fMoveSpeed = f.Float("m_fMoveSpeed", m.m_fMoveSpeed);
            m.m_fButtonPadding = f.Float("m_fButtonPadding", m.m_fButtonPadding);
            m.m_fLastButtonRightOffset = f.Float("m_fLastButtonRightOffset", m.m_fLastButtonRightOffset);
            // The enum travels as an int. The fallback is cast the same way, and 0 and 1 are
            // passed as the bounds, so a third state would need the upper bound raised as well as
            // a new enumerator.
            m.m_eSideMenuDefaultState = static_cast<EBattleScreenSideMenuState>(
                f.Int("m_eSideMenuDefaultState", static_cast<int>(m.m_eSideMenuDefaultState), 0, 1));
        },
        [](const UIBattleScreenSideMenuMovement& m, json& out) {
            out["m_fMoveSpeed"] = m.m_fMoveSpeed;
            out["m_fButtonPadding"] = m.m_fButtonPadding;
            out["m_fLastButtonRightOffset"] = m.m_fLastButtonRightOffset;
            out["m_eSideMenuDefaultState"] = static_cast<int>(m.m_eSideMenuDefaultState);
        });
    // The key is the name used in the template and the member is the C++ name; they differ where
    // the member ends in Ref, as with QuestRemainTimePanel and QuestRemainTimePanelRef. Members
    // can be renamed freely, but a changed key no longer finds the value stored under the old one.
    RegisterSideRefs<Mission>(
        "UI.MainLobby.Mission.Mission",
        {{"QuestRemainTimePanel", &Mission::QuestRemainTimePanelRef},
         {"SubTitleText", &Mission::SubTitleText},
         {"DailyQuestRowManager", &Mission::DailyQuestRowManager},
         {"WeeklyQuestRowManager", &Mission::WeeklyQuestRowManager},
         {"AchievementRowManager", &Mission::AchievementRowManagerRef},
         {"GreatAchievementRowManager", &Mission::GreatAchievementRowManager},
         {"BackButton", &Mission::BackButton},
         {"DailyTabButton", &Mission::DailyTabButton},
         {"WeeklyTabButton", &Mission::WeeklyTabButton},
         {"AchievementTabButton", &Mission::AchievementTabButton},
         {"GreatAchievementTabButton", &Mission::GreatAchievementTabButton}},
        [](ComponentFields& f, Mission& m) { ReadMenuUIFields(f, m); }, [](const Mission& m, json& out) { WriteMenuUIFields(m, out); });
    RegisterSideRefs<QuestRowManager>("UI.MainLobby.Mission.QuestRowManager", {{"QuestPointBoard", &QuestRowManager::QuestPointBoardRef},
                                                                               {"ListPanel", &QuestRowManager::ListPanel},
                                                                               {"ReceiveAllButton", &QuestRowManager::ReceiveAllButton}});
    RegisterSideRefs<QuestRow>("UI.MainLobby.Mission.QuestRow",
                               {{"MissionText", &QuestRow::MissionText},
                                {"StateCountText", &QuestRow::StateCountText},
                                {"StateAnimator", &QuestRow::StateAnimator},
                                {"m_kProgressBarAnimator", &QuestRow::m_kProgressBarAnimator},
                                {"IconSlot", &QuestRow::IconSlot},
                                {"GetRewardButton", &QuestRow::GetRewardButton},
                                {"ShortCutButton", &QuestRow::ShortCutButton},
                                {"ContentLocker", &QuestRow::ContentLocker}});
    RegisterSideRefs<QuestRemainTimePanel>("UI.MainLobby.Mission.QuestRemainTimePanel", {{"RemainTimeText", &QuestRemainTimePanel::RemainTimeText}});
    RegisterSideRefs<QuestPointBoard>(
        "UI.MainLobby.Mission.QuestPointBoard", {{"ProgressBar", &QuestPointBoard::ProgressBar}, {"ProgressBarAnimator", &QuestPointBoard::ProgressBarAnimator}},
        [](ComponentFields& f, QuestPointBoard& b) {
            // Cleared first so that reading into a component that already has panels replaces them
            // rather than appending a second set.
            b.RewardChestPanels.clear();
            // Chests start Locked because the state is not part of the template. The order of the
            // references is kept, so the first one listed becomes the first panel.
            for (const auto& r : f.Refs("RewardChestPanels")) b.RewardChestPanels.push_back({r, RewardChestState::Locked});
        },
        [](const QuestPointBoard& b, json& out) {
            // Only the chest references go out. The state beside each is dropped, which fits the
            // reader setting it to Locked again.
            std::vector<Engine::ObjectRef> refs;
            for (const auto& p : b.RewardChestPanels) refs.push_back(p.chest);
            Meta::PutRefs(out, "RewardChestPanels", refs);
        });
    RegisterSideRefs<AchievementRowManager>("UI.MainLobby.Mission.AchievementRowManager",
                                            {{"ListPanel", &AchievementRowManager::ListPanel}, {"ReceiveAllButton", &AchievementRowManager::ReceiveAllButton}});
    RegisterSideRefs<AchievementRow>("UI.MainLobby.Mission.AchievementRow",
                                     {{"TitleText", &AchievementRow::TitleText},
                                      {"MissionText", &AchievementRow::MissionText},
                                      {"StateCountText", &AchievementRow::StateCountText},
                                      {"StateAnimator", &AchievementRow::StateAnimator},
                                      {"m_kProgressBarAnimator", &AchievementRow::m_kProgressBarAnimator},
                                      {"IconBase", &AchievementRow::IconBase},
                                      {"ReceiveButton", &AchievementRow::ReceiveButton},
                                      {"ShortCutButton", &AchievementRow::ShortCutButton},
                                      {"ContentLocker", &AchievementRow::ContentLocker}});
}

// Lists for each prefab the object paths to be bound and the component type at each path. Paths
// are relative to the prefab, with slashes between parent and child, so moving or renaming a
// listed object in the prefab calls for the same change here.
void RegisterSideMenuContracts() {
    const char* ui = "ui";
    {
        std::vector<Meta::Binding> b{{"", "UI.MainLobby.Mission.Mission"},
                                     {"SubTitleText", "Text"},
                                     {"QuestRemainTimePanel", "UI.MainLobby.Mission.QuestRemainTimePanel"},
                                     {"QuestRemainTimePanel/RemainTimeText", "Text"}};
        // Both quest tabs have the same layout, so one pass covers each: "DailyQuest" gives
        // "DailyQuestRowManager" and the objects under it, "WeeklyQuest" the same under its own
        // root.
        for (const char* tab : {"DailyQuest", "WeeklyQuest"}) {
            const std::string m = std::string(tab) + "RowManager";
            b.push_back({m, "UI.MainLobby.Mission.QuestRowManager"});
            b.push_back({m + "/ListPanel", "RectTransform"});
            b.push_back({m + "/QuestPointBoard", "UI.MainLobby.Mission.QuestPointBoard"});
            b.push_back({m + "/QuestPointBoard/ProgressBar", "RectTransform"});
            // Chest objects are numbered from 1: Chest1, Chest2 and Chest3 on each board. The
            // count is fixed in the contract only; the QuestPointBoard reader takes as many panels
            // as the template lists.
            for (int i = 1; i <= 3; ++i) b.push_back({m + "/QuestPointBoard/ProgressBar/Chest" + std::to_string(i), "UI.TouchPanel"});
            SideButton(b, m + "/ReceiveAllButton");
        }
        for (const char* m : {"AchievementRowManager", "GreatAchievementRowManager"}) {
            b.push_back({m, "UI.MainLobby.Mission.AchievementRowManager"});
            b.push_back({std::string(m) + "/ListPanel", "RectTransform"});
            SideButton(b, std::string(m) + "/ReceiveAllButton");
        }
        // The four tab buttons sit under Tabs, while the template keys that refer to them are the
        // bare button names. Key and path are independent of each other.
        for (const char* t : {"Tabs/DailyTabButton", "Tabs/WeeklyTabButton", "Tabs/AchievementTabButton", "Tabs/GreatAchievementTabButton"})
            SideButton(b, t);
        SideButton(b, "BackButton");
        Meta::RegisterBindingContract({"UI.MainLobby.Mission.Mission", ui, SideMenuAsset(Mission::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{
            {"", "UI.MainLobby.Mission.QuestRow"}, {"MissionText", "Text"},       {"StateCountText", "Text"},
            {"ProgressBar", "RectTransform"},      {"ProgressBar/Fill", "Image"}, {"IconSlot", "RectTransform"},
            {"ContentLocker", "UI.ContentLocker"}};
        SideButton(b, "GetRewardButton");
        Meta::RegisterBindingContract({"UI.MainLobby.Mission.QuestRow", ui, SideMenuAsset(QuestRow::kTemplate), b});
    }
    // Two prefabs share the AchievementRow component and the same inner layout, so one list is
    // registered twice, once per prefab. The type name alone does not identify a contract; the
    // prefab path tells the two apart.
    for (const char* row : {"Pub/AchievementRow", "Pub/AchievementRow_02"}) {
        std::vector<Meta::Binding> b{{"", "UI.MainLobby.Mission.AchievementRow"},
                                     {"TitleText", "Text"},
                                     {"MissionText", "Text"},
                                     {"StateCountText", "Text"},
                                     {"ProgressBar/Fill", "Image"},
                                     {"IconBase", "RectTransform"},
                                     {"ContentLocker", "UI.ContentLocker"}};
        SideButton(b, "ReceiveButton");
        SideButton(b, "ShortCutButton");
        Meta::RegisterBindingContract({"UI.MainLobby.Mission.AchievementRow", ui, SideMenuAsset(row), b});
    }
    {
        // These paths start inside the main lobby prefab, because the side menu is bound as part
        // of the lobby and not as a template of its own. For that reason the prefab is named by a
        // literal rather than by a kTemplate constant.
        const std::string menu = "Main/SideMenu/NormalPanel/SideMenu";
        // The navigator handler sits on Main/SideMenu, an ancestor of the menu itself. The handler
        // passes its own object to the navigators, so its place in the tree decides where they
        // look up the environment.
        std::vector<Meta::Binding> b{{"Main/SideMenu", "ZR.ExecuteUINavigatorEventHandler"},
                                     {menu, "UI.MainBattle.UIBattleScreenSideMenu"},
                                     {menu + "/Slot/Pub", "UI.TouchPanel"},
                                     {menu + "/Slot/Inventory", "UI.TouchPanel"},
                                     {menu + "/Slot/Friend", "UI.TouchPanel"},
                                     {menu + "/Slot/Record", "UI.TouchPanel"},
                                     {menu + "/Slot/Event", "UI.TouchPanel"}};
        Meta::RegisterBindingContract({"UI.MainBattle.UIBattleScreenSideMenu", ui, SideMenuAsset("MainLobby/MainLobby"), b});
    }
}


// Registers the inventory screen, its popups and the repeat button used by their counters. Several
// popups share most of their references, so the common lists are built by the two lambdas in here,
// and a popup that needs more adds to the result.
void RegisterInventoryTemplateTypes() {
    RegisterSideRefs<UIInventroy>(
        "UI.Inventory.UIInventroy",
        {{"m_kSubTitleText", &UIInventroy::m_kSubTitleText},
         {"InvenIconGrid", &UIInventroy::InvenIconGrid},
         {"m_kEmptyTextPanel", &UIInventroy::m_kEmptyTextPanel},
         {"AllButton", &UIInventroy::AllButton},
         {"ItemButton", &UIInventroy::ItemButton},
         {"GearButton", &UIInventroy::GearButton},
         {"BackButton", &UIInventroy::BackButton}},
        [](ComponentFields& f, UIInventroy& m) { ReadMenuUIFields(f, m); }, [](const UIInventroy& m, json& out) { WriteMenuUIFields(m, out); });
    // Builds the eight references shared by the item popups. The argument carries only a type:
    // callers pass a null pointer cast to the popup's class, T is taken from it, and the pointer
    // is never dereferenced. It works for a class that has, or inherits, members with these eight
    // names; one without them fails to compile.
    auto popupRefs = [](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return SideRefs<T>{{"m_kCancelButton", &T::m_kCancelButton}, {"m_kConfirmButton", &T::m_kConfirmButton},
                           {"m_kCardSlot", &T::m_kCardSlot},         {"m_kItemNameText", &T::m_kItemNameText},
                           {"m_kSubNameBg", &T::m_kSubNameBg},       {"m_kSubNameText", &T::m_kSubNameText},
                           {"m_kHasCountText", &T::m_kHasCountText}, {"m_kInfoText", &T::m_kInfoText}};
    };
    // Uses the shared eight references as they are. This popup goes through the modal field
    // functions, where the inventory screen above uses the menu ones; reader and writer must come
    // from the same pair.
    RegisterSideRefs<UIInventoryItemInfoPopup>(
        "UI.Inventory.UIInventoryItemInfoPopup", popupRefs(static_cast<UIInventoryItemInfoPopup*>(nullptr)),
        [](ComponentFields& f, UIInventoryItemInfoPopup& p) { ReadModalUIFields(f, p); },
        [](const UIInventoryItemInfoPopup& p, json& out) { WriteModalUIFields(p, out); });
    // Adds five references for the count slider to the shared eight, thirteen in all. The tag is
    // handed on to popupRefs, so both halves name members of the same class.
    auto sliderRefs = [popupRefs](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        auto refs = popupRefs(tag);
        refs.push_back({"m_kSlider", &T::m_kSlider});
        refs.push_back({"m_kPlusButton", &T::m_kPlusButton});
        refs.push_back({"m_kMinusButton", &T::m_kMinusButton});
        refs.push_back({"m_kCountText", &T::m_kCountText});
        refs.push_back({"m_kSliderTouchBlocker", &T::m_kSliderTouchBlocker});
        return refs;
    };
    auto currency = sliderRefs(static_cast<UIInventoryCurruncyItemPopup*>(nullptr));
    RegisterSideRefs<UIInventoryCurruncyItemPopup>(
        "UI.Inventory.UIInventoryCurruncyItemPopup", currency,
        [](ComponentFields& f, UIInventoryCurruncyItemPopup& p) {
            ReadModalUIFields(f, p);
            // StageDropList holds several references, which the pairs of key and member cannot
            // express, so it is read here and written with PutRefs in the other hook.
            p.StageDropList = f.Refs("StageDropList");
        },
        [](const UIInventoryCurruncyItemPopup& p, json& out) {
            WriteModalUIFields(p, out);
            Meta::PutRefs(out, "StageDropList", p.StageDropList);
        });
    RegisterSideRefs<UIInventoryAccumulateItemPopup>(
        "UI.Inventory.UIInventoryAccumulateItemPopup", sliderRefs(static_cast<UIInventoryAccumulateItemPopup*>(nullptr)),
        [](ComponentFields& f, UIInventoryAccumulateItemPopup& p) {
            ReadModalUIFields(f, p);
            // The colour is stored as four floats in the order r, g, b, a. A list of another
            // length, such as three numbers with no alpha, is ignored and the member keeps the
            // colour it had; [1, 0.5, 0, 1] gives r 1, g 0.5, b 0 and a 1.
            const auto c = f.Floats("m_kCountTextColor");
            if (c.size() == 4) p.m_kCountTextColor = {c[0], c[1], c[2], c[3]};
        },
        [](const UIInventoryAccumulateItemPopup& p, json& out) {
            WriteModalUIFields(p, out);
            const Engine::Color& c = p.m_kCountTextColor;
            out["m_kCountTextColor"] = {c.r, c.g, c.b, c.a};
        });
    auto soul = popupRefs(static_cast<UInventorySoulDetailInfoPopup*>(nullptr));
    soul.push_back({"m_kStatText", &UInventorySoulDetailInfoPopup::m_kStatText});
    RegisterSideRefs<UInventorySoulDetailInfoPopup>(
        "UI.Inventory.UInventorySoulDetailInfoPopup", soul, [](ComponentFields& f, UInventorySoulDetailInfoPopup& p) { ReadModalUIFields(f, p); },
        [](const UInventorySoulDetailInfoPopup& p, json& out) { WriteModalUIFields(p, out); });
    // Starts from the shared eight and adds seven, fifteen in all. The braces need the explicit
    // SideRefs type: it turns each pair into a key and a pointer to a member of this popup, while
    // a range-based for cannot deduce a type from a bare nested list.
    auto choice = popupRefs(static_cast<UIMultipleChoiceRewardPopup*>(nullptr));
    for (const auto& [key, member] : SideRefs<UIMultipleChoiceRewardPopup>{
             {"m_kTotalCountPanelObject", &UIMultipleChoiceRewardPopup::m_kTotalCountPanelObject},
             {"m_kTotalCountText", &UIMultipleChoiceRewardPopup::m_kTotalCountText},
             {"m_kSingleProductListObject", &UIMultipleChoiceRewardPopup::m_kSingleProductListObject},
             {"m_kSingleContentTransform", &UIMultipleChoiceRewardPopup::m_kSingleContentTransform},
             {"m_kMultipleProductListObject", &UIMultipleChoiceRewardPopup::m_kMultipleProductListObject},
             {"m_kMultipleContentTransform", &UIMultipleChoiceRewardPopup::m_kMultipleContentTransform},
             {"m_kCloseButton", &UIMultipleChoiceRewardPopup::m_kCloseButton}})
        choice.push_back({key, member});
    // This string identifies the type and is shared with the contract for the same popup, so its
    // spelling has to stay the same in both places.
    RegisterSideRefs<UIMultipleChoiceRewardPopup>(
        "UI.Inventory.MultipleChoirceRewardPopup.UIMultipleChoiceRewardPopup", choice,
        [](ComponentFields& f, UIMultipleChoiceRewardPopup& p) { ReadModalUIFields(f, p); },
        [](const UIMultipleChoiceRewardPopup& p, json& out) { WriteModalUIFields(p, out); });
    RegisterSideRefs<MultipleChoiceRewardInfo>("UI.MultipleChoirceRewardPopup.MultipleChoiceRewardInfo",
                                               {{"m_kIconBase", &MultipleChoiceRewardInfo::m_kIconBase},
                                                {"m_kCountControlObject", &MultipleChoiceRewardInfo::m_kCountControlObject},
                                                {"m_kCountText", &MultipleChoiceRewardInfo::m_kCountText},
                                                {"m_kSelectButtonObject", &MultipleChoiceRewardInfo::m_kSelectButtonObject}});
    // Lists its nine references itself, as it has a source icon, a destination icon and a sell
    // button in place of the shared card slot, name texts and confirm button. The five slider keys
    // are the same as in sliderRefs.
    RegisterSideRefs<InventoryItemSellPopup>(
        "UI.Inventory.InventoryItemSellPopup",
        {{"m_kSourceIconBase", &InventoryItemSellPopup::m_kSourceIconBase},
         {"m_kDestIconBase", &InventoryItemSellPopup::m_kDestIconBase},
         {"m_kCountText", &InventoryItemSellPopup::m_kCountText},
         {"m_kSlider", &InventoryItemSellPopup::m_kSlider},
         {"m_kPlusButton", &InventoryItemSellPopup::m_kPlusButton},
         {"m_kMinusButton", &InventoryItemSellPopup::m_kMinusButton},
         {"m_kSellButton", &InventoryItemSellPopup::m_kSellButton},
         {"m_kSliderTouchBlocker", &InventoryItemSellPopup::m_kSliderTouchBlocker},
         {"m_kCloseButton", &InventoryItemSellPopup::m_kCloseButton}},
        [](ComponentFields& f, InventoryItemSellPopup& p) { ReadModalUIFields(f, p); },
        [](const InventoryItemSellPopup& p, json& out) { WriteModalUIFields(p, out); });
    Meta::RegisterComponent<UIRepeatEventButton>(
        "UI.Inventory.UIRepeatEventButton",
        [](ComponentFields& f, UIRepeatEventButton& b) {
            // The fallbacks are fixed numbers, 1.0 and 0.16, so reading a template without these
            // keys sets both values to them rather than keeping those of the class. If the class
            // defaults change, these two have to be looked at as well.
            b.m_fDelayDuration = f.Float("m_fDelayDuration", 1.0f);
            b.m_fPressedDuration = f.Float("m_fPressedDuration", 0.16f);
        },
        [](const UIRepeatEventButton& b, json& out) {
            out["m_fDelayDuration"] = b.m_fDelayDuration;
            out["m_fPressedDuration"] = b.m_fPressedDuration;
        });
}

// Two lambdas collect what the popup prefabs have in common, one for the base layout and one for
// the count slider, and a block then adds what its own prefab has on top. Prefabs with another
// layout write their lists out in full.
void RegisterInventoryContracts() {
    const char* ui = "ui";
    {
        // The grid's content and the slot pool are on different branches of GridView: the content
        // lies below Viewport, while the pool sits beside the viewport and so outside it.
        std::vector<Meta::Binding> b{{"", "UI.Inventory.UIInventroy"},
                                     {"SubTitleText", "Text"},
                                     {"EmptyText", ""},
                                     {"GridView/Viewport/Content", "UI.IconGrids.InvenIconGrid"},
                                     {"GridView/SlotPool", "UI.IconGrids.GridIconSlotPool"}};
        for (const char* f : {"Filters/AllButton", "Filters/ItemButton", "Filters/GearButton", "BackButton"}) SideButton(b, f);
        Meta::RegisterBindingContract({"UI.Inventory.UIInventroy", ui, SideMenuAsset(UIInventroy::kTemplate), b});
    }
    // Returns a fresh list each time, so a block can append to its own without touching the
    // others. The confirm button is not included, because its component differs: a BaseButton in
    // the item info popup, a DarkableButton in the currency and accumulate popups, and no entry at
    // all for the soul popup.
    auto popup = [](const char* type) {
        std::vector<Meta::Binding> b{{"", type}, {"CardSlot", "RectTransform"}, {"ItemNameText", "Text"}, {"SubNameBg", "Image"},
                                     {"SubNameBg/SubNameText", "Text"}, {"HasCountText", "Text"}, {"InfoText", "Text"}};
        SideButton(b, "CancelButton");
        return b;
    };
    {
        auto b = popup("UI.Inventory.UIInventoryItemInfoPopup");
        SideButton(b, "ConfirmButton");
        Meta::RegisterBindingContract({"UI.Inventory.UIInventoryItemInfoPopup", ui, SideMenuAsset(UIInventoryItemInfoPopup::kTemplate), b});
    }
    {
        auto b = popup("UI.Inventory.UIInventoryCurruncyItemPopup");
        // The two entries have the shape SideButton would produce, with DarkableButton in place of
        // BaseButton on the object itself. Calling SideButton for this path would bind a different
        // component type.
        b.push_back({"ConfirmButton", "UI.ButtonComponents.DarkableButton"});
        b.push_back({"ConfirmButton/ButtonPanel/Touch", "UI.TouchPanel"});
        b.push_back({"Slider", "Slider"});
        b.push_back({"Slider/TouchBlocker", ""});
        b.push_back({"CountText", "Text"});
        // Plus and minus each get three entries. The button's path appears twice, once for
        // BaseButton and once for UIRepeatEventButton, because both components sit on the same
        // object; the third entry is the touch panel.
        for (const char* s : {"PlusButton", "MinusButton"}) {
            SideButton(b, s);
            b.push_back({s, "UI.Inventory.UIRepeatEventButton"});
        }
        // Entries count from 0, giving Entry0 to Entry2, unlike the chests, days and icon slots
        // elsewhere, which count from 1. Three drops are bound here, while StageDropList itself
        // has no fixed length.
        for (int i = 0; i < 3; ++i) b.push_back({"StageDrops/Entry" + std::to_string(i) + "/ValueText", "Text"});
        Meta::RegisterBindingContract({"UI.Inventory.UIInventoryCurruncyItemPopup", ui, SideMenuAsset(UIInventoryCurruncyItemPopup::kTemplate), b});
    }
    // Appends the count slider's entries to the caller's list through the reference. The currency
    // popup above spells out the same entries in its own block, so a change to the slider layout
    // has to be made in both.
    auto slider = [](std::vector<Meta::Binding>& b) {
        b.push_back({"ConfirmButton", "UI.ButtonComponents.DarkableButton"});
        b.push_back({"ConfirmButton/ButtonPanel/Touch", "UI.TouchPanel"});
        b.push_back({"Slider", "Slider"});
        b.push_back({"Slider/TouchBlocker", ""});
        b.push_back({"CountText", "Text"});
        for (const char* s : {"PlusButton", "MinusButton"}) {
            SideButton(b, s);
            b.push_back({s, "UI.Inventory.UIRepeatEventButton"});
        }
    };
    {
        auto b = popup("UI.Inventory.UIInventoryAccumulateItemPopup");
        slider(b);
        Meta::RegisterBindingContract(
            {"UI.Inventory.UIInventoryAccumulateItemPopup", ui, SideMenuAsset(UIInventoryAccumulateItemPopup::kTemplate), b});
    }
    {
        auto b = popup("UI.Inventory.UInventorySoulDetailInfoPopup");
        b.push_back({"StatText", "Text"});
        Meta::RegisterBindingContract({"UI.Inventory.UInventorySoulDetailInfoPopup", ui, SideMenuAsset(UInventorySoulDetailInfoPopup::kTemplate), b});
    }
    {
        // Held in one variable so that the entry for the popup itself and the contract's own name
        // cannot drift apart. The list is written out instead of taken from popup(), which would
        // add CancelButton, HasCountText and InfoText; this contract binds none of the three.
        const char* type = "UI.Inventory.MultipleChoirceRewardPopup.UIMultipleChoiceRewardPopup";
        std::vector<Meta::Binding> b{{"", type},
                                     {"CardSlot", "RectTransform"},
                                     {"ItemNameText", "Text"},
                                     {"SubNameBg", "Image"},
                                     {"SubNameBg/SubNameText", "Text"},
                                     {"TotalCountPanel/TotalCountText", "Text"},
                                     {"InfoList/Viewport/Content", "RectTransform"},
                                     {"ChoiceList/Viewport/Content", "RectTransform"},
                                     {"ConfirmButton", "UI.ButtonComponents.DarkableButton"},
                                     {"ConfirmButton/ButtonPanel/Touch", "UI.TouchPanel"}};
        SideButton(b, "CloseButton");
        Meta::RegisterBindingContract({type, ui, SideMenuAsset(UIMultipleChoiceRewardPopup::kTemplate), b});
    }
    {
        const char* type = "UI.MultipleChoirceRewardPopup.MultipleChoiceRewardInfo";
        std::vector<Meta::Binding> b{{"", type}, {"IconBase", "RectTransform"}, {"CountControl/CountText", "Text"}};
        // These counter buttons have no UIRepeatEventButton entry, unlike the plus and minus
        // buttons of the slider popups, so they are bound as ordinary buttons.
        SideButton(b, "CountControl/PlusButton");
        SideButton(b, "CountControl/MinusButton");
        SideButton(b, "SelectButton");
        Meta::RegisterBindingContract({type, ui, SideMenuAsset(MultipleChoiceRewardInfo::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Inventory.InventoryItemSellPopup"},
                                     {"SourceIconBase", "RectTransform"},
                                     {"DestIconBase", "RectTransform"},
                                     {"CountText", "Text"},
                                     {"Slider", "Slider"},
                                     {"Slider/TouchBlocker", ""},
                                     {"SellButton", "UI.ButtonComponents.DarkableButton"},
                                     {"SellButton/ButtonPanel/Touch", "UI.TouchPanel"}};
        // The same three entries per button as in the slider popups. The slider lambda does not
        // fit here, because it would also bind a ConfirmButton, where this prefab has SellButton.
        for (const char* s : {"PlusButton", "MinusButton"}) {
            SideButton(b, s);
            b.push_back({s, "UI.Inventory.UIRepeatEventButton"});
        }
        SideButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.Inventory.InventoryItemSellPopup", ui, SideMenuAsset(InventoryItemSellPopup::kTemplate), b});
    }
}

// ---- the beginner's quest ----

void RegisterBeginnersQuestTemplateTypes() {
    // DayButtonList and BeginnersQuestPointRewardInfo refer to components registered below under
    // names of their own. Each of those reads its own references, and this screen holds only the
    // link to it.
    RegisterSideRefs<BeginnersQuest>(
        "UI.BeginnersQuest.BeginnersQuest",
        {{"PointGaugeText", &BeginnersQuest::PointGaugeText},
         {"PointGaugeBarAnimator", &BeginnersQuest::PointGaugeBarAnimator},
         {"PointRewardButtonAnimator", &BeginnersQuest::PointRewardButtonAnimator},
         {"PointRewardButton", &BeginnersQuest::PointRewardButton},
         {"DayButtonList", &BeginnersQuest::DayButtonList},
         {"ListPanel", &BeginnersQuest::ListPanel},
         {"BeginnersQuestPointRewardInfo", &BeginnersQuest::BeginnersQuestPointRewardInfoRef},
         {"RemainNewbiePeriodText", &BeginnersQuest::RemainNewbiePeriodText},
         {"CloseButton", &BeginnersQuest::CloseButton}},
        [](ComponentFields& f, BeginnersQuest& m) { ReadMenuUIFields(f, m); }, [](const BeginnersQuest& m, json& out) { WriteMenuUIFields(m, out); });
    // The day buttons are read as one list in template order. Their position is the only thing
    // read here that tells the days apart, since neither this type nor the day button reads a day
    // number.
    RegisterSideRefs<BeginnersQuestDayButtonList>(
        "UI.BeginnersQuest.BeginnersQuestDayButtonList", {}, [](ComponentFields& f, BeginnersQuestDayButtonList& l) { l.DayButtons = f.Refs("DayButtons"); },
        [](const BeginnersQuestDayButtonList& l, json& out) { Meta::PutRefs(out, "DayButtons", l.DayButtons); });
    RegisterSideRefs<BeginnersQuestDayButton>("UI.BeginnersQuest.BeginnersQuestDayButton",
                                              {{"Animator", &BeginnersQuestDayButton::Animator}, {"BadgeDot", &BeginnersQuestDayButton::BadgeDot}});
    RegisterSideRefs<BeginnersQuestRow>("UI.BeginnersQuest.BeginnersQuestRow", {{"MissionText", &BeginnersQuestRow::MissionText},
                                                                                {"StateCountText", &BeginnersQuestRow::StateCountText},
                                                                                {"StateAnimator", &BeginnersQuestRow::StateAnimator},
                                                                                {"RewardIconPanel", &BeginnersQuestRow::RewardIconPanel},
                                                                                {"RewardCountText", &BeginnersQuestRow::RewardCountText},
                                                                                {"ReceiveRewardButton", &BeginnersQuestRow::ReceiveRewardButton}});
    RegisterSideRefs<BeginnersQuestPointRewardInfo>("UI.BeginnersQuest.BeginnersQuestPointRewardInfo",
                                                    {{"ListPanel", &BeginnersQuestPointRewardInfo::ListPanel}});
    RegisterSideRefs<BeginnersQuestPointRewardRow>(
        "UI.BeginnersQuest.BeginnersQuestPointRewardRow",
        {{"StepText", &BeginnersQuestPointRewardRow::StepText}, {"ValuCardGrid", &BeginnersQuestPointRewardRow::ValuCardGrid}});
}

void RegisterBeginnersQuestContracts() {
    const char* ui = "ui";
    {
        std::vector<Meta::Binding> b{{"", "UI.BeginnersQuest.BeginnersQuest"},
                                     {"PointGaugeText", "Text"},
                                     {"PointGaugeBar/Fill", "Image"},
                                     {"RemainNewbiePeriodText", "Text"},
                                     {"DayButtonList", "UI.BeginnersQuest.BeginnersQuestDayButtonList"},
                                     {"MissionList/ListPanel", "RectTransform"},
                                     {"PointRewardInfo", "UI.BeginnersQuest.BeginnersQuestPointRewardInfo"},
                                     {"PointRewardInfo/ListPanel", "RectTransform"}};
        // Day1 to Day7, four entries per day and 28 in all: the day button, its badge dot, and the
        // BaseButton and touch panel from SideButton. The day's path is thus bound to two
        // components on one object.
        for (int d = 1; d <= 7; ++d) {
            const std::string day = "DayButtonList/Day" + std::to_string(d);
            b.push_back({day, "UI.BeginnersQuest.BeginnersQuestDayButton"});
            b.push_back({day + "/BadgeDot", "UI.Badge.BadgeDot"});
            SideButton(b, day);
        }
        SideButton(b, "PointRewardButton");
        SideButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.BeginnersQuest.BeginnersQuest", ui, SideMenuAsset(BeginnersQuest::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.BeginnersQuest.BeginnersQuestRow"}, {"MissionText", "Text"}, {"StateCountText", "Text"},
                                     {"RewardIconPanel", "RectTransform"},       {"RewardCountText", "Text"}, {"ProgressBar/Fill", "Image"}};
        SideButton(b, "ReceiveRewardButton");
        Meta::RegisterBindingContract({"UI.BeginnersQuest.BeginnersQuestRow", ui, SideMenuAsset(BeginnersQuestRow::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.BeginnersQuest.BeginnersQuestPointRewardRow"}, {"StepText", "Text"}, {"ValuCardGrid", "UI.ValuCardGrid"}};
        Meta::RegisterBindingContract({"UI.BeginnersQuest.BeginnersQuestPointRewardRow", ui, SideMenuAsset(BeginnersQuestPointRewardRow::kTemplate), b});
    }
}

// ---- the event entry menu and the access events ----

void RegisterEventEntryTemplateTypes() {
    // The entry menu uses the menu field functions, the two access event popups below the modal
    // ones. CloseButton is its one listed reference; the rows that the contract binds are not read
    // through this list.
    RegisterSideRefs<UIEventEntryMenu>("UI.Event.UIEventEntryMenu", {{"CloseButton", &UIEventEntryMenu::CloseButton}},
                                       [](ComponentFields& f, UIEventEntryMenu& m) { ReadMenuUIFields(f, m); },
                                       [](const UIEventEntryMenu& m, json& out) { WriteMenuUIFields(m, out); });
    RegisterSideRefs<UISevenDayAccessEventPopup>(
        "UI.Event.UISevenDayAccessEventPopup",
        {{"ListPanel", &UISevenDayAccessEventPopup::ListPanel},
         {"RemainTimeText", &UISevenDayAccessEventPopup::RemainTimeText},
         {"CloseButton", &UISevenDayAccessEventPopup::CloseButton}},
        [](ComponentFields& f, UISevenDayAccessEventPopup& p) { ReadModalUIFields(f, p); },
        [](const UISevenDayAccessEventPopup& p, json& out) { WriteModalUIFields(p, out); });
    RegisterSideRefs<AttendanceEventRow>("UI.Event.AttendanceEventRow", {{"DayText", &AttendanceEventRow::DayText},
                                                                         {"RewardCardSlot", &AttendanceEventRow::RewardCardSlot},
                                                                         {"Animator", &AttendanceEventRow::Animator},
                                                                         {"ReceiveButton", &AttendanceEventRow::ReceiveButton}});
    RegisterSideRefs<UIAccumulatedAccessEventPopup>(
        "UI.Event.UIAccumulatedAccessEventPopup",
        {{"ScrollRect", &UIAccumulatedAccessEventPopup::ScrollRect},
         {"ListPanel", &UIAccumulatedAccessEventPopup::ListPanel},
         {"RemainTimeText", &UIAccumulatedAccessEventPopup::RemainTimeText},
         {"NextRewardTimeTextPanel", &UIAccumulatedAccessEventPopup::NextRewardTimeTextPanel},
         {"NextRewardTimeText", &UIAccumulatedAccessEventPopup::NextRewardTimeText},
         {"CloseButton", &UIAccumulatedAccessEventPopup::CloseButton}},
        [](ComponentFields& f, UIAccumulatedAccessEventPopup& p) { ReadModalUIFields(f, p); },
        [](const UIAccumulatedAccessEventPopup& p, json& out) { WriteModalUIFields(p, out); });
    // This type's name starts with Assets.Scripts and not with UI.Event like the attendance row's.
    // It identifies the type and is repeated letter for letter in the contract, so bringing it
    // into line with its neighbours in one place only would break the match.
    RegisterSideRefs<AccumulateEventRow>("Assets.Scripts.I.Event.AccumulateEventRow",
                                         {{"Animator", &AccumulateEventRow::Animator},
                                          {"StepText", &AccumulateEventRow::StepText},
                                          {"RequireTimeText", &AccumulateEventRow::RequireTimeText},
                                          {"AccountLevelRangeText", &AccumulateEventRow::AccountLevelRangeText},
                                          {"RewardCardSlot", &AccumulateEventRow::RewardCardSlot},
                                          {"ReceiveButton", &AccumulateEventRow::ReceiveButton}});
}

void RegisterEventEntryContracts() {
    const char* ui = "ui";
    {
        std::vector<Meta::Binding> b{{"", "UI.Event.UIEventEntryMenu"}};
        // Both event rows are laid out alike inside the menu's own prefab, so each pass adds a
        // remaining time text and a button. The loop variable is a std::string, which lets the
        // suffixes be appended with + directly.
        for (const std::string row : {"Rows/Attendance", "Rows/Accumulate"}) {
            b.push_back({row + "/TimeLimit/RemainTimeText", "Text"});
            SideButton(b, row + "/Button");
        }
        SideButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.Event.UIEventEntryMenu", ui, SideMenuAsset(UIEventEntryMenu::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Event.UISevenDayAccessEventPopup"}, {"ListPanel", "RectTransform"}, {"RemainTimeText", "Text"}};
        SideButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.Event.UISevenDayAccessEventPopup", ui, SideMenuAsset(UISevenDayAccessEventPopup::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Event.AttendanceEventRow"}, {"DayText", "Text"}, {"RewardCardSlot", "RectTransform"}};
        SideButton(b, "ReceiveButton");
        Meta::RegisterBindingContract({"UI.Event.AttendanceEventRow", ui, SideMenuAsset(AttendanceEventRow::kTemplate), b});
    }
    {
        // The list panel lies inside the scroll view's viewport, where the seven day popup has its
        // ListPanel at the top level, so the full path is needed here.
        std::vector<Meta::Binding> b{{"", "UI.Event.UIAccumulatedAccessEventPopup"},
                                     {"ScrollView", "ScrollRect"},
                                     {"ScrollView/Viewport/ListPanel", "RectTransform"},
                                     {"RemainTimeText", "Text"},
                                     {"NextRewardTimeTextPanel/NextRewardTimeText", "Text"}};
        SideButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.Event.UIAccumulatedAccessEventPopup", ui, SideMenuAsset(UIAccumulatedAccessEventPopup::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "Assets.Scripts.I.Event.AccumulateEventRow"},
                                     {"StepText", "Text"},
                                     {"RequireTimeText", "Text"},
                                     {"AccountLevelRangeText", "Text"},
                                     {"RewardCardSlot", "RectTransform"}};
        SideButton(b, "ReceiveButton");
        Meta::RegisterBindingContract({"Assets.Scripts.I.Event.AccumulateEventRow", ui, SideMenuAsset(AccumulateEventRow::kTemplate), b});
    }
}


// ---- the lobby's event posters and their windows ----

void RegisterEventPosterTemplateTypes() {
    // Four of the event windows below link to this component through a RemainTimeTextPanelRef
    // member. They hold only the link, and the animator and text are read here.
    RegisterSideRefs<RemainTimeTextPanel>("UI.EventComponents.RemainTimeTextPanel",
                                          {{"Animator", &RemainTimeTextPanel::Animator}, {"RemainTimeText", &RemainTimeTextPanel::RemainTimeText}});
    // The five plain posters differ in type name only: each has a single Button reference. The
    // newbie poster further down also has two texts and a ShopCrmID string, which is why it alone
    // needs hooks.
    RegisterSideRefs<AttendanceEventPoster>("UI.MainLobby.EventPosters.AttendanceEventPoster", {{"Button", &AttendanceEventPoster::Button}});
    RegisterSideRefs<ConnAccountEventPoster>("UI.MainLobby.EventPosters.ConnAccountEventPoster", {{"Button", &ConnAccountEventPoster::Button}});
    RegisterSideRefs<FirstPaymentEventPoster>("UI.MainLobby.EventPosters.FirstPaymentEventPoster", {{"Button", &FirstPaymentEventPoster::Button}});
    RegisterSideRefs<FreshmanRepresentEventPoster>("UI.MainLobby.EventPosters.FreshmanRepresentEventPoster",
                                                   {{"Button", &FreshmanRepresentEventPoster::Button}});
    RegisterSideRefs<NightmareEventPoster>("UI.MainLobby.EventPosters.NightmareEventPoster", {{"Button", &NightmareEventPoster::Button}});
    RegisterSideRefs<NewbieEventPoster>(
        "UI.MainLobby.EventPosters.NewbieEventPoster",
        {{"Button", &NewbieEventPoster::Button}, {"TitleText", &NewbieEventPoster::TitleText}, {"RemainTimeText", &NewbieEventPoster::RemainTimeText}},
        [](ComponentFields& f, NewbieEventPoster& p) { p.ShopCrmID = f.String("ShopCrmID"); },
        [](const NewbieEventPoster& p, json& out) { out["ShopCrmID"] = p.ShopCrmID; });
    // Although its name ends in Popup, this type is read and written with the menu functions, not
    // with the modal ones used for the access event popups. IconSlots is a list and is therefore
    // handled in the hooks, after the menu fields in both.
    RegisterSideRefs<FirstPaymentEventPopup>(
        "UI.Event.FirstPaymentEventPopup",
        {{"OpenMarketButtonPanel", &FirstPaymentEventPopup::OpenMarketButtonPanel},
         {"OpenMailBoxButtonPanel", &FirstPaymentEventPopup::OpenMailBoxButtonPanel},
         {"ReceiveRewardButtonPanel", &FirstPaymentEventPopup::ReceiveRewardButtonPanel},
         {"CloseButton", &FirstPaymentEventPopup::CloseButton}},
        [](ComponentFields& f, FirstPaymentEventPopup& p) {
            ReadMenuUIFields(f, p);
            p.IconSlots = f.Refs("IconSlots");
        },
        [](const FirstPaymentEventPopup& p, json& out) {
            WriteMenuUIFields(p, out);
            Meta::PutRefs(out, "IconSlots", p.IconSlots);
        });
    RegisterSideRefs<AttendanceCell>("UI.AttendanceEventWindowComponents.AttendanceCell", {{"DayText", &AttendanceCell::DayText},
                                                                                          {"IconSlot", &AttendanceCell::IconSlot},
                                                                                          {"Animator", &AttendanceCell::Animator},
                                                                                          {"CheckedMark", &AttendanceCell::CheckedMark}});
    // The window has four button panels, two for checking attendance and two for the final reward.
    // They are separate references, and nothing read here says which of them is shown.
    RegisterSideRefs<AttendanceEventWindow>(
        "UI.AttendanceEventWindow",
        {{"CheckAttendanceButtonPanel", &AttendanceEventWindow::CheckAttendanceButtonPanel},
         {"AttendanceCheckedButtonPanel", &AttendanceEventWindow::AttendanceCheckedButtonPanel},
         {"ReceiveFinalRewardButtonPanel", &AttendanceEventWindow::ReceiveFinalRewardButtonPanel},
         {"FinalRewardReceivedButtonPanel", &AttendanceEventWindow::FinalRewardReceivedButtonPanel},
         {"RemainTimeTextPanel", &AttendanceEventWindow::RemainTimeTextPanelRef},
         {"CloseButton", &AttendanceEventWindow::CloseButton}},
        [](ComponentFields& f, AttendanceEventWindow& w) {
            ReadMenuUIFields(f, w);
            w.AttendanceCells = f.Refs("AttendanceCells");
        },
        [](const AttendanceEventWindow& w, json& out) {
            WriteMenuUIFields(w, out);
            Meta::PutRefs(out, "AttendanceCells", w.AttendanceCells);
        });
    RegisterSideRefs<NightmareEventWindow>(
        "UI.NightmareEventWindow",
        {{"GoToNightmareButtonPanel", &NightmareEventWindow::GoToNightmareButtonPanel},
         {"ReceiveRewardButtonPanel", &NightmareEventWindow::ReceiveRewardButtonPanel},
         {"RewardReceivedButtonPanel", &NightmareEventWindow::RewardReceivedButtonPanel},
         {"IconSlot", &NightmareEventWindow::IconSlot},
         {"RemainTimeTextPanel", &NightmareEventWindow::RemainTimeTextPanelRef},
         {"CloseButton", &NightmareEventWindow::CloseButton}},
        [](ComponentFields& f, NightmareEventWindow& w) { ReadMenuUIFields(f, w); },
        [](const NightmareEventWindow& w, json& out) { WriteMenuUIFields(w, out); });
    // Has the same shape as the nightmare window but no RemainTimeTextPanel reference, and its
    // contract leaves out that panel as well.
    RegisterSideRefs<ConnAccountEventWindow>(
        "UI.ConnAccountEventWindow",
        {{"ConnAccountButtonPanel", &ConnAccountEventWindow::ConnAccountButtonPanel},
         {"ReceiveRewardButtonPanel", &ConnAccountEventWindow::ReceiveRewardButtonPanel},
         {"RewardReceivedButtonPanel", &ConnAccountEventWindow::RewardReceivedButtonPanel},
         {"IconSlot", &ConnAccountEventWindow::IconSlot},
         {"CloseButton", &ConnAccountEventWindow::CloseButton}},
        [](ComponentFields& f, ConnAccountEventWindow& w) { ReadMenuUIFields(f, w); },
        [](const ConnAccountEventWindow& w, json& out) { WriteMenuUIFields(w, out); });
    // Two values fall outside the reference list, the ProductID string and the IconSlots list.
    // Both hooks handle them after the menu fields and use the same keys, so what one writes the
    // other reads back.
    RegisterSideRefs<NewbieEventWindow>(
        "UI.NewbieEventWindow",
        {{"TitleText", &NewbieEventWindow::TitleText},
         {"PriceText", &NewbieEventWindow::PriceText},
         {"BuyButtonPanel", &NewbieEventWindow::BuyButtonPanel},
         {"AboutRefundTextPanel", &NewbieEventWindow::AboutRefundTextPanel},
         {"RemainTimeTextPanel", &NewbieEventWindow::RemainTimeTextPanelRef},
         {"CloseButton", &NewbieEventWindow::CloseButton}},
        [](ComponentFields& f, NewbieEventWindow& w) {
            ReadMenuUIFields(f, w);
            w.ProductID = f.String("ProductID");
            w.IconSlots = f.Refs("IconSlots");
        },
        [](const NewbieEventWindow& w, json& out) {
            WriteMenuUIFields(w, out);
            out["ProductID"] = w.ProductID;
            Meta::PutRefs(out, "IconSlots", w.IconSlots);
        });
    // The contract binds this window's QuestRemainTimePanel and AchievementRowManager to the types
    // registered for the mission screen, so a change to the fields of either type reaches this
    // window too.
    RegisterSideRefs<FreshManRepresentWindow>(
        "UI.FreshManRepresentWindow",
        {{"QuestRemainTimePanel", &FreshManRepresentWindow::QuestRemainTimePanel},
         {"AchievementRowManager", &FreshManRepresentWindow::AchievementRowManager},
         {"QuestPointRewardOverviewTooltip", &FreshManRepresentWindow::QuestPointRewardOverviewTooltip},
         {"RemainTimeTextPanel", &FreshManRepresentWindow::RemainTimeTextPanelRef},
         {"BackButton", &FreshManRepresentWindow::BackButton}},
        [](ComponentFields& f, FreshManRepresentWindow& w) { ReadMenuUIFields(f, w); },
        [](const FreshManRepresentWindow& w, json& out) { WriteMenuUIFields(w, out); });
    RegisterSideRefs<AboutEventWindow>(
        "UI.AboutEventWindow",
        {{"TitleText", &AboutEventWindow::TitleText}, {"RemainTimeText", &AboutEventWindow::RemainTimeText}, {"CloseButton", &AboutEventWindow::CloseButton}},
        [](ComponentFields& f, AboutEventWindow& w) { ReadMenuUIFields(f, w); },
        [](const AboutEventWindow& w, json& out) { WriteMenuUIFields(w, out); });
}

// Counterpart of SideButton for the remaining time display: one entry for the panel component and
// one for the text below it. The text has to be called RemainTimeText for this helper to fit.
// Places with a plain text and no panel component, such as the newbie poster, list the text
// directly.
void RemainTimePanelBindings(std::vector<Meta::Binding>& b, const std::string& path) {
    b.push_back({path, "UI.EventComponents.RemainTimeTextPanel"});
    b.push_back({path + "/RemainTimeText", "Text"});
}

void RegisterEventPosterContracts() {
    const char* ui = "ui";
    {
        std::vector<Meta::Binding> b;
        // The poster's name is used twice, as the object name in the lobby and as the last part of
        // the type name. "NightmareEventPoster" gives the path
        // "Main/EventPosters/NightmareEventPoster" and the type
        // "UI.MainLobby.EventPosters.NightmareEventPoster", so a poster fits this loop only while
        // object and type share a name.
        for (const char* poster : {"AttendanceEventPoster", "FirstPaymentEventPoster", "FreshmanRepresentEventPoster", "NightmareEventPoster",
                                   "ConnAccountEventPoster"}) {
            const std::string path = std::string("Main/EventPosters/") + poster;
            b.push_back({path, std::string("UI.MainLobby.EventPosters.") + poster});
            SideButton(b, path + "/Button");
        }
        // Kept out of the loop because it binds two texts in addition to its button.
        const std::string newbie = "Main/EventPosters/NewbieEventPoster";
        b.push_back({newbie, "UI.MainLobby.EventPosters.NewbieEventPoster"});
        SideButton(b, newbie + "/Button");
        b.push_back({newbie + "/TitleText", "Text"});
        b.push_back({newbie + "/RemainTimeText", "Text"});
        // One contract covers the six posters under a common name that none of them is registered
        // with. It names the same lobby prefab as the side menu's contract, so that prefab has to
        // satisfy both.
        Meta::RegisterBindingContract({"UI.MainLobby.EventPosters.EventPoster", ui, SideMenuAsset("MainLobby/MainLobby"), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Event.FirstPaymentEventPopup"}};
        for (int i = 1; i <= 3; ++i) b.push_back({"Rewards/IconSlot" + std::to_string(i), "RectTransform"});
        for (const char* panel : {"OpenMarketButtonPanel", "OpenMailBoxButtonPanel", "ReceiveRewardButtonPanel"})
            SideButton(b, std::string("Buttons/") + panel + "/Button");
        SideButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.Event.FirstPaymentEventPopup", ui, SideMenuAsset(FirstPaymentEventPopup::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.AttendanceEventWindow"}};
        // Day1 to Day7 with three entries each, 21 in all. Unlike the beginner's quest days, a
        // cell has no button entries; the window's buttons are bound separately below.
        for (int i = 1; i <= 7; ++i) {
            const std::string cell = "Cells/Day" + std::to_string(i);
            b.push_back({cell, "UI.AttendanceEventWindowComponents.AttendanceCell"});
            b.push_back({cell + "/DayText", "Text"});
            b.push_back({cell + "/IconSlot", "RectTransform"});
        }
        // Buttons are bound in two of the window's four button panels.
        // AttendanceCheckedButtonPanel and FinalRewardReceivedButtonPanel are references of the
        // window too, but have no entry here.
        SideButton(b, "Buttons/CheckAttendanceButtonPanel/Button");
        SideButton(b, "Buttons/ReceiveFinalRewardButtonPanel/Button");
        RemainTimePanelBindings(b, "RemainTimeTextPanel");
        SideButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.AttendanceEventWindow", ui, SideMenuAsset(AttendanceEventWindow::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.NightmareEventWindow"}, {"IconSlot", "RectTransform"}};
        SideButton(b, "Buttons/GoToNightmareButtonPanel/Button");
        SideButton(b, "Buttons/ReceiveRewardButtonPanel/Button");
        RemainTimePanelBindings(b, "RemainTimeTextPanel");
        SideButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.NightmareEventWindow", ui, SideMenuAsset(NightmareEventWindow::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.ConnAccountEventWindow"}, {"IconSlot", "RectTransform"}};
        SideButton(b, "Buttons/ConnAccountButtonPanel/Button");
        SideButton(b, "Buttons/ReceiveRewardButtonPanel/Button");
        SideButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.ConnAccountEventWindow", ui, SideMenuAsset(ConnAccountEventWindow::kTemplate), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.NewbieEventWindow"}, {"TitleText", "Text"}, {"PriceText", "Text"}, {"AboutRefundTextPanel", "RectTransform"}};
        for (int i = 1; i <= 4; ++i) b.push_back({"Rewards/IconSlot" + std::to_string(i), "RectTransform"});
        // The buy button's panel lies at the top level of the prefab, not under Buttons as in the
        // windows above.
        SideButton(b, "BuyButtonPanel/Button");
        RemainTimePanelBindings(b, "RemainTimeTextPanel");
        SideButton(b, "CloseButton");
        Meta::RegisterBindingContract({"UI.NewbieEventWindow", ui, SideMenuAsset(NewbieEventWindow::kTemplate), b});
    }
    {
        // The time panel and the row manager are bound under their mission type names. The rows
        // have a prefab of their own, covered by the next contract.
        std::vector<Meta::Binding> b{{"", "UI.FreshManRepresentWindow"},
                                     {"QuestRemainTimePanel", "UI.MainLobby.Mission.QuestRemainTimePanel"},
                                     {"AchievementRowManager", "UI.MainLobby.Mission.AchievementRowManager"},
                                     {"AchievementRowManager/ListPanel", "RectTransform"}};
        SideButton(b, "AchievementRowManager/ReceiveAllButton");
        RemainTimePanelBindings(b, "RemainTimeTextPanel");
        SideButton(b, "BackButton");
        Meta::RegisterBindingContract({"UI.FreshManRepresentWindow", ui, SideMenuAsset(FreshManRepresentWindow::kTemplate), b});
    }
    {
        // A third prefab for AchievementRow. It has a list of its own rather than a place in the
        // loop over the Pub rows because it binds neither ContentLocker nor ShortCutButton.
        std::vector<Meta::Binding> b{{"", "UI.MainLobby.Mission.AchievementRow"}, {"TitleText", "Text"}, {"MissionText", "Text"},
                                     {"StateCountText", "Text"}, {"ProgressBar/Fill", "Image"}, {"IconBase", "RectTransform"}};
        SideButton(b, "ReceiveButton");
        Meta::RegisterBindingContract({"UI.MainLobby.Mission.AchievementRow", ui, SideMenuAsset("Event/FreshmanRepresentEventRow"), b});
    }
}

}  // namespace

// The registrations sit in the initializer of a function-local static, so they run on the first
// call and later calls do nothing; if two threads call at once, the language still guarantees a
// single run. An exception would leave the static uninitialized, and the next call would start
// again from the first function.
void RegisterSideMenuTemplateTypes() {
    static const bool registered = [] {
        // Each area registers its types and then the contracts that name them. A new area needs
        // both of its calls added to this list, because nothing else here runs these functions.
        RegisterSideMenuScreenTemplateTypes();
        RegisterSideMenuContracts();
        RegisterInventoryTemplateTypes();
        RegisterInventoryContracts();
        RegisterBeginnersQuestTemplateTypes();
        RegisterBeginnersQuestContracts();
        RegisterEventEntryTemplateTypes();
        RegisterEventEntryContracts();
        RegisterEventPosterTemplateTypes();
        RegisterEventPosterContracts();
        return true;
    }();
    (void)registered;
}

}  // namespace UI::SideMenu
