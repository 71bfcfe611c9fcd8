// The tour's stops of the test tools' battle log popup.
#include "TourKit.h"

#if ZR_TEST_TOOLS
#include "contexts/BattleContext.h"
#include "contexts/BattleMatcher.h"
#include "game/base/GameConsts.h"
#include "game/debug/TestTools.h"
#include "game/debug/battlelog/TestBattleLogPopup.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/ObjectSearch.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

void TestToolsStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The battle log popup of the test tools. No player reaches the party panel's log button
    // (the content-test console's switch that shows it is not built), so the tour opens the
    // popup over the lobby, as that button opens it, for the battle the tour left the most log
    // records in, and closes it by its close button.
    stops.push_back({.templatePath = "Party/TestLogPopup",
                     .shown =
                         [h] {
                             UIBattle* hub = h.hub ? h.hub() : nullptr;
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
                             if (auto* log = popup != nullptr ? popup->GetComponent<Debug::PartyTest::TestBattleLogPopup>() : nullptr)
                                 log->SetBattleName(battleName);
                             return false;
                         },
                     .closer = [h]() -> Engine::SceneObject* {
                         auto* popup = TopModalOf<Debug::PartyTest::TestBattleLogPopup>(h);
                         return popup != nullptr ? UI::FindDeep(*popup->gameObject(), "CloseButton") : nullptr;
                     },
                     .left = lobbyShown});
}

}  // namespace App::Tour
#else
namespace App::Tour {
void TestToolsStops(TourTable&, const TourHost&) {}
}  // namespace App::Tour
#endif
