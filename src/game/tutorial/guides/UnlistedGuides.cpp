// The guides outside the host's list: chat, field battle, field party, inventory, village market,
// idle reward and level-up, and user info. Nothing makes them in the game; their tables are kept
// here as the guides are defined. The field-zone guides finish by field progress, not by a step
// flag, and their pointers carry no rotation and no text box.
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/root/Contexts.h"
#include "game/tutorial/guides/GuidePattern.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/hall/BoutiqueInventory.h"
#include "game/ui/lobby/IdleBattleRewardPopup.h"
#include "game/ui/lobby/MainLobby.h"
#include "game/ui/lobby/ProgressMapManager.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/PartyCards.h"
#include "game/ui/sidemenu/Inventory.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/ui/village/buildings/VillageMarket.h"
#include "game/ui/social/NicknameChange.h"
#include "game/ui/social/OptionMenu.h"
#include "game/ui/social/ProfilePopups.h"
#include "game/world/WorldConditions.h"
#include "game/world/WorldProgress.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/Controls.h"

namespace ZR::Guide {

// Named apart from the other guide tables' helpers, which may share a translation unit.
namespace unlistedguides {

using Button = StepRow::Button;

// These are the rotations given to pointers: one for ordinary controls, one for the bottom menu
// button and one for the market building. Pointer steps that name none of them keep the default of
// 0 from PointerOnly.
constexpr float kOnControl = 45, kBottomButton = 135, kBuildingTurn = -45;

// The trailing slash matters, because callers append child names directly. The next constant is
// built from this one while the program starts, which works because strings in one translation
// unit are initialized from top to bottom, so this line must stay above it.
const std::string kLobby = "MainBase/SafeAreaPanel1/Contents/Tabs/MainLobby/";
const std::string kChatConsole = kLobby + "ChattingConsolePanel/ChattingConsole";
const std::string kVillageMarketBuilding =
    "MainBase/SafeAreaPanel1/Contents/Tabs/VillageTab/VillageScrollVertical/Village/Viewport/Content/Market/Building";
// This ends in a slash like the lobby path, while the console path does not. Names added here
// therefore start without a slash, and names added to the console start with one.
const std::string kMarket = "MenuWinBase/VillageMarket/";

template <class T>
bool Open(GuideView& v) {
    return v.WindowOpen<T>();
}

// The account is tested before it is dereferenced, so without one the answer is simply no. A step
// that asks for a zone therefore needs no account check of its own.
bool InZone(GuideView& v, int area, int wave) { return v.Account() && World::IsFieldInAreaWave(*v.Account(), area, wave); }
bool Cleared(GuideView& v, int area, int wave) { return v.Account() && World::IsFieldCleared(*v.Account(), area, wave); }
// A missing account reads as 0, the same as something never done. A step that asks for a count of
// 0 would pass without an account, so the guide using it relies on InZone in its own ready test.
std::int64_t PlayCount(GuideView& v, const std::string& key) { return v.Account() ? World::GetWSPlayCount(*v.Account(), key) : 0; }

// A name searched deep below a component's object (the first hit counts).
template <class T>
StepRow::Target DeepUnder(std::string name, std::string below = {}) {
    // The names are moved into the closure and the search runs on every call, not when the table
    // is built, so windows that open later can still be found. The optional second name narrows
    // the search first: with "Button" and "BreakthroughBtn", the breakthrough object is found and
    // then the button inside it, instead of the first "Button" anywhere in the lobby.
    return Found([name = std::move(name), below = std::move(below)](GuideView& v) -> Engine::SceneObject& {
        Engine::SceneObject* root = v.Env().uiRoot;
        T* owner = root ? root->GetComponentInChildren<T>(false) : nullptr;
        Engine::SceneObject* at = owner ? owner->gameObject() : nullptr;
        if (at && !below.empty()) at = GuideView::FindDeep(*at, below);
        // If the narrowing name was not found, the start object is null and the search ends in the
        // throw below. It never falls back to the whole owner, which could put the pointer on a
        // control of the same name elsewhere.
        Engine::SceneObject* found = at ? GuideView::FindDeep(*at, name) : nullptr;
        if (!found) throw std::runtime_error("nothing named " + name + " to point at");
        return *found;
    });
}

// A control a window's reference names.
template <class T>
StepRow::Target WindowPart(Engine::ObjectRef T::*part) {
    // The member pointer says which reference to read, and the window is fetched anew on each
    // call. No window or object pointer is kept between calls, so closing and reopening the window
    // leaves nothing stale in the table.
    return Found([part](GuideView& v) -> Engine::SceneObject& {
        T* window = v.OpenWindow<T>();
        // The reference is resolved from the window's own object, so that object must exist first.
        // A closed window and an unresolved reference both arrive at the throw below.
        Engine::SceneObject* o = window && window->gameObject() ? (window->*part).Resolve(*window->gameObject()) : nullptr;
        if (!o) throw std::runtime_error("the open window has no such control");
        return *o;
    });
}

// A row made here has no text and no touch wait. Designated initializers must follow the order in
// which StepRow declares its fields, here and in every other row of this file.
StepRow PointerOnly(std::string id, std::function<bool(GuideView&)> ready, StepRow::Target target, float angle = 0) {
    return {.id = std::move(id), .ready = std::move(ready), .pointer = std::move(target), .pointerAngle = angle};
}

// A text step that the player answers by touching, with no pointer. Callers that need a highlight
// or watched paths set them on the returned row before it goes into the steps.
StepRow Touch(std::string id, std::function<bool(GuideView&)> ready, std::string text, float anchorY, Button button) {
    return {.id = std::move(id), .ready = std::move(ready), .text = std::move(text), .anchorY = anchorY, .button = button, .waitTouch = true};
}

// ---- the guides ----

GuideRow ChattingGuide() {
    // Steps two to four share this test. It captures nothing, so each step can hold its own copy,
    // and it turns false as soon as the console closes or another window covers the lobby.
    auto console = [](GuideView& v) { return v.NoCoveringWindow() && v.PathActive(kChatConsole); };
    // The third step is a named local because its highlight is added after Touch returns. Its
    // place in the order comes from the list below and from the StepDone test, not from where it
    // is built.
    StepRow talk = Touch(
        "Tutsc_06_03", [console](GuideView& v) { return v.StepDone("Tutsc_06_02") && console(v); }, "TTEXT_06_03", 0.5f, Button::Next);
    talk.highlight = At(kChatConsole + "/MainPanel/GameObject/ChetOpen/TalkBtn/Talk/TogglePanel");
    StepRow close = Touch(
        "Tutsc_06_04", [console](GuideView& v) { return v.StepDone("Tutsc_06_03") && console(v); }, "TTEXT_06_04", 0.3f, Button::Finish);
    close.highlight = At(kChatConsole + "/MainPanel/GameObject/ChetOpen/TalkBtn/Close");
    // The first step needs the console closed, while the later ones need it open. Opening the
    // console therefore ends this condition and makes the next one possible, and the console is
    // also the path the step watches.
    StepRow open{.id = "Tutsc_06_01",
                 .ready = [](GuideView& v) { return !v.PathActive(kChatConsole) && v.NoCoveringWindow(); },
                 .pointer = At(kLobby + "OpenChattingConsoleButton"),
                 .pointerAngle = kOnControl,
                 .text = "TTEXT_06_01",
                 .anchorY = 0.5f,
                 .watched = {kChatConsole}};
    // Steps two to four each require the one before to be done, so the texts cannot overtake one
    // another even though they share the same console test.
    return {.id = "ChattingGuide",
            .steps = {open,
                      Touch(
                          "Tutsc_06_02", [console](GuideView& v) { return v.StepDone("Tutsc_06_01") && console(v); }, "TTEXT_06_02", 0.3f,
                          Button::Next),
                      talk, close},
            .ready = [](GuideView& v) { return v.Unlocked("chatting_open"); }};
}

// The zone and the open window choose the step here, and none asks StepDone. In zone 1-1 the lobby
// gives step one and the zone popup step two. Step three wants the victory window with the field
// already at 1-2, which is why the guide's ready test accepts both zones, while finished looks at
// 1-2 being cleared.
GuideRow FieldBattleGuide() {
    return {.id = "FieldBattleGuide",
            .steps = {PointerOnly(
                          "Step01_ButtonOnStart", [](GuideView& v) { return InZone(v, 1, 1) && v.NoCoveringWindow(); },
                          DeepUnder<UI::MainLobby::MainLobby>("Button", "BreakthroughBtn")),
                      PointerOnly(
                          "Step02_ButtonOnStartInWindow", [](GuideView& v) { return InZone(v, 1, 1) && Open<UI::ZoneEnterPopup>(v); },
                          DeepUnder<UI::ZoneEnterPopup>("BattleEnterButton")),
                      PointerOnly(
                          "Step03_ButtonOnFinish",
                          [](GuideView& v) { return InZone(v, 1, 2) && Open<UI::Field::FieldBattleVictoryResult>(v); },
                          DeepUnder<UI::Field::FieldBattleVictoryResult>("Reward/Btn/Home"))},
            .ready = [](GuideView& v) { return InZone(v, 1, 1) || InZone(v, 1, 2); },
            .finished = [](GuideView& v) { return Cleared(v, 1, 2); }};
}

// The game-data unit id a World unit entity stands for ("" when none).
std::string UnitIDOf(GuideView& v, std::int32_t eid) {
    // Negative ids stand for no unit and are turned away before the lookup. An entity without unit
    // data also gives an empty id, so callers can compare the result without checking each stage.
    if (!v.Account() || eid < 0) return {};
    WorldEntity* e = ContextsExtensions::GetEntityWithId(v.Account()->Context(), eid);
    return e && e->hasWorldGDUnit() && e->worldGDUnit().GDUnit ? e->worldGDUnit().GDUnit->id : std::string();
}

// A missing account or party counts as 0. The popup step asks for exactly 2, so a missing party
// never passes there, while the card step accepts anything up to 2.
std::int32_t DefaultPartySize(GuideView& v) {
    WorldEntity* party = v.Account() ? v.Account()->GetUserParty(GameEnums::PartyType::Default) : nullptr;
    return party ? World::WorldFacade::GetPartyUnitCount(*party) : 0;
}

// This reads the cards the window shows as members, not the party stored in the world, so it can
// follow a choice as soon as its card appears. Null entries are skipped.
bool MemberShowsThirdUnit(GuideView& v, UI::Party::ManageParty& window) {
    const std::string third = Contexts::GetConstant<std::string>("DEFAULT_UNIT_3");
    for (UI::Party::IPartyUnitCard* card : window.GetMemberUnitCards())
        if (card && UnitIDOf(v, card->UnitEid()) == third) return true;
    return false;
}

// The first card of the party window's slot grid that shows the third default unit.
UI::UnitCard::UnitCard* ThirdUnitCard(GuideView& v, UI::Party::ManageParty& window) {
    const std::string third = Contexts::GetConstant<std::string>("DEFAULT_UNIT_3");
    UI::CardSlots::UnitCardSlotGrid* grid = window.GetUnitCardGrid();
    // A window without a grid gives null, just like a grid without the unit. The ready test of the
    // card step takes either as not ready yet.
    if (!grid) return nullptr;
    // The scan follows the grid's own order and returns at the first match, so duplicates of the
    // unit do not matter.
    for (UI::UnitCard::UnitCard* card : grid->GetUnitCards())
        if (card && UnitIDOf(v, card->UnitEid()) == third) return card;
    return nullptr;
}

GuideRow FieldPartyGuide() {
    using UI::Party::ManageParty;
    // Zone 1-2 is shared with FieldBattleGuide, whose last step waits there for the victory
    // window, while the steps here wait for the lobby, the zone popup or the party window. The
    // last step runs at 1-3, so ready must cover that zone too.
    return {.id = "FieldPartyGuide",
            .steps = {PointerOnly(
                          "Step01_ButtonOnStart", [](GuideView& v) { return InZone(v, 1, 2) && v.NoCoveringWindow(); },
                          DeepUnder<UI::MainLobby::MainLobby>("Button", "BreakthroughBtn")),
                      PointerOnly(
                          "Step02_ButtonOnSetPartyInWindow",
                          [](GuideView& v) { return InZone(v, 1, 2) && Open<UI::ZoneEnterPopup>(v) && DefaultPartySize(v) == 2; },
                          DeepUnder<UI::ZoneEnterPopup>("Btn/OkButton")),
                      PointerOnly(
                          "Step03_YoungCardOnManageParty",
                          [](GuideView& v) {
                              ManageParty* window = v.OpenWindow<ManageParty>();
                              // The card must exist before the step is ready, because the target
                              // below throws when it finds none. For example, with two members and
                              // the third unit in the grid the step is ready. Once that unit shows
                              // among the members it is not, and the start button step takes over.
                              return InZone(v, 1, 2) && DefaultPartySize(v) <= 2 && window && !MemberShowsThirdUnit(v, *window) &&
                                     ThirdUnitCard(v, *window);
                          },
                          Found([](GuideView& v) -> Engine::SceneObject& {
                              // The card is searched again here instead of being passed on from
                              // the ready test, since the two callbacks share no state and the
                              // grid may show other cards by now.
                              ManageParty* window = v.OpenWindow<ManageParty>();
                              UI::UnitCard::UnitCard* card = window ? ThirdUnitCard(v, *window) : nullptr;
                              if (!card || !card->gameObject()) throw std::runtime_error("no card of the third default unit");
                              return *card->gameObject();
                          })),
                      PointerOnly(
                          "Step04_StartButtonOnManageParty",
                          [](GuideView& v) {
                              ManageParty* window = v.OpenWindow<ManageParty>();
                              // Step four is the opposite case of step three: the third unit must
                              // already show among the members. It does not ask for the party
                              // size, so it depends only on what the window displays and on the
                              // zone.
                              return InZone(v, 1, 2) && window && MemberShowsThirdUnit(v, *window);
                          },
                          DeepUnder<ManageParty>("TabMenu/TabBtn/Btn_Enter")),
                      PointerOnly(
                          "Step99_ButtonOnFinish",
                          [](GuideView& v) { return InZone(v, 1, 3) && Open<UI::Field::FieldBattleVictoryResult>(v); },
                          DeepUnder<UI::Field::FieldBattleVictoryResult>("Reward/Btn/Home"))},
            .ready = [](GuideView& v) { return InZone(v, 1, 2) || InZone(v, 1, 3); },
            .finished = [](GuideView& v) { return Cleared(v, 1, 3); }};
}

GuideRow InventoryGuide() {
    // Both unlocks are required because the first pointer's target lies inside the side menu: an
    // open inventory feature is of no use to this guide while the menu itself is locked. The
    // second step carries no pointer and needs both the first step done and the inventory window
    // open.
    return {.id = "InventoryGuide",
            .steps = {{.id = "Tutsc_08_01",
                       .ready = [](GuideView& v) { return v.NoCoveringWindow(); },
                       .pointer = At(kLobby + "Main/SideMenu/NormalPanel/SideMenu/Slot/Inventory"),
                       .pointerAngle = kOnControl,
                       .text = "TTEXT_08_01",
                       .anchorY = 0.35f},
                      // Its text is the third of the guide's texts.
                      Touch(
                          "Tutsc_08_02", [](GuideView& v) { return v.StepDone("Tutsc_08_01") && Open<UI::SideMenu::UIInventroy>(v); },
                          "TTEXT_08_03", 0.38f, Button::Finish)},
            .ready = [](GuideView& v) { return v.Unlocked("sidemenu_open") && v.Unlocked("inventory_open"); }};
}

GuideRow MarketGuide() {
    using UI::Village::Market::VillageMarket;
    // Steps two and three point at the same building, and this test separates them: the second
    // runs while the market is not open yet and the third once it is. Without an account it reads
    // as not open.
    auto marketOpen = [](GuideView& v) { return v.Account() && World::IsVillageBuildingOpen(*v.Account(), "market"); };
    // The steps inside the market ask the hub whether the window is visible. Each then tests for
    // the page it explains, because the window alone does not say whether the general or the lost
    // coin page is showing.
    auto window = [](GuideView& v) { return v.Hub() && v.Hub()->IsWindowOfTypeVisible<VillageMarket>(); };
    // The general page must be active, so this text waits if the player has switched to the other
    // page. It is built ahead of the list so that the highlight and the watched path can be added.
    StepRow reroll = Touch(
        "Tutsc_05_05", [window](GuideView& v) { return window(v) && v.PathActive(kMarket + "GeneralMarket") && v.StepDone("Tutsc_05_04"); },
        "TTEXT_05_05", 0.6f, Button::Next);
    reroll.highlight = At(kMarket + "GeneralMarket/List/RefreshCoolTime/RerollButton");
    reroll.watched = {kMarket + "GeneralMarket"};
    // This begins only when the lost coin page is active, which is the state that the tab pointer
    // of the step before asks the player to bring about.
    StepRow lostCoinText = Touch(
        "Tutsc_05_07", [window](GuideView& v) { return window(v) && v.PathActive(kMarket + "LostCoinMarket") && v.StepDone("Tutsc_05_06"); },
        "TTEXT_05_07", 0.38f, Button::Next);
    lostCoinText.watched = {kMarket + "LostCoinMarket"};
    // The last step depends on the same page as the one before and is kept apart by StepDone
    // alone. Its reroll button lies under an extra "Main" level that the general page's path does
    // not have, so the two paths cannot be exchanged.
    StepRow lostCoinReroll = Touch(
        "Tutsc_05_08", [window](GuideView& v) { return window(v) && v.PathActive(kMarket + "LostCoinMarket") && v.StepDone("Tutsc_05_07"); },
        "TTEXT_05_08", 0.6f, Button::Finish);
    lostCoinReroll.highlight = At(kMarket + "LostCoinMarket/List/Main/RefreshCoolTime/RerollButton");
    // The steps run in a chain, each after the first asking for the one before: village tab,
    // building before and after it opens, window text, general page, lost coin tab, and then the
    // two lost coin texts. The order in the list has to match those StepDone ids.
    return {.id = "MarketGuide",
            .steps = {{.id = "Tutsc_05_01",
                       .ready = [](GuideView& v) { return !v.VillageShown() && v.NoCoveringWindow(); },
                       .pointer = At("MainBase/SafeAreaPanel2/BottomMenu_02/Village/Btn/TogglePanel/Toggle"),
                       .pointerAngle = kBottomButton,
                       .text = "TTEXT_05_01",
                       .anchorY = 0.5f},
                      {.id = "Tutsc_05_02",
                       .ready = [marketOpen](GuideView& v) { return v.StepDone("Tutsc_05_01") && v.VillageShown() && !marketOpen(v); },
                       .pointer = At(kVillageMarketBuilding),
                       .pointerAngle = kBuildingTurn,
                       .pointerOffset = {0, 80, 0},
                       .text = "TTEXT_05_02",
                       .anchorY = 0.5f},
                      {.id = "Tutsc_05_03",
                       .ready =
                           [marketOpen](GuideView& v) {
                               // Unlike the step before, this one also needs the village scroll
                               // view to be shown, and not only the village tab.
                               return v.StepDone("Tutsc_05_02") && v.VillageScrollShown() && v.VillageShown() && marketOpen(v);
                           },
                       .pointer = At(kVillageMarketBuilding),
                       .pointerAngle = kBuildingTurn,
                       .pointerOffset = {0, 80, 0},
                       .text = "TTEXT_05_03",
                       .anchorY = 0.5f},
                      Touch(
                          "Tutsc_05_04", [window](GuideView& v) { return v.StepDone("Tutsc_05_03") && window(v); }, "TTEXT_05_04", 0.3f,
                          Button::Next),
                      reroll,
                      {.id = "Tutsc_05_06",
                       .ready =
                           [window](GuideView& v) { return window(v) && !v.PathActive(kMarket + "LostCoinMarket") && v.StepDone("Tutsc_05_05"); },
                       .pointer = At(kMarket + "TabMenu/TabBtn/LostCoin"),
                       .pointerAngle = kOnControl,
                       .watched = {kMarket + "LostCoinMarket"}},
                      lostCoinText, lostCoinReroll},
            .ready = [](GuideView& v) { return v.Unlocked("market_open"); }};
}

GuideRow TakeIdleAndLevelUpGuide() {
    // The two counters divide the guide in phases. With no reward taken, only steps one and two
    // can be ready. With one or more taken and no level-up, steps three to five can. After the
    // first level-up no step is ready any more, though the guide itself finishes only when zone
    // 1-3 is cleared.
    auto levelling = [](GuideView& v) { return PlayCount(v, "idlereward#take") >= 1 && PlayCount(v, "unit#levelup") == 0; };
    // This splits the lobby part of the second phase: on another tab the pointer goes to the
    // Manage tab, and on that tab it goes to a card. The steps capture both tests by value, so
    // they outlive this function.
    auto manageTab = [](GuideView& v) { return v.Hub() && v.Hub()->GetMainTabIndexSeleced() == UI::MainTabIndex::MANAGE; };
    return {.id = "TakeIdleAndLevelUpGuide",
            .steps = {PointerOnly(
                          "Step01_OpenIdleDrop", [](GuideView& v) { return v.NoCoveringWindow() && PlayCount(v, "idlereward#take") == 0; },
                          DeepUnder<UI::MainLobby::ProgressMapManager>("ChestBox")),
                      PointerOnly(
                          "Step02_TakeIdleReward",
                          [](GuideView& v) { return PlayCount(v, "idlereward#take") == 0 && Open<UI::UIIdleBattleRewardPopup>(v); },
                          DeepUnder<UI::UIIdleBattleRewardPopup>("Main/DarkableButton")),
                      PointerOnly(
                          "Step03_SelectTab", [=](GuideView& v) { return levelling(v) && v.NoCoveringWindow() && !manageTab(v); },
                          Found([](GuideView& v) -> Engine::SceneObject& {
                              // The hub gives the tab bar as an interface, so the cast reaches the
                              // component behind it and its scene object. It gives null for a bar
                              // that is not a component, which ends in the throw below.
                              auto* bar = v.Hub() ? dynamic_cast<Engine::Component*>(v.Hub()->GetMainTabToggleBar()) : nullptr;
                              // The search starts at the bar and not at the interface root, so
                              // another object called "Manage" on some screen cannot be hit.
                              Engine::SceneObject* tab = bar && bar->gameObject() ? GuideView::FindDeep(*bar->gameObject(), "Manage") : nullptr;
                              if (!tab) throw std::runtime_error("the main tab bar has no Manage tab");
                              return *tab;
                          })),
                      PointerOnly(
                          "Step04_SelectCard", [=](GuideView& v) { return levelling(v) && v.NoCoveringWindow() && manageTab(v); },
                          Found([](GuideView& v) -> Engine::SceneObject& {
                              Engine::SceneObject* root = v.Env().uiRoot;
                              auto* inventory = root ? root->GetComponentInChildren<UI::Boutique::BoutiqueInventory>(false) : nullptr;
                              // Any hero will do for the lesson, so the pointer takes the first
                              // card the search meets below the inventory, without comparing
                              // units.
                              auto* card = inventory && inventory->gameObject()
                                               ? inventory->gameObject()->GetComponentInChildren<UI::UnitCard::UnitCard>(false)
                                               : nullptr;
                              if (!card || !card->gameObject()) throw std::runtime_error("the hero card inventory shows no card");
                              return *card->gameObject();
                          })),
                      PointerOnly(
                          "Step05_PressLevelUpButton", [=](GuideView& v) { return levelling(v) && Open<UI::Unit::UnitDetailInfo>(v); },
                          DeepUnder<UI::Unit::UnitDetailInfo>("LevelUpButton"))},
            .ready = [](GuideView& v) { return InZone(v, 1, 3); },
            .finished = [](GuideView& v) { return Cleared(v, 1, 3); }};
}

GuideRow UserInfoGuide() {
    // Tutsc_03_05 waits for the first change of the nickname field: the mark lives as long as
    // the guide's tables (the step object's), set once by the field's first change.
    auto changed = std::make_shared<bool>(false);
    // Both marks are shared pointers because the step row and its callbacks are copied into the
    // guide's table. Plain captured flags would be copied too, and a change noted by the listener
    // would never reach the ready test. This mark keeps repeated runs of the before callback from
    // adding a second listener.
    auto subscribed = std::make_shared<bool>(false);
    StepRow nickname{
        .id = "Tutsc_03_05",
        .ready = [changed](GuideView& v) { return !*changed && Open<UI::OptionChangeNickname>(v); },
        .before =
            [changed, subscribed](GuideView& v) {
                auto* window = v.OpenWindow<UI::OptionChangeNickname>();
                Engine::SceneObject* o = window && window->gameObject() ? window->NicknameInputField.Resolve(*window->gameObject()) : nullptr;
                auto* field = o ? o->GetComponent<Engine::InputField>() : nullptr;
                // A missing field returns before the mark is set, so a later run can still
                // subscribe.
                if (!field || *subscribed) return;
                *subscribed = true;
                // The listener has to know its own handle to remove itself, but the handle exists
                // only after AddListener returns. The shared number starts at 0, is filled by the
                // assignment, and is read when the first change arrives.
                auto handle = std::make_shared<std::uint64_t>(0);
                *handle = field->onValueChanged.AddListener([changed, field, handle](const std::string&) {
                    *changed = true;
                    // Removing the listener makes this a single notice, and the shared mark then
                    // keeps the step from becoming ready again with the same table. Nothing after
                    // this line uses the captures.
                    field->onValueChanged.RemoveListener(*handle);
                });
            },
        .pointer = WindowPart<UI::OptionChangeNickname>(&UI::OptionChangeNickname::NicknameInputField),
        .pointerAngle = kOnControl,
        .text = "TTEXT_03_05",
        .anchorY = 0.8f};
    // Steps two and four both wait for the option menu, but only the fourth also requires the icon
    // popup step to be done. That is what moves the pointer from the icon to the nickname.
    return {.id = "UserInfoGuide",
            .steps = {PointerOnly(
                          "Tutsc_03_01", [](GuideView& v) { return v.NoCoveringWindow(); }, At("GameObject/ValuBoard/Board/Account/Account/Icon"),
                          kOnControl),
                      PointerOnly(
                          "Tutsc_03_02", [](GuideView& v) { return Open<UI::OptionMenu>(v); },
                          WindowPart<UI::OptionMenu>(&UI::OptionMenu::AccountIconSlot), kOnControl),
                      // No button and no touch wait: it ends when the popup closes.
                      {.id = "Tutsc_03_03",
                       .ready = [](GuideView& v) { return Open<UI::ChangeAccountIconPopup>(v); },
                       .text = "TTEXT_03_03",
                       .anchorY = 0.5f},
                      PointerOnly(
                          "Tutsc_03_04", [](GuideView& v) { return v.StepDone("Tutsc_03_03") && Open<UI::OptionMenu>(v); },
                          WindowPart<UI::OptionMenu>(&UI::OptionMenu::NickNameText), kOnControl),
                      nickname,
                      PointerOnly(
                          "Tutsc_03_06",
                          [](GuideView& v) {
                              auto* window = v.OpenWindow<UI::OptionChangeNickname>();
                              Engine::SceneObject* o = window && window->gameObject() ? window->InputField.Resolve(*window->gameObject()) : nullptr;
                              auto* field = o ? o->GetComponent<Engine::InputField>() : nullptr;
                              if (!window) return false;
                              const std::string typed = field ? field->text() : std::string();
                              // The submit step is ready for an empty field or for a name that
                              // differs from the current one. With "Fox" as the current name,
                              // "Fox" gives false while "Fox1" and "" give true. A field that
                              // cannot be resolved counts as empty, and typed text without an
                              // account gives false.
                              return typed.empty() || (v.Account() && typed != v.Account()->GetUserSelfNickname());
                          },
                          WindowPart<UI::OptionChangeNickname>(&UI::OptionChangeNickname::SubmitButton), kOnControl)},
            .ready = [](GuideView& v) { return v.Unlocked("userinfo_nickname_edit") && v.Unlocked("userinfo_usericon_edit"); }};
}

// The table holds functions, not finished rows, so each call builds a guide with its own marks.
// Both functions below walk it in this order, and a new guide has to be entered here to appear in
// either.
constexpr GuideRow (*kUnlisted[])() = {ChattingGuide, FieldBattleGuide, FieldPartyGuide, InventoryGuide,
                                       MarketGuide,   TakeIdleAndLevelUpGuide, UserInfoGuide};

}  // namespace unlistedguides

// The rows are built on each call and returned by value, so a caller may change its copy without
// touching another's.
std::vector<GuideRow> UnlistedGuideRows() {
    std::vector<GuideRow> out;
    for (auto* row : unlistedguides::kUnlisted) out.push_back(row());
    return out;
}

// Each guide from fresh tables: a step's own marks start cleared.
std::vector<GuideHost::Factory> UnlistedGuideFactories() {
    std::vector<GuideHost::Factory> out;
    // The closure keeps only the function pointer, and the row is built when the factory is
    // called. Building it out here instead would make all guides from one factory share the
    // nickname marks of UserInfoGuide, and a second run would find that step already spent.
    for (auto* row : unlistedguides::kUnlisted) out.push_back([row] { return std::make_unique<PatternGuide>(row()); });
    return out;
}

}  // namespace ZR::Guide
