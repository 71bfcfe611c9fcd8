// The tour's stops of the test tools: the battle log popup, the test battle screen with its
// pickers, and the debug console.
#include "TourKit.h"

#if ZR_TEST_TOOLS
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/base/GameConsts.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/debug/TestTools.h"
#include "game/debug/battle/FieldTools.h"
#include "game/debug/battlelog/TestBattleLogPopup.h"
#include "game/debug/testbattle/TestBattlePickerUI.h"
#include "game/debug/testbattle/TestBattleUI.h"
#include "game/debug/console/ConsoleWindow.h"
#include "game/debug/console/LogConsoleView.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/views/EntityLinkerComp.h"
#include "game/views/battle/units/ChainGaitSpeakerUnitViews.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/SceneObject.h"

#include <memory>

namespace App::Tour {

namespace {

// The fixture account's heroes that the field places of the Default party, which the idle and
// main battles field, leave out (the incident rooms' parties have nine of them on their field
// places, and the benches wait off the field): five the pickers' way, the rest the presets' way.
constexpr const char* kUnfieldedHeroes[] = {"DADIDUZA_CLASSIC", "D9_CLASSIC", "ZIZUVADAZ_CLASSIC", "HEIDI_CLASSIC",
                                            "NKAHO_CLASSIC"};
constexpr const char* kSpawnedHeroes[] = {"ROZUV_CLASSIC",     "ORGEL_CLASSIC",   "SALVADOR_CLASSIC", "CARTER_CLASSIC",
                                          "KING_LANG_CLASSIC", "VUZUVOZ_CLASSIC", "RIR_UDE_CLASSIC",  "OJ_CLASSIC",
                                          "INGELS_CLASSIC",    "DOVI_CLASSIC",    "YUSNA_CLASSIC",    "KATE_CLASSIC",
                                          "ZIRAZ_CLASSIC",     "CLING_CLASSIC",   "LEONIDAS_CLASSIC", "SMIRE_CLASSIC"};

// Some DADIDUZA view on the field shows her chain running out to her anchor.
bool ChainStretched(BattleContext& battle) {
    if (!battle.hasBattleObjectLookupService()) return false;
    for (BattleEntity* e : battle.GetGroup(BattleMatcher::BattleUnit()).GetEntities()) {
        Engine::SceneObject* view = e->hasId() ? battle.ObjLookup()->GetGameObject(e->id().Value) : nullptr;
        auto* dadiduza = view != nullptr ? view->GetComponent<Views::Battle::Units::BattleUnitViewDADIDUZA>() : nullptr;
        Engine::SceneObject* chain = dadiduza != nullptr ? dadiduza->chainViewObj() : nullptr;
        const Engine::LineRenderer* line = chain != nullptr ? chain->GetComponent<Engine::LineRenderer>() : nullptr;
        if (line == nullptr || !chain->activeInHierarchy() || line->positions.size() < 2) continue;
        if (line->positions[1].x != 0 || line->positions[1].y != 0) return true;
    }
    return false;
}

// The test battle screen's stops. No tester reaches the screen yet (the content-test console
// that opens it is not built), so the tour starts the test battle as that console does, sets up
// the first preset's fight and starts it; then it opens the pickers by their buttons and leaves
// by the give-up button.
void TestBattleStops(TourTable& stops, const TourHost& h, const std::function<bool()>& lobbyShown) {
    using Debug::TestBattle::TestBattleUI;
    struct Setup {
        bool started = false;
        bool fought = false;
        double since = 0;
    };
    auto setup = std::make_shared<Setup>();
    auto screen = [h]() { return TopMenuOf<TestBattleUI>(h); };
    auto control = [screen](const char* name) -> Engine::SceneObject* {
        TestBattleUI* s = screen();
        return s != nullptr ? s->gameObject()->Find(std::string("Controls/") + name) : nullptr;
    };
    auto screenAlone = [h, screen] {
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        return hub != nullptr && screen() != nullptr && hub->TopModal() == nullptr;
    };
    stops.push_back(
        {.templatePath = Debug::TestBattle::kScreenTemplate, .shown = [h, setup, screen, lobbyShown] {
             if (!setup->started) {
                 if (!lobbyShown()) return false;
                 setup->started = Debug::TestBattle::BeginTestBattle(HubServicesOf(h));
                 return false;
             }
             TestBattleUI* s = screen();
             if (s == nullptr || !Settled(h)) return false;
             Contexts* contexts = Debug::Tools().contexts;
             BattleContext* battle = contexts != nullptr ? contexts->battle(Debug::TestBattle::kBattleName) : nullptr;
             if (battle == nullptr) return false;
             if (!setup->fought) {
                 // The test battle is ready for units once its spawners stand.
                 if (battle->GetGroup(BattleMatcher::BattleUnitSpawner()).count() < 2) return false;
                 // The first preset's teams, and the fight started.
                 Engine::SceneObject* preset = s->gameObject()->Find("Presets/Preset0");
                 if (auto* c = preset != nullptr ? preset->GetComponent<Debug::TestBattle::TestBattleController>()
                                                 : nullptr) {
                     c->SpawnUnit();
                     c->StartBattle();
                 }
                 // The account's heroes the Default party's field places leave out, so each of
                 // their kits runs here too: five the pickers' way, into the stat rows' slots, the
                 // rest after them.
                 const Debug::TestBattle::HelperEnv units = Debug::TestBattle::ClientHelperEnv(HubServicesOf(h));
                 for (const char* id : kUnfieldedHeroes)
                     Debug::TestBattle::TestBattleHelper::AddUnit(units, GameEnums::TeamType::User, id, 1);
                 for (const char* id : kSpawnedHeroes)
                     Debug::TestBattle::TestBattleHelper::SpawnUnit(units, GameEnums::TeamType::User, id, 1, -1, true,
                                                                    true, true);
                 // Bosses strong enough to stand while the heroes use their kits on them.
                 for (int i = 0; i < 2; ++i)
                     Debug::TestBattle::TestBattleHelper::AddUnit(units, GameEnums::TeamType::Enemy, "ORC_BOSS", 30);
                 setup->fought = true;
                 setup->since = h.realSeconds ? h.realSeconds() : 0;
                 return false;
             }
             // Both teams out on the field and DADIDUZA's chain stretched to her anchor (or,
             // failing that, some seconds).
             const double waited = h.realSeconds ? h.realSeconds() - setup->since : 1e9;
             std::size_t user = 0, enemy = 0;
             for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit()).GetEntities())
                 if (e->hasBattleTeam()) (e->battleTeam().Value == GameEnums::TeamType::User ? user : enemy) += 1;
             return (user > 0 && enemy > 0 && ChainStretched(*battle)) || waited > 30.0;
         }});
    // The field tools of the test scene stand on the fight: every unit view out on the field
    // carries the unit dragger, and the attack-area marks listen on the battle.
    stops.push_back({.shown =
                         [screen] {
                             TestBattleUI* s = screen();
                             Contexts* contexts = Debug::Tools().contexts;
                             BattleContext* battle =
                                 contexts != nullptr ? contexts->battle(Debug::TestBattle::kBattleName) : nullptr;
                             if (s == nullptr || s->fieldTools() == nullptr || battle == nullptr ||
                                 !battle->hasBattleObjectLookupService())
                                 return false;
                             std::size_t views = 0, dragged = 0;
                             for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit()).GetEntities()) {
                                 Engine::SceneObject* view =
                                     e->hasId() ? battle->ObjLookup()->GetGameObject(e->id().Value) : nullptr;
                                 if (view == nullptr || view->GetComponent<Views::EntityLinkerComp>() == nullptr)
                                     continue;
                                 ++views;
                                 dragged += view->GetComponent<Views::Battle::DebugUnitDragger>() != nullptr ? 1 : 0;
                             }
                             return views > 0 && dragged == views;
                         },
                     .label = "tour: the unit dragger on the test battle's units"});
    stops.push_back({.templatePath = Debug::TestBattle::kFamilyPickerTemplate,
                     .opener = [control] { return control("UserUnitAddButton"); },
                     .shown = [h] { return TopModalOf<Debug::TestBattle::TestBattleUnitFamilyUI>(h) != nullptr; }});
    stops.push_back({.templatePath = Debug::TestBattle::kUnitPickerTemplate,
                     .opener = [h]() -> Engine::SceneObject* {
                         // The first family's button, after the three monster groups.
                         auto* picker = TopModalOf<Debug::TestBattle::TestBattleUnitFamilyUI>(h);
                         Engine::SceneObject* rows =
                             picker != nullptr ? picker->gameObject()->Find("Window/UnitFamilyRows") : nullptr;
                         return rows != nullptr && rows->children().size() > 3 ? rows->child(3) : nullptr;
                     },
                     .shown = [h] { return TopModalOf<Debug::TestBattle::TestBattleUnitUI>(h) != nullptr; },
                     .closer = [h]() -> Engine::SceneObject* {
                         auto* picker = TopModalOf<Debug::TestBattle::TestBattleUnitUI>(h);
                         return picker != nullptr ? picker->gameObject()->Find("Window/CloseButton") : nullptr;
                     },
                     .left = [h] { return TopModalOf<Debug::TestBattle::TestBattleUnitFamilyUI>(h) != nullptr; }});
    stops.push_back({.opener = [h]() -> Engine::SceneObject* {
                         auto* picker = TopModalOf<Debug::TestBattle::TestBattleUnitFamilyUI>(h);
                         return picker != nullptr ? picker->gameObject()->Find("Window/CloseButton") : nullptr;
                     },
                     .shown = screenAlone,
                     .label = "tour: back to the test battle"});
    stops.push_back({.templatePath = Debug::TestBattle::kBackgroundPickerTemplate,
                     .opener = [control] { return control("BGButton"); },
                     .shown = [h] { return TopModalOf<Debug::TestBattle::TestBattleBackgroundUI>(h) != nullptr; },
                     .closer = [h]() -> Engine::SceneObject* {
                         auto* picker = TopModalOf<Debug::TestBattle::TestBattleBackgroundUI>(h);
                         return picker != nullptr ? picker->gameObject()->Find("Window/CloseButton") : nullptr;
                     },
                     .left = screenAlone});
    stops.push_back({.opener = [screen]() -> Engine::SceneObject* {
                         TestBattleUI* s = screen();
                         return s != nullptr ? s->gameObject()->Find("GiveUpButtonPanel/GiveUpButton") : nullptr;
                     },
                     .shown = lobbyShown,
                     .label = "tour: the test battle left"});
}

}  // namespace

void TestToolsStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The battle log popup of the test tools. No player reaches the party panel's log button
    // (the content-test console's switch that shows it is not built), so the tour opens the
    // popup over the lobby, as that button opens it, for the battle the tour left the most log
    // records in, and closes it by its close button.
    stops.push_back(
        {.templatePath = "Party/TestLogPopup",
         .shown =
             [h] {
                 UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                 if (hub == nullptr) return false;
                 if (TopModalOf<Debug::PartyTest::TestBattleLogPopup>(h) != nullptr) return true;
                 if (hub->TopModal() != nullptr) return false;
                 std::string battleName(GameConsts::BattleNameConst::IdleBattleName);
                 std::size_t most = 0;
                 if (Contexts* contexts = Debug::Tools().contexts) {
                     for (std::string_view name : GameConsts::BattleNameConst::BattleNames) {
                         BattleContext* battle = contexts->battle(std::string(name));
                         const std::size_t records =
                             battle != nullptr ? battle->GetGroup(BattleMatcher::BattleLoggerData()).count() : 0;
                         if (records > most) {
                             most = records;
                             battleName = std::string(name);
                         }
                     }
                 }
                 Engine::SceneObject* popup = hub->PushModal("Party/TestLogPopup");
                 if (auto* log =
                         popup != nullptr ? popup->GetComponent<Debug::PartyTest::TestBattleLogPopup>() : nullptr)
                     log->SetBattleName(battleName);
                 return false;
             },
         .closer = [h]() -> Engine::SceneObject* {
             auto* popup = TopModalOf<Debug::PartyTest::TestBattleLogPopup>(h);
             return popup != nullptr ? UI::FindDeep(*popup->gameObject(), "CloseButton") : nullptr;
         },
         .left = lobbyShown});
    TestBattleStops(stops, h, lobbyShown);

    // The debug console over the lobby. A tester shows it with the loading screen's console
    // toggle, which the tour has passed, so the tour shows it here, types two lines into it (the
    // command list and the account's game day, answered in the log) and leaves it with its own
    // "hideme".
    auto consoleView = [] {
        Engine::SceneObject* window = Debug::Console::ConsoleWindowObject();
        Engine::SceneObject* panel = window != nullptr ? UI::FindDeep(*window, "Window") : nullptr;
        return panel != nullptr && panel->parent() != nullptr
                   ? panel->parent()->GetComponent<Debug::Console::LogConsoleView>()
                   : nullptr;
    };
    stops.push_back({.templatePath = "DebugConsole/LogConsole",
                     .shown =
                         [lobbyShown, consoleView] {
                             if (!Debug::Console::IsConsoleWindowShown()) {
                                 if (lobbyShown()) Debug::Console::ShowConsoleWindow(true);
                                 return false;
                             }
                             Debug::Console::LogConsoleView* view = consoleView();
                             if (view == nullptr) return false;
                             if (view->answer().empty()) {
                                 view->SubmitLine("help");
                                 view->SubmitLine("ucfg-day");
                             }
                             return !view->answer().empty();
                         },
                     .left =
                         [lobbyShown, consoleView] {
                             if (Debug::Console::IsConsoleWindowShown()) {
                                 if (Debug::Console::LogConsoleView* view = consoleView()) view->SubmitLine("hideme");
                                 return false;
                             }
                             return lobbyShown();
                         }});
}

}  // namespace App::Tour
#else
namespace App::Tour {
void TestToolsStops(TourTable&, const TourHost&) {}
}  // namespace App::Tour
#endif
