// The account level-up in the client: an account whose stacked experience covers two levels is
// raised by one call to the local game server as soon as the lobby is calm, and the level-up
// popup shows the old and the final level until the back key closes it.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "app/support/LocalServerRun.h"

#include "contexts/WorldContext.h"
#include "game/root/Contexts.h"
#include "game/ui/account/AccountPopups.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/Input.h"
#include "platform/engine/UIControls.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

struct AccountLevelUpRun : LocalServerRun {
    // Counts matching request paths. Keeping the result of Paths() in a local makes begin and end
    // come from the same container.
    std::size_t LevelUpCalls() const {
        const auto paths = server->Paths();
        return static_cast<std::size_t>(std::count(paths.begin(), paths.end(), "/api/field/levelUpHero"));
    }
};

TEST_F(AccountLevelUpRun, StackedExperienceRaisesTheLevelAndShowsThePopup) {
    // Level 25 with 340 experience: 5000 stacked cover levels 25 (2500) and 26 (2600), not 27.
    nlohmann::json hero = nlohmann::json::parse(std::ifstream(ZR_FIXTURES_DIR + "/server/player_login.json"))["hero"];
    // 340 + 5000 = 5340; less 2500 for level 25 and 2600 for level 26 leaves 240 at level 27,
    // which are the values expected after the run.
    hero["growth"] = {{"level", 25}, {"exp", 340}, {"expStacked", 5000}};
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the server is given its path.
    std::ofstream(root / "patch.json") << nlohmann::json{{"hero", hero}}.dump();
    zrtools::FakeGameServer::Options so;
    so.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    so.repliesDir = RepliesDir();
    so.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
    so.loginPatch = root / "patch.json";
    server = std::make_unique<zrtools::FakeGameServer>(so);
    server->WriteClientResources(root / "resources");

    App::FightOptions f = ScriptedFight(300, 100, 1);
    f.mainBattle = false;
    std::string oldText, newText;
    int level = 0, exp = 0, frames = 0, closedAt = -1;
    bool backPressed = false;
    App::ClientOptions o = RunOptions(120, f);
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (!view.ui) return true;
        Engine::InputState input;
        // Held back until the popup's text has been read, then down on even counts only, so the
        // key is released between presses and tried again until the popup has gone.
        input.backKeyDown = backPressed && closedAt < 0 && frames % 2 == 0 && oldText.size();
        view.ui->ProcessInput(input, kScreen);
        if (!view.ui->Hub() || std::string(view.launchState) != "Play") return true;
        // Only frames in play with a hub are counted, so launch time does not use up this limit;
        // without a popup the run ends here.
        if (++frames > 3000) return false;
        UI::UIBattle* hub = view.ui->Hub();
        auto* popup = dynamic_cast<UI::AccountLevelUpPopup*>(hub->TopModal());
        if (popup && oldText.empty()) {
            auto text = [&](const Engine::ObjectRef& r) {
                auto* t = r.ResolveComponent<Engine::Text>(*popup->gameObject());
                // The placeholder is not empty, so a missing text component fails the level
                // comparison instead of passing for a popup that never came.
                return t ? t->text : std::string("<none>");
            };
            oldText = text(popup->OldLevelText);
            newText = text(popup->LevelText);
            level = view.contexts.world().worldHeroGrowthLevel().Value;
            exp = view.contexts.world().worldHeroGrowthExp().Value;
            backPressed = true;
            return true;
        }
        if (backPressed && !popup && closedAt < 0) closedAt = frames;
        // Runs 30 counted frames past the close (closed at 200, ends at 230), so a repeated
        // level-up call in that time would show in the final count.
        return closedAt < 0 || frames < closedAt + 30;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_FALSE(oldText.empty()) << "no level-up popup";
    EXPECT_EQ(oldText, "25");
    EXPECT_EQ(newText, "27");
    EXPECT_EQ(level, 27);
    EXPECT_EQ(exp, 240);
    EXPECT_GE(closedAt, 0) << "the back key closes the popup";
    EXPECT_EQ(LevelUpCalls(), 1u);
}

}  // namespace
