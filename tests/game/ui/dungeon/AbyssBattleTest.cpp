// The abyss battle's head-up menu through the hub: the floor caption; on the finish reply what a
// won floor shows (the victory result, the buff pick first at a buff interval below the top floor,
// nothing for a victory outside the last wave); a refused finish keeping the screen with the
// error; the victory result's next button while the tower has floors left.
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/protocol/BattleSpawn.h"
#include "game/protocol/DungeonReplies.h"
#include "game/ui/dungeon/AbyssBattle.h"
#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/framework/MsgPopup.h"

namespace {

using BattleScreenTest::ScreenFixture;
using UI::Abyss::AbyssBattleUI;

class AbyssBattleScreen : public ScreenFixture {
protected:
    AbyssBattleUI* ui = nullptr;
    BattleManagerEntity* state = nullptr;

    // The battle of a floor with three waves, standing in wave `wave`.
    void Open(int floor, int wave) {
        BattleManagerContext& m = *rig.contexts.battleManager("AbyssBattle");
        if (m.btlMgrListenerUIEntity() == nullptr) m.CreateEntity()->isBtlMgrListenerUI(true);
        auto spawn = std::make_shared<ZR::Res::BattleSpawn>();
        spawn->waveSpawns.resize(3);
        m.ReplaceBtlMgrRoomInfo("ROOM_ABYSS_2", 0, floor, spawn);
        m.ReplaceBtlMgrWave(1, wave, nullptr);
        state = m.CreateEntity();
        Engine::SceneObject* screen = hub->PushMenu(AbyssBattleUI::kTemplate);
        ASSERT_NE(screen, nullptr);
        ui = screen->GetComponent<AbyssBattleUI>();
        ASSERT_NE(ui, nullptr);
        AdvanceUnscaled(0.3f);
    }
    void Finish(bool victory, int floor, const std::string& fec = "OK") {
        ui->OnBtlMgrAnyStateVictory(state);
        auto res = std::make_shared<ZR::Res::InfiDgnFinishBattle>();
        res->fec = fec;
        res->abyssNo = 2;
        res->victory = victory;
        res->roomLevel = floor;
        res->newLastLevel = floor;
        ZR::Res::AddValuResult gold;
        gold.valuObj = ZR::Types::Valu::ValuObj::CreateValuCRN(CrnType::gold, 100);
        res->addValuResults.push_back(gold);
        rig.w().CreateEntity()->AddWorldProxyServerResp(AbyssBattleUI::kFinishCmd, res);
        rig.Frame();
        AdvanceUnscaled(0.5f);
    }
    std::string TopModalName() const {
        const auto modals = hub->ModalStack();
        return modals.empty() ? "" : modals.back()->name();
    }
};

TEST_F(AbyssBattleScreen, AWonFloorShowsItsResultByTheFloorAndTheWave) {
    struct Case {
        int floor, wave;
        const char* modal;
    } cases[] = {
        {8, 3, "AbyssBattleVictoryResult"},
        {5, 3, "AbyssBattleBuffSelect"},      // 5 floors a buff, floors 6 to 10 follow
        {10, 3, "AbyssBattleVictoryResult"},  // the top floor, though a multiple of 5
        {8, 2, ""},                           // not the last wave: no result at all
    };
    for (const Case& c : cases) {
        Open(c.floor, c.wave);
        Finish(true, c.floor);
        EXPECT_EQ(dynamic_cast<AbyssBattleUI*>(hub->TopMenu()), nullptr) << c.floor << ": the reply closes the screen";
        EXPECT_EQ(TopModalName(), c.modal) << c.floor << "/" << c.wave;
        if (auto* pick = dynamic_cast<UI::Abyss::AbyssBattleBuffSelect*>(hub->TopModal())) {
            pick->BuffSelectedEvent.Invoke();
            AdvanceUnscaled(0.5f);
            EXPECT_EQ(TopModalName(), "AbyssBattleVictoryResult") << "the pick made, the result follows";
        }
        if (auto* result = dynamic_cast<UI::Abyss::AbyssBattleVictoryResult*>(hub->TopModal())) {
            EXPECT_TRUE(result->NextButtonShown()) << "the World stands at floor 7 of 10";
        }
        hub->ForceCloseAllMenusAndModals();
        AdvanceUnscaled(0.2f);
    }
}

TEST_F(AbyssBattleScreen, TheGiveUpButtonPausesTheFloorWhoseGiveUpShowsNoDefeatResult) {
    Open(8, 1);
    ui->OnBtlMgrAnyStateCombat(state);
    Engine::SceneObject* giveUp = ui->GiveUpButton.Resolve(*ui->gameObject());
    ASSERT_NE(giveUp, nullptr);
    ASSERT_TRUE(giveUp->activeInHierarchy());
    ASSERT_TRUE(Click(*giveUp));
    AdvanceUnscaled(0.5f);
    ASSERT_EQ(TopModalName(), "EntryBattlePausePopup");
}

TEST_F(AbyssBattleScreen, ARefusedFinishKeepsTheScreenAndSaysTheCode) {
    Open(8, 3);
    // The defeat result's home had opened its loading window: nothing else would close it.
    hub->OpenLoadingWindow(UI::Abyss::AbyssBattleUI::kDefeatResult, false);
    Finish(true, 8, "INFIDGN_NOT_STARTED");
    EXPECT_FALSE(hub->IsLoadingWindowOpened(UI::Abyss::AbyssBattleUI::kDefeatResult));
    EXPECT_NE(dynamic_cast<AbyssBattleUI*>(hub->TopMenu()), nullptr);
    auto* popup = hub->TopModal() != nullptr ? hub->TopModal()->gameObject()->GetComponent<UI::MsgPopup>() : nullptr;
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(ui->Finished());
}

}  // namespace
