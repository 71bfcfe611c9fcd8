// Quitting, the advertising id and the play-bot script base of the engine layer.
#include "platform/engine/AppHelper.h"
#include "platform/engine/PlayBot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The handler and the remembered request are static, so they outlive a test. Reset at both ends
// keeps a quit from another test out of this one and this one's out of the next.
TEST(AppHelper, QuitReachesTheProgramsHandler) {
    Engine::AppHelper::Reset();
    Engine::AppHelper::Quit();  // no handler yet: only remembered
    EXPECT_TRUE(Engine::AppHelper::QuitRequested());
    int quits = 0;
    Engine::AppHelper::SetQuitHandler([&] { ++quits; });
    Engine::AppHelper::Quit();
    EXPECT_EQ(quits, 1);
    Engine::AppHelper::Reset();
    EXPECT_FALSE(Engine::AppHelper::QuitRequested());
    // SetQuitHandler's lambda holds a reference to the local quits, so it must be dropped before
    // the test returns. This call would reach it if Reset had kept it.
    Engine::AppHelper::Quit();
    EXPECT_EQ(quits, 1);  // the handler is gone
    Engine::AppHelper::Reset();
}

TEST(AdvertisingIdentifier, NoneUntilAPlatformReportsOne) {
    using Engine::AdvertisingIdentifier;
    AdvertisingIdentifier::Reset();
    std::vector<AdvertisingIdentifier::Answer> answers;
    const auto hear = [&](const AdvertisingIdentifier::Answer& a) { answers.push_back(a); };
    // Each request is answered at once with what is known at that moment: the first answer stays
    // "none" although an id is reported right after it.
    EXPECT_TRUE(AdvertisingIdentifier::Request(hear));
    AdvertisingIdentifier::Report("ad-1", true);
    AdvertisingIdentifier::Request(hear);
    // An empty id counts as no id, even when it is reported with tracking enabled.
    AdvertisingIdentifier::Report("", true);
    AdvertisingIdentifier::Request(hear);
    // A request without a callback is refused and adds no answer, so the count below stays at
    // three.
    EXPECT_FALSE(AdvertisingIdentifier::Request({}));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].advertisingId, std::nullopt);
    EXPECT_FALSE(answers[0].trackingEnabled);
    EXPECT_EQ(answers[0].error, "none");
    EXPECT_EQ(answers[1].advertisingId, "ad-1");
    EXPECT_TRUE(answers[1].trackingEnabled);
    EXPECT_EQ(answers[1].error, "");
    EXPECT_EQ(answers[2].advertisingId, std::nullopt);
    AdvertisingIdentifier::Reset();
}

struct StepData : Engine::PlayBot::BotStepData {
    int value = 0;
};

struct EchoScript : Engine::PlayBot::BotScript {
    void OnStep(const std::string& stepID, const std::shared_ptr<Engine::PlayBot::BotStepData>& data,
                const Engine::PlayBot::CBBotStep& cbBotStep) override {
        // The cast gives null for data of another type and for a null pointer, so the script then
        // asks for nothing.
        if (auto* d = dynamic_cast<StepData*>(data.get()); d && d->value > 0) cbBotStep(stepID + ":run", nullptr);
    }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EchoScript>(*this); }
};

TEST(PlayBot, AScriptOnAnObjectAsksForRunsThroughTheCallback) {
    Engine::SceneObject bot("Bot");
    auto& script = bot.AddComponent<EchoScript>();
    std::vector<std::string> runs;
    const Engine::PlayBot::CBBotStep ask = [&](const std::string& runID, const auto&) { runs.push_back(runID); };
    auto data = std::make_shared<StepData>();
    Engine::PlayBot::BotScript& base = script;
    base.OnStep("s1", data, ask);
    // The script sees the same shared object at both steps. With value 0 step s1 asks for no run;
    // with value 2 step s2 asks for "s2:run".
    data->value = 2;
    base.OnStep("s2", data, ask);
    EXPECT_EQ(runs, std::vector<std::string>{"s2:run"});
}

}  // namespace
