// The account popups over the hub: the level-up popup shows both levels and only the first
// reward's final valuable (none without a reward); the deletion phrase keeps the stop button
// dark and ignores presses until it is typed exactly; the last check sends the deletion and, only
// when it is accepted, tells the player and restarts the game.
#include "game/ui/UITestSupport.h"

#include "contexts/WorldContext.h"
#include "game/base/GameEnums.h"
#include "game/base/types/Valu.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/account/AccountPopups.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/grids/IconGrids.h"
#include "game/world/support/WorldRig.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ParamAnimator.h"

namespace {

using WorldTest::Json;
using Dark = UI::ButtonComponents::DarkableButton;

// Puts the hub over a World rig with a recording server and notes scene changes by name instead of
// running them, so a test can answer the account calls and see whether a restart was asked for.
class AccountPopups : public UITest::HubFixture {
protected:
    WorldTest::WorldRig world;
    std::vector<std::string> sceneChanges;

    void ConfigureHub(UI::UIBattle::Env& e) override {
        world.context.ReplaceWorldHeroShopVipLevel(0);  // what the hub's start-up reads
        e.world = &world.facade;
        e.loop = &loop;
        e.startSceneChange = [this](const std::string& name) { sceneChanges.push_back(name); };
    }
    std::string TextOf(const Engine::SceneObject* o) const {
        const auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Replaces the field's content the way a player would: a click on the field, then the text as
    // keyboard input over two frames. A failed ASSERT in here leaves only this helper; the calling
    // test goes on.
    void Type(Engine::SceneObject& field, const std::string& text) {
        auto* input = field.GetComponent<Engine::InputField>();
        ASSERT_NE(input, nullptr);
        // The test below types several phrases into the same field, so what is left of the last
        // one is removed first.
        input->SetTextWithoutNotify("");
        ASSERT_TRUE(Click(field));
        // `this->` is needed: the local `input` is the field's component and hides the fixture's
        // input of the same name.
        this->input.textInput = text;
        Frame();
        Frame();
    }
};

// A reward with only its valuable filled in; the other members keep their defaults.
ZR::Res::AddValuResult Reward(CrnType type, std::int32_t amount) {
    ZR::Res::AddValuResult r;
    r.valuObj = ZR::Types::Valu::ValuObj::CreateValuCRN(type, amount);
    return r;
}

TEST_F(AccountPopups, LevelUpShowsBothLevelsAndTheFirstRewardOnly) {
    struct Case {
        const char* name;
        std::vector<ZR::Res::AddValuResult> results;
        std::size_t icons;
    };
    // Gold 500 and diamond 20 together must still give one icon, not two.
    const std::vector<Case> cases = {
        {"several rewards: the first one's valuable", {Reward(CrnType::gold, 500), Reward(CrnType::diamond, 20)}, 1},
        {"no reward: an empty grid", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject* modal = hub->PushModal(UI::AccountLevelUpPopup::kTemplatePath);
        ASSERT_NE(modal, nullptr);
        auto* popup = modal->GetComponent<UI::AccountLevelUpPopup>();
        ASSERT_NE(popup, nullptr);
        ClearSfx();
        // Init comes after the push, since the popup component exists only once the template is
        // made.
        popup->Init(25, 27, c.results);
        AdvanceUnscaled(0.5f);
        EXPECT_EQ(TextOf(popup->OldLevelText.Resolve(*modal)), "25");
        EXPECT_EQ(TextOf(popup->LevelText.Resolve(*modal)), "27");
        auto* grid = popup->ValuIconGrid.ResolveComponent<UI::IconGrids::ValuIconGrid>(*modal);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(static_cast<std::size_t>(grid->GetTotalIconCount()), c.icons);
        auto* animator = modal->GetComponent<Engine::ParamAnimator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->ConsumeTrigger(UI::AccountLevelUpPopup::kLevelUpTrigger));
        PressBack();
        AdvanceUnscaled(0.3f);
        // Each case pushes a popup of its own, so this one has to be gone before the next case
        // starts.
        EXPECT_FALSE(hub->IsAnyModalUIOpen()) << "the back key closes it";
    }
}

TEST_F(AccountPopups, TheStopButtonWaitsForTheExactPhrase) {
    // The phrase is looked up in the text table, so the test sets its own wording there before the
    // popup opens.
    texts.Add(UI::AccountStopPopup::kConfirmTextID, "Delete my account");
    Engine::SceneObject* modal = UI::OpenAccountStopPopup(hub);
    ASSERT_NE(modal, nullptr);
    auto* popup = modal->GetComponent<UI::AccountStopPopup>();
    Engine::SceneObject* field = popup->ifStopStr.Resolve(*modal);
    Engine::SceneObject* stop = popup->btnStop.Resolve(*modal);
    ASSERT_TRUE(field && stop);
    AdvanceUnscaled(0.5f);
    // Nothing typed, another case, a trailing space and a doubled space: the comparison neither
    // trims nor folds the text.
    for (const char* wrong : {"", "delete my account", "Delete my account ", "Delete  my account"}) {
        SCOPED_TRACE(wrong);
        Type(*field, wrong);
        EXPECT_EQ(stop->GetComponent<Dark>()->State(), Dark::ButtonState::Dark);
        // The click's result is left unchecked on purpose of the case: what counts is that the
        // phrase popup is still on top afterwards.
        Click(*stop);
        AdvanceUnscaled(0.3f);
        EXPECT_EQ(hub->TopModal(), popup) << "a press on the dark button does nothing";
    }
    // Typed into the same popup after four wrong tries, so the dark state must be lifted again by
    // the right text.
    Type(*field, "Delete my account");
    EXPECT_EQ(stop->GetComponent<Dark>()->State(), Dark::ButtonState::Normal);
    ASSERT_TRUE(Click(*stop));
    AdvanceUnscaled(0.5f);
    EXPECT_NE(dynamic_cast<UI::AccountStopCheckPopup*>(hub->TopModal()), nullptr);
    EXPECT_EQ(hub->ModalStack().size(), 2u) << "the check opens over the phrase popup";
}

TEST_F(AccountPopups, TheCheckRestartsOnlyAfterAnAcceptedDeletion) {
    // The refusal goes first because `sceneChanges` is shared by both passes: it must still be
    // empty there, and hold exactly one entry after the accepted pass.
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        // Drops the calls of the pass before, as the list of commands is compared whole below.
        world.server.calls.clear();
        Engine::SceneObject* modal = hub->PushModal(UI::AccountStopCheckPopup::kTemplatePath);
        ASSERT_NE(modal, nullptr);
        AdvanceUnscaled(0.5f);
        if (accepted)
            world.server.Reply("account/stopAccount", {{"fec", "OK"}, {"wiChanges", Json::array()}, {"preWICs", Json::array()}});
        else
            world.server.ReplyFec("account/stopAccount", "ALREADY_STOPPED");
        ASSERT_TRUE(Click(*modal->Find(UI::AccountStopCheckPopup::kStopButtonPath)));
        // The call leaves with the press, while its answer waits for Deliver, so the request is
        // checked before any result can show.
        ASSERT_EQ(world.server.Commands(), std::vector<std::string>{"account/stopAccount"});
        world.server.Deliver();
        AdvanceUnscaled(0.5f);
        if (!accepted) {
            EXPECT_NE(dynamic_cast<UI::AccountStopCheckPopup*>(hub->TopModal()), nullptr) << "a refusal leaves the check open";
            EXPECT_TRUE(sceneChanges.empty());
            // The refused check stays open, so it is closed by hand; the second pass would
            // otherwise push its popup over it.
            hub->ForceCloseAllModals();
            AdvanceUnscaled(0.3f);
            continue;
        }
        // Without a modal this stays null, and the ASSERT below reports it.
        Engine::SceneObject* told = hub->TopModal() ? hub->TopModal()->gameObject() : nullptr;
        ASSERT_NE(told, nullptr);
        ASSERT_NE(told->GetComponent<UI::MsgPopup>(), nullptr);
        // Holds for a cancel panel that is absent as well as for one that is hidden: the player
        // can only confirm.
        EXPECT_EQ(UI::FindDeep(*told, "CancelButtonPanel") ? UI::FindDeep(*told, "CancelButtonPanel")->activeSelf() : false, false);
        ASSERT_TRUE(Click(*UI::FindDeep(*told, "OKButtonPanel")->Find("Button")));
        AdvanceUnscaled(3.0f);
        // The whole list is compared, so a restart asked for twice would fail too.
        EXPECT_EQ(sceneChanges, std::vector<std::string>{"Launch2Scene"});
    }
}

}  // namespace
