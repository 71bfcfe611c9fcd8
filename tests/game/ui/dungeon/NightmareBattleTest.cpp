// The nightmare battle's head-up menu on its finish reply: a won stage opens the victory result
// with the rewards; a reply that is not the finish's own record is a failed finish (the info
// popup), never read as one.
#include "game/ui/battle/BattleScreenRig.h"

#include "game/protocol/DungeonReplies.h"
#include "game/protocol/SharedReply.h"
#include "game/protocol/SocialReplies.h"
#include "game/ui/dungeon/NightmareBattle.h"
#include "game/ui/framework/MsgPopup.h"

namespace {

using UI::Nightmare::NightmareBattleUI;

class NightmareBattleScreen : public BattleScreenTest::ScreenFixture {
protected:
    // The listener entity is created on the first call and reused on the second, as the test opens
    // the screen twice over the same battle context.
    NightmareBattleUI* Open() {
        BattleManagerContext& m = *rig.contexts.battleManager("NightmareBattle");
        if (m.btlMgrListenerUIEntity() == nullptr) m.CreateEntity()->isBtlMgrListenerUI(true);
        Engine::SceneObject* screen = hub->PushMenu(NightmareBattleUI::kTemplate);
        if (screen == nullptr) return nullptr;
        AdvanceUnscaled(0.3f);
        return screen->GetComponent<NightmareBattleUI>();
    }
    // Delivers a reply without a server call: it is attached to a new World entity under the
    // finish command, one frame lets the systems pass it on, and the half second covers the
    // screen's closing and the modal's opening.
    void Post(std::shared_ptr<ZR::FuncResBase> res) {
        rig.w().CreateEntity()->AddWorldProxyServerResp(NightmareBattleUI::kFinishCmd, std::move(res));
        rig.Frame();
        AdvanceUnscaled(0.5f);
    }
    // The last of the stack is the top one. No modal gives an empty name, which also differs from
    // the victory result's.
    std::string TopModalName() const {
        const auto modals = hub->ModalStack();
        return modals.empty() ? "" : modals.back()->name();
    }
};

TEST_F(NightmareBattleScreen, AWonStageShowsItsResultAndAReplyOfAnotherTypeFailsTheFinish) {
    NightmareBattleUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    ZR::Res::TDNightmareFinish won;
    won.fec = "OK";
    won.victory = true;
    Post(ZR::ShareReply(std::move(won)));
    EXPECT_EQ(dynamic_cast<NightmareBattleUI*>(hub->TopMenu()), nullptr) << "the reply closes the screen";
    EXPECT_EQ(TopModalName(), "NightmareBattleVictoryResult");
    // Left open, the first result would still be the top modal and spoil the name check after the
    // second reply.
    hub->ForceCloseAllModals();
    AdvanceUnscaled(0.5f);

    ui = Open();
    ASSERT_NE(ui, nullptr);
    ZR::Res::MsgRcv other;
    // This reply also says OK and goes out under the same command, so its type is what marks the
    // finish as failed.
    other.fec = "OK";
    Post(ZR::ShareReply(std::move(other)));
    EXPECT_EQ(dynamic_cast<NightmareBattleUI*>(hub->TopMenu()), nullptr);
    EXPECT_NE(TopModalName(), "NightmareBattleVictoryResult");
    auto* message = hub->IsWindowOfTypeObject<UI::MsgPopup>();
    ASSERT_NE(message, nullptr) << "the finish is taken as failed";
}

}  // namespace
