// The party panel in the client: while the main battle fights, a hero's card dragged through the
// event system from the bench row onto an empty field slot makes the hero join the battle, and
// the member state panel under that slot follows the hero. The account's Default party puts its
// third hero on the bench (position 6) and leaves field slot 2 open.
//
// The frames run on the real-time clock, so how much of the battle passes during the drag's few
// frames is not fixed: when the wave ends before the drop, the panel puts the card back and the
// drop does nothing; the test checks that and drags again in the next wave.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/LocalServerRun.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/GameEnums.h"
#include "game/viewdata/BattleEnums.h"
#include "game/root/Contexts.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/party/Party.h"
#include "platform/engine/Input.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr Engine::Vector2 kScreen{1280, 720};

struct PartyDrag : LocalServerRun {
    // The server's replies with a Default party of two field heroes and one on the bench.
    std::filesystem::path RepliesDir() override {
        fs::copy(ZR_FIXTURES_DIR + "/server", root / "server", fs::copy_options::recursive);
        nlohmann::json login;
        std::ifstream(root / "server" / "player_login.json") >> login;
        for (auto& party : login["partymgr"]["arrParties"])
            if (party["id"] == "Default") party["unitGuids"] = {"u-0001", "u-0002", "", "", "", "", "u-0003"};
        std::ofstream(root / "server" / "player_login.json") << login.dump(1);
        return root / "server";
    }
};

// The party panel of the field battle screen on top of the hub, if it shows.
UI::Party::Party* FieldParty(UI::UIBattle* hub) {
    auto* screen = hub ? dynamic_cast<UI::Field::FieldBattleUI*>(hub->TopMenu()) : nullptr;
    Engine::SceneObject* panel = screen ? screen->gameObject()->Find("Party") : nullptr;
    return panel ? panel->GetComponent<UI::Party::Party>() : nullptr;
}

TEST_F(PartyDrag, AHeroDraggedFromTheBenchOntoAnEmptyFieldSlotJoinsTheBattle) {
    App::ClientOptions o = RunOptions(300, ScriptedFight(2, 10, 1));

    // The drag: press at the bench card's centre, six moves to the field slot's centre, release.
    Engine::InputState input;
    int dragFrame = -1;  // -1: not started
    Engine::Vector2 from{}, to{};
    std::int32_t benchHero = -1;
    bool dragged = false, joined = false, memberShown = false, heldAfterRelease = false, releaseChecked = true;
    bool combatEndedInDrag = false;
    int dragsCut = 0, cutCardsBack = 0;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        UI::Party::Party* party = FieldParty(hub);
        BattleContext* battle = view.contexts.battle("MainBattle");
        if (!dragged && dragFrame < 0 && party && party->isInCombat() && battle && dragsCut < 5) {
            UI::Party::IPartyCardSlot* bench = party->Slot(6);
            UI::Party::IPartyCardSlot* field = party->Slot(2);
            UI::Party::IPartyUnitCard* card = bench ? bench->GetUnitCard() : nullptr;
            BattleEntity* deck = card ? ContextsExtensions::GetEntityWithBattleDeckUnit(*battle, card->UnitEid()) : nullptr;
            if (card && field && !field->GetUnitCard() && deck && deck->hasBattleDeckTimerJoinCooltime() &&
                deck->battleDeckTimerJoinCooltime().Value <= 0) {
                benchHero = card->UnitEid();
                from = App::ScriptedPlayer::CentreOf(card->CardObject(), kScreen);
                to = App::ScriptedPlayer::CentreOf(field->SlotObject(), kScreen);
                dragFrame = 0;
            }
        }
        if (dragFrame >= 0) {
            if (party && !party->isInCombat()) combatEndedInDrag = true;
            const float t = static_cast<float>(std::min(dragFrame, 6)) / 6.0f;
            input.mousePosition = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0};
            input.mouseButtonDown = dragFrame == 0;
            input.mouseButtonHeld = dragFrame < 7;
            input.mouseButtonUp = dragFrame == 7;
            view.ui->ProcessInput(input, kScreen);
            input.EndFrame();
            if (++dragFrame > 7) {
                dragFrame = -1;
                dragged = true;
                releaseChecked = false;
            }
        } else {
            if (view.playerInput) view.ui->ProcessInput(*view.playerInput, kScreen);
            // The card takes the release in the frame after it: by then the panel holds nothing.
            if (dragged && !releaseChecked) {
                heldAfterRelease = party && party->holdingUnitCard() != nullptr;
                releaseChecked = true;
                if (combatEndedInDrag || (party && !party->isInCombat())) {
                    // The wave ended before the drop: the card is back on the bench; drag again.
                    ++dragsCut;
                    UI::Party::IPartyCardSlot* bench = party ? party->Slot(6) : nullptr;
                    if (bench && bench->GetUnitCard() && bench->GetUnitCard()->UnitEid() == benchHero && !heldAfterRelease) ++cutCardsBack;
                    combatEndedInDrag = false;
                    dragged = false;
                }
            }
        }
        if (dragged && battle && benchHero >= 0 && !joined) {
            const BattleEntity* unit = ContextsExtensions::GetEntityWithBattleUnitWorldEid(*battle, benchHero);
            for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleDeckInFieldUnits()).GetEntities())
                if (e->hasBattleTeam() && e->battleTeam().Value == GameEnums::TeamType::User &&
                    e->battleDeckInFieldUnits().WorldEids.size() > 2 && e->battleDeckInFieldUnits().WorldEids[2] == benchHero && unit)
                    joined = true;
        }
        if (joined && party && !memberShown)
            if (UI::Party::IMemberStatePanel* panel = party->MemberPanel(2)) memberShown = panel->BoundUnitEid() == benchHero;
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_TRUE(result.fight);
    EXPECT_EQ(result.fight->failure, "");
    EXPECT_EQ(cutCardsBack, dragsCut) << "a drag the end of a wave cut short left the card out of its bench slot";
    ASSERT_TRUE(dragged) << "the bench hero's card was never ready to be dragged in combat (" << dragsCut << " drags cut short)";
    EXPECT_FALSE(heldAfterRelease);
    EXPECT_TRUE(joined) << "the hero never stood in field slot 2 of the main battle";
    EXPECT_TRUE(memberShown) << "the member state panel of field slot 2 never showed the hero";
    EXPECT_GE(benchHero, 0);
}

}  // namespace
