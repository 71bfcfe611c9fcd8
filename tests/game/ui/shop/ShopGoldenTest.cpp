// The shop's daily page over the hub, drawn by the offscreen renderer.
#if ZR_WINDOW
#include "game/ui/shop/ShopRig.h"

#include "game/base/text/TextFormatter.h"
#include "platform/window/WindowTestSupport.h"

namespace {

using namespace ShopTest;

// The timer's pattern texts come from the game data the formatter holds.
class ShopGolden : public ShopScreen {
protected:
    void SetUp() override {
        // The rig's game data is handed to the formatter as a raw pointer, so the base fixture is
        // set up first and the formatter is pointed at the data after it.
        ShopScreen::SetUp();
        Utilities::TextFormatter::SetGameData(rig.holder.get());
    }
    void TearDown() override {
        // The formatter's pointer is static and would outlive this test. It is cleared before the
        // base teardown, so no later text is formatted from game data that is gone.
        Utilities::TextFormatter::SetGameData(nullptr);
        ShopScreen::TearDown();
    }
};

TEST_F(ShopGolden, TheDailyPage) {
    // The texts go in before the shop opens, so its labels can find them when they are first
    // filled.
    for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
             {"MARKET_TITLE", "Market"}, {"MARKET_TAB_ORDINARY", "Ordinary"}, {"MARKET_TAB_SPECIAL", "Special"},
             {"MARKET_TAB_ADVENTURE", "Adventure"}, {"MARKET_TAB_OTHER", "Other"}, {"MARKET_SUB_DAILY", "Daily"},
             {"MARKET_SUB_WEEKLY", "Weekly"}, {"MARKET_SUB_MONTHLY", "Monthly"}, {"MARKET_SUB_JEWEL", "Jewels"},
             {"MARKET_PAGE_DAILY", "Daily deals"}, {"MARKET_PRICE_FREE", "Free"}})
        texts.Add(id, text);
    ASSERT_NE(OpenShop(MainTabType::Ordinary, SubTabType::Daily), nullptr);
    AdvanceUnscaled(0.5f);  // the opening animations have ended
    ZRWindow::Backend backend(WindowTest::ProbeBackendOptions());
    Engine::DrawSettings settings;
    settings.screenSize = {1280, 720};
    Engine::DrawFrame frame;
    // The backend's own measurer lays out the texts, so their widths match the glyphs it then
    // draws.
    Engine::BuildDrawFrame({uiMainRoot}, backend.measurer(), settings, frame);
    backend.Render(frame);
    WindowTest::ExpectGolden(backend.ReadPixels(), "shop_daily_page");
}

}  // namespace
#endif
