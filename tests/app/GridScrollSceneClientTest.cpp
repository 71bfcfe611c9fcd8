// The grid-scroll test scene in the client: with the test main scene switched on in the local
// configuration, the title leads to it, and its test scene button changes to
// "TestScene_UIGridScroll"; the scene shows its grid with a gold icon in every placeholder on
// screen.
#if ZR_TEST_TOOLS
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/LocalServerRun.h"
#include "app/support/SteppedWalk.h"

#include "game/debug/testers/GridScrollTest.h"
#include "game/ui/scene/SceneControllers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

struct GridScrollSceneInClient : LocalServerRun {
    // The test main scene after the title, and no play bot to pass it.
    void Configure() {
        const auto file = root / "resources" / "config" / "default.json";
        nlohmann::json config = nlohmann::json::parse(std::ifstream(file));
        config["testMode"]["enableTestMain"] = true;
        config["playBot"]["launchScript"] = "";
        std::ofstream(file) << config.dump(2);
    }
};

Engine::SceneObject* SceneRoot(const App::FrameView& view, const std::string& name) {
    for (const auto& r : view.ui->MutableScene().roots())
        if (r->name() == name) return r.get();
    return nullptr;
}

TEST_F(GridScrollSceneInClient, TheTestMainScenesButtonOpensTheGridWithItsIcons) {
    Configure();
    App::ClientOptions o = RunOptions(180, App::FightOptions{});
    enum class Step { TestMain, Grid, Done };
    std::size_t iconsOn = 0, placeholders = 0;
    AppTest::SteppedWalk<Step> walk(Step::TestMain, kScreen, std::chrono::seconds(150));
    o.onFrameEnd = [&](const App::FrameView& view) {
        if (auto go = walk.Begin(*view.ui)) return *go;
        switch (walk.step) {
            case Step::TestMain: {
                Engine::SceneObject* scene = SceneRoot(view, "TestMainScene");
                auto* ui = scene != nullptr ? scene->GetComponentInChildren<UI::TestMainSceneUI>(false) : nullptr;
                if (ui == nullptr || ui->TestScene1 == nullptr || walk.Waited() < 30) return true;
                return walk.Press(*view.ui, ui->TestScene1, Step::Grid);
            }
            case Step::Grid: {
                Engine::SceneObject* scene = SceneRoot(view, "TestScene_UIGridScroll");
                auto* test = scene != nullptr ? scene->GetComponent<Debug::Testers::TestScene_UIGridScroll>() : nullptr;
                if (test == nullptr || walk.Waited() < 30) return true;
                iconsOn = test->iconsOn().size();
                placeholders = test->TestGridContent != nullptr ? test->TestGridContent->childCount() : 0;
                walk.To(Step::Done);
                return false;
            }
            case Step::Done: return false;
        }
        return false;
    };
    App::Client client(o);
    client.Run();
    EXPECT_EQ(walk.step, Step::Done) << walk.why;
    EXPECT_EQ(placeholders, 1000u);
    EXPECT_GE(iconsOn, 40u) << "the placeholders on screen hold gold icons";
}

}  // namespace
#endif
