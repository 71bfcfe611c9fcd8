// The unit detail screen in the client: held on its card in party management, a hero's detail
// opens; three taps on its level-up button raise the hero three levels at once, and the local
// game server, sent one level-up for the burst, holds the new level. The steps show the growth
// feedback (the level-up effect, the power rise, the floating stat changes) and the stat rows
// change with the levels. Every press goes through
// the interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "app/support/FramePress.h"
#include "app/support/LobbySteps.h"
#include "app/support/LocalServerRun.h"
#include "app/support/RecordingCalls.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/protocol/ProfileRecords.h"
#include "game/root/Contexts.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/tooltip/TooltipManager.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "platform/engine/Effects.h"
#include "platform/engine/Input.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/UIControls.h"
#include "ScriptedPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr Engine::Vector2 kScreen{1280, 720};

// The fixture account with currencies enough for a few levels.
struct UnitDetailInClient : LocalServerRun {
    std::filesystem::path RepliesDir() override {
        const std::filesystem::path dir = root / "replies";
        std::filesystem::copy(ZR_FIXTURES_DIR + "/server", dir, std::filesystem::copy_options::recursive);
        std::ifstream in(dir / "player_login.json");
        nlohmann::json login = nlohmann::json::parse(in);
        in.close();
        for (const char* crn : {"crystal", "essence", "gold"}) login["vault"]["crns"][crn]["now"] = 100000;
        std::ofstream(dir / "player_login.json") << login.dump();
        return dir;
    }
};

TEST_F(UnitDetailInClient, AHeroHeldInPartyManagementIsLevelledThreeTimesInOneCall) {
    const RecordingCalls recording;  // the level-up effects' particle calls are read below
    App::ClientOptions o = LobbyRunOptions(240);
    // The taps' spacing, the buttons' quarter-second click block and the burst's half-second
    // commit delay are all counted on the client's clocks: run virtual, a frame lasts one frame of
    // the target rate (30 a second) however long a loaded machine takes for it, so the taps fall
    // within one burst on any machine.
    o.virtualClock = true;

    enum class Step { Wait, Opened, Holding, Detail, Tapping, Done };
    Step step = Step::Wait;
    UI::Party::ManageParty* screen = nullptr;
    UI::Unit::UnitDetailInfo* detail = nullptr;
    std::string guid;
    std::int32_t eid = -1, before = -1, shownLevel = -1, localLevel = -1;
    std::string skillName, hpBefore, hpAfter;
    bool sawLevelUpEffect = false, sawPowerRise = false, sawStatChanges = false;
    std::vector<std::string> costRuns;
    // What each level-up effect's particle system was asked, over the taps.
    std::map<std::string, std::vector<std::string>> particleCalls;
    int frames = 0, taps = 0, gap = 0, serverLevel = -1, settled = 0;
    std::map<std::string, long long> clientPurse, serverPurse;
    AppTest::FramePress tap;
    // Presses at `tap.at` for a number of frames, then releases; true once released.
    auto press = [&](const App::FrameView& view, int heldFrames, double heldSeconds = 0) {
        return tap.Step(*view.ui, kScreen, heldFrames, heldSeconds);
    };
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        ++frames;
        if (frames > 20000) return false;
        switch (step) {
        case Step::Wait:
            if (AppTest::LobbyIdle(view, frames, kScreen)) {
                screen = AppTest::OpenManageParty(*hub);
                if (!screen) return false;
                step = Step::Opened;
            }
            return true;
        case Step::Opened: {
            UI::UnitCard::UnitCard* card = AppTest::FirstHeroCard(*screen);
            if (!card) return true;
            WorldEntity* unit = card->GetUnitEntity();
            guid = unit->worldUnitGuid().Value;
            eid = card->UnitEid();
            before = unit->worldUnitBodyLevel().Value;
            tap.at = App::ScriptedPlayer::CentreOf(*card->gameObject(), kScreen);
            step = Step::Holding;
            return true;
        }
        case Step::Holding:
            if (!press(view, 120, 2.0)) return true;
            step = Step::Detail;
            return true;
        case Step::Detail: {
            detail = dynamic_cast<UI::Unit::UnitDetailInfo*>(hub ? hub->TopMenu() : nullptr);
            if (!detail) return true;
            Engine::SceneObject* touch = detail->gameObject()->Find("LevelPanel/LevelUpButton/ButtonPanel/Touch");
            if (!touch) return false;
            tap.at = App::ScriptedPlayer::CentreOf(*touch, kScreen);
            if (Engine::SceneObject* hp = detail->gameObject()->Find("StatPanel/StatRow2/StatValueText"))
                hpBefore = hp->GetComponent<Engine::Text>()->text;
            if (Engine::SceneObject* name = detail->gameObject()->Find("SkillPanel/SkillNameText"))
                if (auto* t = name->GetComponent<Engine::Text>()) skillName = t->text;
            // The cost board's texts as they are drawn (the held amounts are big numbers).
            std::vector<Engine::SceneObject*> open{detail->gameObject()->Find("LevelPanel/CostBoard")};
            while (!open.empty()) {
                Engine::SceneObject* o = open.back();
                open.pop_back();
                if (o == nullptr) continue;
                if (auto* t = o->GetComponent<Engine::Text>())
                    for (const Engine::TextLine& line : Engine::LayoutText(*t, {1000, 100}, Engine::FixedAdvanceMeasurer()).lines)
                        for (const Engine::TextRun& run : line.runs) costRuns.push_back(run.text);
                for (const auto& c : o->children()) open.push_back(c.get());
            }
            step = Step::Tapping;
            return true;
        }
        case Step::Tapping:
            // The plain effect, or the second one for a level that cost essence.
            for (const char* fxPath : {"LevelPanel/LevelUpEffects/Plain", "LevelPanel/LevelUpEffects/Essence"})
                if (Engine::SceneObject* fx = detail->gameObject()->Find(fxPath)) sawLevelUpEffect = sawLevelUpEffect || fx->activeSelf();
            if (Engine::SceneObject* up = detail->gameObject()->Find("PowerPanel/PowerChange/PowerUpText"))
                sawPowerRise = sawPowerRise || up->activeSelf();
            sawStatChanges = sawStatChanges || detail->StatChangedEffectLayersShown() > 0;
            // Three taps twelve frames (0.4 s) apart: past the click block, within the burst.
            if (gap > 0) {
                --gap;
                return true;
            }
            if (!press(view, 1)) return true;
            gap = 10;
            if (++taps == 3) step = Step::Done;
            return true;
        case Step::Done: {
            WorldEntity* unit = ContextsExtensions::GetEntityWithWorldUnitGuid(view.contexts.world(), guid);
            localLevel = unit ? unit->worldUnitBodyLevel().Value : -1;
            shownLevel = detail->NewLevel();
            serverLevel = server->PlayerUnitLevel(guid);
            if (Engine::SceneObject* hp = detail->gameObject()->Find("StatPanel/StatRow2/StatValueText"))
                hpAfter = hp->GetComponent<Engine::Text>()->text;
            sawStatChanges = sawStatChanges || detail->StatChangedEffectLayersShown() > 0;
            for (const char* fxPath : {"LevelPanel/LevelUpEffects/Plain", "LevelPanel/LevelUpEffects/Essence"})
                if (Engine::SceneObject* fx = detail->gameObject()->Find(fxPath))
                    if (auto* particles = fx->GetComponent<Engine::ParticleEffect>())
                        particleCalls[fxPath] = particles->calls;
            // The purse a second after the server holds the levels (its reply is in by then):
            // the client paid ahead of the call, so it must hold what the server holds.
            if (serverLevel != before + 3 || ++settled < 30) return true;
            for (const auto& [name, type] : {std::pair{"crystal", CrnType::crystal}, std::pair{"essence", CrnType::essence},
                                             std::pair{"gold", CrnType::gold}}) {
                WorldEntity* held = ContextsExtensions::GetEntityWithWorldVaultCrnType(view.contexts.world(), type);
                clientPurse[name] = held ? held->worldVaultValue().Value->now : -1;
                serverPurse[name] = server->PlayerCurrency(name);
            }
            return false;
        }
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_NE(screen, nullptr) << "party management never opened over the lobby";
    ASSERT_NE(detail, nullptr) << "holding a card did not open the unit detail screen";
    EXPECT_EQ(detail->GetUnitEid(), eid);
    EXPECT_FALSE(skillName.empty() || skillName.rfind("UAN_", 0) == 0) << "the skill name shows its id: " << skillName;
    const std::string joined = [&] {
        std::string all;
        for (const std::string& r : costRuns) all += r + "|";
        return all;
    }();
    EXPECT_NE(joined.find("100|K"), std::string::npos) << "the held 100000 is drawn as 100 and an italic K: " << joined;
    EXPECT_EQ(joined.find('<'), std::string::npos) << "a style tag is drawn as text: " << joined;
    EXPECT_EQ(localLevel, before + 3);
    EXPECT_EQ(shownLevel, before + 3);
    EXPECT_EQ(serverLevel, before + 3) << "the server does not hold the levels";
    EXPECT_TRUE(sawLevelUpEffect) << "a step plays the level-up effect";
    // Three steps within a second play one of the two effects twice while its particles still
    // run: they are stopped, then played again.
    bool restarted = false;
    for (const auto& [path, calls] : particleCalls)
        for (std::size_t i = 1; i < calls.size(); ++i)
            restarted = restarted || (calls[i - 1] == "stop" && calls[i] == "play");
    EXPECT_EQ(particleCalls.size(), 2u) << "both level-up effects carry their particle system";
    EXPECT_TRUE(restarted) << "a level-up effect still playing restarts its particles";
    EXPECT_TRUE(sawPowerRise) << "a step shows the power rise";
    EXPECT_TRUE(sawStatChanges) << "a step shows the stats that rose";
    EXPECT_FALSE(hpBefore.empty());
    EXPECT_NE(hpAfter, hpBefore) << "the hit points shown rose with the levels";
    const auto paths = server->Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/api/unit/levelUp"), 1) << "one call for the burst";
    EXPECT_FALSE(serverPurse.empty()) << "the run ended before the server held the levels";
    EXPECT_EQ(clientPurse, serverPurse) << "the level-up's costs are charged once, as on the server";
}

// The synergy icon of a hero's detail opens the region box, whose detail lists the full text of
// every passive effect of every tier of the hero's first synergy, one line each.
TEST_F(UnitDetailInClient, TheSynergyIconOpensTheRegionBoxWithEveryTiersEffectLines) {
    App::ClientOptions o = LobbyRunOptions(240);
    o.virtualClock = true;

    enum class Step { Wait, Opened, Holding, Detail, Tapping, Done };
    Step step = Step::Wait;
    UI::Party::ManageParty* screen = nullptr;
    UI::Unit::UnitDetailInfo* detail = nullptr;
    const GameData::JsonObject::Unit* record = nullptr;
    std::string shown, expected;
    bool opened = false;
    int frames = 0;
    AppTest::FramePress tap;
    o.onFrameEnd = [&](const App::FrameView& view) {
        UI::UIBattle* hub = view.ui ? view.ui->Hub() : nullptr;
        if (++frames > 20000) return false;
        switch (step) {
            case Step::Wait:
                if (AppTest::LobbyIdle(view, frames, kScreen)) {
                    screen = AppTest::OpenManageParty(*hub);
                    if (!screen) return false;
                    step = Step::Opened;
                }
                return true;
            case Step::Opened: {
                UI::UnitCard::UnitCard* card = AppTest::FirstHeroCard(*screen);
                if (!card) return true;
                WorldEntity* unit = card->GetUnitEntity();
                record = unit->hasWorldGDUnit() ? unit->worldGDUnit().GDUnit : nullptr;
                tap.at = App::ScriptedPlayer::CentreOf(*card->gameObject(), kScreen);
                step = Step::Holding;
                return true;
            }
            case Step::Holding:
                if (!tap.Step(*view.ui, kScreen, 120, 2.0)) return true;
                step = Step::Detail;
                return true;
            case Step::Detail: {
                detail = dynamic_cast<UI::Unit::UnitDetailInfo*>(hub ? hub->TopMenu() : nullptr);
                if (!detail) return true;
                Engine::SceneObject* icon = detail->gameObject()->Find("Top/NameFieldZ/SynergyIconPanel");
                if (!icon) return false;
                tap.at = App::ScriptedPlayer::CentreOf(*icon, kScreen);
                step = Step::Tapping;
                return true;
            }
            case Step::Tapping:
                if (!tap.Step(*view.ui, kScreen, 1)) return true;
                step = Step::Done;
                return true;
            case Step::Done: {
                auto* manager = hub ? dynamic_cast<UI::Tooltip::TooltipManager*>(hub->GetTooltipManager()) : nullptr;
                UI::UITooltip* box = manager ? manager->OpenTooltip() : nullptr;
                if (!dynamic_cast<UI::Tooltip::RegionTooltip*>(box)) return frames < 19000;
                opened = true;
                if (Engine::SceneObject* text = box->gameObject()->Find("Box/SynergyDetailDescText"))
                    shown = text->GetComponent<Engine::Text>()->text;
                return false;
            }
        }
        return true;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_NE(detail, nullptr) << "holding a card did not open the unit detail screen";
    ASSERT_TRUE(opened) << "tapping the synergy icon opened no region box";
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->synergyIDs_s().empty());
    const auto* synergy = record->GameData()->Get<GameData::JsonObject::Synergy>(record->synergyIDs_s().front());
    ASSERT_NE(synergy, nullptr);
    for (const auto* tier : synergy->SynergyEffects)
        for (const auto* effect : tier->Effects) expected += effect->GetEffectTextFull().value_or("") + "\n";
    // The lines pass the text service, which trims the line break after the last one.
    while (!expected.empty() && (expected.back() == '\n' || expected.back() == ' ')) expected.pop_back();
    ASSERT_FALSE(expected.empty()) << "the fixture hero's synergy has no effect text to list";
    EXPECT_EQ(shown, expected);
}

}  // namespace
