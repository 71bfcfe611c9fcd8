// The world map on the expedition tab, drawn by the offscreen renderer.
#if ZR_WINDOW
#include "game/ui/worldmap/WorldMapRig.h"

#include "platform/window/WindowTestSupport.h"

namespace {

using namespace WorldMapTest;

class WorldMapGolden : public WorldMapScreen {
protected:
    void SetUp() override {
        // The English texts go into the table before the base SetUp, which ends by starting the
        // hub, so they are in place when the screen is built.
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
             {"WORLD_MAP_TITLE", "World Map"}, {"WORLD_MAP_INCIDENT", "Incident"}, {"WORLD_MAP_ABYSS", "Abyss"},
             {"WORLD_MAP_ASSAULT_GATE", "Assault"}, {"WORLD_MAP_CLASH_GATE", "Clash"}, {"WORLD_MAP_NIGHTMARE", "Nightmare"},
             {"WORLD_MAP_ECLIPSE", "Eclipse"}, {"WORLD_MAP_HERE", "You are here"}, {"AREA_NAME_1", "Royal road"},
             {"AREA_NAME_2", "Amber Steppe"}, {"AREA_SUB_NAME_1", "The first area"}})
            texts.Add(id, text);
        WorldMapScreen::SetUp();
    }
};

TEST_F(WorldMapGolden, TheMapOnTheExpeditionTab) {
    OpenWorldTab();
    // Focusing one fixed area and then advancing half a second gives the picture the same scroll
    // position on each run.
    Map()->FocusFieldArea(1);
    AdvanceUnscaled(0.5f);
    ZRWindow::Backend backend(WindowTest::ProbeBackendOptions());
    Engine::DrawSettings settings;
    settings.screenSize = {1280, 720};
    Engine::DrawFrame frame;
    // The frame is laid out with the measurer of the backend that then renders it, so text widths
    // in the layout match the glyphs in the compared pixels.
    Engine::BuildDrawFrame({uiMainRoot}, backend.measurer(), settings, frame);
    backend.Render(frame);
    WindowTest::ExpectGolden(backend.ReadPixels(), "world_map");
}

}  // namespace
#endif
