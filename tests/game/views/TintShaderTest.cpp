// The tint shader's glows and static tint on a recording renderer, on a tween clock of its own.
#include <gtest/gtest.h>

#include <memory>

#include "game/views/battle/UnitGlow.h"
#include "game/views/components/TintShader.h"
#include "game/views/FixtureAssets.h"

namespace {

using Views::Color;
using Views::Components::TintShader;

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

// A scene object with a renderer and a tint shader whose tweens advance only when a test steps the
// clock. The renderer and tint pointers refer to components owned by go.
struct Body {
    Engine::SceneObject go{"body"};
    Engine::TweenRunner clock;
    Engine::RendererProperties* renderer;
    TintShader* tint;
    Engine::MaterialPropertyBlock setup;
    Body() {
        renderer = &go.AddComponent<Engine::RendererProperties>();
        setup.Set("_Outline", {0.25f, 0, 0, 0});  // the material's own value, kept at setup
        // The block has to be on the renderer before InitSetup, since that is the block the shader
        // gives back when its last effect ends. The tests compare against setup for this.
        renderer->SetPropertyBlock(setup);
        tint = &go.AddComponent<TintShader>();
        tint->tweens = &clock;
        tint->InitSetup();
    }
    // Reads what reached the renderer, whereas TintColor and its like give the shader's own value.
    Color Written(const char* prop) const {
        const auto v = renderer->block().Get(prop);
        return {v[0], v[1], v[2], v[3]};
    }
};

// The result is base * (1 - power) + colour * power, with power held to 0..1 and alpha mixed too.
// White toward red at 0.8 gives green 1 * 0.2 = 0.2; 1.7 counts as 1 and gives the colour itself;
// -1 counts as 0 and gives the base.
TEST(TintShaderTest, TargetMixesTheColourWithTheBaseByTheClampedPower) {
    ExpectColor(TintShader::GlowTarget(Views::kWhite, {1, 0, 0, 1}, 0.8f), {1, 0.2f, 0.2f, 1});
    ExpectColor(TintShader::GlowTarget(Views::kWhite, {0, 0, 0, 0}, 1.7f), {0, 0, 0, 0});
    ExpectColor(TintShader::GlowTarget(Views::kBlack, {0.5f, 0.2f, 0, 1}, -1.0f), Views::kBlack);
}

TEST(TintShaderTest, HitGlowJumpsStaysReturnsAndGivesTheSetupBlockBack) {
    Body body;
    // Power 0.8, then the times to rise, stay and return. A rise of 0 puts the target on the
    // renderer within the call, before any clock step.
    body.tint->GlowTint(0.8f, 0, 0.03f, 0.2f, {1, 0, 0, 1});
    ExpectColor(body.tint->TintColor(), {1, 0.2f, 0.2f, 1});
    ExpectColor(body.Written("_Color"), {1, 0.2f, 0.2f, 1});
    body.clock.Step(0.03f);
    ExpectColor(body.tint->TintColor(), {1, 0.2f, 0.2f, 1});
    // Half of the 0.2 return eases to 1 - 0.5 * 0.5 = 0.75, so green goes from 0.2 to 0.2 + 0.8 *
    // 0.75 = 0.8.
    body.clock.Step(0.1f);  // half way back, ease-out quad: 0.75 of the way
    ExpectColor(body.tint->TintColor(), {1, 0.8f, 0.8f, 1});
    EXPECT_TRUE(body.tint->TintRunning());
    body.clock.Step(0.1f);
    ExpectColor(body.tint->TintColor(), Views::kWhite);
    EXPECT_FALSE(body.tint->AnyChannelRunning());
    EXPECT_EQ(body.renderer->block(), body.setup);
}

TEST(TintShaderTest, BlackGlowAndTintGlowRunApartAndTheBlockWaitsForTheLast) {
    Body body;
    body.tint->GlowBlack(1.0f, 0, 0.06f, 0.4f, {0.5f, 0.2f, 0, 1});
    body.tint->GlowTint(0.8f, 0, 0.03f, 0.2f, {1, 0, 0, 1});
    ExpectColor(body.Written("_Black"), {0.5f, 0.2f, 0, 1});
    // The tint lasts 0.03 + 0.2 = 0.23 and the black glow 0.06 + 0.4 = 0.46, so at 0.3 just the
    // black one runs, and at 0.5 both are over.
    body.clock.Step(0.3f);
    EXPECT_FALSE(body.tint->TintRunning());
    EXPECT_TRUE(body.tint->BlackRunning());
    EXPECT_NE(body.renderer->block(), body.setup) << "the black channel still runs";
    body.clock.Step(0.2f);
    ExpectColor(body.tint->BlackColor(), Views::kBlack);
    EXPECT_EQ(body.renderer->block(), body.setup);
}

TEST(TintShaderTest, ANewGlowReplacesTheRunningOneFromTheColourOfThatMoment) {
    Body body;
    // This form takes the rise, stay and return times, the colour to reach and the colour to
    // settle on, with no power.
    body.tint->GlowTint(0.2f, 0, 1.0f, {0, 0, 0, 1}, Views::kWhite);
    body.clock.Step(0.1f);  // ease-out quad at 0.5: 0.75 toward black
    ExpectColor(body.tint->TintColor(), {0.25f, 0.25f, 0.25f, 1});
    body.tint->GlowTint(0.2f, 0, 0, {1, 0, 0, 1}, Views::kWhite);
    body.clock.Step(0.1f);  // from 0.25 toward red, 0.75 of the way
    // Red is 0.25 + 0.75 * 0.75 = 0.8125 and green 0.25 * 0.25 = 0.0625. Starting again from white
    // would give green 0.25 instead.
    ExpectColor(body.tint->TintColor(), {0.8125f, 0.0625f, 0.0625f, 1});
    EXPECT_EQ(body.clock.LiveCount(), 1u) << "only one tint sequence left";
    body.clock.Step(1.0f);
    ExpectColor(body.tint->TintColor(), Views::kWhite);
}

TEST(TintShaderTest, StaticTintHoldsTheBlockUntilClearedAndAGlowDropsIt) {
    Body body;
    body.tint->SetTint({0.5f, 0.5f, 0.5f, 1});
    EXPECT_TRUE(body.tint->staticTintSet());
    body.tint->ClearTint();
    EXPECT_EQ(body.renderer->block(), body.setup);

    body.tint->SetTint({0.5f, 0.5f, 0.5f, 1});
    body.tint->GlowTint(0.8f, 0, 0.03f, 0.2f, {1, 0, 0, 1});
    EXPECT_FALSE(body.tint->staticTintSet());
    // The glow ends at white and not at the grey set before it, because starting the glow dropped
    // the static tint.
    body.clock.Step(1.0f);
    ExpectColor(body.tint->TintColor(), Views::kWhite);
    EXPECT_EQ(body.renderer->block(), body.setup);

    // A static tint during a glow stops the glow and keeps its colour.
    body.tint->GlowTint(0.8f, 0, 0.03f, 0.2f, {1, 0, 0, 1});
    body.tint->SetTint({0.5f, 0.5f, 0.5f, 1});
    // Long enough for the 0.23 glow to have finished: had it still been running, the colour would
    // now be white.
    body.clock.Step(1.0f);
    ExpectColor(body.tint->TintColor(), {0.5f, 0.5f, 0.5f, 1});
    EXPECT_FALSE(body.tint->TintRunning());
}

TEST(TintShaderTest, ShadowBurstSetsAtOnceAndSettles) {
    Body body;
    // The scale of 3 and the offset apply from the call on; over 0.5 the colour moves from the
    // first one given to the second. At the end scale and offset are zero, and the setup block can
    // return.
    body.tint->GlowShadow(3.0f, 0.5f, {1, 1, 0, 1}, {1, 1, 0, 0}, {0.1f, -0.2f});
    EXPECT_FLOAT_EQ(body.renderer->block().Get("_ShadowScale")[0], 3.0f);
    body.clock.Step(0.5f);
    EXPECT_FLOAT_EQ(body.tint->ShadowScale(), 0.0f) << "up to 1, then to 0 at once";
    EXPECT_EQ(body.tint->ShadowOff(), (Views::Vector2{0, 0}));
    ExpectColor(body.tint->ShadowColor(), {1, 1, 0, 0});
    EXPECT_FALSE(body.tint->AnyChannelRunning());
    EXPECT_EQ(body.renderer->block(), body.setup);
}

TEST(TintShaderTest, DamageGlowFollowsTheColourEntryAndFallsBackToAWhiteBlackGlow) {
    ViewsTest::FixtureAssets assets;
    const auto colors = Views::Battle::LoadDamageGlowColors(assets);
    ASSERT_NE(colors, nullptr);
    struct Case {
        const Views::GlowColors* table;
        const char* color;
        bool critical;
        Color tint, black;
        // Time until no channel runs, black included: 0.03 + 0.2 for a normal hit and twice that
        // for a critical one.
        float untilWhite;
    };
    // The cases hold pointers to this table and to colors, so both must outlive the loop.
    Views::GlowColors empty;
    const std::vector<Case> cases = {
        {colors.get(), "Default", false, {1, 0.2f, 0.2f, 1}, Views::kBlack, 0.23f},       // red tint at 0.8
        {colors.get(), "Poison", true, {1, 0, 0, 1}, Views::kBlack, 0.46f},               // "Default", critical
        {colors.get(), "FireRed", true, Views::kWhite, {0.6f, 0.1f, 0, 1}, 0.46f},         // the later entry: black only
        {&empty, "FireRed", false, Views::kWhite, {0.8f, 0.8f, 0.8f, 1}, 0.23f},         // no entry, no "Default"
        {nullptr, "FireRed", false, Views::kWhite, {0.8f, 0.8f, 0.8f, 1}, 0.23f},        // no table at all
    };
    for (const Case& c : cases) {
        // A new body for each case, so that no glow or colour carries over from the one before.
        Body body;
        Views::Battle::GlowDamage(*body.tint, c.critical, c.table, c.color);
        ExpectColor(body.tint->TintColor(), c.tint);
        ExpectColor(body.tint->BlackColor(), c.black);
        // Checks the end from both sides: for 0.23 the glow must still run at 0.225 and be over at
        // 0.235.
        body.clock.Step(c.untilWhite - 0.005f);
        EXPECT_TRUE(body.tint->AnyChannelRunning()) << c.color;
        body.clock.Step(0.01f);
        EXPECT_FALSE(body.tint->AnyChannelRunning()) << c.color;
    }
}

TEST(TintShaderTest, AShaderDestroyedMidGlowLeavesNothingRunning) {
    // Declared outside the inner scope so that it outlives the shader and can be asked afterwards
    // what is still live.
    Engine::TweenRunner clock;
    {
        Engine::SceneObject go("body");
        go.AddComponent<Engine::RendererProperties>();
        auto& tint = go.AddComponent<TintShader>();
        tint.tweens = &clock;
        tint.InitSetup();
        tint.GlowTint(0.8f, 0.1f, 0.03f, 0.2f, {1, 0, 0, 1});
    }
    EXPECT_EQ(clock.LiveCount(), 0u);
    // A sequence left behind would now write to a shader that no longer exists.
    clock.Step(1.0f);
}

}  // namespace
