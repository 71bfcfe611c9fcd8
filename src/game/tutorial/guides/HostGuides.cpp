// The twelve guides of the host's list, each as its table: the world map, the dungeon guides
// (assault, abyss, next abyss, incident refill, clash, nightmare) and the unit, hall and village
// market guides (hashtags, upper passive skill, soul extraction, expedition and region market).

#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "contexts/StartMatcher.h"
#include "contexts/WorldEntity.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/root/Contexts.h"
#include "game/tutorial/guides/GuidePattern.h"
#include "game/tutorial/guides/Guides.h"
#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/dungeon/AssaultClashScreens.h"
#include "game/ui/dungeon/IncidentScreens.h"
#include "game/ui/dungeon/NightmareScreens.h"
#include "game/ui/hall/Hall.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/ui/unit/UnitUpperPassive.h"
#include "game/ui/village/buildings/VillageMarket.h"
#include "game/ui/worldmap/WorldMap.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldProgress.h"

namespace ZR::Guide {

// Named apart from the other guide tables' helpers, which may share a translation unit.
namespace hostguides {

using Button = StepRow::Button;
using UI::EExpectaionType;
using ZR::GameOpera::JsonObject::ContOpen;
using ZR::GameOpera::JsonObject::ContOpenFeat;

// Values for StepRow::pointerAngle, in degrees. kOnMap and kInWindow are equal but separate names,
// so one can change without turning the pointers of the other.
constexpr float kBottomMenu = 135, kOnMap = 45, kInWindow = 45, kBuilding = -45, kHallTab = -135, kUpperRow = -55;

// All of these start below the interface root. The ones that end in a slash are prefixes and take
// a child name directly, as in kMarket + "GeneralMarket"; kUnitDetail has no slash because it is
// also looked up by itself, so its users add one.
const std::string kExpeditionButton = "MainBase/SafeAreaPanel2/BottomMenu_02/Expedition/Btn/TogglePanel/Toggle";
const std::string kMapDungeons = "MainBase/SafeAreaPanel1/Contents/Tabs/NewWorldMap/Scroll View/Viewport/Content/Map/Dungeons/";
const std::string kVillageContent = "MainBase/SafeAreaPanel1/Contents/Tabs/VillageTab/VillageScrollVertical/Village/Viewport/Content/";
const std::string kUnitDetail = "MenuWinBase/UnitDetailInfo";
const std::string kMarket = "MenuWinBase/VillageMarket/";

// ---- tests the tables share ----

// The first dungeon button of the map's assault (or clash) container that is active itself;
// the first button when none is.
StepRow::Target FirstActiveDungeon(bool clash) {
    // The search runs when the step shows, not when the table is built, so it sees the buttons as
    // they are after the step's `before` has switched the map section. `clash` is captured by
    // value because the closure outlives this call.
    return Found([clash](GuideView& v) -> Engine::SceneObject& {
        Engine::SceneObject& mapObject = v.Require(GuideView::kWorldMapPath);
        auto* map = mapObject.GetComponent<UI::WorldMap::NewWorldMap>();
        if (!map) throw std::runtime_error("the world map tab carries no world map");
        Engine::SceneObject* box = (clash ? map->ClashDungeons : map->AssaultDungeons).Resolve(mapObject);
        if (!box || box->children().empty()) throw std::runtime_error("the world map has no dungeon buttons to point at");
        // With buttons that are hidden, active, active, the second one is returned. Only the
        // button's own flag counts; a hidden parent does not rule it out.
        for (const auto& c : box->children())
            if (c->activeSelf()) return *c;
        // The check for an empty container above makes front() valid here.
        return *box->children().front();
    });
}

// A clash opening runs and the player has cleared its assault in the current occurrence.
bool ClashOpeningCleared(GuideView& v) {
    ::Contexts* contexts = v.Env().contexts;
    World::WorldFacade* world = v.Account();
    // Without contexts or an account the answer is a plain false, so the clash step just stays not
    // ready.
    if (!contexts || !world) return false;
    for (StartEntity* e : contexts->start().GetGroup(StartMatcher::StartContOpenFeatInstKey()).GetEntities()) {
        if (!e->hasStartContOpenHashObj() || !e->startContOpenHashObj().Obj) continue;
        const ContOpen& opening = *e->startContOpenHashObj().Obj;
        // Other features share this group of openings; only a timed dungeon opening of the assault
        // clash type goes on.
        if (opening.Feature() != ContOpenFeat::GDTimedDgn || opening.tdType != "ASSAULTCLASH") continue;
        if (!e->hasStartContOpenTimeState() || e->startContOpenTimeState().TimeState != Start::ContOpen::TimeState::Active) continue;
        // The ID takes in the current loop index, so the question below is about this occurrence
        // of the opening and not an earlier one with the same instance ID.
        const std::string openID = ContOpen::OpenIDFor(ContOpenFeat::GDTimedDgn, opening.instID, e->startContOpenTimeState().LoopIdx);
        WorldEntity* room = World::GetRoomAssaultClashEntity(*world, opening.cmTypeID);
        // The room can be null, in which case the loop goes on to the next opening. One cleared
        // opening is enough.
        if (room && World::IsRacAssaultCleared(*room, openID)) return true;
    }
    return false;
}

// The grade of the unit the open unit detail window shows; 0 without one.
int ShownUnitGrade(GuideView& v) {
    // Each link may be missing: the window, its unit, the unit's record component or the record
    // itself. Every such case ends in 0, which is below both grade limits, so no guide starts on
    // it.
    auto* detail = v.OpenWindow<UI::Unit::UnitDetailInfo>();
    WorldEntity* unit = detail ? detail->UnitEntity() : nullptr;
    const GameData::JsonObject::Unit* record = unit && unit->hasWorldGDUnit() ? unit->worldGDUnit().GDUnit : nullptr;
    return record ? static_cast<int>(record->GradeName()) : 0;
}
// Grade 80 passes and 79 does not. There is no upper limit, so a unit of grade 100 counts as
// legendary and as mythic.
bool LegendaryShown(GuideView& v) { return ShownUnitGrade(v) > 79; }
bool MythicShown(GuideView& v) { return ShownUnitGrade(v) > 99; }

// Asks by window type instead of by path, so the tables need no window path for it. It is false
// when there is no hub.
template <class T>
bool Open(GuideView& v) {
    return v.WindowOpen<T>();
}

// Builds a test for a table, unlike the view's method of the same name, which answers at once. The
// closure owns its key, so it stays valid after the table function returns; without an account the
// test is false.
std::function<bool(GuideView&)> Unlocked(std::string key) {
    return [key = std::move(key)](GuideView& v) { return v.Unlocked(key); };
}

// The opening of the long map guides: the bottom menu's expedition button while the map is not shown.
StepRow ExpeditionButtonStep(std::string id, std::string text, float anchorY) {
    // The map must be found and switched off: while its tab is missing, both map tests are false
    // and the step waits. The steps that follow ask for this one to be done, so a player who is
    // already on the map sees nothing of the guide until the map is left.
    return {.id = std::move(id),
            .ready = [](GuideView& v) { return v.NoCoveringWindow() && v.WorldMapNotShown(); },
            .pointer = At(kExpeditionButton),
            .pointerAngle = kBottomMenu,
            .text = std::move(text),
            .anchorY = anchorY};
}

// A touch step over a window (the Next or the Finish button).
StepRow TouchStep(std::string id, std::function<bool(GuideView&)> ready, std::string text, float anchorY, Button button) {
    // It sets no pointer and no highlight; a caller that wants a frame adds it to the returned
    // row, as the lobby steps of the assault and clash guides do.
    return {.id = std::move(id), .ready = std::move(ready), .text = std::move(text), .anchorY = anchorY, .button = button, .waitTouch = true};
}

// The returned action fits both `before` and `after`. As `before` it moves the map ahead of the
// target lookup; as `after` it moves the map once the pointer and the text are up. It throws if
// the map or its menu bar is missing.
std::function<void(GuideView&)> SwitchTo(EExpectaionType type) {
    return [type](GuideView& v) { v.SwitchMapSection(type); };
}

// ---- the guides ----

GuideRow WorldMapGuide() {
    // Each step after the first tests that the one before it is done, and then that the right
    // screen is open: the map, the incident menu, the incident lobby. The third step moves the map
    // with `after`, where the other map guides use `before`.
    return {.id = "WorldMapGuide",
            .steps = {ExpeditionButtonStep("Tutsc_09_01", "TTEXT_09_01", 0.38f),
                      TouchStep(
                          "Tutsc_09_02",
                          [](GuideView& v) { return v.StepDone("Tutsc_09_01") && v.NoCoveringWindow() && v.WorldMapShown(); },
                          "TTEXT_09_02", 0.3f, Button::Next),
                      {.id = "Tutsc_09_03",
                       .ready = [](GuideView& v) { return v.StepDone("Tutsc_09_02") && v.NoCoveringWindow() && v.WorldMapShown(); },
                       .pointer = At(kMapDungeons + "BaseButton_Dungeon_Incedent"),
                       .pointerAngle = kOnMap,
                       .text = "TTEXT_09_03",
                       .anchorY = 0.8f,
                       .after = SwitchTo(EExpectaionType::DUNGEON)},
                      TouchStep(
                          "Tutsc_09_04",
                          [](GuideView& v) { return v.StepDone("Tutsc_09_03") && Open<UI::Incident::IncidentDungeonMenu>(v); },
                          "TTEXT_09_04", 0.38f, Button::Next),
                      {.id = "Tutsc_09_05",
                       .ready =
                           [](GuideView& v) {
                               // The menu alone is not enough, as it may still count as open under
                               // the lobby. Once the lobby is open this step is no longer ready,
                               // and the last one, which needs the lobby, can take over.
                               return v.StepDone("Tutsc_09_04") && Open<UI::Incident::IncidentDungeonMenu>(v) &&
                                      !Open<UI::Incident::IncidentDungeonLobby>(v);
                           },
                       .pointer = At("MenuWinBase/Dungeon/Main/List/DarkableButton"),
                       .pointerAngle = kInWindow,
                       .text = "TTEXT_09_05",
                       .anchorY = 0.3f},
                      TouchStep(
                          "Tutsc_09_06",
                          [](GuideView& v) { return v.StepDone("Tutsc_09_05") && Open<UI::Incident::IncidentDungeonLobby>(v); },
                          "TTEXT_09_06", 0.3f, Button::Finish)},
            .ready = Unlocked("bottom_dungeon")};
}

// The start condition alone ties this guide to the unit window: the steps test only their order.
// It is met by a shown unit of grade 80 or more, which includes the mythic ones.
GuideRow HashtagGuide() {
    const std::string top = kUnitDetail + "/Top/";
    // An empty `previous` marks the first step and makes it ready without a condition. The string
    // is captured by copy, since the row is used long after this function has returned.
    auto frame = [](std::string id, std::string path, std::string text, float anchorY, Button button, std::string previous) {
        return StepRow{.id = std::move(id),
                       .ready = [previous](GuideView& v) { return previous.empty() || v.StepDone(previous); },
                       .highlight = At(std::move(path)),
                       .text = std::move(text),
                       .anchorY = anchorY,
                       .button = button,
                       .waitTouch = true};
    };
    StepRow first = frame("Tutsc_41_01", top + "NameFieldZ/FactionIcon", "TTEXT_41_01", 0.75f, Button::Next, "");
    // The step's own test reads no path; this is the window that `before` looks up.
    first.watched = {kUnitDetail};
    // The faction and the sub-specialty sit on the hero tab: switch to it first.
    first.before = [](GuideView& v) {
        // Since `before` runs ahead of everything else, a missing window or component throws here
        // with no part of the step shown yet.
        auto* detail = v.Require(kUnitDetail).GetComponent<UI::Unit::UnitDetailInfo>();
        if (!detail) throw std::runtime_error("no unit detail at " + kUnitDetail);
        using Tab = UI::Unit::UnitDetailInfo::TabType;
        detail->ActiveTabType = Tab::Hero;
        detail->SetActiveTab(Tab::Hero);
        detail->SetSelectedTabButton(Tab::Hero);
    };
    // The last two steps frame the same object and differ only in text and button, so the frame
    // stays in place while the text changes.
    return {.id = "HashtagGuide",
            .steps = {first,
                      frame("Tutsc_41_02",
                            kUnitDetail + "/Bottom/Hero/Basic/Skill/SkillFrame/BaseButton/Content/Specialty/SubspecialtyIconPanel/SubspecialtyIconSlot",
                            "TTEXT_41_02", 0.15f, Button::Next, "Tutsc_41_01"),
                      frame("Tutsc_41_03", top + "HashTagViewPort/HashTag/HorizontalGroup", "TTEXT_41_03", 0.7f, Button::Next, "Tutsc_41_02"),
                      frame("Tutsc_41_04", top + "HashTagViewPort/HashTag/HorizontalGroup", "TTEXT_41_04", 0.7f, Button::Finish, "Tutsc_41_03")},
            .ready = [](GuideView& v) { return LegendaryShown(v); }};
}

// The village tab and its vertical scroll must both be on, because the building pointed at lies
// inside that scroll's content. The guide then leads from the building to a tab in the hall.
GuideRow SoulExtractionGuide() {
    return {.id = "SoulExtractionGuide",
            .steps = {{.id = "Tutsc_25_01",
                       .ready = [](GuideView& v) { return v.VillageShown() && v.VillageScrollShown() && v.NoCoveringWindow(); },
                       .pointer = At(kVillageContent + "Temple/Building"),
                       .pointerAngle = kBuilding,
                       .text = "TTEXT_25_01",
                       .anchorY = 0.5f},
                      {.id = "Tutsc_25_02",
                       .ready =
                           [](GuideView& v) {
                               // The step is wanted only while that tab's panel is off. PathActive
                               // is also false for a path that does not exist, so a renamed panel
                               // would leave this test true for good; that is why the path is
                               // listed in `watched`.
                               return v.StepDone("Tutsc_25_01") && Open<UI::Hall::Hall>(v) && !v.PathActive("MenuWinBase/Hall/MainPanel/TabList/Necromantic");
                           },
                       .pointer = At("MenuWinBase/Hall/MainPanel/TabMenu/TabBtn/Necromantic"),
                       .pointerAngle = kHallTab,
                       .watched = {"MenuWinBase/Hall/MainPanel/TabList/Necromantic"}},
                      // These two test no window: they show wherever the player is.
                      TouchStep("Tutsc_25_03", [](GuideView& v) { return v.StepDone("Tutsc_25_02"); }, "TTEXT_25_03", 0.2f, Button::Next),
                      TouchStep("Tutsc_25_04", [](GuideView& v) { return v.StepDone("Tutsc_25_03"); }, "TTEXT_25_04", 0.2f, Button::Finish)},
            .ready = Unlocked("hall_legend_unit_disassem")};
}

// Starts only after the last hashtag step is done. A unit of grade 100 meets the grade tests of
// both guides, and this condition keeps the two apart. The step ID is written out in the start
// condition, so a change to the end of the hashtag guide must be made here too.
GuideRow UpperPassiveSkillGuide() {
    return {.id = "UpperPassiveSkillGuide",
            .steps = {{.id = "Tutsc_42_01",
                       .ready =
                           [](GuideView& v) {
                               // This is stricter than asking for no open modal: any child under
                               // the modal root blocks the step, even a hidden one. A missing root
                               // blocks it as well.
                               Engine::SceneObject* modals = v.Find("ModalWinBase");
                               return modals && modals->children().empty() && MythicShown(v);
                           },
                       .pointer = At(kUnitDetail + "/Top/AdditionalAbilityPanel/AdditionalAbilityPanelRight/PassiveSkillRow_03"),
                       .pointerAngle = kUpperRow,
                       .text = "TTEXT_42_01",
                       .anchorY = 0.45f,
                       .watched = {"ModalWinBase"}},
                      {.id = "Tutsc_42_02",
                       .ready =
                           [](GuideView& v) {
                               // The popup is needed for its skill level as well as for being
                               // open, so the pointer is kept and tested for null before use. At
                               // level 0 the unlock button is pointed at; from level 1 on the step
                               // is not ready.
                               auto* popup = v.OpenWindow<UI::Unit::UnitUpperPassiveSkillInfo>();
                               return v.StepDone("Tutsc_42_01") && popup && popup->GetSkillLevel() < 1;
                           },
                       .pointer = At("ModalWinBase/UnitDetailinfoHighSkillPopup/Main/Btn_Unlock"),
                       .pointerAngle = kInWindow,
                       .text = "TTEXT_42_02",
                       .anchorY = 0.15f},
                      TouchStep("Tutsc_42_03", [](GuideView& v) { return v.StepDone("Tutsc_42_02"); }, "TTEXT_42_03", 0.15f, Button::Finish)},
            .ready = [](GuideView& v) { return v.StepDone("HashtagGuide", "Tutsc_41_04") && MythicShown(v); }};
}

// Leads from the bottom menu to the map, the assault popup and its lobby. The second step must
// switch the section in `before`, because its pointer looks for an active dungeon button at that
// moment. The third step has no text, so it shows a pointer and no text box.
GuideRow AssaultGuide() {
    return {.id = "AssaultGuide",
            .steps = {ExpeditionButtonStep("Tutsc_17_01", "TTEXT_17_01", 0.35f),
                      {.id = "Tutsc_17_02",
                       .ready = [](GuideView& v) { return v.StepDone("Tutsc_17_01") && v.NoCoveringWindow() && v.WorldMapShown(); },
                       .before = SwitchTo(EExpectaionType::ASSAULT),
                       .pointer = FirstActiveDungeon(false),
                       .pointerAngle = kOnMap,
                       .text = "TTEXT_17_02",
                       .anchorY = 0.35f},
                      {.id = "Tutsc_17_03",
                       .ready = [](GuideView& v) { return v.StepDone("Tutsc_17_02") && Open<UI::AssaultClash::AssaultDungeonPopup>(v); },
                       .pointer = At("MenuWinBase/AssaultDungeonPopup/Main/Btn_Combination"),
                       .pointerAngle = kInWindow},
                      [] {
                          // TouchStep takes no highlight, so the row is built in a lambda called
                          // on the spot, which lets it stay in its place in the step list.
                          StepRow row = TouchStep(
                              "Tutsc_17_04",
                              [](GuideView& v) { return v.StepDone("Tutsc_17_03") && Open<UI::AssaultClash::AssaultDungeonLobby>(v); },
                              "TTEXT_17_04", 0.6f, Button::Next);
                          // Only this step has the frame. Hiding a step removes its highlight, so
                          // the next one, over the same lobby, shows text alone.
                          row.highlight = At("MenuWinBase/AssaultDungeonLobby/Main/StageInfo/Crew/BuffNuff");
                          return row;
                      }(),
                      TouchStep(
                          "Tutsc_17_05",
                          [](GuideView& v) { return v.StepDone("Tutsc_17_04") && Open<UI::AssaultClash::AssaultDungeonLobby>(v); },
                          "TTEXT_17_05", 0.6f, Button::Finish)},
            .ready = Unlocked("dungeon_assault")};
}

// The last two steps are both over the abyss menu and are told apart only by which step is done.
// NextAbyssGuide asks for the last step by its ID, so a step added after it, or a new ID, must be
// carried over there.
GuideRow AbyssGuide() {
    return {.id = "AbyssGuide",
            .steps = {ExpeditionButtonStep("Tutsc_34_01", "TTEXT_34_01", 0.38f),
                      {.id = "Tutsc_34_02",
                       .ready = [](GuideView& v) { return v.StepDone("Tutsc_34_01") && v.NoCoveringWindow() && v.WorldMapShown(); },
                       .before = SwitchTo(EExpectaionType::ABYSS),
                       .pointer = At(kMapDungeons + "BaseButton_Dungeon_Abyss"),
                       .pointerAngle = kOnMap,
                       .text = "TTEXT_34_02",
                       .anchorY = 0.8f},
                      TouchStep(
                          "Tutsc_34_03", [](GuideView& v) { return v.StepDone("Tutsc_34_02") && Open<UI::Abyss::AbyssMenu>(v); },
                          "TTEXT_34_03", 0.5f, Button::Next),
                      TouchStep(
                          "Tutsc_34_04", [](GuideView& v) { return v.StepDone("Tutsc_34_03") && Open<UI::Abyss::AbyssMenu>(v); },
                          "TTEXT_34_04", 0.5f, Button::Finish)},
            .ready = Unlocked("dungeon_abyss")};
}

// A single step over the abyss menu, held back while any modal is open. Its start depends on
// progress in the abyss and on another guide, not on an unlock key.
GuideRow NextAbyssGuide() {
    return {.id = "NextAbyssGuide",
            .steps = {TouchStep(
                "Tutsc_35_01", [](GuideView& v) { return Open<UI::Abyss::AbyssMenu>(v) && v.NoModal(); }, "TTEXT_35_01", 0.5f,
                Button::Finish)},
            // The player stands at the start of the second abyss; asked every frame, so the step
            // ends as soon as the level or the number moves on.
            .ready =
                [](GuideView& v) {
                    // The account is tested for null before the two calls that dereference it. In
                    // abyss 2 at level 0 the guide can start; at level 1, or in abyss 3, it
                    // cannot.
                    World::WorldFacade* world = v.Account();
                    return v.StepDone("AbyssGuide", "Tutsc_34_04") && world && World::IsInAbyssNo(*world, 2) && World::GetAbyssLevel(*world) == 0;
                }};
}

// The incident lobby that is open and active below the interface root, and its refill button.
Engine::SceneObject* RefillButtonOfOpenLobby(GuideView& v) {
    // Null comes back for a missing root, lobby, lobby object or button alike. The readiness test
    // can therefore ask at any time without throwing, and the caller decides whether null is a
    // failure.
    Engine::SceneObject* root = v.Env().uiRoot;
    auto* lobby = root ? root->GetComponentInChildren<UI::Incident::IncidentDungeonLobby>(false) : nullptr;
    return lobby && lobby->gameObject() ? lobby->RefillButton.Resolve(*lobby->gameObject()) : nullptr;
}

GuideRow ResetIncidentGuide() {
    StepRow step = TouchStep(
        "Tutsc_48_01",
        [](GuideView& v) {
            // Only the button's own flag is tested here; the lobby search has already left out
            // lobbies that are not active.
            Engine::SceneObject* refill = RefillButtonOfOpenLobby(v);
            return refill && refill->activeSelf();
        },
        "TTEXT_48_01", 0.5f, Button::Finish);
    step.highlight = Found([](GuideView& v) -> Engine::SceneObject& {
        // The button is looked up again when the step shows, since no pointer is kept from the
        // readiness test. A highlight target is returned as a reference, so a missing button has
        // to throw here instead of giving null.
        Engine::SceneObject* refill = RefillButtonOfOpenLobby(v);
        if (!refill) throw std::runtime_error("no open incident lobby with a refill button");
        return *refill;
    });
    return {.id = "ResetIncidentGuide", .steps = {step}, .ready = Unlocked("incident_reset")};
}

// The running opening is tested by the first step only. After that the steps depend on their order
// and on the popup or lobby being open, so an opening that ends midway does not by itself make
// them unready.
GuideRow ClashGuide() {
    StepRow lobbyFrame = TouchStep(
        "Tutsc_19_03", [](GuideView& v) { return v.StepDone("Tutsc_19_02") && Open<UI::AssaultClash::ClashDungeonLobby>(v); },
        "TTEXT_19_03", 0.6f, Button::Next);
    // Set on a named row because TouchStep has no parameter for it; the row is copied into the
    // list below, so changes must come before that.
    lobbyFrame.highlight = At("MenuWinBase/ClashDungeonLobby/Main/StageInfo/Crew/BuffNuff");
    // Unlike the other map guides it starts only while the world map is already shown.
    return {.id = "ClashGuide",
            .steps = {{.id = "Tutsc_19_01",
                       .ready = [](GuideView& v) { return v.NoCoveringWindow() && v.WorldMapShown() && ClashOpeningCleared(v); },
                       .before = SwitchTo(EExpectaionType::CLASH),
                       .pointer = FirstActiveDungeon(true),
                       .pointerAngle = kOnMap,
                       .text = "TTEXT_19_01",
                       .anchorY = 0.35f},
                      {.id = "Tutsc_19_02",
                       .ready = [](GuideView& v) { return v.StepDone("Tutsc_19_01") && Open<UI::AssaultClash::ClashDungeonPopup>(v); },
                       .pointer = At("MenuWinBase/ClashDungeonPopup/Main/Btn_Combination"),
                       .pointerAngle = kInWindow},
                      lobbyFrame,
                      TouchStep(
                          "Tutsc_19_04", [](GuideView& v) { return v.StepDone("Tutsc_19_03") && Open<UI::AssaultClash::ClashDungeonLobby>(v); },
                          "TTEXT_19_04", 0.6f, Button::Finish)},
            .ready = Unlocked("dungeon_clash")};
}

GuideRow DungeonMarketGuide() {
    // The market window being open is not enough, as it holds several markets: the expedition
    // panel must be active together with its parents. Both steps use this test, and each keeps its
    // own copy of the lambda.
    auto expedition = [](GuideView& v) {
        return Open<UI::Village::Market::VillageMarket>(v) && v.PathActiveInHierarchy(kMarket + "ExpeditionMarket");
    };
    // Built first but shown second: the order comes from the step list at the end, and from this
    // step's test that the intro is done.
    StepRow reset = TouchStep(
        "Tutsc_18_02", [expedition](GuideView& v) { return v.StepDone("Tutsc_18_01") && expedition(v); }, "TTEXT_18_02", 0.7f,
        Button::Finish);
    reset.highlight = At(kMarket + "ExpeditionMarket/List/Main/RefreshCoolTime/ResetBtn");
    reset.watched = {kMarket + "ExpeditionMarket"};
    StepRow intro = TouchStep("Tutsc_18_01", expedition, "TTEXT_18_01", 0.3f, Button::Next);
    // Both steps read the same panel path, so they watch the same one.
    intro.watched = reset.watched;
    // No finish test is given, so the guide counts as finished once `reset`, the last in this
    // list, is done. Swapping the two would change that as well as the order.
    return {.id = "DungeonMarketGuide",
            .steps = {intro, reset},
            .ready = Unlocked("market_dungeon")};
}

GuideRow RegionMarketGuide() {
    // It ends on the Next button, not on the Finish button.
    GuideRow row{.id = "RegionMarketGuide",
            .steps = {{.id = "Tutsc_16_01",
                       .ready = [](GuideView& v) { return v.VillageShown() && v.VillageScrollShown(); },
                       .pointer = At(kVillageContent + "Market/Building"),
                       .pointerAngle = kBuilding,
                       .text = "TTEXT_16_01",
                       .anchorY = 0.6f},
                      TouchStep(
                          "Tutsc_16_02",
                          [](GuideView& v) {
                              // PathActive reads only the panel's own flag, where the expedition
                              // market guide also asks for active parents. The window test beside
                              // it covers whether the market is open at all.
                              return v.StepDone("Tutsc_16_01") && Open<UI::Village::Market::VillageMarket>(v) && v.PathActive(kMarket + "GeneralMarket");
                          },
                          "TTEXT_16_02", 0.45f, Button::Next)},
            .ready = Unlocked("market_region")};
    // This means the market step, which is last in the list. A step added after it would receive
    // the watched path instead, so set the path on the right row if the list grows.
    row.steps.back().watched = {kMarket + "GeneralMarket"};
    return row;
}

GuideRow NightmareGuide() {
    using UI::NightmareDungeonLobby;
    using UI::NightmareDungeonPopup;
    // Goes from the bottom menu to the map, the popup and the lobby. The map is moved to the
    // nightmare section in `before`, ahead of the pointer lookup.
    return {.id = "NightmareGuide",
            .steps = {ExpeditionButtonStep("Tutsc_23_01", "TTEXT_23_01", 0.35f),
                      {.id = "Tutsc_23_02",
                       .ready = [](GuideView& v) { return v.StepDone("Tutsc_23_01") && v.NoCoveringWindow() && v.WorldMapShown(); },
                       .before = SwitchTo(EExpectaionType::NIGHTMARE),
                       .pointer = At(kMapDungeons + "BaseButton_Dungeon_Nightmare"),
                       .pointerAngle = kOnMap,
                       .text = "TTEXT_23_02",
                       .anchorY = 0.8f},
                      TouchStep(
                          "Tutsc_23_03", [](GuideView& v) { return v.StepDone("Tutsc_23_02") && Open<NightmareDungeonPopup>(v); },
                          "TTEXT_23_03", 0.5f, Button::Next),
                      {.id = "Tutsc_23_04",
                       .ready =
                           [](GuideView& v) {
                               // The popup must be open without the lobby, so the pointer to its
                               // button is not offered again once the player has gone through. The
                               // last step then asks for the lobby alone.
                               return v.StepDone("Tutsc_23_03") && Open<NightmareDungeonPopup>(v) && !Open<NightmareDungeonLobby>(v);
                           },
                       .pointer = At("MenuWinBase/DungeonNightmareMain/Main/TabList/Middle/Btn_Combination"),
                       .pointerAngle = kInWindow,
                       .text = "TTEXT_23_04",
                       .anchorY = 0.8f},
                      TouchStep(
                          "Tutsc_23_05", [](GuideView& v) { return v.StepDone("Tutsc_23_04") && Open<NightmareDungeonLobby>(v); },
                          "TTEXT_23_05", 0.25f, Button::Finish)},
            .ready = Unlocked("dungeon_nightmare")};
}

// The array holds functions, not finished rows. The rows read the path strings above, which are
// set up at run time, so building them on call avoids reading those strings too early. A new guide
// needs an entry here to reach both the row list and the factories.
constexpr GuideRow (*kHostGuides[])() = {WorldMapGuide, HashtagGuide,       SoulExtractionGuide, UpperPassiveSkillGuide,
                                         AssaultGuide,  AbyssGuide,         NextAbyssGuide,      ResetIncidentGuide,
                                         ClashGuide,    DungeonMarketGuide, RegionMarketGuide,   NightmareGuide};

}  // namespace hostguides

// Every call builds the tables anew, so the caller owns the result and can change it without
// touching the running guides.
std::vector<GuideRow> HostGuideRows() {
    std::vector<GuideRow> out;
    for (auto* row : hostguides::kHostGuides) out.push_back(row());
    return out;
}

std::vector<GuideHost::Factory> HostGuideFactories() {
    std::vector<GuideHost::Factory> out;
    // The factory keeps only the function pointer, by value, so it stays valid after the loop.
    // Each guide it makes gets a freshly built row and its own view, and shares no cached objects
    // with an earlier one.
    for (auto* row : hostguides::kHostGuides) out.push_back([row] { return std::make_unique<PatternGuide>(row()); });
    return out;
}

void RegisterHostGuides() {
    // First in the list, once; guides put in the list by others stay after them.
    static bool registered = false;
    // Without this guard a second call would insert the whole set again, and the list would hold
    // every guide twice.
    if (registered) return;
    registered = true;
    // The reference matters: the insertion below has to change the host's own list, not a copy.
    std::vector<GuideHost::Factory>& players = GuideHost::Players();
    std::vector<GuideHost::Factory> host = HostGuideFactories();
    // Inserting the range in one go at the front keeps its order. A list that already held X
    // becomes the twelve guides followed by X; inserting them one by one at the front would
    // reverse them.
    players.insert(players.begin(), host.begin(), host.end());
}

}  // namespace ZR::Guide
